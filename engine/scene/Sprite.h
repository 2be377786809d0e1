#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A node that draws one picture. Its content size is the picture's pixel size.
// A missing or corrupt picture gives a visible placeholder of `kPlaceholderSize` pixels and
// one log line naming the file.
class Sprite : public Node {
public:
    static constexpr float kPlaceholderSize = 64;

    // Picture found by bare file name in the resource search path.
    static Sprite* create(const std::string& file);
    ~Sprite() override;

    // Switches to another picture, keeping position, scale, rotation and opacity.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The file the current picture came from (as asked for).
    const std::string& getFileName() const { return file_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    Sprite() = default;
    bool initWithFile(const std::string& file);

private:
    Texture2D* texture_ = nullptr;   // retained
    std::string file_;
};

} // namespace engine
