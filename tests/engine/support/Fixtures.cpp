/*
 * Gives the engine tests their pictures, a screen that records input and a way to install a
 * recording renderer. Pictures are encoded and written as files, so tests go through the engine's
 * own file search and PNG reading. The recording layer hooks its handlers into the runner's input
 * router while it is being built, so a runner must be set up first; EngineTest's harness does that
 * before its test body starts.
 */
#include "tests/engine/support/Fixtures.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/runner/SceneRunner.h"

namespace enginetest {

std::string writePng(const std::string& dir, const std::string& name, int w, int h, unsigned char r, unsigned char g,
                     unsigned char b) {
    engine::Image image;
    image.width = w;
    image.height = h;
    // The cast comes first so the whole product is computed as size_t. A 40 × 20 picture needs 40
    // * 20 * 4 = 3200 bytes.
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    auto bytes = engine::Png::encodeRgba(image);
    EXPECT_TRUE(bytes.has_value());
    std::string path = dir + "/" + name;
    // If encoding failed, the check above has already recorded it; value_or lets the test carry on
    // where value() would throw.
    EXPECT_TRUE(engine::Files::writeFileAtomically(path, bytes.value_or(std::vector<std::uint8_t>{})));
    return path;
}

PictureFolder::PictureFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-pictures-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern itself holds the folder's real
    // name afterwards.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    dir_ = pattern;
    writePng(dir_, "a.png", 40, 20);
    writePng(dir_, "b.png", 30, 60);
    writePng(dir_, "c.png", 10, 10);
    writePng(dir_, "btn.png", 100, 50);
    writePng(dir_, "btn_on.png", 100, 50, 10, 10, 10);
    for (int i = 0; i < 4; ++i) writePng(dir_, engine::format("f%d.png", i), 8, 8);
    // EngineTest declares its harness before this folder, so the harness's setFolders call has
    // already run when the folder is added.
    engine::Files::instance().addFolder(dir_);
}

PictureFolder::~PictureFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

// Returns null if building fails. Otherwise the layer is let go at the end of the frame, so the
// caller must add it to a parent or hold it before then.
RecordingLayer* RecordingLayer::create(bool claimTouches) {
    auto* layer = new RecordingLayer;
    if (!layer->initRecording(claimTouches)) {
        delete layer;
        return nullptr;
    }
    layer->letGoAtFrameEnd();
    return layer;
}

bool RecordingLayer::initRecording(bool claimTouches) {
    if (!Layer::build()) return false;
    claim = claimTouches;
    auto& dispatcher = engine::SceneRunner::instance().input();
    touchListener = engine::TouchHandler::create();
    touchListener->touchBegan = [this](engine::Touch* t, engine::Event*) {
        const engine::Vec2 p = t->glPoint();
        events.push_back("began " + std::to_string(static_cast<int>(p.x)) + " " +
                         std::to_string(static_cast<int>(p.y)));
        // Read at each touch rather than captured by value, so a test can change claim after the
        // layer is built.
        return claim;
    };
    touchListener->touchMoved = [this](engine::Touch*, engine::Event*) { events.push_back("moved"); };
    touchListener->touchEnded = [this](engine::Touch*, engine::Event*) { events.push_back("ended"); };
    dispatcher.listen(touchListener, this);
    keyListener = engine::KeyHandler::create();
    keyListener->keyReleased = [this](int code, engine::Event*) { events.push_back("key " + std::to_string(code)); };
    dispatcher.listen(keyListener, this);
    return true;
}

// Runs no frame itself; the caller steps the harness. The scene keeps the layer, so the returned
// pointer is only good while that screen lives.
RecordingLayer* EngineTest::runRecordingScene(bool claimTouches) {
    auto* scene = engine::Scene::create();
    auto* layer = RecordingLayer::create(claimTouches);
    scene->addChild(layer);
    h.runner().start(scene);
    return layer;
}

}   // namespace enginetest

#include "tests/engine/support/RecordingRenderer.h"

namespace enginetest {
RecordingRenderer* installRecordingRenderer() {
    auto renderer = std::make_unique<RecordingRenderer>();
    // Taken before the move, which leaves the unique_ptr empty. Call this after the harness is
    // built, because its constructor installs a null renderer.
    RecordingRenderer* raw = renderer.get();
    engine::SceneRunner::instance().setRenderer(std::move(renderer));
    return raw;
}
}   // namespace enginetest
