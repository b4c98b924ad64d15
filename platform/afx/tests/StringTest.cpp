// CString: MBCS (Big5) behaviour, formatting, resources and UTF-16 conversions.
#include "afx.h"
#include "CoreTestResources.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Big5 characters whose trail byte looks like ASCII
#define BIG5_GONG "功" // A5 5C: trail byte '\'
#define BIG5_XU "許"   // B3 5C: trail byte '\'
#define BIG5_SI "四"   // A5 7C: trail byte '|'
#define BIG5_YI "乙"   // A4 41: trail byte 'A'
#define BIG5_WU "兀"   // A4 61: trail byte 'a'

// Copies up to the first zero byte, so the expectations compare raw bytes and a failure prints
// readable text. psz must not be NULL, because std::string cannot be built from a null pointer.
std::string Bytes(LPCTSTR psz)
{
    return std::string(psz);
}

// Checks the premise of the other Big5 tests: the literals must be compiled to Big5 bytes. With a
// UTF-8 execution character set 功 would be three bytes with no trailing 5C, and those tests would
// no longer exercise trail bytes.
TEST(CoreStringBig5, TestCharactersHaveAsciiTrailBytes)
{
    EXPECT_EQ("\xA5\x5C", Bytes(BIG5_GONG));
    EXPECT_EQ("\xB3\x5C", Bytes(BIG5_XU));
    EXPECT_EQ("\xA5\x7C", Bytes(BIG5_SI));
    EXPECT_EQ("\xA4\x41", Bytes(BIG5_YI));
    EXPECT_EQ("\xA4\x61", Bytes(BIG5_WU));
}

TEST(CoreString, ConstructionForms)
{
    EXPECT_EQ("abc", Bytes(CString("abc")));
    EXPECT_EQ("xxx", Bytes(CString('x', 3)));
    EXPECT_EQ("", Bytes(CString('x', 0)));
    // For a narrow source the count is in bytes.
    EXPECT_EQ("ab", Bytes(CString("abcdef", 2)));
    EXPECT_EQ("中文", Bytes(CString(L"中文")));
    // For a wide source the count is in UTF-16 units, so 1 yields one character, which is two
    // bytes in Big5.
    EXPECT_EQ("中", Bytes(CString(L"中文", 1)));
    // The casts choose between the narrow and the wide constructor; both must turn a null pointer
    // into an empty string.
    EXPECT_EQ("", Bytes(CString((LPCSTR)NULL)));
    EXPECT_EQ("", Bytes(CString((LPCWSTR)NULL)));
    // MAKEINTRESOURCE loads the string table entry
    EXPECT_EQ("行情報價", Bytes(CString(MAKEINTRESOURCEA(IDS_CORE_QUOTE))));

    CString strEmpty;
    EXPECT_TRUE(strEmpty.IsEmpty());
    EXPECT_EQ(0, strEmpty.GetLength());
    // An empty string must still convert to a pointer to a terminator, so it can be handed to C
    // functions without a null check.
    ASSERT_NE(nullptr, (LPCTSTR)strEmpty);
    EXPECT_EQ('\0', *(LPCTSTR)strEmpty);
}

TEST(CoreString, CopyMoveAndAliasing)
{
    CString a("行情");
    CString b(a);
    b += "報價";
    EXPECT_EQ("行情", Bytes(a)); // copies are independent
    EXPECT_EQ("行情報價", Bytes(b));

    CString c(std::move(b));
    EXPECT_EQ("行情報價", Bytes(c));

    // appending or assigning a string's own buffer
    CString s("abc");
    // The source is the buffer that has to grow. If the old buffer were freed before the copy, the
    // append would read released memory.
    s += s;
    EXPECT_EQ("abcabc", Bytes(s));
    // Here the operator receives a plain pointer and cannot tell from its type that it points into
    // s. Six bytes become twelve.
    s += (LPCTSTR)s;
    EXPECT_EQ("abcabcabcabc", Bytes(s));
    // The source starts inside the destination's buffer: offset 9 of 12 bytes leaves the last
    // "abc".
    s = (LPCTSTR)s + 9;
    EXPECT_EQ("abc", Bytes(s));
    s = s;
    EXPECT_EQ("abc", Bytes(s));

    // many appends keep the content
    CString strLong;
    // A thousand two-byte characters make 2000 bytes, so the last one starts at offset 1998.
    for (int i = 0; i < 1000; i++)
        strLong += "中";
    EXPECT_EQ(2000, strLong.GetLength());
    EXPECT_EQ(0, memcmp((LPCTSTR)strLong + 1998, "中", 2));
}

TEST(CoreString, ElementAccess)
{
    CString s("abc");
    EXPECT_EQ('b', s.GetAt(1));
    EXPECT_EQ('c', s[2]);
    s.SetAt(0, 'X');
    EXPECT_EQ("Xbc", Bytes(s));
    try
    {
        s.GetAt(10);
        // Without this line the test would pass when nothing is thrown, since the catch block
        // holds no expectation.
        ADD_FAILURE() << "GetAt past the end did not throw";
    }
    catch (CInvalidArgException* e)
    {
        // The exception arrives as a pointer, and the handler that swallows it must release it
        // through Delete().
        e->Delete();
    }
}

TEST(CoreString, ConcatenationOperators)
{
    CString a("中");
    EXPECT_EQ("中文", Bytes(a + "文"));
    EXPECT_EQ("文中", Bytes("文" + a));
    EXPECT_EQ("中!", Bytes(a + '!'));
    EXPECT_EQ("!中", Bytes('!' + a));
    EXPECT_EQ("中中", Bytes(a + a));
}

TEST(CoreString, Comparisons)
{
    CString s("abc");
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE("abc" == s);
    EXPECT_TRUE(s == CString("abc"));
    EXPECT_TRUE(s != "abd");
    EXPECT_TRUE(s < "abd");
    EXPECT_TRUE("abb" < s);
    EXPECT_TRUE(s > "abb");
    EXPECT_TRUE(s <= "abc");
    EXPECT_TRUE(s >= "abc");
    // The tests rely on the sign of the result, not on a particular value.
    EXPECT_LT(s.Compare("abd"), 0);
    EXPECT_GT(s.Compare("ab"), 0);
    // Big5 bytes order above ASCII
    EXPECT_TRUE(CString("z") < CString("中"));
    EXPECT_EQ(0, CString("ABC中").CompareNoCase("abc中"));
    EXPECT_EQ(0, CString("abc").Collate("abc"));
    EXPECT_EQ(0, CString("ABC").CollateNoCase("abc"));
}

TEST(CoreStringBig5, CompareNoCaseDoesNotFoldTrailBytes)
{
    // 乙 (A4 41) and 兀 (A4 61) differ only by a trail byte that looks like 'A'/'a'
    EXPECT_NE(0, CString(BIG5_YI).CompareNoCase(BIG5_WU));
    // The x after the character is a real single byte and must still fold, so protecting trail
    // bytes must not switch folding off for the rest of the string.
    EXPECT_EQ(0, CString(BIG5_YI "x").CompareNoCase(BIG5_YI "X"));
}

// nStart and expected are byte offsets, not character counts, and -1 means not found.
struct FindCase
{
    const char* text;
    char ch;
    int nStart;
    int expected;
};

TEST(CoreStringBig5, FindCharSkipsTrailBytes)
{
    // In the first row the bytes are A5 5C 5C 78: the 5C at offset 1 belongs to 功, so the match is
    // at 2. In the second row two characters fill offsets 0 to 3, which puts the separator at 4.
    const FindCase cases[] = {
        {BIG5_GONG "\\x", '\\', 0, 2},
        {BIG5_GONG BIG5_XU "\\", '\\', 0, 4},
        {BIG5_GONG, '\\', 0, -1},
        {BIG5_SI "|", '|', 0, 2},
        {BIG5_YI "A", 'A', 0, 2},
        {BIG5_WU "a", 'a', 0, 2},
        {"a\\b\\c", '\\', 2, 3},
        // a start inside a character moves to the next character
        {BIG5_GONG "\\", '\\', 1, 2},
        {"abc", 'c', 5, -1},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(c.expected, CString(c.text).Find(c.ch, c.nStart)) << c.text;
}

TEST(CoreStringBig5, SearchFunctions)
{
    // Byte offsets: C: is 0-1, separator 2, 資料 3-6, separator 7, 功能 8-11, separator 12, 許 13-14.
    // The 5C bytes at 9 and 14 are trail bytes and must not be found.
    CString strPath("C:\\資料\\" BIG5_GONG "能\\" BIG5_XU ".txt");
    // the last real separator, not the trail byte of 許
    EXPECT_EQ(12, strPath.ReverseFind('\\'));
    EXPECT_EQ(2, strPath.Find('\\'));
    EXPECT_EQ(7, strPath.Find("\\", 3));
    EXPECT_EQ(-1, CString(BIG5_GONG BIG5_XU).Find("\\"));
    EXPECT_EQ(2, CString(BIG5_GONG "\\").Find("\\"));
    // An empty search text matches at the start position.
    EXPECT_EQ(0, CString("abc").Find(""));
    EXPECT_EQ(4, CString("行情報價").Find("報價"));
    // Offset 5 is the second byte of 報, so the search goes on from 價 at 6, where the full text no
    // longer fits.
    EXPECT_EQ(-1, CString("行情報價").Find("報價", 5));
    EXPECT_EQ(4, CString(BIG5_GONG "能/x").FindOneOf("\\/"));
    EXPECT_EQ(-1, CString(BIG5_GONG BIG5_SI).FindOneOf("\\|"));
    // The set is matched by whole characters too, so a Big5 character may be a member of it.
    EXPECT_EQ(2, CString(BIG5_GONG "能").FindOneOf("能"));
    EXPECT_EQ(Bytes(BIG5_GONG "能"), Bytes(CString(BIG5_GONG "能\\x").SpanExcluding("\\")));
    EXPECT_EQ("ab", Bytes(CString("abc").SpanIncluding("ba")));
    EXPECT_EQ("", Bytes(CString(BIG5_YI).SpanIncluding("A")));
}

TEST(CoreStringBig5, ReplaceAndRemove)
{
    CString s(BIG5_GONG "\\" BIG5_XU);
    // The bytes are A5 5C 5C B3 5C. Of the three 5C bytes just the middle one is a character of
    // its own, hence a count of 1.
    EXPECT_EQ(1, s.Replace('\\', '/'));
    EXPECT_EQ(Bytes(BIG5_GONG "/" BIG5_XU), Bytes(s));

    CString t(BIG5_GONG "\\" BIG5_XU);
    // The replacement contains the search text. A count of 1 shows that inserted text is not
    // scanned again, which would otherwise never end.
    EXPECT_EQ(1, t.Replace("\\", "\\\\"));
    EXPECT_EQ(Bytes(BIG5_GONG "\\\\" BIG5_XU), Bytes(t));

    CString u("行情報價行情");
    EXPECT_EQ(2, u.Replace("行情", "報價"));
    EXPECT_EQ("報價報價報價", Bytes(u));
    // An empty search text must change nothing and return 0, while an empty replacement, as in the
    // next step, deletes the match.
    EXPECT_EQ(0, u.Replace("", "x"));
    EXPECT_EQ(1, u.Replace("報價報價報價", ""));
    EXPECT_TRUE(u.IsEmpty());

    CString v(BIG5_SI "|" BIG5_GONG "\\");
    EXPECT_EQ(1, v.Remove('|'));
    EXPECT_EQ(1, v.Remove('\\'));
    EXPECT_EQ(Bytes(BIG5_SI BIG5_GONG), Bytes(v));
}

TEST(CoreStringBig5, CaseConversionKeepsTrailBytes)
{
    // Folding byte by byte would turn 兀 (A4 61) into 乙 (A4 41) and back, giving a different valid
    // character instead of visible garbage.
    CString s(BIG5_WU "abc" BIG5_YI "xyz");
    s.MakeUpper();
    EXPECT_EQ(Bytes(BIG5_WU "ABC" BIG5_YI "XYZ"), Bytes(s));
    s.MakeLower();
    EXPECT_EQ(Bytes(BIG5_WU "abc" BIG5_YI "xyz"), Bytes(s));
    // Reversal moves whole characters. Reversing bytes would put trail bytes before their lead
    // bytes.
    CString r("ab中文" BIG5_GONG);
    r.MakeReverse();
    EXPECT_EQ(Bytes(BIG5_GONG "文中ba"), Bytes(r));
}

TEST(CoreStringBig5, TrimKeepsWholeCharacters)
{
    CString s(BIG5_GONG);
    // The string ends in byte 5C. Trimming by bytes would cut it off and leave a lone lead byte
    // A5.
    s.TrimRight('\\');
    EXPECT_EQ(Bytes(BIG5_GONG), Bytes(s));

    CString t("路徑" BIG5_GONG "\\/\\");
    t.TrimRight("\\/");
    EXPECT_EQ(Bytes("路徑" BIG5_GONG), Bytes(t));

    CString u("  \t中文 \r\n");
    u.Trim();
    EXPECT_EQ("中文", Bytes(u));

    CString v("xx中x");
    v.TrimLeft('x');
    EXPECT_EQ("中x", Bytes(v));
    v.TrimRight('x');
    EXPECT_EQ("中", Bytes(v));

    CString w("中文中");
    // 中 (A4 A4) and 文 (A4 E5) share the lead byte A4, so a trim that treated the set as bytes
    // would eat into 文.
    w.Trim("中");
    EXPECT_EQ("文", Bytes(w));
}

TEST(CoreString, MidLeftRightClamp)
{
    struct
    {
        int nFirst, nCount;
        // A negative start counts as 0 and keeps its count, so {-5, 2} gives "ab". A count past
        // the end is cut to what is left, and a start at or past the end, or a negative count,
        // gives an empty string.
        const char* expected;
    } cases[] = {{0, 2, "ab"}, {1, 100, "bcd"}, {-5, 2, "ab"}, {4, 1, ""}, {10, 2, ""}, {2, -1, ""}};
    CString s("abcd");
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Bytes(s.Mid(c.nFirst, c.nCount))) << c.nFirst << "," << c.nCount;
    EXPECT_EQ("cd", Bytes(s.Mid(2)));
    EXPECT_EQ("ab", Bytes(s.Left(2)));
    EXPECT_EQ("abcd", Bytes(s.Left(10)));
    EXPECT_EQ("", Bytes(s.Left(-1)));
    EXPECT_EQ("cd", Bytes(s.Right(2)));
    EXPECT_EQ("abcd", Bytes(s.Right(10)));
}

TEST(CoreString, InsertAndDelete)
{
    CString s("中文");
    // Insert takes a byte offset and returns the new length: 4 + 2 = 6. An offset past the end
    // appends, and a negative one inserts at the front.
    EXPECT_EQ(6, s.Insert(2, "英"));
    EXPECT_EQ("中英文", Bytes(s));
    EXPECT_EQ(7, s.Insert(100, '!'));
    EXPECT_EQ("中英文!", Bytes(s));
    EXPECT_EQ(8, s.Insert(-3, '>'));
    EXPECT_EQ(">中英文!", Bytes(s));
    // Delete returns the length that remains: 8 - 3 = 5, after removing '>' and the two bytes of
    // 中.
    EXPECT_EQ(5, s.Delete(0, 3));
    EXPECT_EQ("英文!", Bytes(s));
    // The count is cut at the end of the string, and an offset beyond it, as in the last step,
    // deletes nothing.
    EXPECT_EQ(4, s.Delete(4, 100));
    EXPECT_EQ("英文", Bytes(s));
    EXPECT_EQ(4, s.Delete(10));
}

TEST(CoreStringBig5, TokenizeWithBig5Separators)
{
    CString s("A," BIG5_GONG ",,B\\" BIG5_XU);
    std::vector<std::string> tokens;
    int nPos = 0;
    // nPos carries the position from call to call. It becomes -1 on the call that finds no more
    // tokens, not on the one returning the last token, so it must be tested before the push. The
    // empty field between the two commas is skipped, which leaves four tokens.
    for (CString tok = s.Tokenize(",\\", nPos); nPos != -1; tok = s.Tokenize(",\\", nPos))
        tokens.push_back(Bytes(tok));
    ASSERT_EQ(4u, tokens.size());
    EXPECT_EQ("A", tokens[0]);
    EXPECT_EQ(Bytes(BIG5_GONG), tokens[1]);
    EXPECT_EQ("B", tokens[2]);
    EXPECT_EQ(Bytes(BIG5_XU), tokens[3]);

    // a Big5 character as the separator
    CString t("甲、乙、丙");
    nPos = 0;
    EXPECT_EQ("甲", Bytes(t.Tokenize("、", nPos)));
    EXPECT_EQ("乙", Bytes(t.Tokenize("、", nPos)));
    EXPECT_EQ("丙", Bytes(t.Tokenize("、", nPos)));
    t.Tokenize("、", nPos);
    EXPECT_EQ(-1, nPos);
}

TEST(CoreStringBig5, ExtractSubStringSkipsTrailBytes)
{
    CString strSub;
    LPCTSTR pszFull = BIG5_GONG "\\能\\" BIG5_XU;
    ASSERT_TRUE(AfxExtractSubString(strSub, pszFull, 0, '\\'));
    EXPECT_EQ(Bytes(BIG5_GONG), Bytes(strSub));
    ASSERT_TRUE(AfxExtractSubString(strSub, pszFull, 1, '\\'));
    EXPECT_EQ("能", Bytes(strSub));
    ASSERT_TRUE(AfxExtractSubString(strSub, pszFull, 2, '\\'));
    EXPECT_EQ(Bytes(BIG5_XU), Bytes(strSub));
    // A missing field must also clear strSub, so the text of the previous call cannot be taken for
    // a result.
    EXPECT_FALSE(AfxExtractSubString(strSub, pszFull, 3, '\\'));
    EXPECT_TRUE(strSub.IsEmpty());
    // the default separator is '\n' (document strings)
    ASSERT_TRUE(AfxExtractSubString(strSub, "標題\n\n文件", 2));
    // The empty second field counts here, so index 2 is 文件. Tokenize would have skipped it.
    EXPECT_EQ("文件", Bytes(strSub));
}

TEST(CoreStringFormat, PrintfSemantics)
{
    CString strName("台積電");
    CString s;
    // strName is passed as an object, without a cast. Field widths count bytes: %-4s pads the
    // two-byte 中 with two spaces.
    s.Format("%s|%d|%.2f|%5s|%-4s|%c|%x", strName, 42, 1.5, "ab", "中", 'z', 255u);
    EXPECT_EQ("台積電|42|1.50|   ab|中  |z|ff", Bytes(s));

    // CString arguments by value, Big5 literals, 64-bit integers, floats
    s.Format("[%s][%s]", CString("行情"), "報價");
    EXPECT_EQ("[行情][報價]", Bytes(s));
    // Both integers exceed 32 bits, so a truncated argument would show up in the text.
    s.Format("%I64d %lld %f", (LONGLONG)-12345678901LL, 9876543210LL, 2.5f);
    EXPECT_EQ("-12345678901 9876543210 2.500000", Bytes(s));
    s.Format("%s", (LPCTSTR)NULL);
    EXPECT_EQ("(null)", Bytes(s));
    s.Format("%d%%", 5);
    EXPECT_EQ("5%", Bytes(s));
    s.Format("%ls/%ls", CStringW(L"wide"), L"text");
    EXPECT_EQ("wide/text", Bytes(s));

    // formatting a string into itself
    s = "abc";
    // The argument is the destination's old content, so it has to be read in full before s is
    // overwritten.
    s.Format("<%s>", s);
    EXPECT_EQ("<abc>", Bytes(s));

    s.AppendFormat(" %s=%d", CString("量"), 7);
    EXPECT_EQ("<abc> 量=7", Bytes(s));

    CString strBig('x', 5000);
    s.Format("%s!", strBig);
    EXPECT_EQ(5001, s.GetLength());
}

TEST(CoreStringFormat, FromResourcesAndMessages)
{
    CString s;
    s.Format(IDS_CORE_FORMAT, CString("台積電"), 600);
    EXPECT_EQ("商品 台積電 價格 600", Bytes(s));

    s.FormatMessage("%1 到 %2!d! (%1)", "甲", 3);
    EXPECT_EQ("甲 到 3 (甲)", Bytes(s));
    s.FormatMessage(IDS_CORE_INSERTS, CString("起"), "迄");
    EXPECT_EQ("從 起 到 迄 (起)", Bytes(s));

    AfxFormatString2(s, IDS_CORE_INSERTS, "一", "二");
    EXPECT_EQ("從 一 到 二 (一)", Bytes(s));
    // The template also names %2, for which no text is given. It becomes empty, leaving two spaces
    // in a row.
    AfxFormatString1(s, IDS_CORE_INSERTS, "一");
    EXPECT_EQ("從 一 到  (一)", Bytes(s));
}

TEST(CoreStringResource, LoadStringGivesBig5)
{
    CString s;
    ASSERT_TRUE(s.LoadString(IDS_CORE_QUOTE));
    // Comparing with explicit bytes keeps this check independent of how the compiler encodes
    // literals.
    EXPECT_EQ("\xA6\xE6\xB1\xA1\xB3\xF8\xBB\xF9", Bytes(s)); // 行情報價 in Big5
    EXPECT_EQ(8, s.GetLength());

    // longer than the first buffer
    ASSERT_TRUE(s.LoadString(IDS_CORE_LONG));
    EXPECT_EQ(900, s.GetLength());
    EXPECT_EQ("長字串", Bytes(s.Right(6)));

    // s still holds the 900-byte text here, so this also shows that a failed load empties the
    // string.
    EXPECT_FALSE(s.LoadString(IDS_CORE_MISSING));
    EXPECT_TRUE(s.IsEmpty());

    char szBuf[64];
    // The buffer size includes room for the terminator, but the returned length does not.
    EXPECT_EQ(8, AfxLoadString(IDS_CORE_QUOTE, szBuf, sizeof(szBuf)));
    EXPECT_EQ("行情報價", Bytes(szBuf));
}

TEST(CoreStringWide, Big5RoundTripsThroughBstr)
{
    CString s("行情報價 " BIG5_GONG BIG5_XU " ABC");
    // The caller owns the returned BSTR and frees it with SysFreeString.
    BSTR bstr = s.AllocSysString();
    ASSERT_NE(nullptr, bstr);
    EXPECT_EQ(std::wstring(L"行情報價 功許 ABC"), std::wstring(bstr, SysStringLen(bstr)));
    CString back(bstr);
    EXPECT_EQ(Bytes(s), Bytes(back));
    SysFreeString(bstr);

    BSTR bstrOld = SysAllocString(L"old");
    // The BSTR is replaced through the pointer, so bstrOld must be read again afterwards, and
    // freeing the new value is still up to the caller.
    CString("新值").SetSysString(&bstrOld);
    EXPECT_EQ(std::wstring(L"新值"), std::wstring(bstrOld, SysStringLen(bstrOld)));
    SysFreeString(bstrOld);

    // An empty string gives an allocated BSTR of length zero rather than NULL.
    BSTR bstrEmpty = CString().AllocSysString();
    ASSERT_NE(nullptr, bstrEmpty);
    EXPECT_EQ(0u, SysStringLen(bstrEmpty));
    SysFreeString(bstrEmpty);

    CStringW w(s);
    EXPECT_TRUE(w == L"行情報價 功許 ABC");
    EXPECT_EQ(Bytes(s), Bytes(w.ToAnsi()));
    EXPECT_EQ(Bytes(s), Bytes(AfxWideToAnsi(AfxAnsiToWide(s))));
    CString fromWide;
    fromWide = L"寬字元";
    EXPECT_EQ("寬字元", Bytes(fromWide));
}

TEST(CoreString, BufferAccess)
{
    CString s("abc");
    LPTSTR p = s.GetBuffer(10);
    strcpy(p, "中文字");
    // Without an argument the length is taken from the terminator that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(6, s.GetLength());
    EXPECT_EQ("中文字", Bytes(s));

    p = s.GetBuffer(0);
    p[2] = '\0';
    // The terminator written at offset 2 shortens the string to its first character.
    s.ReleaseBuffer();
    EXPECT_EQ("中", Bytes(s));

    p = s.GetBufferSetLength(4);
    memcpy(p, "\xA4\xE5xx", 4);
    // memcpy wrote no terminator, so the length must be given. Three of the four bytes are kept:
    // A4 E5 and one x.
    s.ReleaseBuffer(3);
    EXPECT_EQ("文x", Bytes(s));

    CString e;
    p = e.GetBuffer(3);
    strcpy(p, "ok");
    e.ReleaseBuffer();
    EXPECT_EQ("ok", Bytes(e));

    s.Preallocate(100);
    EXPECT_GE(s.GetAllocLength(), 100);
    EXPECT_EQ("文x", Bytes(s));
    s.FreeExtra();
    // Preallocate changed the capacity but not the text; FreeExtra brings the capacity back to the
    // three bytes in use.
    EXPECT_EQ(3, s.GetAllocLength());

    // the pointer stays valid while the string is not changed
    CString k("持續");
    LPCTSTR pk = k;
    CString copy = k;
    // Making a copy of k must not move the buffer that pk points into.
    EXPECT_EQ(pk, (LPCTSTR)k);
    EXPECT_EQ("持續", Bytes(pk));
}

} // namespace
