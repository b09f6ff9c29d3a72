// The operating-system services MES needs, behind one interface: the command line, the working
// and executable folders, the preferences folder, files opened by name, the native open/save
// dialogs, the window's maximised state and icon, and IPv4 stream sockets.
//
// One implementation per system, chosen by the build (PlatformLinux.cpp, PlatformWindows.cpp);
// the pure helpers at the top (PlatformText.cpp) are the same everywhere and tested on Linux.
//
// Every path and text here is UTF-8. On Windows the implementation converts to UTF-16 at the
// system call and back, so that a folder such as "C:\Users\สมชาย\AppData" works.
// Lowest library level: nothing of MES below it, SDL2 for the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

// ---- Pure helpers -------------------------------------------------------------------------

// UTF-8 to UTF-16 and back. Bytes that are not UTF-8 and unpaired surrogates become U+FFFD.
std::u16string utf16FromUtf8(const std::string& text);
std::string utf8FromUtf16(const std::u16string& text);

// Splits a Windows command line into arguments the way CommandLineToArgvW does: blanks (space,
// tab) separate arguments outside quotes; '"' toggles quoting; 2n backslashes before a quote give
// n backslashes and the quote acts, 2n+1 give n backslashes and a literal quote; other
// backslashes are literal; "" inside quotes gives one quote. The first argument (the program)
// ends at the first blank outside quotes and takes backslashes literally.
std::vector<std::u16string> splitCommandLine(const std::u16string& commandLine);

// The filter list of a native file dialog: "label\0pattern\0" per filter and one more "\0".
struct DialogFilter {
    std::string label;    // "PES Project Files (*.mpes)"
    std::string pattern;  // "*.mpes"
};
std::u16string dialogFilterString(const std::vector<DialogFilter>& filters);

// The POSIX errno value that stands for a Winsock error number (10061 -> ECONNREFUSED), so that
// the socket messages of net/ read the same on both systems; -1 when there is none.
int errnoFromWinsock(int winsockError);

// ---- Process -----------------------------------------------------------------------------

// The program's arguments as UTF-8. Windows reads them from the wide command line (argv of
// main() is in the ANSI code page there); other systems take argv as given.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// The process working directory ("" when unreadable) and changing it (false on failure).
std::string currentDirectory();
bool setCurrentDirectory(const std::string& path);

// The folder that holds the running executable, without a trailing separator ("" if unknown).
std::string executableFolder();

// The per-user folder for this program's preferences, created when missing and ending in a
// separator; "" when there is none. Windows: %APPDATA%\MivoShop\MivoEMB\.
std::string preferencesFolder();

// The version of Wine the program runs under ("" on Windows itself and on other systems).
std::string wineVersion();

// ---- Files -------------------------------------------------------------------------------

// fopen() for a UTF-8 path (_wfopen on Windows). The caller closes the file.
std::FILE* openFile(const std::string& path, const char* mode);
// Whether a file (not a folder) is at the path.
bool fileExists(const std::string& path);
bool removeFile(const std::string& path);

// ---- Window ------------------------------------------------------------------------------

// Whether the window is maximised now (GetWindowPlacement on Windows).
bool isWindowMaximized(SDL_Window* window);

// Sets the window's small and big icons from the executable's icon resource (Windows); other
// systems leave the window as it is and return false, the caller sets an image of its own.
bool setWindowIconFromResources(SDL_Window* window);

// ---- Native file dialogs -----------------------------------------------------------------

struct DialogRequest {
    bool save = false;
    std::string title;                  // "Open..."
    std::vector<DialogFilter> filters;  // the first one is selected
    bool fileMustExist = false;         // open: the file and its folder must exist
    bool confirmOverwrite = false;      // save: ask before replacing a file
    std::string initialPath;            // the file offered first ("" for none)
    std::string initialFolder;          // where to start when initialPath is empty
};

enum class DialogOutcome { Chosen, Cancelled, Unavailable };
struct DialogResult {
    DialogOutcome outcome = DialogOutcome::Unavailable;
    std::string path;  // when Chosen
};

// Shows the system's modal open or save dialog owned by the window and waits for it. Systems
// without one answer Unavailable and the caller shows a dialog of its own. The dialog never
// changes the working directory.
DialogResult showFileDialog(SDL_Window* owner, const DialogRequest& request);

// ---- Sockets (IPv4, TCP) -----------------------------------------------------------------

// A socket handle; kNoSocket when there is none. Errors are read with lastSocketErrno() right
// after the failing call, as POSIX errno values on every system.
using Socket = std::intptr_t;
constexpr Socket kNoSocket = -1;

// Starts the system's socket library for the program (WSAStartup on Windows); false when it
// cannot be started. Sockets also work without it: the library is then started on first use
// and ended at exit.
bool startNetwork();
// Undoes one startNetwork() (WSACleanup on Windows).
void stopNetwork();

int lastSocketErrno();

// A new TCP socket, not inherited by child programs and never raising SIGPIPE.
Socket openTcpSocket();
void closeSocket(Socket s);
bool setNonBlocking(Socket s, bool nonBlocking);
// The IPv4 address (network byte order) of a dotted address or a host name.
bool resolveIPv4(const std::string& host, std::uint32_t& address);

enum class ConnectStart { Connected, InProgress, Failed };
ConnectStart startConnect(Socket s, std::uint32_t address, int port);
// Waits up to timeoutMs (for ever when < 0) until the socket is readable (or writable, or its
// connect has ended); 1 when it is, 0 after the time-out, -1 on error.
int waitSocket(Socket s, bool forWriting, int timeoutMs);
// The result of a finished non-blocking connect: 0 or an errno value.
int connectResult(Socket s);
void setSendTimeout(Socket s, int milliseconds);
// Bytes sent or received, -1 on error (then lastSocketErrno()); receive gives 0 at the end.
long sendSome(Socket s, const void* bytes, std::size_t count);
long receiveSome(Socket s, void* bytes, std::size_t count);

// This computer's IPv4 address on the route toward `probeAddress` (a dotted address; nothing is
// sent), as dotted text; "" when there is no such route.
std::string localAddressToward(const std::string& probeAddress);

// The IPv4 addresses of this computer's interfaces that are up, as dotted text.
std::vector<std::string> localIPv4Addresses();

// For loopback servers (tests, simulators): a socket listening on 127.0.0.1 at `port` (0 for a
// free one, then reported in boundPort), queueing up to `backlog` connections.
Socket listenOnLoopback(int port, int& boundPort, int backlog = 8);
Socket acceptConnection(Socket listener);
// Sends small writes at once (no Nagle delay).
void setNoDelay(Socket s);
// Makes the next close a reset (zero linger time).
void resetOnClose(Socket s);

}  // namespace platform
