#pragma once
// Render to texture: a scene drawn into an off-screen target, read back upright and saved as
// an 8-bit RGB PNG (alpha dropped).
#include <optional>
#include <string>

#include "engine/base/Counted.h"
#include "engine/image/Image.h"

namespace engine {

class Node;

class OffscreenTarget : public Counted {
public:
    // A target of `pixelWidth` × `pixelHeight` (the photo uses the window's size).
    static OffscreenTarget* create(int pixelWidth, int pixelHeight);
    // Draws `node` (usually the running scene) into the target, replacing what it held.
    bool render(Node* node);
    // The last picture drawn, top row first.
    const std::optional<Image>& image() const { return image_; }
    // Saves the picture as an RGB PNG at `path` through a temporary file renamed over the old
    // one. Returns whether it worked; on failure the old file is left as it was.
    bool savePng(const std::string& path) const;

private:
    OffscreenTarget() = default;
    int width_ = 0, height_ = 0;
    std::optional<Image> image_;
};

}   // namespace engine
