// mes-cli formats: every embroidery format of the registry, whether it is read and written, its
// extensions and its limits, one line each (or one JSON object with --json).

#include <cstdio>
#include <string>

#include "app/cli/CliCommands.h"
#include "app/cli/CliFiles.h"
#include "formats/FormatRegistry.h"

int cli::formats(const cli::Invocation& in) {
    const bool json = in.has("--json");
    std::string out = json ? "[" : "";
    bool first = true;
    for (const FormatEntry& f : formatRegistry()) {
        std::string extensions;
        for (const std::string& e : f.extensions)
            extensions += (extensions.empty() ? "." : " .") + e;
        if (json) {
            out += std::string(first ? "" : ",") + "{\"name\":" + jsonString(f.name) +
                   ",\"description\":" + jsonString(f.description) +
                   ",\"extensions\":" + jsonString(extensions) +
                   ",\"read\":" + (f.read ? "true" : "false") +
                   ",\"write\":" + (f.write ? "true" : "false") +
                   ",\"colorFile\":" + (f.colorFile ? "true" : "false") +
                   ",\"limits\":" + jsonString(f.limits) + "}";
        } else {
            char line[160];
            // The padded fields line up the columns. The second column is "read/write" when both
            // are set, "read" when only read is, and otherwise "write". snprintf cuts a line
            // longer than the 160-byte buffer.
            std::snprintf(line, sizeof line, "%-4s %-10s %-5s %s%s\n", f.name,
                          f.read && f.write ? "read/write" : (f.read ? "read" : "write"),
                          extensions.c_str(), f.description,
                          f.colorFile ? " (colours from a .edr/.col/.inf beside it)" : "");
            out += line;
            // The limits go on their own line, indented under the format's line.
            out += std::string("     ") + f.limits + "\n";
        }
        first = false;
    }
    out += json ? "]\n" : "";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kStatusDone;
}
