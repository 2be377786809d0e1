#pragma once
// Level 5's layout and tables, in design units.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "levels/level5/Level_Screen_5.h"

namespace level5 {

using engine::Vec2;

constexpr const char* BACKGROUND_PICTURE = "L5_bg.png";
constexpr const char* ROPE_PICTURE = "roop.png";
constexpr const char* PANEL_PICTURE = "L5_pnl.png";
constexpr const char* NEXT_ARROW_PICTURE = "L5_next.png";
constexpr const char* BACK_ARROW_PICTURE = "L5_back.png";
constexpr const char* THUMB_PATTERN = "dry_cloth_thumb_%d.png";
constexpr const char* CLOTH_PATTERN = "dry_cloth_%d.png";
constexpr const char* DOT_PICTURE = "dott_sprite.png";

// The line spans four screens, 4096 design units, whatever the picture's own pixel width: a
// picture drawn at half resolution (within the 2048-pixel textures every phone's GPU takes) is
// scaled up twice on top of the design scale, a full-size one not at all.
constexpr float ROPE_DESIGN_WIDTH = 4096;
constexpr float ROPE_Y = 450;
// The line's centre for page 0; each page further on moves it one design width to the left.
constexpr float ROPE_FIRST_PAGE_X = 2048;
constexpr float PAGE_WIDTH = 1024;

constexpr Vec2 PANEL_AT{512, 100};
constexpr Vec2 NEXT_ARROW_AT{924, 100};
constexpr Vec2 BACK_ARROW_AT{100, 100};
constexpr std::uint8_t FULL_OPACITY = 255;

constexpr int Z_THUMB = 20;
constexpr int Z_CLOTH = 50;
constexpr int Z_ARROW = 50;
// The drag copy is built at half size and grows to full size (not times the design scale)
// while it is held.
constexpr float DRAG_CLOTH_REST_SCALE = 0.5f;
constexpr float DRAG_CLOTH_HELD_SCALE = 1.0f;
constexpr float DRAG_CLOTH_SCALE_TIME = 0.2f;

// Each cloth's place on its own page, by cloth number (index 0 unused).
// clang-format off
constexpr Vec2 LINE_SLOTS[Level_Screen_5::CLOTH_COUNT + 1] = {
    {},
    {145, 479}, {372, 456}, {628, 460}, {901, 455},   // page 0
    {171, 455}, {403, 470}, {612, 470}, {853, 467},   // page 1
    {148, 449}, {386, 513}, {593, 431}, {872, 492},   // page 2
    {145, 438}, {409, 450}, {664, 428}, {899, 507},   // page 3
};
// clang-format on

// The panel's four thumbnail points, all at one height, and the x of each cloth of a batch
// (batch k holds clothes 4k + 1 to 4k + 4, in that order).
constexpr float PANEL_SLOTS[4] = {272, 432, 592, 752};
constexpr float PANEL_SLOT_Y = 100;
constexpr float BATCH_X[Level_Screen_5::PAGE_COUNT][Level_Screen_5::CLOTHES_PER_PAGE] = {
    {PANEL_SLOTS[1], PANEL_SLOTS[3], PANEL_SLOTS[2], PANEL_SLOTS[0]},   // 432, 752, 592, 272
    {PANEL_SLOTS[0], PANEL_SLOTS[1], PANEL_SLOTS[3], PANEL_SLOTS[2]},   // 272, 432, 752, 592
    {PANEL_SLOTS[2], PANEL_SLOTS[0], PANEL_SLOTS[1], PANEL_SLOTS[3]},   // 592, 272, 432, 752
    {PANEL_SLOTS[3], PANEL_SLOTS[2], PANEL_SLOTS[0], PANEL_SLOTS[1]},   // 752, 592, 272, 432
};

// A page step: its lock and its moves last this long.
constexpr float PAGE_STEP_TIME = 1.0f;
// From the hang that finishes a batch to the next batch on the panel.
constexpr float NEXT_BATCH_DELAY = 0.5f;

}   // namespace level5
