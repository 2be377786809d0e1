"""Faults in level 5, hanging clothes: the page lock, the batches, the pick, the hang's boxes, the
drag copy's growth and the level's own values of the frame."""

L5 = "levels/level5/"
HANGING = L5 + "Level5Hanging.cpp"
SCREEN = L5 + "Level_Screen_5.cpp"
LAYOUT = L5 + "Level5Layout.h"
HEADER = L5 + "Level_Screen_5.h"

TARGETS = ["level5_tests"]
# Level 5's own tests (the screenshots left out: they draw, and test nothing the others miss).
TESTS = (r"^(Level5Intro\.|RopePagingOffScreen\.|"
         r"Screens/(Hanging|Level5Build|Level5Playthrough|RopePaging|PageLock|EveryBatch)\.)")

FAULTS = [
    # --- the page lock ---------------------------------------------------------------------
    {"name": "the page lock lifts 0.1 s early",
     "file": HANGING,
     "old": "callLater(&Level_Screen_5::Touch_Resume, PAGE_STEP_TIME);",
     "new": "callLater(&Level_Screen_5::Touch_Resume, PAGE_STEP_TIME - 0.1f);"},
    {"name": "the page lock lifts 0.2 s late",
     "file": HANGING,
     "old": "callLater(&Level_Screen_5::Touch_Resume, PAGE_STEP_TIME);",
     "new": "callLater(&Level_Screen_5::Touch_Resume, PAGE_STEP_TIME + 0.2f);"},
    {"name": "a page step takes no lock",
     "file": HANGING,
     "old": "void Level_Screen_5::Touch_Pause() {\n    takeInputLock();",
     "new": "void Level_Screen_5::Touch_Pause() {"},
    # --- paging ----------------------------------------------------------------------------
    {"name": "a page step leaves the clothes of the page left where they were",
     "file": HANGING,
     "old": "return pageOf(cloth) == left || pageOf(cloth) == page;",
     "new": "return pageOf(cloth) == page;"},
    {"name": "the next arrow is dim already on page 2",
     "file": HANGING,
     "old": "page == PAGE_COUNT - 1 ? DIM_OPACITY",
     "new": "page >= PAGE_COUNT - 2 ? DIM_OPACITY"},
    {"name": "the arrows still page after the last hang",
     "file": HANGING,
     "old": "    if (currentStep != STEP_HANGING) return;\n    // Three",
     "new": "    if (currentStep == STEP_INTRO) return;\n    // Three"},
    # --- the pick --------------------------------------------------------------------------
    {"name": "the thumbnails are searched from the lowest number up",
     "file": HANGING,
     "old": "for (int i = CLOTH_COUNT; i >= 1; --i) {",
     "new": "for (int i = 1; i <= CLOTH_COUNT; ++i) {"},
    {"name": "the hidden thumbnail of a hung cloth is picked again",
     "file": HANGING,
     "old": "if (clothHung[i] == 0) selectedItem = i;",
     "new": "selectedItem = i;"},
    {"name": "a cloth let go stays held, so the next touch anywhere drags it",
     "file": HANGING,
     "old": "    placeAtDesign(dragDot[i], PARKED_POSITION);\n    selectedItem = 0;",
     "new": "    placeAtDesign(dragDot[i], PARKED_POSITION);"},
    # --- the hang's boxes ------------------------------------------------------------------
    {"name": "the cloth's picture, not its dot, is tested against its place",
     "file": HANGING,
     "old": "if (!dragDot[i]->bounds().intersects(targetDot[i]->bounds())) return;",
     "new": "if (!dragCloth[i]->bounds().intersects(targetDot[i]->bounds())) return;"},
    {"name": "the dot is tested against the hung cloth's picture, not the place's dot",
     "file": HANGING,
     "old": "if (!dragDot[i]->bounds().intersects(targetDot[i]->bounds())) return;",
     "new": "if (!dragDot[i]->bounds().intersects(hungCloth[i]->bounds())) return;"},
    {"name": "a cloth hangs only with the finger inside its place's dot",
     "file": HANGING,
     "old": "if (!dragDot[i]->bounds().intersects(targetDot[i]->bounds())) return;",
     "new": "if (!targetDot[i]->bounds().contains(touchLocation)) return;"},
    {"name": "any cloth's place hangs the held cloth",
     "file": HANGING,
     "old": "if (!dragDot[i]->bounds().intersects(targetDot[i]->bounds())) return;",
     "new": "bool onAPlace = false;\n    for (int k = 1; k <= CLOTH_COUNT; ++k)\n"
            "        onAPlace = onAPlace || dragDot[i]->bounds().intersects(targetDot[k]->bounds());\n"
            "    if (!onAPlace) return;"},
    {"name": "cloth 11's place is 18 units off the line",
     "file": LAYOUT,
     "old": "{593, 431}",
     "new": "{593, 413}"},
    # --- the drag copy ---------------------------------------------------------------------
    {"name": "the drag copy jumps to full size instead of growing in 0.2 s",
     "file": HANGING,
     "old": "dragCloth[i]->run(engine::scaleTo(DRAG_CLOTH_SCALE_TIME, DRAG_CLOTH_HELD_SCALE));",
     "new": "dragCloth[i]->setScale(DRAG_CLOTH_HELD_SCALE);"},
    {"name": "the drag copy grows to the design scale, not to a plain 1.0",
     "file": HANGING,
     "old": "dragCloth[i]->run(engine::scaleTo(DRAG_CLOTH_SCALE_TIME, DRAG_CLOTH_HELD_SCALE));",
     "new": "dragCloth[i]->run(engine::scaleTo(DRAG_CLOTH_SCALE_TIME, designScaleX, designScaleY));"},
    # --- the batches -----------------------------------------------------------------------
    {"name": "the next batch comes once three of the batch hang",
     "file": SCREEN,
     "old": "if (!allHung(batch * CLOTHES_PER_PAGE)) continue;",
     "new": "if (!allHung(batch * CLOTHES_PER_PAGE - 1)) continue;"},
    {"name": "the second batch never comes",
     "file": SCREEN,
     "old": "for (int batch = PAGE_COUNT - 1; batch >= 1; --batch) {",
     "new": "for (int batch = PAGE_COUNT - 1; batch >= 2; --batch) {"},
    {"name": "the next batch comes 0.3 s after the fourth hang",
     "file": LAYOUT,
     "old": "constexpr float NEXT_BATCH_DELAY = 0.5f;",
     "new": "constexpr float NEXT_BATCH_DELAY = 0.3f;"},
    {"name": "batch 2 stands on the panel in batch 1's order",
     "file": LAYOUT,
     "old": "{PANEL_SLOTS[2], PANEL_SLOTS[0], PANEL_SLOTS[1], PANEL_SLOTS[3]},",
     "new": "{PANEL_SLOTS[0], PANEL_SLOTS[1], PANEL_SLOTS[3], PANEL_SLOTS[2]},"},
    {"name": "the first batch comes with the intro's end, not on the next frame",
     "file": SCREEN,
     "old": "callLater(&Level_Screen_5::Show_Thumb, 0);",
     "new": "Show_Thumb(0);"},
    {"name": "the last hang's stars play the step sound",
     "file": SCREEN,
     "old": "        Clean_Part();",
     "new": "        ParticalCleanStars();"},
    # --- the level's values of the frame ---------------------------------------------------
    {"name": "the panel routine comes 1.5 s after the last hang",
     "file": HEADER,
     "old": ".panelRoutineDelay = 1.0f,",
     "new": ".panelRoutineDelay = 1.5f,"},
    {"name": "the character walks 20 units too high",
     "file": HEADER,
     "old": ".characterBodyY = 275,",
     "new": ".characterBodyY = 295,"},
    {"name": "the character is drawn in front of the panel",
     "file": SCREEN,
     "old": "    addIntroCharacter();\n    clothPanel = addDesignSprite(PANEL_PICTURE, PANEL_AT, 0);",
     "new": "    clothPanel = addDesignSprite(PANEL_PICTURE, PANEL_AT, 0);\n    addIntroCharacter();"},
]

for _fault in FAULTS:
    _fault.setdefault("tests", TESTS)
