/*
 * Lets the user pick a file, trying the platform's own dialog, then external dialog programs, then
 * the toolkit's built-in dialog. choose tries platform::showFileDialog when native dialogs or a
 * real display are enabled. If that neither chose nor cancelled, it lists command lines in order:
 * the desktop helper, then kdialog before zenity on KDE, or after it elsewhere. runRoute starts
 * the first program that launches. A DialogWatch heartbeat polls it from the main loop, and
 * dialogExit sorts its end into chosen, cancelled or cannot-show. Cannot-show moves on to the next
 * program; when none remain, the toolkit dialog is used. The route list is shared through a
 * shared_ptr so the callbacks keep it alive, and done is called once with a path or nullopt.
 */
#include "app/SystemFileChooser.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/ChildProcess.h"
#include "app/DesktopHelper.h"
#include "app/ToolkitFileDialog.h"
#include "gui/Globals.h"
#include "base/Log.h"
#include "gui/Toolkit.h"
#include "platform/Platform.h"

namespace {

bool onKde() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    // Any occurrence of "KDE" in the variable counts, which covers colon-separated lists.
    return desktop != nullptr && std::string(desktop).find("KDE") != std::string::npos;
}

// The folder a dialog starts in and the name it offers.
std::string startFolder(const FileRequest& r) {
    if (!r.initialPath.empty()) {
        const size_t slash = r.initialPath.find_last_of('/');
        // "/a.pes" gives "/", and "/home/u/a.pes" gives "/home/u"; a path without a slash falls
        // back to initialFolder.
        if (slash != std::string::npos)
            return slash == 0 ? "/" : r.initialPath.substr(0, slash);
    }
    return r.initialFolder;
}

// Watches one dialog program from the main loop and reports its end.
class DialogWatch : public GUI_Heartbeat {
public:
    using Ended = std::function<void(const ChildProcess&)>;
    DialogWatch(std::unique_ptr<ChildProcess> child, Ended ended)
        : child_(std::move(child)), ended_(std::move(ended)) {}
    bool pump() override {
        // pump returns true while the program runs and false once its end has been reported.
        if (!child_->poll())
            return true;
        // The callback is moved out before it runs, so a second pump cannot call it again.
        Ended ended = std::move(ended_);
        ended(*child_);
        return false;
    }

private:
    std::unique_ptr<ChildProcess> child_;
    Ended ended_;
};

// Tries the dialog programs from `next` on; the toolkit's own dialog when none shows one.
void runRoute(std::shared_ptr<std::vector<std::vector<std::string>>> routes, size_t next,
              const FileRequest& request, FileChooser::Done done) {
    for (; next < routes->size(); ++next) {
        auto child = std::make_unique<ChildProcess>();
        // A program that will not start is skipped at once, and the loop tries the next one.
        if (!child->start((*routes)[next])) {
            GUI_LogNotice("FileChooser") << "cannot start " << (*routes)[next][0];
            continue;
        }
        // The request is captured by value, and routes through the shared pointer, so both outlive
        // this call while the dialog is open.
        GUI_AddHeartbeat(new DialogWatch(std::move(child), [routes, next, request,
                                                            done](const ChildProcess& ended) {
            switch (dialogExit(ended.exitStatus(), ended.output(), ended.errors())) {
                case DialogExit::Chosen:
                    done(chosenPathFromOutput(ended.output()));
                    return;
                case DialogExit::Cancelled:
                    done(std::nullopt);
                    return;
                case DialogExit::CannotShow:
                    GUI_LogNotice("FileChooser") << (*routes)[next][0] << " ended with "
                                                 << ended.exitStatus() << ": " << ended.errors();
                    // Continues the chain from the next program, ending at the toolkit dialog if
                    // none is left.
                    runRoute(routes, next + 1, request, done);
                    return;
            }
        }));
        // Only one program runs at a time; the rest of the chain continues from the watch's
        // callback.
        return;
    }
    // Also reached at once when the route list is empty, as when neither flag enabled the native
    // path.
    openToolkitFileDialog(request, std::move(done));
}

}  // namespace

SystemFileChooser::SystemFileChooser() : helperPath(desktopHelperPath()) {}

void SystemFileChooser::choose(const FileRequest& request, Done done) {
    auto routes = std::make_shared<std::vector<std::vector<std::string>>>();
    if (nativeDialogs || onRealDisplay()) {
        // The system's own modal dialog, where it has one (Windows), before any program.
        platform::DialogRequest native;
        native.save = request.mode == FileRequest::Save;
        native.title = request.title;
        for (const FileFilter& f : request.filters)
            native.filters.push_back({f.label, f.pattern});
        native.fileMustExist = request.fileMustExist;
        native.confirmOverwrite = request.confirmOverwrite;
        native.initialPath = request.initialPath;
        native.initialFolder = request.initialFolder;
        const platform::DialogResult shown = platform::showFileDialog(GUI_window, native);
        // Only a chosen path or a cancel ends here; any other outcome falls through to the
        // programs.
        if (shown.outcome == platform::DialogOutcome::Chosen)
            return done(shown.path);
        if (shown.outcome == platform::DialogOutcome::Cancelled)
            return done(std::nullopt);
        const std::string parent = editorWindowId();
        if (!helperPath.empty() && programExists(helperPath))
            routes->push_back(helperCommand(helperPath, request, parent));
        if (desktopPrograms) {
            const bool zenity = programExists("zenity");
            const bool kdialog = programExists("kdialog");
            // On KDE, kdialog is tried before zenity; elsewhere it comes after zenity.
            if (kdialog && onKde())
                routes->push_back(kdialogCommand(request, parent));
            if (zenity)
                routes->push_back(zenityCommand(request));
            if (kdialog && !onKde())
                routes->push_back(kdialogCommand(request, parent));
        }
    }
    runRoute(routes, 0, request, std::move(done));
}

// ---- command lines ----

std::string caseInsensitiveGlob(const std::string& pattern) {
    // Maps "*.*" to "*" so that names without a dot are also matched.
    if (pattern == "*.*")
        return "*";
    std::string out;
    for (char c : pattern) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (upper || lower) {
            // Each letter becomes a bracket pair: "*.pes" gives "*.[pP][eE][sS]".
            const char l = upper ? char(c - 'A' + 'a') : c;
            const char u = char(l - 'a' + 'A');
            out += '[';
            out += l;
            out += u;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> helperCommand(const std::string& helper, const FileRequest& r,
                                       const std::string& parent) {
    std::vector<std::string> argv = {helper, r.mode == FileRequest::Save ? "save" : "open",
                                     "--title", r.title};
    for (const FileFilter& f : r.filters) {
        argv.insert(argv.end(), {"--filter", f.label, caseInsensitiveGlob(f.pattern)});
    }
    if (!r.initialPath.empty())
        argv.insert(argv.end(), {"--file", r.initialPath});
    const std::string folder = startFolder(r);
    if (!folder.empty())
        argv.insert(argv.end(), {"--folder", folder});
    if (r.fileMustExist)
        argv.push_back("--must-exist");
    if (r.confirmOverwrite)
        argv.push_back("--confirm-overwrite");
    if (!r.acceptLabel.empty())
        argv.insert(argv.end(), {"--accept", r.acceptLabel});
    if (!r.cancelLabel.empty())
        argv.insert(argv.end(), {"--cancel", r.cancelLabel});
    if (!parent.empty())
        argv.insert(argv.end(), {"--parent", parent});
    return argv;
}

std::vector<std::string> zenityCommand(const FileRequest& r) {
    std::vector<std::string> argv = {"zenity", "--file-selection", "--modal", "--title=" + r.title};
    if (r.mode == FileRequest::Save) {
        argv.push_back("--save");
        if (r.confirmOverwrite)
            argv.push_back("--confirm-overwrite");
    }
    if (!r.initialPath.empty()) {
        argv.push_back("--filename=" + r.initialPath);
    } else if (!startFolder(r).empty()) {
        // The trailing '/' makes the argument a folder to open rather than a file name to offer.
        argv.push_back("--filename=" + startFolder(r) + "/");
    }
    for (const FileFilter& f : r.filters)
        argv.push_back("--file-filter=" + f.label + " | " + caseInsensitiveGlob(f.pattern));
    return argv;
}

std::vector<std::string> kdialogCommand(const FileRequest& r, const std::string& parent) {
    std::vector<std::string> argv = {"kdialog", "--title", r.title};
    // kdialog reads the window id as a decimal number.
    if (!parent.empty())
        argv.insert(argv.end(),
                    {"--attach", std::to_string(std::strtoul(parent.c_str(), nullptr, 0))});
    argv.push_back(r.mode == FileRequest::Save ? "--getsavefilename" : "--getopenfilename");
    // kdialog takes its start location as a positional argument: the initial path, or else the
    // start folder.
    argv.push_back(!r.initialPath.empty() ? r.initialPath : startFolder(r));
    // KDE's filter list: one "patterns|label" per line, the first one selected.
    std::string filters;
    for (const FileFilter& f : r.filters) {
        if (!filters.empty())
            filters += "\n";
        // Patterns here keep their case; only "*.*" is turned into "*".
        filters += (f.pattern == "*.*" ? std::string("*") : f.pattern) + "|" + f.label;
    }
    argv.push_back(filters);
    return argv;
}

std::string chosenPathFromOutput(const std::string& output) {
    std::string path = output;
    // One trailing newline and then one carriage return are removed, so "a\r\n" gives "a".
    if (!path.empty() && path.back() == '\n')
        path.pop_back();
    if (!path.empty() && path.back() == '\r')
        path.pop_back();
    return path;
}

DialogExit dialogExit(int exitStatus, const std::string& output, const std::string& errors) {
    if (exitStatus == 0)
        return chosenPathFromOutput(output).empty() ? DialogExit::Cancelled : DialogExit::Chosen;
    // GTK programs leave with status 1 both after Cancel and when they cannot open the display.
    if (exitStatus == 1 && errors.find("annot open display") == std::string::npos)
        return DialogExit::Cancelled;
    return DialogExit::CannotShow;
}
