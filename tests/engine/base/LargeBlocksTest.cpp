// Once the engine has started, a large block freed is reused by the next one of its size instead
// of being handed back to the system and mapped in afresh (fresh pages cost a page fault each).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/runner/SceneRunner.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

TEST(LargeBlocks, AFreedPictureSizedBlockStaysInTheHeapForTheNextOne) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the C library's own allocator is not the one in use";
#else
    engine::SceneRunner::instance();   // the engine has started
    constexpr std::size_t kFullScreenPicture = 1024 * 768 * 4;
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    using Block = std::unique_ptr<void, decltype(&std::free)>;
    Block first(std::malloc(kFullScreenPicture), &std::free);
    ASSERT_NE(first, nullptr);
    std::memset(first.get(), 1, kFullScreenPicture);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);   // from the heap, not a mapping of its own
    first.reset();
    // Freed at the top of the heap, it is kept there, not given back to the system.
    EXPECT_GE(mallinfo2().keepcost, kFullScreenPicture);
    const Block second(std::malloc(kFullScreenPicture), &std::free);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
#endif
}

}   // namespace
