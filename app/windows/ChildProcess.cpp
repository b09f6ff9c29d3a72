// ChildProcess on Windows, where the editor runs no helper programs: its file dialogs are the
// system's own (platform/Platform.h) and its message boxes SDL's. Starting a program therefore
// always fails, and the callers take their fallbacks. The build uses this file in place of
// app/ChildProcess.cpp (cmake/MesWindows.cmake).
#include "app/ChildProcess.h"

ChildProcess::~ChildProcess() = default;

bool ChildProcess::start(const std::vector<std::string>&) {
    return false;
}

void ChildProcess::drain(int&, std::string&) {}

bool ChildProcess::poll() {
    return true;
}

void ChildProcess::kill() {}

void ChildProcess::closePipes() {}

bool programExists(const std::string&) {
    return false;
}
