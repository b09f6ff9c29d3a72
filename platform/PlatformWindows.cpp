// Platform.h on Windows: the wide-character system calls, with UTF-8 on our side of them.
#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h must come before windows.h.
#include <commdlg.h>
#include <iphlpapi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cwchar>

#include "platform/Platform.h"

namespace platform {

namespace {

// The program's icon in its resource script (packaging/windows/mes.rc).
constexpr int kIconResource = 116;
// The dialogs' path buffer, in UTF-16 units.
constexpr DWORD kPathUnits = 260;

// wchar_t is 16 bits on Windows, so the UTF-16 units copy across one for one.
std::wstring wide(const std::string& utf8) {
    const std::u16string u = utf16FromUtf8(utf8);
    return std::wstring(u.begin(), u.end());
}

// Stops at the first zero unit; a null pointer gives "".
std::string narrow(const wchar_t* text) {
    if (text == nullptr)
        return "";
    const std::u16string u(reinterpret_cast<const char16_t*>(text), std::wcslen(text));
    return utf8FromUtf16(u);
}

HWND windowHandle(SDL_Window* window) {
    if (window == nullptr)
        return nullptr;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo requires the caller's SDL version in info.version before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return nullptr;
    // Null when the window is not a Win32 window, for example when SDL runs on another video
    // backend; callers then fall back to SDL's flags or do nothing.
    return info.info.win.window;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(narrow(args[i]));
    // CommandLineToArgvW allocates the pointer array and strings in one block freed by LocalFree.
    LocalFree(args);
    return out;
}

std::string currentDirectory() {
    // With a zero-sized buffer the call returns the size needed including the terminating zero,
    // which the second call then fills.
    const DWORD units = GetCurrentDirectoryW(0, nullptr);
    if (units == 0)
        return "";
    std::wstring buf(units, L'\0');
    if (GetCurrentDirectoryW(units, buf.data()) == 0)
        return "";
    return narrow(buf.c_str());
}

bool setCurrentDirectory(const std::string& path) {
    return !path.empty() && SetCurrentDirectoryW(wide(path).c_str()) != 0;
}

std::string executableFolder() {
    std::wstring buf(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
    // n equal to the buffer size means the path was truncated, so the result would be wrong and ""
    // is returned instead.
    if (n == 0 || n >= buf.size())
        return "";
    buf.resize(n);
    // Either separator is accepted; a path with neither gives "".
    const std::size_t cut = buf.find_last_of(L"\\/");
    return cut == std::wstring::npos ? "" : narrow(buf.substr(0, cut).c_str());
}

std::string preferencesFolder() {
    PWSTR appData = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData) != S_OK) {
        // The returned buffer must be freed even when the call fails.
        CoTaskMemFree(appData);
        return "";
    }
    std::wstring path = appData;
    CoTaskMemFree(appData);
    for (const wchar_t* part : {L"\\MivoShop", L"\\MivoEMB"}) {
        path += part;
        // CreateDirectoryW makes only one level, so the two subfolders are created in turn; one
        // that already exists is accepted.
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return "";
    }
    return narrow(path.c_str()) + "\\";
}

std::string wineVersion() {
    using Version = const char*(__cdecl*)();
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    // wine_get_version is exported only by Wine's ntdll, so on Windows itself the lookup gives
    // null and the result is "".
    const auto version = ntdll ? reinterpret_cast<Version>(reinterpret_cast<void*>(
                                     GetProcAddress(ntdll, "wine_get_version")))
                               : nullptr;
    return version ? version() : "";
}

std::FILE* openFile(const std::string& path, const char* mode) {
    // The mode string is converted too, because _wfopen takes a wide mode.
    return _wfopen(wide(path).c_str(), wide(mode).c_str());
}

bool fileExists(const std::string& path) {
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool removeFile(const std::string& path) {
    return !path.empty() && DeleteFileW(wide(path).c_str()) != 0;
}

bool isWindowMaximized(SDL_Window* window) {
    const HWND hwnd = windowHandle(window);
    if (hwnd == nullptr)
        return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    return GetWindowPlacement(hwnd, &placement) && placement.showCmd == SW_SHOWMAXIMIZED;
}

bool setWindowIconFromResources(SDL_Window* window) {
    const HWND hwnd = windowHandle(window);
    if (hwnd == nullptr)
        return false;
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIconResource));
    if (icon == nullptr)
        return false;
    // The same icon handle is sent for both the title bar size and the task switcher size.
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return true;
}

DialogResult showFileDialog(SDL_Window* owner, const DialogRequest& request) {
    // The buffer is zero-filled; an initial name that would not fit leaves it empty.
    std::wstring file(kPathUnits, L'\0');
    const std::wstring initial = wide(request.initialPath);
    // The copy is skipped unless a terminating zero still fits after the name, since a name of 260
    // units or more would leave no end marker.
    if (initial.size() < kPathUnits)
        std::copy(initial.begin(), initial.end(), file.begin());
    const std::u16string filter16 = dialogFilterString(request.filters);
    const std::wstring filter(filter16.begin(), filter16.end());
    const std::wstring title = wide(request.title);
    const std::wstring folder = wide(request.initialFolder);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = windowHandle(owner);
    ofn.lpstrFilter = filter.c_str();
    // The filter index counts from 1, so this selects the first filter, as DialogRequest promises.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = kPathUnits;
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // The data folder is found through the working directory, which the dialog must not move.
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (request.fileMustExist)
        ofn.Flags |= OFN_FILEMUSTEXIST;
    if (request.confirmOverwrite)
        ofn.Flags |= OFN_OVERWRITEPROMPT;

    const BOOL ok = request.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    DialogResult result;
    if (ok) {
        result.outcome = DialogOutcome::Chosen;
        // The dialog writes the chosen path into the same buffer; conversion stops at its
        // terminating zero.
        result.path = narrow(file.c_str());
    } else {
        // Zero from CommDlgExtendedError means the user cancelled; anything else is a failure
        // to show the dialog, and the caller falls back to its own.
        result.outcome =
            CommDlgExtendedError() == 0 ? DialogOutcome::Cancelled : DialogOutcome::Unavailable;
    }
    return result;
}

// ---- Sockets ----

namespace {

// Winsock counts its start-ups itself; every successful WSAStartup is paired with one
// WSACleanup, the last of which ends it.
bool startWinsock() {
    WSADATA data;
    // Asks for Winsock 2.2; the data block filled in by the call is not used.
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

// The start-up that sockets opened without an explicit startNetwork() rely on, ended at exit.
struct ImplicitWinsock {
    // Runs once, when ensureWinsock first reaches the function-local static; its result is kept
    // for every later call.
    bool started = startWinsock();
    ~ImplicitWinsock() {
        // A failed start-up must not be matched by a cleanup.
        if (started)
            WSACleanup();
    }
};

bool ensureWinsock() {
    static ImplicitWinsock winsock;
    // Every socket function that works without a socket handle of its own calls this first, so the
    // library is running before use.
    return winsock.started;
}

}  // namespace

bool startNetwork() {
    return startWinsock();
}

void stopNetwork() {
    WSACleanup();
}

int lastSocketErrno() {
    // Winsock numbers without a POSIX counterpart come out as -1.
    const int e = errnoFromWinsock(WSAGetLastError());
    return e;
}

Socket openTcpSocket() {
    if (!ensureWinsock()) {
        // Sets the Winsock error so that lastSocketErrno() read right after reports this failure
        // like any other.
        WSASetLastError(WSANOTINITIALISED);
        return kNoSocket;
    }
    // WSA_FLAG_NO_HANDLE_INHERIT: child programs do not get the socket.
    const SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    return s == INVALID_SOCKET ? kNoSocket : Socket(s);
}

void closeSocket(Socket s) {
    if (s != kNoSocket)
        closesocket(SOCKET(s));
}

bool setNonBlocking(Socket s, bool nonBlocking) {
    u_long mode = nonBlocking ? 1 : 0;
    // FIONBIO switches the mode directly; 1 makes calls return "would block" instead of waiting.
    return ioctlsocket(SOCKET(s), FIONBIO, &mode) == 0;
}

bool resolveIPv4(const std::string& host, std::uint32_t& address) {
    // inet_pton and getaddrinfo need Winsock running, so it is started here on demand.
    if (host.empty() || !ensureWinsock())
        return false;
    in_addr a{};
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
    address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

ConnectStart startConnect(Socket s, std::uint32_t address, int port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(u_short(port));
    peer.sin_addr.s_addr = address;
    // The address is passed in network byte order as resolveIPv4 returns it; only the port is
    // converted.
    if (connect(SOCKET(s), reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0)
        return ConnectStart::Connected;
    // A non-blocking connect under way reports "would block" on Windows.
    const int e = WSAGetLastError();
    // WSAEINPROGRESS is also treated as under way, so either code gives InProgress.
    return e == WSAEWOULDBLOCK || e == WSAEINPROGRESS ? ConnectStart::InProgress
                                                      : ConnectStart::Failed;
}

int waitSocket(Socket s, bool forWriting, int timeoutMs) {
    // select() rather than WSAPoll(): older WSAPoll does not report a refused connect.
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    // The socket goes in both sets: Winsock reports a failed non-blocking connect only in the
    // exception set, which also counts as ready here so connectResult can then read the error.
    FD_SET(SOCKET(s), &ready);
    FD_SET(SOCKET(s), &failed);
    // For a negative timeout this value is unused, because a null time limit makes select wait for
    // ever.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    // The first argument is ignored by Winsock; only the set for the wanted direction is passed.
    const int r = select(0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, &failed,
                         timeoutMs < 0 ? nullptr : &limit);
    return r == SOCKET_ERROR ? -1 : (r > 0 ? 1 : 0);
}

int connectResult(Socket s) {
    int error = 0;
    int size = sizeof error;
    if (getsockopt(SOCKET(s), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return lastSocketErrno();
    // SO_ERROR holds a Winsock number here, translated like every other error.
    return errnoFromWinsock(error);
}

void setSendTimeout(Socket s, int milliseconds) {
    // Winsock takes the send timeout as a DWORD in milliseconds rather than a timeval.
    const DWORD limit = DWORD(milliseconds);
    setsockopt(SOCKET(s), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit),
               sizeof limit);
}

long sendSome(Socket s, const void* bytes, std::size_t count) {
    // send takes an int length, so at most 1 << 30 bytes (1073741824) go per call; callers loop on
    // the returned count for the rest.
    const int chunk = count > 1 << 30 ? 1 << 30 : int(count);
    const int sent = send(SOCKET(s), static_cast<const char*>(bytes), chunk, 0);
    return sent == SOCKET_ERROR ? -1 : long(sent);
}

long receiveSome(Socket s, void* bytes, std::size_t count) {
    // Same cap as sendSome, because recv also takes an int length.
    const int chunk = count > 1 << 30 ? 1 << 30 : int(count);
    const int got = recv(SOCKET(s), static_cast<char*>(bytes), chunk, 0);
    return got == SOCKET_ERROR ? -1 : long(got);
}

std::string localAddressToward(const std::string& probeAddress) {
    if (!ensureWinsock())
        return "";
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET)
        return "";
    // Connecting a datagram socket sends nothing; it only picks the route and so the address.
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(53);
    std::string result;
    if (inet_pton(AF_INET, probeAddress.c_str(), &remote.sin_addr) == 1 &&
        connect(s, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
        sockaddr_in local{};
        int length = sizeof local;
        char text[INET_ADDRSTRLEN] = {};
        if (getsockname(s, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
            inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) != nullptr)
            result = text;
    }
    closesocket(s);
    return result;
}

std::vector<std::string> localIPv4Addresses() {
    std::vector<std::string> addresses;
    // 16 KiB is the first guess; on ERROR_BUFFER_OVERFLOW the call writes the size it needs into
    // size for the next try.
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG r = ERROR_BUFFER_OVERFLOW;
    // The list may grow between the two calls; a few tries settle it.
    for (int tries = 0; tries < 3 && r == ERROR_BUFFER_OVERFLOW; ++tries) {
        buffer.resize(size);
        r = GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST, nullptr,
                                 reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    // After three overflows, or on any other error, the result is an empty list.
    if (r != NO_ERROR)
        return addresses;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a != nullptr;
         a = a->Next) {
        // Only adapters that are operationally up contribute addresses.
        if (a->OperStatus != IfOperStatusUp)
            continue;
        for (auto* u = a->FirstUnicastAddress; u != nullptr; u = u->Next) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(u->Address.lpSockaddr);
            char text[INET_ADDRSTRLEN] = {};
            // The family is checked again per address before it is read as IPv4.
            if (in->sin_family == AF_INET &&
                inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr)
                addresses.push_back(text);
        }
    }
    return addresses;
}

Socket listenOnLoopback(int port, int& boundPort, int backlog) {
    // openTcpSocket starts Winsock when needed and keeps the listener out of child programs.
    const Socket s = openTcpSocket();
    if (s == kNoSocket)
        return kNoSocket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(u_short(port));
    int size = sizeof address;
    if (bind(SOCKET(s), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(SOCKET(s), backlog) != 0 ||
        getsockname(SOCKET(s), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        closeSocket(s);
        return kNoSocket;
    }
    // The port is read back after bind, so a request for port 0 reports the one Winsock chose.
    boundPort = ntohs(address.sin_port);
    return s;
}

Socket acceptConnection(Socket listener) {
    // Blocks until a client connects, unless the listener was made non-blocking.
    const SOCKET s = accept(SOCKET(listener), nullptr, nullptr);
    return s == INVALID_SOCKET ? kNoSocket : Socket(s);
}

void setNoDelay(Socket s) {
    const BOOL one = TRUE;
    // Winsock expects the option as a BOOL passed through a char pointer.
    setsockopt(SOCKET(s), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one),
               sizeof one);
}

void resetOnClose(Socket s) {
    linger hard{1, 0};
    // A zero linger time turns the next closesocket into a reset that drops any unsent data.
    setsockopt(SOCKET(s), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard), sizeof hard);
}

}  // namespace platform
