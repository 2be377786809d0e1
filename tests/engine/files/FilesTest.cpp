/*
 * Runs the file functions against a real temporary folder tree that the fixture builds for each
 * test and removes afterwards. The search folders belong to the shared Files instance, so the
 * constructor saves the current list before setting its own, and the destructor puts it back. The
 * tests look names up through that instance, try names that climb out of the folders, and check
 * atomic writes by counting what is left in the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/Files.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        // mkdtemp replaces the X's inside the string it is given, so it needs a writable buffer;
        // the name it makes is unique, which keeps tests apart.
        std::string pattern = (fs::temp_directory_path() / "fileutils-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        fs::create_directories(root + "/first/sub");
        fs::create_directories(root + "/second");
        put(root + "/first/only-first.txt", "1");
        put(root + "/first/sub/deep.txt", "deep");
        put(root + "/second/both.txt", "2");
        // The same name with different contents in both folders shows which one a lookup picks.
        put(root + "/first/both.txt", "1");
        // Lies beside the search folders, not in them, so a name that climbs out would find a real
        // file.
        put(root + "/secret.txt", "outside");
        saved = engine::Files::instance().folders();
        engine::Files::instance().setFolders({root + "/first", root + "/second"});
    }
    ~FilesTest() override {
        engine::Files::instance().setFolders(saved);
        fs::remove_all(root);
    }
    static void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string text(const std::string& path) {
        auto bytes = engine::Files::readFile(path);
        // The marker keeps a file that could not be read apart from an empty one.
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    std::string root;
    std::vector<std::string> saved;
};

TEST_F(FilesTest, BareNamesAreFoundInSearchPathOrder) {
    auto& files = engine::Files::instance();
    EXPECT_EQ(files.resolve("both.txt"), root + "/first/both.txt");
    EXPECT_EQ(files.resolve("sub/deep.txt"), root + "/first/sub/deep.txt");
    EXPECT_EQ(files.resolve("missing.txt"), "");
    EXPECT_EQ(files.resolve("sub"), "");   // a folder is not a resource
    auto bytes = files.readResource("only-first.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "1");
}

TEST_F(FilesTest, NamesThatLeaveTheSearchFoldersAreRefused) {
    auto& files = engine::Files::instance();
    // From the first folder, "sub/../../secret.txt" goes down one level and up two, which is the
    // existing secret.txt; it must be refused for where it leads, not because nothing is there.
    for (const std::string name : {"../secret.txt", "sub/../../secret.txt", "/etc/hostname", "..", "", "sub/.."}) {
        EXPECT_EQ(files.resolve(name), "") << name;
        EXPECT_FALSE(files.readResource(name)) << name;
    }
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    const std::string target = root + "/second/save.png";
    put(target, "old");
    // On POSIX an open stream stays with the old file after a rename replaces its name, so it can
    // still read "old" below.
    std::ifstream reader(target, std::ios::binary);   // opened before the write
    ASSERT_TRUE(engine::Files::writeFileAtomically(target, {'n', 'e', 'w'}));
    EXPECT_EQ(text(target), "new");
    // The old file was replaced whole by a rename, never rewritten in place.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old");
    int entries = 0;
    for (auto& e : fs::directory_iterator(root + "/second")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2);   // both.txt and save.png
}

TEST_F(FilesTest, FailedAtomicWriteReportsFailureAndKeepsTheOldFile) {
    EXPECT_FALSE(engine::Files::writeFileAtomically(root + "/no-such-folder/x.png", {'x'}));
    // The target is a folder: the rename fails, the folder stays, no temporary is left.
    fs::create_directories(root + "/second/taken/inner");
    EXPECT_FALSE(engine::Files::writeFileAtomically(root + "/second/taken", {'x'}));
    EXPECT_TRUE(fs::is_directory(root + "/second/taken"));
    int entries = 0;
    for (auto& e : fs::directory_iterator(root + "/second")) {
        (void)e;
        ++entries;
    }
    // A temporary left by the failed write would be a third entry.
    EXPECT_EQ(entries, 2);   // both.txt and taken
}

}   // namespace
