// The notify ring: slot order, wrap-around, reads of bad indices and payload lengths.
#include "NotifyRing.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
#pragma pack(push, 1)
struct TestRecord
{
    // A record is 4 + 12 + 4 = 20 bytes, the size that the raw ring in the batch test is given.
    INT32 code;
    BYTE payload[12];
    INT32 length;
};
#pragma pack(pop)
static_assert(sizeof(TestRecord) == 20, "test record size");

TestRecord Make(int code, int length, BYTE fill)
{
    TestRecord r = {};
    r.code = code;
    r.length = length;
    memset(r.payload, fill, sizeof(r.payload));
    return r;
}
} // namespace

TEST(NotifyRing, PushWithoutArrayStoresNothing)
{
    CNotifyRing<TestRecord> ring;
    // Push returns 0 here and also for a real store in slot 0, so the number alone proves nothing;
    // the failed read below does.
    EXPECT_EQ(0, ring.Push(Make(1, 4, 1)));
    int code = -1;
    BYTE buf[12] = {};
    EXPECT_FALSE(ring.ReadPayload(0, buf, &code));
    EXPECT_EQ(-1, code);
}

TEST(NotifyRing, SlotsFillInOrderAndWrapAfterN)
{
    CNotifyRing<TestRecord> ring;
    ASSERT_EQ(1, ring.Allocate(3));
    EXPECT_EQ(0, ring.Push(Make(10, 4, 0xA)));
    EXPECT_EQ(1, ring.Push(Make(11, 4, 0xB)));
    EXPECT_EQ(2, ring.Push(Make(12, 4, 0xC)));
    // The write index names the slot to be filled next, so after slots 0, 1 and 2 it is already
    // back at 0.
    EXPECT_EQ(0, ring.WriteIndex());
    EXPECT_EQ(0, ring.Push(Make(13, 4, 0xD))); // oldest slot overwritten
    int code = -1;
    BYTE buf[12] = {};
    ASSERT_TRUE(ring.ReadPayload(0, buf, &code));
    EXPECT_EQ(13, code);
    EXPECT_EQ(0xD, buf[0]);
    // Slot 2 still holds code 12, because the fourth push replaced slot 0 and nothing else.
    ASSERT_TRUE(ring.ReadPayload(2, buf, &code));
    EXPECT_EQ(12, code);
}

TEST(NotifyRing, ReadOutsideTheRingLeavesBufferAndCode)
{
    CNotifyRing<TestRecord> ring;
    ASSERT_EQ(1, ring.Allocate(4));
    ring.Push(Make(5, 12, 0x55));
    // With 4 slots the valid indices are 0 to 3, so -1 and 4 are the nearest bad ones on either
    // side.
    for (int index : {-1, 4, 30, 0x7fffffff}) {
        int code = 77;
        BYTE buf[12];
        // The filler differs from the pushed 0x55, so a stray copy would show.
        memset(buf, 0xEE, sizeof(buf));
        EXPECT_FALSE(ring.ReadPayload(index, buf, &code)) << index;
        EXPECT_EQ(77, code) << index;
        EXPECT_EQ(0xEE, buf[0]) << index;
    }
}

TEST(NotifyRing, PayloadCopiesOnlyItsLengthBoundedByTheField)
{
    CNotifyRing<TestRecord> ring;
    ASSERT_EQ(1, ring.Allocate(4));
    struct Case
    {
        // A negative length counts as 0, and a length above the 12-byte field is cut to 12.
        int length;
        size_t copied;
    } cases[] = {{0, 0}, {3, 3}, {12, 12}, {13, 12}, {-5, 0}, {0x7fffffff, 12}};
    for (const Case& c : cases) {
        int slot = ring.Push(Make(1, c.length, 0x11));
        // Four bytes longer than the payload field, so a copy running past byte 11 changes filler
        // that the loop checks.
        BYTE buf[16];
        memset(buf, 0xEE, sizeof(buf));
        int code = -1;
        ASSERT_TRUE(ring.ReadPayload(slot, buf, &code));
        for (size_t i = 0; i < sizeof(buf); ++i)
            EXPECT_EQ(i < c.copied ? 0x11 : 0xEE, buf[i]) << "length " << c.length << " byte " << i;
    }
}

TEST(NotifyRing, PushOfSeveralRecordsWrapsAndKeepsTheNewest)
{
    CNotifyRingBase ring(sizeof(TestRecord));
    ASSERT_EQ(1, ring.Allocate(4));
    // One record first moves the write index to 1, so the batch starts in the middle of the ring.
    ring.Push(&*std::vector<TestRecord>{Make(0, 0, 0)}.begin(), 1); // write index 1
    std::vector<TestRecord> recs;
    for (int i = 0; i < 5; ++i) recs.push_back(Make(100 + i, 0, 0));
    // 3 records fill slots 1..3, the rest goes to slot 0 (at most N records in all).
    EXPECT_EQ(0, ring.Push(recs.data(), (int)recs.size()));
    // Codes 100, 101 and 102 go to slots 1 to 3 and 103 wraps to slot 0; with four slots filled,
    // 104 is not stored.
    const int expected[] = {103, 100, 101, 102};
    for (int i = 0; i < 4; ++i) {
        TestRecord r;
        ASSERT_TRUE(ring.Read(i, &r));
        EXPECT_EQ(expected[i], r.code) << i;
    }
    // Four stored records move the index from 1 to 5, which wraps to 1.
    EXPECT_EQ(1, ring.WriteIndex());
    EXPECT_EQ(0, ring.LastIndex());
}

TEST(NotifyRing, ConcurrentPushersNeverTearARecord)
{
    CNotifyRing<TestRecord> ring;
    ASSERT_EQ(1, ring.Allocate(8));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ring, t] {
            // Payload bytes derive from the code, so a slot mixed from two pushes would disagree
            // with itself: code 2 must come with twelve bytes of 0x12.
            for (int i = 0; i < 2000; ++i) ring.Push(Make(t, 12, (BYTE)(0x10 + t)));
        });
    for (auto& th : threads) th.join();
    for (int i = 0; i < 8; ++i) {
        BYTE buf[12];
        int code = -1;
        ASSERT_TRUE(ring.ReadPayload(i, buf, &code));
        for (BYTE b : buf) EXPECT_EQ(0x10 + code, b);
    }
}

TEST(NotifyRing, ResetFreesTheSlots)
{
    CNotifyRing<TestRecord> ring;
    ASSERT_EQ(1, ring.Allocate(2));
    ring.Push(Make(1, 0, 0));
    ring.Reset();
    EXPECT_EQ(0, ring.Count());
    // After Reset the ring behaves as before Allocate: 0 from Push and nothing to read.
    EXPECT_EQ(0, ring.Push(Make(2, 0, 0)));
    TestRecord r;
    EXPECT_FALSE(ring.Read(0, &r));
    EXPECT_EQ(0, ring.Allocate(0));
    EXPECT_EQ(0, ring.Allocate(-1));
}
