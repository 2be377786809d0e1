#pragma once
// A renderer that keeps what one frame drew, for tests of draw order and transition drawing.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/texture/Texture.h"

namespace enginetest {

struct DrawnQuad {
    std::string texture;   // the picture's name, "solid" for a solid quad
    engine::Quad quad;
};

class RecordingRenderer : public engine::Renderer {
public:
    struct Frame {
        int pixelWidth = 0, pixelHeight = 0;
        float unitX = 0, unitY = 0;
    };
    Frame begun;
    std::vector<DrawnQuad> quads;   // of the last frame

    void beginFrame(int w, int h, float ux, float uy) override {
        begun = {w, h, ux, uy};
        quads.clear();
    }
    void drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Blend) override {
        quads.push_back({texture ? texture->name() : "solid", quad});
    }
    void endFrame() override {}
    bool beginOffscreen(int, int) override { return false; }
    std::optional<engine::Image> endOffscreen() override { return std::nullopt; }
    std::optional<engine::Image> readFramePixels() override { return std::nullopt; }
    void forgetTexture(engine::Texture&) override {}

    std::vector<std::string> textures() const {
        std::vector<std::string> names;
        for (const auto& q : quads) names.push_back(q.texture);
        return names;
    }
};

// Installs a RecordingRenderer in the runner and returns it (owned by the runner).
RecordingRenderer* installRecordingRenderer();

}   // namespace enginetest
