#include "net/LocalAddress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

bool isDottedIPv4(const std::string& text) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    return std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a < 256 &&
           b < 256 && c < 256 && d < 256;
}

TEST(LocalAddress, IsADottedIPv4Address) {
    const std::string address = GUI_GetLocalIPAddress();
    EXPECT_TRUE(isDottedIPv4(address)) << address;
}

TEST(LocalAddress, NoRouteGivesTheUnspecifiedAddress) {
    // Linux refuses to connect a datagram socket to the broadcast address without
    // SO_BROADCAST, which stands for a computer with no route at all.
    EXPECT_EQ(GUI_GetLocalIPAddressToward("255.255.255.255"), "0.0.0.0");
    EXPECT_EQ(GUI_GetLocalIPAddressToward("not an address"), "0.0.0.0");
}

TEST(LocalAddress, LoopbackRouteGivesLoopbackAddress) {
    EXPECT_EQ(GUI_GetLocalIPAddressToward("127.0.0.1"), "127.0.0.1");
}

}  // namespace
