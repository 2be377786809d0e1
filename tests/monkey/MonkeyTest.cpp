// The seeded monkey plays the whole game: every seed must get through its events with every
// check holding, reach every screen that level selection opens, and replay exactly.
//
// GAME_MONKEY_SEEDS (e.g. "11,12") and GAME_MONKEY_EVENTS choose what MonkeyRun plays; the soak
// script and a replay of a finding set them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "shell/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tests/monkey/Monkey.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

constexpr long kDefaultEvents = 50000;

long eventsToPlay() {
    const char* text = std::getenv("GAME_MONKEY_EVENTS");
    return text && std::atol(text) > 0 ? std::atol(text) : kDefaultEvents;
}

std::vector<std::uint64_t> seedsToPlay() {
    std::vector<std::uint64_t> seeds;
    if (const char* text = std::getenv("GAME_MONKEY_SEEDS")) {
        std::stringstream list(text);
        std::string item;
        while (std::getline(list, item, ','))
            if (!item.empty()) seeds.push_back(std::strtoull(item.c_str(), nullptr, 10));
    }
    if (seeds.empty()) seeds = {1, 2, 3, 4};
    return seeds;
}

// Odd seeds play on a 4:3 screen, even ones on a 16:9 one.
harness::ScreenSize screenFor(std::uint64_t seed) {
    return seed % 2 ? harness::ScreenSize{1024, 768} : harness::ScreenSize{1920, 1080};
}

// A game as a fresh load of the library starts it: the globals at their load values.
std::unique_ptr<harness::GameHarness> freshGame(harness::ScreenSize size) {
    MUSIC = 1;
    SELECTED_CHAR = 0;
    return std::make_unique<harness::GameHarness>(size);
}

std::string report(const monkey::Monkey& m, std::uint64_t seed) {
    std::ostringstream out;
    const monkey::Finding& f = m.finding();
    out << "monkey: seed " << seed << ", event " << f.event << " on " << f.screen << ": " << f.what << "\n";
    out << "  the last events:\n";
    for (const std::string& e : f.lastEvents) out << "    " << e << "\n";
    out << "  replay: GAME_MONKEY_SEEDS=" << seed << " GAME_MONKEY_EVENTS=" << f.event + 1
        << " tests/monkey_tests --gtest_filter='Seeds/MonkeyRun.*'\n";
    return out.str();
}

void printEventsPerScreen(const monkey::Monkey& m, std::uint64_t seed) {
    std::cout << "monkey: seed " << seed << ": " << m.eventsPlayed() << " events, "
              << (m.finding().what.empty() ? "no finding" : "a finding") << "\n";
    for (const auto& [screen, count] : m.eventsPerScreen())
        std::cout << "monkey: seed " << seed << " screen " << screen << " " << count << "\n";
}

}   // namespace

class MonkeyRun : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeyRun, PlaysItsEventsWithEveryCheckHolding) {
    const std::uint64_t seed = GetParam();
    auto game = freshGame(screenFor(seed));
    monkey::Monkey m(*game, seed);
    const bool clean = m.play(eventsToPlay());
    printEventsPerScreen(m, seed);
    ASSERT_TRUE(clean) << report(m, seed);
    // The title, character selection, level selection and at least one level.
    EXPECT_GE(m.eventsPerScreen().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::ValuesIn(seedsToPlay()),
                         [](const auto& info) { return std::to_string(info.param); });

// What each level button opens, found by tapping it as a player would; the buttons that open
// nothing are left out.
std::set<std::string> screensLevelSelectionOpens() {
    std::set<std::string> opened;
    for (int i = 0; i < Level_Screen::kLevels; ++i) {
        auto game = freshGame({});
        Level_Screen* levels = shelltest::openLevelSelect(*game, 1);
        if (!levels) {
            ADD_FAILURE() << "level selection could not be reached";
            return opened;
        }
        shelltest::tapNode(*game, levels->levelButton[i]);
        game->settle();
        const std::string screen = monkey::screenName(game->screenScene());
        if (screen != "Level_Screen") opened.insert(screen);
    }
    return opened;
}

TEST(Monkey, SoaksEveryScreenThatLevelSelectionOpens) {
    const std::set<std::string> levels = screensLevelSelectionOpens();
    ASSERT_FALSE(levels.empty());

    constexpr std::uint64_t seed = 7;
    auto game = freshGame({});
    monkey::Monkey m(*game, seed);
    ASSERT_TRUE(m.play(60000)) << report(m, seed);
    printEventsPerScreen(m, seed);

    const std::set<std::string> learnt = m.screensOpenedFrom("Level_Screen");
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(learnt.count(level));
        auto played = m.eventsPerScreen().find(level);
        ASSERT_NE(played, m.eventsPerScreen().end());
        EXPECT_GE(played->second, 1000);
    }
}

TEST(Monkey, TheSameSeedReplaysTheSameRunAndAnotherSeedDoesNot) {
    auto run = [](std::uint64_t seed) {
        auto game = freshGame(screenFor(seed));
        monkey::Monkey m(*game, seed);
        EXPECT_TRUE(m.play(6000)) << report(m, seed);
        return std::make_pair(m.digest(), m.eventsPerScreen());
    };
    const auto first = run(5);
    const auto again = run(5);
    const auto other = run(9);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    EXPECT_NE(first.first, other.first);
}
