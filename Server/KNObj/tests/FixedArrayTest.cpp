// Fixed-width text slots.
#include "FixedArray.h"

#include <afxcoll.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Slot(const CFixedArray& a, int i)
{
    char buf[64] = {};
    return a.GetAt(i, buf) ? std::string(buf) : std::string("<none>");
}
} // namespace

TEST(FixedArrayTest, SlotsKeepWidthMinusOneBytes)
{
    CFixedArray a(6);
    const struct
    {
        const char* text;
        const char* stored;
    } cases[] = {{"2330", "2330"}, {"123456789", "12345"}, {"", ""}, {"abcde", "abcde"}};
    for (const auto& c : cases) {
        int i = a.Add(c.text);
        EXPECT_EQ(c.stored, Slot(a, i));
        // Slot i starts at byte i * 6 and its last byte is at offset 5. For "123456789" in slot 1
        // that is byte 11, which must be zero, leaving bytes 6 to 10 for "12345".
        EXPECT_EQ(0, a.GetData()[i * 6 + 5]) << "last byte of a slot is NUL";
    }
    EXPECT_EQ(4, a.GetSize());
    EXPECT_EQ("<none>", Slot(a, 4));
    EXPECT_EQ("<none>", Slot(a, -1));
    EXPECT_EQ(nullptr, a.ElementAt(4));
}

TEST(FixedArrayTest, SetAtBeyondTheEndOnlyWhenAskedToGrow)
{
    CFixedArray a(8);
    EXPECT_FALSE(a.SetAt(2, "x"));
    EXPECT_EQ(0, a.GetSize());
    // Growing makes the size index + 1, here 3, and the skipped slot 0 reads as empty text. A
    // negative index is refused even with TRUE.
    EXPECT_TRUE(a.SetAt(2, "x", TRUE));
    EXPECT_EQ(3, a.GetSize());
    EXPECT_EQ("", Slot(a, 0));
    EXPECT_EQ("x", Slot(a, 2));
    EXPECT_FALSE(a.SetAt(-1, "y", TRUE));
}

TEST(FixedArrayTest, InsertAndRemoveMoveLaterSlots)
{
    CFixedArray a(5);
    a.Add("a");
    a.Add("b");
    a.Add("c");
    a.InsertAt(1, "x");
    EXPECT_EQ("x", Slot(a, 1));
    EXPECT_EQ("c", Slot(a, 3));
    a.InsertAt(6, "z"); // beyond the end: zero slots between
    EXPECT_EQ(7, a.GetSize());
    EXPECT_EQ("", Slot(a, 5));
    EXPECT_EQ("z", Slot(a, 6));

    const struct
    {
        int at, n, size;
        const char* first;
        const char* second;
    } cases[] = {
        {0, 1, 6, "x", "b"},
        {1, 2, 4, "x", ""},
        {3, 9, 3, "x", ""},  // count clamped to the end
        {7, 1, 3, "x", ""},  // outside: nothing
        {-1, 1, 3, "x", ""},
    };
    // The rows share one array and depend on their order. It starts as a, x, b, c, two empty slots
    // and z. The first row drops a, the second drops b and c, and the third drops z.
    for (const auto& c : cases) {
        a.RemoveAt(c.at, c.n);
        EXPECT_EQ(c.size, a.GetSize()) << c.at << "," << c.n;
        EXPECT_EQ(c.first, Slot(a, 0));
        EXPECT_EQ(c.second, Slot(a, 1));
    }
}

TEST(FixedArrayTest, GrowthStepAndFreeExtra)
{
    const struct
    {
        int growBy, from, to, capacity;
    } cases[] = {
        {0, 0, 1, 4},        // automatic: at least 4
        {0, 80, 81, 90},     // count / 8
        {0, 16000, 16001, 17024}, // at most 1024
        {10, 5, 6, 15},
        {3, 5, 20, 20},      // the requested size when larger
    };
    for (const auto& c : cases) {
        CFixedArray a(4);
        a.SetSize(c.from, c.growBy);
        // Trims the capacity to the size, so growth is measured from a known base. With 80 slots,
        // 80 / 8 gives a step of 10 and room for 90; 16000 / 8 would be 2000 and is held to 1024.
        a.FreeExtra();
        a.SetSize(c.to);
        EXPECT_EQ(c.capacity, a.GetCapacity()) << c.growBy << " " << c.from << "->" << c.to;
        EXPECT_EQ(c.to, a.GetSize());
        a.FreeExtra();
        EXPECT_EQ(c.to, a.GetCapacity());
    }
    CFixedArray a(4);
    a.SetSize(3);
    a.RemoveAll();
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(nullptr, a.GetData());
}

TEST(FixedArrayTest, SerializeWritesCountAndRawSlots)
{
    CFixedArray a(6);
    a.Add("2330");
    a.Add("2317");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        a.Serialize(ar);
    }
    // A two-byte count, then two slots of six bytes. The archive is closed by its scope first,
    // because its buffer reaches the file at that point.
    EXPECT_EQ(2u + 12u, (unsigned)file.GetLength());
    file.SeekToBegin();
    CFixedArray b(6);
    b.Add("old");
    {
        CArchive ar(&file, CArchive::load);
        b.Serialize(ar);
    }
    EXPECT_EQ(2, b.GetSize());
    EXPECT_EQ("2317", Slot(b, 1));
    CRuntimeClass* rc = RUNTIME_CLASS(CFixedArray);
    EXPECT_STREQ("CFixedArray", rc->m_lpszClassName);
    CObject* made = rc->CreateObject();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1, static_cast<CFixedArray*>(made)->GetWidth());
    delete made;
}

TEST(FixedArrayTest, SerializeRefusesATruncatedArchive)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Announces 50 slots, 400 bytes at width 8, but three bytes follow. The load has to throw
        // and leave the array empty.
        ar.WriteCount(50);
        ar.Write("abc", 3);
    }
    file.SeekToBegin();
    CFixedArray b(8);
    bool threw = false;
    try {
        CArchive ar(&file, CArchive::load);
        b.Serialize(ar);
    } catch (CException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(0, b.GetSize());
}
