/*
 * Runs the helpers of Utility.h against tables of inputs with known results and against the live
 * system: real files, windows, processes and network addresses. Table loops stream the input into
 * the failure message, so a failing row can be told from its neighbours. Tests that touch the disk
 * through UtilityFilesTest share one folder, which SetUp makes and TearDown empties and removes
 * around each test. The Chinese literals must compile to Big5 bytes, because several expected
 * values count or encode those bytes.
 */
#include "Utility.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UtilityTest, Base64)
{
    // The padding follows the length: "a" needs "==", "ab" needs "=" and "abc" needs none. The
    // last pair stands for the four Big5 bytes A5 78 A5 5F, so a UTF-8 build of the literal would
    // not match.
    struct
    {
        const char* plain;
        const char* encoded;
    } pairs[] = {{"abc", "YWJj"}, {"ABC", "QUJD"}, {"a", "YQ=="}, {"ab", "YWI="}, {"", ""}, {"台北", "pXilXw=="}};
    for (auto& p : pairs)
    {
        EXPECT_STREQ((LPCTSTR)Base64Encode(p.plain), p.encoded) << p.plain;
        EXPECT_STREQ((LPCTSTR)Base64Decode(p.encoded), p.plain) << p.encoded;
    }
    // Malformed input gives whatever text the good groups hold, not an error. The last row decodes
    // to A, B, C, 0, B, C, and read as a C string that is just "ABC".
    struct
    {
        const char* encoded;
        const char* plain;
    } decodes[] = {
        {"QUJ", ""},             // not a multiple of four
        {"QU*DQUJD", "ABC"},     // a bad group is skipped
        {"Y=JjQUJD", "ABC"},     // "=" only in the last two places
        {"QUJDAEJD", "ABC"},     // ends at the first zero byte
    };
    for (auto& d : decodes)
        EXPECT_STREQ((LPCTSTR)Base64Decode(d.encoded), d.plain) << d.encoded;
}

TEST(UtilityTest, Md5Digest)
{
    BYTE digest[16] = {};
    ASSERT_TRUE(Md5Digest("abc", digest, sizeof(digest)));
    const BYTE expected[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                               0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    EXPECT_EQ(memcmp(digest, expected, 16), 0);
    // Only three bytes are asked for. The 0xEE in the fourth place shows that the call writes no
    // further than the size it is given.
    BYTE part[4] = {0, 0, 0, 0xEE};
    ASSERT_TRUE(Md5Digest("abc", part, 3));
    EXPECT_EQ(memcmp(part, expected, 3), 0);
    EXPECT_EQ(part[3], 0xEE);
}

TEST(UtilityTest, TimeStampsAndDays)
{
    time_t t = 0;
    EXPECT_TRUE(ParseTimeStamp("20100621153000", t));
    struct tm tmv;
    localtime_s(&tmv, &t);
    // tm_year counts from 1900 and tm_mon from zero, so June 2010 is 110 and 5.
    EXPECT_EQ(tmv.tm_year, 110);
    EXPECT_EQ(tmv.tm_mon, 5);
    EXPECT_EQ(tmv.tm_mday, 21);
    EXPECT_EQ(tmv.tm_hour, 15);
    EXPECT_EQ(tmv.tm_min, 30);
    EXPECT_EQ(tmv.tm_sec, 0);

    // In order: thirteen digits, fifteen digits, a letter in the last place, month 13, 31 February
    // and no text. The preset 5 shows that a failed parse leaves the caller's value alone.
    for (const char* bad : {"2010062115300", "201006211530000", "2010062115300x", "20101321153000", "20100231120000", ""})
    {
        time_t keep = 5;
        EXPECT_FALSE(ParseTimeStamp(bad, keep)) << bad;
        EXPECT_EQ(keep, 5) << bad;
    }

    time_t morning = 0, night = 0, next = 0;
    ASSERT_TRUE(ParseTimeStamp("20100621000001", morning));
    ASSERT_TRUE(ParseTimeStamp("20100621235959", night));
    ASSERT_TRUE(ParseTimeStamp("20100622000000", next));
    // The calendar date decides, not the distance: these two are 23:59:58 apart and share a day,
    // while the next pair is one second apart across midnight.
    EXPECT_TRUE(IsSameDay(morning, night));
    EXPECT_FALSE(IsSameDay(night, next));
    // A value that is no valid time shares no day with anything, not even with itself.
    EXPECT_FALSE(IsSameDay((time_t)-1, (time_t)-1));
}

TEST(UtilityTest, VersionsCompareNumerically)
{
    struct
    {
        const char* a;
        const char* b;
        BOOL newer;
    } cases[] = {
        {"1.10.0.0", "1.9.0.0", 1}, {"1.9.0.0", "1.10.0.0", 0}, {"1.2", "0.00", 1},  {"1.2.3", "1.2.3", 0},
        {"1.2.3.1", "1.2.3", 1},    {"1.2.3", "1.2.3.0", 0},    {"2.0", "10.0", 0},  {"1.01", "1.1", 0},
        {"1.0b", "1.0a", 1},        {"", "0", 0},               {"3", "", 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(IsVersionNewer(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

TEST(UtilityTest, TimestampedLinesGoToTheEndOfTheEdit)
{
    EXPECT_FALSE(AppendTimestampedLine(nullptr, "x"));
    HWND hwnd = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    CEdit edit;
    edit.Attach(hwnd);
    EXPECT_TRUE(AppendTimestampedLine(&edit, "連線中"));
    // With the caret at the start, a helper that merely replaced the selection would put the
    // second line first.
    edit.SetSel(0, 0);
    EXPECT_TRUE(AppendTimestampedLine(&edit, "done"));
    CString text;
    edit.GetWindowText(text);
    // "HH:MM:SS text\r\n" twice, the second after the first although the caret was moved.
    const int first = 8 + 1 + 6 + 2;
    // The first line is 17 bytes, its three Chinese characters taking two bytes each, and the
    // second is 15, so the edit holds 32.
    ASSERT_EQ(text.GetLength(), first + 8 + 1 + 4 + 2);
    EXPECT_EQ(text[2], ':');
    EXPECT_STREQ((LPCTSTR)text.Mid(8, first - 8), " 連線中\r\n");
    EXPECT_EQ(text[first + 5], ':');
    EXPECT_STREQ((LPCTSTR)text.Mid(first + 8), " done\r\n");
    edit.DestroyWindow();
}

class UtilityFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        // The process id keeps test programs running at the same time out of each other's folder.
        m_dir = std::string(dir) + "ovk_util_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_dir.c_str(), nullptr);
    }
    void TearDown() override
    {
        // The files must go first, since RemoveDirectoryA fails on a folder that is not empty.
        DeleteFiles(m_dir.c_str(), "*.*");
        RemoveDirectoryA(m_dir.c_str());
    }
    void Touch(const std::string& name)
    {
        // The handle is closed at once, because an open one would make the later exclusive-open
        // check fail. A failed assertion here leaves only Touch, not the calling test.
        HANDLE h = CreateFileA((m_dir + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }
    std::string m_dir;
};

TEST_F(UtilityFilesTest, FilesFoldersAndExclusiveOpen)
{
    Touch("AlertHist1.txt");
    Touch("AlertHist2.txt");
    Touch("keep.txt");
    std::string file = m_dir + "\\keep.txt";
    EXPECT_TRUE(IsDirectory(m_dir.c_str()));
    EXPECT_FALSE(IsFile(m_dir.c_str()));
    EXPECT_TRUE(IsFile(file.c_str()));
    EXPECT_FALSE(IsDirectory(file.c_str()));
    EXPECT_FALSE(IsFile((m_dir + "\\none").c_str()));
    EXPECT_FALSE(IsDirectory((m_dir + "\\none").c_str()));

    EXPECT_TRUE(CanOpenExclusive(file.c_str()));
    // Even a reader that shares reading blocks an exclusive open. The handle is closed before the
    // files are deleted.
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CanOpenExclusive(file.c_str()));
    CloseHandle(held);
    EXPECT_FALSE(CanOpenExclusive((m_dir + "\\none").c_str()));
    EXPECT_TRUE(CanOpenExclusive("ovkutil_tests.exe")); // relative to the program folder

    // The pattern must spare keep.txt. The folder is passed with a trailing backslash here and
    // without one in TearDown.
    DeleteFiles((m_dir + "\\").c_str(), "AlertHist*.*");
    EXPECT_FALSE(IsFile((m_dir + "\\AlertHist1.txt").c_str()));
    EXPECT_FALSE(IsFile((m_dir + "\\AlertHist2.txt").c_str()));
    EXPECT_TRUE(IsFile(file.c_str()));
}

TEST(UtilityTest, ProgramFolders)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string exe = path;
    std::string folder = exe.substr(0, exe.rfind('\\'));
    // GetModuleFolder gives no trailing backslash, whereas GetUserDataFolder ends with one.
    EXPECT_STREQ((LPCTSTR)GetModuleFolder(), folder.c_str());
    EXPECT_STREQ((LPCTSTR)GetModuleFolder(GetModuleHandleA("kernel32.dll")).Right(8), "system32");
    EXPECT_STREQ((LPCTSTR)GetUserDataFolder(), (folder + "\\user\\data\\").c_str());
}

TEST(UtilityTest, CapturedOutputOfACommand)
{
    char* data = nullptr;
    DWORD length = 0;
    // On success the caller owns the buffer and releases it with free. The length is what bounds
    // the output, so the string is built from both.
    ASSERT_TRUE(RunAndCapture("cmd.exe /c echo 測試 output", &data, &length));
    ASSERT_NE(data, nullptr);
    std::string out(data, length);
    free(data);
    EXPECT_EQ(out.find("測試 output"), 0u);
    EXPECT_EQ(out.size(), strlen("測試 output\r\n"));

    // A non-null start value proves that a failed run resets the pointer to null, so a caller
    // cannot free a stale one.
    data = reinterpret_cast<char*>(1);
    EXPECT_FALSE(RunAndCapture("no_such_program_xyz.exe", &data, &length));
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(Ping("", &data, &length));
    EXPECT_FALSE(TraceRoute(nullptr, &data, &length));
}

TEST(UtilityTest, LocalAddressesFitTheBuffer)
{
    char big[256];
    ASSERT_TRUE(GetLocalAddresses(big, sizeof(big)));
    std::string all = big;
    EXPECT_EQ(all.find("127.0.0.1 "), std::string::npos);
    EXPECT_EQ(all.find("0.0.0.0 "), std::string::npos);
    EXPECT_TRUE(all.empty() || all.back() == ' ');

    char small[10];
    memset(small, 'x', sizeof(small));
    ASSERT_TRUE(GetLocalAddresses(small, sizeof(small)));
    size_t n = strnlen(small, sizeof(small));
    ASSERT_LT(n, sizeof(small)); // always terminated
    // Whole addresses only, in the order of the full list.
    EXPECT_TRUE(n == 0 || small[n - 1] == ' ');
    EXPECT_EQ(all.compare(0, n, small), 0);
}

TEST(UtilityTest, ProcessIdsByImageName)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string exe = strrchr(path, '\\') + 1;
    CDWordArray ids;
    FindProcessIds(exe.c_str(), ids);
    // The list is searched for this process instead of compared as a whole, since other copies of
    // the program may be running.
    bool found = false;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        found = found || ids[i] == GetCurrentProcessId();
    EXPECT_TRUE(found) << exe;

    CDWordArray none;
    FindProcessIds("no_such_process_xyz.exe", none);
    EXPECT_EQ(none.GetSize(), 0);
}

} // namespace

// Only the first separator counts. Without one, both functions return the whole text, so "abc"
// comes back from either side.
TEST(Utility, StringBeforeAndAfterTheFirstSeparator)
{
    struct Case { const char* text; const char* before; const char* after; } cases[] = {
        {"a|b|c", "a", "b|c"}, {"abc", "abc", "abc"}, {"|x", "", "x"}, {"x|", "x", ""}, {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.before, (LPCTSTR)StringBefore(c.text, '|')) << c.text;
        EXPECT_STREQ(c.after, (LPCTSTR)StringAfter(c.text, '|')) << c.text;
    }
}

TEST(UtilityTest, SmallTextRules)
{
    struct
    {
        const char* prefix;
        const char* text;
        BOOL expected;
    } prefixes[] = {{"ohttp", "OHTTP://x", TRUE}, {"page:", "Page://a", TRUE}, {"abc", "ab", FALSE},
                    {"", "x", TRUE}, {"x", "", FALSE}};
    for (const auto& c : prefixes)
        EXPECT_EQ(c.expected, StartsWithNoCase(c.prefix, c.text)) << c.prefix << " " << c.text;

    // Marks the length limit: all 260 characters are refused, and starting one character later
    // gives 259, which is accepted.
    std::string longName(260, 'a');
    struct
    {
        const char* name;
        BOOL expected;
    } names[] = {{"Report", TRUE},   {"Report.xml", FALSE}, {"", FALSE},     {"a/b", FALSE},
                 {"a\\b", FALSE},    {"a<b", FALSE},        {"a>b", FALSE},  {"a:b", FALSE},
                 {"a\"b", FALSE},     {"a|b", FALSE},        {"\xA5\x5C\xA5\x7C", TRUE},   // Big5 trail bytes 0x5C, 0x7C
                 {longName.c_str(), FALSE}, {longName.c_str() + 1, TRUE}};
    for (const auto& c : names)
        EXPECT_EQ(c.expected, IsValidFileName(c.name)) << c.name;
    EXPECT_FALSE(IsValidFileName(NULL));

    // A menu shows "&&" as one ampersand, so each real one is doubled.
    struct
    {
        const char* text;
        const char* expected;
    } menus[] = {{"A&B", "A&&B"}, {"&&", "&&&&"}, {"none", "none"}, {"", ""},
                 {"\xA5\x26&", "\xA5\x26&&"}};   // a trail byte 0x26 is not an ampersand
    for (const auto& c : menus)
        EXPECT_STREQ(c.expected, EscapeMenuAmpersands(c.text)) << c.text;

    EXPECT_STREQ("2330", StringBefore("2330.TW", '.'));
    EXPECT_STREQ("TW", StringAfter("2330.TW", '.'));
}

TEST(UtilityTest, Base64OverBytes)
{
    const BYTE data[] = {0, 1, 0xFF, 0, 'a'};
    // Lengths 0 to 5 pass through every padding case, and the data holds zero bytes, so the
    // comparison goes by explicit length rather than as C strings.
    for (size_t n = 0; n <= sizeof(data); ++n)
    {
        std::string back = Base64DecodeBytes(Base64EncodeBytes(data, n));
        EXPECT_EQ(std::string((const char*)data, n), back) << n;
    }
    EXPECT_STREQ("YWJj", Base64Encode("abc"));
    EXPECT_STREQ("abc", Base64Decode("YWJj"));
}
