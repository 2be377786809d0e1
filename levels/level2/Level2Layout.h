#pragma once
// Level 2's layout: the six categories in screen order with their pictures and places, the
// slots of the side panel and the draw orders, in design units. Loops run over the categories
// in this order, which is the order of the independent tests in the touch handlers.
#include "engine/base/Geometry.h"
#include "levels/level2/Level_Screen_2.h"

namespace level2 {

using engine::Vec2;
using Category = Level_Screen_2::DecorCategory;
using Member = void (Level_Screen_2::*)();

constexpr int Z_DECOR_ITEM = 5;
constexpr int Z_DECOR_SPARKLE = 6;   // over the furnishings, under the panel
constexpr int Z_SIDE_PANEL = 8;   // the panel, its buttons and arrows
constexpr int Z_DECOR_THUMB = 10;

constexpr const char* ROOM_PICTURE = "L2_bg_01.png";
constexpr const char* BUILD_WALL_PICTURE = "L2_bg_02.png";
constexpr const char* PANEL_PICTURE = "side_pnl_1.png";
constexpr const char* OPEN_PANEL_PICTURE = "side_pnl_2.png";
constexpr const char* CAMERA_PICTURE = "camera.png";
constexpr const char* UP_PICTURE = "up.png";
constexpr const char* DOWN_PICTURE = "down.png";
constexpr const char* NEXT_PICTURE = "next.png";
constexpr const char* CAMERA_SOUND = "Camera.mp3";
constexpr const char* PHOTO_FILE_NAME = "/Image_Save.png";

constexpr Vec2 PANEL_POSITION{887.383728f, 381.005249f};
constexpr Vec2 CAMERA_POSITION{68.730484f, 56.538998f};
constexpr Vec2 NEXT_POSITION{954.273682f, 56.538998f};
constexpr Vec2 CATEGORY_UP_POSITION{955, 605};
constexpr Vec2 CATEGORY_DOWN_POSITION{955, 154};
constexpr Vec2 THUMB_UP_POSITION{818, 605};
constexpr Vec2 THUMB_DOWN_POSITION{818, 154};

// Top to bottom.
constexpr Vec2 CATEGORY_SLOTS[Level_Screen_2::SLOT_COUNT] = {{955, 510}, {955, 380}, {955, 250}};
constexpr Vec2 THUMB_SLOTS[Level_Screen_2::SLOT_COUNT] = {{818, 510}, {818, 380}, {818, 250}};

// Button feedback factors.
constexpr float PULSE_SMALL = 0.9f;   // arrows, category buttons, thumbnails
constexpr float PULSE_LARGE = 1.1f;   // next and camera

struct CategoryLayout {
    Category category;
    const char* buttonPicture;
    // The furnishing: its index in decorItem (-1: the wall layer), build picture and place.
    int decorItem;
    const char* itemPicture;
    Vec2 itemPosition;
    // Thumbnail n is thumbPattern with n; the picture it applies is variantPattern with n.
    const char* thumbPattern;
    const char* variantPattern;
    const char* sparkleFile;
    Member sparkle;
    // pages[0] parks the category's thumbnails; pages[p] shows page p.
    Member pages[1 + Level_Screen_2::THUMB_PAGE_COUNT];
};

// Screen order: the first three buttons make page 1, the last three page 2, each in its slot.
constexpr CategoryLayout kCategories[Level_Screen_2::CATEGORY_COUNT] = {
    {Level_Screen_2::Wall,
     "walldesigne_btn.png",
     -1,
     BUILD_WALL_PICTURE,
     {},
     "walldesigne_thumb_0%d.png",
     "wall_design_%02d.png",
     "port_BG_star_flow.plist",
     &Level_Screen_2::Partical_WALL,
     {&Level_Screen_2::Wall_Out, &Level_Screen_2::Wall_Show_1, &Level_Screen_2::Wall_Show_2,
      &Level_Screen_2::Wall_Show_3, &Level_Screen_2::Wall_Show_4}},
    {Level_Screen_2::Window,
     "windows_btn.png",
     0,
     "windows_01.png",
     {260.415131f, 485.832825f},
     "windows_thumb_0%d.png",
     "windows_%02d.png",
     "Clean Stars.plist",
     &Level_Screen_2::Partical_WINDOW,
     {&Level_Screen_2::Window_Out, &Level_Screen_2::Window_Show_1, &Level_Screen_2::Window_Show_2,
      &Level_Screen_2::Window_Show_3, &Level_Screen_2::Window_Show_4}},
    {Level_Screen_2::Bad,
     "bad_btn.png",
     1,
     "bad_01.png",
     {210.497253f, 186.325485f},
     "bad_thumb_0%d.png",
     "bad_%02d.png",
     "Clean Stars.plist",
     &Level_Screen_2::Partical_BAD,
     {&Level_Screen_2::Bad_Out, &Level_Screen_2::Bad_Show_1, &Level_Screen_2::Bad_Show_2, &Level_Screen_2::Bad_Show_3,
      &Level_Screen_2::Bad_Show_4}},
    {Level_Screen_2::Cupbord,
     "cupbord_btn.png",
     2,
     "cupbord_01.png",
     {772.572571f, 351.054504f},
     "cupbord_thumb_0%d.png",
     "cupbord_%02d.png",
     "Clean Stars.plist",
     &Level_Screen_2::Partical_CUPBORD,
     {&Level_Screen_2::Cupbord_Out, &Level_Screen_2::Cupbord_Show_1, &Level_Screen_2::Cupbord_Show_2,
      &Level_Screen_2::Cupbord_Show_3, &Level_Screen_2::Cupbord_Show_4}},
    {Level_Screen_2::H_light,
     "hanging_light_btn.png",
     3,
     "hanging_light_01.png",
     {495.029175f, 614.620911f},
     "hanging_light_thumb_0%d.png",
     "hanging_light_%02d.png",
     "part_star_flow.plist",
     &Level_Screen_2::Partical_H_LIGHT,
     {&Level_Screen_2::H_light_Out, &Level_Screen_2::H_light_Show_1, &Level_Screen_2::H_light_Show_2,
      &Level_Screen_2::H_light_Show_3, &Level_Screen_2::H_light_Show_4}},
    {Level_Screen_2::W_light,
     "wall_light_btn.png",
     4,
     "wall_light_01.png",
     {60.743607f, 486.831146f},
     "wall_light_thumb_0%d.png",
     "wall_light_%02d.png",
     "star_blue.plist",
     &Level_Screen_2::Partical_W_LIGHT,
     {&Level_Screen_2::W_light_Out, &Level_Screen_2::W_light_Show_1, &Level_Screen_2::W_light_Show_2,
      &Level_Screen_2::W_light_Show_3, &Level_Screen_2::W_light_Show_4}},
};

// The row of a category.
constexpr const CategoryLayout& layoutOf(Category category) {
    for (const CategoryLayout& row : kCategories)
        if (row.category == category) return row;
    return kCategories[0];
}

}   // namespace level2
