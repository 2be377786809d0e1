// Level 2 drawn for real: the room furnished with the side panel open, and the photo the camera
// took of it. Both are saved as PNGs (see harness::screenshotPath).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/levels/LevelScreenshots.h"
#include "tests/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

namespace fs = std::filesystem;

using Screenshots = LevelScreenshots<Level2Player, Level_Screen_2>;

TEST_F(Screenshots, Level2FurnishedAndItsPhoto) {
    p.finishIntro();
    p.applyThumb(Level_Screen_2::Wall, 5);
    p.applyThumb(Level_Screen_2::Window, 3);
    p.applyThumb(Level_Screen_2::Bad, 7);
    p.applyThumb(Level_Screen_2::Cupbord, 11);
    p.applyThumb(Level_Screen_2::H_light, 2);
    p.applyThumb(Level_Screen_2::W_light, 9);
    p.h.advance(0.3f);   // the last sparkles glitter
    EXPECT_EQ(l->wallLayer->fileName(), "wall_design_05.png");
    EXPECT_GT(harness::colourDistance(at(l->decorItem[1]->position() + Vec2{0, -65}), at(p.scenePoint({500, 120}))), 30)
        << "the bed is drawn";
    keep("level2_furnished.png");

    p.tap(l->cameraButton);
    ASSERT_EQ(p.h.hostCalls().back(), "SaveImageAndroidJNI(true)");
    const fs::path photo = harness::screenshotPath("level2_photo.png");
    fs::copy_file(l->photoFile, photo, fs::copy_options::overwrite_existing);
    EXPECT_GT(fs::file_size(photo), 0u);
}

}   // namespace
}   // namespace level2test
