// Playing level 2: the intro that holds the controls, the two pages of category buttons, each
// category's thumbnails paged to both ends, a thumbnail applied where the touch ends, the sound
// and pulse of every control, and the next button.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/menu/Menu.h"
#include "engine/runner/SceneTransition.h"
#include "shell/GameGlobals.h"
#include "tests/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

using leveltest::besideBox;
using leveltest::Side;
using shelltest::Scale2;

// Plays the level by simulated taps and counted frames, then reads the running nodes back and
// compares them with design points, once for each screen size. The fixture enters the level with
// the intro still running, so apart from the intro test each test calls finishIntro before its
// first tap. Page checks look at parked nodes as well as shown ones, so a thumbnail or button left
// in a slot by another page fails them. Checks that nothing happened take a snapshot with lookOf
// and compare it through sameLook after the frames have run. Recorded sounds and host calls pile
// up between steps, which is why they are cleared just before the action under test.
class Level2Play : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterLevel();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use l without
        // checking it again.
        ASSERT_NE(l, nullptr);
    }
    // MUSIC is global and outlives the fixture. ControlsSoundOnlyWithTheSoundOn ends with it at 0,
    // which must not carry over into tests that expect sounds.
    void TearDown() override { MUSIC = 1; }

    // Thumbnails 3p - 2 to 3p of `category` in the slots, top to bottom; every other thumbnail of
    // every category parked; the arrows' opacities as page p allows.
    void expectThumbPage(Category category, int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // The level counts thumbnail pages from 0, these helpers from 1.
        EXPECT_EQ(l->thumbPage[category], page - 1);
        for (const CategoryInfo& c : kScreenOrder) {
            for (int n = 1; n <= 12; ++n) {
                // Integer division groups the thumbnails by three: on page 2, thumbnails 4, 5 and
                // 6 give (n - 1) / 3 = 1. The remainder picks the slot, so thumbnail 5 gives 4 % 3
                // = 1, the middle one.
                const bool shown = c.category == category && (n - 1) / 3 == page - 1;
                EXPECT_TRUE(standsAt(l, l->decorThumb[c.category][n - 1], shown ? kThumbSlots[(n - 1) % 3] : kParked))
                    << c.name << " thumbnail " << n;
            }
        }
        // An arrow is dim only at its own end of the four pages; on pages 2 and 3 both are fully
        // opaque.
        EXPECT_EQ(l->thumbUpArrow->opacity(), page == 1 ? kDim : 255);
        EXPECT_EQ(l->thumbDownArrow->opacity(), page == 4 ? kDim : 255);
    }
    void expectOpen(Category category) {
        for (const CategoryInfo& c : kScreenOrder)
            EXPECT_EQ(l->categoryOpen[c.category], c.category == category ? 1 : 0) << c.name;
    }
    // The category buttons of page 1 (or 2) in the slots, the others parked, the arrows to match.
    void expectButtonPage(int page) {
        // Unlike thumbPage this is a flag, not an index: true means page 1 and false page 2.
        EXPECT_EQ(l->categoryButtonPage, page == 1);
        // i is a place on screen, so the button is found through kScreenOrder rather than by using
        // i as a category. On page 2, i = 4 gives 4 / 3 = 1 (shown) and 4 % 3 = 1 (middle slot).
        for (int i = 0; i < 6; ++i) {
            const bool shown = i / 3 == page - 1;
            EXPECT_TRUE(
                standsAt(l, l->categoryButton[kScreenOrder[i].category], shown ? kCategorySlots[i % 3] : kParked))
                << kScreenOrder[i].name << " button";
        }
        EXPECT_EQ(l->categoryUpArrow->opacity(), page == 1 ? kDim : 255);
        EXPECT_EQ(l->categoryDownArrow->opacity(), page == 2 ? kDim : 255);
    }
    // A tap that changes nothing but, where `pulses`, the control's own press pulse: no other
    // node, no state, no sound.
    void expectTapChangesNothing(const engine::Node* node, bool pulses, const char* what) {
        SCOPED_TRACE(what);
        p.h.frames(30);   // earlier pulses run out
        p.h.audio().clearCalls();
        const LevelLook before = lookOf(l);
        const float scale = node->scaleX();
        p.tap(node);
        // These few frames catch the pulse under way; much later the scale would be back at rest
        // and a pulse would go unseen.
        p.h.frames(4);
        if (pulses) {
            // Less-than suits only controls that shrink when pressed. The camera and next button
            // grow by 1.1 and would fail here.
            EXPECT_LT(node->scaleX(), scale) << "no pulse";
        } else {
            EXPECT_EQ(node->scaleX(), scale) << "a pulse";
        }
        // A LevelLook records each node's scale, so the comparison has to wait until the allowed
        // pulse is over.
        p.h.frames(30);
        EXPECT_TRUE(sameLook(before, lookOf(l)));
        EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
    }
    void expectNothingOpen() {
        for (const CategoryInfo& c : kScreenOrder) EXPECT_EQ(l->categoryOpen[c.category], 0) << c.name;
    }
    Scale2 design() const { return {l->designScaleX, l->designScaleY}; }
    // The scale at the far point of a press pulse: k times the resting scale, for each axis on its
    // own.
    Scale2 times(float k) const { return {k * l->designScaleX, k * l->designScaleY}; }

    // gtest sets the parameter before it constructs the fixture, so GetParam() may be used in a
    // member initializer.
    Level2Player p{GetParam()};
    // Set by SetUp and not owned here. The tests that settle after the next button no longer read
    // it.
    Level_Screen_2* l = nullptr;
};

TEST_P(Level2Play, TapsDuringTheIntroChangeNothingAndWorkOnceItEnds) {
    p.h.clearHostCalls();
    p.h.audio().clearCalls();
    const LevelLook before = lookOf(l);
    // The casts give the elements one type, which a braced list needs before a range-for can
    // deduce it.
    for (const engine::Node* control :
         {static_cast<const engine::Node*>(l->cameraButton), static_cast<const engine::Node*>(l->nextButton),
          static_cast<const engine::Node*>(l->categoryDownArrow),
          static_cast<const engine::Node*>(l->categoryButton[Level_Screen_2::Wall]),
          static_cast<const engine::Node*>(l->categoryButton[Level_Screen_2::Window]),
          static_cast<const engine::Node*>(l->categoryButton[Level_Screen_2::Bad])})
        p.tap(control);
    p.h.frames(12);
    // Six taps of two frames each and the 12 frames above make 24 frames. If the intro were over
    // by then, the checks below would say nothing about taps during it.
    ASSERT_EQ(l->currentStep, STEP_INTRO) << "the taps came too late to test the intro";
    EXPECT_TRUE(sameLook(before, lookOf(l)));
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
    EXPECT_TRUE(p.h.hostCalls().empty());
    EXPECT_FALSE(std::filesystem::exists(engine::Files::instance().saveFolder() + "/Image_Save.png"));
    EXPECT_EQ(shelltest::runningTransition(p.h), nullptr);
    EXPECT_EQ(p.level(), l);

    // The intro's end moves nothing: only the step changes.
    LevelLook lastOfIntro = lookOf(l);
    // Stepping one frame at a time leaves lastOfIntro holding the look of the very last intro
    // frame. The limit of 300 turns an intro that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 300 && l->currentStep == STEP_INTRO; ++i) {
        lastOfIntro = lookOf(l);
        p.h.frames(1);
    }
    ASSERT_EQ(l->currentStep, 0);
    // The step is the one field allowed to differ, so it is levelled out before the whole looks
    // are compared.
    lastOfIntro.currentStep = 0;
    EXPECT_TRUE(sameLook(lastOfIntro, lookOf(l)));

    // The same taps act at once after it.
    p.tap(l->categoryDownArrow);
    EXPECT_FALSE(l->categoryButtonPage);
    p.tap(l->cameraButton);
    // The list was cleared at the start of the test, so this also shows that the category arrow
    // and the taps during the intro told the host nothing.
    EXPECT_EQ(p.h.hostCalls(), std::vector<std::string>{"SaveImageAndroidJNI(true)"});
    p.tap(l->nextButton);
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
}

TEST_P(Level2Play, CategoryArrowsPageTheButtonsToBothEndsAndBack) {
    p.finishIntro();
    expectButtonPage(1);
    expectTapChangesNothing(l->categoryUpArrow, false, "the dim up arrow on page 1");

    p.h.audio().clearCalls();
    // The touch stays down until p.up below, so the sound and the page change checked next belong
    // to the start of the touch.
    shelltest::pressNode(p.h, l->categoryDownArrow);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    expectButtonPage(2);
    shelltest::expectPressPulse(p.h, {l->categoryDownArrow}, design(), times(0.9f), design());
    // Ends the held touch before the next control is pressed.
    p.up(l->categoryDownArrow->position());
    p.h.frames(1);
    expectTapChangesNothing(l->categoryDownArrow, false, "the dim down arrow on page 2");

    p.h.audio().clearCalls();
    shelltest::pressNode(p.h, l->categoryUpArrow);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    expectButtonPage(1);
    shelltest::expectPressPulse(p.h, {l->categoryUpArrow}, design(), times(0.9f), design());
    p.up(l->categoryUpArrow->position());
    p.h.frames(1);
    // Nothing was opened by the arrows.
    expectNothingOpen();
    EXPECT_TRUE(standsAt(l, l->thumbUpArrow, kParked));
}

TEST_P(Level2Play, EachCategoryPagesItsThumbnailsToBothEndsAndBack) {
    p.finishIntro();
    for (const CategoryInfo& c : kScreenOrder) {
        SCOPED_TRACE(c.name);
        p.openCategory(c.category);
        // The previous category is never closed by hand, so from the second round on this also
        // checks that opening one closes the other.
        expectOpen(c.category);
        EXPECT_EQ(l->decorPanel->fileName(), "side_pnl_2.png");
        EXPECT_TRUE(standsAt(l, l->thumbUpArrow, {818, 605}));
        EXPECT_TRUE(standsAt(l, l->thumbDownArrow, {818, 154}));
        expectThumbPage(c.category, 1);
        for (int page = 2; page <= 4; ++page) {
            p.pageThumbsDown();
            expectThumbPage(c.category, page);
        }
        // A dim thumbnail arrow still pulses when tapped, whereas a dim category arrow does not;
        // hence true here and false in the test of the category arrows.
        expectTapChangesNothing(l->thumbDownArrow, true, "down on page 4");
        for (int page = 3; page >= 1; --page) {
            p.pageThumbsUp();
            expectThumbPage(c.category, page);
        }
        expectTapChangesNothing(l->thumbUpArrow, true, "up on page 1");
    }
}

TEST_P(Level2Play, ACategoryAlwaysOpensOnItsFirstPage) {
    p.finishIntro();
    p.openCategory(Level_Screen_2::Wall);
    p.pageThumbsDown(2);
    expectThumbPage(Level_Screen_2::Wall, 3);
    p.openCategory(Level_Screen_2::Window);
    expectOpen(Level_Screen_2::Window);
    expectThumbPage(Level_Screen_2::Window, 1);
    // Wall was left on page 3, so page 1 here shows that opening resets the page rather than
    // remembering it.
    p.openCategory(Level_Screen_2::Wall);
    expectThumbPage(Level_Screen_2::Wall, 1);
    // Also when it is open already.
    p.pageThumbsDown(3);
    p.openCategory(Level_Screen_2::Wall);
    expectThumbPage(Level_Screen_2::Wall, 1);
}

// Every thumbnail of every category, page by page: the last of each page and of the category
// included, and 10 to 12, whose pictures carry two digits where their own names have three.
TEST_P(Level2Play, EveryThumbnailChangesItsFurnishingWhereTheTouchEndsWithASparkle) {
    p.finishIntro();
    // Runs on through all categories, because earlier sparkles stay in the level.
    std::size_t sparkleCount = 0;
    for (const CategoryInfo& c : kScreenOrder) {
        p.openCategory(c.category);
        for (int n = 1; n <= Level_Screen_2::THUMB_COUNT; ++n) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
            // Thumbnails 4, 7 and 10 begin a new page. Thumbnail 1 also gives n % 3 == 1 but is
            // left out, since opening the category already shows its page.
            if (n > 1 && n % 3 == 1) p.pageThumbsDown();
            ASSERT_EQ(l->thumbPage[c.category], (n - 1) / 3);
            const engine::Sprite* item = l->itemOf(c.category);
            const engine::Sprite* thumb = l->decorThumb[c.category][n - 1];
            ASSERT_TRUE(standsAt(l, thumb, kThumbSlots[(n - 1) % 3]));
            const std::string before = item->fileName();
            p.h.audio().clearCalls();

            p.down(thumb->position());
            p.h.frames(1);
            EXPECT_EQ(item->fileName(), before) << "applied when the touch began";
            // No frame runs between this and the checks below, so the new picture and the sparkle
            // must come within the end of the touch itself.
            p.up(thumb->position());
            // The number is padded to two digits: 7 ends in _07.png, 10 in _10.png.
            const std::string want = std::string(c.variantStem) + (n < 10 ? "_0" : "_") + std::to_string(n) + ".png";
            EXPECT_EQ(item->fileName(), want);
            EXPECT_EQ(item->opacity(), 255);
            EXPECT_FLOAT_EQ(item->scaleX(), l->designScaleX);
            EXPECT_FLOAT_EQ(item->scaleY(), l->designScaleY);
            const std::vector<const engine::ParticleSystem*> sparkles = p.sparkles();
            // gtest evaluates each argument once, so the increment inside the assertion counts one
            // sparkle per thumbnail.
            ASSERT_EQ(sparkles.size(), ++sparkleCount) << "one sparkle a thumbnail, and every one stays";
            const engine::ParticleSystem* sparkle = sparkles.back();
            EXPECT_TRUE(madeFrom(sparkle, c.sparkleFile)) << "not made from " << c.sparkleFile;
            EXPECT_EQ(sparkle->position(), item->position());
            // Both axes are compared with designScaleY: the sparkle is scaled evenly, while the
            // furnishing above has a scale for each axis.
            EXPECT_FLOAT_EQ(sparkle->scaleX(), l->designScaleY);
            EXPECT_FLOAT_EQ(sparkle->scaleY(), l->designScaleY);
            EXPECT_EQ(sparkle->z(), 6);
            shelltest::expectPressPulse(p.h, {thumb}, design(), times(0.9f), design());
            EXPECT_TRUE(p.h.audio().effectsPlayed().empty()) << "a thumbnail is silent";
        }
    }
    // After all the changes of picture the wall and the first furnishing must still stand at their
    // design points.
    EXPECT_TRUE(standsAt(l, l->wallLayer, {512, 384}));
    EXPECT_TRUE(standsAt(l, l->decorItem[0], {260.415131f, 485.832825f}));
}

// A control answers to its own box, read from the running node: a touch two units inside any of
// its four edges counts (the control pulses), one three units outside changes nothing at all.
TEST_P(Level2Play, EachControlAnswersUpToTheEdgesOfItsBoxAndNotBeyond) {
    p.finishIntro();
    p.openCategory(Level_Screen_2::Window);
    // Opening a category brings the thumbnail arrows and thumbnails out of their parked place, so
    // that there is a box to touch.
    p.pageThumbsDown();
    struct Control {
        const char* what;
        // A function rather than a stored pointer, because a tap inside the box can change which
        // node plays the part; it is asked again for each side.
        const engine::Node* (*node)(const Level_Screen_2*);
    };
    const Control controls[] = {
        {"the live category arrow",
         [](const Level_Screen_2* g) -> const engine::Node* {
             // Each tap inside turns the page and dims the arrow just used, so the live one
             // alternates. Four sides mean four turns, which end on the page they began on.
             return g->categoryButtonPage ? g->categoryDownArrow : g->categoryUpArrow;
         }},
        {"the top category button",
         [](const Level_Screen_2* g) -> const engine::Node* {
             // Place 0 is the top button of page 1 and place 3 the top button of page 2.
             return g->categoryButton[kScreenOrder[g->categoryButtonPage ? 0 : 3].category];
         }},
        {"the thumbnail down arrow", [](const Level_Screen_2* g) -> const engine::Node* { return g->thumbDownArrow; }},
        {"the thumbnail up arrow", [](const Level_Screen_2* g) -> const engine::Node* { return g->thumbUpArrow; }},
        {"the lowest thumbnail in the panel",
         [](const Level_Screen_2* g) -> const engine::Node* {
             // Index page * 3 + 2 is the last of a page's three thumbnails: 2 on page 0, 5 on page
             // 1.
             for (const CategoryInfo& c : kScreenOrder)
                 if (g->categoryOpen[c.category] == 1)
                     return g->decorThumb[c.category][g->thumbPage[c.category] * 3 + 2];
             return nullptr;
         }},
        {"the camera", [](const Level_Screen_2* g) -> const engine::Node* { return g->cameraButton; }},
    };
    for (const Control& control : controls) {
        for (const Side side : {Side::Right, Side::Left, Side::Above, Side::Below}) {
            SCOPED_TRACE(std::string(control.what) + ", side " + std::to_string(static_cast<int>(side)));
            const engine::Node* node = control.node(l);
            ASSERT_NE(node, nullptr);
            p.h.frames(30);   // earlier pulses run out
            // Read only once the node is at rest, since a pulse changes its scale and with it the
            // box.
            const engine::Rect box = node->bounds();
            const float scale = node->scaleX();

            const LevelLook before = lookOf(l);
            // Earlier sides of the camera have already taken photos, so the count is compared with
            // its value before the tap rather than with zero.
            const int photos = p.h.countHostCalls("SaveImageAndroidJNI(true)");
            // The outside tap comes first, while the snapshot still holds; the inside tap may
            // open, page or photograph something.
            p.tap(besideBox(box, {}, side, 3));
            p.h.frames(3);
            EXPECT_TRUE(sameLook(before, lookOf(l))) << "three units outside";
            EXPECT_EQ(p.h.countHostCalls("SaveImageAndroidJNI(true)"), photos);

            p.tap(besideBox(box, {}, side, -2));
            p.h.frames(3);
            // The absolute difference covers controls that shrink and the camera, which grows. At
            // a resting scale of 1, a pulse to 0.9 moves up to 0.1, well past the 0.01 asked for.
            EXPECT_GT(std::fabs(node->scaleX() - scale), 0.01f * scale) << "two units inside: no pulse";
        }
    }
}

TEST_P(Level2Play, OnlyWhereATouchEndsDecidesWhichThumbnailApplies) {
    p.finishIntro();
    p.openCategory(Level_Screen_2::Bad);
    engine::Sprite* bed = l->decorItem[1];
    const engine::Sprite* first = l->decorThumb[Level_Screen_2::Bad][0];
    const engine::Sprite* second = l->decorThumb[Level_Screen_2::Bad][1];
    // Begun on a thumbnail, ended on the room: nothing.
    p.down(first->position());
    p.h.frames(1);
    p.up(p.scenePoint({500, 420}));
    p.h.frames(1);
    EXPECT_EQ(bed->fileName(), "bad_01.png");
    // The bed starts as bad_01.png, the same picture the first thumbnail applies, so the file name
    // alone could not show a wrong hit. The missing sparkle does.
    EXPECT_TRUE(p.sparkles().empty());
    // Begun on the room, ended on a thumbnail: that thumbnail.
    p.down(p.scenePoint({500, 420}));
    p.h.frames(1);
    p.up(second->position());
    EXPECT_EQ(bed->fileName(), "bad_02.png");
    EXPECT_EQ(p.sparkles().size(), 1u);
    // The variant already shown again: the same picture and one more sparkle.
    p.tap(second);
    EXPECT_EQ(bed->fileName(), "bad_02.png");
    EXPECT_EQ(p.sparkles().size(), 2u);
    // The thumbnails of a category that is not open stand parked and are never hit.
    p.openCategory(Level_Screen_2::Window);
    // The position is read after Window has opened, so this touch ends at the parked point, right
    // on the hidden thumbnail, and still must not apply it.
    p.up(second->position());
    EXPECT_EQ(bed->fileName(), "bad_02.png");
}

TEST_P(Level2Play, WallDesignOneReplacesTheBuildWallForGood) {
    p.finishIntro();
    p.applyThumb(Level_Screen_2::Wall, 1);
    EXPECT_EQ(l->wallLayer->fileName(), "wall_design_01.png");
    // Variant 1 is applied a second time here and then each of the others, since none of them may
    // bring the build wall back.
    for (int n = 1; n <= 12; ++n) {
        p.applyThumb(Level_Screen_2::Wall, n);
        EXPECT_NE(l->wallLayer->fileName(), "L2_bg_02.png") << n;
    }
}

// Only the category arrows, the camera and the next button sound, and only while the sound is on.
TEST_P(Level2Play, ControlsSoundOnlyWithTheSoundOn) {
    p.finishIntro();
    // Sound on comes first because the second round switches it off through the menu, and nothing
    // in this test switches it on again.
    for (int music : {1, 0}) {
        SCOPED_TRACE("MUSIC " + std::to_string(music));
        if (music == 0) {
            // The sound switch, as the player turns it off: the column opens, the music item.
            p.tapItem(l->settingsItem);
            p.h.frames(40);
            p.tapItem(l->musicItem);
            ASSERT_EQ(MUSIC, 0);
        }
        // Cleared after the switch, so that sounds from the menu taps do not count.
        p.h.audio().clearCalls();
        p.tap(l->categoryDownArrow);
        // The category has to be open before its thumbnail and the thumbnail arrows are tapped;
        // until then they are parked. It opens on page 1, where index 2 is the lowest slot.
        p.tap(l->categoryButton[Level_Screen_2::Cupbord]);
        p.tap(l->decorThumb[Level_Screen_2::Cupbord][2]);
        p.tap(l->thumbDownArrow);
        p.tap(l->thumbUpArrow);
        // Brings back page 1 of the buttons, so the second round starts from the same page as the
        // first.
        p.tap(l->categoryUpArrow);
        p.tap(l->cameraButton);
        const std::vector<std::string> on{"Button.mp3", "Button.mp3", "Button.mp3", "Camera.mp3"};
        EXPECT_EQ(p.h.audio().effectsPlayed(), music ? on : std::vector<std::string>{});
        shelltest::expectEffectsPlayedPlainly(p.h);
    }
    // Silent or not, each camera tap took its photo.
    EXPECT_EQ(p.h.countHostCalls("SaveImageAndroidJNI(true)"), 2);
    p.h.audio().clearCalls();
    // MUSIC is still 0 from the second round, so the next button has to be silent as well.
    p.tap(l->nextButton);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
}

TEST_P(Level2Play, EveryControlPulsesByItsOwnFactor) {
    p.finishIntro();
    p.openCategory(Level_Screen_2::Window);
    // Lets the pulse from opening the category run out, so that the first measured pulse starts at
    // the resting scale.
    p.h.frames(30);
    struct Pulse {
        const engine::Node* control;
        float k;
    };
    // The next button comes last because it leaves the level. Pressing the Bad button opens
    // another category, which keeps the thumbnail arrows in the panel for the presses after it.
    for (const Pulse& pulse : {Pulse{l->categoryButton[Level_Screen_2::Bad], 0.9f}, Pulse{l->thumbDownArrow, 0.9f},
                               Pulse{l->thumbUpArrow, 0.9f}, Pulse{l->cameraButton, 1.1f},
                               Pulse{l->categoryDownArrow, 0.9f}, Pulse{l->nextButton, 1.1f}}) {
        shelltest::pressNode(p.h, pulse.control);
        shelltest::expectPressPulse(p.h, {pulse.control}, design(), times(pulse.k), design());
        p.up(pulse.control->position());
        p.h.frames(1);
    }
}

TEST_P(Level2Play, NextButtonFadesToLevelSelectionFromTheNextFrame) {
    p.finishIntro();
    p.h.clearHostCalls();
    p.h.audio().clearCalls();
    shelltest::pressNode(p.h, l->nextButton);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    EXPECT_EQ(shelltest::runningTransition(p.h), nullptr) << "the fade starts in a later frame";
    EXPECT_TRUE(p.h.hostCalls().empty()) << "level selection is not built within the touch";
    // The fade is expected within two frames of the press, with the touch still held down.
    p.h.frames(2);
    engine::SceneTransition* fade = shelltest::runningTransition(p.h);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), engine::SceneTransition::Kind::FadeThroughBlack);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    // Ends the held touch at the corner of the screen, without reading the button while the fade
    // runs.
    p.h.touchUp(0, 0);
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
    // The list was cleared before the press, so the whole way to level selection makes exactly
    // this one host call.
    EXPECT_EQ(p.h.hostCalls(), std::vector<std::string>{"showInterstitial"});
}

// Runs each test once for every size in kScreens, so positions and scales are checked on several
// screen shapes.
INSTANTIATE_TEST_SUITE_P(Screens, Level2Play, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level2test
