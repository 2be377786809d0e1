#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Counted.h"
#include "engine/image/Image.h"

namespace engine {

class PoolTask;
struct PictureDecoding;

// A picture ready to draw. Its size is known from the start; its pixels come when they are
// first needed. A picture read from a file is decoded on the worker pool (WorkerPool) and, once
// a renderer has its own copy, frees its pixels: a later need (a renderer that lost its copy)
// reads the file again. A picture made from pixels in memory keeps them. A renderer keeps its
// own handle (`gpuHandle`), freed through the renderer when the texture dies.
class Texture : public Counted {
public:
    static Texture* fromImage(Image image, std::string name);
    // The visible stand-in for a picture that could not be loaded.
    static Texture* makePlaceholder(std::string name);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }

    // The pixels (top row first, width × height RGBA): waits for a decode under way, decodes
    // now if none is, reads the file again if they were freed. A file that turns out to be
    // damaged inside gives the placeholder pattern at the picture's size, with one log line.
    const Image& image() const;
    // True when every pixel has full alpha, so the picture can be drawn without blending.
    // Known from the file's format when it has no alpha; otherwise once decoded (this waits).
    bool isOpaque() const;
    // The same, only when it is known without decoding (false otherwise).
    bool isKnownOpaque() const { return opaque_.value_or(false); }

    // Hands the decoding to the pool now, if it is still to do.
    void startDecoding() const;
    bool hasPixelsInMemory() const { return pixels_.has_value(); }
    // Loaded from its file and not decoded yet (no decoding was ever started).
    bool isWaitingToDecode() const { return !pixels_ && !job_ && !bytes_.empty(); }
    // A renderer has uploaded the pixels: free them if the file can give them again.
    void pixelsUploaded() const;

    // Renderer-owned GPU handle, 0 until uploaded.
    std::uint32_t gpuHandle = 0;

private:
    friend class TextureCache;
    Texture() = default;
    static Texture* fromFile(std::string path, std::string name, std::vector<std::uint8_t> bytes,
                             const Png::Header& header);
    void takeDecoded() const;

    int width_ = 0, height_ = 0;
    std::string name_;
    mutable std::string path_;   // the file the pixels come from; empty for pixels made in memory
    bool placeholder_ = false;

    // Filled on the engine thread only; the decoding itself runs on the pool.
    mutable std::optional<Image> pixels_;
    mutable std::vector<std::uint8_t> bytes_;   // the file, until its decoding starts
    mutable std::shared_ptr<PictureDecoding> job_;   // what the decoding fills
    mutable std::shared_ptr<PoolTask> decodeTask_;   // the decoding on the pool
    mutable std::optional<bool> opaque_;
    mutable bool placeholderPixels_ = false;
};

// Pictures by file name, each read once until it is let go.
//
// Loading reads the file and its header (so a sprite knows its size at once); the decoding of
// every picture loaded since the last frame starts, side by side on the worker pool, when a
// renderer that draws pixels begins its next frame (startDecoding), for the pictures still in
// use by then: a picture replaced before it was ever drawn is never decoded.
//
// The cache keeps what is in use. When a scene change ends (keepOnlyWhatIsUsed), the pictures
// that no node holds any longer (those of the screen before the previous one, and pictures
// loaded but never kept) are let go, so memory follows what the last two screens show.
class TextureCache {
public:
    static TextureCache& instance();
    // Never null: a missing or corrupt file gives a placeholder (one log line naming it).
    Texture* load(const std::string& file);
    // Forgets every picture; sprites keep theirs, later loads read the file again.
    void clear();
    // Starts decoding every picture loaded since the last call that something still holds.
    void startDecoding();
    // Lets go of every picture held by the cache alone.
    void keepOnlyWhatIsUsed();
    std::size_t size() const;
    // Whether `file` is in the cache now (without loading it).
    bool contains(const std::string& file) const;
    ~TextureCache();

private:
    TextureCache() = default;
    struct Impl;
    Impl* impl();
    Impl* impl_ = nullptr;
};

}   // namespace engine
