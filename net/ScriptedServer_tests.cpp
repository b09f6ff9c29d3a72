/*
 * Runs the loopback test server on a background thread. The constructor opens the listener and
 * starts run, which accepts one connection, reads until the wanted number of request heads has
 * arrived, and then plays the script step by step. Received bytes are appended under the mutex, so
 * received can be read from the test thread at any time. stop sets the flag that every wait loop
 * checks, then joins the thread.
 */
#include "net/ScriptedServer_tests.h"

#include <chrono>
#include <stdexcept>

#include "platform/Platform.h"

namespace nettest {

// Port 0 lets the system choose a free port, which listenOnLoopback writes back into port. Closing
// the socket right away leaves that port with no listener.
int closedPort() {
    int port = 0;
    platform::closeSocket(platform::listenOnLoopback(0, port));
    return port;
}

ScriptedServer::ScriptedServer(std::vector<Step> script, int requestEnds)
    : script_(std::move(script)), requestEnds_(requestEnds) {
    // The listener opens before the thread starts, so port() is valid as soon as the constructor
    // returns, and a client may connect before accept is reached.
    listener_ = platform::listenOnLoopback(0, port_);
    if (listener_ == platform::kNoSocket)
        throw std::runtime_error("cannot listen on loopback");
    thread_ = std::thread([this] { run(); });
}

ScriptedServer::~ScriptedServer() {
    // The thread is joined before the listener is closed, because run may still be waiting on the
    // listener.
    stop();
    platform::closeSocket(listener_);
}

void ScriptedServer::stop() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

std::string ScriptedServer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void ScriptedServer::run() {
    // Nothing here waits longer than a few seconds, so a broken client cannot hang the tests.
    auto waitReadable = [this](platform::Socket s) {
        // 500 polls of 10 ms each give at most about 5 seconds, and stopping_ is checked between
        // polls.
        for (int i = 0; i < 500 && !stopping_; ++i) {
            if (platform::waitSocket(s, false, 10) > 0)
                return true;
        }
        return false;
    };
    if (!waitReadable(listener_))
        return;
    const platform::Socket fd = platform::acceptConnection(listener_);
    if (fd == platform::kNoSocket)
        return;
    platform::setNoDelay(fd);
    auto readSome = [&] {
        char buffer[4096];
        const long n = platform::receiveSome(fd, buffer, sizeof buffer);
        if (n > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.append(buffer, size_t(n));
        }
        return n;
    };
    auto headsSeen = [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        int count = 0;
        for (size_t at = received_.find("\r\n\r\n"); at != std::string::npos;
             at = received_.find("\r\n\r\n", at + 4)) {
            ++count;
        }
        return count;
    };
    while (headsSeen() < requestEnds_) {
        if (!waitReadable(fd) || readSome() <= 0)
            break;
    }
    bool open = true;
    for (const auto& step : script_) {
        if (step.kind == Step::Send) {
            platform::sendSome(fd, step.bytes.data(), step.bytes.size());
        } else if (step.kind == Step::Pause) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
        } else if (step.kind == Step::Close) {
            platform::closeSocket(fd);
            open = false;
            // Close and Reset end the script, and open is cleared so that the socket is not closed
            // a second time.
            break;
        } else if (step.kind == Step::Reset) {
            platform::resetOnClose(fd);
            platform::closeSocket(fd);
            open = false;
            break;
        } else if (step.kind == Step::Silence) {
            // A silence holds until stop is called; any steps after it still run then.
            while (!stopping_)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (open) {
        // Keep taking what the client sends until it closes or the test ends.
        while (!stopping_) {
            // A socket that is readable but yields zero or fewer bytes means the client closed the
            // connection or the read failed.
            if (platform::waitSocket(fd, false, 10) > 0 && readSome() <= 0)
                break;
        }
        platform::closeSocket(fd);
    }
}

}  // namespace nettest
