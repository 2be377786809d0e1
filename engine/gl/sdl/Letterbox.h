#pragma once
// Where the game's fixed-size frame stands in a window of another size: scaled to fit, keeping
// its aspect ratio, centred, with bars on the two sides it does not fill.

namespace engine::sdl {

struct Letterbox {
    float x = 0, y = 0;   // the frame's top left corner in window pixels
    float scale = 1;   // window pixels per frame pixel

    static Letterbox fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
        if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
        const float sx = static_cast<float>(windowWidth) / static_cast<float>(frameWidth);
        const float sy = static_cast<float>(windowHeight) / static_cast<float>(frameHeight);
        Letterbox box;
        box.scale = sx < sy ? sx : sy;
        box.x = (static_cast<float>(windowWidth) - box.scale * static_cast<float>(frameWidth)) / 2;
        box.y = (static_cast<float>(windowHeight) - box.scale * static_cast<float>(frameHeight)) / 2;
        return box;
    }
    // A window pixel as a pixel of the game's frame (outside the frame on the bars).
    float frameX(float windowX) const { return (windowX - x) / scale; }
    float frameY(float windowY) const { return (windowY - y) / scale; }
};

}   // namespace engine::sdl
