// The file dialogs with the chooser seam answering for the user: what each dialog asks, and what
// open, import and save then do to the design, its path and the window title.

#include "app/FileCommands.h"
#include "app/LayerSection.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "app/DocumentFile.h"
#include "app/Platform.h"
#include "app/ShellTestFixture.h"
#include "design/DocumentTestLayers.h"
#include "design/PESExport.h"
#include "design/ProjectFile.h"

namespace fs = boost::filesystem;

namespace {

using testlayers::line;
using testlayers::twoColors;

// The title is read back from the SDL window, so the tests check what a load or a save actually
// put on the window.
std::string windowTitle() {
    return SDL_GetWindowTitle(GUI_window);
}

// Flattens a layer into (x, y, colorIndex) triples in block order, so two layers compare equal
// only when every stitch and its block's color match in sequence.
std::vector<std::tuple<int, int, int>> stitchesOf(const PESData& layer) {
    std::vector<std::tuple<int, int, int>> out;
    for (const StitchBlock& b : layer.blocks)
        for (const Stitch& s : b.stitches)
            out.emplace_back(s.x, s.y, b.colorIndex);
    return out;
}

class FileCommands : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Every dialog now takes its answer from chooser.answers and records its request in
        // chooser.requests.
        fileChooser = &chooser;
        // A known untitled title, so the tests can see whether a load or a save changed it.
        SDL_SetWindowTitle(GUI_window, "MES - Mivo Embroidery System");
    }
    // A project file holding one layer, written beside the test's other files.
    std::string writeProject(const std::string& name) {
        // A separate Document, so writing the file leaves the fixture's document empty.
        Document other;
        other.appendLayer(line(-100, -50, 100, 50, 5), "l");
        writeFile(path(name), projectBytes(other, 100, 100));
        return path(name);
    }
    AnsweringChooser chooser;
};

TEST_F(FileCommands, OpenAsksForAProjectAndTakesItsNameAsTitle) {
    const std::string file = writeProject("Design.MPES");  // the ending test ignores case
    chooser.answers = {file};
    openProjectDialog();

    ASSERT_EQ(chooser.requests.size(), 1u);
    const FileRequest& r = chooser.requests[0];
    EXPECT_EQ(r.mode, FileRequest::Open);
    EXPECT_EQ(r.title, "Open...");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].label, "PES Project Files (*.mpes)");
    EXPECT_EQ(r.filters[0].pattern, "*.mpes");
    EXPECT_EQ(r.filters[1].label, "All Files (*.*)");
    EXPECT_EQ(r.filters[1].pattern, "*.*");
    EXPECT_TRUE(r.fileMustExist);
    EXPECT_FALSE(r.confirmOverwrite);
    // Only saveProjectRequest sets initialPath; an open request leaves it empty.
    EXPECT_EQ(r.initialPath, "");

    EXPECT_EQ(theDocument->layerCount(), 1);
    EXPECT_EQ(currentOpenFile, file);
    // After a load, currentOpenPath becomes the folder of the opened file.
    EXPECT_EQ(currentOpenPath, folder());
    EXPECT_EQ(windowTitle(), "Design.MPES - Mivo Embroidery System");
    // AnsweringChooser answers inside choose, so the flag is already down again when
    // openProjectDialog returns.
    EXPECT_FALSE(fileDialogUp());
}

TEST_F(FileCommands, DialogsAskInTheInterfaceLanguage) {
    // Titles and labels pass through localizedString, so switching the language changes every
    // label in the request.
    currentLanguage = "th";
    const FileRequest r = importDesignRequest();
    EXPECT_EQ(r.title, localizedString("Import..."));
    // Every readable format at once first, then one filter per format, then every file.
    EXPECT_EQ(r.filters[0].label.rfind("ไฟล์ลายปัก (*.pes ", 0), 0u) << r.filters[0].label;
    EXPECT_NE(r.filters[0].pattern.find("*.dst"), std::string::npos);
    EXPECT_NE(r.filters[0].pattern.find("*.vp3"), std::string::npos);
    // Filter 1 is the first readable registry entry, so this expects PES to come first in registry
    // order.
    EXPECT_EQ(r.filters[1].pattern, "*.pes");
    EXPECT_EQ(r.filters.back().pattern, "*.*");
    EXPECT_EQ(r.acceptLabel, "เปิด");
    EXPECT_EQ(r.cancelLabel, "ยกเลิก");
}

TEST_F(FileCommands, SaveOfAnUntitledDesignOffersUntitledInTheWorkingDirectory) {
    document->appendLayer(line(0, 0, 50, 50, 3), "l");
    // A nullopt answer cancels, so only the request itself is checked.
    chooser.answers = {std::nullopt};
    saveProjectDialog();
    ASSERT_EQ(chooser.requests.size(), 1u);
    const FileRequest& r = chooser.requests[0];
    EXPECT_EQ(r.mode, FileRequest::Save);
    EXPECT_EQ(r.title, "Save...");
    EXPECT_EQ(r.filters[0].pattern, "*.mpes");
    EXPECT_TRUE(r.confirmOverwrite);
    // withTrailingSlash joins the folder and the name, giving the working directory plus
    // "/Untitled.mpes".
    EXPECT_EQ(r.initialPath, currentDirectory() + "/Untitled.mpes");
    // Filling currentOpenPath outlasts the cancelled dialog.
    EXPECT_EQ(currentOpenPath, currentDirectory());  // taken from the working directory

    // A folder known from an earlier file is used instead; a titled design offers its own file.
    currentOpenPath = folder();
    // Called directly, so the chooser is not involved.
    EXPECT_EQ(saveProjectRequest().initialPath, folder() + "/Untitled.mpes");
    currentOpenFile = path("mine.mpes");
    EXPECT_EQ(saveProjectRequest().initialPath, path("mine.mpes"));
}

TEST_F(FileCommands, SaveThenNewThenOpenGivesTheSameLayers) {
    document->appendLayer(line(-200, -100, 150, 80, 5), "a");
    document->appendLayer(twoColors(7, 12), "b");
    // The stitches are captured before saving so the reopened layers can be compared with them.
    const auto first = stitchesOf(document->layers[0]);
    const auto second = stitchesOf(document->layers[1]);

    // A Thai folder and a name without the extension.
    const fs::path thai = temp / "งานปัก";
    fs::create_directories(thai);
    // Answered without ".mpes", so the assertions below expect the extension to have been appended
    // to the written path.
    chooser.answers = {(thai / "ลายดอกไม้").string()};
    saveProjectDialog();
    const std::string saved = (thai / "ลายดอกไม้.mpes").string();
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(currentOpenFile, saved);
    EXPECT_EQ(currentOpenPath, thai.string());
    EXPECT_EQ(windowTitle(), "ลายดอกไม้.mpes - Mivo Embroidery System");

    // newDesign empties the layers and puts the untitled title back before the reload.
    newDesign();
    EXPECT_EQ(theDocument->layerCount(), 0);
    EXPECT_EQ(windowTitle(), "MES - Mivo Embroidery System");

    chooser.answers = {saved};
    openProjectDialog();
    ASSERT_EQ(theDocument->layerCount(), 2);
    EXPECT_EQ(stitchesOf(document->layers[0]), first);
    EXPECT_EQ(stitchesOf(document->layers[1]), second);
    EXPECT_EQ(windowTitle(), "ลายดอกไม้.mpes - Mivo Embroidery System");
    // A freshly opened project starts with no undo history.
    EXPECT_FALSE(theDocument->history.canUndo());
}

TEST_F(FileCommands, PathsLongerThanAnOldDialogBufferWork) {
    fs::path deep = temp;
    // Three folders of 120 characters each, so with the temporary prefix the file path goes past
    // 360 bytes.
    for (int i = 0; i < 3; ++i)
        deep /= std::string(120, char('a' + i));
    fs::create_directories(deep);
    const std::string file = (deep / "design.mpes").string();
    ASSERT_GT(file.size(), 360u);
    document->appendLayer(line(0, 0, 30, 30, 2), "l");
    // Two answers: the first is taken by the save, the second by the open.
    chooser.answers = {file, file};
    saveProjectDialog();
    EXPECT_EQ(currentOpenFile, file);
    newDesign();
    openProjectDialog();
    EXPECT_EQ(theDocument->layerCount(), 1);
    EXPECT_EQ(currentOpenFile, file);
}

TEST_F(FileCommands, ImportKeepsTitleAndPathAndUndoRemovesTheLayer) {
    const std::string project = writeProject("kept.mpes");
    chooser.answers = {project};
    openProjectDialog();
    ASSERT_EQ(theDocument->layerCount(), 1);
    const std::string title = windowTitle();

    // A name in Thai with an uppercase ".PES" ending; the first import filter must still match it
    // through matchesFilePattern.
    const std::string pes = path("ดอกกุหลาบ.PES");
    writeFile(pes, writePES1(line(-300, 0, 300, 10, 9), 100, 100));
    chooser.answers = {pes};
    importDesignDialog();
    const FileRequest& r = chooser.requests.back();
    EXPECT_EQ(r.title, "Import...");
    EXPECT_TRUE(matchesFilePattern("ดอกกุหลาบ.PES", r.filters[0].pattern));
    EXPECT_TRUE(r.fileMustExist);

    EXPECT_EQ(theDocument->layerCount(), 2);
    // Importing leaves the open project's path and the window title alone.
    EXPECT_EQ(currentOpenFile, project);
    EXPECT_EQ(windowTitle(), title);
    ASSERT_TRUE(theDocument->history.canUndo());
    // The import is one undo step that removes only the added layer.
    theDocument->history.undo();
    EXPECT_EQ(theDocument->layerCount(), 1);
}

TEST_F(FileCommands, CancelledDialogsChangeNothing) {
    document->appendLayer(line(0, 0, 40, 40, 4), "l");
    currentOpenFile = path("before.mpes");
    currentOpenPath = folder();
    SDL_SetWindowTitle(GUI_window, "before.mpes - Mivo Embroidery System");
    // Save... writes an open project in place; Save As... is the save that asks.
    void (*const saveAs)() = [] { saveAsDialog(); };
    for (void (*dialog)() : {openProjectDialog, importDesignDialog, saveAs}) {
        chooser.answers = {std::nullopt};
        dialog();
        EXPECT_EQ(theDocument->layerCount(), 1);
        EXPECT_EQ(currentOpenFile, path("before.mpes"));
        EXPECT_EQ(currentOpenPath, folder());
        EXPECT_EQ(windowTitle(), "before.mpes - Mivo Embroidery System");
        // No file appears at before.mpes, because every answer was a cancel.
        EXPECT_FALSE(fs::exists(path("before.mpes")));
        EXPECT_FALSE(fileDialogUp());
    }
    // One request per dialog: the flag was down before each call, so none was refused.
    EXPECT_EQ(chooser.requests.size(), 3u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileCommands, AFailingSaveIsReportedAndLeavesTheOldFileAndTitle) {
    document->appendLayer(line(0, 0, 40, 40, 4), "l");
    const std::string old = path("old.mpes");
    // Kept so the old file's bytes can be compared after the failed save.
    const std::vector<uint8_t> oldBytes = {'#', 'M', 'P', 'E', 'S', '\n'};
    writeFile(old, oldBytes);
    currentOpenFile = old;
    SDL_SetWindowTitle(GUI_window, "old.mpes - Mivo Embroidery System");
    // The file cannot be written beside the old one (its temporary name is taken by a folder),
    // as on a full disk; root in a test cannot make a folder read-only.
    fs::create_directories(old + ".part");
    chooser.answers = {old};
    // currentOpenFile is set, so this goes straight to saveProjectAs(old) without a dialog.
    saveProjectDialog();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].title, "Save Failed");
    // The error text names the file that could not be written.
    EXPECT_NE(boxes[0].text.find(old), std::string::npos);
    EXPECT_EQ(readFile(old), oldBytes);
    EXPECT_EQ(currentOpenFile, old);
    EXPECT_EQ(windowTitle(), "old.mpes - Mivo Embroidery System");

    // A folder that is not there, in Thai.
    currentLanguage = "th";
    // The parent folder does not exist; saveProjectAs fails directly and reports it in the current
    // language.
    EXPECT_FALSE(saveProjectAs(path("missing/x.mpes")));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "บันทึกไม่สำเร็จ");
    EXPECT_EQ(currentOpenFile, old);
}

TEST_F(FileCommands, SaveWithoutLayersAsksNothing) {
    // With no layers, nothing asks for a file and nothing is written.
    saveProjectDialog();
    EXPECT_TRUE(chooser.requests.empty());
    EXPECT_FALSE(saveProjectAs(path("empty.mpes")));
    EXPECT_FALSE(fs::exists(path("empty.mpes")));
}

// A chooser that keeps the callback, as a dialog the user is still looking at.
class PendingChooser : public FileChooser {
public:
    // Keeps the callback without answering, so the test decides when the user answers by calling
    // done.
    void choose(const FileRequest&, Done d) override {
        ++asked;
        done = std::move(d);
    }
    Done done;
    int asked = 0;
};

TEST_F(FileCommands, ASecondDialogWhileOneIsUpIsIgnored) {
    PendingChooser pending;
    fileChooser = &pending;
    openProjectDialog();
    EXPECT_TRUE(fileDialogUp());
    // Refused because the open dialog is still pending, so the count stays at 1.
    importDesignDialog();
    EXPECT_EQ(pending.asked, 1);
    const std::string file = writeProject("later.mpes");
    // Answering the pending dialog loads the project and lowers the flag.
    pending.done(file);
    EXPECT_FALSE(fileDialogUp());
    EXPECT_EQ(currentOpenFile, file);
}

}  // namespace
