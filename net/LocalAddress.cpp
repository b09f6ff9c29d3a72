#include "net/LocalAddress.h"

#include "platform/Platform.h"

std::string GUI_GetLocalIPAddressToward(const std::string& probeAddress) {
    const std::string address = platform::localAddressToward(probeAddress);
    return address.empty() ? "0.0.0.0" : address;
}

std::string GUI_GetLocalIPAddress() {
    // A public DNS server: any routable address would do.
    return GUI_GetLocalIPAddressToward("8.8.8.8");
}
