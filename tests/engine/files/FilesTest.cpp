/*
 * Runs engine::Files against a real directory tree: lookup of names through the search folders,
 * and writes that replace a file by renaming a finished temporary over it. The fixture makes a new
 * tree for each test, points the shared Files instance at two folders inside it, and restores the
 * former folder list before deleting the tree. The write tests compare directory listings as well
 * as contents, because a temporary left behind shows only there. Two of them rely on POSIX
 * processes and file locks.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "engine/files/Files.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        std::string pattern = (fs::temp_directory_path() / "fileutils-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so the pattern has to be a
        // mutable buffer.
        root = ::mkdtemp(pattern.data());
        fs::create_directories(root + "/first/sub");
        fs::create_directories(root + "/second");
        put(root + "/first/only-first.txt", "1");
        put(root + "/first/sub/deep.txt", "deep");
        put(root + "/second/both.txt", "2");
        put(root + "/first/both.txt", "1");
        // Lies beside the two search folders, so a name can reach it only by climbing out of them.
        put(root + "/secret.txt", "outside");
        // The Files instance is shared by the whole process, so its folders are kept here for the
        // destructor to put back.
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
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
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
    // From first/, "sub/../../secret.txt" leads to root/secret.txt, which exists: the refusal is
    // about leaving the folder, not about finding nothing. "sub/.." ends at the search folder
    // itself.
    for (const std::string name : {"../secret.txt", "sub/../../secret.txt", "/etc/hostname", "..", "", "sub/.."}) {
        EXPECT_EQ(files.resolve(name), "") << name;
        EXPECT_FALSE(files.readResource(name)) << name;
    }
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    const std::string target = root + "/second/save.png";
    put(target, "old");
    // An open stream stays with the file it opened even after another takes over the name, so
    // reading it later tells a rename from an overwrite.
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
    EXPECT_EQ(entries, 2);   // both.txt and taken
}

TEST_F(FilesTest, AWriteKilledBeforeItsRenameLeavesAtMostOneStrayWhichTheNextWriteRemoves) {
    const std::string folder = root + "/second";
    const std::string target = folder + "/Image_Save.png";
    // 8 MiB (8388608 bytes) makes a save long enough for a kill to land in the middle of it.
    const std::vector<std::uint8_t> photo(std::size_t{8} << 20, 0x5a);
    // The fixed seed gives the same series of delays on every run.
    std::mt19937 random(25);
    for (int kill = 0; kill < 12; ++kill) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child must not leave this loop: returning would run the fixture's destructor in
            // the child and delete the tree the parent still uses.
            for (;;) engine::Files::writeFileAtomically(target, photo);   // saving again and again until killed
        }
        // The remainder is 0 to 39, so the writer lives 5 to 44 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // Each new writer's first save removed what the one before left: one stray at most.
        std::set<std::string> names = namesIn(folder);
        // Erasing a name that is not there does nothing, so a writer killed before its first
        // rename is no special case.
        names.erase("both.txt");
        names.erase("Image_Save.png");
        EXPECT_LE(names.size(), 1u) << "after kill " << kill + 1;
    }
    // The last writer killed may have left a stray too; this write has to clear it.
    ASSERT_TRUE(engine::Files::writeFileAtomically(target, {'o', 'k'}));
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"both.txt", "Image_Save.png"}));
    EXPECT_EQ(text(target), "ok");
}

TEST_F(FilesTest, OnlyTheTargetsOwnTemporaryFilesNoWriteHoldsAreRemoved) {
    const std::string folder = root + "/second";
    const std::set<std::string> strays{"Image_Save.png.tmp-AbC123", "Image_Save.png.tmp-zzzzzz"};
    const std::set<std::string> others{
        "both.txt",
        "Image_Save.png.tmp-12345",   // not six letters
        "Image_Save.png.tmp-1234567",
        "Image_Save.png.tmp-AB_DEF",
        "Image_Save.png.tmp-",
        "Image_Save.png.bak",
        "Other.png.tmp-ABCDEF",   // another target's
        "xImage_Save.png.tmp-ABCDEF",
        "Image_Save.png.tmp-HELD00",   // a write still going on holds it
        "Image_Save.png.tmp-LINK00",   // a link, not a file a write makes
        "Image_Save.png.tmp-FOLDER",
    };
    for (const std::string& name : strays) put((fs::path(folder) / name).string(), "stray");
    for (const std::string& name : others) put((fs::path(folder) / name).string(), "keep");
    // The loop above made plain files of these two names. The link is created only after it, since
    // writing "keep" through the link would have changed secret.txt.
    fs::remove(folder + "/Image_Save.png.tmp-LINK00");
    fs::create_symlink(root + "/secret.txt", folder + "/Image_Save.png.tmp-LINK00");
    fs::remove(folder + "/Image_Save.png.tmp-FOLDER");
    fs::create_directory(folder + "/Image_Save.png.tmp-FOLDER");
    const int held = ::open((folder + "/Image_Save.png.tmp-HELD00").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, so it also conflicts with another open of
    // the same file in this process. That lets one process play both writers.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(engine::Files::writeFileAtomically(folder + "/Image_Save.png", {'n', 'e', 'w'}));
    ::close(held);
    // Both strays are absent from the expected set, and the rest must survive next to the new
    // target.
    std::set<std::string> expected = others;
    expected.insert("Image_Save.png");
    EXPECT_EQ(namesIn(folder), expected);
    EXPECT_EQ(text(root + "/secret.txt"), "outside");
}

}   // namespace
