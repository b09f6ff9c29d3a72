/*
 * Turns the process's argument list into a CommandLine. takeOptions first strips out the known
 * options, the unknown ones and "-h". parseCommandLine then reads the program path and the
 * document path from what is left. commandLineOptions is the one table that both the option parser
 * and the help text read, so an entry added there is parsed and listed at once. documentKind
 * decides how a document path is opened, asking the format registry about any ending other than
 * .mpes and .pes.
 */
#include "app/Platform.h"

#include "formats/FormatRegistry.h"

#include <climits>
#include <vector>

#include "platform/Platform.h"

// Either separator counts, whichever comes last: "folder/" gives "folder", "/mes" gives "", and a
// path with neither comes back whole.
std::string pathBeforeLastSeparator(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return path;
    return path.substr(0, cut);
}

std::string withTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/')
        return path;
    return path + "/";
}

std::string asciiLower(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

namespace {

// Any path whose second character is ':' counts as absolute, so parseCommandLine keeps "C:x" as
// given instead of joining it to the starting folder.
bool isAbsolute(const std::string& path) {
    if (path.empty())
        return false;
    if (path[0] == '/' || path[0] == '\\')
        return true;
    // A drive letter ("D:\x"), as the program may be handed Windows paths.
    return path.size() >= 2 && path[1] == ':';
}

bool hasSeparator(const std::string& path) {
    return path.find_first_of("/\\") != std::string::npos;
}

}  // namespace

const std::vector<CommandLineOption>& commandLineOptions() {
    // Built once on first use. The order here is the order of the help lines, and takeOptions
    // matches names against it exactly, so "--Help" is unknown.
    static const std::vector<CommandLineOption> options = {
        {"exit-after-first-frame", true, nullptr,
         "quit as soon as the first complete frame is on screen (start-up checks)"},
        {"gallery", false, "URL",
         "base URL of the cloud gallery's designs, e.g. http://127.0.0.1:8090 (see README)"},
        {"help", true, nullptr, "print this help and exit (also -h)"},
        {"stick", false, "HOST[:PORT]",
         "talk to the MivoStick at that address (mes-stick-sim, say) instead of the stick's own "
         "network; the stick then always counts as connected"},
        {"verbose", true, nullptr, "print the trace lines (start-up, window, downloads)"},
        {"version", true, nullptr, "print the version and exit"},
    };
    return options;
}

std::string commandLineHelp() {
    std::string text = "Usage: mes [OPTION]... [FILE]\n";
    for (const CommandLineOption& o : commandLineOptions()) {
        text += "  --";
        text += o.name;
        if (o.value) {
            text += ' ';
            text += o.value;
        }
        text += "  ";
        text += o.help;
        text += '\n';
    }
    return text;
}

std::string commandLineReply(const CommandLine& cl) {
    // Help is checked first, so "--version -h" prints the help; unknown options alone give "" and
    // the editor starts.
    if (cl.options.count("help"))
        return commandLineHelp();
    if (cl.options.count("version"))
        return std::string("mes ") + kEditorVersion + "\n";
    return "";
}

namespace {

// Splits the options off the arguments; what is left keeps its order.
std::vector<std::string> takeOptions(const std::vector<std::string>& all, CommandLine& cl) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string& a = all[i];
        // Index 0 is the program and is never read as an option. "-h" is the only single-dash
        // spelling recognised.
        if (i > 0 && a == "-h") {
            cl.options["help"] = "";
            continue;
        }
        // Anything shorter than three characters, or not starting with "--", is a plain argument,
        // so "--" alone and "-v" stay in the result.
        if (i == 0 || a.size() < 3 || a.compare(0, 2, "--") != 0) {
            rest.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        std::string value;
        // Splits at the first '=': "--stick=a=b" gives the name "stick" and the value "a=b".
        const size_t eq = name.find('=');
        const bool inlineValue = eq != std::string::npos;
        if (inlineValue) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const CommandLineOption* known = nullptr;
        for (const CommandLineOption& o : commandLineOptions()) {
            if (name == o.name)
                known = &o;
        }
        // An unknown option is kept whole, "=value" included, and swallows nothing, so in
        // "--frobnicate x.pes" the x.pes stays a plain argument.
        if (known == nullptr) {
            cl.unknownOptions.push_back(a);
            continue;
        }
        // A value-taking option swallows the next argument, whatever it looks like.
        if (!known->flag && !inlineValue && i + 1 < all.size())
            value = all[++i];
        // A repeated option overwrites its earlier value, so the last one wins. A value option
        // with nothing after it is stored as "".
        cl.options[name] = value;
    }
    return rest;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& allArgs,
                             const std::string& initialCwd) {
    CommandLine cl;
    const std::vector<std::string> args = takeOptions(allArgs, cl);
    // Options are already in cl here, so "--help" alone still reaches commandLineReply.
    if (args.size() < 2)
        return cl;

    const std::string& program = args[0];
    // currentOpenPath holds the program's folder only long enough to derive workingDirectory; the
    // document overwrites it below.
    cl.currentOpenPath = pathBeforeLastSeparator(program);
    // A bare program name names no folder: there is nothing to change to.
    if (hasSeparator(program)) {
        // A program in the root folder, "/mes", has "" as its folder, which becomes "/" here.
        cl.workingDirectory = cl.currentOpenPath.empty() ? "/" : cl.currentOpenPath;
    }

    std::string document = args[1];
    // "designs/a.mpes" started in "/home/u/work" becomes "/home/u/work/designs/a.mpes"; an empty
    // initialCwd leaves the argument as given.
    if (!document.empty() && !isAbsolute(document) && !initialCwd.empty()) {
        document = withTrailingSlash(initialCwd) + document;
    }
    cl.currentOpenFile = document;
    cl.currentOpenPath = pathBeforeLastSeparator(document);
    return cl;
}

DocumentKind documentKind(const std::string& path) {
    const std::string lower = asciiLower(path);
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return lower.size() >= s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
    };
    // These suffix tests run before the dot and separator check, so a name that is only ".pes" is
    // still a design.
    if (endsWith(".mpes"))
        return DocumentKind::Project;
    if (endsWith(".pes"))
        return DocumentKind::PesDesign;
    // Every other format the editor reads is imported like a PES design.
    const std::size_t dot = lower.find_last_of('.');
    const std::size_t slash = lower.find_last_of("/\\");
    // The extension starts at the last dot, and only counts when that dot comes after the last
    // separator: "/home/u.dst/readme" has none and yields None.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return DocumentKind::None;
    // The extension passed on keeps its leading dot and is already lower-case; a registered format
    // without a reader yields None.
    const FormatEntry* format = findFormatByExtension(lower.substr(dot));
    if (format && format->read)
        return DocumentKind::PesDesign;
    return DocumentKind::None;
}

std::string currentDirectory() {
    return platform::currentDirectory();
}

bool setCurrentDirectory(const std::string& path) {
    return platform::setCurrentDirectory(path);
}

std::string preferencesFolder() {
    return platform::preferencesFolder();
}

bool isWindowMaximizedNow(SDL_Window* window) {
    return platform::isWindowMaximized(window);
}
