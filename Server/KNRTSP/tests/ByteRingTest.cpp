// The byte ring of the socket buffers and the poll data.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "bytes/ByteRing.h"

namespace {
// Sized by Count and then cut to what Peek really returned, so a short read shows up as a shorter
// string.
std::string PeekAll(CByteRing& ring, BOOL remove)
{
    std::string out((size_t)ring.Count(), '\0');
    int n = ring.Peek(&out[0], (int)out.size(), remove);
    out.resize((size_t)n);
    return out;
}
} // namespace

TEST(ByteRing, WritesAndReadsAcrossTheWrap)
{
    CByteRing ring;
    // A ring made with 8 holds 7 bytes at most, which is why Free starts at 7.
    ASSERT_EQ(1, ring.Init(8, FALSE));
    EXPECT_EQ(0, ring.Count());
    EXPECT_EQ(7, ring.Free());
    EXPECT_EQ(5, ring.Write("abcde", 5));
    char two[2];
    EXPECT_EQ(2, ring.Peek(two, 2, TRUE));
    EXPECT_EQ(0, memcmp(two, "ab", 2));
    EXPECT_EQ(4, ring.Write("fghi", 4));        // wraps
    EXPECT_EQ(7, ring.Count());
    EXPECT_EQ(0, ring.Free());
    EXPECT_EQ("cdefghi", PeekAll(ring, FALSE));
    ring.Skip(3);
    EXPECT_EQ("fghi", PeekAll(ring, TRUE));
    EXPECT_EQ(0, ring.Count());
    EXPECT_EQ(7, ring.Free());
}

TEST(ByteRing, WithoutOverwriteCutsToTheFreeSpace)
{
    CByteRing ring;
    ASSERT_EQ(1, ring.Init(8, FALSE));
    // The bytes that come first are kept and the rest refused: 10 offered, 7 taken. The return
    // value tells the caller how much is still to be sent.
    EXPECT_EQ(7, ring.Write("0123456789", 10));
    EXPECT_EQ(0, ring.Write("x", 1));
    EXPECT_EQ("0123456", PeekAll(ring, FALSE));
    ring.Skip(100);                             // cut to the count
    EXPECT_EQ(0, ring.Count());
    char c;
    EXPECT_EQ(0, ring.Peek(&c, 1, TRUE));
}

TEST(ByteRing, WithOverwriteKeepsTheNewestBytes)
{
    CByteRing ring;
    ASSERT_EQ(1, ring.Init(8, TRUE));
    EXPECT_EQ(5, ring.Write("abcde", 5));
    EXPECT_EQ(4, ring.Write("fghi", 4));        // drops "ab"
    EXPECT_EQ("cdefghi", PeekAll(ring, FALSE));
    EXPECT_EQ(7, ring.Write("0123456789", 10)); // larger than the ring: its tail
    EXPECT_EQ("3456789", PeekAll(ring, TRUE));
    EXPECT_EQ(0, ring.Count());
    // Many small writes stay in order.
    for (char c = 'a'; c <= 'z'; ++c)
        ring.Write(&c, 1);
    // Once the ring is full, each new letter pushes out the oldest, so of 26 letters the last
    // seven remain, t to z.
    EXPECT_EQ("tuvwxyz", PeekAll(ring, FALSE));
}

TEST(ByteRing, RefusesWhatCannotWork)
{
    CByteRing ring;
    EXPECT_EQ(0, ring.Write("a", 1));           // not initialised
    // By the same count a size of 1 would leave room for 0 bytes, so it is refused.
    EXPECT_EQ(0, ring.Init(1, FALSE));
    EXPECT_EQ(1, ring.Init(4, FALSE));
    EXPECT_EQ(0, ring.Write(NULL, 3));
    EXPECT_EQ(0, ring.Write("a", -1));
}
