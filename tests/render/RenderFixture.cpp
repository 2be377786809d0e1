/*
 * Counts the draw runs a scene tree submits, and makes and probes the one-colour pictures that
 * screenshot tests draw. The counter stands in for a renderer: a frame start clears its totals,
 * then the tree walk feeds it quads in draw order. Pictures are encoded as PNG files in the save
 * folder, so sprites find them by name.
 */
#include "tests/render/RenderFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Node.h"
#include "engine/texture/Texture.h"

namespace render_test {

QuadRunCount QuadRunCount::of(engine::Node& node, const engine::SceneRunner& runner) {
    QuadRunCount count;
    const engine::Size pixels = runner.pixelSize();
    // Height sets the scale of both axes: a 1920x1080 view gives 1.40625 pixels per unit, so it is
    // about 1365 units wide.
    const float pixelsPerUnit = pixels.height / 768.0f;
    count.beginFrame(static_cast<int>(pixels.width), static_cast<int>(pixels.height), pixelsPerUnit, pixelsPerUnit);
    node.drawTree(count, engine::Transform2D::identity(), 1.0f);
    return count;
}

void QuadRunCount::beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) {
    width_ = static_cast<float>(pixelWidth) / pixelsPerUnitX;
    height_ = static_cast<float>(pixelHeight) / pixelsPerUnitY;
    runs = quads = tinted = translucent = translucentOfOpaquePictures = 0;
    // With no run open, the first visible quad starts one even if it matches the last quad of the
    // frame before.
    open_ = false;
}

void QuadRunCount::drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Blend blend) {
    // Leaving before the run state is touched lets two quads of one picture with an unseen one
    // between them count as a single run.
    if (!engine::quadCanBeSeen(quad, blend, width_, height_)) return;
    ++quads;
    const engine::Rgba8 c = quad.color;
    if (c.r != 255 || c.g != 255 || c.b != 255) ++tinted;
    if (c.a < 255) {
        ++translucent;
        // A quad without a texture counts as opaque.
        if (!texture || texture->isOpaque()) ++translucentOfOpaquePictures;
    }
    if (open_ && texture == texture_ && blend == blend_) return;
    ++runs;
    open_ = true;
    texture_ = texture;
    blend_ = blend;
}

::testing::AssertionResult colourNear(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance) {
    // The worst channel decides, alpha included: at tolerance 3, 128 against 131 passes and 132
    // fails.
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

void writePicture(const std::string& name, int width, int height, engine::Rgba8 colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = colour.r;
        image.rgba[i + 1] = colour.g;
        image.rgba[i + 2] = colour.b;
        image.rgba[i + 3] = colour.a;
    }
    auto png = engine::Png::encodeRgba(image);
    // A failed ASSERT returns from this function only, so solidSprite still goes on to create its
    // sprite.
    ASSERT_TRUE(png);
    auto& files = engine::Files::instance();
    const std::string folder = files.saveFolder();
    ASSERT_TRUE(engine::Files::writeFileAtomically(folder + "/" + name, *png));
    bool searched = false;
    // The folder is added once, however many pictures are written.
    for (const auto& dir : files.folders()) searched = searched || dir == folder;
    if (!searched) files.addFolder(folder);
}

engine::Sprite* RenderTest::solidSprite(const std::string& name, int width, int height, engine::Rgba8 colour,
                                        engine::Vec2 scenePoint) {
    writePicture(name, width, height, colour);
    engine::Sprite* sprite = engine::Sprite::create(name);
    sprite->setPosition(scenePoint);
    return sprite;
}

engine::Scene* RenderTest::solidScene(const std::string& name, engine::Rgba8 colour) {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size visible = engine_.runner().visibleSize();
    engine::Sprite* fill = solidSprite(name, 32, 32, colour, {visible.width / 2, visible.height / 2});
    fill->setScale(visible.width / 32, visible.height / 32);
    scene->addChild(fill);
    return scene;
}

engine::Rgba8 RenderTest::at(engine::Vec2 scenePoint) const {
    const engine::Vec2 screen = engine_.sceneToScreen(scenePoint);
    // Floor, unlike a bare cast, keeps -0.5 from being read as pixel 0.
    return gpu_.pixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
}

}   // namespace render_test
