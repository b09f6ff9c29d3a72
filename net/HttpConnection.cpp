/*
 * Implements the HTTP client connection. Request lines are queued in pendingLines_ between
 * startrequest and sendheaders, then written in one send, and the socket is opened by the first
 * send. Each started request queues its HttpResponse at once, so replies are matched to requests
 * in the order the requests were started. poll reads what the socket holds and passes it to feed,
 * which pumps bytes into the front response and moves to the next one when it completes. FeedScope
 * and retired_ keep responses alive during feeding, because a callback run from pump may call
 * close().
 */
#include "net/HttpConnection.h"

#include <cerrno>
#include <cstring>

#include "net/SocketError.h"
#include "platform/Platform.h"

namespace happyhttp {

namespace {

// Releases a responses' feeding scope; the last one out frees responses closed meanwhile.
struct FeedScope {
    int& depth;
    std::vector<std::unique_ptr<HttpResponse>>& retired;
    // Scopes are counted so that only the outermost one frees retired responses. A response whose
    // pump is still on the call stack is therefore not destroyed under it.
    FeedScope(int& d, std::vector<std::unique_ptr<HttpResponse>>& r) : depth(d), retired(r) {
        ++depth;
    }
    ~FeedScope() {
        if (--depth == 0)
            retired.clear();
    }
};

// A line of the request head without line breaks: a URL or header value holding "\r" or "\n"
// could otherwise add headers or a whole request of its own.
std::string oneLine(std::string text) {
    // Each CR or LF becomes one space and the length stays the same: "v\r\n\r\nGET /b" turns into
    // "v    GET /b".
    for (auto& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

}  // namespace

HttpConnection::HttpConnection(const std::string& host, int port) : host_(host), port_(port) {}

HttpConnection::~HttpConnection() {
    close();
}

void HttpConnection::startrequest(const std::string& method, const std::string& url) {
    if (building_)
        throw Wobbly("Request already issued");
    building_ = true;
    pendingLines_.push_back(oneLine(method + " " + url + " HTTP/1.1"));
    putheader("Host", host_);
    putheader("Accept-Encoding", "identity");
    // The response is queued before anything is sent. If the connect or a send then fails, it
    // stays outstanding, and the next poll reports ENOTCONN instead of waiting.
    expectResponse(method);
}

void HttpConnection::putheader(const std::string& name, const std::string& value) {
    if (!building_)
        throw Wobbly("putheader() failed");
    pendingLines_.push_back(oneLine(name + ": " + value));
}

void HttpConnection::putheader(const std::string& name, long long value) {
    putheader(name, std::to_string(value));
}

void HttpConnection::sendheaders() {
    if (!building_)
        throw Wobbly("Cannot send header");
    // building_ is cleared and the lines are dropped before sending, so a startrequest after a
    // send that threw can still begin a new request.
    building_ = false;
    // The empty last line adds the blank line that ends the head, so the joined text ends in
    // "\r\n\r\n".
    pendingLines_.emplace_back();
    std::string text;
    for (const auto& line : pendingLines_)
        text += line + "\r\n";
    pendingLines_.clear();
    sendbytes(text.data(), text.size());
}

void HttpConnection::get(const std::string& url) {
    startrequest("GET", url);
    sendheaders();
}

void HttpConnection::fail(const char* label, int posixErrno) {
    throw Wobbly(socketErrorText(label, posixErrno));
}

void HttpConnection::connect() {
    std::uint32_t address = 0;
    // An empty or unresolvable host fails here, before any socket exists.
    if (!platform::resolveIPv4(host_, address))
        throw Wobbly("Invalid network address");
    platform::Socket s = platform::openTcpSocket();
    if (s == platform::kNoSocket)
        fail("socket()", platform::lastSocketErrno());
    // s is not yet in socket_, so close() would not release it; it is closed here before throwing.
    if (port_ <= 0 || port_ > 65535) {
        platform::closeSocket(s);
        fail("connect()", EINVAL);
    }

    // Connect without blocking so that an unreachable host gives up after the time-out instead
    // of the system's minutes.
    platform::setNonBlocking(s, true);
    int error = 0;
    switch (platform::startConnect(s, address, port_)) {
        case platform::ConnectStart::Connected:
            break;
        case platform::ConnectStart::Failed:
            error = platform::lastSocketErrno();
            break;
        case platform::ConnectStart::InProgress: {
            // The wait is for the socket to become writable, which marks the end of the handshake.
            // A time-out of 0 or less becomes -1, an endless wait.
            const int r =
                platform::waitSocket(s, true, timeouts_.connectMs > 0 ? timeouts_.connectMs : -1);
            if (r == 0)
                error = ETIMEDOUT;
            else if (r < 0)
                error = platform::lastSocketErrno();
            else
                error = platform::connectResult(s);
            break;
        }
    }
    if (error != 0) {
        platform::closeSocket(s);
        fail("connect()", error);
    }
    // Sends go back to blocking, bounded by the send time-out. socket_ is set last, so any failure
    // above leaves the connection without a socket.
    platform::setNonBlocking(s, false);
    if (timeouts_.sendMs > 0)
        platform::setSendTimeout(s, timeouts_.sendMs);
    socket_ = s;
}

void HttpConnection::sendbytes(const void* bytes, size_t count) {
    if (socket_ == platform::kNoSocket)
        connect();
    auto* p = static_cast<const char*>(bytes);
    // A send may take only part of the bytes, so the loop moves past what was taken until all
    // bytes are out.
    while (count > 0) {
        const long sent = platform::sendSome(socket_, p, count);
        if (sent < 0) {
            const int error = platform::lastSocketErrno();
            // The send time-out expired with nothing taken.
            if (error == EAGAIN || error == EWOULDBLOCK)
                fail("send()", ETIMEDOUT);
            fail("send()", error);
        }
        p += sent;
        count -= size_t(sent);
    }
    // Finishing a send counts as activity, so the reply time-out runs from the last request sent.
    touch();
}

void HttpConnection::poll() {
    if (outstanding_.empty())
        return;
    // Nothing can arrive any more (the connect or a send failed, or the connection was closed):
    // say so instead of letting a poll loop wait for ever.
    if (socket_ == platform::kNoSocket)
        fail("recv()", ENOTCONN);
    // A zero wait only checks whether bytes or the close are ready, so poll does not block here.
    const int r = platform::waitSocket(socket_, false, 0);
    if (r < 0)
        fail("select", platform::lastSocketErrno());
    if (r == 0) {
        // Example: with replyMs 300 and the last touch 300 ms ago, this poll throws ETIMEDOUT. Any
        // earlier poll just returns.
        auto silent = std::chrono::steady_clock::now() - lastActivity_;
        if (timeouts_.replyMs > 0 && silent >= std::chrono::milliseconds(timeouts_.replyMs)) {
            fail("recv()", ETIMEDOUT);
        }
        return;
    }
    unsigned char buffer[kReadSize];
    const long received = platform::receiveSome(socket_, buffer, sizeof buffer);
    if (received < 0) {
        const int error = platform::lastSocketErrno();
        // Finding nothing to read after all is not an error; the next poll tries again.
        if (error == EAGAIN || error == EWOULDBLOCK)
            return;
        fail("recv()", error);
    }
    // touch runs before feeding, so a reply that trickles in keeps resetting the silence clock.
    touch();
    // Zero bytes means the server closed in order. This ends a read-to-close body or raises the
    // unexpected-close error.
    if (received == 0) {
        feedClose();
    } else {
        feed(buffer, size_t(received));
    }
}

void HttpConnection::waitReadable(int maxMs) const {
    if (socket_ == platform::kNoSocket || outstanding_.empty() || maxMs <= 0)
        return;
    // The wait's result is ignored; the next poll finds out what is ready.
    platform::waitSocket(socket_, false, maxMs);
}

HttpResponse& HttpConnection::expectResponse(const std::string& method) {
    outstanding_.push_back(std::make_unique<HttpResponse>(method, *this));
    return *outstanding_.back();
}

void HttpConnection::feed(const unsigned char* bytes, size_t count) {
    FeedScope scope(feeding_, retired_);
    while (count > 0 && !outstanding_.empty()) {
        HttpResponse* response = outstanding_.front().get();
        // pump returns how many bytes the response took. The rest go to the next response: with
        // "…hello" followed by "HTT", the first response takes everything through "hello", and
        // "HTT" starts the second.
        size_t used = response->pump(bytes, count);
        // A callback may have closed the connection.
        if (outstanding_.empty() || outstanding_.front().get() != response)
            return;
        bytes += used;
        count -= used;
        // An incomplete front response stops the loop; the responses behind it get nothing from
        // this call.
        if (!response->completed())
            break;
        // A completed response goes to retired_ rather than being freed at once. This scope may be
        // nested inside another pump, and FeedScope frees it only when the outermost feeding ends.
        retired_.push_back(std::move(outstanding_.front()));
        outstanding_.pop_front();
    }
}

void HttpConnection::feedClose() {
    FeedScope scope(feeding_, retired_);
    if (outstanding_.empty())
        return;
    HttpResponse* response = outstanding_.front().get();
    // This completes a body that runs to the close, or throws when the close cuts a response
    // short. If it throws, the exception leaves before the response is retired and before close().
    response->connectionClosed();
    // As in feed, a callback may already have closed the connection and emptied the queue.
    if (!outstanding_.empty() && outstanding_.front().get() == response) {
        retired_.push_back(std::move(outstanding_.front()));
        outstanding_.pop_front();
    }
    close();
}

void HttpConnection::close() {
    if (socket_ != platform::kNoSocket) {
        platform::closeSocket(socket_);
        socket_ = platform::kNoSocket;
    }
    building_ = false;
    pendingLines_.clear();
    // Inside a callback, the responses are parked in retired_ rather than destroyed, because the
    // pump that ran the callback still uses its response.
    if (feeding_ > 0) {
        for (auto& response : outstanding_)
            retired_.push_back(std::move(response));
    }
    outstanding_.clear();
}

}  // namespace happyhttp
