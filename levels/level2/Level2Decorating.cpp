// Decorating: the two pages of category buttons, a category opened in the side panel, its
// thumbnails paged three at a time, and a tapped thumbnail changing the room with a sparkle.
// Buttons and arrows react where a touch begins, thumbnails where it ends; nothing is dragged.
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level2/Level2Layout.h"
#include "levels/level2/Level_Screen_2.h"
#include "shell/ScreenHelpers.h"

using namespace level2;

// The test uses the node's current place and ignores opacity, so a dimmed arrow still answers
// unless its caller rules it out, and a parked node is tested at PARKED_POSITION.
bool Level_Screen_2::touched(const engine::Node* node) const { return node->bounds().contains(touchLocation); }

void Level_Screen_2::pulse(engine::Node* node, float factor) {
    shell::pressPulse(node, factor, factor, designScaleX, designScaleY);
}

// --- touch handlers ----------------------------------------------------------------------------

void Level_Screen_2::levelTouchBegan() {
    if (currentStep != STEP_DECORATING) return;
    // Independent tests, in this order: a later one sees what an earlier one moved.
    pageCategoryButtons();
    if (touched(nextButton)) {
        pulse(nextButton, PULSE_LARGE);
        TapSound();
        callLater(&Level_Screen_2::GoNext, 0);
    }
    if (touched(cameraButton)) {
        pulse(cameraButton, PULSE_LARGE);
        TapSound();
        ScreenShot();
    }
    openCategoryByButtons();
    if (touched(thumbDownArrow)) pageThumbsOn();
    if (touched(thumbUpArrow)) pageThumbsBack();
}

void Level_Screen_2::levelTouchMoved() {}

// No step is tested here. The categoryOpen flags stay 0 until levelTouchBegan opens a category,
// which it does only in STEP_DECORATING, so earlier touches fall through the loop.
void Level_Screen_2::levelTouchEnded() {
    for (const CategoryLayout& row : kCategories) {
        if (categoryOpen[row.category] != 1) continue;
        // All thumbnails of the open category are tested, but only the three of the shown page
        // stand in the slots; the rest are parked.
        for (int n = 1; n <= THUMB_COUNT; ++n) {
            engine::Sprite* thumb = decorThumb[row.category][n - 1];
            if (!touched(thumb)) continue;
            pulse(thumb, PULSE_SMALL);
            // Number n links a thumbnail to its picture: thumbnail 7 of Window loads
            // windows_07.png and thumbnail 10 loads windows_10.png. For Wall, itemOf returns the
            // full-screen wall layer instead of a furnishing.
            itemOf(row.category)->setTexture(engine::format(row.variantPattern, n));
            (this->*row.sparkle)();
        }
    }
}

// --- category buttons --------------------------------------------------------------------------

void Level_Screen_2::pageCategoryButtons() {
    // Only the arrow that can page is live; the dim one is not tested at all.
    if (categoryButtonPage && touched(categoryDownArrow)) {
        pulse(categoryDownArrow, PULSE_SMALL);
        categoryDownArrow->setOpacity(DIM_OPACITY);
        categoryUpArrow->setOpacity(255);
        TapSound();
        showCategoryPage(2);
        // False means page 2 is in the slots. The flag must change together with the buttons and
        // both opacities, because it alone decides which arrow is live.
        categoryButtonPage = false;
    } else if (!categoryButtonPage && touched(categoryUpArrow)) {
        pulse(categoryUpArrow, PULSE_SMALL);
        categoryDownArrow->setOpacity(255);
        categoryUpArrow->setOpacity(DIM_OPACITY);
        TapSound();
        showCategoryPage(1);
        categoryButtonPage = true;
    }
}

void Level_Screen_2::showCategoryPage(int page) {
    // Works for pages 1 and 2 only. With three slots, page 1 gives shown 0 and other 3, and page 2
    // gives shown 3 and other 0; both index rows of kCategories, not category values.
    const int shown = (page - 1) * SLOT_COUNT;
    const int other = (2 - page) * SLOT_COUNT;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        placeAtDesign(categoryButton[kCategories[shown + slot].category], CATEGORY_SLOTS[slot]);
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        placeAtDesign(categoryButton[kCategories[other + slot].category], PARKED_POSITION);
}

void Level_Screen_2::openCategoryByButtons() {
    for (const CategoryLayout& row : kCategories) {
        engine::Sprite* button = categoryButton[row.category];
        if (!touched(button)) continue;
        pulse(button, PULSE_SMALL);
        // At most one category may be open, since openCategory returns the first flag it finds
        // set; so all are cleared before this one is set.
        for (int& open : categoryOpen) open = 0;
        categoryOpen[row.category] = 1;
        // Must come before pages[1]: it parks the thumbnails of every category, this one included,
        // and would empty the slots again if it ran second.
        side_pnl_show();
        (this->*row.pages[1])();
    }
}

void Level_Screen_2::side_pnl_show() {
    decorPanel->setTexture(OPEN_PANEL_PICTURE);
    // Every category restarts at its first page, even when the open one is tapped again. This
    // matches the pages[1] call that follows in openCategoryByButtons.
    for (int& page : thumbPage) page = 0;
    thumbUpArrow->setOpacity(DIM_OPACITY);
    thumbDownArrow->setOpacity(255);
    placeAtDesign(thumbUpArrow, THUMB_UP_POSITION);
    placeAtDesign(thumbDownArrow, THUMB_DOWN_POSITION);
    for (const CategoryLayout& row : kCategories) (this->*row.pages[0])();
}

// --- thumbnail pages ---------------------------------------------------------------------------

int Level_Screen_2::openCategory() const {
    for (const CategoryLayout& row : kCategories)
        if (categoryOpen[row.category] == 1) return row.category;
    // Nothing has been opened yet. Callers must check for a negative result before using it as an
    // index into thumbPage.
    return -1;
}

void Level_Screen_2::pageThumbsOn() {
    pulse(thumbDownArrow, PULSE_SMALL);
    const int open = openCategory();
    if (open < 0) return;
    int& page = thumbPage[open];
    // thumbPage counts from 0 while pages[0] is the park member, hence page + 1 below. With four
    // pages, going on from 2 gives 3, dims the down arrow and calls pages[4]; one more tap gives
    // 4, which is set back to 3.
    page += 1;
    // On the last page the arrow only pulses.
    if (page >= THUMB_PAGE_COUNT) {
        page = THUMB_PAGE_COUNT - 1;
        return;
    }
    thumbUpArrow->setOpacity(255);
    thumbDownArrow->setOpacity(page == THUMB_PAGE_COUNT - 1 ? DIM_OPACITY : 255);
    (this->*layoutOf(static_cast<DecorCategory>(open)).pages[page + 1])();
}

void Level_Screen_2::pageThumbsBack() {
    pulse(thumbUpArrow, PULSE_SMALL);
    const int open = openCategory();
    if (open < 0) return;
    int& page = thumbPage[open];
    // The mirror of pageThumbsOn: from 1 it goes to 0, dims the up arrow and calls pages[1]; from
    // 0 it reaches -1 and is set back to 0.
    page -= 1;
    // On the first page the arrow only pulses.
    if (page < 0) {
        page = 0;
        return;
    }
    thumbUpArrow->setOpacity(page == 0 ? DIM_OPACITY : 255);
    // After a step back there is a later page again, so the down arrow is lit without a test.
    thumbDownArrow->setOpacity(255);
    (this->*layoutOf(static_cast<DecorCategory>(open)).pages[page + 1])();
}

void Level_Screen_2::parkThumbs(DecorCategory category) {
    for (engine::Sprite* thumb : decorThumb[category]) placeAtDesign(thumb, PARKED_POSITION);
}

void Level_Screen_2::showThumbPage(DecorCategory category, int page) {
    engine::Sprite** thumbs = decorThumb[category];
    // Here page counts from 1, unlike thumbPage. Page 2 gives first = 3, so indices 3 to 5,
    // thumbnails 4 to 6, take the slots.
    const int first = (page - 1) * SLOT_COUNT;   // index of thumbnail 3p - 2
    for (int slot = 0; slot < SLOT_COUNT; ++slot) placeAtDesign(thumbs[first + slot], THUMB_SLOTS[slot]);
    // Parking everything outside the page makes the result independent of which page was shown
    // before.
    for (int i = 0; i < THUMB_COUNT; ++i)
        if (i < first || i >= first + SLOT_COUNT) placeAtDesign(thumbs[i], PARKED_POSITION);
}

// The page family: each category's park member and its four page members.
#define LEVEL2_PAGE_FAMILY(category)                                         \
    void Level_Screen_2::category##_Out() { parkThumbs(category); }          \
    void Level_Screen_2::category##_Show_1() { showThumbPage(category, 1); } \
    void Level_Screen_2::category##_Show_2() { showThumbPage(category, 2); } \
    void Level_Screen_2::category##_Show_3() { showThumbPage(category, 3); } \
    void Level_Screen_2::category##_Show_4() { showThumbPage(category, 4); }

// The argument is both the prefix of the method names and the enumerator passed on, so it must be
// spelled exactly as in DecorCategory. This line defines Wall_Out and Wall_Show_1 to Wall_Show_4,
// whose addresses kCategories holds.
LEVEL2_PAGE_FAMILY(Wall)
LEVEL2_PAGE_FAMILY(Window)
LEVEL2_PAGE_FAMILY(Bad)
LEVEL2_PAGE_FAMILY(Cupbord)
LEVEL2_PAGE_FAMILY(H_light)
LEVEL2_PAGE_FAMILY(W_light)

#undef LEVEL2_PAGE_FAMILY

// --- sparkles ----------------------------------------------------------------------------------

void Level_Screen_2::sparkleOn(DecorCategory category) {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create(layoutOf(category).sparkleFile);
    sparkle->setPosition(itemOf(category)->position());
    // One factor for both axes keeps the effect's proportions when the design scales differ.
    sparkle->setScale(designScaleY);
    addChild(sparkle, Z_DECOR_SPARKLE);
}

// These wrappers take no argument so that they fit the Member pointers in kCategories;
// levelTouchEnded calls them through row.sparkle.
void Level_Screen_2::Partical_WALL() { sparkleOn(Wall); }
void Level_Screen_2::Partical_BAD() { sparkleOn(Bad); }
void Level_Screen_2::Partical_WINDOW() { sparkleOn(Window); }
void Level_Screen_2::Partical_CUPBORD() { sparkleOn(Cupbord); }
void Level_Screen_2::Partical_H_LIGHT() { sparkleOn(H_light); }
void Level_Screen_2::Partical_W_LIGHT() { sparkleOn(W_light); }
