/*
 * Decides whether the stick can be reached and points the shared stickLink at it.
 * checkStickNetwork first applies a "stick" start option, which sets the endpoint. It then looks
 * among the computer's IPv4 addresses for one on the stick's network and logs the chosen address.
 * If neither the option nor the network matched, it clears stickConnected. Otherwise it asks the
 * stick's version under shortened time-outs, restores the usual ones and sets stickConnected.
 */
#include "app/StickNetwork.h"

#include <algorithm>

#include "app/AppState.h"
#include "app/Startup.h"
#include "base/Log.h"
#include "net/MivoStickLink.h"
#include "platform/Platform.h"

namespace {

bool isLoopback(const std::string& address) {
    // Every 127.x address counts as loopback, not just 127.0.0.1.
    return address.compare(0, 4, "127.") == 0;
}

// Time-outs of the version queries, in milliseconds: a stick on the local Wi-Fi answers far
// sooner, and three queries must not hold the editor for long.
constexpr int kProbeConnectMs = 1500;
constexpr int kProbeSendMs = 1500;
constexpr int kProbeReplyMs = 2500;

// The shorter of two time-outs, where 0 or less means none.
int shorter(int timeoutMs, int limitMs) {
    // Examples: usual 0 with a 2500 limit gives 2500; usual 1000 stays 1000; usual 4000 gives
    // 2500.
    return timeoutMs <= 0 ? limitMs : std::min(timeoutMs, limitMs);
}

}  // namespace

std::vector<std::string> localIPv4Addresses() {
    return platform::localIPv4Addresses();
}

StickNetworkMatch findStickNetwork(const std::vector<std::string>& addresses,
                                   const std::string& stickAddress) {
    StickNetworkMatch match;
    for (const std::string& a : addresses) {
        // The first address on the stick's network wins, in the order given.
        if (isOnStickNetwork(a, stickAddress)) {
            match.address = a;
            match.onStickNetwork = true;
            return match;
        }
    }
    auto outside = std::find_if(addresses.begin(), addresses.end(),
                                [](const std::string& a) { return !isLoopback(a); });
    match.address = outside != addresses.end() ? *outside : "0.0.0.0";
    return match;
}

bool applyStickOption() {
    const auto option = startOptions.find("stick");
    if (option == startOptions.end())
        return false;
    // The check runs at start-up and at every opening of the menu: say things once.
    static std::string reported;
    // A static copy of the last option text means messages print only when the value changes,
    // since the check repeats.
    const bool first = reported != option->second;
    reported = option->second;
    std::string host = kStickAddress;
    int port = kStickPort;
    // On a parse failure the endpoint stays as it was.
    if (!parseStickEndpoint(option->second, host, port)) {
        if (first)
            GUI_Print("--stick %s: expected HOST or HOST:PORT (ignored)\n", option->second.c_str());
        return false;
    }
    stickLink.setEndpoint(host, port);
    if (first)
        GUI_LogVerbose("", "MivoStick at %s:%d", host.c_str(), port);
    return true;
}

bool checkStickNetwork(const char* logLine) {
    const bool pointed = applyStickOption();
    const StickNetworkMatch match = findStickNetwork(localIPv4Addresses(), kStickAddress);
    GUI_LogPrint(logLine, match.address.c_str());
    // Either the option or a matching address is enough to go on to the version query.
    if (!match.onStickNetwork && !pointed) {
        stickConnected = false;
        return false;
    }
    const happyhttp::Timeouts usual = stickLink.timeouts();
    happyhttp::Timeouts probe = usual;
    probe.connectMs = shorter(usual.connectMs, kProbeConnectMs);
    probe.sendMs = shorter(usual.sendMs, kProbeSendMs);
    probe.replyMs = shorter(usual.replyMs, kProbeReplyMs);
    // The short time-outs apply only to the version query and are restored right after, so uploads
    // keep the usual ones.
    stickLink.setTimeouts(probe);
    const int version = queryStickVersion([] { return stickLink.version(); });
    stickLink.setTimeouts(usual);
    GUI_LogPrint("Version: %i\n", version);
    // The version is only logged; reaching this line is what marks the stick connected.
    stickConnected = true;
    return true;
}
