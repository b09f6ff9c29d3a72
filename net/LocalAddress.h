// The computer's own IPv4 address, as the route towards another address picks it. No packet is
// sent: a datagram socket is connected only to learn which local address the route uses.
#pragma once

#include <string>

// The computer's own IPv4 address in dotted form, the one the route to the outside world uses;
// "0.0.0.0" when there is no route.
std::string GUI_GetLocalIPAddress();
// The same, choosing the route towards the given IPv4 address (dotted form).
std::string GUI_GetLocalIPAddressToward(const std::string& probeAddress);
