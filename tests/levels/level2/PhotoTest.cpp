// The camera, drawn for real: the photo file is an upright RGB PNG of the window's size showing
// the room without any control, the controls come back as they were, and the host hears once per
// photo whether it was written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/menu/Menu.h"
#include "engine/texture/Texture.h"
#include "tests/harness/Gpu.h"
#include "tests/harness/ObeyFilePermissions.h"
#include "tests/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

namespace fs = std::filesystem;
using harness::colourDistance;

// The mean colour of the 7 x 7 pixels around (x, y): labels and patterns average out alike in
// two pictures of the same thing.
engine::Rgba8 patchAt(const engine::Image& image, int x, int y) {
    int sum[3] = {0, 0, 0};
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const engine::Rgba8 c = harness::pixelAt(image, x + dx, y + dy);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    }
    return {static_cast<std::uint8_t>(sum[0] / 49), static_cast<std::uint8_t>(sum[1] / 49),
            static_cast<std::uint8_t>(sum[2] / 49), 255};
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    return engine::Files::readFile(path).value_or(std::vector<std::uint8_t>{});
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class Level2Photo : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        engine::Random::seed(1);
        ASSERT_TRUE(gpu.ok()) << "no headless GL context";
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.h.clearHostCalls();
    }
    std::string photoPath() const { return engine::Files::instance().saveFolder() + "/Image_Save.png"; }
    // Taps the camera, lets every pulse run out and returns the photo, decoded.
    std::optional<engine::Image> takePhoto() {
        p.tap(l->cameraButton);
        p.h.frames(30);
        const std::vector<std::uint8_t> png = bytesOf(photoPath());
        if (png.empty()) return std::nullopt;
        return engine::Png::decode(png.data(), png.size());
    }
    // Screen pixel of a scene point.
    std::pair<int, int> pixelOf(Vec2 scene) const {
        const Vec2 px = p.h.sceneToScreen(scene);
        return {static_cast<int>(px.x), static_cast<int>(px.y)};
    }
    engine::Rgba8 at(const engine::Image& image, Vec2 scene) const {
        const auto [x, y] = pixelOf(scene);
        return patchAt(image, x, y);
    }
    // Points of the room no control covers: the five furnishings, the wall, the floor, corners.
    std::vector<Vec2> roomPoints() const {
        std::vector<Vec2> points;
        for (const engine::Sprite* item : l->decorItem) points.push_back(item->position());
        points[2] = p.scenePoint({720, 351});   // the cupboard's left part, clear of the panel
        for (Vec2 design : {Vec2{600, 450}, Vec2{500, 120}, Vec2{20, 750}, Vec2{1016, 8}, Vec2{700, 700}})
            points.push_back(p.scenePoint(design));
        return points;
    }
    // The controls the photo leaves out, where they show on screen: whichever page of buttons and
    // of thumbnails the panel holds.
    std::vector<std::pair<std::string, const engine::Node*>> shownControls() const {
        std::vector<std::pair<std::string, const engine::Node*>> shown{
            {"panel", l->decorPanel},         {"camera", l->cameraButton},          {"next", l->nextButton},
            {"up arrow", l->categoryUpArrow}, {"down arrow", l->categoryDownArrow}, {"thumb up", l->thumbUpArrow},
            {"thumb down", l->thumbDownArrow}};
        const Vec2 parked = p.scenePoint(kParked);
        for (const CategoryInfo& c : kScreenOrder) {
            if (l->categoryButton[c.category]->position() != parked)
                shown.push_back({std::string(c.name) + " button", l->categoryButton[c.category]});
            for (int n = 1; n <= Level_Screen_2::THUMB_COUNT; ++n)
                if (l->decorThumb[c.category][n - 1]->position() != parked)
                    shown.push_back(
                        {std::string(c.name) + " thumbnail " + std::to_string(n), l->decorThumb[c.category][n - 1]});
        }
        return shown;
    }

    Level2Player p{GetParam()};
    harness::GpuSession gpu{p.h.screenSize()};
    Level_Screen_2* l = nullptr;
};

TEST_P(Level2Photo, IsAnUprightRgbPngOfTheWindowShowingTheRoomWithoutAnyControl) {
    p.openCategory(Level_Screen_2::Window);
    p.h.frames(30);
    const LevelLook before = lookOf(l);

    shelltest::pressNode(p.h, l->cameraButton);
    // Within the touch: the photo is written, the host told once, every control back as it was.
    EXPECT_EQ(p.h.hostCalls(), std::vector<std::string>{"SaveImageAndroidJNI(true)"});
    EXPECT_EQ(l->photoFile, photoPath());
    EXPECT_TRUE(sameLook(before, lookOf(l)));
    EXPECT_EQ(engine::TextureCache::instance().size(), 0u) << "the texture cache was not emptied";
    p.up(l->cameraButton->position());
    p.h.frames(30);

    const std::vector<std::uint8_t> png = bytesOf(photoPath());
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[24], 8) << "8 bits a channel";
    EXPECT_EQ(png[25], 2) << "RGB without alpha";
    const std::optional<engine::Image> photo = engine::Png::decode(png.data(), png.size());
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, GetParam().width);
    EXPECT_EQ(photo->height, GetParam().height);

    const std::optional<engine::Image> screen = gpu.lastFrame();
    ASSERT_TRUE(screen);
    // The same room as the screen, the right way up (the hanging light at the top, the bed at the
    // bottom)...
    for (Vec2 point : roomPoints())
        EXPECT_LE(colourDistance(at(*photo, point), at(*screen, point)), 6) << "room at " << point.x << ", " << point.y;
    // ...with nothing where the screen shows a control.
    for (const auto& [name, control] : shownControls())
        EXPECT_GT(colourDistance(at(*photo, p.itemPoint(control)), at(*screen, p.itemPoint(control))), 24)
            << name << " is in the photo";
    EXPECT_GT(colourDistance(at(*photo, p.itemPoint(l->settingsItem)), at(*screen, p.itemPoint(l->settingsItem))), 24)
        << "the settings item is in the photo";
}

// With the second page of buttons up and the last page of thumbnails (10 to 12) in the panel, the
// photo shows none of them either.
TEST_P(Level2Photo, LeavesOutTheSecondPageOfButtonsAndTheLastPageOfThumbnails) {
    p.openCategory(Level_Screen_2::W_light);
    p.pageThumbsDown(3);
    ASSERT_FALSE(l->categoryButtonPage);
    ASSERT_EQ(l->thumbPage[Level_Screen_2::W_light], 3);
    p.h.frames(30);
    const std::optional<engine::Image> photo = takePhoto();
    const std::optional<engine::Image> screen = gpu.lastFrame();
    ASSERT_TRUE(photo && screen);
    for (const auto& [name, control] : shownControls())
        EXPECT_GT(colourDistance(at(*photo, p.itemPoint(control)), at(*screen, p.itemPoint(control))), 24)
            << name << " is in the photo";
}

TEST_P(Level2Photo, LeavesOutTheMenuItemsWhereverTheOpenColumnHasThem) {
    const std::optional<engine::Image> folded = takePhoto();
    ASSERT_TRUE(folded);
    p.tapItem(l->settingsItem);
    p.h.frames(40);
    const std::optional<engine::Image> open = gpu.lastFrame();
    std::vector<Vec2> itemPlaces;
    for (const engine::PictureItem* item : {l->homeItem, l->musicItem, l->restartItem})
        itemPlaces.push_back(p.itemPoint(item));
    // The camera's touch folds the column first; the items are left out on their way.
    const std::optional<engine::Image> unfolded = takePhoto();
    ASSERT_TRUE(open && unfolded);
    for (Vec2 place : itemPlaces) {
        EXPECT_GT(colourDistance(at(*open, place), at(*unfolded, place)), 24)
            << "an item at " << place.y << " is in the photo";
        EXPECT_LE(colourDistance(at(*folded, place), at(*unfolded, place)), 6) << "the room at " << place.y;
    }
    EXPECT_TRUE(l->settingsClosed);
    EXPECT_EQ(p.h.countHostCalls("SaveImageAndroidJNI(true)"), 2);
}

TEST_P(Level2Photo, TwoPhotosLeaveOneFileTheSecondAndTellTheHostTwice) {
    const std::optional<engine::Image> first = takePhoto();
    ASSERT_TRUE(first);
    p.applyThumb(Level_Screen_2::Bad, 5);
    p.h.advance(2.5f);   // the sparkle has gone
    const std::optional<engine::Image> second = takePhoto();
    ASSERT_TRUE(second);
    EXPECT_EQ(namesIn(engine::Files::instance().saveFolder()), std::set<std::string>{"Image_Save.png"});
    EXPECT_EQ(p.h.hostCalls(), (std::vector<std::string>{"SaveImageAndroidJNI(true)", "SaveImageAndroidJNI(true)"}));
    // Low on the bed, below its label (which reads alike in both).
    const Vec2 bed = l->decorItem[1]->position() + Vec2{0, -65};
    EXPECT_GT(colourDistance(at(*first, bed), at(*second, bed)), 24) << "the second photo shows the new bed";
    const std::optional<engine::Image> screen = gpu.lastFrame();
    ASSERT_TRUE(screen);
    EXPECT_LE(colourDistance(at(*second, bed), at(*screen, bed)), 6);
}

TEST_P(Level2Photo, IntoAnUnwritableFolderKeepsTheOldFileAndTellsTheHostFalse) {
    const fs::path folder = fs::path(engine::Files::instance().saveFolder()) / "locked";
    fs::create_directories(folder);
    const std::string old = (folder / "Image_Save.png").string();
    const std::vector<std::uint8_t> oldBytes = {'o', 'l', 'd', ' ', 'p', 'h', 'o', 't', 'o'};
    ASSERT_TRUE(engine::Files::writeFileAtomically(old, oldBytes));
    const std::string saveFolder = engine::Files::instance().saveFolder();
    engine::Files::instance().setSaveFolder(folder.string());
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const LevelLook before = lookOf(l);
    {
        harness::ObeyFilePermissions obey;
        shelltest::pressNode(p.h, l->cameraButton);
    }
    chmod(folder.c_str(), 0755);
    engine::Files::instance().setSaveFolder(saveFolder);

    EXPECT_EQ(p.h.hostCalls(), std::vector<std::string>{"SaveImageAndroidJNI(false)"});
    EXPECT_EQ(bytesOf(old), oldBytes);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Image_Save.png"});
    EXPECT_TRUE(sameLook(before, lookOf(l))) << "the controls are back after a failed photo";
    // The level plays on.
    p.h.touchUp(0, 0);
    p.h.frames(30);
    p.openCategory(Level_Screen_2::Wall);
    EXPECT_EQ(l->categoryOpen[Level_Screen_2::Wall], 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level2Photo, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level2test
