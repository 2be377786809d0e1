// Level selection against hosts that cannot show an ad: one without the method, one whose method
// throws. Either way the player gets a working level selection.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/base/Log.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using harness::GameHarness;
using harness::HostVariant;

class AdlessHost : public testing::TestWithParam<std::tuple<harness::ScreenSize, HostVariant>> {};

TEST_P(AdlessHost, StillReachesAWorkingLevelSelection) {
    const auto& [size, host] = GetParam();
    GameHarness h(size, host);
    Level_Screen* levels = shelltest::openLevelSelect(h, 4);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->levelButton[5]->fileName(), "ch_4_level_06.png");
    // The screen takes input as usual: its back key leads back to character selection.
    h.backKey();
    h.settle();
    EXPECT_NE(h.screen<Select_Charactor>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hosts, AdlessHost,
                         testing::Combine(testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                                          testing::Values(HostVariant::LackingMethods, HostVariant::Throwing)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param) == HostVariant::Throwing ? "Throwing_"
                                                                                                 : "Lacking_") +
                                 std::to_string(std::get<0>(info.param).width);
                         });

TEST(ThrowingAdHost, IsAskedOncePerBuildAndItsFailureIsLoggedOnce) {
    GameHarness h(shelltest::kScreen4x3, HostVariant::Throwing);
    engine::Log::clear();
    ASSERT_NE(shelltest::openLevelSelect(h, 1), nullptr);
    EXPECT_EQ(h.countHostCalls("showInterstitial"), 1);
    int failures = 0;
    for (const std::string& line : engine::Log::debugLines())
        failures += line.find("IllegalStateException") != std::string::npos;
    EXPECT_EQ(failures, 1);
}

}   // namespace
