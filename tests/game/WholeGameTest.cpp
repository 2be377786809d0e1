// The whole game on one harness, as one player plays it: from launch to the title, through
// character and level selection, every level played to its end, and from the last level's next
// button back to the title; with the host calls, the ads and the sounds that this road makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/Select_Charactor.h"
#include "tests/levels/level1/Level1TestSupport.h"
#include "tests/levels/level2/Level2TestSupport.h"
#include "tests/levels/level3/Level3TestSupport.h"
#include "tests/levels/level4/Level4TestSupport.h"
#include "tests/levels/level5/Level5TestSupport.h"
#include "tests/levels/level6/Level6TestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class WholeGame : public testing::TestWithParam<harness::ScreenSize> {
protected:
    // Level selection's button for `level` (1 to 6); returns once the level's fade has ended.
    void openLevel(int level) {
        Level_Screen* select = h.screen<Level_Screen>();
        ASSERT_NE(select, nullptr) << "level " << level << " is opened from level selection";
        shelltest::tapNode(h, select->levelButton[level - 1]);
        h.settle();
    }
    // The panel's next button of the running level, then the fade.
    template <class Level>
    void tapNext() {
        Level* l = h.screen<Level>();
        ASSERT_NE(l, nullptr);
        h.tapScene(l->nextButton->position());
        h.settle();
    }
    // The effects played since the last call, each played plainly.
    Strings effectsSinceLastLook() {
        shelltest::expectEffectsPlayedPlainly(h);
        Strings played = h.audio().effectsPlayed();
        h.audio().clearCalls();
        return played;
    }
    Strings hostCallsSinceLastLook() {
        Strings calls = h.hostCalls();
        h.clearHostCalls();
        return calls;
    }

    harness::GameHarness h{GetParam()};
};

TEST_P(WholeGame, FromLaunchThroughEveryLevelBackToTheTitle) {
    // Launch: the title, with the background track looping.
    ASSERT_NE(h.screen<HelloWorld>(), nullptr);
    EXPECT_EQ(h.audio().musicFile(), "BG.mp3");
    EXPECT_TRUE(h.audio().musicLooping());
    EXPECT_FALSE(h.audio().musicPaused());
    h.audio().clearCalls();
    EXPECT_TRUE(hostCallsSinceLastLook().empty());

    // Title, character selection (the third character) and level selection with its ad.
    ASSERT_NE(shelltest::openLevelSelect(h, 3), nullptr);
    EXPECT_EQ(SELECTED_CHAR, 3);
    // The play button's sound, then the character tap's, which sounds twice.
    EXPECT_EQ(effectsSinceLastLook(), Strings(3, "Button.mp3"));
    EXPECT_EQ(hostCallsSinceLastLook(), Strings{"showInterstitial"});

    // Level 1 to its panel; next leads back to level selection, which asks for an ad.
    openLevel(1);
    {
        level1test::Level1Player p(h);
        ASSERT_NE(p.level(), nullptr);
        EXPECT_EQ(p.level()->characterBody->fileName(), "select_character_3.png");
        p.finishIntro();
        p.playToPanel();
    }
    tapNext<Level_Screen_1>();
    EXPECT_EQ(effectsSinceLastLook(), (Strings{"Button.mp3", "Complete.mp3"}));
    EXPECT_EQ(hostCallsSinceLastLook(), Strings{"showInterstitial"});

    // Level 2: a wall design chosen, the room photographed (the host is told), and on by the
    // level's own next button.
    openLevel(2);
    {
        level2test::Level2Player p(h);
        ASSERT_NE(p.level(), nullptr);
        p.finishIntro();
        p.applyThumb(Level_Screen_2::Wall, 2);
        EXPECT_EQ(p.sparkles().size(), 1u) << "the chosen design sparkles";
        p.tap(p.level()->cameraButton);
        EXPECT_TRUE(std::filesystem::exists(engine::Files::instance().saveFolder() + "/Image_Save.png"));
        p.tap(p.level()->nextButton);
        h.frames(2);   // the way on is asked for in the next frame
        h.settle();
    }
    EXPECT_EQ(effectsSinceLastLook(), (Strings{"Button.mp3", "Button.mp3", "Camera.mp3", "Button.mp3"}))
        << "the level button, the camera with its shutter, and the next button";
    EXPECT_EQ(hostCallsSinceLastLook(), (Strings{"SaveImageAndroidJNI(true)", "showInterstitial"}));

    // Level 3: the garden dug, sown, covered and watered.
    openLevel(3);
    {
        level3test::Level3Player p(h);
        ASSERT_NE(p.level(), nullptr);
        p.finishIntro();
        p.playToPanel();
    }
    tapNext<Level_Screen_3>();
    EXPECT_EQ(effectsSinceLastLook(), Strings{"Button.mp3"}) << "level 3 plays no sound of its own";
    EXPECT_EQ(hostCallsSinceLastLook(), Strings{"showInterstitial"});

    // Level 4: both loads sorted, washed and returned.
    openLevel(4);
    {
        level4test::Level4Player p(h);
        ASSERT_NE(p.level(), nullptr);
        p.finishIntro();
        p.sortAll();
        p.washLoad(level4test::C);
        p.washLoad(level4test::W);
        h.advance(2.6f);
    }
    tapNext<Level_Screen_4>();
    EXPECT_EQ(effectsSinceLastLook(), Strings{"Button.mp3"}) << "level 4's stars are silent";
    EXPECT_EQ(hostCallsSinceLastLook(), Strings{"showInterstitial"});

    // Level 5: sixteen clothes hung; its next button leads straight on to level 6, with no ad.
    openLevel(5);
    {
        level5test::Level5Player p(h);
        ASSERT_NE(p.level(), nullptr);
        p.finishIntro();
        p.playToPanel();
    }
    tapNext<Level_Screen_5>();
    EXPECT_EQ(effectsSinceLastLook(), Strings{"Button.mp3"}) << "level 5's stars are silent";
    EXPECT_TRUE(hostCallsSinceLastLook().empty()) << "the road from level 5 to level 6 passes no ad";

    // Level 6: the car washed; its next button closes the loop at the title.
    {
        level6test::Level6Player p(h);
        ASSERT_NE(p.level(), nullptr);
        EXPECT_EQ(p.level()->characterBody->fileName(), "select_character_3.png");
        p.finishIntro();
        p.playToPanel();
    }
    tapNext<Level_Screen_6>();
    EXPECT_EQ(effectsSinceLastLook(), Strings(8, "Complete.mp3"));
    EXPECT_TRUE(hostCallsSinceLastLook().empty());
    ASSERT_NE(h.screen<HelloWorld>(), nullptr) << "level 6's next leads to the title";

    // The track has played on throughout, and the title works as at the start.
    EXPECT_EQ(h.audio().musicFile(), "BG.mp3");
    EXPECT_FALSE(h.audio().musicPaused());
    h.backKey();
    EXPECT_EQ(hostCallsSinceLastLook(), Strings{"BackButtonClicked"});
    ASSERT_NE(shelltest::openCharacterSelect(h), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeGame, level6test::kScreens, shelltest::screenName);

}   // namespace
