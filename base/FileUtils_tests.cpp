/*
 * Checks the file and path utilities with GoogleTest: data-folder lookup and jsToDataPath
 * resolution, jsBuffer encoding and line splitting, whole-file reads and writes, jsFile modes and
 * copies, ofDirectory listing, filtering and natural sort, and jsFilePath arithmetic. Most tests
 * run in the FileUtilsTest fixture, which gives each test a fresh temporary folder and puts back
 * the process-wide state that the code under test or the test itself changes: the working
 * directory, defaultWorkingDirectory and logThreshold. Tests that touch the real data folder
 * beside the test executable first call enterExeDir, so relative results such as "data/..." hold,
 * and then makeDataScratch, whose folder TearDown removes. Log and error output is checked by
 * capturing stdout or stderr around a single call.
 */
#include "base/FileUtils.h"

#include "base/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include <string>
#include <vector>

namespace fs = boost::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// A fresh folder under the system's temporary folder; the working directory, the default
// working directory and the log threshold are put back afterwards.
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // Saved before anything moves it, because several tests change the working directory and
        // jsToDataPath itself may change it back to defaultWorkingDirectory.
        savedCwd = fs::current_path();
        savedDefault = defaultWorkingDirectory;
        savedThreshold = logThreshold;
        logThreshold = 5;  // quiet unless a test looks at the log
        // The temporary folder is made canonical so that expected strings built from it match the
        // canonical forms jsToDataPath returns for absolute paths. Each % in the pattern becomes a
        // random hex digit, so repeated or parallel runs get separate folders.
        temp = fs::canonical(fs::temp_directory_path()) /
               fs::unique_path("mes-fileutils-%%%%-%%%%-%%%%");
        fs::create_directories(temp);
    }
    void TearDown() override {
        fs::current_path(savedCwd);
        defaultWorkingDirectory = savedDefault;
        logThreshold = savedThreshold;
        // The error_code overloads are used so that a failed cleanup cannot throw out of TearDown.
        boost::system::error_code ec;
        fs::remove_all(temp, ec);
        // dataScratch stays empty unless makeDataScratch ran in this test.
        if (!dataScratch.empty()) {
            fs::remove_all(dataScratch, ec);
        }
        // createdDataRoot is set only when makeDataScratch found no data folder, so a data folder
        // that existed before the test is never removed.
        if (createdDataRoot) {
            fs::remove(jsDataPathRoot(), ec);  // only when still empty
        }
    }

    // Parents are created first because the stream does not create folders; binary mode writes the
    // content bytes unchanged, and the default content gives a one-byte file.
    static void touch(const fs::path& path, const std::string& content = "x") {
        fs::create_directories(path.parent_path());
        fs::ofstream(path, std::ios::binary) << content;
    }

    // Puts the working directory at the executable's folder, as the application does.
    std::string enterExeDir() {
        const std::string exeDir = jsFilePath::getCurrentExeDir();
        // getCurrentExeDir ends with a separator; defaultWorkingDirectory is then read back from
        // current_path, so it holds the form the process reports rather than the string passed in.
        fs::current_path(exeDir);
        defaultWorkingDirectory = fs::current_path().string();
        return exeDir;
    }

    // A scratch folder inside the real data folder, removed afterwards.
    std::string makeDataScratch() {
        // The process id keeps concurrent runs that share one data folder apart.
        const std::string name = "guibase-test-" + std::to_string(::getpid());
        // Checked before create_directories below, which would also create the data folder itself
        // when it is missing.
        createdDataRoot = !fs::exists(jsDataPathRoot());
        dataScratch = jsDataPathRoot() / name;
        // Creating "sub" also creates the scratch folder; the listing test expects "sub" to appear
        // as an entry.
        fs::create_directories(dataScratch / "sub");
        return name;
    }

    fs::path savedCwd, temp, dataScratch;
    bool createdDataRoot = false;
    std::string savedDefault;
    // SetUp overwrites this starting value before any test runs.
    int savedThreshold = 1;
};

// ---- jsToDataPath ---------------------------------------------------------------------------

TEST_F(FileUtilsTest, DataRootIsBesideTheExecutable) {
    // exeDir keeps its trailing separator, so its parent_path is the folder itself; the root's
    // parent is compared both by file identity and lexically against that.
    const fs::path exeDir = jsFilePath::getCurrentExeDir();
    EXPECT_EQ(jsDataPathRoot().filename().string(), "data");
    EXPECT_TRUE(fs::equivalent(jsDataPathRoot().parent_path(), exeDir) ||
                jsDataPathRoot().parent_path() == exeDir.parent_path());
    EXPECT_TRUE(jsDataPathRoot().is_absolute());
}

// A trailing separator, none, or a "." component all give the same two candidates. At the root
// there is no parent for a share folder, so only one candidate remains.
TEST(DataFolder, CandidatesBesideTheExecutableThenTheInstalledShareFolder) {
    struct Case {
        const char* exeDir;
        std::vector<std::string> candidates;
    } cases[] = {
        {"/opt/mes/build/bin/", {"/opt/mes/build/bin/data/", "/opt/mes/build/share/mes/"}},
        {"/usr/bin/", {"/usr/bin/data/", "/usr/share/mes/"}},
        {"/usr/bin", {"/usr/bin/data/", "/usr/share/mes/"}},
        {"/usr/local/bin/./", {"/usr/local/bin/data/", "/usr/local/share/mes/"}},
        {"/", {"/data/"}},  // nothing above the root
        {"", {}},           // the executable's folder is unknown
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsDataFolderCandidates(c.exeDir), c.candidates) << c.exeDir;
}

TEST_F(FileUtilsTest, FindsTheFirstCandidateThatExists) {
    // Builds a prefix/bin and prefix/share/mes layout; each step below adds one folder and checks
    // which candidate wins.
    const fs::path bin = temp / "prefix" / "bin";
    const fs::path beside = bin / "data";
    const fs::path installed = temp / "prefix" / "share" / "mes";
    const std::string exeDir = bin.string() + "/";
    fs::create_directories(bin);
    EXPECT_EQ(jsFindDataFolder(exeDir), "");
    fs::create_directories(installed);
    EXPECT_EQ(jsFindDataFolder(exeDir), installed.string() + "/");
    fs::create_directories(beside);
    EXPECT_EQ(jsFindDataFolder(exeDir), beside.string() + "/") << "the build tree's copy wins";
    // A file of that name is not a data folder.
    fs::remove(beside);
    fs::remove(installed);
    touch(installed, "x");
    EXPECT_EQ(jsFindDataFolder(exeDir), "");
}

TEST(DataFolder, MissingMessageNamesTheProgramAndEveryFolderTried) {
    const std::string m = jsMissingDataFolderMessage("mes-cli", "/opt/x/bin/");
    // rfind from position 0 checks that the message starts with the program name and the prefix.
    EXPECT_EQ(m.rfind("mes-cli: no data folder found", 0), 0u) << m;
    // The folders tried appear in search order, joined by " and ".
    EXPECT_NE(m.find("/opt/x/bin/data/ and /opt/x/share/mes/"), std::string::npos) << m;
    // With an unknown executable folder there are no candidates, and the message says so.
    EXPECT_NE(jsMissingDataFolderMessage("mes", "").find("unknown"), std::string::npos);
}

TEST_F(FileUtilsTest, RelativeFormsFromExecutableFolder) {
    // With the working directory at the executable's folder, the data folder is reached as the
    // relative "data/".
    enterExeDir();
    EXPECT_EQ(jsToDataPath("fonts/a.ttf"), "data/fonts/a.ttf");
    // A path already starting with the relative data folder is kept, not prefixed twice.
    EXPECT_EQ(jsToDataPath("data/fonts/a.ttf"), "data/fonts/a.ttf");
    EXPECT_EQ(jsToDataPath("en/Localizable.strings"), "data/en/Localizable.strings");
    // Not a folder name prefix: "database" is not "data/".
    EXPECT_EQ(jsToDataPath("database/x"), "data/database/x");
    const std::string root = jsFilePath::addTrailingSlash(jsDataPathRoot().string());
    // An absolute path under the data root comes back unchanged.
    EXPECT_EQ(jsToDataPath(root + "fonts/a.ttf"), root + "fonts/a.ttf");
}

TEST_F(FileUtilsTest, RelativeFormFromAnotherWorkingDirectory) {
    fs::current_path(temp);
    defaultWorkingDirectory = temp.string();
    const std::string resolved = jsToDataPath("fonts/a.ttf");
    // From a working directory outside the executable's folder the result is still relative; only
    // what it points to is checked, by making it absolute against the current folder.
    EXPECT_TRUE(fs::path(resolved).is_relative()) << resolved;
    EXPECT_EQ(fs::absolute(resolved).lexically_normal(),
              (jsDataPathRoot() / "fonts/a.ttf").lexically_normal());
    // Already relative to the data folder from here: kept.
    EXPECT_EQ(jsToDataPath(resolved), resolved);
}

TEST_F(FileUtilsTest, MakeAbsoluteGivesCanonicalPathInsideData) {
    enterExeDir();
    const std::string name = makeDataScratch();
    touch(dataScratch / "sub" / "f.txt");
    const std::string root = jsDataPathRoot().string();

    // The ".." is folded away because makeAbsolute returns a canonical path; "/" is joined by hand
    // since jsDataPathRoot carries no trailing separator.
    EXPECT_EQ(jsToDataPath(name + "/sub/../sub/f.txt", true), root + "/" + name + "/sub/f.txt");
    // The "data/" prefix is recognised and not doubled when makeAbsolute is set.
    EXPECT_EQ(jsToDataPath("data/" + name + "/sub/f.txt", true), root + "/" + name + "/sub/f.txt");
    // A folder keeps its trailing separator; a missing file still gets an absolute path.
    EXPECT_EQ(jsToDataPath(name + "/sub/", true), root + "/" + name + "/sub/");
    EXPECT_EQ(jsToDataPath(name + "/missing.txt", true), root + "/" + name + "/missing.txt");
    // getAbsolutePath also resolves a relative name through the data folder.
    EXPECT_EQ(jsFilePath::getAbsolutePath(name + "/sub/f.txt"), root + "/" + name + "/sub/f.txt");
}

TEST_F(FileUtilsTest, AbsolutePathsAreCanonicalised) {
    fs::create_directories(temp / "a" / "b");
    touch(temp / "a" / "f.txt");
    // The file exists, so the path behind ".." can be canonicalised to temp/a/f.txt.
    EXPECT_EQ(jsToDataPath((temp / "a/b/../f.txt").string()), (temp / "a/f.txt").string());
    // A trailing separator survives canonicalisation; without one, none is added.
    EXPECT_EQ(jsToDataPath((temp / "a/b/").string()), (temp / "a/b").string() + "/");
    EXPECT_EQ(jsToDataPath((temp / "a/b").string()), (temp / "a/b").string());
    // Cannot be canonicalised: returned as given.
    const std::string missing = (temp / "nope/../x.txt").string();
    EXPECT_EQ(jsToDataPath(missing), missing);
}

TEST_F(FileUtilsTest, WorkingDirectoryIsRestoredBeforeResolving) {
    const std::string exeDir = enterExeDir();
    fs::current_path(temp);  // a file dialog moved it
    // The relative answer "data/..." is right only because the working directory was first put
    // back to defaultWorkingDirectory before resolving.
    EXPECT_EQ(jsToDataPath("fonts/a.ttf"), "data/fonts/a.ttf");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), exeDir));
}

TEST_F(FileUtilsTest, UnrestorableWorkingDirectoryIsLoggedAndResolutionGoesOn) {
    fs::current_path(temp);
    // This folder is never created, so changing back to it fails.
    defaultWorkingDirectory = (temp / "gone").string();
    // Lowered so that the error line is written and can be captured.
    logThreshold = 1;
    CaptureStdout();
    const std::string resolved = jsToDataPath("x.txt");
    const std::string out = GetCapturedStdout();
    EXPECT_NE(out.find("jsToDataPath: error while trying to change back to default working "
                       "directory " +
                       defaultWorkingDirectory + "\n"),
              std::string::npos)
        << out;
    // The failed change leaves the working directory where it was.
    EXPECT_EQ(fs::current_path(), temp);
    // The result is still correct relative to that unchanged working directory.
    EXPECT_EQ(fs::absolute(resolved).lexically_normal(),
              (jsDataPathRoot() / "x.txt").lexically_normal());
}

// ---- jsBuffer ------------------------------------------------------------------------------

TEST(JsBuffer, LinesWithEveryLineEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only "\r\n" counts as one line end, so "\n\r" ends two lines. A trailing NUL is dropped but
    // an inner NUL stays in its line; a lone NUL gives no lines while a lone "\n" gives one empty
    // line. Bytes above 0x7F pass through untouched.
    const std::vector<Case> cases = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {std::string("a\nb\0", 4), {"a", "b"}},
        {std::string("a\r\nb\r\n\0", 7), {"a", "b"}},
        {"", {}},
        {std::string("\0", 1), {}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {std::string("a\0b", 3), {std::string("a\0b", 3)}},
        {"\xE0\xB8\x81\r\nx", {"\xE0\xB8\x81", "x"}},
    };
    for (const Case& c : cases) {
        jsBuffer buffer(c.bytes);
        // PrintToString shows the input bytes escaped when a case fails.
        EXPECT_EQ(buffer.lines(), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST(JsBuffer, AppendU16LowByteFirst) {
    jsBuffer buffer;
    buffer.appendU16(0x1234);
    // -1 has all of its low 16 bits set, so it gives two 0xFF bytes.
    buffer.appendU16(-1);
    buffer.appendU16(0x10080);  // only the low 16 bits
    // 0x1234 gives 0x34 then 0x12; 0x10080 keeps only 0x0080, giving 0x80 then 0x00.
    EXPECT_EQ(buffer.getText(), std::string("\x34\x12\xFF\xFF\x80\x00", 6));
}

TEST(JsBuffer, PascalStringCutsAt255) {
    jsBuffer buffer;
    const std::string longText(300, 'q');
    buffer.appendPascalString(longText.c_str());
    // The 300 characters are cut to 255, so one length byte plus 255 characters makes 256 bytes.
    ASSERT_EQ(buffer.size(), 256u);
    EXPECT_EQ(static_cast<unsigned char>(buffer.getData()[0]), 255);
    EXPECT_EQ(buffer.getText().substr(1), std::string(255, 'q'));

    jsBuffer shortOne;
    shortOne.appendPascalString("abc");
    // An empty string and a null pointer each append only a zero length byte, so the three calls
    // give 1 + 3 + 1 + 1 = 6 bytes.
    shortOne.appendPascalString("");
    shortOne.appendPascalString(nullptr);
    EXPECT_EQ(shortOne.getText(), std::string("\x03"
                                              "abc\x00\x00",
                                              6));
}

TEST(JsBuffer, SetAppendAndText) {
    jsBuffer buffer;
    EXPECT_EQ(buffer.getText(), "");
    buffer.set("hello", 5);
    buffer.append(std::string(" world"));
    EXPECT_EQ(buffer.getText(), "hello world");
    // set replaces the whole content rather than appending to it.
    buffer.set(std::string("x"));
    EXPECT_EQ(buffer.getText(), "x");
}

TEST_F(FileUtilsTest, BufferToFileCreatesFoldersAndRoundTrips) {
    const fs::path target = temp / "new" / "deeper" / "file.bin";
    // CR LF, a NUL and 0xFF are included so that any line-end translation or stop at a NUL would
    // show in the round trip.
    std::string bytes(
        "a\r\n\0\xFF"
        "z",
        6);
    ASSERT_TRUE(jsBufferToFile(target.string(), jsBuffer(bytes)));
    // Both missing parent folders were created by the write.
    EXPECT_TRUE(fs::is_directory(temp / "new" / "deeper"));
    EXPECT_EQ(fs::file_size(target), bytes.size());
    EXPECT_EQ(jsBufferFromFile(target.string()).getText(), bytes);

    // A file larger than one read block.
    std::string big(5000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // Since 7 is odd, i * 7 modulo 256 runs through every byte value in each 256 bytes, so the
        // content is not uniform.
        big[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(jsBufferToFile(target.string(), jsBuffer(big)));
    EXPECT_EQ(jsBufferFromFile(target.string()).getText(), big);
}

TEST_F(FileUtilsTest, MissingOrFolderReadsEmpty) {
    // A missing file, a folder and an empty path all read as an empty buffer rather than failing.
    EXPECT_TRUE(jsBufferFromFile((temp / "none.txt").string()).empty());
    EXPECT_TRUE(jsBufferFromFile(temp.string()).empty());
    EXPECT_TRUE(jsBufferFromFile("").empty());
}

// jsBufferToFile returns false when a parent folder cannot be created.
TEST_F(FileUtilsTest, BufferToFileFailsOnUnwritablePath) {
    touch(temp / "plain");
    // A file where a folder would have to be.
    EXPECT_FALSE(jsBufferToFile((temp / "plain" / "x.txt").string(), jsBuffer("x")));
}

// ---- jsFile --------------------------------------------------------------------------------

TEST_F(FileUtilsTest, FileNameParts) {
    struct Case {
        const char* name;
        const char* extension;
        const char* base;
        bool hidden;
    };
    // Only the last dot starts the extension, which keeps its case. A leading dot alone does not
    // start an extension, and a trailing dot gives an empty extension and is dropped from the base
    // name.
    const Case cases[] = {
        {"a.jpg", "jpg", "a", false},
        {"b.tar.GZ", "GZ", "b.tar", false},
        {"noext", "", "noext", false},
        {".hidden", "", ".hidden", true},
        {".hidden.png", "png", ".hidden", true},
        {"trailing.", "", "trailing", false},
    };
    for (const Case& c : cases) {
        // Reference mode opens no stream, so these files need not exist.
        jsFile file((temp / c.name).string(), jsFile::Reference);
        EXPECT_EQ(file.getFileName(), c.name);
        EXPECT_EQ(file.getExtension(), c.extension) << c.name;
        EXPECT_EQ(file.getBaseName(), c.base) << c.name;
        EXPECT_EQ(file.isHidden(), c.hidden) << c.name;
    }
}

TEST_F(FileUtilsTest, OpenModes) {
    const std::string path = (temp / "sub" / "m.txt").string();
    // Reading a missing file fails both through the constructor and through open.
    EXPECT_FALSE(jsFile(path, jsFile::ReadOnly).is_open());
    jsFile missing;
    EXPECT_FALSE(missing.open(path, jsFile::ReadOnly));
    EXPECT_FALSE(missing.exists());

    {
        jsFile writer;
        // The "sub" folder does not exist yet, so opening for writing has to create it.
        ASSERT_TRUE(writer.open(path, jsFile::WriteOnly));
        // The scoped blocks close each stream on destruction, so the bytes are on disk before the
        // next open.
        writer << "one";
    }
    {
        // Append adds at the end instead of truncating, so the file becomes "onetwo".
        jsFile appender(path, jsFile::Append);
        ASSERT_TRUE(appender.is_open());
        appender << "two";
    }
    jsFile reader(path, jsFile::ReadOnly);
    EXPECT_TRUE(reader.exists());
    EXPECT_TRUE(reader.isFile());
    // Three bytes from the writer plus three from the appender.
    EXPECT_EQ(reader.getSize(), 6u);
    EXPECT_EQ(reader.readToBuffer().getText(), "onetwo");

    // Reference keeps the resolved path without opening a stream, so exists still answers for it.
    jsFile reference(path, jsFile::Reference);
    EXPECT_FALSE(reference.is_open());
    EXPECT_TRUE(reference.exists());
    // close forgets the path, so exists afterwards no longer refers to the file.
    reference.close();
    EXPECT_EQ(reference.path(), "");
    EXPECT_FALSE(reference.exists());

    EXPECT_TRUE(jsFile::doesFileExist(path));
    // With relativeToData false the path is taken as given, and a folder counts as existing too.
    EXPECT_TRUE(jsFile::doesFileExist(temp.string(), false));
    EXPECT_FALSE(jsFile::doesFileExist((temp / "other").string()));
}

TEST_F(FileUtilsTest, CopyOfWritableFileIsReadOnly) {
    const std::string path = (temp / "w.txt").string();
    jsFile writer(path, jsFile::WriteOnly);
    writer << "data";
    // Flushed so that the copy, which reopens the path, sees the written bytes.
    writer.flush();
    // Lowered so that the copy's warning is logged and can be captured.
    logThreshold = 1;
    CaptureStdout();
    // A copy of a writable file logs a warning and reopens the same path read-only.
    jsFile copy(writer);
    EXPECT_EQ(GetCapturedStdout(),
              "sfFile::copyFrom(): copying a writable file, opening new copy as read only\n");
    EXPECT_EQ(copy.getMode(), jsFile::ReadOnly);
    EXPECT_EQ(copy.path(), writer.path());
    // The copy reads from the start of the file, not from the writer's position.
    EXPECT_EQ(copy.readToBuffer().getText(), "data");

    jsFile reference(path, jsFile::Reference);
    jsFile assigned;
    assigned = reference;
    // Assigning a Reference file keeps its mode and its path.
    EXPECT_EQ(assigned.getMode(), jsFile::Reference);
    EXPECT_EQ(assigned.path(), path);
    // Copying from itself keeps the file as it is.
    jsFile& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.path(), path);
}

// ---- ofDirectory ---------------------------------------------------------------------------

std::vector<std::string> names(const ofDirectory& dir) {
    // Collects names in the order the entries are held, so the result shows the effect of sort.
    std::vector<std::string> result;
    for (std::size_t i = 0; i < dir.size(); ++i) {
        result.push_back(dir.getName(i));
    }
    return result;
}

TEST_F(FileUtilsTest, ListingFiltersHiddenAndExtensions) {
    for (const char* name : {"b.JPG", "a.jpg", ".hidden", "c.txt"}) {
        touch(temp / name);
    }
    ofDirectory dir;
    dir.allowExt("jpg");
    // Extension matching ignores case, so "b.JPG" passes "jpg"; ".hidden" is left out because
    // hidden files are off by default.
    EXPECT_EQ(dir.listDir(temp.string()), 2u);
    dir.sort();
    EXPECT_EQ(names(dir), (std::vector<std::string>{"a.jpg", "b.JPG"}));
    // The original directory is kept with a trailing separator.
    EXPECT_EQ(dir.getOriginalDirectory(), temp.string() + "/");

    ofDirectory all;
    all.setShowHidden(true);
    EXPECT_EQ(all.listDir(temp.string()), 4u);
    all.sort();
    // With hidden files on, the byte order of absolute paths puts "." before any letter.
    EXPECT_EQ(names(all), (std::vector<std::string>{".hidden", "a.jpg", "b.JPG", "c.txt"}));

    ofDirectory star;
    star.allowExt("png");
    // "*" anywhere in the list allows every extension, so all three non-hidden files count despite
    // "png".
    star.allowExt("*");
    EXPECT_EQ(star.listDir(temp.string()), 3u);

    ofDirectory upper;
    // An extension given in upper case also matches a lower-case name.
    upper.allowExt("TXT");
    EXPECT_EQ(upper.listDir(temp.string()), 1u);
    EXPECT_EQ(upper.getName(0), "c.txt");
}

TEST_F(FileUtilsTest, FoldersPassTheExtensionFilter) {
    touch(temp / "a.png");
    touch(temp / "b.txt");
    fs::create_directories(temp / "folder");
    ofDirectory dir;
    dir.allowExt("png");
    dir.listDir(temp.string());
    dir.sort();
    // "folder" has no extension yet is listed, so folders pass the filter while "b.txt" is
    // dropped.
    EXPECT_EQ(names(dir), (std::vector<std::string>{"a.png", "folder"}));
    EXPECT_TRUE(dir.getFile(1).isDirectory());
    // Index 2 is just past the two entries.
    EXPECT_EQ(dir.getName(2), "");
    EXPECT_EQ(dir.getPath(99), "");
}

TEST_F(FileUtilsTest, NaturalSortOrder) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> sorted;
    };
    // The name before the extension decides: "2" sorts before "10" by value, where byte order
    // would put "10" first. Upper-case bytes are lower than lower-case ones, so "A" and "B"
    // precede "a". "-x" precedes "1a" because "-" is a lower byte than "1".
    const std::vector<Case> cases = {
        {{"10.jpg", "9.jpg", "x.jpg"}, {"9.jpg", "10.jpg", "x.jpg"}},
        {{"2.jpg", "10.jpg", "1.jpg", "100.jpg"}, {"1.jpg", "2.jpg", "10.jpg", "100.jpg"}},
        {{"b.jpg", "B.jpg", "a.jpg", "A.jpg"}, {"A.jpg", "B.jpg", "a.jpg", "b.jpg"}},
        // 007 is not written as a plain number, so it sorts as text.
        {{"007.jpg", "7.jpg", "10.jpg"}, {"7.jpg", "10.jpg", "007.jpg"}},
        // Text names compare byte by byte, digits included.
        {{"img9.png", "img10.png"}, {"img10.png", "img9.png"}},
        // Numbers stay ahead of text even where the bytes say otherwise.
        {{"1a.jpg", "9.jpg", "10.jpg", "-x.jpg"}, {"9.jpg", "10.jpg", "-x.jpg", "1a.jpg"}},
        {{"-3.jpg", "2.jpg"}, {"-3.jpg", "2.jpg"}},
    };
    int round = 0;
    for (const Case& c : cases) {
        // Each case lists its own folder so files from earlier cases do not mix in.
        const fs::path folder = temp / std::to_string(round++);
        for (const std::string& name : c.files) {
            touch(folder / name);
        }
        ofDirectory dir(folder.string());
        dir.sort();  // lists first
        EXPECT_EQ(names(dir), c.sorted);
    }
}

TEST_F(FileUtilsTest, ListingAMissingOrUnsetFolderReportsAnError) {
    logThreshold = 1;
    ofDirectory missing;
    CaptureStderr();
    // A missing folder gives no entries and an error line on stderr.
    EXPECT_EQ(missing.listDir((temp / "absent").string()), 0u);
    std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("ofDirectory: listDir:() source directory does not exist: \""),
              std::string::npos)
        << err;

    ofDirectory unset;
    CaptureStderr();
    // Without open the path is empty, so listing stops at once with an error.
    EXPECT_EQ(unset.listDir(), 0u);
    EXPECT_EQ(GetCapturedStderr(), "ofDirectory: listDir(): directory path is empty\n");

    // A file is not listed as a folder.
    touch(temp / "file.txt");
    ofDirectory notAFolder;
    // A path to a plain file gives no entries.
    EXPECT_EQ(notAFolder.listDir((temp / "file.txt").string()), 0u);
}

TEST_F(FileUtilsTest, RelistingReplacesEntries) {
    touch(temp / "a.txt");
    ofDirectory dir(temp.string());
    EXPECT_EQ(dir.listDir(), 1u);
    touch(temp / "b.txt");
    // Listing again replaces the entries instead of adding to them, giving 2 rather than 3.
    EXPECT_EQ(dir.listDir(), 2u);
}

TEST_F(FileUtilsTest, ListingInsideTheDataFolder) {
    enterExeDir();
    const std::string name = makeDataScratch();
    touch(dataScratch / "2.png");
    touch(dataScratch / "1.png");
    // The relative name resolves inside the data folder, and entry paths keep the relative
    // "data/..." form because the working directory is the executable's folder.
    ofDirectory dir(name);
    dir.sort();
    // "1" and "2" sort as numbers ahead of the text name "sub", the folder made by
    // makeDataScratch.
    EXPECT_EQ(names(dir), (std::vector<std::string>{"1.png", "2.png", "sub"}));
    EXPECT_EQ(dir.getPath(0), "data/" + name + "/1.png");
}

TEST_F(FileUtilsTest, CreateAndQueryDirectories) {
    const std::string nested = (temp / "x" / "y" / "z").string();
    EXPECT_FALSE(ofDirectory::doesDirectoryExist(nested));
    EXPECT_TRUE(ofDirectory::createDirectory(nested));
    EXPECT_TRUE(ofDirectory::doesDirectoryExist(nested));
    EXPECT_TRUE(ofDirectory::createDirectory(nested));  // already there
    touch(temp / "plain");
    EXPECT_FALSE(ofDirectory::doesDirectoryExist((temp / "plain").string()));
    // A plain file in the way makes creating a folder beneath it fail.
    EXPECT_FALSE(ofDirectory::createDirectory((temp / "plain" / "sub").string()));
}

// ---- jsFilePath ----------------------------------------------------------------------------

TEST(JsFilePath, TrailingSlashAndEnclosingDirectory) {
    EXPECT_EQ(jsFilePath::addTrailingSlash(""), "");
    EXPECT_EQ(jsFilePath::addTrailingSlash("a"), "a/");
    EXPECT_EQ(jsFilePath::addTrailingSlash("a/"), "a/");
    // getPathForDirectory adds the missing trailing separator.
    EXPECT_EQ(jsFilePath::getPathForDirectory("/x/y"), "/x/y/");

    EXPECT_EQ(jsFilePath::getEnclosingDirectory("a/b/c.txt", false), "a/b/");
    // A trailing separator is ignored, so the parent of "a/b/" is "a/".
    EXPECT_EQ(jsFilePath::getEnclosingDirectory("a/b/", false), "a/");
    EXPECT_EQ(jsFilePath::getEnclosingDirectory("c.txt", false), "");
    EXPECT_EQ(jsFilePath::getEnclosingDirectory("/c.txt", false), "/");
    // Backslashes are split on as well, but the kept part is not rewritten; only the added
    // trailing separator is "/".
    EXPECT_EQ(jsFilePath::getEnclosingDirectory("C:\\docs\\a.pes", false), "C:\\docs/");

    EXPECT_EQ(jsFilePath::getFileName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(jsFilePath::getFileName("C:\\docs\\a.pes"), "a.pes");
    EXPECT_EQ(jsFilePath::join("a/b", "c.txt"), "a/b/c.txt");
}

TEST(JsFilePath, MakeRelative) {
    struct Case {
        const char* from;
        const char* to;
        const char* relative;
    };
    // "." and ".." in the paths are resolved before comparing: "/x/y/.." is "/x", from which
    // "/x/y" is "y". Going from "/x/y/z" to "/x/data" climbs twice, giving "../../data". Equal
    // folders give an empty path.
    const Case cases[] = {
        {"/x/y", "/x/y/data", "data"},
        {"/x/y/", "/x/y/data/", "data"},
        {"/x/y/z", "/x/data", "../../data"},
        {"/x/y", "/x/y", ""},
        {"/x/./y", "/x/y/d", "d"},
        {"/x/y/..", "/x/y", "y"},
        {"/a", "/b/c", "../b/c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsFilePath::makeRelative(c.from, c.to), c.relative) << c.from << " -> " << c.to;
    }
}

TEST(JsFilePath, ExecutableAndWorkingDirectory) {
    const std::string exe = jsFilePath::getCurrentExePath();
    // The test executable is named base_tests.
    EXPECT_EQ(fs::path(exe).filename().string(), "base_tests");
    // The executable's folder is its parent with a trailing separator added.
    EXPECT_EQ(jsFilePath::getCurrentExeDir(), fs::path(exe).parent_path().string() + "/");
    EXPECT_EQ(jsFilePath::getCurrentWorkingDirectory(), fs::current_path().string());
}

TEST_F(FileUtilsTest, CreateEnclosingDirectory) {
    const std::string file = (temp / "p" / "q" / "f.txt").string();
    // relativeToData defaults to true, but an absolute path is used as given; only the folders
    // above the file are made, not the file itself.
    EXPECT_TRUE(jsFilePath::createEnclosingDirectory(file));
    EXPECT_TRUE(fs::is_directory(temp / "p" / "q"));
    EXPECT_FALSE(fs::exists(file));
}

// ---- Local address -------------------------------------------------------------------------

}  // namespace
