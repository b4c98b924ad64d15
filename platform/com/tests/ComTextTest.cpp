// BSTR, Big5 <-> UTF-16, VARIANT and SAFEARRAY helpers.
#include "ComTestSupport.h"
#include <gtest/gtest.h>
#include <cstring>

TEST(ComText, Big5RoundTripsThroughBstr)
{
    // The conversions below name no code page, so the expected bytes hold only under this one. The
    // assert ends the test early instead of letting every comparison fail.
    ASSERT_EQ(950u, GetACP()) << "tests run with the Big5 code page";
    const char* big5 = "中文 許功蓋 abc";
    CBstr b = CBstr::FromAnsi(big5);
    EXPECT_EQ(std::wstring(L"中文 許功蓋 abc"), b.ToWide());
    EXPECT_EQ(std::string(big5), b.ToAnsi());
    // A length cuts the input, even inside the text.
    EXPECT_EQ(std::wstring(L"中"), ComAnsiToWide(big5, 2));
    // Adding 1 steps over one whole wide character, so only the second is converted.
    EXPECT_EQ(std::string("文"), ComWideToAnsi(L"中文" + 1));
}

TEST(ComText, NullAndEmptyTexts)
{
    BSTR b = ComAnsiToBstr(nullptr);
    ASSERT_NE(nullptr, b); // an empty BSTR, not a null one
    EXPECT_EQ(0u, SysStringLen(b));
    // The helper returned a string the caller owns, even though the input was null.
    SysFreeString(b);
    EXPECT_EQ(std::wstring(), ComAnsiToWide(nullptr));
    EXPECT_EQ(std::string(), ComWideToAnsi(nullptr));
    EXPECT_EQ(std::string(), ComBstrToAnsi(nullptr));
    // A BSTR may hold zero characters inside; its length counts, not the first zero.
    CBstr withZero(L"a\0b", 3);
    EXPECT_EQ(std::string("a\0b", 3), withZero.ToAnsi());
}

TEST(ComText, CopyAnsiNeverSplitsADoubleByteCharacter)
{
    // The size counts the terminating zero: "abc" fits whole in 4 bytes, while a size of 1 leaves
    // room for the terminator alone.
    struct Case
    {
        const char* text;
        size_t cbBuf;
        const char* expected;
    } cases[] = {
        {"abc", 10, "abc"},
        {"abcdef", 4, "abc"},
        {"abc", 4, "abc"},
        {"中文", 5, "中文"},
        {"中文", 4, "中"},  // 3 bytes of room: the second character does not fit whole
        {"中文", 3, "中"},
        {"中文", 2, ""},
        {"a中", 3, "a"},
        {"許可", 3, "許"},  // 許 ends in 0x5C, a backslash byte
        {"x許\\", 4, "x許"},
        {"", 8, ""},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        char buf[16];
        // The fill turns the byte just after the stated size into a sentinel. The largest size
        // here is 10, so that byte always lies inside the 16-byte array.
        memset(buf, 'Z', sizeof buf);
        size_t n = ComCopyAnsi(c.text, buf, c.cbBuf);
        EXPECT_STREQ(c.expected, buf) << c.text << " into " << c.cbBuf;
        // The returned count is in bytes and leaves out the terminator.
        EXPECT_EQ(strlen(c.expected), n) << c.text << " into " << c.cbBuf;
        EXPECT_EQ('Z', buf[c.cbBuf]) << "wrote past the buffer: " << c.text;
    }
    char one = 'Z';
    // With size zero there is no room even for a terminator, so the byte must stay as it was.
    EXPECT_EQ(0u, ComCopyAnsi("abc", &one, 0));
    EXPECT_EQ('Z', one);
    char buf[8];
    // Four bytes leave three for text: one double-byte character fits, the second would need a
    // fourth, and the count is 2.
    EXPECT_EQ(2u, ComCopyWideToAnsi(L"中文", buf, 4));
    EXPECT_STREQ("中", buf);
}

TEST(ComText, BstrOwnership)
{
    CBstr a(L"first");
    CBstr b = a; // a copy, not a shared pointer
    // Different pointers with equal text show a deep copy, so each object can free its own string.
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(a.ToWide(), b.ToWide());

    CBstr moved = std::move(a);
    // The source gives up its pointer, which leaves a single owner to free the string.
    EXPECT_EQ(nullptr, a.Get());
    EXPECT_EQ(std::wstring(L"first"), moved.ToWide());

    BSTR* slot = moved.Receive(); // frees the old string for an out-parameter
    EXPECT_EQ(nullptr, *slot);
    *slot = SysAllocString(L"out");
    // The write through the slot lands inside the object itself, which now owns the
    // three-character "out".
    EXPECT_EQ(3u, moved.Length());

    // Ownership passes to the raw pointer, hence the explicit free below.
    BSTR raw = moved.Detach();
    EXPECT_TRUE(moved.IsEmpty());
    SysFreeString(raw);

    CBstr nothing;
    EXPECT_EQ(nullptr, nothing.Copy());
    EXPECT_TRUE(nothing.IsEmpty());
}

TEST(ComVariant, ByteArraysRoundTrip)
{
    // The sizes cover no bytes, one byte, 264 bytes and one mebibyte.
    for (size_t size : {size_t(0), size_t(1), size_t(88 * 3), size_t(1 << 20)}) {
        std::vector<BYTE> in(size);
        // The values run 5, 18, 31 and wrap at a byte: index 20 gives 265, stored as 9.
        for (size_t i = 0; i < size; ++i) in[i] = (BYTE)(i * 13 + 5);
        CVariant v;
        ASSERT_EQ(S_OK, ComBytesToVariant(in.data(), in.size(), v.Receive()));
        EXPECT_EQ(VT_ARRAY | VT_UI1, v.Type());
        LONG lo = -1;
        SafeArrayGetLBound(v.Get()->parray, 1, &lo);
        EXPECT_EQ(0, lo);
        // Leftover content shows that the result replaces the vector and is not appended, which
        // matters most for size zero.
        std::vector<BYTE> out{1, 2, 3};
        ASSERT_EQ(S_OK, ComVariantToBytes(v.Get(), &out));
        EXPECT_EQ(in, out) << size;
    }
}

TEST(ComVariant, ByteArrayByReference)
{
    const BYTE bytes[] = {9, 8, 7};
    CVariant inner;
    ASSERT_EQ(S_OK, ComBytesToVariant(bytes, sizeof bytes, inner.Receive()));
    std::vector<BYTE> out;

    VARIANT byrefArray;
    VariantInit(&byrefArray);
    byrefArray.vt = VT_BYREF | VT_ARRAY | VT_UI1;
    // This points at the field inside the inner variant, which keeps ownership and must outlive
    // the reference. The outer variant is therefore not cleared.
    byrefArray.pparray = &inner.Get()->parray;
    ASSERT_EQ(S_OK, ComVariantToBytes(&byrefArray, &out));
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 3), out);

    VARIANT byrefVariant;
    VariantInit(&byrefVariant);
    byrefVariant.vt = VT_BYREF | VT_VARIANT;
    byrefVariant.pvarVal = inner.Get();
    // Emptied so that the three bytes checked below can only come from the second call.
    out.clear();
    ASSERT_EQ(S_OK, ComVariantToBytes(&byrefVariant, &out));
    EXPECT_EQ(3u, out.size());

    // A variant referring to itself is not followed forever.
    VARIANT loop;
    VariantInit(&loop);
    loop.vt = VT_BYREF | VT_VARIANT;
    loop.pvarVal = &loop;
    EXPECT_EQ(DISP_E_TYPEMISMATCH, ComVariantToBytes(&loop, &out));
}

TEST(ComVariant, WhatIsNotAByteArrayIsRefused)
{
    // The vector starts with one byte so that the check below can tell a refusal also empties it.
    std::vector<BYTE> out{1};
    CVariant number(42L);
    EXPECT_EQ(DISP_E_TYPEMISMATCH, ComVariantToBytes(number.Get(), &out));
    EXPECT_TRUE(out.empty());

    CVariant empty;
    EXPECT_EQ(DISP_E_TYPEMISMATCH, ComVariantToBytes(empty.Get(), &out));

    // Elements of four bytes labelled as VT_UI1 are caught by the element size.
    CVariant longs;
    VARIANT* lv = longs.Receive();
    lv->vt = VT_ARRAY | VT_UI1;
    lv->parray = SafeArrayCreateVector(VT_I4, 0, 2);
    EXPECT_EQ(DISP_E_TYPEMISMATCH, ComVariantToBytes(lv, &out));

    // Two dimensions.
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {3, 0}};
    CVariant square;
    VARIANT* sv = square.Receive();
    sv->vt = VT_ARRAY | VT_UI1;
    // Each bound gives a count and then a lower bound, so this is a 2 by 3 array. Its elements
    // really are single bytes, which leaves the number of dimensions as the reason for refusal.
    sv->parray = SafeArrayCreate(VT_UI1, 2, bounds);
    EXPECT_EQ(DISP_E_TYPEMISMATCH, ComVariantToBytes(sv, &out));

    EXPECT_EQ(E_POINTER, ComVariantToBytes(nullptr, &out));
    VARIANT v;
    EXPECT_EQ(E_INVALIDARG, ComBytesToVariant(nullptr, 4, &v));
}

TEST(ComVariant, SafeArrayDataLocksWhileAlive)
{
    // Four elements from lower bound 5 have the valid indexes 5 to 8.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 5, 4);
    ASSERT_NE(nullptr, psa);
    {
        CSafeArrayData data;
        ASSERT_EQ(S_OK, data.Access(psa));
        EXPECT_EQ(4u, data.Count());
        EXPECT_EQ(4u, data.ElementSize());
        EXPECT_EQ(16u, data.ByteSize());
        // The raw pointer counts from zero regardless of the lower bound, so slot 3 is the element
        // with index 5 + 3 = 8 read back below.
        static_cast<LONG*>(data.Data())[3] = 77;
        // Locked: the array cannot be destroyed now.
        EXPECT_EQ(DISP_E_ARRAYISLOCKED, SafeArrayDestroy(psa));
    }
    LONG index = 8, value = 0;
    ASSERT_EQ(S_OK, SafeArrayGetElement(psa, &index, &value));
    EXPECT_EQ(77, value);
    // Destroying succeeds now because the accessor dropped its lock at the end of the block.
    EXPECT_EQ(S_OK, SafeArrayDestroy(psa));
}

TEST(ComVariant, CopyAndDetach)
{
    CVariant a(L"text");
    CVariant b = a;
    EXPECT_EQ(VT_BSTR, b.Type());
    EXPECT_NE(a.Get()->bstrVal, b.Get()->bstrVal);
    VARIANT out;
    // The string moves to the plain variant, which has no destructor and must be cleared by hand.
    b.Detach(&out);
    EXPECT_EQ(VT_EMPTY, b.Type());
    EXPECT_STREQ(L"text", out.bstrVal);
    VariantClear(&out);

    CVariant n(L"42");
    ASSERT_EQ(S_OK, n.ChangeType(VT_I4));
    EXPECT_EQ(42, n.Get()->lVal);
}
