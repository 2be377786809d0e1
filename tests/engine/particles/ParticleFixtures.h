#pragma once
// Plist definitions written into a temporary resource folder, and a renderer that keeps every
// quad it is given, so tests can see what a particle system submits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/texture/Texture.h"
#include "tests/harness/EngineHarness.h"

namespace particles_test {

using Keys = std::map<std::string, std::string>;

// A property list in the public XML format; numbers go out as <real>, names as <string>.
std::string plistXml(const Keys& keys);

// A small for-ever gravity emitter: 10 particles of 1 s, nothing moving, white, no spread.
Keys baseKeys();

// Base64 of the gzip-compressed PNG of a `w` × `h` picture of one colour.
std::string embeddedPng(int w, int h);
// The gzip stream of `bytes`.
std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes);
// Base64 of the gzip-compressed `bytes`.
std::string embed(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> pngBytes(int w, int h);

struct DrawnQuad {
    const engine::Texture* texture;
    engine::Quad quad;
    engine::Blend blend;
    engine::Vec2 centre() const {
        return {(quad.corners[0].x + quad.corners[3].x) / 2, (quad.corners[0].y + quad.corners[3].y) / 2};
    }
    float width() const {
        return std::hypot(quad.corners[1].x - quad.corners[0].x, quad.corners[1].y - quad.corners[0].y);
    }
};

class RecordingRenderer : public engine::Renderer {
public:
    void beginFrame(int, int, float, float) override { frame.clear(); }
    void drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Blend blend) override {
        frame.push_back({texture, quad, blend});
    }
    void endFrame() override {}
    bool beginOffscreen(int, int) override { return false; }
    std::optional<engine::Image> endOffscreen() override { return std::nullopt; }
    std::optional<engine::Image> readFramePixels() override { return std::nullopt; }
    void forgetTexture(engine::Texture&) override {}

    std::vector<DrawnQuad> frame;   // quads of the last frame
};

// An engine with a running scene, the fixtures' folder first in the search path and a
// renderer that records.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `name` into the fixtures' folder.
    void writeFile(const std::string& name, const std::string& content);
    void writePlist(const std::string& name, const Keys& keys) { writeFile(name, plistXml(keys)); }
    int linesNaming(const std::string& text) const;

    std::unique_ptr<harness::EngineHarness> engine;
    engine::Scene* scene = nullptr;
    RecordingRenderer* renderer = nullptr;   // owned by the runner
    std::filesystem::path dir;
};

}   // namespace particles_test
