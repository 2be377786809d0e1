// Real pixels of the three shell screens, drawn by the GLES2 renderer on a headless context.
// Each picture is saved as a PNG: into $GAME_SCREENSHOT_DIR when set (the README's pictures are
// made that way), else into the test's temporary folder.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Random.h"
#include "engine/image/Image.h"
#include "tests/harness/Gpu.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using harness::GameHarness;

using harness::screenshotPath;

// Distinct colours over a coarse grid: a drawn screen has many, a blank one has one.
std::size_t coarseColours(const engine::Image& image) {
    std::set<unsigned> colours;
    for (int y = 0; y < image.height; y += 16) {
        for (int x = 0; x < image.width; x += 16) {
            const engine::Rgba8 c = harness::pixelAt(image, x, y);
            colours.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
        }
    }
    return colours.size();
}

void saveAndCheck(const harness::GpuSession& gpu, const std::string& name) {
    const std::optional<engine::Image> frame = gpu.lastFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 1024);
    EXPECT_EQ(frame->height, 768);
    EXPECT_GT(coarseColours(*frame), 8u) << name << " looks blank";
    const std::string path = screenshotPath(name);
    ASSERT_TRUE(gpu.saveScreenshot(path)) << path;
    std::optional<engine::Image> saved = engine::Png::decodeFile(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->rgba, frame->rgba);
}

TEST(Screenshots, TitleCharacterAndLevelSelectionAreDrawnAndSaved) {
    engine::Random::seed(7);
    GameHarness h(shelltest::kScreen4x3);
    harness::GpuSession gpu(shelltest::kScreen4x3);
    ASSERT_TRUE(gpu.ok());

    h.advance(1.6f);   // the title has fallen in
    saveAndCheck(gpu, "title.png");

    ASSERT_NE(shelltest::openCharacterSelect(h), nullptr);
    h.advance(1.0f);
    saveAndCheck(gpu, "character_select.png");

    Select_Charactor* select = h.screen<Select_Charactor>();
    shelltest::tapNode(h, select->characterSprite[1]);
    h.settle();
    ASSERT_NE(h.screen<Level_Screen>(), nullptr);
    h.advance(0.5f);
    saveAndCheck(gpu, "level_select.png");
}

}   // namespace
