/*
 * Checks that the seeded generator repeats its draws and keeps to its ranges, and that the
 * SHA-256, Base64 and random-byte helpers give the expected results. The generator is reached
 * through static calls and keeps its state between them, so each of its tests seeds it first, and
 * the order of draws after the seed matters.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/Crypto.h"

namespace {

using engine::Crypto;
using engine::Random;

// Reseeds on each call, so the result depends on seed and n alone and not on earlier draws.
std::vector<int> Draw(std::uint32_t seed, int n) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(Draw(42, 50), Draw(42, 50));
    EXPECT_NE(Draw(42, 50), Draw(43, 50));
    // Pinned: a replay recorded with a seed must not change with the compiler or library.
    EXPECT_EQ(Draw(42, 6), (std::vector<int>{542, 67, 876, 414, 26, 335}));
    // Float and circle draws must replay too, and exactly: both passes take them in the same order
    // after the same seed.
    Random::InitState(7);
    float a = Random::value();
    engine::Vec2 c = Random::insideUnitCircle();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::insideUnitCircle(), c);
}

TEST(RandomTest, IntegerRangesExcludeTheTop) {
    Random::InitState(1);
    // An empty or reversed integer range gives back its first argument, so (5, 3) yields 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-4, -3), -4);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[Random::Range(-3, 3)];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -3);
    EXPECT_EQ(seen.rbegin()->first, 2);
    for (auto [value, count] : seen) EXPECT_GT(count, 800) << value;  // about 1000 each
    for (int i = 0; i < 1000; ++i) {
        // This span is wider than an int can hold, so a width computed as a signed int would
        // overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    Random::InitState(2);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float r = Random::Range(-2.5f, 7.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.5f);
        // Unlike the integer form, a reversed float range still covers the values between its two
        // ends.
        float rev = Random::Range(3.0f, 1.0f);
        ASSERT_GE(rev, 1.0f);
        ASSERT_LE(rev, 3.0f);
        engine::Vec2 p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(CryptoTest, Sha256KnownDigests) {
    EXPECT_EQ(Crypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, Base64MatchesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
        EXPECT_EQ(Crypto::Base64Decode(encoded), plain);
    }
    std::string all;
    // Covers zero bytes and bytes above 127; 256 is 85 groups of three plus one, so the padded
    // ending is used as well.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(all)), all);
    // Wrong lengths, misplaced or excess padding, data after padding and characters outside the
    // alphabet must fail as a whole, with no partial result.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9v", "Zg=a"}) {
        EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
    }
}

TEST(CryptoTest, RandomBytesHaveTheLengthAndDiffer) {
    auto a = Crypto::RandomBytes(32);
    auto b = Crypto::RandomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(Crypto::RandomBytes(0), "");
}

}  // namespace
