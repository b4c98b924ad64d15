// KNRTSP.dll under a mutated push stream and hostile pull replies from the feed test peer
// (its mutation mode). Seeded: KNRTSP_FUZZ_SEED picks another seed; a failure names the seed.
#include <winsock2.h>
#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "FeedPeer.h"
#include "HeaderRecords.h"
#include "ProxyHost.h"
#include "ProxyTestSupport.h"
#include "RTProxy.h"

namespace {

// Round n runs on seed + n, so the default gives 20261214, 20261215 and 20261216; the scripted
// pull replies use seed and seed + 1.
const unsigned kDefaultSeed = 20261214;
const int kRounds = 3;              // the first two end in a disconnect inside a frame
const int kFramesPerRound = 3000;
// Goes both into the provider's ini and to the peer as `limit`, so the two sides work with the
// same bound of 262144 bytes.
const int kPullMaxBody = 256 * 1024;
const int kNewsFileLimit = 4;
const int kNewsFolderMB = 1;
const int kFuzzNewsIdleObjects = 8;     // news objects of unsubscribed codes are dropped often

// Counts logins and the pulled symbol events of each symbol.
class CFuzzSink : public IRTNotify
{
public:
    void OnSystemStatus(int status) override
    {
        if (status == 100)
            ++m_logins;
    }
    std::atomic<int> m_cnaTicks{0};
    // The test thread waits in Sleep without pumping messages, so events come in on another
    // thread; the lock keeps this count and Pulled() apart.
    void OnSymbolChange(const CString& id, INT16, INT16, const INT16*, const INT32*, int pulled) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (pulled)
            ++m_pulled[(LPCTSTR)id];
    }
    int Pulled(const std::string& id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // operator[] adds a zero entry for a symbol not seen yet, so even this read changes the
        // map and needs the lock.
        return m_pulled[id];
    }
    void OnSunrise(const CString&, INT16, INT16) override {}
    void OnTickChange(const CString&, INT16, INT16, const INT16*, const INT32*, const BYTE*) override {}
    void OnSymbolTickListChange(const CString&, INT16, int, int, int) override {}
    void OnSymbolFixPageChange(const CString&, INT16, int, const CString&) override {}
    void OnNewsSunrise(const CString&, const CString&) override {}
    void OnNewsTick(const CString& code, const CString&, int) override
    {
        if (code == "CNA")
            ++m_cnaTicks;
    }
    void OnNewsTickList(const CString&, const CString&, int, int) override {}
    void OnNewsDetail(const CString&, const CString&, int) override {}
    void OnTickArrayChange(const CString&, INT16, INT16, const INT16*, const INT32*) override {}
    void OnBackProcStatus(int, int, void*, int) override {}

    std::atomic<int> m_logins{0};

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_pulled;
};

// Tries `pred` before looking at the clock, so a condition that already holds succeeds at once.
// The unsigned difference stays right when GetTickCount wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
template <class Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

// Files under `folder` (recursive): path -> size.
void ListFiles(const std::string& folder, std::map<std::string, ULONGLONG>& files, bool recursive = true)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    // A folder that does not exist adds nothing to `files`, the same result as an empty one.
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = data.cFileName;
        // Following these two entries would send the recursion round the same folders without end.
        if (name == "." || name == "..")
            continue;
        std::string path = folder + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (recursive)
                ListFiles(path, files);
        } else {
            // The high half is widened before the shift, as a 32-bit value cannot be shifted by
            // 32: high 1 and low 5 give 4294967301.
            files[path] = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
        }
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

std::string Upper(std::string text)
{
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
    // for which it is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return (char)toupper(c); });
    return text;
}

// A file name whose part before the first dot is a device (CON, AUX, COM1 ...).
bool IsDeviceName(const std::string& name)
{
    // Without a dot, find gives npos and substr keeps the whole name; "aux.txt" and "AUX" both
    // come out as "AUX".
    std::string base = Upper(name.substr(0, name.find('.')));
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (base == device)
            return true;
    // The length is tested first, so base[3] exists. COM1 and LPT9 match; COM0 and COM10 do not.
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // Both sides are upper-cased because Windows paths ignore case; a text shorter than the prefix
    // compares unequal.
    return Upper(text).compare(0, prefix.size(), Upper(prefix)) == 0;
}

class FuzzTest : public ::testing::Test
{
protected:
    // The ini is complete before Load, which hands the folder to Init. A failed ASSERT here skips
    // the test body, but TearDown still runs.
    void SetUp() override
    {
        CoInitializeEx(NULL, COINIT_MULTITHREADED);
        ASSERT_TRUE(m_peer.Start({"--cookie", kCookie}));
        char base[MAX_PATH];
        GetTempPathA(sizeof(base), base);
        char name[MAX_PATH];
        // GetTempPathA ends its result with a backslash, so none is added; process id and tick
        // count keep the folders of separate runs apart.
        sprintf(name, "%sknrtsp-fuzz-%lu-%lu", base, GetCurrentProcessId(), GetTickCount());
        m_root = name;
        CreateDirectoryA(m_root.c_str(), NULL);
        m_config = m_root + "\\Config";
        CreateDirectoryA(m_config.c_str(), NULL);
        std::string ini = m_config + "\\KNRTSP.ini";
        const std::pair<const char*, std::string> timing[] = {
            {"SilenceTicks", "50"}, {"AliveTicks", "10"}, {"PollOutsideSec", "1"}, {"NewsPollTicks", "1"},
            {"StopGraceMs", "3000"}, {"NewsFileLimit", std::to_string(kNewsFileLimit)},
            {"NewsFolderMB", std::to_string(kNewsFolderMB)}, {"PullMaxBody", std::to_string(kPullMaxBody)},
            {"NewsIdleObjects", std::to_string(kFuzzNewsIdleObjects)},
        };
        for (const auto& item : timing)
            WritePrivateProfileStringA("Timing", item.first, item.second.c_str(), ini.c_str());
        m_proxy = m_host.Load(m_config);
        ASSERT_TRUE(m_proxy != NULL);
        // The device names are among the allowed news codes on purpose: AddNews refuses a code
        // outside this list, and they would then never get as far as the file handling.
        m_proxy->SetAuth("CNA,CN,AUX,COM1,NUL,N9", kApp, "1,2,3,4,5,6,77");
        ASSERT_EQ(1, m_proxy->AddNotify(&m_sink));
    }

    // The provider goes first, while the sink and the peer it talks to still exist. Unload clears
    // its pointers, so the later call from the destructor of m_host does nothing.
    void TearDown() override
    {
        m_host.Unload(&m_sink);
        m_peer.Stop();
        CoUninitialize();
    }

    void Subscribe(const std::string& id)
    {
        CStringArray refs;
        INT16 key = m_proxy->NewQuoteBatch();
        ASSERT_EQ(1, m_proxy->AddQuoteBatchItem(key, 1, 1, id.c_str()));
        // The two ones ask for both the push and the snapshot pull; the pull is what later raises
        // the events that Pulled() counts.
        m_proxy->SubscribeQuoteBatch(key, 1, 1, refs);
    }

    int ScriptedReplies()
    {
        int n = 0;
        for (const FeedPeerRecord& r : m_peer.ReadRequests())
            n += r.Get("src") == "http" && r.Get("reply") == "scripted";
        return n;
    }

    // Waits until no frame has arrived for 500 ms (the stream is decoded), at most `timeoutMs`.
    void WaitForQuietFeed(DWORD timeoutMs)
    {
        // No frame total is negative, so the first pass always sees a change and starts the quiet
        // period there.
        int last = -1;
        DWORD quietSince = GetTickCount(), start = GetTickCount();
        while (GetTickCount() - start < timeoutMs) {
            // Bad frames count as traffic too, since much of a mutated stream may be rejected. The
            // peer's keep-alive answers arrive about a second apart, so 500 ms of quiet fits
            // between two of them; a window longer than that gap would run into the timeout.
            int now = m_proxy->GetGoodFrames() + m_proxy->GetBadFrames();
            if (now != last) {
                last = now;
                quietSince = GetTickCount();
            } else if (GetTickCount() - quietSince >= 500) {
                return;
            }
            Sleep(50);
        }
    }

    int PreClose(const char* id)
    {
        RTHeader2 header;
        memset(&header, 0, sizeof(header));
        IRTItem* item = m_proxy->GetItem(1, 1, id, 1);
        // A missing item and a refused read both give 0, which callers waiting for a value take as
        // not there yet.
        if (!item || item->GetQuote(kApp, (BYTE*)&header, sizeof(header)) != 1)
            return 0;
        return header.p.nPreClose;
    }

    CFeedPeer m_peer;
    CFuzzSink m_sink;
    std::string m_root;
    std::string m_config;
    CProxyHost m_host;
    // Borrowed from m_host, which deletes it in Unload.
    IRTProxy* m_proxy = NULL;
};

}  // namespace

// Takes baselines of files and memory after a normal start, then sends the mutated stream and the
// hostile replies, and finally checks that valid input still works and that memory and files
// stayed within bounds. The checks after the load are mostly EXPECT, so one failure does not hide
// the others.
TEST_F(FuzzTest, MutatedStreamAndHostilePullsLeaveTheProviderWorkingAndBounded)
{
    unsigned seed = kDefaultSeed;
    if (const char* text = getenv("KNRTSP_FUZZ_SEED"))
        seed = (unsigned)strtoul(text, NULL, 10);
    SCOPED_TRACE("fuzz seed " + std::to_string(seed) + " (KNRTSP_FUZZ_SEED reproduces it)");
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(sizeof(cwd), cwd);

    ASSERT_EQ(1, m_proxy->Connect(kCookie, "127.0.0.1", m_peer.HttpHost().c_str(), m_peer.PushPort(), 0));
    ASSERT_TRUE(WaitUntil([&] { return m_sink.m_logins >= 1; }, 8000));
    Subscribe("2330");
    ASSERT_TRUE(WaitUntil([&] { return m_sink.Pulled("2330") >= 1; }, 8000));
    for (const char* code : {"CNA", "AUX", "COM1", "N9"})
        ASSERT_EQ(1, m_proxy->AddNews(code)) << code;
    // Start-up work gets time to settle, so that it falls into the baselines and not into the
    // growth measured against them.
    Sleep(1500);

    std::map<std::string, ULONGLONG> rootBefore, cwdBefore;
    ListFiles(m_root, rootBefore);
    ListFiles(cwd, cwdBefore, false);
    SIZE_T privateBefore = CommittedBytes();
    // A zero would mean the figure could not be read, and the growth computed from it would say
    // nothing.
    ASSERT_GT(privateBefore, (SIZE_T)0);
    DWORD start = GetTickCount();

    // The mutated push stream; the provider logs in again after each cut.
    for (int round = 0; round < kRounds; ++round) {
        bool cut = round < kRounds - 1;
        // Read before the order goes out: the new login could otherwise be counted already, and
        // the wait below would look for one more.
        int logins = m_sink.m_logins;
        std::string reply = m_peer.Control("fuzz", "seed=" + std::to_string(seed + round) + "&count=" +
                                                       std::to_string(kFramesPerRound) + "&disconnect=" + (cut ? "1" : "0"));
        ASSERT_EQ(0u, reply.find("ok ")) << "round " << round << ": " << reply;
        printf("fuzz round %d (seed %u): %s\n", round, seed + round, reply.c_str());
        if (cut) {
            ASSERT_TRUE(WaitUntil([&] { return m_sink.m_logins > logins; }, 15000)) << "round " << round;
        }
    }

    // Hostile pull replies: the snapshot pulls of new symbols and the news polls meet them.
    ASSERT_TRUE(m_peer.Clear());
    const std::string limit = "&limit=" + std::to_string(kPullMaxBody);
    ASSERT_EQ("ok 12", m_peer.Control("fuzz-pull", "kind=1&count=2&seed=" + std::to_string(seed) + limit));
    ASSERT_EQ("ok 6", m_peer.Control("fuzz-pull", "kind=3&count=1&seed=" + std::to_string(seed + 1) + limit));
    // Each symbol is its own batch and so its own pull, F1000 to F1011 for the twelve replies of
    // kind 1; one batch of twelve would go out as a single request. The six of kind 3 are left to
    // the news polls, which makes 18.
    for (int i = 0; i < 12; ++i)
        Subscribe("F" + std::to_string(1000 + i));
    EXPECT_TRUE(WaitUntil([&] { return ScriptedReplies() >= 18; }, 30000)) << ScriptedReplies() << " of 18";
    ASSERT_TRUE(m_peer.Clear());

    // A valid pull after them is applied.
    Subscribe("1101");
    EXPECT_TRUE(WaitUntil([&] { return m_sink.Pulled("1101") >= 1; }, 10000));
    // Frames still waiting would be decoded ahead of the quote below and add to its measured time.
    WaitForQuietFeed(15000);
    double seconds = (GetTickCount() - start) / 1000.0;
    printf("fuzz seed %u: %.1f s, %d good and %d bad frames\n", seed, seconds, m_proxy->GetGoodFrames(),
           m_proxy->GetBadFrames());

    // A valid quote is applied within a second.
    EXPECT_EQ(1, m_proxy->IsConnected());
    DWORD sent = GetTickCount();
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 4242, 4343)), 0);
    // The result is not needed: the wait runs past the one-second limit so that a late quote shows
    // its real delay, and the two checks below judge value and time separately.
    WaitUntil([&] { return PreClose("2330") == 4242; }, 5000);
    DWORD applied = GetTickCount() - sent;
    EXPECT_EQ(4242, PreClose("2330"));
    EXPECT_LE(applied, 1000u);
    // and a headline of a subscribed news code is still reported
    int cnaTicks = m_sink.m_cnaTicks;
    ASSERT_GT(m_peer.PushMessage("headline", "code=CNA"), 0);
    EXPECT_TRUE(WaitUntil([&] { return m_sink.m_cnaTicks > cnaTicks; }, 5000));

    // Memory: private bytes grew by less than 64 MB.
    SIZE_T privateAfter = CommittedBytes();
    // Converted before subtracting, because SIZE_T is unsigned and a process that shrank would
    // appear to have grown enormously.
    double grownMB = ((double)privateAfter - (double)privateBefore) / (1024.0 * 1024.0);
    printf("fuzz seed %u: private memory %.1f -> %.1f MB, quote applied in %lu ms\n", seed,
           privateBefore / 1048576.0, privateAfter / 1048576.0, applied);
    EXPECT_LT(grownMB, 64.0);

    // Files: new ones only in the data folder and the log folder, none named after a device;
    // the news folder within its bounds; nothing from the feed's names in the working folder.
    std::map<std::string, ULONGLONG> rootAfter, cwdAfter, news;
    ListFiles(m_root, rootAfter);
    ListFiles(cwd, cwdAfter, false);
    for (const auto& file : rootAfter) {
        std::string name = file.first.substr(file.first.rfind('\\') + 1);
        // Stands before the baseline test, so a device name written during start-up is caught as
        // well.
        EXPECT_FALSE(IsDeviceName(name)) << file.first;
        if (rootBefore.count(file.first))
            continue;
        EXPECT_TRUE(StartsWith(file.first, m_config + "\\RT\\") || StartsWith(file.first, m_root + "\\Log\\"))
            << file.first;
    }
    for (const auto& file : cwdAfter) {
        if (cwdBefore.count(file.first))
            continue;
        std::string name = Upper(file.first.substr(file.first.rfind('\\') + 1));
        EXPECT_FALSE(IsDeviceName(name)) << file.first;
        for (const char* feedName : {"AUX", "COM1", "NUL", "N9", "CNA", "2330", "2317", "9999", "U0001", "F10"}) {
            // Matches anywhere in the upper-cased name, so a feed name with something added before
            // or after it is found too.
            EXPECT_EQ(std::string::npos, name.find(feedName)) << file.first;
        }
    }
    ListFiles(m_config + "\\RT\\News", news);
    ULONGLONG newsBytes = 0;
    for (const auto& file : news)
        newsBytes += file.second;
    EXPECT_LE((int)news.size(), kNewsFileLimit);
    // The folder limit is 1048576 bytes here; the cast makes the product 64-bit should the
    // constant be raised.
    EXPECT_LE(newsBytes, (ULONGLONG)kNewsFolderMB * 1024 * 1024);
}
