/*
 * Keeps the editor's preferences in a fixed-size binary file in the preferences folder: byte 0 is
 * the version, bytes 1 to 5 are the model, hoop, reserved flag, display mode and language indexes,
 * and bytes 6 to 9 are the four stored switches. readSettingsBytes checks the size and version
 * before it writes anything, then clamps each index into the range the model table allows.
 * settingsBytes is its inverse, keeping only the low byte of each index. loadSettings resets the
 * global to its defaults before reading, so a missing or rejected file leaves the defaults in
 * place. saveSettings truncates and rewrites the file, and returns false if it cannot.
 */
#include "app/Settings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/AppState.h"
#include "app/MachineModels.h"
#include "base/Localization.h"
#include "base/Log.h"

// The one shared instance; loadSettings replaces it wholesale and saveSettings writes it out.
Settings settings;

namespace {

// Pins value into 0..count-1. For example, -56 with 12 models gives 0 and 100 gives 11; a count of
// 0 or less also yields 0.
int clampIndex(int value, int count) {
    return std::max(0, std::min(value, count - 1));
}

// The folder the settings file lives in; the working directory when there is no preferences
// folder.
std::string settingsFolder() {
    if (prefPath.empty())
        GUI_LogPrint("NO Base path\n");
    return prefPath;
}

}  // namespace

// The folder is joined without a separator, so it must end in one; with version 101 the name ends
// in ".setting_v_101".
std::string settingsFilePath(const std::string& folder) {
    return folder + ".setting_v_" + std::to_string(kSettingsVersion);
}

// Index 1 and 2 have their own codes; every other value, including -1 or an unclamped index, falls
// back to "en".
const char* languageCode(int languageIndex) {
    switch (languageIndex) {
        case 1:
            return "th";
        case 2:
            return "jp";
        default:
            return "en";
    }
}

// Both rejections return before s is touched, so a caller's defaults survive a wrong file.
SettingsFileResult readSettingsBytes(const uint8_t* bytes, std::size_t size, Settings& s) {
    if (bytes == nullptr || size != kSettingsFileSize)
        return SettingsFileResult::WrongSize;
    if (bytes[0] != kSettingsVersion)
        return SettingsFileResult::WrongVersion;
    // Indexes were written as their low byte: read them back as signed bytes.
    auto index = [&](int i) { return int(int8_t(bytes[i])); };
    // Any nonzero byte counts as on.
    s.storedShowJumpStitches = bytes[6] != 0;
    s.storedShowGrid = bytes[7] != 0;
    s.storedShowRulers = bytes[8] != 0;
    s.storedShowDesignCenter = bytes[9] != 0;

    const std::vector<MachineModel>& models = machineModels();
    // A stored -1 (byte 255) clamps to 0, so a loaded file always names a model. The hoop fields
    // are only overwritten when that model has hoops; otherwise they keep s's previous values.
    s.modelIndex = clampIndex(index(1), int(models.size()));
    const MachineModel& model = models[size_t(s.modelIndex)];
    if (!model.hoops.empty()) {
        s.hoopIndex = clampIndex(index(2), int(model.hoops.size()));
        s.hoopWidth = model.hoops[size_t(s.hoopIndex)].width;
        s.hoopHeight = model.hoops[size_t(s.hoopIndex)].height;
    }
    s.reservedFlag = clampIndex(index(3), 2);
    s.displayMode = clampIndex(index(4), 3);
    s.languageIndex = clampIndex(index(5), 3);

    // The live switches start equal to the stored ones; only the stored ones are written back by
    // settingsBytes.
    s.showJumpStitches = s.storedShowJumpStitches;
    s.showGrid = s.storedShowGrid;
    s.showRulers = s.storedShowRulers;
    s.showDesignCenter = s.storedShowDesignCenter;
    return SettingsFileResult::Loaded;
}

std::array<uint8_t, kSettingsFileSize> settingsBytes(const Settings& s) {
    int model = s.modelIndex;
    int hoop = s.hoopIndex;
    // With no model chosen, findHoop looks for a model and hoop that match the current area, so
    // the area survives a reload; for the default 100 x 100 this gives model 0, hoop 1. If nothing
    // matches, -1 is written for both.
    if (model < 0 && !findHoop(s.hoopWidth, s.hoopHeight, &model, &hoop)) {
        model = -1;
        hoop = -1;
    }
    // Masking keeps the low byte, so -1 is written as 255 and comes back as -1 through the signed
    // read.
    return {uint8_t(kSettingsVersion),
            uint8_t(model & 0xFF),
            uint8_t(hoop & 0xFF),
            uint8_t(s.reservedFlag & 0xFF),
            uint8_t(s.displayMode & 0xFF),
            uint8_t(s.languageIndex & 0xFF),
            uint8_t(s.storedShowJumpStitches ? 1 : 0),
            uint8_t(s.storedShowGrid ? 1 : 0),
            uint8_t(s.storedShowRulers ? 1 : 0),
            uint8_t(s.storedShowDesignCenter ? 1 : 0)};
}

void loadSettings() {
    // Resetting first means a second load never mixes values from an earlier file.
    settings = Settings();
    machineModels();
    const std::string path = settingsFilePath(settingsFolder());
    std::ifstream in(path, std::ios::binary);
    // No file: the defaults stay, nothing is logged and the language is left as it was.
    if (!in)
        return;
    // One byte more than a settings file holds is enough to tell that the size is wrong.
    std::vector<uint8_t> bytes(kSettingsFileSize + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // gcount trims to what was read, so a short file gives fewer bytes and a long one gives
    // kSettingsFileSize + 1; both are rejected as WrongSize.
    bytes.resize(size_t(in.gcount()));
    switch (readSettingsBytes(bytes.data(), bytes.size(), settings)) {
        case SettingsFileResult::WrongSize:
            return;
        case SettingsFileResult::WrongVersion:
            GUI_LogNotice("Skip load setting version")
                << int(bytes[0]) << " current ver=" << kSettingsVersion;
            return;
        case SettingsFileResult::Loaded:
            GUI_LogNotice("Load Setting Version") << kSettingsVersion;
            // The language only changes on a successful load.
            currentLanguage = languageCode(settings.languageIndex);
            return;
    }
}

bool saveSettings() {
    const std::string path = settingsFilePath(settingsFolder());
    const std::array<uint8_t, kSettingsFileSize> bytes = settingsBytes(settings);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
    }
    // Checked after close, so a failure to open, write or flush all land here; the in-memory
    // settings are unchanged.
    if (!out) {
        GUI_LogError("saveSettings")
            << "cannot write " << path << "; the settings stay in effect until the editor ends";
        return false;
    }
    return true;
}
