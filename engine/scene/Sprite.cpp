/*
 * Gives a node a picture: the texture comes from the shared cache, its pixel size becomes the
 * node's size, and drawing sends one quad whose corners already carry the node's whole transform.
 */
#include "engine/scene/Sprite.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/texture/Texture.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite;
    if (!sprite->initFromFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->letGoAtFrameEnd();
    return sprite;
}

Sprite::~Sprite() {
    if (texture_) texture_->letGo();
}

bool Sprite::initFromFile(const std::string& file) {
    if (!Node::build()) return false;
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    // The cache never fails: a bad file gives the placeholder and one log line.
    setTexture(TextureCache::instance().load(file));
    // The overload has just set this to the texture's own name; the name asked for has the last
    // word.
    file_ = file;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) texture = TextureCache::instance().load("");
    if (texture != texture_) {
        // Raises the count above the cache's own hold, so keepOnlyWhatIsUsed spares the texture
        // and the cache's startDecoding does not skip it.
        texture->hold();
        if (texture_) texture_->letGo();
        texture_ = texture;
    }
    file_ = texture->name();
    // Position, scale, rotation and opacity stay; only the size follows the new picture.
    setSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

void Sprite::drawSelf(Renderer& renderer, const Transform2D& toScene, float opacity) {
    if (!texture_) return;
    const Size& s = size();
    Quad quad;
    // Corner order: bottom left, bottom right, top left, top right.
    quad.corners[0] = toScene.apply({0, 0});
    quad.corners[1] = toScene.apply({s.width, 0});
    quad.corners[2] = toScene.apply({0, s.height});
    quad.corners[3] = toScene.apply({s.width, s.height});
    // Clamped first so the byte cannot wrap; 0.5 gives 127.5, rounded to 128.
    quad.color.a = static_cast<unsigned char>(std::lround(std::fmin(1.0f, std::fmax(0.0f, opacity)) * 255.0f));
    renderer.drawQuad(texture_, quad);
}

}   // namespace engine
