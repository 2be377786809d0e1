"""Faults in level 6, car wash: the chains' locks, the tips that do the work, each step's guards, the
rides home and the endless pulses and hints that level 6 shows."""

L6 = "levels/level6/"
STEPS = L6 + "Level6ScriptedSteps.cpp"
RUBBING = L6 + "Level6Rubbing.cpp"
SCREEN = L6 + "Level_Screen_6.cpp"
LAYOUT = L6 + "Level6Layout.h"
FRAME = "levels/frame/LevelFrameBase.cpp"

TARGETS = ["level6_tests"]
# Level 6's own tests (the screenshots left out: they draw, and test nothing the others miss).
TESTS = (r"^(Screens/(Level6Build|Level6Playthrough|RubbingSteps|ScriptedSteps|ChainLocks|StepGuards)|"
         r"Steps/(EachRubStep|RubEdges)|Order/Tyres|Valves/PumpEdges)\.")

FAULTS = [
    # --- the chains' locks -----------------------------------------------------------------
    {"name": "the garage's lock lifts 0.2 s early",
     "file": LAYOUT,
     "old": "constexpr float GARAGE_RESUME_DELAY = 2.0f;",
     "new": "constexpr float GARAGE_RESUME_DELAY = 1.8f;"},
    {"name": "the oil's lock lifts 0.3 s late",
     "file": LAYOUT,
     "old": "constexpr float OIL_RESUME_DELAY = 3.5f;",
     "new": "constexpr float OIL_RESUME_DELAY = 3.8f;"},
    {"name": "a tyre's lock lifts 0.2 s early",
     "file": LAYOUT,
     "old": "constexpr float TYRE_RESUME_DELAY = 4.5f;",
     "new": "constexpr float TYRE_RESUME_DELAY = 4.3f;"},
    {"name": "a tyre's chain locks the level but not the menu",
     "file": STEPS,
     "old": "void Level_Screen_6::Method_2_pause() {\n    takeInputLockWithMenu();",
     "new": "void Level_Screen_6::Method_2_pause() {\n    takeInputLock();"},
    # --- the boxes that do the work --------------------------------------------------------
    {"name": "the wiper's, pipe's and wax's bodies, not their tips, do the rubbing",
     "file": RUBBING,
     "old": "const engine::Sprite* worker = s.tip ? this->*s.tip : tool;",
     "new": "const engine::Sprite* worker = tool;"},
    {"name": "the pump's body, not its tip, reaches the left valve",
     "file": STEPS,
     "old": "pumpTip->bounds().intersects(leftValveMarker->bounds())",
     "new": "airPump->bounds().intersects(leftValveMarker->bounds())"},
    {"name": "the carried nozzle's picture, not its tip, reaches the inlet",
     "file": STEPS,
     "old": "if (!nozzleTip->bounds().intersects(oilInletMarker->bounds())) return;",
     "new": "if (!nozzleCopy->bounds().intersects(oilInletMarker->bounds())) return;"},
    {"name": "the wax's tip is placed with the wiper's offset",
     "file": LAYOUT,
     "old": "     {-50, 50},\n     {-100, 50},",
     "new": "     {-50, 50},\n     {-100, 80},"},
    # --- each step's guards ----------------------------------------------------------------
    {"name": "the garage chain answers after its step",
     "file": STEPS,
     "old": "    if (currentStep != STEP_GARAGE) return;\n",
     "new": ""},
    {"name": "the nozzle answers in whatever step is in force",
     "file": STEPS,
     "old": "if (!grabs(STEP_OIL, oilNozzle)) return;",
     "new": "if (!grabs(currentStep, oilNozzle)) return;"},
    {"name": "the pump answers in whatever step is in force",
     "file": STEPS,
     "old": "if (!grabs(STEP_TYRES, airPump)) return;",
     "new": "if (!grabs(currentStep, airPump)) return;"},
    {"name": "a tool answers in its own step and every later one",
     "file": SCREEN,
     "old": "if (currentStep != step || !tool->bounds().contains(touchLocation)) return false;",
     "new": "if (currentStep < step || !tool->bounds().contains(touchLocation)) return false;"},
    {"name": "the pump let go stays held, so a finger that never touched it moves it",
     "file": STEPS,
     "old": "    placeAtDesign(pumpTip, PARKED_POSITION);\n    selectedItem = 0;\n}",
     "new": "    placeAtDesign(pumpTip, PARKED_POSITION);\n}"},
    {"name": "a rubbing tool let go early stays held, so a finger that never touched it moves it",
     "file": RUBBING,
     "old": "        selectedItem = 0;\n        int& done",
     "new": "        int& done"},
    # --- motions and repeats ---------------------------------------------------------------
    {"name": "a released tool jumps home instead of riding there in 0.2 s",
     "file": SCREEN,
     "old": "tool->run(engine::easeInOutBack(engine::moveTo(TOOL_RETURN_TIME, designPoint(t.home))));",
     "new": "tool->setPosition(designPoint(t.home));"},
    {"name": "a released tool rides home without its ease",
     "file": SCREEN,
     "old": "tool->run(engine::easeInOutBack(engine::moveTo(TOOL_RETURN_TIME, designPoint(t.home))));",
     "new": "tool->run(engine::moveTo(TOOL_RETURN_TIME, designPoint(t.home)));"},
    {"name": "the hand's demonstration beside the chain runs once",
     "file": FRAME,
     "old": "hand->run(engine::forever(engine::inOrder({",
     "new": "hand->run((engine::inOrder({"},
    {"name": "a waiting tool's attention pulse runs once",
     "file": FRAME,
     "old": "node->run(engine::forever(engine::inOrder({",
     "new": "node->run((engine::inOrder({"},
    {"name": "the pump pumps through its frames once",
     "file": STEPS,
     "old": "airPump->run(engine::forever(engine::FrameAnimation::create(framesOf(PUMP_FRAME_PATTERN), PUMP_FRAME_DELAY, 1)));",
     "new": "airPump->run(engine::FrameAnimation::create(framesOf(PUMP_FRAME_PATTERN), PUMP_FRAME_DELAY, 1));"},
    {"name": "the next tool comes 0.8 s after the release",
     "file": LAYOUT,
     "old": "constexpr float NEXT_TOOL_DELAY = 1.0f;",
     "new": "constexpr float NEXT_TOOL_DELAY = 0.8f;"},
    # --- pictures, z and the level's values ------------------------------------------------
    {"name": "the pump is not raised over the hints when grabbed",
     "file": STEPS,
     "old": "    selectedItem = 2;\n    reorderChild(airPump, Z_HINT);",
     "new": "    selectedItem = 2;"},
    {"name": "the pump keeps its last pumping frame after the tyre",
     "file": STEPS,
     "old": "    airPump->setTexture(engine::format(PUMP_FRAME_PATTERN, 1));\n",
     "new": ""},
    {"name": "the wipe leaves the dust on the car",
     "file": LAYOUT,
     "old": "{&Level_Screen_6::wipedLayer, +1}, {&Level_Screen_6::shampooLayer, -1}, {&Level_Screen_6::carDust, -1}};",
     "new": "{&Level_Screen_6::wipedLayer, +1}, {&Level_Screen_6::shampooLayer, -1}};"},
]

for _fault in FAULTS:
    _fault.setdefault("tests", TESTS)
