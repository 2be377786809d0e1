#include "engine/scene/Sprite.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/texture/Texture2D.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite;
    if (!sprite->initWithFile(file)) { delete sprite; return nullptr; }
    sprite->autorelease();
    return sprite;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::initWithFile(const std::string& file) {
    if (!Node::init()) return false;
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    // The cache never fails: a bad file gives the placeholder and one log line.
    setTexture(TextureCache::instance().addImage(file));
    file_ = file;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) texture = TextureCache::instance().addImage("");
    if (texture != texture_) {
        texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
    }
    file_ = texture->name();
    // Position, scale, rotation and opacity stay; only the size follows the new picture.
    setContentSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!texture_) return;
    const Size& s = getContentSize();
    Quad quad;
    quad.corners[0] = nodeToWorld.apply({0, 0});
    quad.corners[1] = nodeToWorld.apply({s.width, 0});
    quad.corners[2] = nodeToWorld.apply({0, s.height});
    quad.corners[3] = nodeToWorld.apply({s.width, s.height});
    quad.color.a = static_cast<unsigned char>(std::lround(std::fmin(1.0f, std::fmax(0.0f, opacity)) * 255.0f));
    renderer.drawQuad(texture_, quad);
}

} // namespace engine
