// Scene transitions as they are drawn: a fade through black, and slides with both scenes on screen.
#include "tests/render/RenderFixture.h"

#include <algorithm>
#include <vector>

#include "engine/runner/SceneTransition.h"

namespace render_test {
namespace {

using engine::SceneTransition;

// Each test here starts one plain scene, shows a transition to another and reads single pixels of
// the frames drawn in between.
class TransitionDrawing : public RenderTest {};

TEST_F(TransitionDrawing, FadeDarkensTheOldSceneToBlackThenBrightensTheNewOne) {
    engine_.runner().start(solidScene("white.png", kWhite));
    engine_.frames(2);
    ASSERT_TRUE(colourNear(at(512, 384), kWhite));

    // The 40 sampled frames must outlast the half-second fade, because the last sample has to be
    // the finished red scene.
    engine_.runner().show(SceneTransition::fade(0.5f, solidScene("red.png", kRed)));
    std::vector<engine::Rgba8> seen;
    for (int i = 0; i < 40; ++i) {
        engine_.frames(1);
        seen.push_back(at(512, 384));
    }
    // First the white darkens (grey, never brighter than the frame before) ...
    std::size_t i = 0;
    int previous = 255;
    // Black is grey too, so the test for r above 0 is what ends this walk at the first black
    // frame; a reddish frame ends it as well.
    for (; i < seen.size() && seen[i].r == seen[i].g && seen[i].g == seen[i].b && seen[i].r > 0; ++i) {
        EXPECT_LE(seen[i].r, previous) << "frame " << i;
        previous = seen[i].r;
    }
    ASSERT_GT(i, 5u) << "the old scene did not fade over several frames";
    // ... down to black or nearly ...
    const auto darkest =
        std::min_element(seen.begin(), seen.end(), [](auto a, auto b) { return a.r + a.g + a.b < b.r + b.g + b.b; });
    // The sum may reach 72, which admits a darkest frame already faintly red, such as (60, 0, 0).
    // A grey (20, 20, 20) passes here but fails the green limit below.
    EXPECT_LE(darkest->r + darkest->g + darkest->b, 3 * 24) << *darkest;
    // ... then only red rises, never falling back, until the new scene shows in full.
    previous = 0;
    for (std::size_t k = static_cast<std::size_t>(darkest - seen.begin()); k < seen.size(); ++k) {
        EXPECT_LE(seen[k].g, 1) << "frame " << k;
        EXPECT_GE(seen[k].r, previous) << "frame " << k;
        previous = seen[k].r;
    }
    EXPECT_TRUE(colourNear(seen.back(), kRed));
    EXPECT_FALSE(engine_.inTransition());
}

// incomingFromRight picks the probe that must show the new scene midway. GoogleTest finds PrintTo
// by argument lookup and prints the name instead of raw bytes.
struct SlideCase {
    const char* name;
    SceneTransition::Kind kind;
    bool incomingFromRight;
    friend void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }
};

class SlideDrawing : public RenderTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideDrawing, MidwayBothScenesShareTheScreen) {
    const SlideCase& slide = GetParam();
    engine_.runner().start(solidScene("old.png", kGreen));
    engine_.frames(1);
    engine_.runner().show(SceneTransition::create(slide.kind, 0.5f, solidScene("new.png", kBlue)));
    // Half of the 0.5 s has passed, so the seam is somewhere mid-screen; probes near the two edges
    // need no exact position for it.
    engine_.advance(0.25f);

    const engine::Rgba8 left = at(60, 384), right = at(964, 384);
    EXPECT_TRUE(colourNear(slide.incomingFromRight ? right : left, kBlue));
    EXPECT_TRUE(colourNear(slide.incomingFromRight ? left : right, kGreen));

    // That makes 0.75 s in all, past the end of the slide.
    engine_.advance(0.5f);
    EXPECT_TRUE(colourNear(at(60, 384), kBlue));
    EXPECT_TRUE(colourNear(at(964, 384), kBlue));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlideDrawing,
                         ::testing::Values(SlideCase{"FromRight", SceneTransition::Kind::SlideInFromRight, true},
                                           SlideCase{"FromLeft", SceneTransition::Kind::SlideInFromLeft, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
}   // namespace render_test
