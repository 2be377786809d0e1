// Level 5 with pictures of other sizes than the placeholder pack's, as an art pack may have
// them: the clothes line spans its four pages, 4096 design units, whatever the pixel width of
// "roop.png"; and where an arrow's box reaches over a thumbnail, the cloth that the arrow's touch
// also picks is let go when that finger lifts during the page step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

// A folder searched before the pack, holding one plain picture of the given pixel size.
class PictureFolder {
public:
    PictureFolder(const std::string& name, int width, int height) {
        std::string pattern = (std::filesystem::temp_directory_path() / "level5-pack-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        dir_ = pattern;
        engine::Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 180);
        const auto bytes = engine::Png::encodeRgba(image);
        if (!bytes || !engine::Files::writeFileAtomically(dir_ + "/" + name, *bytes)) {
            ADD_FAILURE() << "the test picture " << name << " could not be written";
            return;
        }
        std::vector<std::string> folders = engine::Files::instance().folders();
        folders.insert(folders.begin(), dir_);
        engine::Files::instance().setFolders(folders);
    }
    ~PictureFolder() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::string dir_;
};

// (screen, the picture's pixel width)
class RopePicture : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {};

TEST_P(RopePicture, TheLineSpansFourPagesOfTheDesignWidthWhateverThePicturesWidth) {
    Level5Player p(std::get<0>(GetParam()));
    const int pixels = std::get<1>(GetParam());
    PictureFolder pack("roop.png", pixels, 150);
    Level_Screen_5* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    ASSERT_FLOAT_EQ(l->rope->size().width, static_cast<float>(pixels)) << "the test pack's picture is the one drawn";
    const float unit = l->designScaleX;
    for (int page = 0; page < Level_Screen_5::PAGE_COUNT; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        p.pageTo(page);
        // The line starts at the first page's left edge and ends at the last page's right edge.
        const engine::Rect box = l->rope->bounds();
        EXPECT_NEAR(box.minX(), -1024.0f * page * unit, 0.5f);
        EXPECT_NEAR(box.maxX(), (4096.0f - 1024.0f * page) * unit, 0.5f);
    }
    EXPECT_NEAR(l->rope->scaleY() / l->designScaleY, 4096.0f / static_cast<float>(pixels), 1e-4f)
        << "the picture keeps its proportions";
}

INSTANTIATE_TEST_SUITE_P(Screens, RopePicture, testing::Combine(kScreens, testing::Values(4096, 3000, 2048)),
                         [](const testing::TestParamInfo<RopePicture::ParamType>& info) {
                             const harness::ScreenSize s = std::get<0>(info.param);
                             return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" +
                                 std::to_string(std::get<1>(info.param)) + "px";
                         });

// The next arrow drawn 300 pixels wide reaches over the panel's right thumbnail slot (x 752).
class WideArrow : public testing::TestWithParam<harness::ScreenSize> {};

TEST_P(WideArrow, AClothPickedByTheArrowsTouchIsLetGoWhenItsFingerLiftsDuringThePageStep) {
    Level5Player p(GetParam());
    PictureFolder pack("L5_next.png", 300, 110);
    Level_Screen_5* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    const int cloth = 2;   // batch 0 puts cloth 2 at x 752
    const Vec2 both = p.scene({790, 100});
    ASSERT_TRUE(l->ropeNextArrow->bounds().contains(both));
    ASSERT_TRUE(l->clothThumb[cloth]->bounds().contains(both));
    p.down(both);
    ASSERT_EQ(l->ropePage, 1) << "the touch pages the line";
    ASSERT_EQ(l->selectedItem, cloth) << "and picks the cloth under it";
    p.move(p.scene({600, 300}));
    p.up(p.scene({600, 300}));
    p.h.advance(1.1f);
    EXPECT_EQ(l->selectedItem, 0) << "the lift under the page step lets the cloth go";
    EXPECT_TRUE(l->clothThumb[cloth]->isVisible());
    expectAt(l->dragCloth[cloth], p.scene({5000, 5000}), "the drag copy parked");

    // A later drag elsewhere carries nothing.
    p.down(p.scene({512, 300}));
    p.move(p.scene({540, 320}));
    EXPECT_EQ(l->selectedItem, 0);
    expectAt(l->dragCloth[cloth], p.scene({5000, 5000}), "the drag copy still parked");
    p.up(p.scene({540, 320}));
}

INSTANTIATE_TEST_SUITE_P(Screens, WideArrow, kScreens, shelltest::screenName);

}   // namespace
}   // namespace level5test
