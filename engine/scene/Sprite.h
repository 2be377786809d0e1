#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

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
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_; }
    // The file the current picture came from (as asked for).
    const std::string& fileName() const { return file_; }

    void drawSelf(Renderer& renderer, const Transform2D& toScene, float opacity) override;

protected:
    Sprite() = default;
    bool initFromFile(const std::string& file);

private:
    Texture* texture_ = nullptr;   // held
    std::string file_;
};

}   // namespace engine
