/*
 * Checks the log, the rectangle geometry and the random generator through their public calls. The
 * log and the generator are reached through static functions, so their state is shared by the
 * whole process and outlives a single test. That is why the recording tests install the recorder
 * and clear it before they log, and why the random test seeds before it draws. The stderr sink is
 * tested as an object of its own, apart from the shared log. The geometry cases sit on the edges
 * or a hundredth beyond them, where an inclusive comparison differs from a strict one.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

TEST(LogTest, DebugLinesAreFormattedPrintfStyleAndReadBackInOrder) {
    engine::Log::record();
    engine::Log::clear();
    engine::log("x==>%f,y==>%f", 1.5, 2.0);
    engine::log("tag=%d", 7);
    // A fatal check, because the next lines index the list and would read past its end if a line
    // were missing.
    ASSERT_EQ(engine::Log::debugLines().size(), 2u);
    EXPECT_EQ(engine::Log::debugLines()[0], "x==>1.500000,y==>2.000000");
    EXPECT_EQ(engine::Log::debugLines()[1], "tag=7");
    EXPECT_EQ(engine::format("Level_%02d.png", 3), "Level_03.png");
}

TEST(LogTest, SystemLinesKeepPriorityTagAndText) {
    engine::Log::record();
    engine::Log::clear();
    engine::systemLog(3, "main", "started");
    ASSERT_EQ(engine::Log::systemLines().size(), 1u);
    EXPECT_EQ(engine::Log::systemLines()[0].priority, 3);
    EXPECT_EQ(engine::Log::systemLines()[0].tag, "main");
    EXPECT_EQ(engine::Log::systemLines()[0].text, "started");
    EXPECT_TRUE(engine::Log::debugLines().empty());
}

TEST(LogTest, WithoutARecordingSinkNothingIsKept) {
    engine::Log::setSink(nullptr);   // the default: one stderr line per entry
    engine::log("not kept");
    engine::systemLog(engine::kLogInfo, "main", "not kept either");
    EXPECT_TRUE(engine::Log::debugLines().empty());
    EXPECT_TRUE(engine::Log::systemLines().empty());
    // A recording sink installed afterwards starts empty and sees both logs apart.
    engine::Log::record();
    engine::log("kept");
    // The tag alone does not make a debug line: this one is expected among the system lines, while
    // debugLines() still holds just "kept".
    engine::systemLog(engine::kLogWarn, engine::kDebugLogTag, "a warning under the debug tag");
    EXPECT_EQ(engine::Log::debugLines(), std::vector<std::string>{"kept"});
    ASSERT_EQ(engine::Log::systemLines().size(), 1u);
    EXPECT_EQ(engine::Log::systemLines()[0].priority, engine::kLogWarn);
}

TEST(LogTest, TheStderrSinkWritesOneLineWithPriorityTagAndText) {
    // Capturing has to start before the first write and ends when the captured text is fetched
    // below.
    testing::internal::CaptureStderr();
    engine::StderrLogSink sink;
    sink.write(engine::kLogDebug, "main", "game_library_loaded");
    sink.write(engine::kLogWarn, "JavaMethods", "a miss");
    sink.write(engine::kLogError, "gles2", "no program");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "D/main: game_library_loaded\nW/JavaMethods: a miss\nE/gles2: no program\n");
}

TEST(GeometryTest, PointInRectAndOverlapIncludeTheEdges) {
    const engine::Rect r(10, 20, 30, 40);   // x 10..40, y 20..60
    struct Case {
        engine::Vec2 p;
        bool inside;
    };
    // The far corner is (10 + 30, 20 + 40) = (40, 60) and still counts as inside; x 9.99 misses
    // the left edge by 0.01.
    for (const Case& c : {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 60}, true}, Case{{9.99f, 30}, false},
                          Case{{25, 60.01f}, false}})
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;

    struct Overlap {
        engine::Rect other;
        bool overlaps;
    };
    // {0, 0, 10, 20} ends exactly at (10, 20), so it shares one corner point with r and overlaps.
    // {10, 0, 5, 19.99} stops just short of y 20 and does not.
    for (const Overlap& c :
         {Overlap{{40, 60, 5, 5}, true}, Overlap{{0, 0, 10, 20}, true}, Overlap{{15, 25, 1, 1}, true},
          Overlap{{40.01f, 20, 5, 5}, false}, Overlap{{10, 0, 5, 19.99f}, false}})
        EXPECT_EQ(r.intersects(c.other), c.overlaps) << c.other.origin.x << "," << c.other.origin.y;
}

TEST(RandomTest, ASeedRepeatsItsSequenceAndValuesStayInRange) {
    engine::Random::seed(42);
    std::vector<float> first;
    first.reserve(100);
    for (int i = 0; i < 100; ++i) first.push_back(engine::Random::next01());
    engine::Random::seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::Random::next01(), first[static_cast<std::size_t>(i)]);
    // Each starts at the opposite end of the range, so the first value drawn can replace it.
    float lo = 1, hi = -1;
    for (int i = 0; i < 10000; ++i) {
        float u = engine::Random::next01(), m = engine::Random::nextMinus1To1();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        ASSERT_GE(m, -1.0f);
        ASSERT_LE(m, 1.0f);
        lo = std::min(lo, m);
        hi = std::max(hi, m);
    }
    // A generator that covered just part of the range would pass the bounds above but fail here.
    // The seed is fixed, so the outcome does not vary between runs.
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
}

}   // namespace
