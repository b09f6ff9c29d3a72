// The HTTP client against a scripted loopback server, and its parser fed directly.

#include "net/HttpConnection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/ScriptedServer_tests.h"
#include "net/SocketError.h"

using happyhttp::HttpCallbacks;
using happyhttp::HttpConnection;
using happyhttp::HttpResponse;
using happyhttp::Wobbly;
using namespace nettest;

namespace {

// What the callbacks saw, one entry per response.
struct Seen {
    // Each onBegin adds one Reply, and later onData and onComplete calls write to the last one.
    // That works because responses are reported one after another, in order.
    struct Reply {
        int status = 0;
        int version = 0;
        std::string reason;
        // All onData pieces of one response, joined together.
        std::string body;
        // The size of each onData call, to see how the body was delivered.
        std::vector<size_t> pieces;
        bool complete = false;
        bool willClose = false;
        // The value of the X-NOTE header, empty when the response has none.
        std::string folded;
    };
    std::vector<Reply> replies;
    int begins = 0;
};

// Hooks all three callbacks to seen through userData. The lambdas capture nothing, so they rely on
// seen outliving the connection's use of it.
void watch(HttpConnection& connection, Seen& seen) {
    HttpCallbacks callbacks;
    callbacks.userData = &seen;
    callbacks.onBegin = [](const HttpResponse& r, void* user) {
        auto& s = *static_cast<Seen*>(user);
        ++s.begins;
        Seen::Reply reply;
        reply.status = r.status();
        reply.version = r.version();
        reply.reason = r.reason();
        reply.willClose = r.willClose();
        // The upper-case name checks that header lookup ignores letter case, since the server
        // sends "X-Note" and "x-note".
        if (const std::string* note = r.header("X-NOTE"))
            reply.folded = *note;
        s.replies.push_back(reply);
    };
    callbacks.onData = [](const HttpResponse&, void* user, const unsigned char* bytes, size_t n) {
        auto& s = *static_cast<Seen*>(user);
        s.replies.back().body.append(reinterpret_cast<const char*>(bytes), n);
        s.replies.back().pieces.push_back(n);
    };
    callbacks.onComplete = [](const HttpResponse&, void* user) {
        static_cast<Seen*>(user)->replies.back().complete = true;
    };
    connection.setcallbacks(callbacks);
}

// Polls until every response is in; the error text of a Wobbly, empty when none was thrown.
std::string pollAll(HttpConnection& connection) {
    try {
        // The ten-second cap keeps a broken test from hanging. Running out of time returns "" like
        // success, so the checks on seen must catch it.
        auto give = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (connection.outstanding() > 0 && std::chrono::steady_clock::now() < give) {
            connection.poll();
            // Waiting up to 20 ms between polls keeps the loop from spinning while nothing
            // arrives.
            connection.waitReadable(20);
        }
    } catch (const Wobbly& e) {
        return e.what();
    }
    return "";
}

// Short enough for the time-out tests to finish quickly, and long enough that their lower bounds
// can be checked.
happyhttp::Timeouts shortTimeouts() {
    happyhttp::Timeouts t;
    t.connectMs = 500;
    t.sendMs = 300;
    t.replyMs = 300;
    return t;
}

// Feeds without a socket; the port-9 connections in the tests below never connect.
void feedText(HttpConnection& connection, const std::string& text) {
    connection.feed(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

// The expected bytes fix the order of the head: request line, Host, Accept-Encoding, the caller's
// headers, the blank line, then the body. The long long overload writes 3 as "3".
TEST(HttpConnection, SendsTheRequestHeadExactly) {
    ScriptedServer server({send("HTTP/1.1 204 No Content\r\n\r\n")});
    HttpConnection connection("127.0.0.1", server.port());
    Seen seen;
    watch(connection, seen);
    connection.startrequest("POST", "/u.php");
    connection.putheader("Content-Length", 3);
    connection.sendheaders();
    connection.sendbytes("abc", 3);
    EXPECT_EQ(pollAll(connection), "");
    server.stop();
    EXPECT_EQ(server.received(),
              "POST /u.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: identity\r\n"
              "Content-Length: 3\r\n\r\nabc");
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_EQ(seen.replies[0].status, 204);
    EXPECT_TRUE(seen.replies[0].complete);
}

TEST(HttpConnection, LineBreaksCannotSmuggleHeaders) {
    ScriptedServer server({send("HTTP/1.1 204 No Content\r\n\r\n")});
    HttpConnection connection("127.0.0.1", server.port());
    // Each CR and LF becomes one space, so the injected text stays inside the request line and a
    // header value. No extra header or second request reaches the server.
    connection.startrequest("GET", "/a\r\nX-Evil: 1");
    connection.putheader("X-Name", "v\r\n\r\nGET /b");
    connection.sendheaders();
    EXPECT_EQ(pollAll(connection), "");
    server.stop();
    EXPECT_EQ(server.received(),
              "GET /a  X-Evil: 1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: identity\r\n"
              "X-Name: v    GET /b\r\n\r\n");
}

TEST(HttpConnection, ResponseSplitInTheMiddleOfLineEnds) {
    // Each piece breaks between a "\r" and its "\n", with pauses between pieces so they can arrive
    // in separate reads. The parser must carry the half-finished line ending across feeds.
    ScriptedServer server({send("HTTP/1.1 200 OK\r"), pause(30), send("\nContent-Length: 5\r\n\r"),
                           pause(30), send("\nhel"), pause(30), send("lo")});
    HttpConnection connection("127.0.0.1", server.port());
    Seen seen;
    watch(connection, seen);
    connection.get("/");
    EXPECT_EQ(pollAll(connection), "");
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_EQ(seen.replies[0].status, 200);
    EXPECT_EQ(seen.replies[0].reason, "OK");
    // version() gives 11 for HTTP/1.1.
    EXPECT_EQ(seen.replies[0].version, 11);
    EXPECT_EQ(seen.replies[0].body, "hello");
    EXPECT_TRUE(seen.replies[0].complete);
}

TEST(HttpConnection, SurplusBodyBytesGoToTheNextResponse) {
    // The first send carries the whole first reply plus the "HTT" of the second. feed must pass
    // those three bytes on to the second response.
    ScriptedServer server({send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloHTT"), pause(30),
                           send("P/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno")},
                          2);
    HttpConnection connection("127.0.0.1", server.port());
    Seen seen;
    watch(connection, seen);
    connection.get("/a");
    connection.get("/b");
    EXPECT_EQ(connection.outstanding(), 2u);
    EXPECT_EQ(pollAll(connection), "");
    ASSERT_EQ(seen.replies.size(), 2u);
    EXPECT_EQ(seen.replies[0].body, "hello");
    // A single onData call of 5 bytes shows the first response did not take any of the surplus.
    EXPECT_EQ(seen.replies[0].pieces, std::vector<size_t>{5});
    EXPECT_TRUE(seen.replies[0].complete);
    EXPECT_EQ(seen.replies[1].status, 404);
    EXPECT_EQ(seen.replies[1].body, "no");
}

TEST(HttpConnection, ContinueIsSkippedAndFoldedHeadersJoined) {
    // The 100 response is skipped without an onBegin, so begins stays 1. Of the two X-Note headers
    // the later one wins, and its continuation lines, starting with spaces or a tab, are joined
    // with single spaces.
    ScriptedServer server({send("HTTP/1.1 100 Continue\r\n\r\n"), pause(20),
                           send("HTTP/1.1 201 Created\r\nX-Note: first\r\nx-note: one\r\n"
                                "   two\r\n\tthree\r\nContent-Length: 0\r\n\r\n")});
    HttpConnection connection("127.0.0.1", server.port());
    Seen seen;
    watch(connection, seen);
    connection.get("/");
    EXPECT_EQ(pollAll(connection), "");
    EXPECT_EQ(seen.begins, 1);
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_EQ(seen.replies[0].status, 201);
    EXPECT_EQ(seen.replies[0].reason, "Created");
    EXPECT_EQ(seen.replies[0].folded, "one two three");
    EXPECT_TRUE(seen.replies[0].complete);
}

TEST(HttpConnection, BodyWithoutLengthEndsWithTheClose) {
    // With neither Content-Length nor chunked encoding, the body ends at the close. willClose is
    // set, and the connection is closed once the close has been fed.
    ScriptedServer server({send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil "),
                           pause(20), send("the close"), closeNow()});
    HttpConnection connection("127.0.0.1", server.port());
    Seen seen;
    watch(connection, seen);
    connection.get("/");
    EXPECT_EQ(pollAll(connection), "");
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_TRUE(seen.replies[0].willClose);
    EXPECT_EQ(seen.replies[0].body, "until the close");
    EXPECT_TRUE(seen.replies[0].complete);
    EXPECT_FALSE(connection.connected());
}

TEST(HttpConnection, CloseInTheMiddleOfABodyIsAnError) {
    // Only 5 of the 10 announced bytes arrive before the close.
    ScriptedServer server({send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort"), closeNow()});
    HttpConnection connection("127.0.0.1", server.port());
    Seen seen;
    watch(connection, seen);
    connection.get("/");
    EXPECT_EQ(pollAll(connection), "Connection closed unexpectedly");
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_FALSE(seen.replies[0].complete);
}

TEST(HttpConnection, BadStatusLines) {
    struct Case {
        const char* reply;
        const char* error;
    };
    // Only HTTP/1.x passes as protocol, and 99 and 1000 are refused as status codes. The message
    // quotes the line with the escape byte shown as '?'.
    const Case cases[] = {
        {"HTTP/2 200 OK\r\n\r\n", "UnknownProtocol (HTTP/2)"},
        {"HTTP/1.1 99 Bad\r\n\r\n", "BadStatusLine (HTTP/1.1 99 Bad)"},
        {"HTTP/1.1 1000 Big\r\n\r\n", "BadStatusLine (HTTP/1.1 1000 Big)"},
        {"ICY 200 OK\r\n\r\n", "UnknownProtocol (ICY)"},
        {"HTTP/1.1 OK\r\n\r\n", "BadStatusLine (HTTP/1.1 OK)"},
        {"HTTP/1.1 2\x1b[31m00\r\n\r\n", "BadStatusLine (HTTP/1.1 2?[31m00)"},
    };
    for (const auto& c : cases) {
        ScriptedServer server({send(c.reply)});
        HttpConnection connection("127.0.0.1", server.port());
        Seen seen;
        watch(connection, seen);
        connection.get("/");
        EXPECT_EQ(pollAll(connection), c.error) << c.reply;
        // No onBegin runs for a rejected status line.
        EXPECT_EQ(seen.begins, 0);
    }
}

TEST(HttpConnection, SilentServerTimesOut) {
    ScriptedServer server({silence()});
    HttpConnection connection("127.0.0.1", server.port());
    connection.setTimeouts(shortTimeouts());
    connection.get("/sdcard/version");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pollAll(connection), "recv(): Connection timed out");
    auto waited = std::chrono::steady_clock::now() - start;
    // At least 250 ms for a 300 ms time-out leaves room for timer coarseness. Under 3 s shows that
    // the 10 s default did not apply.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::seconds(3));
}

TEST(HttpConnection, ResetConnectionIsReported) {
    // Wine closes a socket with a zero linger time in an orderly way, so no reset ever arrives.
    if (!platform::wineVersion().empty())
        GTEST_SKIP() << "Wine " << platform::wineVersion() << " sends no reset";
    // The server sends 4 of 100 body bytes and then resets, so recv fails instead of reading an
    // orderly close.
    ScriptedServer server(
        {send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart"), pause(30), resetNow()});
    HttpConnection connection("127.0.0.1", server.port());
    Seen seen;
    watch(connection, seen);
    connection.get("/");
    EXPECT_EQ(pollAll(connection), "recv(): Connection reset by peer");
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_FALSE(seen.replies[0].complete);
}

TEST(HttpConnection, RefusedConnection) {
    // A port that was just free: bind, note it, close.
    HttpConnection connection("127.0.0.1", nettest::closedPort());
    try {
        connection.get("/");
        FAIL() << "connected to a closed port";
    } catch (const Wobbly& e) {
        EXPECT_STREQ(e.what(), "connect(): Connection refused");
    }
    EXPECT_FALSE(connection.connected());
    // The response of the failed request stays outstanding; polling it must not wait for ever.
    EXPECT_EQ(connection.outstanding(), 1u);
    // With no socket, poll fails at once with the ENOTCONN text instead of timing out.
    EXPECT_EQ(pollAll(connection), "recv(): Socket is not connected");
}

TEST(HttpConnection, ConnectThatHangsTimesOut) {
    // A listener that never accepts and has a full backlog drops further handshakes, so a
    // connect to it waits until the client gives up.
    int port = 0;
    // A backlog of 0 lets only a few handshakes wait before further ones hang.
    const platform::Socket listener = platform::listenOnLoopback(0, port, 0);
    ASSERT_NE(listener, platform::kNoSocket);
    std::vector<std::unique_ptr<HttpConnection>> fillers;
    std::string error;
    auto start = std::chrono::steady_clock::now();
    // Up to eight connections fill the backlog, and the loop stops at the first one that throws.
    for (int i = 0; i < 8 && error.empty(); ++i) {
        fillers.push_back(std::make_unique<HttpConnection>("127.0.0.1", port));
        fillers.back()->setTimeouts(shortTimeouts());
        // start is reset for each attempt, so waited measures only the attempt that timed out.
        start = std::chrono::steady_clock::now();
        try {
            fillers.back()->get("/");
        } catch (const Wobbly& e) {
            error = e.what();
        }
    }
    auto waited = std::chrono::steady_clock::now() - start;
    platform::closeSocket(listener);
    EXPECT_EQ(error, "connect(): Connection timed out");
    // The lower bound of 450 ms sits just under the 500 ms connect time-out.
    EXPECT_GE(waited, std::chrono::milliseconds(450));
    EXPECT_LT(waited, std::chrono::seconds(3));
}

TEST(HttpConnection, PeerThatTakesNothingTimesOutTheSend) {
    // The server never reads: once the socket buffers are full, send would wait for ever.
    ScriptedServer server({silence()}, 0);
    HttpConnection connection("127.0.0.1", server.port());
    connection.setTimeouts(shortTimeouts());
    // 64 MB is far more than the socket buffers can hold, so some send must stall.
    std::vector<char> big(64 << 20, 'x');
    try {
        connection.startrequest("POST", "/u.php");
        connection.sendheaders();
        connection.sendbytes(big.data(), big.size());
        FAIL() << "64 MB went into a peer that reads nothing";
    } catch (const Wobbly& e) {
        EXPECT_STREQ(e.what(), "send(): Connection timed out");
    }
}

TEST(HttpConnection, MisuseOfTheRequestBuilder) {
    // Port 9 is never contacted, because no call here reaches a send.
    HttpConnection connection("127.0.0.1", 9);
    auto errorOf = [](auto action) -> std::string {
        try {
            action();
        } catch (const Wobbly& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(errorOf([&] { connection.putheader("A", "b"); }), "putheader() failed");
    EXPECT_EQ(errorOf([&] { connection.sendheaders(); }), "Cannot send header");
    connection.startrequest("GET", "/");
    // The second startrequest throws, but the response of the first one stays queued.
    EXPECT_EQ(errorOf([&] { connection.startrequest("GET", "/"); }), "Request already issued");
    EXPECT_EQ(connection.outstanding(), 1u);

    HttpConnection nowhere("", 80);
    EXPECT_EQ(errorOf([&] { nowhere.get("/"); }), "Invalid network address");
}

TEST(HttpResponseParsing, AnySplitParsesLikeOneRead) {
    // The cases cover "Chunked" in capitals, a chunk extension, hex "A" for 10 bytes, a trailer
    // header, and an HTTP/1.0 body with no length after a skipped 100.
    const std::string replies[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\nX-Note: a\r\n b\r\n\r\nbody",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;ext=1\r\nabc\r\n"
        "A\r\n0123456789\r\n0\r\nX-Trailer: yes\r\n\r\n",
    };
    for (const auto& reply : replies) {
        HttpConnection reference("127.0.0.1", 9);
        Seen whole;
        watch(reference, whole);
        reference.expectResponse("GET");
        feedText(reference, reply);
        // Only a reply whose body runs to the close is still outstanding here, and feedClose
        // completes it.
        if (reference.outstanding() > 0)
            reference.feedClose();
        ASSERT_EQ(whole.replies.size(), 1u) << reply;
        ASSERT_TRUE(whole.replies[0].complete) << reply;
        // Every cut from 1 to size−1 splits the reply into two feeds, and each split must give the
        // same status, body and folded header as one feed.
        for (size_t cut = 1; cut < reply.size(); ++cut) {
            HttpConnection connection("127.0.0.1", 9);
            Seen split;
            watch(connection, split);
            connection.expectResponse("GET");
            feedText(connection, reply.substr(0, cut));
            feedText(connection, reply.substr(cut));
            if (connection.outstanding() > 0)
                connection.feedClose();
            ASSERT_EQ(split.replies.size(), 1u) << reply << " cut at " << cut;
            EXPECT_EQ(split.replies[0].status, whole.replies[0].status);
            EXPECT_EQ(split.replies[0].body, whole.replies[0].body);
            EXPECT_EQ(split.replies[0].folded, whole.replies[0].folded);
            EXPECT_TRUE(split.replies[0].complete);
        }
    }
}

TEST(HttpResponseParsing, ChunkedBodyCompletesAfterTheEmptyTrailerLine) {
    HttpConnection connection("127.0.0.1", 9);
    Seen seen;
    watch(connection, seen);
    HttpResponse& response = connection.expectResponse("GET");
    feedText(connection,
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n");
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_EQ(seen.replies[0].body, "hello");
    EXPECT_FALSE(seen.replies[0].complete);
    // After "0\r\n" the parser waits in Trailer for the blank line.
    EXPECT_EQ(response.state(), HttpResponse::State::Trailer);
    // bytesRead counts body bytes only, so the 5 bytes of "hello".
    EXPECT_EQ(response.bytesRead(), 5);
    feedText(connection, "\r\n");
    EXPECT_TRUE(seen.replies[0].complete);
    EXPECT_EQ(connection.outstanding(), 0u);
}

TEST(HttpResponseParsing, HeadersWithoutBodyCompleteAtOnce) {
    // HEAD ignores the announced 100 bytes, and 204 and 304 have no body even when chunked is
    // announced. Content-Length 0 completes at once too.
    const std::pair<const char*, const char*> cases[] = {
        {"HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"},
        {"GET", "HTTP/1.1 204 No Content\r\n\r\n"},
        {"GET", "HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked\r\n\r\n"},
        {"GET", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
    };
    for (const auto& [method, reply] : cases) {
        HttpConnection connection("127.0.0.1", 9);
        Seen seen;
        watch(connection, seen);
        connection.expectResponse(method);
        feedText(connection, reply);
        ASSERT_EQ(seen.replies.size(), 1u) << reply;
        EXPECT_TRUE(seen.replies[0].complete) << reply;
        EXPECT_EQ(connection.outstanding(), 0u);
    }
}

TEST(HttpResponseParsing, HeaderValuesAndWillClose) {
    HttpConnection connection("127.0.0.1", 9);
    HttpResponse& response = connection.expectResponse("GET");
    feedText(connection,
             "HTTP/1.1 200 OK\r\nConnection: Close\r\nServer:\t mivo \r\nserver: later\r\n"
             "Content-Length:  12abc\r\n\r\n");
    EXPECT_TRUE(response.willClose());
    ASSERT_NE(response.header("SERVER"), nullptr);
    EXPECT_EQ(*response.header("SERVER"), "later");
    EXPECT_EQ(response.header("missing"), nullptr);
    EXPECT_EQ(response.length(), 12);

    HttpConnection old("127.0.0.1", 9);
    HttpResponse& keptAlive = old.expectResponse("GET");
    // HTTP/1.0 with a Keep-Alive header and no Connection header is not treated as closing.
    feedText(old, "HTTP/1.0 200 OK\r\nKeep-Alive: timeout=5\r\nContent-Length: 1\r\n\r\n");
    EXPECT_EQ(keptAlive.version(), 10);
    EXPECT_FALSE(keptAlive.willClose());
}

TEST(HttpResponseParsing, NegativeLengthReadsToTheClose) {
    HttpConnection connection("127.0.0.1", 9);
    Seen seen;
    watch(connection, seen);
    connection.expectResponse("GET");
    // A negative length is read as no length: the 8 bytes are body and the response stays open
    // until the close.
    feedText(connection, "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabcdefgh");
    EXPECT_EQ(connection.outstanding(), 1u);
    connection.feedClose();
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_EQ(seen.replies[0].body, "abcdefgh");
    EXPECT_TRUE(seen.replies[0].complete);
}

TEST(HttpResponseParsing, HugeLengthsSaturate) {
    HttpConnection connection("127.0.0.1", 9);
    Seen seen;
    watch(connection, seen);
    HttpResponse& sized = connection.expectResponse("GET");
    // A length beyond the range of int64 saturates to a large value; the test only asks for more
    // than 2^59.
    feedText(connection, "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999999\r\n\r\nab");
    EXPECT_GT(sized.length(), int64_t(1) << 59);
    EXPECT_EQ(sized.bytesRead(), 2);

    HttpConnection chunks("127.0.0.1", 9);
    Seen seenChunks;
    watch(chunks, seenChunks);
    HttpResponse& chunked = chunks.expectResponse("GET");
    // Twenty-two F digits overflow any integer, so the chunk size saturates and the 3 bytes are
    // still read as body.
    feedText(chunks,
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFFFF\r\nxyz");
    EXPECT_EQ(chunked.state(), HttpResponse::State::Body);
    EXPECT_EQ(chunked.bytesRead(), 3);
    ASSERT_EQ(seenChunks.replies.size(), 1u);
    EXPECT_EQ(seenChunks.replies[0].body, "xyz");
}

TEST(HttpResponseParsing, EndlessHeaderLineIsCut) {
    HttpConnection connection("127.0.0.1", 9);
    HttpResponse& response = connection.expectResponse("GET");
    feedText(connection, "HTTP/1.1 200 OK\r\nX-Big: ");
    std::string block(100000, 'y');
    for (int i = 0; i < 20; ++i)
        feedText(connection, block);
    feedText(connection, "\r\nContent-Length: 1\r\n\r\n");
    ASSERT_NE(response.header("x-big"), nullptr);
    // The value length is kMaxLineLength minus the 7 characters of "X-Big: ". The line is cut at
    // the limit and the rest dropped, and the next header still parses.
    EXPECT_EQ(response.header("x-big")->size(), HttpResponse::kMaxLineLength - 7);
    EXPECT_EQ(response.length(), 1);
}

TEST(HttpResponseParsing, CloseFromInsideACallbackIsSafe) {
    HttpConnection connection("127.0.0.1", 9);
    HttpCallbacks callbacks;
    int completes = 0;
    callbacks.onComplete = [&](const HttpResponse&, void*) {
        ++completes;
        connection.close();
    };
    connection.setcallbacks(callbacks);
    connection.expectResponse("GET");
    connection.expectResponse("GET");
    // Both replies arrive in one feed. Closing from the first onComplete drops the second, which
    // never completes, and retired_ keeps both objects alive until feed returns.
    feedText(connection,
             "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nxHTTP/1.1 200 OK\r\nContent-Length: "
             "0\r\n\r\n");
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(connection.outstanding(), 0u);
}

TEST(Wobbly, LongTextsAreCut) {
    Wobbly w(std::string(400, 'a'));
    // 400 characters are cut to 255.
    EXPECT_EQ(std::string(w.what()).size(), 255u);
}

TEST(SocketError, NamesComeFromTheTable) {
    EXPECT_STREQ(happyhttp::socketErrorName(0), "No error");
    EXPECT_STREQ(happyhttp::socketErrorName(10061), "Connection refused");
    EXPECT_STREQ(happyhttp::socketErrorName(11004), "No host data of that type was found");
    // A code missing from the table gets "unknown", as does ENOENT in socketErrorText below.
    EXPECT_STREQ(happyhttp::socketErrorName(10000), "unknown");
    EXPECT_EQ(happyhttp::socketErrorText("connect()", ECONNREFUSED),
              "connect(): Connection refused");
    EXPECT_EQ(happyhttp::socketErrorText("recv()", ECONNRESET), "recv(): Connection reset by peer");
    EXPECT_EQ(happyhttp::socketErrorText("send()", ETIMEDOUT), "send(): Connection timed out");
    EXPECT_EQ(happyhttp::socketErrorText("select", ENOENT), "select: unknown");
}
