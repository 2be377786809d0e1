#include "engine/texture/Texture.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/render/Renderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Sprite.h"

namespace engine {

Texture* Texture::fromImage(Image image, std::string name) {
    auto* t = new Texture;
    t->image_ = std::move(image);
    t->name_ = std::move(name);
    t->letGoAtFrameEnd();
    return t;
}

// Magenta and black squares of 8 pixels: plainly not a real picture.
Texture* Texture::makePlaceholder(std::string name) {
    const int side = static_cast<int>(Sprite::kPlaceholderSize);
    Image image;
    image.width = image.height = side;
    image.rgba.resize(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    Texture* t = fromImage(std::move(image), std::move(name));
    t->placeholder_ = true;
    return t;
}

Texture::~Texture() {
    if (gpuHandle != 0) SceneRunner::instance().renderer().forgetTexture(*this);
}

struct TextureCache::Impl {
    std::unordered_map<std::string, Texture*> textures;   // held
};

TextureCache& TextureCache::instance() {
    // Never destroyed: textures outlive static destruction order.
    static auto* cache = new TextureCache;
    return *cache;
}

TextureCache::Impl* TextureCache::impl() {
    if (!impl_) impl_ = new Impl;
    return impl_;
}

TextureCache::~TextureCache() {
    clear();
    delete impl_;
}

Texture* TextureCache::load(const std::string& file) {
    auto& textures = impl()->textures;
    if (auto it = textures.find(file); it != textures.end()) return it->second;

    Texture* texture = nullptr;
    auto bytes = Files::instance().readResource(file);
    if (!bytes) {
        log("Cannot load picture \"%s\": file not found", file.c_str());
    } else {
        std::string error;
        auto image = Png::decode(bytes->data(), bytes->size(), &error);
        if (image)
            texture = Texture::fromImage(std::move(*image), file);
        else
            log("Cannot load picture \"%s\": not a readable PNG (%s)", file.c_str(), error.c_str());
    }
    // A bad file is remembered as its placeholder, so it is reported once.
    if (!texture) texture = Texture::makePlaceholder(file);
    texture->hold();
    textures.emplace(file, texture);
    return texture;
}

void TextureCache::clear() {
    if (!impl_) return;
    auto textures = std::move(impl_->textures);
    impl_->textures.clear();
    for (auto& [name, texture] : textures) texture->letGo();
}

std::size_t TextureCache::size() const { return impl_ ? impl_->textures.size() : 0; }

}   // namespace engine
