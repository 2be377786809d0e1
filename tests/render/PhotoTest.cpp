// The photo path: the running scene drawn off-screen at the window's size, read back upright and
// saved as an 8-bit RGB PNG through a temporary file.
#include "tests/render/RenderFixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "tests/harness/ObeyFilePermissions.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::OffscreenTarget;

constexpr harness::ScreenSize kWide{1366, 768};

class Photo : public RenderTest {
protected:
    Photo() : RenderTest(kWide) {}

    // Red over the top quarter of the screen, blue over the bottom quarter, black between.
    void runTwoBandScene() {
        engine::Scene* scene = engine::Scene::create();
        const engine::Size visible = engine_.runner().visibleSize();
        engine::Sprite* top = solidSprite("top.png", 16, 16, kRed, {visible.width / 2, visible.height * 7 / 8});
        top->setScale(visible.width / 16, visible.height / 4 / 16);
        engine::Sprite* bottom = solidSprite("bottom.png", 16, 16, kBlue, {visible.width / 2, visible.height / 8});
        bottom->setScale(visible.width / 16, visible.height / 4 / 16);
        scene->addChild(top);
        scene->addChild(bottom);
        engine_.runner().start(scene);
        engine_.frames(1);
    }

    // The window-sized photo of the running scene, saved at `path`.
    bool takePhoto(const std::string& path) {
        const engine::Size pixels = engine_.runner().pixelSize();
        OffscreenTarget* photo =
            OffscreenTarget::create(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        return photo && photo->render(engine_.runner().shownScene()) && photo->savePng(path);
    }

    static std::set<std::string> namesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }

    static std::vector<std::uint8_t> bytesOf(const std::string& path) {
        return Files::readFile(path).value_or(std::vector<std::uint8_t>{});
    }
};

TEST_F(Photo, IsAnUprightRgbPngOfTheWindowsSize) {
    runTwoBandScene();
    const std::string path = Files::instance().saveFolder() + "/Image_Save.png";
    ASSERT_TRUE(takePhoto(path));

    const std::vector<std::uint8_t> png = bytesOf(path);
    ASSERT_GT(png.size(), 33u);
    // IHDR: bit depth 8, colour type 2 (RGB, no alpha).
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    std::optional<engine::Image> image = engine::Png::decode(png.data(), png.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kWide.width);
    EXPECT_EQ(image->height, kWide.height);
    EXPECT_TRUE(colourNear(harness::pixelAt(*image, 10, 10), kRed));
    EXPECT_TRUE(colourNear(harness::pixelAt(*image, kWide.width - 10, 10), kRed));
    EXPECT_TRUE(colourNear(harness::pixelAt(*image, 683, 384), kBlack));
    EXPECT_TRUE(colourNear(harness::pixelAt(*image, 10, kWide.height - 10), kBlue));
    EXPECT_TRUE(colourNear(harness::pixelAt(*image, kWide.width - 10, kWide.height - 10), kBlue));
}

TEST_F(Photo, ReplacesTheOldPictureAndLeavesTheWindowsFrameAlone) {
    runTwoBandScene();
    const std::string path = Files::instance().saveFolder() + "/Image_Save.png";
    ASSERT_TRUE(Files::writeFileAtomically(path, {'o', 'l', 'd'}));
    const std::set<std::string> before = namesIn(Files::instance().saveFolder());
    ASSERT_TRUE(takePhoto(path));
    std::vector<std::uint8_t> png = bytesOf(path);
    EXPECT_TRUE(engine::Png::decode(png.data(), png.size()));
    // The photo went to its own target: the window still shows the frame drawn before it.
    EXPECT_TRUE(colourNear(gpu_.pixel(10, 10), kRed));
    EXPECT_TRUE(colourNear(gpu_.pixel(10, kWide.height - 10), kBlue));
    // Nothing but the picture is left in the folder (no temporary file).
    EXPECT_EQ(namesIn(Files::instance().saveFolder()), before);
}

TEST_F(Photo, SaveIntoAnUnwritableFolderFailsAndKeepsTheOldFile) {
    runTwoBandScene();
    const fs::path folder = fs::path(Files::instance().saveFolder()) / "locked";
    fs::create_directories(folder);
    const std::string path = (folder / "Image_Save.png").string();
    const std::vector<std::uint8_t> old = {'o', 'l', 'd', ' ', 'p', 'h', 'o', 't', 'o'};
    ASSERT_TRUE(Files::writeFileAtomically(path, old));
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    {
        harness::ObeyFilePermissions obey;
        EXPECT_FALSE(takePhoto(path));
    }
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(Photo, SaveBeforeAnythingWasDrawnFails) {
    OffscreenTarget* photo = OffscreenTarget::create(kWide.width, kWide.height);
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->savePng(Files::instance().saveFolder() + "/Image_Save.png"));
    EXPECT_FALSE(fs::exists(Files::instance().saveFolder() + "/Image_Save.png"));
}

// Without a GPU (the null renderer of logic tests) the photo is a black picture of the right size.
TEST(PhotoWithoutGpu, IsBlackAndOfTheRequestedSize) {
    harness::EngineHarness engine(kWide);
    engine.runner().start(engine::Scene::create());
    engine.frames(1);
    OffscreenTarget* photo = OffscreenTarget::create(kWide.width, kWide.height);
    ASSERT_TRUE(photo->render(engine.runner().shownScene()));
    ASSERT_TRUE(photo->image());
    EXPECT_EQ(photo->image()->width, kWide.width);
    EXPECT_EQ(photo->image()->height, kWide.height);
    const auto& rgba = photo->image()->rgba;
    ASSERT_EQ(rgba.size(), std::size_t(kWide.width) * kWide.height * 4);
    bool black = true;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        black = black && rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
    EXPECT_TRUE(black);
}

}   // namespace
}   // namespace render_test
