/*
 * Checks how the shared FileUtils finds, reads and writes files, using a temporary directory for
 * each test. Lookups go through the search paths in order, while writes go to full paths built
 * from the temporary or the writable directory. The fixture saves the search paths and the
 * writable directory and puts them back, since both live in the single instance. Log lines are
 * captured where a test must show that a failure is reported, and how often.
 */
#include "platform/files/FileUtils.h"

#include "tests/platform/files/FileSizeLimit.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::FileSizeLimit;
using testing_support::LogCapture;
using testing_support::TempDir;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body. With an empty root, file() would give names
        // relative to the working directory.
        ASSERT_FALSE(tmp.path().empty());
        savedPaths = files.searchPaths();
        savedWritable = files.writableDirectory();
    }
    void TearDown() override {
        files.setSearchPaths(savedPaths);
        files.setWritableDirectory(savedWritable);
    }

    // Names unique to this process run, so the once-per-name log is not
    // already spent by another test.
    static std::string uniqueName(const char* stem) {
        // The counter is shared by all stems: a first call with "missing" gives missing-1.png, and
        // "probed" straight after it gives probed-2.png.
        static int n = 0;
        return std::string(stem) + "-" + std::to_string(++n) + ".png";
    }

    eng::FileUtils& files = eng::FileUtils::instance();
    TempDir tmp;
    std::vector<std::string> savedPaths;
    std::string savedWritable;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndOnlyRegularFilesMatch) {
    tmp.write("a/x.png", "from a");
    tmp.write("b/x.png", "from b");
    tmp.write("b/only-b.png", "b only");
    // A directory with the wanted name sits in the first search path, so the lookup has to pass
    // over it and go on to b.
    std::filesystem::create_directories(tmp.file("a/dir.png"));
    tmp.write("b/dir.png", "file in b");

    // One path is given without a slash and one with it. Both are stored ending in exactly one.
    files.setSearchPaths({tmp.file("a"), tmp.file("b/")});
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{tmp.file("a/"), tmp.file("b/")}));
    EXPECT_EQ(files.fullPathFor("x.png"), tmp.file("a/x.png"));
    EXPECT_EQ(files.fullPathFor("only-b.png"), tmp.file("b/only-b.png"));
    EXPECT_EQ(files.fullPathFor("dir.png"), tmp.file("b/dir.png"));
    EXPECT_EQ(files.readText("x.png"), "from a");

    // An absolute name is taken as it is, not searched.
    EXPECT_EQ(files.fullPathFor(tmp.file("b/x.png")), tmp.file("b/x.png"));

    // The flag puts the path in front. x.png was already found in a above, so an answer remembered
    // from before the change would fail here.
    files.addSearchPath(tmp.file("b"), true);
    EXPECT_EQ(files.readText("x.png"), "from b");
}

TEST_F(FileUtilsTest, MissingDataFileIsLoggedOncePerNameAndGivesEmptyResults) {
    files.setSearchPaths({tmp.path()});
    const std::string name = uniqueName("missing");
    const std::string other = uniqueName("missing");
    const std::string probed = uniqueName("probed");
    LogCapture log;

    EXPECT_EQ(files.fullPathFor(name), "");
    EXPECT_FALSE(files.readFile(name).has_value());
    EXPECT_FALSE(files.readText(name).has_value());
    // Three lookups of the same name through different calls share one log line.
    EXPECT_EQ(log.count("missing data file: " + name), 1u);

    EXPECT_FALSE(files.readFile(other).has_value());
    EXPECT_EQ(log.count("missing data file: " + other), 1u);

    // Asking whether a file exists is not a fault.
    EXPECT_FALSE(files.isFileExist(probed));
    EXPECT_FALSE(files.isFileExist(tmp.file(probed)));
    EXPECT_EQ(log.count(probed), 0u);

    EXPECT_EQ(files.fullPathFor(tmp.file(probed)), "");
    EXPECT_EQ(log.count("missing data file: " + tmp.file(probed)), 1u);
    // One error each for name, other and the absolute form of probed. The two existence checks
    // added none.
    EXPECT_EQ(log.errors(), 3u);
}

TEST_F(FileUtilsTest, ReadFileKeepsBinaryContentWhole) {
    // The length is given because the bytes contain a zero, at which a plain string literal would
    // be cut to four.
    std::string bytes("\x89PNG\0\r\n\x1a", 8);
    bytes += std::string(40000, '\x7f'); // more than one read chunk
    tmp.write("bin.png", bytes);
    files.setSearchPaths({tmp.path()});
    auto read = files.readFile("bin.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
}

TEST_F(FileUtilsTest, WritableDirectoryIsAbsoluteCreatedOnDemandAndEndsInSlash) {
    files.setWritableDirectory(tmp.file("deep/er/store"));
    EXPECT_EQ(files.writableDirectory(), tmp.file("deep/er/store/"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("deep/er/store")));

    // Removed behind our back: made again on the next ask.
    std::filesystem::remove_all(tmp.file("deep"));
    EXPECT_EQ(files.writableDirectory(), tmp.file("deep/er/store/"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("deep/er/store")));

    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(tmp.path());
    files.setWritableDirectory("rel");
    // The working directory is put back before the path is asked for, so the relative name must
    // have been made absolute when it was set.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(files.writableDirectory(), tmp.file("rel/"));
}

TEST_F(FileUtilsTest, EmptyWritableDirectoryMeansTheEnvironmentDefault) {
    const char* old = std::getenv("QUINTALOO_WRITABLE");
    // Copied because the setenv() call below may invalidate the pointer that getenv() returned.
    const std::string saved = old ? old : "";
    ::setenv("QUINTALOO_WRITABLE", tmp.file("from-env").c_str(), 1);
    files.setWritableDirectory("");
    EXPECT_EQ(files.writableDirectory(), tmp.file("from-env/"));
    // A variable that was not set is removed again rather than left empty.
    if (old) ::setenv("QUINTALOO_WRITABLE", saved.c_str(), 1);
    else ::unsetenv("QUINTALOO_WRITABLE");
}

TEST_F(FileUtilsTest, WritableDirectoryThatCannotBeMadeIsLoggedAndWritesThereFail) {
    // A regular file stands where a parent directory is needed, so creation fails even for root.
    tmp.write("plain-file", "x");
    files.setWritableDirectory(tmp.file("plain-file/store"));
    LogCapture log;
    EXPECT_EQ(files.writableDirectory(), tmp.file("plain-file/store/"));
    // The second ask fails in the same way but adds no second log line.
    EXPECT_EQ(files.writableDirectory(), tmp.file("plain-file/store/"));
    EXPECT_EQ(log.count("cannot create writable directory"), 1u);
    EXPECT_FALSE(files.writeFileAtomic(files.writableDirectory() + "settings.json", "{}"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    tmp.write("card.png", "old");
    std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
    EXPECT_TRUE(files.writeFileAtomic(tmp.file("card.png"), bytes));
    EXPECT_EQ(tmp.read("card.png"), std::string("\0\1\2\xff\0", 5));
    EXPECT_TRUE(files.writeFileAtomic(tmp.file("new.txt"), "fresh"));
    EXPECT_EQ(tmp.read("new.txt"), "fresh");
    // Just card.png and new.txt may remain; a leftover temporary would be a third entry.
    EXPECT_EQ(tmp.entries().size(), 2u);
}

TEST_F(FileUtilsTest, FailedAtomicWriteKeepsTheOldFileAndSaysSo) {
    tmp.write("settings.json", "old content");
    LogCapture log;
    {
        // Four bytes are too few for the 1000 being written, so the write fails. The limit holds
        // for the whole process, and the block ends it before the next steps.
        FileSizeLimit diskFull(4);
        EXPECT_FALSE(files.writeFileAtomic(tmp.file("settings.json"), std::string(1000, 'n')));
    }
    EXPECT_EQ(tmp.read("settings.json"), "old content");
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(log.count("cannot write " + tmp.file("settings.json")), 1u);

    // The missing parent directory is not created for the caller. This failure is the second
    // logged error.
    EXPECT_FALSE(files.writeFileAtomic(tmp.file("no-such-dir/settings.json"), "x"));
    EXPECT_EQ(log.errors(), 2u);
}

} // namespace
