#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Counted.h"
#include "engine/image/Image.h"

namespace engine {

// A picture ready to draw. The pixels stay in memory; a renderer uploads them on first use
// and keeps its own handle (`gpuHandle`), freed through the renderer when the texture dies.
class Texture : public Counted {
public:
    static Texture* fromImage(Image image, std::string name);
    // The visible stand-in for a picture that could not be loaded.
    static Texture* makePlaceholder(std::string name);
    ~Texture() override;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }

    // Renderer-owned GPU handle, 0 until uploaded.
    std::uint32_t gpuHandle = 0;

private:
    Texture() = default;
    Image image_;
    std::string name_;
    bool placeholder_ = false;
};

// Pictures by file name, each read once until the cache is emptied.
class TextureCache {
public:
    static TextureCache& instance();
    // Never null: a missing or corrupt file gives a placeholder (one log line naming it).
    Texture* load(const std::string& file);
    // Forgets every picture; sprites keep theirs, later loads read the file again.
    void clear();
    std::size_t size() const;
    ~TextureCache();

private:
    TextureCache() = default;
    struct Impl;
    Impl* impl();
    Impl* impl_ = nullptr;
};

}   // namespace engine
