// Platform.h on Linux and other POSIX systems.
#include <SDL.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/Platform.h"

namespace platform {

// Copies the arguments in order and stops early at the first null entry, so a shorter argv than
// argc promises yields fewer strings; a null argv gives an empty list.
std::vector<std::string> commandLineArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
        args.push_back(argv[i]);
    return args;
}

std::string currentDirectory() {
    // One byte more than PATH_MAX leaves room for the terminator; getcwd fails instead of
    // truncating when the path is longer, and that failure is reported as "".
    std::vector<char> buf(PATH_MAX + 1);
    if (getcwd(buf.data(), buf.size()) == nullptr)
        return "";
    return buf.data();
}

bool setCurrentDirectory(const std::string& path) {
    return !path.empty() && chdir(path.c_str()) == 0;
}

std::string executableFolder() {
    std::vector<char> buf(PATH_MAX + 1);
    // readlink does not write a terminating zero, so the buffer keeps one byte spare and the
    // string is built from the returned length n.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return "";
    std::string path(buf.data(), std::size_t(n));
    const std::size_t cut = path.find_last_of('/');
    // "/usr/bin/prog" gives "/usr/bin"; a program directly under the root, "/prog", cuts at 0 and
    // gives "/" rather than an empty string.
    return cut == std::string::npos ? "" : path.substr(0, cut == 0 ? 1 : cut);
}

std::string preferencesFolder() {
    // SDL builds the path from these two names, creates the folder when it is missing and hands
    // back memory that must be released with SDL_free, done right after the copy.
    char* p = SDL_GetPrefPath("MivoShop", "MivoEMB");
    if (p == nullptr)
        return "";
    std::string path = p;
    SDL_free(p);
    // A trailing '/' is added only when missing, so callers can always append a file name
    // directly.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string wineVersion() {
    return "";
}

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts; S_ISREG rejects folders,
    // devices and the like.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(const std::string& path) {
    return !path.empty() && std::remove(path.c_str()) == 0;
}

bool isWindowMaximized(SDL_Window* window) {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool setWindowIconFromResources(SDL_Window*) {
    return false;
}

DialogResult showFileDialog(SDL_Window*, const DialogRequest&) {
    // The value-initialised result keeps its default outcome Unavailable, which tells the caller
    // to show its own dialog.
    return {};
}

// ---- Sockets ----

bool startNetwork() {
    // POSIX sockets need no start-up, so this always succeeds and stopNetwork has nothing to undo.
    return true;
}

void stopNetwork() {}

int lastSocketErrno() {
    // The socket calls here set errno directly, already in POSIX values, so no translation is
    // needed.
    return errno;
}

Socket openTcpSocket() {
    // SOCK_CLOEXEC keeps the socket out of child programs; SIGPIPE is avoided per call with
    // MSG_NOSIGNAL in sendSome.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd < 0 ? kNoSocket : Socket(fd);
}

void closeSocket(Socket s) {
    if (s != kNoSocket)
        ::close(int(s));
}

bool setNonBlocking(Socket s, bool nonBlocking) {
    const int flags = fcntl(int(s), F_GETFL, 0);
    if (flags < 0)
        return false;
    // The flags are read first and only O_NONBLOCK is changed, so any other file status flags stay
    // as they were.
    return fcntl(int(s), F_SETFL, nonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) == 0;
}

bool resolveIPv4(const std::string& host, std::uint32_t& address) {
    if (host.empty())
        return false;
    in_addr a{};
    // A dotted address is taken without any name lookup; s_addr is already in network byte order,
    // as the header promises.
    if (inet_pton(AF_INET, host.c_str(), &a) == 1) {
        address = a.s_addr;
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    // Only the first IPv4 result of the lookup is used; the list is freed right after copying it.
    address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

ConnectStart startConnect(Socket s, std::uint32_t address, int port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(std::uint16_t(port));
    peer.sin_addr.s_addr = address;
    if (::connect(int(s), reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0)
        return ConnectStart::Connected;
    // EINPROGRESS only comes from a non-blocking socket; any other errno means Failed, and
    // lastSocketErrno() still reads it.
    return errno == EINPROGRESS ? ConnectStart::InProgress : ConnectStart::Failed;
}

int waitSocket(Socket s, bool forWriting, int timeoutMs) {
    pollfd entry{int(s), short(forWriting ? POLLOUT : POLLIN), 0};
    int r;
    do {
        // A signal interrupting poll restarts the wait with the full timeout again, so the total
        // wait can exceed timeoutMs.
        r = ::poll(&entry, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int connectResult(Socket s) {
    int error = 0;
    socklen_t size = sizeof error;
    // SO_ERROR gives the pending error of the finished connect, 0 on success; errno is returned
    // only when the query itself fails.
    if (getsockopt(int(s), SOL_SOCKET, SO_ERROR, &error, &size) < 0)
        return errno;
    return error;
}

void setSendTimeout(Socket s, int milliseconds) {
    timeval limit{};
    // 1500 ms becomes 1 s plus 500000 µs.
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
    setsockopt(int(s), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

long sendSome(Socket s, const void* bytes, std::size_t count) {
    ssize_t sent;
    do {
        // MSG_NOSIGNAL: a peer that has gone away gives an error instead of killing the program.
        sent = ::send(int(s), bytes, count, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return long(sent);
}

long receiveSome(Socket s, void* bytes, std::size_t count) {
    ssize_t got;
    do {
        // Interrupted receives are retried like sends; 0 means the peer has closed its side.
        got = ::recv(int(s), bytes, count, 0);
    } while (got < 0 && errno == EINTR);
    return long(got);
}

std::string localAddressToward(const std::string& probeAddress) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return "";
    // Connecting a datagram socket sends nothing; it only picks the route and so the address.
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    // The port only completes the address for connect; no datagram is ever sent to it.
    remote.sin_port = htons(53);
    std::string result;
    if (inet_pton(AF_INET, probeAddress.c_str(), &remote.sin_addr) == 1 &&
        connect(s, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        char text[INET_ADDRSTRLEN] = {};
        if (getsockname(s, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
            inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) != nullptr)
            result = text;
    }
    ::close(s);
    return result;
}

std::vector<std::string> localIPv4Addresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // Entries without an address, non-IPv4 entries and interfaces that are down are skipped;
        // the loopback address is kept when it is up.
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET ||
            (i->ifa_flags & IFF_UP) == 0)
            continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr)
            addresses.push_back(text);
    }
    freeifaddrs(list);
    return addresses;
}

Socket listenOnLoopback(int port, int& boundPort, int backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return kNoSocket;
    const int yes = 1;
    // SO_REUSEADDR lets a restarted test server bind a port whose previous connections are still
    // in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    socklen_t size = sizeof address;
    // getsockname reads back the port the kernel actually chose, which is how port 0 turns into a
    // real number in boundPort.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return kNoSocket;
    }
    boundPort = ntohs(address.sin_port);
    return fd;
}

Socket acceptConnection(Socket listener) {
    int fd;
    do {
        // Blocks until a client arrives unless the listener was made non-blocking; signals restart
        // the wait.
        fd = ::accept(int(listener), nullptr, nullptr);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? kNoSocket : Socket(fd);
}

void setNoDelay(Socket s) {
    const int one = 1;
    setsockopt(int(s), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void resetOnClose(Socket s) {
    // Linger on with zero time makes close drop unsent data and send a reset instead of the normal
    // shutdown.
    linger hard{1, 0};
    setsockopt(int(s), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

}  // namespace platform
