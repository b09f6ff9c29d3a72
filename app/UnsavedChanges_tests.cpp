// Nothing is lost without asking, and no file that cannot be read goes unsaid: the modified mark,
// the save question before New, Open, Exit and closing the window, and the message boxes of files
// that cannot be read or read only in part, in the real main window.

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>
#include <optional>

#include "app/DocumentFile.h"
#include "app/EditorTestFixture.h"
#include "app/FileChooser.h"
#include "app/FileCommands.h"
#include "app/MainMenu.h"
#include "app/MessageBox.h"
#include "app/RecentFiles.h"
#include "app/UnsavedChanges.h"
#include "gui/List.h"

namespace fs = boost::filesystem;

namespace {

// Answers every file request at once with `answer` and records each request's title, so a test can
// count how often a dialog was asked for and decide whether it is cancelled or given a path.
class ChooserAnswer : public FileChooser {
public:
    // `done` is called before `choose` returns, so the action that asked carries on at once and
    // the test can check the result straight after the key press or menu action.
    void choose(const FileRequest& request, Done done) override {
        titles.push_back(request.title);
        done(answer);
    }
    // No value means the dialog was cancelled, and a value is the chosen path. It keeps its value
    // between requests, so tests reset it before each case that should cancel.
    std::optional<std::string> answer;
    std::vector<std::string> titles;
};

// One message box as it reached messageBoxSink. The kind, title and text let a test check that an
// error or warning was shown and what it said.
struct Box {
    MessageKind kind;
    std::string title, text;
};

// Each test gets its own temporary folder, plus sinks that record save questions and message boxes
// instead of showing them. This lets the real main window run with no user; `answer` decides every
// save question.
class Unsaved : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // unique_path replaces each % with a random hex digit, so concurrent runs do not share a
        // folder.
        dir = fs::temp_directory_path() / fs::unique_path("mes-unsaved-%%%%-%%%%");
        fs::create_directories(dir);
        fileChooser = &chooser;
        // The answer is read when the question is asked, not when the sink is set, so a test can
        // change `answer` between two actions.
        saveChangesSink = [this](const std::string& title, const std::string& text) {
            questions.push_back(title + " | " + text);
            return answer;
        };
        messageBoxSink = [this](MessageKind kind, const std::string& title,
                                const std::string& text) {
            boxes.push_back({kind, title, text});
        };
    }
    // The sinks and the chooser point into this fixture, so they are cleared before the editor is
    // torn down and nothing later calls into a destroyed object. The folder is removed last.
    void TearDown() override {
        saveChangesSink = nullptr;
        messageBoxSink = nullptr;
        fileChooser = nullptr;
        EditorFixture::TearDown();
        fs::remove_all(dir);
    }
    std::string title() const { return SDL_GetWindowTitle(GUI_window); }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Binary mode writes the bytes exactly as given. The temporary stream is flushed and closed at
    // the end of the statement, before the next line reads the file.
    void write(const std::string& file, const std::string& bytes) const {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
    std::string read(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A saved two-layer project (a shape and an imported PES design), left open and unmodified.
    std::string savedProject() {
        // EXPECT rather than ASSERT: gtest's ASSERT macros only work in functions returning void,
        // and this one returns the path.
        addShape();
        EXPECT_TRUE(importPESW(std::string(MES_CORPUS_DIR) + "/embcat__Flower.pes"));
        const std::string file = path("Work.mpes");
        EXPECT_TRUE(saveProjectAs(file));
        return file;
    }

    fs::path dir;
    ChooserAnswer chooser;
    SaveAnswer answer = SaveAnswer::Cancel;
    std::vector<std::string> questions;
    std::vector<Box> boxes;
};

TEST_F(Unsaved, EditsMarkTheTitleAndSavingClearsTheMark) {
    EXPECT_FALSE(documentModified());
    EXPECT_EQ(title(), "MES - Mivo Embroidery System");
    // Any edit sets the mark: the title gets a "* " prefix, and while the design is untitled it
    // carries no file name.
    addShape();
    EXPECT_TRUE(documentModified());
    EXPECT_EQ(title(), "* MES - Mivo Embroidery System");
    ASSERT_TRUE(saveProjectAs(path("Mark.mpes")));
    EXPECT_FALSE(documentModified());
    EXPECT_EQ(title(), "Mark.mpes - Mivo Embroidery System");
    // Undo is an edit too: the design no longer equals the file.
    key(SDLK_z, KMOD_CTRL);
    EXPECT_TRUE(documentModified());
    EXPECT_EQ(title(), "* Mark.mpes - Mivo Embroidery System");
    // Neither marking nor saving asks the save question.
    EXPECT_TRUE(questions.empty());
}

// Each guarded action on a modified design: Cancel keeps the work, Don't Save lets it go.
TEST_F(Unsaved, NewOpenAndExitAskFirstAndCancelKeepsTheWork) {
    // This file is kept so the end of the test can check that no Don't Save path deletes a saved
    // file.
    const std::string other = savedProject();
    struct Case {
        const char* name;
        std::function<void()> act;
        // Tells whether the guarded action happened: New empties the design, Open reaches the
        // chooser, and Exit and Close post SDL_QUIT.
        std::function<bool()> wentAhead;
    };
    // Captured by reference by both quit checks and reset for each case, so a quit from one case
    // cannot count for the next.
    bool quitPosted = false;
    const Case cases[] = {
        {"New", [] { key(SDLK_n, KMOD_CTRL); }, [this] { return doc().layerCount() == 0; }},
        {"Open", [] { chooseMenuAction(MenuAction::Open); },
         [this] { return chooser.titles.size() == 1; }},
        {"Exit", [] { chooseMenuAction(MenuAction::Exit); },
         [&] {
             // Exit posts its quit after a delay, so this polls for up to 1000 ms in 10 ms steps.
             // After Cancel the whole second passes with no quit.
             SDL_Event e;
             const Uint32 until = SDL_GetTicks() + 1000;
             while (!quitPosted && SDL_GetTicks() < until) {
                 while (SDL_PollEvent(&e))
                     quitPosted = quitPosted || e.type == SDL_QUIT;
                 SDL_Delay(10);
             }
             return quitPosted;
         }},
        {"Close",
         [] {
             // A window close event is built by hand, zero-initialised, and given straight to the
             // hook, as if the system had sent it.
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_CLOSE;
             editorEventHook(&e);
         },
         [&] {
             // Unlike the Exit check, this one polls once without waiting, so the quit must
             // already be queued when the hook returns.
             SDL_Event e;
             while (SDL_PollEvent(&e))
                 quitPosted = quitPosted || e.type == SDL_QUIT;
             return quitPosted;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty design with two new, untitled shapes, so the question
        // names Untitled.
        newDesign();
        addShape();
        addShape(8, 2, 2);
        // The recorders are cleared so that the counts below concern this case only. The chooser
        // answer is reset so Open's dialog cancels and the design survives even after Don't Save.
        chooser.titles.clear();
        chooser.answer.reset();
        questions.clear();
        quitPosted = false;
        answer = SaveAnswer::Cancel;
        c.act();
        // Cancel must ask exactly once and leave the layers, the modified state and the undo
        // history as they were.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], "Unsaved Changes | Save changes to Untitled?");
        EXPECT_FALSE(c.wentAhead());
        EXPECT_EQ(doc().layerCount(), 2);
        EXPECT_TRUE(documentModified());
        EXPECT_TRUE(doc().history.canUndo());

        // Don't Save asks again (the second question) and then lets the same action go ahead.
        answer = SaveAnswer::DontSave;
        c.act();
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_TRUE(c.wentAhead());
    }
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(Unsaved, SaveAnswersWriteFirstAndAFailedOrCancelledSaveStopsTheAction) {
    const std::string file = savedProject();
    addShape(8, 2, 2);  // three layers, one not in the file
    answer = SaveAnswer::Save;
    // The design has a file, so Save writes it in place without the dialog, and then New empties
    // it.
    key(SDLK_n, KMOD_CTRL);
    EXPECT_EQ(doc().layerCount(), 0) << "saved in place, then emptied";
    // Three layers in the file show that the write happened before the design was emptied.
    EXPECT_NE(read(file).find("numLayer=3"), std::string::npos);

    // Untitled: the Save dialog asks where; cancelling it cancels New.
    addShape();
    // Untitled and with no chooser answer: the Save dialog is cancelled, so New stops and the one
    // layer stays.
    chooser.answer.reset();
    key(SDLK_n, KMOD_CTRL);
    EXPECT_EQ(doc().layerCount(), 1);
    EXPECT_EQ(chooser.titles.size(), 1u);
    // A save that fails (a folder that does not exist) cancels it too and says so.
    chooser.answer = path("missing/Sub.mpes");
    key(SDLK_n, KMOD_CTRL);
    EXPECT_EQ(doc().layerCount(), 1);
    // The failed write shows one error box, and the layer stays.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    // A chosen file goes ahead after writing.
    chooser.answer = path("Fresh.mpes");
    key(SDLK_n, KMOD_CTRL);
    EXPECT_EQ(doc().layerCount(), 0);
    EXPECT_TRUE(fs::exists(path("Fresh.mpes")));
    // Four Ctrl+N presses, each asking once.
    EXPECT_EQ(questions.size(), 4u);
}

TEST_F(Unsaved, SaveWritesInPlaceAndSaveAsAlwaysAsks) {
    const std::string file = savedProject();
    addShape(8, 2, 2);
    chooser.titles.clear();
    // With an open file, Ctrl+S writes it without a dialog and clears the mark.
    key(SDLK_s, KMOD_CTRL);
    EXPECT_TRUE(chooser.titles.empty());
    EXPECT_NE(read(file).find("numLayer=3"), std::string::npos);
    EXPECT_FALSE(documentModified());

    chooser.answer = path("Copy.mpes");
    // Save As asks even when a file is open. The chosen path becomes the open file and the title
    // follows it.
    key(SDLK_s, KMOD_CTRL | KMOD_SHIFT);
    EXPECT_EQ(chooser.titles.size(), 1u);
    EXPECT_TRUE(fs::exists(path("Copy.mpes")));
    EXPECT_EQ(currentOpenFile, path("Copy.mpes"));
    EXPECT_EQ(title(), "Copy.mpes - Mivo Embroidery System");
}

// Files that cannot be read: a box with the reason; the design, its path and title stay.
TEST_F(Unsaved, AProjectThatCannotBeReadChangesNothingAndSaysWhy) {
    const std::string file = savedProject();
    const std::string before = title();
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"garbage.mpes", "\x01\x02 this is no project\n\xff\xfe",
         "The file is not an MES project."},
        {"empty.mpes", "", "The file is empty."},
        {"missing.mpes", "-", "The file cannot be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const std::string bad = path(c.name);
        // A case whose bytes are "-" writes nothing, so its path does not exist. An empty string
        // writes an empty file.
        if (c.bytes != "-")
            write(bad, c.bytes);
        // After each failure the project opened earlier must still be intact: two layers, the same
        // path and title, and no mark.
        EXPECT_FALSE(loadMPESW(bad));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, MessageKind::Error);
        // The box names the file by its name only, then a blank line, then the reason.
        EXPECT_EQ(boxes[0].text, std::string("Cannot open ") + c.name + ".\n\n" + c.reason);
        EXPECT_EQ(doc().layerCount(), 2);
        EXPECT_EQ(currentOpenFile, file);
        EXPECT_EQ(title(), before);
        EXPECT_FALSE(documentModified());
    }
    // loadMPESW is called directly on an unmodified design, so no question comes up.
    EXPECT_TRUE(questions.empty());
}

TEST_F(Unsaved, ATruncatedProjectOpensUntitledAndSaysWhatWasLost) {
    const std::string file = savedProject();
    const std::string bytes = read(file);
    const std::string cut = path("Cut.mpes");
    // Drops the last 200 bytes of a valid project so that it can only be read in part.
    write(cut, bytes.substr(0, bytes.size() - 200));
    newDesign();
    ASSERT_TRUE(loadMPESW(cut));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Warning);
    EXPECT_NE(boxes[0].text.find("Cut.mpes was read only in part:"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("PES data of layer 1 cut short"), std::string::npos);
    EXPECT_EQ(doc().layerCount(), 2);
    // A partly read project opens untitled and modified, so Save cannot silently overwrite the
    // damaged file.
    EXPECT_EQ(currentOpenFile, "");
    EXPECT_TRUE(documentModified());
    EXPECT_EQ(title(), "* MES - Mivo Embroidery System");
    // Save asks where to write: the damaged file is not overwritten unasked.
    chooser.answer.reset();
    chooser.titles.clear();
    key(SDLK_s, KMOD_CTRL);
    EXPECT_EQ(chooser.titles.size(), 1u);
    // The dialog was cancelled, so the cut file keeps its shortened size.
    EXPECT_EQ(read(cut).size(), bytes.size() - 200);
}

TEST_F(Unsaved, APesDesignThatCannotBeReadIsToldAndAddsNothing) {
    addShape();
    std::ifstream in(std::string(MES_CORPUS_DIR) + "/embcat__Flower.pes", std::ios::binary);
    const std::string pes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards against a missing corpus file, which would read as empty and make the header case
    // meaningless.
    ASSERT_GT(pes.size(), 200u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage.pes", std::string(300, '\x7f'), "The file is not a PES design"},
        {"header.pes", pes.substr(0, 20), "The file is not a PES design"},
        {"empty.pes", "", "The file is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        write(path(c.name), c.bytes);
        EXPECT_FALSE(importPESW(path(c.name)));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, MessageKind::Error);
        // rfind(prefix, 0) == 0 tests that the text starts with the prefix, because more detail
        // may follow the reason.
        EXPECT_EQ(
            boxes[0].text.rfind(std::string("Cannot import ") + c.name + ".\n\n" + c.reason, 0), 0u)
            << boxes[0].text;
        // A failed import adds no layer, so only the shape from the start remains.
        EXPECT_EQ(doc().layerCount(), 1);
    }
}

// A design cut in its stitches is never taken silently: refused, or imported with what was lost.
TEST_F(Unsaved, APesDesignCutShortIsNeverTakenSilently) {
    std::ifstream in(std::string(MES_CORPUS_DIR) + "/embcat__Flower.pes", std::ios::binary);
    const std::string pes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    write(path("half.pes"), pes.substr(0, pes.size() / 2));
    // Whether half a file is refused or imported in part depends on where the cut falls. Either
    // outcome is accepted, but the box kind must match it and name the file.
    const bool imported = importPESW(path("half.pes"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, imported ? MessageKind::Warning : MessageKind::Error);
    // No shape was added first, so the count is 1 after an import and 0 after a refusal.
    EXPECT_EQ(doc().layerCount(), imported ? 1 : 0);
    EXPECT_NE(boxes[0].text.find("half.pes"), std::string::npos) << boxes[0].text;
}

// Saved and opened projects head the menu's recent files; one of them opens after the question.
TEST_F(Unsaved, RecentProjectsFollowImportInTheMenuAndOpenAfterTheQuestion) {
    addShape();
    ASSERT_TRUE(saveProjectAs(path("One.mpes")));
    addShape(8, 2, 2);
    ASSERT_TRUE(saveProjectAs(path("Two.mpes")));
    // Most recent first: the last project saved heads the list.
    EXPECT_EQ(loadRecentFiles(), (std::vector<std::string>{path("Two.mpes"), path("One.mpes")}));
    addShape();  // three layers, unsaved
    clickOn(ui.menuButton);
    ASSERT_NE(ui.mainMenu, nullptr);
    EXPECT_EQ(ui.mainMenu->getCount(), 31);  // 29 rows and the two recent projects
    // The recent projects follow the Import... row, from row 3 on.
    EXPECT_EQ(ui.mainMenu->getCell(2)->title, "Import...");
    EXPECT_EQ(ui.mainMenu->getCell(3)->title, "Two.mpes");
    EXPECT_EQ(ui.mainMenu->getCell(4)->title, "One.mpes");
    EXPECT_TRUE(ui.mainMenu->getCell(4)->selectable);

    answer = SaveAnswer::Cancel;
    // Choosing a recent project with unsaved changes asks first; the menu closes after the frame
    // whatever the answer.
    ui.mainMenu->selectIndex(4);
    frame();
    EXPECT_EQ(ui.mainMenu, nullptr);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(doc().layerCount(), 3);

    answer = SaveAnswer::DontSave;
    clickOn(ui.menuButton);
    ui.mainMenu->selectIndex(4);
    frame();
    // After Don't Save, One.mpes opens with its single layer, becomes the open file with no mark,
    // and moves to the front of the recent list.
    EXPECT_EQ(doc().layerCount(), 1);
    EXPECT_EQ(currentOpenFile, path("One.mpes"));
    EXPECT_FALSE(documentModified());
    EXPECT_EQ(loadRecentFiles().front(), path("One.mpes"));
}

}  // namespace
