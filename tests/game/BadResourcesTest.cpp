// The game played with some of its files missing, as from a broken install: a sound played at
// every tap, the step sound, a picture shown again and again, a star effect's definition and the
// picture that every particle effect names. Each missing file is told by one line for the whole
// play, however often it is asked for, and the play goes on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "tests/levels/level1/Level1TestSupport.h"
#include "tests/levels/level6/Level6TestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

const char* const kMissing[] = {"Button.mp3", "Complete.mp3", "hint.png", "port_BG_star_flow.plist",
                                "particle_star.png"};

// The resource pack without the missing files: a folder of links to the rest, made for the test.
class PackLacking {
public:
    PackLacking() {
        dir_ = fs::temp_directory_path() / ("pack-lacking-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(GAME_ASSET_DIR)) {
            const std::string name = entry.path().filename().string();
            if (std::find(std::begin(kMissing), std::end(kMissing), name) == std::end(kMissing))
                fs::create_symlink(fs::absolute(entry.path()), dir_ / name);
        }
    }
    ~PackLacking() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
};

class BadResources : public testing::TestWithParam<harness::ScreenSize> {
protected:
    // Level selection's button for `level`, then its fade.
    void openLevel(int level) {
        Level_Screen* select = h.screen<Level_Screen>();
        ASSERT_NE(select, nullptr);
        shelltest::tapNode(h, select->levelButton[level - 1]);
        h.settle();
    }
    template <class Level>
    void tapNext() {
        Level* l = h.screen<Level>();
        ASSERT_NE(l, nullptr);
        h.tapScene(l->nextButton->position());
        h.settle();
    }
    int linesNaming(const std::string& file) const {
        int lines = 0;
        for (const std::string& line : h.logLines())
            if (line.find("'" + file + "'") != std::string::npos || line.find("\"" + file + "\"") != std::string::npos)
                ++lines;
        return lines;
    }

    PackLacking pack;
    harness::GameHarness h{GetParam(), harness::HostVariant::Recording, harness::Boot::Manual};
};

TEST_P(BadResources, EachMissingFileIsToldOnceForTheWholePlay) {
    // The real sound backend, which looks its files up (the recording one takes any name).
    engine::AudioService::install(std::make_unique<engine::sdl::SdlAudio>());
    engine::Files::instance().setFolders({pack.path()});
    h.loadLibrary();
    h.requestContextSettings();
    ASSERT_TRUE(h.launch());
    h.frames(1);

    // Levels 1 and 6, twice over, with every tap sounding.
    ASSERT_NE(shelltest::openLevelSelect(h, 2), nullptr);
    for (int round = 0; round < 2; ++round) {
        openLevel(1);
        {
            level1test::Level1Player p(h);
            ASSERT_NE(p.level(), nullptr);
            p.finishIntro();
            p.playToPanel();
        }
        tapNext<Level_Screen_1>();
        openLevel(6);
        {
            level6test::Level6Player p(h);
            ASSERT_NE(p.level(), nullptr);
            p.finishIntro();
            p.playToPanel();
        }
        tapNext<Level_Screen_6>();
        ASSERT_NE(h.screen<HelloWorld>(), nullptr);
        ASSERT_NE(shelltest::openLevelSelect(h, 2), nullptr);
    }

    for (const char* file : kMissing) EXPECT_EQ(linesNaming(file), 1) << file;
}

INSTANTIATE_TEST_SUITE_P(Screens, BadResources, level6test::kScreens, shelltest::screenName);

}   // namespace
