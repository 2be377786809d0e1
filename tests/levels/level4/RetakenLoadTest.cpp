// A dirty load let go away from the drum asks for the draw orders of both loads to be put back
// 0.2 s later; a load taken again before then is left out of it, so that it is not drawn behind
// the machine while it goes into the drum.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/scene/Sprite.h"
#include "tests/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

constexpr int kBasketZ[2] = {3, 7};
constexpr int kCarriedZ = 50;
constexpr int kInMachineZ = 15;

// (screen, the load dropped, the load taken again within 0.2 s)
class RetakenLoad : public testing::TestWithParam<std::tuple<harness::ScreenSize, int, int>> {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.sortAll();
        ASSERT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
        p.h.advance(0.5f);
    }
    Level4Player p{std::get<0>(GetParam())};
    Level_Screen_4* l = nullptr;
};

TEST_P(RetakenLoad, ALoadTakenWithinTheReorderDelayStaysInFrontOnItsWayIntoTheDrum) {
    const int dropped = std::get<1>(GetParam()), retaken = std::get<2>(GetParam()), other = 1 - retaken;
    const Vec2 floor = l->designPoint({560, 120});
    p.down(p.markerOf(dropped));
    p.dragTo(p.markerOf(dropped), floor);
    p.up(floor);
    p.h.frames(3);
    const Vec2 at = l->laundryLoad[retaken]->position();
    p.down(at);
    ASSERT_EQ(l->selectedItem, retaken == C ? Level_Screen_4::DIRTY_COLOURED_LOAD : Level_Screen_4::DIRTY_WHITE_LOAD);
    p.dragTo(at, p.drum(), 2);
    p.up(p.drum());
    ASSERT_EQ(l->laundryLoad[retaken]->z(), kCarriedZ);

    // The reorder's moment passes while the load rides into the drum.
    p.h.advance(0.4f);
    EXPECT_EQ(l->laundryLoad[retaken]->z(), kCarriedZ) << "the load taken again keeps its place in front";
    EXPECT_EQ(l->laundryLoad[other]->z(), kBasketZ[other]) << "the load at rest is put back as ever";
    p.h.advance(0.8f);
    EXPECT_EQ(l->laundryLoad[retaken]->z(), kInMachineZ);
}

INSTANTIATE_TEST_SUITE_P(Screens, RetakenLoad,
                         testing::Combine(testing::ValuesIn(kScreens), testing::Values(C, W), testing::Values(C, W)),
                         [](const testing::TestParamInfo<RetakenLoad::ParamType>& info) {
                             return screenName(
                                        testing::TestParamInfo<harness::ScreenSize>(std::get<0>(info.param), 0)) +
                                 "_" + formName(std::get<1>(info.param)) + "Dropped_" +
                                 formName(std::get<2>(info.param)) + "Retaken";
                         });

}   // namespace
}   // namespace level4test
