// "Export Design...": the whole design, merged as the stick receives it, written in the format of
// another machine (any format the registry writes), after the same sewing check as the export to
// the stick against the settings' hoop. The document keeps its own path and title: an export is a
// copy for a machine, not the project. Paths are UTF-8. Main thread only.
#pragma once

#include <string>

#include "app/FileChooser.h"

// What the dialog asks: one filter per writable format (PES first), the file offered named after
// the project.
FileRequest exportDesignRequest();

// Asks for a file, then exportDesignTo.
void exportDesignDialog();

// Writes the merged design to path in the format its extension names. A design a machine would
// refuse goes only after "Export Anyway"; every failure (no stitches, no such format, the file
// cannot be written) is told in a message box. Returns whether the file was written.
bool exportDesignTo(const std::string& path);
