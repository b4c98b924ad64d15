// Version block and version texts of ovUtil.
#include "ovUtil.h"

#include <gtest/gtest.h>

namespace {

// The expected texts and numbers come from the version resource linked into the test program, so a
// change there must be repeated here.
TEST(OvUtilVersion, ReadsTheProgramsOwnBlock)
{
    CVerInfo info;
    ASSERT_TRUE(info.Load(""));
    EXPECT_TRUE(info.IsLoaded());
    EXPECT_STREQ("諾萬資訊", (LPCSTR)info.GetValue("CompanyName"));
    EXPECT_STREQ("泰洛環宇通", (LPCSTR)info.GetValue("FileDescription"));
    EXPECT_STREQ("OVKTALOR", (LPCSTR)info.GetValue("InternalName"));
    EXPECT_STREQ("TALOR", (LPCSTR)info.GetValue("SpecialBuild"));
    EXPECT_STREQ("", (LPCSTR)info.GetValue("LegalTrademarks"));
    EXPECT_STREQ("", (LPCSTR)info.GetValue("NoSuchKey"));
    EXPECT_EQ(0x404, info.GetLanguage());
    EXPECT_EQ(950, info.GetCodePage());
    WORD v[4];
    info.GetProductVersion(v);
    EXPECT_EQ(1, v[0]);
    EXPECT_EQ(10, v[1]);
    EXPECT_EQ(0, v[3]);

    CFileVersion fv;
    ASSERT_TRUE(fv.VersionInfo(NULL));
    EXPECT_STREQ("1.10.0.2", (LPCSTR)fv.OvVerString(TRUE));
    EXPECT_STREQ("1.10", (LPCSTR)fv.OvVerString(FALSE));
    // The language id 0x404 is written as four hex digits with a leading zero.
    EXPECT_STREQ("0404", (LPCSTR)fv.OvLangString());
    // The full text is the four-part version followed by the SpecialBuild value in brackets.
    EXPECT_STREQ("1.10.0.2 (TALOR)", (LPCSTR)fv.OvFullVerString());
    EXPECT_STREQ("VIVEDUR", (LPCSTR)fv.GetVerInfo().GetValue("ProductName"));
}

TEST(OvUtilVersion, FileWithoutBlockGivesEmptyTexts)
{
    char sys[MAX_PATH];
    GetTempPathA(MAX_PATH, sys);
    CString path = CString(sys) + "ovutil_noblock.txt";
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // The file was opened without sharing, so the handle must be closed before VersionInfo can
    // read it. It is empty and therefore has no version block.
    CloseHandle(h);

    CFileVersion fv;
    EXPECT_FALSE(fv.VersionInfo(path));
    EXPECT_FALSE(fv.GetVerInfo().IsLoaded());
    EXPECT_STREQ("", (LPCSTR)fv.OvVerString(TRUE));
    EXPECT_STREQ("", (LPCSTR)fv.OvLangString());
    EXPECT_STREQ("", (LPCSTR)fv.OvFullVerString());
    EXPECT_STREQ("", (LPCSTR)fv.GetVerInfo().GetValue("CompanyName"));
    EXPECT_FALSE(fv.VersionInfo("C:\\no\\such\\file.exe"));
    DeleteFileA(path);
}

TEST(OvUtilVersion, ComparesPartByPartAsNumbers)
{
    // Expected is the sign of a against b. "1.10" beats "1.9" because 10 > 9, though a text
    // comparison would say the opposite. Missing parts count as 0, a leading letter is passed
    // over, a fifth part still decides, and letters after a number are ignored. A number too large
    // for 32 bits counts as 4294967295.
    struct Case { const char* a; const char* b; int expected; } cases[] = {
        {"1.10", "1.9", 1},
        {"1.10.0.0", "1.9.0.0", 1},
        {"1.10.0.10", "1.10.0.2", 1},
        {"1, 10, 0, 0", "1.10.0.0", 0},
        {"1.10", "1.10.0.0", 0},
        {"1.10.0.1", "1.10", 1},
        {"2", "10", -1},
        {"0.00", "0.0.0.1", -1},
        {"", "0", 0},
        {nullptr, "1", -1},
        {"V2.0", "1.99", 1},
        {"1.2.3.4.5", "1.2.3.4.6", -1},
        {"1.2beta", "1.2", 0},
        {"99999999999999999999", "4294967295", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, CFileVersion::Compare(c.a, c.b)) << (c.a ? c.a : "(null)") << " vs " << c.b;
        // Swapping the sides must flip the sign, which checks each row in both directions.
        EXPECT_EQ(-c.expected, CFileVersion::Compare(c.b, c.a)) << c.b << " vs " << (c.a ? c.a : "(null)");
        EXPECT_EQ(c.expected > 0, !!CFileVersion::IsNewer(c.a, c.b));
    }
}

TEST(OvUtilVersion, ParseReportsPartsRead)
{
    DWORD parts[4];
    EXPECT_EQ(4, CFileVersion::ParseVersion("1, 10, 0, 2", parts, 4));
    EXPECT_EQ(1u, parts[0]);
    EXPECT_EQ(10u, parts[1]);
    EXPECT_EQ(2u, parts[3]);
    EXPECT_EQ(2, CFileVersion::ParseVersion("3.7", parts, 4));
    // Parts the text doesn't have are set to 0, not left as the previous call filled them.
    EXPECT_EQ(0u, parts[2]);
    // The count stops at the size of the array, so the fifth part is dropped here, whereas Compare
    // takes it into account.
    EXPECT_EQ(4, CFileVersion::ParseVersion("1.2.3.4.5", parts, 4));
    EXPECT_EQ(4u, parts[3]);
    EXPECT_EQ(0, CFileVersion::ParseVersion("abc", parts, 4));
    // parts[0] held 1 after the call before, so 0 shows that the array is cleared even when
    // nothing could be read.
    EXPECT_EQ(0u, parts[0]);
}

} // namespace
