// The photo: the running scene drawn without the level's controls into an off-screen target of
// the window's size and saved as an RGB PNG in the app's writable folder; then the host app is
// told whether it was written. All of it runs inside the camera's touch, so no frame is ever
// drawn with the controls hidden.
#include "bridge/AdCall_Jni.h"
#include "engine/files/Files.h"
#include "engine/menu/Menu.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture.h"
#include "levels/level2/Level2Layout.h"
#include "levels/level2/Level_Screen_2.h"

using namespace level2;

std::vector<engine::Node*> Level_Screen_2::photoControls() const {
    std::vector<engine::Node*> controls{decorPanel};
    for (const CategoryLayout& row : kCategories) controls.push_back(categoryButton[row.category]);
    for (engine::Node* arrow : {categoryUpArrow, categoryDownArrow, thumbUpArrow, thumbDownArrow})
        controls.push_back(arrow);
    // Number by number, and for each number the categories in screen order.
    for (int n = 1; n <= THUMB_COUNT; ++n)
        for (const CategoryLayout& row : kCategories) controls.push_back(decorThumb[row.category][n - 1]);
    for (engine::Node* node : {static_cast<engine::Node*>(nextButton), static_cast<engine::Node*>(cameraButton)})
        controls.push_back(node);
    // The menu itself stays; its items go, wherever they are on their way.
    for (engine::Node* item : {restartItem, musicItem, homeItem, settingsItem}) controls.push_back(item);
    return controls;
}

void Level_Screen_2::ScreenShot() {
    playEffect(CAMERA_SOUND);
    const std::vector<engine::Node*> controls = photoControls();
    for (engine::Node* control : controls) control->setVisible(false);
    // Pictures already on sprites stay; every later load reads its file again.
    engine::TextureCache::instance().clear();

    const engine::Size window = engine::SceneRunner::instance().pixelSize();
    // Let go at the end of the frame, once the capture is over.
    engine::OffscreenTarget* target =
        engine::OffscreenTarget::create(static_cast<int>(window.width), static_cast<int>(window.height));
    const bool drawn = target && target->render(parent());
    photoFile = engine::Files::instance().saveFolder() + PHOTO_FILE_NAME;
    // The save writes through a temporary file, so a failed photo leaves the previous one whole.
    const bool saved = drawn && target->savePng(photoFile);

    for (engine::Node* control : controls) control->setVisible(true);
    // The host hears whether the photo was really written, so it is never told of one that
    // does not exist.
    AdCall_Jni::SaveImageToJNI(saved);
}
