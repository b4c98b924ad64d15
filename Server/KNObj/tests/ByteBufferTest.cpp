// The growable byte buffer.
#include "ByteBuffer.h"

#include <gtest/gtest.h>

#include <string>

// Checks that capacity grows in whole steps, 1024 bytes by default, while the length counts only
// the bytes appended.
TEST(ByteBufferTest, AppendGrowsByTheStep)
{
    CByteBuffer b;
    b.AppendByte('a');
    EXPECT_EQ(1024, b.GetCapacity());
    b.Append("bcd");
    EXPECT_EQ(4, b.GetLength());
    EXPECT_STREQ("abcd", reinterpret_cast<const char*>(b.GetData()));
    std::string big(1500, 'z');
    // 4 + 1500 = 1504 bytes no longer fit in 1024, so a second step makes 2048.
    b.Append(big.c_str(), 1500);
    EXPECT_EQ(2048, b.GetCapacity());
    EXPECT_EQ(1504, b.GetLength());
    b.Reset();
    EXPECT_EQ(0, b.GetLength());
    CByteBuffer small;
    small.SetGrowBy(4);
    small.Append("hello", 2);
    EXPECT_EQ(4, small.GetCapacity());
    EXPECT_EQ(2, small.GetLength());
}
