// Level selection is built with character 1's level buttons and switches them to the chosen
// character's before it is ever drawn: drawn for real, only the pictures it shows are decoded.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/texture/Texture.h"
#include "tests/harness/Gpu.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

TEST(PictureDecoding, LevelSelectionDecodesOnlyTheButtonsOfTheChosenCharacter) {
    harness::GameHarness h(kScreen16x9);
    harness::GpuSession gpu(h.screenSize());
    ASSERT_TRUE(gpu.ok());
    Select_Charactor* select = openCharacterSelect(h);
    ASSERT_NE(select, nullptr);
    tapNode(h, select->characterSprite[2]);
    h.frames(2);   // the slide has begun: both screens are drawn
    ASSERT_NE(runningTransition(h), nullptr);
    auto& cache = engine::TextureCache::instance();
    for (int level = 1; level <= 6; ++level) {
        const std::string unused = engine::format("ch_1_level_0%d.png", level);
        const std::string shown = engine::format("ch_3_level_0%d.png", level);
        ASSERT_TRUE(cache.contains(unused)) << unused;
        EXPECT_TRUE(cache.load(unused)->isWaitingToDecode()) << unused;
        EXPECT_FALSE(cache.load(shown)->isWaitingToDecode()) << shown;
    }
    h.settle();
    ASSERT_NE(h.screen<Level_Screen>(), nullptr);
    // Once the slide is over, the pictures that nothing uses are let go.
    EXPECT_FALSE(cache.contains("ch_1_level_01.png"));
    EXPECT_TRUE(cache.contains("ch_3_level_01.png"));
}

}   // namespace
}   // namespace shelltest
