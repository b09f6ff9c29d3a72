// mes-cli from the outside: each test runs the built program and checks what it prints, what it
// writes and its exit status, the way a script using it would.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Status stays -1 when the pipe cannot be opened or the child does not exit normally, for example
// when a signal kills it. A crash therefore never matches an expected 0, 1 or 2.
struct CliRun {
    int status = -1;
    std::string out;  // standard output and standard error together
};

// A run with standard output and standard error apart.
struct SplitRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line; what it prints on standard output, and its status.
CliRun runShell(const std::string& command) {
    CliRun run;
    // popen runs the line through the shell, so callers quote paths with single quotes. Only
    // standard output reaches the pipe.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> chunk{};
    size_t n;
    // Reads in 4096-byte chunks until end of file, which comes once the child closes its standard
    // output.
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        run.out.append(chunk.data(), n);
    // pclose waits for the child and returns its raw wait status; WEXITSTATUS extracts the exit
    // code only when WIFEXITED says the child exited on its own.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

CliRun runCli(const std::string& args) {
    // The program path is single-quoted so spaces in it survive, but args is spliced in raw, so
    // each caller quotes its own paths. 2>&1 sends standard error into the same pipe, so out holds
    // both streams.
    return runShell(std::string("'") + MES_CLI_PATH + "' " + args + " 2>&1");
}

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes exactly as written. A missing file leaves the stream failed and
    // yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SplitRun runSplit(const std::string& args) {
    // Standard error goes to a temporary file named after this test process's id, so two test
    // processes running at once never share it.
    const fs::path errFile =
        fs::temp_directory_path() / ("mes-cli-stderr-" + std::to_string(::getpid()));
    const CliRun run =
        runShell(std::string("'") + MES_CLI_PATH + "' " + args + " 2>'" + errFile.string() + "'");
    // The file is read only after pclose has waited for the child, so everything the program wrote
    // to standard error is already there.
    SplitRun split{run.status, run.out, readFile(errFile)};
    fs::remove(errFile);
    return split;
}

std::string corpus(const std::string& name) {
    // MES_CORPUS_DIR is set at build time and holds the shared sample designs.
    return std::string(MES_CORPUS_DIR) + "/" + name;
}

// The number printed after "label: " in the output of info.
long field(const std::string& out, const std::string& label) {
    std::smatch m;
    // The label becomes part of the regular expression, and the first match in the output wins.
    // The result is -1 when no such line is printed, so missing-field cases need their own check.
    if (!std::regex_search(out, m, std::regex(label + ": (-?[0-9]+)")))
        return -1;
    return std::stol(m[1]);
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own folder under the system temporary directory, named by the run's
        // random seed and the test's name. remove_all first clears anything an earlier run with
        // the same seed left behind.
        dir =
            fs::temp_directory_path() /
            ("mes-cli-tests-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Everything a test writes lives under dir, so TearDown removes all of it, including .part
    // files and made folders.
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(CliTest, UnknownCommandAndNoCommandAreUsageErrors) {
    // The empty string runs the program with no arguments at all, because runCli adds only a space
    // after the quoted path.
    for (const char* args : {"", "bogus"}) {
        const CliRun run = runCli(args);
        // Status 2 marks a usage error, and the usage text must appear in the merged output either
        // way.
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("usage: mes-cli"), std::string::npos) << args;
    }
}

TEST_F(CliTest, InfoReportsTheCorpusCounts) {
    const CliRun run = runCli("info '" + corpus("embcat__Bean.pes") + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("format: PES"), std::string::npos) << run.out;
    // 320 is the stitch count info must report for this corpus file.
    EXPECT_EQ(field(run.out, "stitches"), 320) << run.out;
    EXPECT_NE(run.out.find("50.0 x 50.0 mm"), std::string::npos) << run.out;
}

TEST_F(CliTest, InfoRefusesAFileThatIsNotADesign) {
    const std::string text = path("notes.pes");
    // The file has a design extension but text contents. Both it and a path that does not exist
    // must fail the work with status 1, not count as a usage error.
    std::ofstream(text) << "hello, this is not a design";
    const CliRun run = runCli("info '" + text + "'");
    EXPECT_EQ(run.status, 1) << run.out;
    const CliRun missing = runCli("info '" + path("missing.pes") + "'");
    EXPECT_EQ(missing.status, 1) << missing.out;
}

TEST_F(CliTest, DumpPrintsTheImportedLayerAsJson) {
    const CliRun run = runCli("dump '" + corpus("sendpp1__test.pes") + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    // rfind(…, 0) == 0 is a starts-with test: the dump must open with the blocks array.
    EXPECT_EQ(run.out.rfind("{\"blocks\":[", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\"stitchCount\":3"), std::string::npos) << run.out;
    // Imported designs are centred on the hoop: the 20-unit square runs from -10 to 10.
    EXPECT_NE(run.out.find("\"bounds\":[-10,-10,10,10]"), std::string::npos) << run.out;
}

TEST_F(CliTest, ConvertKeepsEveryStitchInBothVersions) {
    const std::string source = corpus("inkstitch-pyemb__Hopea.pes");
    const CliRun before = runCli("info '" + source + "'");
    ASSERT_EQ(before.status, 0) << before.out;
    // Each pair is the --pes-version argument and the text info must print for a file of that
    // version.
    const std::pair<const char*, const char*> versions[] = {{"1", "(0001)"}, {"5", "(0050)"}};
    for (const auto& [version, magic] : versions) {
        const std::string out = path(std::string("hopea-v") + version + ".pes");
        const CliRun convert =
            runCli("convert '" + source + "' '" + out + "' --pes-version " + version);
        ASSERT_EQ(convert.status, 0) << convert.out;
        const CliRun after = runCli("info '" + out + "'");
        ASSERT_EQ(after.status, 0) << after.out;
        EXPECT_NE(after.out.find(magic), std::string::npos) << after.out;
        // Long movements may be added to join the colour runs; no stitch may be lost.
        EXPECT_GE(field(after.out, "stitches"), field(before.out, "stitches")) << after.out;
    }
}

std::string formatsCorpus(const std::string& name) {
    // Other machines' formats are read from the source tree's own test data, not from the shared
    // corpus.
    return std::string(MES_SOURCE_DIR) + "/formats/testdata/corpus-formats/" + name;
}

// The text after "label: " up to the end of its line in the output of info.
std::string line(const std::string& out, const std::string& label) {
    // Everything after "label: " up to the newline is returned; an empty string means info printed
    // no such line.
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(label + ": ([^\n]*)")))
        return {};
    return m[1];
}

// The "color" values of a dump, in order.
std::vector<std::string> dumpColors(const std::string& json) {
    std::vector<std::string> out;
    // Only six uppercase hex digits after '#' match, so the order of colours in the dump is kept
    // exactly.
    const std::regex color("\"color\":\"(#[0-9A-F]{6})\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), color);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

TEST_F(CliTest, ConvertWritesEveryFormatAndInfoReadsItBack) {
    const std::string source = corpus("inkstitch-pyemb__Hopea.pes");
    const CliRun before = runCli("info '" + source + "'");
    ASSERT_EQ(before.status, 0) << before.out;
    // Each pair is a file extension convert writes and the format name info must then report for
    // that file.
    const std::pair<const char*, const char*> formats[] = {
        {"pes", "PES"}, {"pec", "PEC"}, {"dst", "DST"}, {"exp", "EXP"}, {"jef", "JEF"},
        {"sew", "SEW"}, {"xxx", "XXX"}, {"vp3", "VP3"}, {"tap", "TAP"}};
    for (const auto& [extension, name] : formats) {
        SCOPED_TRACE(name);
        const std::string out = path(std::string("hopea.") + extension);
        const CliRun convert = runCli("convert '" + source + "' '" + out + "'");
        ASSERT_EQ(convert.status, 0) << convert.out;
        const CliRun after = runCli("info '" + out + "'");
        ASSERT_EQ(after.status, 0) << after.out;
        // Format, size and colour count must match the source exactly; only the stitch count may
        // grow.
        EXPECT_EQ(line(after.out, "format"), name);
        EXPECT_EQ(line(after.out, "size"), line(before.out, "size"));
        EXPECT_EQ(field(after.out, "colours"), field(before.out, "colours"));
        // Long moves may take several records in formats with short ones; none is lost.
        EXPECT_GE(field(after.out, "stitches"), field(before.out, "stitches")) << after.out;
    }
    // --to chooses the format whatever the extension.
    const CliRun to = runCli("convert '" + source + "' '" + path("hopea.bin") + "' --to jef");
    ASSERT_EQ(to.status, 0) << to.out;
    // Relies on the loop above having written hopea.jef. The file chosen with --to must be byte
    // for byte the file chosen by extension.
    EXPECT_EQ(readFile(path("hopea.bin")), readFile(path("hopea.jef")));
}

TEST_F(CliTest, InfoAndDumpReadOtherFormats) {
    // A DST fixture and a JEF fixture of the same star, read straight from disk without any
    // conversion.
    const CliRun info = runCli("info '" + formatsCorpus("embmodder__Star.DST") + "'");
    ASSERT_EQ(info.status, 0) << info.out;
    EXPECT_EQ(line(info.out, "format"), "DST");
    EXPECT_EQ(line(info.out, "size"), "59.1 x 62.3 mm");
    const CliRun dump = runCli("dump '" + formatsCorpus("embmodder__Star.JEF") + "'");
    ASSERT_EQ(dump.status, 0) << dump.out;
    EXPECT_EQ(dump.out.rfind("{\"blocks\":[", 0), 0u) << dump.out.substr(0, 100);
    // Star's JEF threads: Janome 33 (Burnt Orange) and 51 (Ivory White).
    EXPECT_EQ(dumpColors(dump.out), (std::vector<std::string>{"#FF5A27", "#FFFFDC"}));
}

// A read-only format is read, and refused as OUT.
TEST_F(CliTest, ReadOnlyFormatsAreReadButNotWritten) {
    // HUS is read like any other format, but asking for a VIP output is a usage error (status 2).
    // Converting the HUS to PES then keeps the same size.
    const std::string star = formatsCorpus("embmodder__Star.HUS");
    const CliRun info = runCli("info '" + star + "'");
    ASSERT_EQ(info.status, 0) << info.out;
    EXPECT_EQ(line(info.out, "format"), "HUS");
    EXPECT_EQ(line(info.out, "size"), "59.1 x 62.3 mm");
    const CliRun convert = runCli("convert '" + star + "' '" + path("star.vip") + "'");
    EXPECT_EQ(convert.status, 2) << convert.out;
    EXPECT_NE(convert.out.find("OUT must end in .mpes or the extension of a format mes-cli writes"),
              std::string::npos)
        << convert.out;
    const CliRun toPes = runCli("convert '" + star + "' '" + path("star.pes") + "'");
    ASSERT_EQ(toPes.status, 0) << toPes.out;
    EXPECT_EQ(line(runCli("info '" + path("star.pes") + "'").out, "size"), "59.1 x 62.3 mm");
}

TEST_F(CliTest, ConvertWritesAColourFileThatInfoAndDumpUse) {
    const std::string source = corpus("inkstitch-pyemb__Hopea.pes");
    const std::string out = path("hopea.dst");
    const CliRun convert = runCli("convert '" + source + "' '" + out + "' --colors");
    ASSERT_EQ(convert.status, 0) << convert.out;
    // The colour file is written beside OUT with the same base name and the extension .edr.
    EXPECT_EQ(fs::file_size(path("hopea.edr")), 8u);  // two colours of 4 bytes
    const CliRun info = runCli("info '" + out + "'");
    // info notes in its version line where the colours came from.
    EXPECT_NE(line(info.out, "version").find("colours from"), std::string::npos) << info.out;
    // With the colour file present, the DST dumps the same colours, in the same order, as the PES
    // it came from.
    EXPECT_EQ(dumpColors(runCli("dump '" + out + "'").out),
              dumpColors(runCli("dump '" + source + "'").out));
    // Without the colour file the default sequence is used: red, then blue.
    fs::remove(path("hopea.edr"));
    EXPECT_EQ(dumpColors(runCli("dump '" + out + "'").out),
              (std::vector<std::string>{"#ED171F", "#0A55A3"}));
}

TEST_F(CliTest, FormatsListsEveryFormatWithWhatItDoes) {
    const SplitRun run = runSplit("formats");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"PES", "PEC", "DST", "TAP", "EXP", "JEF", "SEW", "XXX", "VP3"}) {
        // The optional leading newline means the match does not have to start a line. What matters
        // is the name, spaces, "read/write", spaces, then a dot.
        EXPECT_TRUE(
            std::regex_search(run.out, std::regex(std::string("\n?") + name + " +read/write +\\.")))
            << name << "\n"
            << run.out;
    }
    for (const char* name : {"HUS", "VIP"}) {
        // "read" must be followed directly by spaces and a dot, so a format listed as read/write
        // would fail this pattern.
        EXPECT_TRUE(std::regex_search(run.out, std::regex(std::string(name) + " +read +\\.")))
            << name;
    }
    const SplitRun json = runSplit("formats --json");
    ASSERT_EQ(json.status, 0);
    // The JSON form is an array whose first entry is PES.
    EXPECT_EQ(json.out.rfind("[{\"name\":\"PES\"", 0), 0u) << json.out;
}

TEST_F(CliTest, ConvertRejectsAnUnknownVersion) {
    const CliRun run = runCli("convert '" + corpus("embcat__Bean.pes") + "' '" + path("x.pes") +
                              "' --pes-version 3");
    // An unsupported version is a usage error, checked before any output is made, so x.pes must
    // not exist.
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_FALSE(fs::exists(path("x.pes")));
}

TEST_F(CliTest, ADesignSavedAsAProjectKeepsItsStitches) {
    const std::string source = corpus("embcat__Flower.pes");
    const std::string project = path("flower.mpes");
    // A .mpes OUT saves a project rather than a design.
    const CliRun save = runCli("convert '" + source + "' '" + project + "'");
    ASSERT_EQ(save.status, 0) << save.out;
    const CliRun before = runCli("info '" + source + "'");
    const CliRun after = runCli("info '" + project + "'");
    ASSERT_EQ(after.status, 0) << after.out;
    EXPECT_NE(after.out.find("format: MPES project"), std::string::npos) << after.out;
    // A project must keep the count exactly, unlike the format conversions above, which may add
    // movement records.
    EXPECT_EQ(field(after.out, "stitches"), field(before.out, "stitches")) << after.out;

    // And back: the project merges into one PES that reads again.
    const std::string back = path("flower.pes");
    // Converting the project back merges its layers into one version 5 PES, and that PES must
    // again match the source's count.
    const CliRun merge = runCli("convert '" + project + "' '" + back + "' --pes-version 5");
    ASSERT_EQ(merge.status, 0) << merge.out;
    const CliRun again = runCli("info '" + back + "'");
    EXPECT_EQ(field(again.out, "stitches"), field(before.out, "stitches")) << again.out;
}

TEST_F(CliTest, RenderDrawsThePictureInEveryMode) {
    for (const char* mode : {"normal", "3d", "underlay"}) {
        const std::string out = path(std::string("flower-") + mode + ".png");
        const CliRun run =
            runCli("render '" + corpus("embcat__Flower.pes") + "' -o '" + out + "' --mode " + mode);
        ASSERT_EQ(run.status, 0) << mode << ": " << run.out;
        std::ifstream png(out, std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        // A PNG starts with one non-ASCII byte followed by the letters "PNG". Over 1000 bytes
        // rules out a tiny, nearly empty file.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << mode;
        EXPECT_GT(fs::file_size(out), 1000u) << mode;
    }
}

TEST_F(CliTest, ShapeWritesADesignOfTheAskedSize) {
    const std::string out = path("line.pes");
    // A width of 5 must come out as 50.0 mm in info's size line; the height is not checked.
    const CliRun run = runCli("shape 4 --width 5 --height 3 -o '" + out + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    const CliRun info = runCli("info '" + out + "'");
    ASSERT_EQ(info.status, 0) << info.out;
    EXPECT_NE(info.out.find("size: 50.0 x"), std::string::npos) << info.out;
}

TEST_F(CliTest, TextWithASizeTheFontDoesNotHaveIsAUsageError) {
    // Font 3 has size steps 0 to 2 only, so step 3 is a usage error and no file may be written.
    const CliRun run = runCli("text x --font 3 --size 3 -o '" + path("t.pes") + "'");
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_FALSE(fs::exists(path("t.pes")));
}

// Width and height from the PNG's header; 0 x 0 when the file is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
    // PNG layout: an 8-byte signature, then the IHDR chunk's length and type, then width at byte
    // 16 and height at byte 20.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A file shorter than 24 bytes leaves the stream failed, so it reports 0 x 0 just like a file
    // that is not a PNG.
    if (!in || std::string(reinterpret_cast<char*>(h) + 1, 3) != "PNG")
        return {0, 0};
    // Reads a big-endian 32-bit number. For example, bytes 00 00 01 00 give 256.
    auto be = [&h](int at) {
        return int(h[at]) << 24 | int(h[at + 1]) << 16 | h[at + 2] << 8 | h[at + 3];
    };
    return {be(16), be(20)};
}

TEST_F(CliTest, ThumbnailFitsDesignsAndProjectsIntoTheAskedSize) {
    // Hopea is 1198 x 492 (0.1 mm): landscape. A project of it is drawn the same way.
    const std::string project = path("hopea.mpes");
    // Hopea is saved as a project first so that the same design can also be thumbnailed as a
    // project.
    ASSERT_EQ(
        runCli("convert '" + corpus("inkstitch-pyemb__Hopea.pes") + "' '" + project + "'").status,
        0);
    struct Case {
        std::string in;
        const char* size;
        int w, h;
    } cases[] = {
        {corpus("inkstitch-pyemb__Hopea.pes"), "256", 256, 106},
        {corpus("inkstitch-pyemb__Hopea.pec"), "128", 128, 53},
        // Other machines' formats, as file managers ask for them too.
        {std::string(MES_SOURCE_DIR) +
             "/formats/testdata/corpus-formats/inkstitch-pyemb__Hopea.vp3",
         "128", 128, 53},
        {project, "64", 64, 26},
        {corpus("embmodder__Star.pes"), "1", 1, 1},
    };
    // Hopea is landscape, so the width equals SIZE and the height is the smaller side. At SIZE 1,
    // Star shrinks to a single pixel.
    for (const Case& c : cases) {
        const std::string out = path("t.png");
        // The output from the previous case is removed so that the size read below belongs to this
        // run.
        fs::remove(out);
        const CliRun run = runCli("thumbnail '" + c.in + "' '" + out + "' " + c.size);
        ASSERT_EQ(run.status, 0) << c.in << ": " << run.out;
        EXPECT_EQ(pngSize(out), std::make_pair(c.w, c.h)) << c.in << " at " << c.size;
        // The output is written to a .part file next to OUT and then renamed, so no .part file may
        // be left behind.
        EXPECT_FALSE(fs::exists(out + ".part"));
    }
}

// The PNG's colour type (2 RGB, 6 RGBA), -1 when the file is not a PNG.
int pngColorType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[26] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // Byte 25 is the IHDR colour type, right after the two sizes and the bit depth at byte 24.
    return in && std::string(reinterpret_cast<char*>(h) + 1, 3) == "PNG" ? int(h[25]) : -1;
}

TEST_F(CliTest, RenderSizesThePictureByTheScaleWithRoomForTheThread) {
    // The flower spans 511 x 378 (0.1 mm); 10 pixels of margin around it, more once half a
    // thread (2 units at the scale) would not fit into 10 pixels.
    const struct {
        const char* scale;
        int w, h;
    } cases[] = {{"1", 531, 398}, {"2", 1042, 776}, {"10", 5152, 3822}};
    for (const auto& c : cases) {
        const std::string out = path("flower.png");
        const CliRun run = runCli("render '" + corpus("embcat__Flower.pes") + "' -o '" + out +
                                  "' --scale " + c.scale);
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(pngSize(out), std::make_pair(c.w, c.h)) << c.scale;
        // Colour type 2 is RGB without alpha, which is what a picture drawn on opaque white
        // produces.
        EXPECT_EQ(pngColorType(out), 2) << "opaque, on white";
    }
    // Thumbnails lie on a transparent background.
    const std::string thumb = path("thumb.png");
    ASSERT_EQ(runCli("thumbnail '" + corpus("embcat__Flower.pes") + "' '" + thumb + "' 64").status,
              0);
    // Colour type 6 is RGBA, which is what a thumbnail with a transparent background produces.
    EXPECT_EQ(pngColorType(thumb), 6);
}

// ---- Help, errors and statuses ----------------------------------------------------------------

// Replaces every "{name}" of the template with its value.
std::string filled(std::string text,
                   const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        // After each replacement the search starts again from the top, and name.size() + 2 covers
        // the braces. For example, "{in}" replaces four characters.
        for (std::size_t at; (at = text.find("{" + name + "}")) != std::string::npos;)
            text.replace(at, name.size() + 2, value);
    }
    return text;
}

// The commands of the program's table, as its completion of the first word lists them.
std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    // The hidden __complete command offers first words one per line. Lines starting with '-' are
    // options and empty lines are skipped, so only command names remain.
    std::istringstream lines(runCli("__complete ''").out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '-')
            names.push_back(line);
    }
    return names;
}

TEST_F(CliTest, HelpGoesToStandardOutputWithStatusZero) {
    // Help is not an error: it goes to standard output with status 0 and nothing on standard
    // error, and "help" prints exactly the same text.
    const SplitRun overview = runSplit("--help");
    EXPECT_EQ(overview.status, 0);
    EXPECT_EQ(overview.err, "");
    EXPECT_EQ(overview.out.rfind("usage: mes-cli COMMAND", 0), 0u) << overview.out;
    EXPECT_NE(overview.out.find("Exit status: 0 done, 1"), std::string::npos) << overview.out;
    EXPECT_EQ(runSplit("help").out, overview.out);
    const std::vector<std::string> names = commandNames();
    // At least 13 commands are expected, so the loop below cannot pass by finding none.
    ASSERT_GE(names.size(), 13u);
    for (const std::string& name : names) {
        // The overview lists each command on its own line, indented by two spaces and followed by
        // a space.
        EXPECT_NE(overview.out.find("\n  " + name + " "), std::string::npos) << name;
        const SplitRun help = runSplit("help " + name);
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_EQ(help.err, "") << name;
        EXPECT_EQ(help.out.rfind("usage: mes-cli " + name, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("\n  -h, --help "), std::string::npos) << help.out;
        // "NAME --help" must print exactly what "help NAME" prints.
        const SplitRun asOption = runSplit(name + " --help");
        EXPECT_EQ(asOption.status, 0) << name;
        EXPECT_EQ(asOption.out, help.out) << name;
    }
    // One line per operand and option.
    const SplitRun text = runSplit("text -h");
    EXPECT_EQ(
        text.out.rfind("usage: mes-cli text TEXT --font I --size S -o OUT.pes [OPTIONS]\n", 0), 0u)
        << text.out;
    for (const char* line :
         {"\n  TEXT ", "\n  --font I ", "\n  --size S ", "\n  --letter-space N ",
          "\n  --word-space N ", "\n  --color C ", "\n  --verbose ", "\n  -o OUT.pes "}) {
        const std::size_t at = text.out.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << text.out;
        // Searching again from just past the first hit must find nothing, so each operand or
        // option is described exactly once.
        EXPECT_EQ(text.out.find(line, at + 1), std::string::npos) << line;
    }
}

// The manual page is written by hand; each command of the table has its entry there.
TEST_F(CliTest, TheManualPageDescribesEveryCommand) {
    // The manual page source lives in the source tree under packaging.
    const std::string page = readFile(fs::path(MES_SOURCE_DIR) / "packaging/man/mes-cli.1.in");
    ASSERT_FALSE(page.empty());
    const std::vector<std::string> names = commandNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // ".TP" then the entry's first line: .B name, .BI "name ..., .BR name ...
        const std::regex entry("\n\\.TP\n\\.B[IR]? \"?" + name + "[ \"\n]");
        EXPECT_TRUE(std::regex_search(page, entry)) << name;
    }
}

TEST_F(CliTest, EveryErrorNamesTheArgumentAndSetsTheStatus) {
    const std::string in = path("in.pes");
    // A small real design to serve as a valid input for the cases below.
    ASSERT_EQ(runCli("shape 2 --width 3 --height 2 -o '" + in + "'").status, 0);
    std::ofstream(path("names.csv")) << "Anna\n";
    std::ofstream(path("a-file")) << "not a folder";
    // Files named like designs that are too short to be one.
    std::ofstream(path("garbage.dst")) << std::string(100, 'x');
    std::ofstream(path("garbage.jef")) << std::string(50, 'x');
    // Placeholder values for filled(), each already single-quoted for the shell. {garbage} has no
    // extension, so each case adds .dst or .jef.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"garbage", "'" + path("garbage") + "'"},
        {"in", "'" + in + "'"},
        {"csv", "'" + path("names.csv") + "'"},
        {"missing", "'" + path("missing.pes") + "'"},
        {"out", "'" + path("out.pes") + "'"},
        {"nodir", "'" + path("no/such/folder/out") + "'"},
        {"file", "'" + path("a-file") + "'"},
        {"dir", "'" + dir.string() + "'"},
        {"blank", "'" + corpus("frno7-libpes__blank-v1.pes") + "'"},
    };
    // Status 2 is a usage error and 1 a failure of the work. message only needs to occur somewhere
    // in standard error.
    const struct {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"", 2, "usage: mes-cli COMMAND"},
        {"bogus", 2, "mes-cli: unknown command \"bogus\""},
        {"help bogus", 2, "mes-cli help: unknown command \"bogus\""},
        {"version now", 2,
         "mes-cli version: unexpected argument \"now\": version takes no operands"},

        {"info", 2, "mes-cli info: missing FILE"},
        {"info {in} {in}", 2, "unexpected argument"},
        {"info --fast {in}", 2, "mes-cli info: unknown option --fast"},
        {"info {missing}", 1, "cannot read"},
        {"info {dir}", 1, "Is a directory"},

        {"dump", 2, "mes-cli dump: missing FILE"},
        {"dump --all {in}", 2, "unknown option --all"},
        {"dump {missing}", 1, "cannot read"},

        {"convert {in}", 2, "mes-cli convert: missing OUT"},
        {"convert a.pes a.xyz", 2,
         "a.xyz: OUT must end in .mpes or the extension of a format mes-cli writes"},
        {"convert {in} {out} --to ABC", 2, "--to ABC: not a format mes-cli writes"},
        {"convert {in} {out}.dst --pes-version 5", 2,
         "--pes-version 5: only a PES OUT has a version"},
        {"convert {in} {out} --colors", 2, "--colors: only formats without colours"},
        {"convert {garbage}.dst {out}", 1, "not a DST file: header too short"},
        {"info {garbage}.dst", 1, "not a DST file: header too short"},
        {"dump {garbage}.jef", 1, "not a JEF file: header too short"},
        {"formats extra", 2, "unexpected argument \"extra\": formats takes no operands"},
        {"convert {in} {out} --pes-version 3", 2, "--pes-version 3: must be 1 or 5"},
        {"convert {in} {out} --pes-version 5 --hoop 0x50", 2, "--hoop 0x50: must be WIDTHxHEIGHT"},
        {"convert {in} {out} --pes-version", 2, "--pes-version needs a value"},
        {"convert {in} {out} --quick", 2, "unknown option --quick"},
        {"convert {missing} {out} --pes-version 5", 1, "cannot read"},
        {"convert {in} {nodir}.pes --pes-version 5", 1, "cannot write"},

        {"render", 2, "mes-cli render: missing IN"},
        {"render {in}", 2, "missing -o OUT.png"},
        {"render {in} -o x.png --mode flat", 2, "--mode flat: must be normal, 3d or underlay"},
        {"render {in} -o x.png --scale 0", 2, "--scale 0: must be a number from 0.001 to 100"},
        {"render {in} -o x.jpg", 2, "-o x.jpg: OUT must end in .png"},
        {"render {in} -o x.png --dpi 3", 2, "unknown option --dpi"},
        {"render {missing} -o x.png", 1, "cannot read"},
        {"render {in} -o {nodir}.png", 1, "cannot write"},

        {"thumbnail", 2, "mes-cli thumbnail: missing IN"},
        {"thumbnail {in} x.png", 2, "mes-cli thumbnail: missing SIZE"},
        {"thumbnail {in} x.png 0", 2, "0: SIZE must be a whole number of pixels from 1 to 2048"},
        {"thumbnail {in} x.png 2049", 2, "2049: SIZE must be a whole number"},
        {"thumbnail {in} x.png 12px", 2, "12px: SIZE must be a whole number"},
        {"thumbnail {in} x.png ' 12'", 2, " 12: SIZE must be a whole number"},
        {"thumbnail {in} x.jpg 64", 2, "x.jpg: OUT.png must end in .png"},
        {"thumbnail {in} x.png 64 extra", 2, "unexpected argument \"extra\""},
        {"thumbnail {in} x.png 64 --fast", 2, "unknown option --fast"},
        {"thumbnail {missing} x.png 64", 1, "cannot read"},
        {"thumbnail {file} x.png 64", 1, "is not a PES file this editor can read"},
        {"thumbnail {blank} x.png 64", 1, "is not a PES file"},  // empty: the editor skips it
        {"thumbnail {in} {nodir}.png 64", 1, "cannot write"},

        {"text", 2, "mes-cli text: missing TEXT"},
        {"text '' --font 0 --size 0 -o {out}", 2, "mes-cli text: TEXT is empty"},
        {"text abc --font 0 --size 0", 2, "mes-cli text: missing -o OUT.pes"},
        {"text x --font 99 --size 0 -o {out}", 2,
         "--font 99: fonts are 0 to 14, see mes-cli fonts"},
        {"text x --font 3 --size 3 -o {out}", 2, "--size 3: font 3 (Purisa) has size steps 0 to 2"},
        {"text x --font 3 --size 11mm -o {out}", 2, "its sizes are 8, 10 and 13 mm"},
        {"text x --font 0 --size 0 --color 64 -o {out}", 2, "--color 64: colours are 0 to 63"},
        {"text x --font 0 --size 0 --letter-space 1.5 -o {out}", 2,
         "--letter-space 1.5: must be a whole number from -2000 to 2000"},
        {"text x --font 0 --size 0 -o out.dst", 2, "-o out.dst: OUT must end in .pes"},
        {"text x --font 0 --size 0 --bold -o {out}", 2, "unknown option --bold"},
        {"text x --font 0 --size 0 -o {nodir}.pes", 1, "cannot write"},

        {"batch", 2, "mes-cli batch: missing NAMES.csv"},
        {"batch {csv} --font 0 --size 0", 2, "missing -o DIR"},
        {"batch {csv} --size 0 -o d", 2, "missing --font I"},
        {"batch {csv} --font 0 --size 0 --hoop 60 -o d", 2, "--hoop 60: must be WIDTHxHEIGHT"},
        {"batch {csv} --font 0 --size 25mm -o d", 2, "has no 25 mm size"},
        {"batch {csv} --font 0 --size 0 --format dst -o d", 2, "unknown option --format"},
        {"batch {csv} --font 0 --size 0 -o ''", 2, "-o \"\": DIR is empty"},
        {"batch {missing} --font 0 --size 0 -o {nodir}", 1, "cannot read"},
        {"batch {dir} --font 0 --size 0 -o {nodir}", 1, "Is a directory"},
        {"batch {csv} --font 0 --size 0 -o {file}/out", 1, "cannot make the folder"},

        {"fonts extra", 2, "unexpected argument \"extra\": fonts takes no operands"},
        {"fonts --xml", 2, "unknown option --xml"},

        {"shape", 2, "mes-cli shape: missing KIND"},
        {"shape 2 --width 3 --height 2", 2, "missing -o OUT.pes"},
        {"shape 9 --width 3 --height 2 -o {out}", 2, "unknown shape \"9\": KIND is 0 to 8"},
        {"shape 2 --width 300 --height 2 -o {out}", 2,
         "--width 300: must be a number from 0 to 100"},
        {"shape 2 --width 3 --height 2 --round -o {out}", 2, "unknown option --round"},
        {"shape 2 --width 3 --height 2 -o {nodir}.pes", 1, "cannot write"},

        {"send", 2, "mes-cli send: missing FILE"},
        {"send {in} --stick host:99999", 2, "--stick host:99999: must be HOST or HOST:PORT"},
        {"send {in} --hoop 1x", 2, "--hoop 1x"},
        {"send {in} --retry", 2, "unknown option --retry"},
        {"send {missing}", 1, "cannot read"},
    };
    for (const auto& c : cases) {
        const std::string args = filled(c.args, values);
        const SplitRun run = runSplit(args);
        EXPECT_EQ(run.status, c.status) << args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << args << "\n" << run.err;
        // A run that fails, either way, prints nothing on standard output.
        EXPECT_EQ(run.out, "") << args;
        // Every usage error except the bare command must also print the usage text after its
        // message; the bare command already expects the usage text as its message.
        if (c.status == 2 && *c.args) {
            EXPECT_NE(run.err.find("usage: mes-cli"), std::string::npos) << args << "\n" << run.err;
        }
    }
    // Nothing was written on the way.
    EXPECT_FALSE(fs::exists(path("out.pes")));
    // Some cases pass bare names such as x.png, which would land in the current directory, so that
    // directory is checked as well.
    EXPECT_FALSE(fs::exists("x.png"));
    // The first folder of the nodir path must not have been created by any failed write.
    EXPECT_FALSE(fs::exists(path("no")));
}

// ---- Fonts and sizes
// -----------------------------------------------------------------------------

TEST_F(CliTest, FontsListsEveryFontWithItsSizesInMillimetres) {
    const SplitRun text = runSplit("fonts");
    ASSERT_EQ(text.status, 0) << text.err;
    // The text listing is in fixed-width columns: index, display name, Latin name, then the sizes
    // in millimetres.
    EXPECT_NE(text.out.find("   0  ครุฑ"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Garuda      5 7 8 10 13 15 20 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  14  Modern        Modern      10 13 15 20 "), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Noto Looped Thai Bold (Latin: Noto Sans Bold)"), std::string::npos);

    const SplitRun json = runSplit("fonts --json");
    ASSERT_EQ(json.status, 0) << json.err;
    // The JSON output opens with font 0's full record: both names, both typefaces and the sizes in
    // millimetres.
    EXPECT_EQ(json.out.rfind("{\"fonts\":[{\"index\":0,\"displayName\":\"ครุฑ\",\"latinName\":"
                             "\"Garuda\",\"typeface\":\"Garuda Bold\",\"latinTypeface\":"
                             "\"Garuda Bold\",\"sizesMm\":[5,7,8,10,13,15,20]},",
                             0),
              0u)
        << json.out;
    EXPECT_NE(json.out.find("{\"index\":3,\"displayName\":\"ปุริสา\""), std::string::npos);
    // The last font's record closes both the array and the object, followed by a newline.
    EXPECT_NE(json.out.find("\"sizesMm\":[10,13,15,20]}]}\n"), std::string::npos) << json.out;
}

TEST_F(CliTest, ASizeInMillimetresPicksThatStep) {
    // Font 3's sizes are 8, 10 and 13 mm, so step 1 and 10mm are the same step. The two output
    // files must be identical byte for byte.
    const CliRun byStep = runCli("text Anna --font 3 --size 1 -o '" + path("step.pes") + "'");
    ASSERT_EQ(byStep.status, 0) << byStep.out;
    const CliRun byHeight = runCli("text Anna --font 3 --size 10mm -o '" + path("mm.pes") + "'");
    ASSERT_EQ(byHeight.status, 0) << byHeight.out;
    const std::string a = runCli("info '" + path("step.pes") + "'").out;
    const std::string b = runCli("info '" + path("mm.pes") + "'").out;
    EXPECT_EQ(a.substr(a.find("stitches:")), b.substr(b.find("stitches:")));
    EXPECT_EQ(readFile(path("step.pes")), readFile(path("mm.pes")));
}

// ---- Batch -----------------------------------------------------------------------------------

TEST_F(CliTest, BatchWritesOneDesignPerNameAndSkipsWhatDoesNotFit) {
    const std::string csv = path("names.csv");
    std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBF"
                                            "สมชาย\r\n"
                                            "Anna,anna-k\r\n"
                                            "\"Smith, John\"\r\n"
                                            "\r\n"
                                            "Wolfeschlegelsteinhausen\r\n";
    const std::string out = path("designs");
    const SplitRun run =
        runSplit("batch '" + csv + "' --font 0 --size 5mm --hoop 60x20 -o '" + out + "'");
    // One skipped row is enough to make the whole batch fail with status 1, even though the other
    // files are written.
    EXPECT_EQ(run.status, 1) << run.out << run.err;

    // The right files: the name of the second column, or the text's own.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(out))
        files.insert(entry.path().filename().string());
    // The second column names its file. Otherwise the text itself is used, with the space turned
    // into an underscore and the comma kept.
    EXPECT_EQ(files, (std::set<std::string>{"สมชาย.pes", "anna-k.pes", "Smith,_John.pes"}));

    // The right report: each written row, the skipped row with its line, the summary.
    EXPECT_NE(run.out.find("names.csv line 1: wrote " + out + "/สมชาย.pes ("), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("names.csv line 2: wrote " + out + "/anna-k.pes ("), std::string::npos);
    EXPECT_NE(run.out.find("names.csv line 3: wrote " + out + "/Smith,_John.pes ("),
              std::string::npos);
    // The blank line is neither written nor reported, so it is left out of the four names counted.
    EXPECT_EQ(run.out.find("line 4"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("names.csv line 5: \"Wolfeschlegelsteinhausen\" is "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("mm, larger than the 60 x 20 mm hoop; skipped"), std::string::npos)
        << run.err;
    // The last line is everything after the newline that comes before the final one.
    const std::string lastLine = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    EXPECT_EQ(lastLine, "3 of 4 names written to " + out +
                            " (PES version 5, 60 x 20 mm hoop); 1 skipped, line 5.\n");

    // Each design is what mes-cli text makes of the same name, and fits the hoop.
    const CliRun alone =
        runCli("text 'Smith, John' --font 0 --size 0 -o '" + path("alone.pes") + "'");
    ASSERT_EQ(alone.status, 0) << alone.out;
    const std::string fromText = runCli("info '" + path("alone.pes") + "'").out;
    const std::string fromBatch = runCli("info '" + out + "/Smith,_John.pes'").out;
    EXPECT_EQ(fromBatch.substr(fromBatch.find("stitches:")),
              fromText.substr(fromText.find("stitches:")));
    for (const std::string& name : files) {
        const CliRun info = runCli("info '" + out + "/" + name + "'");
        ASSERT_EQ(info.status, 0) << info.out;
        // Batch writes PES version 5, and every file must fit inside the 60 x 20 mm hoop.
        EXPECT_NE(info.out.find("version: 50 (0050)"), std::string::npos) << info.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(info.out, m, std::regex("size: ([0-9.]+) x ([0-9.]+) mm")));
        EXPECT_LE(std::stod(m[1]), 60.0) << name;
        EXPECT_LE(std::stod(m[2]), 20.0) << name;
        EXPECT_GT(field(info.out, "stitches"), 100) << name;
    }
}

TEST_F(CliTest, BatchOfOnlyGoodNamesSucceedsAndReportsCharactersTheFontLacks) {
    const std::string csv = path("names.csv");
    // With every name spellable, the batch succeeds and prints nothing on standard error.
    std::ofstream(csv) << "Anna\nBob\n";
    const SplitRun good =
        runSplit("batch '" + csv + "' --font 14 --size 0 -o '" + path("ok") + "'");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.err, "");
    EXPECT_TRUE(fs::exists(path("ok/Anna.pes")));
    EXPECT_TRUE(fs::exists(path("ok/Bob.pes")));

    // A name the font cannot spell is not written misspelt.
    std::ofstream(csv) << "Anna\nさくら\n";
    const SplitRun missing =
        runSplit("batch '" + csv + "' --font 14 --size 0 -o '" + path("kana") + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(
        missing.err.find("line 2: font 14 (Modern) has no stitches for \"さ\" (U+3055), \"く\" "
                         "(U+304F), \"ら\" (U+3089); skipped"),
        std::string::npos)
        << missing.err;
    EXPECT_TRUE(fs::exists(path("kana/Anna.pes")));
    EXPECT_EQ(std::distance(fs::directory_iterator(path("kana")), fs::directory_iterator()), 1);
    // mes-cli text writes what it can, as the editor does, and says what it left out.
    const SplitRun text =
        runSplit("text 'さ Anna' --font 14 --size 0 -o '" + path("kana.pes") + "'");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.err.find("warning: font 14 has no stitches for \"さ\" (U+3055); left out"),
              std::string::npos)
        << text.err;

    // A list without names is a failure of the work.
    std::ofstream(csv) << "\n \n";
    const SplitRun empty = runSplit("batch '" + csv + "' --font 0 --size 0 -o '" + path("e") + "'");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("holds no names"), std::string::npos) << empty.err;
}

// A pack that is there but holds no glyphs stops the work before any name, as a missing one
// does: the program is copied beside a data folder whose only pack is not a pack.
TEST_F(CliTest, AnUnreadablePackStopsTextAndBatchBeforeAnyName) {
    // The copy of the program next to this folder finds only this pack for font 0, size step 0.
    fs::create_directories(dir / "bin/data/MIVO_FONTS/MIVOFONT_001/05");
    std::ofstream(dir / "bin/data/MIVO_FONTS/MIVOFONT_001/05/stitch.pack", std::ios::binary)
        << "not a stitch pack";
    const fs::path program = dir / "bin/mes-cli";
    fs::copy_file(MES_CLI_PATH, program);
    const auto run = [&](const std::string& args) {
        return runShell("'" + program.string() + "' " + args + " 2>&1");
    };
    const CliRun text = run("text Anna --font 0 --size 0 -o '" + path("anna.pes") + "'");
    // text fails with status 1 and writes no file.
    EXPECT_EQ(text.status, 1) << text.out;
    EXPECT_NE(text.out.find("mes-cli text: the stitch font pack of font 0 size step 0 is missing "
                            "or unreadable ("),
              std::string::npos)
        << text.out;
    EXPECT_FALSE(fs::exists(path("anna.pes")));

    std::ofstream(path("names.csv")) << "Anna\nBob\n";
    const CliRun batch =
        run("batch '" + path("names.csv") + "' --font 0 --size 0 -o '" + path("out") + "'");
    EXPECT_EQ(batch.status, 1) << batch.out;
    EXPECT_NE(batch.out.find("mes-cli batch: the stitch font pack of font 0 size step 0 is "
                             "missing or unreadable ("),
              std::string::npos)
        << batch.out;
    // No "line " text in the output means the batch stopped before its first row.
    EXPECT_EQ(batch.out.find("line "), std::string::npos) << batch.out;
    EXPECT_FALSE(fs::exists(path("out/Anna.pes")));
}

// ---- Completion ------------------------------------------------------------------------------

// What bash offers with the completion script sourced, for the words after mes-cli (the last
// one being the word under the cursor).
std::string bashOffers(const std::string& words) {
    const std::string script = std::string(MES_SOURCE_DIR) + "/app/cli/mes-cli.bash-completion";
    // The words go inside a single-quoted bash -c script, so tests use double quotes around their
    // words. Each offer is printed followed by a space, and nothing is printed when nothing is
    // offered.
    const std::string command = "bash -c 'source \"" + script + "\"; COMP_WORDS=(\"" +
                                MES_CLI_PATH + "\" " + words +
                                "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _mes_cli 2>/dev/null; "
                                "printf \"%s \" \"${COMPREPLY[@]}\"'";
    return runShell(command).out;
}

TEST_F(CliTest, BashCompletesCommandsOptionsAndFonts) {
    EXPECT_EQ(bashOffers("b"), "batch ");
    EXPECT_EQ(bashOffers("text x --fo"), "--font ");
    // Fonts are numbered 0 to 14, so "1" completes to 1 and 10 to 14.
    EXPECT_EQ(bashOffers("batch n.csv --font 1"), "1 10 11 12 13 14 ");
    // An empty word at the cursor is offered font 3's steps 0 to 2 and its sizes in millimetres.
    EXPECT_EQ(bashOffers("text x --font 3 --size \"\""), "0 1 2 8mm 10mm 13mm ");
    EXPECT_EQ(bashOffers("render x --mode 3"), "3d ");
    std::ofstream(path("design.pes")) << "x";
    // A word that is part of a path completes to the file just written.
    EXPECT_EQ(bashOffers("info \"" + path("des") + "\""), path("design.pes") + " ");
}

}  // namespace
