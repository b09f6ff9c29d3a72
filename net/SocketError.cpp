/*
 * Turns a POSIX errno value into the matching Winsock error number, then turns that number into a
 * fixed English message, so socket errors read the same on every platform. socketErrorNumber maps
 * the errno, socketErrorName looks the number up in the table, and socketErrorText joins a call
 * label with that message. For example, socketErrorText("connect()", ECONNREFUSED) goes to 10061
 * and gives "connect(): Connection refused".
 */
#include "net/SocketError.h"

#include <cerrno>

namespace happyhttp {

namespace {

// One row of the message table: a Winsock-style error number and the text shown for it.
struct ErrorName {
    int number;
    const char* name;
};

// The table is searched by a linear scan, so row order does not matter, and a number listed twice
// would only ever show its first text. Any number with no row comes out as "unknown", including
// the -1 that socketErrorNumber gives for an unmapped errno.
const ErrorName kNames[] = {
    {0, "No error"},
    {10004, "Interrupted system call"},
    {10009, "Bad file number"},
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open sockets"},
    {10035, "Operation would block"},
    {10036, "Operation now in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Bad protocol option"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported on socket"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported"},
    {10048, "Address already in use"},
    {10049, "Can't assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Net connection reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket is already connected"},
    {10057, "Socket is not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references, can't splice"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No route to host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disc quota exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Network system is unavailable"},
    {10092, "Winsock version out of range"},
    {10093, "WSAStartup not yet called"},
    {10101, "Graceful shutdown in progress"},
    {11001, "Host not found"},
    {11004, "No host data of that type was found"},
};

}  // namespace

// Cases are written with errno names, not values, because errno numbers differ between systems
// while the Winsock numbers are fixed. Several errno values share one result, such as EACCES and
// EPERM both giving 10013, so the mapping cannot be reversed.
int socketErrorNumber(int e) {
    switch (e) {
        // Zero maps to zero, so success has its own "No error" text and does not fall into
        // "unknown".
        case 0:
            return 0;
        case EINTR:
            return 10004;
        case EBADF:
            return 10009;
        case EACCES:
            return 10013;
        case EPERM:
            return 10013;
        case EFAULT:
            return 10014;
        case EINVAL:
            return 10022;
        case EMFILE:
            return 10024;
        case ENFILE:
            return 10024;
        // Where EWOULDBLOCK equals EAGAIN, a second case label with the same value would not
        // compile, so that label is added only when the two differ.
        case EAGAIN:
            return 10035;
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
            return 10035;
#endif
        case EINPROGRESS:
            return 10036;
        case EALREADY:
            return 10037;
        case ENOTSOCK:
            return 10038;
        case EDESTADDRREQ:
            return 10039;
        case EMSGSIZE:
            return 10040;
        case EPROTOTYPE:
            return 10041;
        case ENOPROTOOPT:
            return 10042;
        case EPROTONOSUPPORT:
            return 10043;
#ifdef ESOCKTNOSUPPORT
        // The #ifdef guards keep the switch compiling where an errno name is not defined; on such
        // a system that error falls to the default.
        case ESOCKTNOSUPPORT:
            return 10044;
#endif
        case EOPNOTSUPP:
            return 10045;
#ifdef EPFNOSUPPORT
        case EPFNOSUPPORT:
            return 10046;
#endif
        case EAFNOSUPPORT:
            return 10047;
        case EADDRINUSE:
            return 10048;
        case EADDRNOTAVAIL:
            return 10049;
        case ENETDOWN:
            return 10050;
        case ENETUNREACH:
            return 10051;
        case ENETRESET:
            return 10052;
        case ECONNABORTED:
            return 10053;
        // Linux reports a send to a peer that has gone away as EPIPE; Winsock calls that a reset.
        case EPIPE:
            return 10054;
        case ECONNRESET:
            return 10054;
        case ENOBUFS:
            return 10055;
        // ENOMEM is folded into the no-buffer-space number, just as ENFILE is folded into too many
        // open sockets.
        case ENOMEM:
            return 10055;
        case EISCONN:
            return 10056;
        case ENOTCONN:
            return 10057;
#ifdef ESHUTDOWN
        case ESHUTDOWN:
            return 10058;
#endif
#ifdef ETOOMANYREFS
        case ETOOMANYREFS:
            return 10059;
#endif
        case ETIMEDOUT:
            return 10060;
        case ECONNREFUSED:
            return 10061;
        case ELOOP:
            return 10062;
        case ENAMETOOLONG:
            return 10063;
#ifdef EHOSTDOWN
        case EHOSTDOWN:
            return 10064;
#endif
        case EHOSTUNREACH:
            return 10065;
        case ENOTEMPTY:
            return 10066;
#ifdef EUSERS
        case EUSERS:
            return 10068;
#endif
#ifdef EDQUOT
        case EDQUOT:
            return 10069;
#endif
#ifdef ESTALE
        case ESTALE:
            return 10070;
#endif
#ifdef EREMOTE
        case EREMOTE:
            return 10071;
#endif
        default:
            return -1;
    }
}

// The result points into the static table or a string literal, so it stays valid for the whole run
// and must not be freed.
const char* socketErrorName(int number) {
    for (const auto& entry : kNames) {
        if (entry.number == number)
            return entry.name;
    }
    return "unknown";
}

// The label is copied as given and followed by ": "; it must not be null, since a std::string is
// built from it.
std::string socketErrorText(const char* label, int posixErrno) {
    return std::string(label) + ": " + socketErrorName(socketErrorNumber(posixErrno));
}

}  // namespace happyhttp
