#include "net/LocalAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

std::string GUI_GetLocalIPAddressToward(const std::string& probeAddress) {
    static const char* const unspecified = "0.0.0.0";
    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) {
        return unspecified;
    }
    // Connecting a datagram socket sends nothing; it only picks the route and so the address.
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(53);
    if (::inet_pton(AF_INET, probeAddress.c_str(), &remote.sin_addr) != 1 ||
        ::connect(sock, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(sock);
        return unspecified;
    }
    sockaddr_in local{};
    socklen_t length = sizeof local;
    char text[33] = "0.0.0.0";
    if (::getsockname(sock, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        if (::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) == nullptr) {
            std::strcpy(text, unspecified);
        }
    }
    ::close(sock);
    return text;
}

std::string GUI_GetLocalIPAddress() {
    // A public DNS server: any routable address would do.
    return GUI_GetLocalIPAddressToward("8.8.8.8");
}
