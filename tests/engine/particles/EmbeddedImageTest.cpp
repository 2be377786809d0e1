// The stream of an embedded picture: what was packed comes back whole, under either header, up
// to the limit and not a byte beyond it; anything else is refused with its reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>

#include "engine/particles/EmbeddedImage.h"
#include "tests/engine/particles/ParticleFixtures.h"

using engine::particles::inflateStream;

namespace {

// The first term repeats every 251 bytes and the second grows by one every 4096, so the data packs
// well without being constant. At i = 4096 the value is 28672 % 251 + 1 = 59; sums above 255 wrap
// in the cast.
std::vector<std::uint8_t> sample(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7) % 251 + i / 4096);
    return bytes;
}

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& bytes) {
    // `length` goes in as the capacity, the worst case for this size, and compress sets it to the
    // bytes really written.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(length);
    EXPECT_EQ(compress(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    out.resize(length);
    return out;
}

// Expects the stream to be refused and hands back the reason, for the caller to compare.
std::string refusal(const std::vector<std::uint8_t>& packed, std::size_t limit) {
    std::string error;
    auto bytes = inflateStream(packed, limit, &error);
    EXPECT_FALSE(bytes.has_value());
    return error;
}

}   // namespace

TEST(InflateStream, GivesBackWhatWasPackedUpToTheLimitExactly) {
    const auto bytes = sample(300000);
    for (const auto& packed : {particles_test::gzip(bytes), zlibStream(bytes)}) {
        EXPECT_EQ(inflateStream(packed, bytes.size()), bytes);
        EXPECT_EQ(inflateStream(packed, engine::particles::kMaxEmbeddedPictureBytes), bytes);
        // One byte under the real size is already too little: 300000 bytes against a limit of
        // 299999.
        EXPECT_EQ(refusal(packed, bytes.size() - 1), "inflates past 299999 bytes, more than any picture takes");
    }
    // An empty payload is a valid stream even with a limit of 0, and gives an empty vector rather
    // than a refusal.
    EXPECT_EQ(inflateStream(particles_test::gzip({}), 0), std::vector<std::uint8_t>{});
}

TEST(InflateStream, RefusesAStreamThatGoesPastTheLimit) {
    // 16 MiB of zeros packs into some 16 KiB: refused against a 1 MiB limit.
    const std::vector<std::uint8_t> zeros(std::size_t{16} << 20, 0);
    const auto packed = particles_test::gzip(zeros);
    // The packed input stays below 131072 bytes, far under the limit, so only its inflated size
    // can cause the refusal.
    EXPECT_LT(packed.size(), std::size_t{1} << 17);
    EXPECT_EQ(refusal(packed, std::size_t{1} << 20), "inflates past 1048576 bytes, more than any picture takes");
}

TEST(InflateStream, RefusesWhatIsNotAWholeStream) {
    const auto packed = particles_test::gzip(sample(5000));
    const std::vector<std::uint8_t> middleCut(packed.begin(), packed.begin() + packed.size() / 2);
    // A gzip stream ends with a four-byte length, so here the compressed data is whole and only
    // the trailer is short.
    const std::vector<std::uint8_t> endless(packed.begin(), packed.end() - 4);   // no length at the end
    std::vector<std::uint8_t> damaged = packed;
    damaged[packed.size() / 2] ^= 0xff;
    damaged[packed.size() / 2 + 1] ^= 0x5a;
    std::vector<std::uint8_t> text(40);
    // The bytes run from 'A' up to 'h' and begin with neither a gzip nor a zlib header.
    std::iota(text.begin(), text.end(), std::uint8_t{'A'});

    EXPECT_EQ(refusal({}, 1000), "is not a gzip stream");
    EXPECT_EQ(refusal(text, 1000), "is not a gzip stream");
    EXPECT_EQ(refusal(middleCut, 10000), "is a gzip stream cut short");
    EXPECT_EQ(refusal(endless, 10000), "is a gzip stream cut short");
    // Which reason comes out depends on what the flipped bits hit, so the test asks only that
    // there is one.
    EXPECT_FALSE(refusal(damaged, 10000).empty());
}
