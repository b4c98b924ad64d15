/*
 * Checks the log by its files: a typical test binds a COVLog to a folder with storage, writes,
 * closes it, then reads the file back and compares its lines. The fixture makes a folder name for
 * the running test, sets the process-wide folder, purge age and level through OVLogInit, and
 * removes the tree afterwards. Because those settings belong to the process and not to one COVLog,
 * tests that change them rely on the fixture to put them back. Further tests write from several
 * threads, and from a DLL that is unloaded while its writer still runs.
 */
#include "OVLog.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A file that cannot be opened reads as empty text, so callers that need a line check the line
// count or search for text.
std::string ReadAll(const std::string& path)
{
    std::string text;
    // Binary mode keeps the "\r\n" pairs as stored; text mode would turn them into "\n" and Lines
    // would find no break.
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Creates an empty file, or empties an existing one. It makes no folder, so the folder must be
// there already.
void Touch(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f)
        fclose(f);
}

// Splits at "\r\n" only, so a lone "\n" stays inside its line where a test can find it.
// "a\r\nb\r\n" gives "a" and "b": the closing break adds no empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // Text after the last break still counts as a line, so an unfinished line shows up in the
        // line counts.
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class OVLogTest : public testing::Test
{
protected:
    // Process id, tick count and test name together keep runs and tests from sharing a folder.
    // Nothing here creates the folder itself.
    void SetUp() override
    {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        char name[64];
        snprintf(name, sizeof(name), "ovlog%lu_%lu", GetCurrentProcessId(), GetTickCount());
        m_root = std::string(tmp) + name + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        // Two levels below the root, neither of them made here, so the logging has to create
        // nested folders.
        m_folder = m_root + "\\a\\Log";
        // Level 7 is the start for the tests: 8 is dropped until a test raises it. The 60 is the
        // age in days that the purge test probes with 59 and 61.
        OVLogInit(m_folder.c_str(), 60, 7);
    }
    void TearDown() override
    {
        // Undoes what a test left behind in the process, such as level 8 or the state after
        // OVLogFini.
        OVLogInit(m_folder.c_str(), 60, 7);
        RemoveTree(m_root);
    }
    // Empties a directory depth first, since RemoveDirectoryA only removes an empty one.
    static void RemoveTree(const std::string& dir)
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::string n = fd.cFileName;
                // Following these two entries would recurse into the same directory again or climb
                // into its parent.
                if (n == "." || n == "..")
                    continue;
                std::string p = dir + "\\" + n;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(p);
                else
                    DeleteFileA(p.c_str());
            } while (FindNextFileA(h, &fd));
            // The search handle is closed first because an open one can keep the directory from
            // being removed.
            FindClose(h);
        }
        RemoveDirectoryA(dir.c_str());
    }
    // The group's daily file, shared by its modules.
    std::string TodayFile(const char* group) const
    {
        SYSTEMTIME st;
        GetLocalTime(&st);
        char name[128];
        // Group "OV" on 5 March 2024 gives "\OV20240305.log"; the zero padding keeps the date at
        // eight digits.
        snprintf(name, sizeof(name), "\\%s%04d%02d%02d.log", group, st.wYear, st.wMonth, st.wDay);
        return m_folder + name;
    }

    std::string m_root;
    std::string m_folder;
};

TEST_F(OVLogTest, WritesDailyFileInCreatedFolder)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "KNRTSP", true));
    log(4).Write("KNRTSP Init %s %d\n", "abc", 42);
    log.Close();

    std::string text = ReadAll(TodayFile("OV"));
    std::vector<std::string> lines = Lines(text);
    // The message ends in "\n" itself, yet the file must hold one line and no empty second one.
    ASSERT_EQ(1u, lines.size());
    // "<tag> <hh:mm:ss> <level> <message>"
    int h = -1, m = -1, sec = -1;
    // The 64 characters match the %63 in the scan below, which leaves one for the terminator.
    char tail[64] = "";
    ASSERT_EQ(4, sscanf(lines[0].c_str(), "KNRTSP %2d:%2d:%2d %63[^\n]", &h, &m, &sec, tail)) << lines[0];
    EXPECT_TRUE(h >= 0 && h < 24 && m >= 0 && m < 60 && sec >= 0 && sec < 60);
    EXPECT_STREQ("error KNRTSP Init abc 42", tail);
    // "KNRTSP " fills positions 0 to 6 and the hour 7 and 8, so a colon at 9 proves a two-digit
    // hour, which %2d alone would not.
    EXPECT_EQ(':', lines[0][9]);
    EXPECT_EQ(std::string::npos, lines[0].find('\n'));
    EXPECT_EQ("\r\n", text.substr(text.size() - 2));
}

// The level is looked up at write time: the log bound under level 7 starts to pass level 8 after
// OVLogInit, without a new storage call.
TEST_F(OVLogTest, LevelsAboveTheProcessLevelAreDropped)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Lv", true));
    log(4).Write("failure");
    log(5).Write("warning");
    log(7).Write("detail");
    log(8).Write("information");
    OVLogInit(m_folder.c_str(), 60, 8);
    log(8).Write("information later");
    log.Close();

    std::vector<std::string> lines = Lines(ReadAll(TodayFile("OV")));
    // Five writes leave four lines, as the first level 8 write came while the limit was 7.
    ASSERT_EQ(4u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(" error failure"));
    EXPECT_NE(std::string::npos, lines[1].find(" warn warning"));
    EXPECT_NE(std::string::npos, lines[2].find(" info detail"));
    EXPECT_NE(std::string::npos, lines[3].find(" debug information later"));
}

// The second argument of log(level, text) goes between level name and message, and must not linger
// into the next call that gives none.
TEST_F(OVLogTest, SecondTextPrecedesTheMessageOnlyForTheNextWrite)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Txt", true));
    log(7, "option").Write("AddOpList:%s\n", "TXO");
    log(7).Write("plain");
    log.Close();
    std::vector<std::string> lines = Lines(ReadAll(TodayFile("OV")));
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(" info option AddOpList:TXO"));
    EXPECT_EQ(std::string::npos, lines[1].find("option"));
}

// OVLogFini stops output even for a log that is still bound and has already written.
TEST_F(OVLogTest, NothingIsWrittenAfterFini)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Fini", true));
    log(4).Write("before");
    OVLogFini();
    log(4).Write("after");
    log.Close();
    std::string text = ReadAll(TodayFile("OV"));
    EXPECT_NE(std::string::npos, text.find("before"));
    EXPECT_EQ(std::string::npos, text.find("after"));
}

// An empty or null folder or tag makes storage return 0 and leaves the log unbound, so writing
// stays harmless and there is no file path.
TEST_F(OVLogTest, UnboundOrBadStorageWritesNothing)
{
    COVLog unbound;
    unbound(4).Write("nowhere");
    EXPECT_EQ(0, unbound.storage("", "OV", "X", true));
    EXPECT_EQ(0, unbound.storage(nullptr, "OV", "X", true));
    EXPECT_EQ(0, unbound.storage(m_folder.c_str(), "OV", "", true));
    EXPECT_EQ(0, unbound.storage(m_folder.c_str(), "OV", nullptr, true));
    unbound(4).Write("still nowhere");
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ("", unbound.FilePathFor(st));
}

// A message of 100000 characters is cut near MaxMessage. The margin of 64 leaves room for the tag,
// time and level in front, here "Long hh:mm:ss error ", 20 characters.
TEST_F(OVLogTest, LongMessagesAreCut)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Long", true));
    std::string big(100000, 'x');
    log(4).Write("%s", big.c_str());
    log.Close();
    std::vector<std::string> lines = Lines(ReadAll(TodayFile("OV")));
    ASSERT_EQ(1u, lines.size());
    EXPECT_LT(lines[0].size(), (size_t)COVLog::MaxMessage + 64);
    EXPECT_GT(lines[0].size(), (size_t)COVLog::MaxMessage - 64);
}

// With the last storage argument false the name carries the tag in place of the date: group "OV"
// and tag "One" give "OV_One.log".
TEST_F(OVLogTest, SingleFileWhenNotDaily)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "One", false));
    log(4).Write("x");
    log.Close();
    EXPECT_TRUE(Exists(m_folder + "\\OV_One.log"));
}

// The old files are made after storage, so their removal has to come from the later write or
// close. Touch needs the folder, so it must exist before the first write.
TEST_F(OVLogTest, OldDailyFilesArePurgedOthersKept)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "KNRTSP", true));
    SYSTEMTIME st;
    GetLocalTime(&st);
    // Day numbers relative to today through FILETIME arithmetic.
    auto dayText = [&](int daysAgo) {
        FILETIME ft;
        SYSTEMTIME noon = st;
        // Noon keeps the time well away from midnight, so whole-day steps land clearly inside the
        // wanted date.
        noon.wHour = 12;
        SystemTimeToFileTime(&noon, &ft);
        ULARGE_INTEGER u;
        u.LowPart = ft.dwLowDateTime;
        u.HighPart = ft.dwHighDateTime;
        // FILETIME counts units of 100 nanoseconds: 86400 seconds times 10000000 units make one
        // day. The cast keeps the product in 64 bits.
        u.QuadPart -= (ULONGLONG)daysAgo * 86400ULL * 10000000ULL;
        ft.dwLowDateTime = u.LowPart;
        ft.dwHighDateTime = u.HighPart;
        SYSTEMTIME d;
        FileTimeToSystemTime(&ft, &d);
        char buf[16];
        snprintf(buf, sizeof(buf), "%04d%02d%02d", d.wYear, d.wMonth, d.wDay);
        return std::string(buf);
    };
    const std::string base = m_folder + "\\OV";
    // 61 and 59 days sit on either side of the limit of 60, and 400 is far beyond it.
    Touch(base + dayText(61) + ".log");
    Touch(base + dayText(400) + ".log");
    Touch(base + dayText(59) + ".log");
    // Has the group's prefix but no date, so its age cannot be told from the name and it must
    // stay.
    Touch(base + "notadate.log");
    // "OVX" begins with "OV" too: matching by prefix alone would delete another group's file.
    Touch(m_folder + "\\OVX" + dayText(400) + ".log");
    Touch(m_folder + "\\Other" + dayText(400) + ".log");

    log(4).Write("opens today's file");
    log.Close();

    EXPECT_FALSE(Exists(base + dayText(61) + ".log"));
    EXPECT_FALSE(Exists(base + dayText(400) + ".log"));
    EXPECT_TRUE(Exists(base + dayText(59) + ".log"));
    EXPECT_TRUE(Exists(base + "notadate.log"));
    EXPECT_TRUE(Exists(m_folder + "\\OVX" + dayText(400) + ".log"));
    EXPECT_TRUE(Exists(m_folder + "\\Other" + dayText(400) + ".log"));
    EXPECT_TRUE(Exists(TodayFile("OV")));
}

// Eight threads share one COVLog. Level and text must stay with the thread that gave them until
// its Write, or lines would carry a neighbour's level.
TEST_F(OVLogTest, ConcurrentWritesKeepWholeLines)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Mt", true));
    const int threads = 8, per = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop changes its own t while the
        // workers run.
        workers.emplace_back([&log, t] {
            for (int i = 0; i < per; ++i)
                log(t % 2 ? 4 : 7).Write("thread %d line %d end\n", t, i);
        });
    }
    for (auto& w : workers)
        w.join();
    // Closed only after the joins, when no worker can still write through it.
    log.Close();
    std::vector<std::string> lines = Lines(ReadAll(TodayFile("OV")));
    // 8 threads of 200 writes give 1600 lines; a lost or split line changes the count.
    ASSERT_EQ((size_t)(threads * per), lines.size());
    std::vector<int> seen(threads, 0);
    for (const std::string& line : lines) {
        int t = -1, i = -1;
        const char* p = strstr(line.c_str(), "thread ");
        ASSERT_NE(nullptr, p) << line;
        ASSERT_EQ(2, sscanf(p, "thread %d line %d", &t, &i)) << line;
        ASSERT_TRUE(t >= 0 && t < threads);
        // the level is the one this thread asked for
        EXPECT_NE(std::string::npos, line.find(t % 2 ? " error " : " info ")) << line;
        // The tag at the very start and " end" at the very end show that no other line was mixed
        // into this one.
        EXPECT_EQ(0u, line.find("Mt ")) << line;
        EXPECT_EQ(" end", line.substr(line.size() - 4));
        // Counted per thread, so one thread's missing lines cannot be hidden by another's surplus.
        seen[t]++;
    }
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(per, seen[t]);
}

// The modules of a group append to one file through handles of their own: written at once from
// several threads, no module's line is lost or written over.
TEST_F(OVLogTest, TheModulesOfAGroupWritingAtOnceLoseNoLine)
{
    // These make 4 * 2 * 300 = 2400 lines in one file.
    const int modules = 4, threadsPerModule = 2, per = 300;
    // Separate logs bound to the same group, with two threads on each, test sharing between logs
    // and within one.
    COVLog logs[modules];
    for (int m = 0; m < modules; ++m)
        ASSERT_EQ(1, logs[m].storage(m_folder.c_str(), "OV", ("Mod" + std::to_string(m)).c_str(), true));
    std::vector<std::thread> workers;
    for (int m = 0; m < modules; ++m) {
        for (int t = 0; t < threadsPerModule; ++t) {
            workers.emplace_back([&logs, m, t] {
                for (int i = 0; i < per; ++i)
                    logs[m](7).Write("writer %d line %d of module %d end\n", t, i, m);
            });
        }
    }
    for (auto& w : workers)
        w.join();
    for (COVLog& log : logs)
        log.Close();
    std::vector<std::string> lines = Lines(ReadAll(TodayFile("OV")));
    std::vector<std::vector<int>> seen(modules, std::vector<int>(threadsPerModule, 0));
    for (const std::string& line : lines) {
        int t = -1, i = -1, m = -1;
        const char* p = strstr(line.c_str(), "writer ");
        ASSERT_NE(nullptr, p) << line;
        ASSERT_EQ(3, sscanf(p, "writer %d line %d of module %d", &t, &i, &m)) << line;
        ASSERT_TRUE(m >= 0 && m < modules && t >= 0 && t < threadsPerModule) << line;
        EXPECT_EQ(0u, line.find("Mod" + std::to_string(m) + " ")) << line;
        EXPECT_EQ(" end", line.substr(line.size() - 4)) << line;
        seen[m][t]++;
    }
    // EXPECT lets the test go on after a wrong total, so the counts below can name the writer that
    // lost lines.
    EXPECT_EQ((size_t)(modules * threadsPerModule * per), lines.size());
    for (int m = 0; m < modules; ++m)
        for (int t = 0; t < threadsPerModule; ++t)
            EXPECT_EQ(per, seen[m][t]) << "module " << m << " writer " << t;
}

TEST_F(OVLogTest, TimeCostWritesNameAndMillisecondsAtLevel8)
{
    // Raised to 8 because the timing line is written at that level and would be dropped at 7.
    OVLogInit(m_folder.c_str(), 60, 8);
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Ov", true));
    {
        // The inner block ends the timer's life, and so writes its line, before the log is closed.
        CTimeCostLog cost(log, "OvcInitPre");
        Sleep(30);
    }
    log.Close();
    std::vector<std::string> lines = Lines(ReadAll(TodayFile("OV")));
    ASSERT_EQ(1u, lines.size());
    const char* p = strstr(lines[0].c_str(), " debug OvcInitPre\t\tTimeCost: ");
    ASSERT_NE(nullptr, p) << lines[0];
    int ms = atoi(p + strlen(" debug OvcInitPre\t\tTimeCost: "));
    // The tick count moves in steps of roughly 10 to 16 ms, so a 30 ms sleep can measure shorter.
    // The wide upper bound allows for a busy machine.
    EXPECT_GE(ms, 15);
    EXPECT_LT(ms, 5000);
}

// A dropped message must not even create the daily file, and neither may storage alone.
TEST_F(OVLogTest, TimeCostIsDroppedAtDefaultLevel)
{
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Ov7", true));
    { CTimeCostLog cost(log, "OvcTerm"); }
    log.Close();
    EXPECT_FALSE(Exists(TodayFile("OV")));
}

TEST_F(OVLogTest, TheModulesOfAGroupShareOneDailyFileAndLineBreaksBecomeBlanks)
{
    COVLog ov, kn;
    ASSERT_EQ(1, ov.storage(m_folder.c_str(), "OV", "Ov", true));
    ASSERT_EQ(1, kn.storage(m_folder.c_str(), "OV", "KNObj", true));
    // Each break character becomes one blank, so "\r\n" leaves two, while the break at the end
    // vanishes.
    ov(4).Write("first\nsecond\r\nthird\n");
    kn(7).Write("from the object");
    ov.Close();
    kn.Close();
    std::vector<std::string> lines = Lines(ReadAll(TodayFile("OV")));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(0u, lines[0].find("Ov "));
    // Skips "Ov " with 3 characters and "hh:mm:ss " with 9.
    EXPECT_EQ("error first second  third", lines[0].substr(12));
    EXPECT_EQ(0u, lines[1].find("KNObj "));
    // The longer tag moves the level name: 6 characters for "KNObj " and 9 for the time make 15.
    EXPECT_EQ("info from the object", lines[1].substr(15));
}

// Levels between and beyond the named ones fall into the nearest group: 0 counts as error, 6 as
// info and 12 as debug.
TEST_F(OVLogTest, LevelNamesFollowTheLevels)
{
    const struct { int level; const char* name; } cases[] = {
        {0, "error"}, {4, "error"}, {5, "warn"}, {6, "info"}, {7, "info"}, {8, "debug"}, {12, "debug"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, COVLog::LevelName(c.level)) << c.level;
}

} // namespace

TEST_F(OVLogTest, EnvironmentLevelReplacesTheProgramsLevel)
{
    SetEnvironmentVariableA("OVLOG_LEVEL", "8");
    OVLogInit(m_folder.c_str(), 60, 7);
    // Passing NULL deletes the variable. The level stays 8, which shows that OVLogInit read it and
    // later calls do not.
    SetEnvironmentVariableA("OVLOG_LEVEL", NULL);
    EXPECT_EQ(8, OVLogGetLevel());
    COVLog log;
    ASSERT_EQ(1, log.storage(m_folder.c_str(), "OV", "Env", true));
    log(8).Write("information");
    log.Close();
    EXPECT_NE(std::string::npos, ReadAll(TodayFile("OV")).find(" debug information"));

    // With the variable gone, a new OVLogInit takes the program's level again.
    OVLogInit(m_folder.c_str(), 60, 7);
    EXPECT_EQ(7, OVLogGetLevel());
}

// A thread that logged through a DLL does not keep the DLL loaded: the last FreeLibrary unloads
// it while the thread still runs, not inside the thread's exit (where its detach would run under
// the loader lock of an ending thread).
TEST_F(OVLogTest, AThreadThatLoggedThroughADllDoesNotKeepItLoaded)
{
    HMODULE module = LoadLibraryA("ovlog_testdll.dll");
    ASSERT_TRUE(module != NULL);
    typedef int (*WriteProc)(const char*);
    WriteProc write = (WriteProc)(void*)GetProcAddress(module, "OVLogTestWrite");
    ASSERT_TRUE(write != NULL);

    // Manual-reset events, initially unset: one tells that the write is done, the other holds the
    // writer alive.
    HANDLE logged = CreateEventA(NULL, TRUE, FALSE, NULL);
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    int result = 0;
    std::thread writer([&] {
        // Stored before the event is set, so the test thread may read it once its wait has
        // returned.
        result = write(m_folder.c_str());
        SetEvent(logged);
        WaitForSingleObject(release, INFINITE);
    });
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(logged, 30000));
    EXPECT_EQ(1, result);
    EXPECT_NE(std::string::npos, ReadAll(TodayFile("DL")).find("error second from the module 1"));

    // Matches the single LoadLibraryA above. The writer still waits on its event here, so a
    // reference held by that thread would show in the next check.
    FreeLibrary(module);
    EXPECT_TRUE(GetModuleHandleA("ovlog_testdll.dll") == NULL);
    SetEvent(release);
    writer.join();
    // Checked again after the thread has ended, as its exit must not bring the module back.
    EXPECT_TRUE(GetModuleHandleA("ovlog_testdll.dll") == NULL);
    CloseHandle(logged);
    CloseHandle(release);
}
