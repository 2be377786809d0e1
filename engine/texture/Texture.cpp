#include "engine/texture/Texture.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/image/WorkerPool.h"
#include "engine/render/Renderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Sprite.h"

namespace engine {

// One picture's decoding on the pool: the file's bytes in, the pixels out.
struct PictureDecoding {
    std::vector<std::uint8_t> bytes;
    std::optional<Image> result;
    std::string error;
    bool opaque = false;
};

namespace {

bool allOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

// Magenta and black squares of 8 pixels: plainly not a real picture.
Image placeholderPattern(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

}   // namespace

Texture* Texture::fromImage(Image image, std::string name) {
    auto* t = new Texture;
    t->width_ = image.width;
    t->height_ = image.height;
    t->opaque_ = allOpaque(image);
    t->pixels_ = std::move(image);
    t->name_ = std::move(name);
    t->letGoAtFrameEnd();
    return t;
}

Texture* Texture::makePlaceholder(std::string name) {
    const int side = static_cast<int>(Sprite::kPlaceholderSize);
    Texture* t = fromImage(placeholderPattern(side, side), std::move(name));
    t->placeholder_ = true;
    return t;
}

Texture* Texture::fromFile(std::string path, std::string name, std::vector<std::uint8_t> bytes,
                           const Png::Header& header) {
    auto* t = new Texture;
    t->width_ = header.width;
    t->height_ = header.height;
    if (!header.mayBeTranslucent) t->opaque_ = true;
    t->path_ = std::move(path);
    t->name_ = std::move(name);
    t->bytes_ = std::move(bytes);
    // Its first reference is the cache's (not the frame's), so a hold count of one means that
    // nothing but the cache uses it.
    return t;
}

Texture::~Texture() {
    if (gpuHandle != 0) SceneRunner::instance().renderer().forgetTexture(*this);
}

void Texture::startDecoding() const {
    if (pixels_ || job_) return;
    if (bytes_.empty()) {
        // Freed after an upload: the file gives the pixels again.
        if (path_.empty()) return;
        auto bytes = Files::readFile(path_);
        if (!bytes) {
            logBadFile(name_, "Cannot read picture \"%s\" again: file not found", name_.c_str());
            return;
        }
        bytes_ = std::move(*bytes);
    }
    auto job = std::make_shared<PictureDecoding>();
    job->bytes = std::move(bytes_);
    bytes_ = {};
    // The task keeps the job alive even if the texture dies first.
    decodeTask_ = WorkerPool::instance().submit([job] {
        job->result = Png::decode(job->bytes.data(), job->bytes.size(), &job->error);
        job->opaque = job->result && allOpaque(*job->result);
        job->bytes = {};
    });
    job_ = std::move(job);
}

void Texture::takeDecoded() const {
    if (!job_) return;
    WorkerPool::instance().waitFor(decodeTask_);
    std::optional<Image>& decoded = job_->result;
    if (decoded && decoded->width == width_ && decoded->height == height_) {
        if (!opaque_) opaque_ = job_->opaque;
        pixels_ = std::move(*decoded);
    } else {
        // The header was sound but the pixel data is not (or the file changed size since).
        logBadFile(name_, "Cannot load picture \"%s\": not a readable PNG (%s)", name_.c_str(),
                   decoded ? "its size changed" : job_->error.c_str());
        pixels_ = placeholderPattern(width_, height_);
        opaque_ = true;
        placeholderPixels_ = true;
        path_.clear();   // keep the stand-in rather than fail again
    }
    job_.reset();
    decodeTask_.reset();
}

const Image& Texture::image() const {
    if (!pixels_) {
        startDecoding();
        takeDecoded();
    }
    if (!pixels_) {
        pixels_ = placeholderPattern(width_, height_);
        placeholderPixels_ = true;
        path_.clear();
    }
    return *pixels_;
}

bool Texture::isOpaque() const {
    if (!opaque_) image();
    return opaque_.value_or(false);
}

void Texture::pixelsUploaded() const {
    if (path_.empty()) return;
    pixels_.reset();
}

struct TextureCache::Impl {
    std::unordered_map<std::string, Texture*> textures;   // held
    std::vector<std::string> undecoded;   // loaded since the last startDecoding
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
    const std::string path = Files::instance().resolve(file);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!path.empty()) bytes = Files::readFile(path);
    if (!bytes) {
        logBadFile(file, "Cannot load picture \"%s\": file not found", file.c_str());
    } else {
        std::string error;
        if (auto header = Png::readHeader(bytes->data(), bytes->size(), &error)) {
            texture = Texture::fromFile(path, file, std::move(*bytes), *header);
            impl_->undecoded.push_back(file);
        } else {
            logBadFile(file, "Cannot load picture \"%s\": not a readable PNG (%s)", file.c_str(), error.c_str());
        }
    }
    // A bad file is remembered as its placeholder while the cache holds it; it is told once for
    // the life of the process, however often it is loaded again after the cache lets it go.
    if (!texture) {
        texture = Texture::makePlaceholder(file);
        texture->hold();
    }
    textures.emplace(file, texture);
    return texture;
}

void TextureCache::startDecoding() {
    if (!impl_ || impl_->undecoded.empty()) return;
    std::vector<std::string> names = std::move(impl_->undecoded);
    impl_->undecoded.clear();
    for (const std::string& name : names) {
        auto it = impl_->textures.find(name);
        // Held by the cache alone: replaced before it was drawn; decoded if it is ever needed.
        if (it == impl_->textures.end() || it->second->holdCount() <= 1) continue;
        it->second->startDecoding();
    }
}

void TextureCache::keepOnlyWhatIsUsed() {
    if (!impl_) return;
    std::vector<Texture*> unused;
    for (auto it = impl_->textures.begin(); it != impl_->textures.end();) {
        if (it->second->holdCount() <= 1) {
            unused.push_back(it->second);
            it = impl_->textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture* texture : unused) texture->letGo();
}

void TextureCache::clear() {
    if (!impl_) return;
    auto textures = std::move(impl_->textures);
    impl_->textures.clear();
    impl_->undecoded.clear();
    for (auto& [name, texture] : textures) texture->letGo();
}

std::size_t TextureCache::size() const { return impl_ ? impl_->textures.size() : 0; }

bool TextureCache::contains(const std::string& file) const { return impl_ && impl_->textures.count(file) != 0; }

}   // namespace engine
