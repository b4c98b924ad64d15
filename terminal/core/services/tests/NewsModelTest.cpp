// The news model over the history stand-in served in this process (providers CNA and MNY on
// 11 December, UDN on 10 December): the ordered store, the market-data events through the
// quote-data manager's window, the filter and the lists.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <KNProxyApi.h>
#include <OVSObjApi.h>

#include "AppGlobals.h"
#include "LoginInfoRecords.h"
#include "MarketDataInProcess.h"
#include "NewsCage.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteNotice.h"

namespace {

// A headline record with its fields set (no code blocks).
NewsHeadline NewsModelRecord(const char* provider, const char* date, const char* time, INT16 seq, const char* text)
{
    // The fields are written at their byte offsets in the record. Zeroing it first matters because
    // strncpy adds no NUL when a text fills its field.
    NewsHeadline r;
    memset(&r, 0, sizeof(r));
    BYTE* p = reinterpret_cast<BYTE*>(&r);
    strncpy(reinterpret_cast<char*>(p), provider, 5);
    strncpy(reinterpret_cast<char*>(p + 5), date, 9);
    strncpy(reinterpret_cast<char*>(p + 14), time, 7);
    memcpy(p + 56, &seq, 2);
    strncpy(reinterpret_cast<char*>(p + 72), text, 84);
    return r;
}

void NewsModelAdd(CNewsItemStore& store, const char* provider, const char* date, const char* time, INT16 seq,
                  const char* text)
{
    NewsHeadline r = NewsModelRecord(provider, date, time, seq, text);
    // AddOrUpdate zeroes the record it is given, so a local one is built for each call and not
    // used again.
    store.AddOrUpdate(0, MakeNewsTime(date, time), "", r);
}

// Writes the cage's items as "provider time sequence", for example "CNA 133000 3", so that one
// comparison checks both the content and the order.
std::vector<std::string> NewsModelKeys(CNewsCage& cage)
{
    std::vector<std::string> keys;
    for (int i = 0; i < cage.GetItemCount(); ++i) {
        const CNewsItem* p = cage.GetItem(i);
        keys.push_back(std::string(p->GetProviderID()) + " " + (LPCSTR)p->GetTimeText() + " " +
                       std::to_string(p->GetSequence()));
    }
    return keys;
}

// Windows that count the market-data messages they receive.
std::vector<std::pair<HWND, WPARAM>> g_newsModelInbox;

LRESULT CALLBACK NewsModelListenerProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only market-data messages are recorded, together with the window that got them, so ordinary
    // window traffic does not disturb the counts.
    if (msg == KN_NOTIFY_MESSAGE)
        g_newsModelInbox.push_back(std::make_pair(h, wParam));
    return ::DefWindowProcA(h, msg, wParam, lParam);
}

HWND NewsModelListener()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = NewsModelListenerProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "NewsModelListener";
    ::RegisterClassA(&wc);
    // The window class stays registered for the life of the process. From the second test on,
    // registering it again fails, and the window is created from the class that is already there.
    return ::CreateWindowExA(0, "NewsModelListener", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, ::GetModuleHandleA(NULL),
                             NULL);
}

} // namespace

TEST(NewsItemStore, SameTimeOrdersByProviderThenSequenceAndARefetchUpdatesInPlace)
{
    CNewsItemStore store;
    NewsModelAdd(store, "CNA", "20261211", "090000", 1, "cna one");
    NewsModelAdd(store, "UDN", "20261211", "090000", 1, "udn one");
    NewsModelAdd(store, "CNA", "20261211", "090000", 2, "cna two");
    NewsModelAdd(store, "CNA", "20261211", "100000", 3, "later");
    NewsModelAdd(store, "UDN", "20261210", "235959", 9, "day before");
    // The newest time comes first. Among the three items of 09:00:00 the greater provider id
    // leads, so UDN stands before CNA, and within CNA the higher sequence leads, so 2 stands
    // before 1. The items were added in a different order on purpose.
    const char* expected[] = {"later", "udn one", "cna two", "cna one", "day before"};
    ASSERT_EQ(5, store.GetCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(expected[i], store.GetAt(i)->GetHeadlineText()) << i;
    EXPECT_TRUE(store.GetAt(5) == NULL);
    EXPECT_TRUE(store.GetAt(-1) == NULL);

    // The same provider, time and sequence again: one item, updated where it stood.
    NewsHeadline again = NewsModelRecord("CNA", "20261211", "090000", 2, "cna two, corrected");
    // The item is recognized by provider, time and sequence. Text, source and key are not part of
    // that match and are replaced by the new values.
    ASSERT_TRUE(store.AddOrUpdate(7, MakeNewsTime("20261211", "090000"), "CNA,20261211,2", again));
    EXPECT_EQ(5, store.GetCount());
    EXPECT_STREQ("cna two, corrected", store.GetAt(2)->GetHeadlineText());
    EXPECT_EQ(7, store.GetAt(2)->GetSource());
    EXPECT_STREQ("CNA,20261211,2", store.GetAt(2)->GetKey());
    const BYTE zero[sizeof(NewsHeadline)] = {};
    // A caller that still needs the record after the call has to copy it beforehand.
    EXPECT_EQ(0, memcmp(zero, &again, sizeof(again))) << "the caller's record is zeroed";

    store.RemoveProvider("UDN");
    EXPECT_EQ(3, store.GetCount());
    store.RemoveAll();
    EXPECT_EQ(0, store.GetCount());
}

TEST(NewsModel, MakeNewsTimeReadsTheLocalDateAndTime)
{
    // The expected values hold for a local zone of UTC+8. Midnight of 11 December 2026 there is
    // 1796918400, and 09:05 adds 9 * 3600 + 5 * 60 = 32700 seconds, giving 1796951100. A time of
    // the wrong length falls back to midnight, but a bad date gives 0: too short, month 0, year 0,
    // or a character that is no digit.
    const struct
    {
        const char* date;
        const char* time;
        long expected;
    } cases[] = {
        {"20261211", "090500", 1796951100L},   // 01:05 UTC
        {"20261211", "", 1796918400L},         // midnight
        {"20261211", "0905", 1796918400L},     // not six characters: midnight
        {"2026121", "090500", 0},
        {"20260011", "090500", 0},
        {"00001211", "090500", 0},
        {"2026121x", "090500", 0},
        {"", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, MakeNewsTime(c.date, c.time)) << c.date << " " << c.time;
    EXPECT_EQ(0, MakeNewsTime(NULL, NULL));
}

TEST(NewsModel, FixedWidthFieldsAreReadWithinTheirWidth)
{
    const char full[] = "ABCDEFGHIJ";
    // Ten characters are available but the field is five wide, so reading stops at the width even
    // without a NUL. In the next case the NUL ends the text before the width does.
    EXPECT_STREQ("ABCDE", NewsFieldText(full, 5));
    EXPECT_STREQ("AB", NewsFieldText("AB\0CD", 5));
    EXPECT_STREQ("", NewsFieldText(NULL, 5));
    // A provider id filled to its width is exactly that id.
    NewsHeadline r = NewsModelRecord("ABCDE", "20261211", "090500", 1, "t");
    memcpy(reinterpret_cast<BYTE*>(&r), "ABCDE", 5);
    // Nine characters fill the date field completely and leave no NUL before the time field that
    // follows. A reader that looked for the terminator would run on into the time.
    memcpy(reinterpret_cast<BYTE*>(&r) + 5, "202612119", 9);
    CNewsItemStore store;
    store.AddOrUpdate(0, 1, "", r);
    EXPECT_STREQ("ABCDE", store.GetAt(0)->GetProviderID());
    EXPECT_STREQ("202612119", store.GetAt(0)->GetDate());
}

TEST(NewsModel, AStockHeadlineBecomesARecordWithTheSymbolAsItsText)
{
    // The source layout is the symbol in 16 bytes, the provider in 5, the date in 9, the time in
    // 8, the sequence in 2 and the title in 82, together 122. No NUL is put into the title, so the
    // conversion has to limit its length itself.
    BYTE h[122];
    memset(h, 'x', sizeof(h));
    memcpy(h + 0, "2330.TW\0\0\0\0\0\0\0\0", 16);
    memcpy(h + 16, "CNA\0\0", 5);
    memcpy(h + 21, "20261211\0", 9);
    memcpy(h + 30, "090500\0\0", 8);
    const INT16 nSeq = 42;
    memcpy(h + 38, &nSeq, 2);
    memset(h + 40, 'T', 82);
    BYTE item[NEWS_ITEM_SIZE];
    // The target starts out filled with a value that is not zero, so a byte the conversion fails
    // to write shows up in the checks at the end.
    memset(item, 0x55, sizeof(item));
    StockNewsToItem(h, item);
    EXPECT_STREQ("CNA", NewsFieldText(item + 0, 5));
    EXPECT_STREQ("20261211", NewsFieldText(item + 5, 9));
    EXPECT_STREQ("090500", NewsFieldText(item + 14, 7));
    EXPECT_STREQ("2330.TW", NewsFieldText(item + 22, 15));
    INT16 nRead = 0;
    memcpy(&nRead, item + 56, 2);
    EXPECT_EQ(42, nRead);
    // The title: 81 bytes of the headline's 82, then the record ends in a NUL.
    EXPECT_EQ(std::string(81, 'T'), std::string(NewsFieldText(item + 72, 84)));
    EXPECT_EQ(0, item[NEWS_ITEM_SIZE - 1]);
    // Nothing of the record's former bytes is left between the fields.
    EXPECT_EQ(0, item[4]);
    // Offset 60 lies behind the two-byte sequence at 56 and before the text at 72.
    EXPECT_EQ(0, item[60]);
}

namespace {

// Runs a real quote-data manager against the market-data object served in this process. SetUp
// brings up the object, the library, the manager and then the news cage, each needing the one
// before, and loads the providers. A test then sends events to the manager's window and looks at
// the cage and at the listener's inbox.
class NewsModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_newsModelInbox.clear();
        ASSERT_TRUE(m_object.Start());
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        ASSERT_EQ(1, KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3));
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_mgr.Create(&m_parent, 1001));
        // No login service here: the start stops before the news step, which the test takes.
        m_mgr.Init();
        // Puts this manager in the place of the shared one, so code that asks for the shared
        // manager reaches the fixture's. The former one is kept for TearDown.
        m_pSaved = SwapQuoteDataMgr(&m_mgr);
        m_pCage = m_mgr.GetNewsCage();
        ASSERT_TRUE(m_pCage != NULL);
        m_pCage->LoadCategories();
        ASSERT_TRUE(m_pCage->ReloadProviders(NULL));
        m_hListener = NewsModelListener();
        // The listener is added after the providers are loaded, and the tests that count messages
        // empty the inbox before each event.
        m_mgr.AddListener(m_hListener);
    }
    void TearDown() override
    {
        // The shared pointer is restored before the manager is ended, so nothing can reach it half
        // taken down. The library is closed before the object that serves it stops.
        SwapQuoteDataMgr(m_pSaved);
        m_mgr.Fini();
        m_parent.DestroyWindow();
        if (m_hListener != NULL)
            ::DestroyWindow(m_hListener);
        KNSFini();
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_object.Stop();
    }
    // Sends an event with a payload (provider id, date, 32-bit values at 16 and 20), or none.
    LRESULT Send(int nCode, const char* provider, const char* date, INT32 n16 = 0, INT32 n20 = 0, bool bPayload = true)
    {
        BYTE payload[64] = {};
        strncpy(reinterpret_cast<char*>(payload), provider, 5);
        strncpy(reinterpret_cast<char*>(payload + 5), date, 9);
        memcpy(payload + 16, &n16, 4);
        memcpy(payload + 20, &n20, 4);
        // SendMessage returns only when the manager has handled the event, so the store can be
        // checked right after the call. Without a payload the second parameter is 0.
        return ::SendMessageA(m_mgr.GetSafeHwnd(), KN_NOTIFY_MESSAGE, (WPARAM)nCode, bPayload ? (LPARAM)payload : 0);
    }

    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    HWND m_hListener = NULL;
    CWnd m_parent;
    CQuoteDataMgr m_mgr;
    CQuoteDataMgr* m_pSaved = NULL;
    CNewsCage* m_pCage = NULL;
};

} // namespace

TEST_F(NewsModelTest, EveryProviderIsSubscribedAndItsHeadlinesStoredNewestFirst)
{
    ASSERT_EQ(3, m_pCage->GetProviderCount());
    NewsProviderInfo record;
    // Indexes start at 0 in the order CNA, UDN, MNY, so 2 is the last provider. Index 3 and a null
    // target are both refused.
    ASSERT_TRUE(m_pCage->GetProviderRecord(2, &record));
    EXPECT_STREQ("MNY", NewsFieldText(record.data, 5));
    EXPECT_FALSE(m_pCage->GetProviderRecord(3, &record));
    EXPECT_FALSE(m_pCage->GetProviderRecord(0, NULL));
    EXPECT_TRUE(m_pCage->FindProvider("UDN") != NULL);
    EXPECT_TRUE(m_pCage->FindProvider("") == NULL);
    // The cage looks up an id with its exact case, unlike the entitlement list, which is matched
    // without regard to case.
    EXPECT_TRUE(m_pCage->FindProvider("udn") == NULL);
    EXPECT_EQ(5, m_pCage->GetCategoryCount());

    // MNY's second headline has no text: it is not stored.
    const std::vector<std::string> expected = {"CNA 133000 3", "MNY 132000 5", "MNY 111500 4", "CNA 101200 2",
                                               "MNY 100000 3", "MNY 090500 1", "CNA 090500 1", "UDN 083000 1"};
    EXPECT_EQ(expected, NewsModelKeys(*m_pCage));
    EXPECT_STREQ("CNA,20261211,3", m_pCage->GetItem(0)->GetKey());
    // The related codes came with the stored items.
    const CNewsItem* pFirst = m_pCage->GetItem(m_pCage->FindItem("CNA", "20261211", 1));
    ASSERT_TRUE(pFirst != NULL);
    ASSERT_EQ(2, pFirst->GetRelatedCount());
    EXPECT_STREQ("2330", NewsFieldText(pFirst->GetRelatedCodes(), 4));

    CString strDate;
    // Both dates are the 11th although UDN's headline of the 10th is in the store, so
    // GetFirstNewsDate does not stand for the date of the oldest stored item.
    EXPECT_TRUE(m_pCage->GetLastNewsDate(strDate));
    EXPECT_STREQ("20261211", strDate);
    EXPECT_TRUE(m_pCage->GetFirstNewsDate(strDate));
    EXPECT_STREQ("20261211", strDate);

    BYTE* pBody = NULL;
    int nLength = 0;
    // The body comes in a buffer allocated for the caller, who has to free it with CoTaskMemFree.
    // The comparison is limited to the eleven characters of the expected start, so it needs no
    // terminator in the body.
    ASSERT_TRUE(m_pCage->GetDetail(&pFirst->GetRecord(), &pBody, &nLength));
    EXPECT_EQ(0, strncmp("TSMC raised", reinterpret_cast<char*>(pBody), 11));
    ::CoTaskMemFree(pBody);
}

TEST_F(NewsModelTest, NoRelatedCodeBlockIsLeftInTheLibrarysTable)
{
    // A headline fetched here gives the newest block id; every older one was taken by a stored
    // item or freed with a dropped headline (MNY's headline without text).
    void* h = KNGetNewsSymbol("MNY", "20261211");
    ASSERT_TRUE(h != NULL);
    NewsHeadline probe;
    memset(&probe, 0, sizeof(probe));
    // Fetches MNY's second headline, the one whose text is empty. It has a related block all the
    // same, which makes it the case where a dropped headline could leave its block behind.
    ASSERT_EQ(1, KNGetNewsHeadline(h, &probe, 2, 1, ""));
    EXPECT_EQ(0, NewsFieldText(probe.rest, 84).GetLength()) << "the headline the store drops";
    ASSERT_NE(0u, probe.dwRelatedBlock);
    // Taking a block removes it from the table, so a null result means that its owner has already
    // taken it. The headline's own block is left out of the loop and is taken and freed
    // afterwards, so the test leaves nothing behind either.
    for (DWORD id = 1; id < probe.dwRelatedBlock; ++id) {
        int nSize = 0;
        void* p = KNTakeNewsBlock(id, &nSize);
        EXPECT_TRUE(p == NULL) << "block " << id << " still in the table";
        ::CoTaskMemFree(p);
    }
    int nSize = 0;
    ::CoTaskMemFree(KNTakeNewsBlock(probe.dwRelatedBlock, &nSize));
    KNReleaseNewsSymbol(h);
}

TEST_F(NewsModelTest, NewsEventsChangeTheStoreAndReachTheListenersOnlyWhenTaken)
{
    // For a single headline n16 is its sequence; for a run it is the first sequence and n20 the
    // count, so 3 and 3 stand for MNY's 3, 4 and 5. The last number is what the store holds after
    // the event when it was empty before. The tick events are refused without a payload, while the
    // category and directory events need none.
    struct Step
    {
        const char* what;
        int code;
        const char* provider;
        const char* date;
        INT32 n16, n20;
        bool payload;
        bool clearFirst;
        LRESULT result;
        int stored;
    } steps[] = {
        {"18: one headline", KNN_NEWSTICK, "CNA", "20261211", 2, 0, true, true, 1, 1},
        {"19: a run of three", KNN_NEWSTICKLIST, "MNY", "20261211", 3, 3, true, true, 1, 3},
        {"19 of count 0", KNN_NEWSTICKLIST, "MNY", "20261211", 3, 0, true, true, 1, 0},
        {"18 for a date without an entry", KNN_NEWSTICK, "CNA", "20261210", 1, 0, true, true, 1, 0},
        {"17 for an unknown id reloads every provider", KNN_NEWSSUNRISE, "XYZ", "20261211", 0, 0, true, true, 1, 8},
        {"17 for a known id subscribes it again", KNN_NEWSSUNRISE, "UDN", "20261210", 0, 0, true, true, 1, 1},
        {"16 with the list unchanged rebuilds that provider", KNN_NEWSPROVIDERCHANGE, "CNA", "", 0, 0, true, true, 1, 3},
        {"18 without a payload", KNN_NEWSTICK, "CNA", "20261211", 1, 0, false, true, 0, 0},
        {"19 without a payload", KNN_NEWSTICKLIST, "CNA", "20261211", 1, 1, false, true, 0, 0},
        {"23: categories", KNN_NEWSCATEGORYCHANGE, "", "", 0, 0, false, true, 1, 0},
        {"12: every provider", KNN_DIRECTORYCHANGE, "", "", 0, 0, false, true, 1, 8},
    };
    for (const Step& s : steps) {
        // With the store emptied first, the count afterwards is exactly what the event brought in.
        if (s.clearFirst)
            m_pCage->ClearItems();
        g_newsModelInbox.clear();
        EXPECT_EQ(s.result, Send(s.code, s.provider, s.date, s.n16, s.n20, s.payload)) << s.what;
        EXPECT_EQ(s.stored, m_pCage->GetItemCount()) << s.what;
        // The inbox is checked without running a message loop, so the event must already have
        // reached the listener when Send returns. An event can count as taken and be passed on
        // even if it stored nothing, as with a run of 0 headlines.
        ASSERT_EQ(s.result == 1 ? 1u : 0u, g_newsModelInbox.size()) << s.what;
        if (s.result == 1) {
            EXPECT_EQ((WPARAM)s.code, g_newsModelInbox[0].second) << s.what;
        }
    }
    // The headline of event 18 is CNA's second.
    m_pCage->ClearItems();
    Send(KNN_NEWSTICK, "CNA", "20261211", 2);
    ASSERT_EQ(1, m_pCage->GetItemCount());
    EXPECT_STREQ("Taiex opens higher on tech gains", m_pCage->GetItem(0)->GetHeadlineText());
}

TEST_F(NewsModelTest, AHeadlineFetchedAgainIsUpdatedInPlace)
{
    const std::vector<std::string> before = NewsModelKeys(*m_pCage);
    // Index 3 is CNA's second headline, the same one that the event below announces again.
    const CNewsItem* pOld = m_pCage->GetItem(3);
    ASSERT_STREQ("CNA,20261211,2", pOld->GetKey());
    EXPECT_EQ(1, Send(KNN_NEWSTICK, "CNA", "20261211", 2));
    EXPECT_EQ(before, NewsModelKeys(*m_pCage));
    // The address is compared, not only the content: a pointer to an item stays valid when its
    // headline is fetched again.
    EXPECT_EQ(pOld, m_pCage->GetItem(3)) << "the same item, updated";
    EXPECT_EQ(3, m_pCage->FindItem("CNA", "20261211", 2));
}

TEST_F(NewsModelTest, AChangedProviderListRebuildsEveryProviderAndAnEmptySlotIsAChange)
{
    // A provider whose slot was left empty: the list no longer matches the service's.
    m_pCage->ReleaseProviders("UDN");
    // Releasing a provider empties its slot but does not close the gap, so the count stays 3 and
    // the positions of the others do not move. Code that walks the slots must expect GetProvider
    // to fail for one of them.
    EXPECT_EQ(3, m_pCage->GetProviderCount());
    EXPECT_TRUE(m_pCage->FindProvider("UDN") == NULL);
    CNewsProvider* p = NULL;
    EXPECT_FALSE(m_pCage->GetProvider(1, &p));
    EXPECT_EQ(7, m_pCage->GetItemCount()) << "UDN's headline left the store";
    // 16 for another provider: everything is rebuilt, the store emptied first and filled again.
    EXPECT_EQ(1, Send(KNN_NEWSPROVIDERCHANGE, "CNA", ""));
    // The event named CNA, yet UDN is back in slot 1. The empty slot made the list differ from the
    // service's, which turns the rebuild of one provider into a rebuild of them all.
    ASSERT_TRUE(m_pCage->GetProvider(1, &p));
    EXPECT_STREQ("UDN", p->GetID());
    EXPECT_EQ(8, m_pCage->GetItemCount());
}

TEST_F(NewsModelTest, FindItemWalksTheWholeDay)
{
    // The items of one day are ordered by time across providers, so neither the ids nor the
    // sequences rise or fall evenly, and the search cannot stop at the first smaller one. The
    // misses cover an unknown sequence, a day after and a day before the stored ones, and a date
    // with seven digits.
    const struct
    {
        const char* id;
        const char* date;
        int seq;
        int index;
    } cases[] = {
        {"CNA", "20261211", 3, 0},
        {"MNY", "20261211", 4, 2},   // after CNA's later headline of a smaller id
        {"CNA", "20261211", 2, 3},
        {"CNA", "20261211", 1, 6},
        {"UDN", "20261210", 1, 7},
        {"CNA", "20261211", 9, -1},
        {"MNY", "20261211", 2, -1},  // the dropped headline
        {"CNA", "20261212", 1, -1},
        {"CNA", "20261201", 1, -1},
        {"CNA", "2026121", 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.index, m_pCage->FindItem(c.id, c.date, c.seq)) << c.id << " " << c.date << " " << c.seq;
}

TEST_F(NewsModelTest, TheFilterOffersTheEntitledProvidersIgnoringCase)
{
    CLoginInfoRecords login;
    ASSERT_TRUE(login.Start("NewsModel"));
    // Entitlements narrow the offer only when at least one provider is entitled. With none
    // entitled, or with no list at all, all three are offered. The order is that of the cage and
    // not of the reply: "mny" before "Cna" still gives CNA, MNY.
    const struct
    {
        const char* what;
        const char* rights;
        std::vector<std::string> offered;
    } cases[] = {
        {"only CNA", "<News ID=\"CNA\" Valid=\"Y\"/><News ID=\"UDN\" Valid=\"N\"/>", {"CNA"}},
        {"case", "<News ID=\"mny\" Valid=\"Y\"/><News ID=\"Cna\" Valid=\"Y\"/>", {"CNA", "MNY"}},
        {"none entitled", "<News ID=\"CNA\" Valid=\"N\"/>", {"CNA", "UDN", "MNY"}},
        {"all entitled", "<News ID=\"CNA\" Valid=\"Y\"/><News ID=\"UDN\" Valid=\"Y\"/><News ID=\"MNY\" Valid=\"Y\"/>",
         {"CNA", "UDN", "MNY"}},
        {"no list", "", {"CNA", "UDN", "MNY"}},
    };
    for (const auto& c : cases) {
        const std::string reply = std::string("<Result><Data><KNKey>K</KNKey><NewsAuth>") + c.rights +
                                  "</NewsAuth></Data></Result>";
        ASSERT_EQ(1, OVSDefaultLogin(reply.c_str())) << c.what;
        CNewsFilter filter;
        // The switch is set before filling so that the check below can see it being reset.
        filter.SetFilterByDate(TRUE);
        ASSERT_TRUE(m_mgr.GetNewsFilter(&filter)) << c.what;
        std::vector<std::string> ids;
        NewsProviderInfo record;
        // The number of records is not asked for; GetProvider returning false ends the loop.
        for (int i = 0; filter.GetProvider(i, &record); ++i)
            ids.push_back((LPCSTR)NewsFieldText(record.data, 5));
        EXPECT_EQ(c.offered, ids) << c.what;
        EXPECT_EQ(5, filter.GetCategoryCount()) << c.what;
        EXPECT_FALSE(filter.GetFilterByDate()) << "filling resets the switches";
        EXPECT_FALSE(filter.IsProviderSelected(0));
    }
    // There is no filter to fill, so the call reports failure.
    EXPECT_FALSE(m_pCage->FillFilter(NULL));
}

TEST(NewsList, BuildListsTheNewestUpToItsMaximumAndAddItemKeepsTheOrder)
{
    CNewsCage cage;
    // Fifty headlines five minutes apart: number 0 is at 08:00 and number 49 at 12:45. The
    // sequence is one higher than the number in the text, so sequence 48 belongs to "headline 47".
    for (int i = 0; i < 50; ++i) {
        char time[8];
        sprintf(time, "%02d%02d00", 8 + i / 10, (i % 10) * 5);
        char text[16];
        sprintf(text, "headline %02d", i);
        NewsModelAdd(cage.GetStore(), "CNA", "20261211", time, (INT16)(i + 1), text);
    }
    CNewsList list;
    EXPECT_FALSE(list.Build(NULL, NULL, NULL, "", "", -1)) << "no cage";
    ASSERT_TRUE(list.Attach(&cage));
    CNewsFilter filter;
    ASSERT_TRUE(list.Build(&filter, NULL, NULL, "", "", 10));
    ASSERT_EQ(10, list.GetCount());
    EXPECT_STREQ("headline 49", list.GetItem(0)->GetHeadlineText());
    EXPECT_STREQ("headline 40", list.GetItem(9)->GetHeadlineText());
    // A maximum of -1 means no limit. A build replaces the former content, so the ten items from
    // before are not added to the fifty.
    ASSERT_TRUE(list.Build(NULL, NULL, NULL, "", "", -1));
    EXPECT_EQ(50, list.GetCount());

    // The date switch with an empty end lets every date pass; with both ends it bounds them.
    filter.SetFilterByDate(TRUE);
    ASSERT_TRUE(list.Build(&filter, NULL, NULL, "", "20261201", -1));
    EXPECT_EQ(50, list.GetCount());
    ASSERT_TRUE(list.Build(&filter, NULL, NULL, "20261201", "20261210", -1));
    EXPECT_EQ(0, list.GetCount());

    // A filter by provider without provider records rejects everything.
    filter.SetFilterByDate(FALSE);
    filter.SetFilterByProvider(TRUE);
    ASSERT_TRUE(list.Build(&filter, NULL, NULL, "", "", -1));
    EXPECT_EQ(0, list.GetCount());
    // The empty parentheses zero the record, so the id copied into it is followed by zeros up to
    // the width of its field.
    NewsProviderInfo* pProviders = new NewsProviderInfo[1]();
    strcpy(reinterpret_cast<char*>(pProviders[0].data), "CNA");
    filter.SetRecords(pProviders, 1, NULL, 0);
    // The switch is set once more after the records are put in, so the zero below comes from the
    // provider not being selected and does not rest on the switch surviving SetRecords.
    filter.SetFilterByProvider(TRUE);
    ASSERT_TRUE(list.Build(&filter, NULL, NULL, "", "", -1));
    EXPECT_EQ(0, list.GetCount()) << "not selected";
    filter.SelectProvider(0, TRUE);
    ASSERT_TRUE(list.Build(&filter, NULL, NULL, "", "", 5));
    EXPECT_EQ(5, list.GetCount());

    // Same lists compare equal; FindHeadline finds by provider, date, time and text.
    CNewsList other;
    other.Attach(&cage);
    other.Build(NULL, NULL, NULL, "", "", 5);
    // Lists are compared by what they contain. One was built through a filter and the other
    // without, yet both hold the five newest headlines.
    EXPECT_TRUE(list.IsSameAs(other));
    NewsHeadline record;
    ASSERT_TRUE(list.GetHeadline(3, &record));
    EXPECT_EQ(3, other.FindHeadline(&record));
    EXPECT_EQ(-1, other.FindHeadline(NULL));
    other.Build(NULL, NULL, NULL, "", "", 4);
    EXPECT_FALSE(list.IsSameAs(other));

    // An announced headline goes to its place once.
    BYTE payload[24] = {};
    memcpy(payload, "CNA", 3);
    memcpy(payload + 5, "20261211", 8);
    // The notice names a headline by its sequence, 48, and not by its position in the store.
    INT32 nIndex = 48;
    memcpy(payload + 16, &nIndex, 4);
    // The news tick announces it; the news detail of the same bytes names it.
    const CQuoteNotice tick(KNN_NEWSTICK, (LPARAM)payload), detail(KNN_NEWSDETAIL, (LPARAM)payload);
    other.Build(NULL, NULL, NULL, "", "", 1);
    EXPECT_EQ(1, other.AddItem(tick, NULL, NULL, NULL, "", ""));
    EXPECT_EQ(0, other.AddItem(tick, NULL, NULL, NULL, "", "")) << "listed already";
    ASSERT_EQ(2, other.GetCount());
    // The list held only the newest headline, sequence 50. Sequence 48 is older, so it is placed
    // behind it at position 1.
    EXPECT_STREQ("headline 47", other.GetItem(1)->GetHeadlineText());
    EXPECT_TRUE(other.IsNotifiedItem(1, detail));
    EXPECT_FALSE(other.IsNotifiedItem(0, detail));
    // One the cage no longer has.
    nIndex = 99;
    memcpy(payload + 16, &nIndex, 4);
    EXPECT_EQ(0, other.AddItem(tick, NULL, NULL, NULL, "", ""));
    // After this the cage cannot supply any headline, so adding sequence 30 fails although it
    // existed before. The two entries already listed stay.
    cage.ClearItems();
    nIndex = 30;
    memcpy(payload + 16, &nIndex, 4);
    EXPECT_EQ(0, other.AddItem(tick, NULL, NULL, NULL, "", ""));
    EXPECT_EQ(2, other.GetCount());
}

TEST_F(NewsModelTest, CategoryAndSymbolFiltersSearchTheRelatedCodes)
{
    CNewsList* pList = NULL;
    ASSERT_TRUE(m_mgr.NewNewsReader(&pList));
    CNewsFilter filter;
    ASSERT_TRUE(m_mgr.GetNewsFilter(&filter));
    filter.SetFilterByCategory(TRUE);
    CStringArray codes;
    codes.Add("6488");
    codes.Add("2454");
    // The codes are sorted before they go to Build, here as well as for the symbols further down.
    // They were added in descending order, so the next check can tell that the sorting took place.
    SortNewsCodes(codes);
    EXPECT_STREQ("2454", codes[0]);
    ASSERT_TRUE(pList->Build(&filter, NULL, &codes, "", "", -1));
    // CNA's first (2330, 6488) and MNY's third (2454, 2330); the headlines without codes fail.
    ASSERT_EQ(2, pList->GetCount());
    // MNY's headline is of 10:00 and CNA's of 09:05, so the filtered list is newest first too.
    EXPECT_STREQ("MNY", pList->GetItem(0)->GetProviderID());
    EXPECT_STREQ("CNA", pList->GetItem(1)->GetProviderID());
    CStringArray none;
    // A category filter with an empty code list rejects every headline; it does not mean "no
    // restriction".
    ASSERT_TRUE(pList->Build(&filter, NULL, &none, "", "", -1));
    EXPECT_EQ(0, pList->GetCount());

    // By symbol: 2330 and its related codes of kind 5.
    filter.SetFilterByCategory(FALSE);
    filter.SetFilterBySymbol(TRUE);
    CStringArray symbols;
    // Without a filter or a source of symbols the call succeeds and collects nothing, so a true
    // result does not promise any symbols.
    ASSERT_TRUE(pList->CollectSymbols(NULL, NULL, symbols));
    EXPECT_EQ(0, symbols.GetSize());
    ASSERT_TRUE(CNewsList::AddSymbolCodes("2330", symbols));
    SortNewsCodes(symbols);
    ASSERT_TRUE(pList->Build(&filter, &symbols, NULL, "", "", -1));
    EXPECT_EQ(4, pList->GetCount());

    // A copy keeps the count of its related codes but no block.
    NewsHeadline record;
    ASSERT_TRUE(pList->GetHeadline(0, &record));
    EXPECT_EQ(0u, record.dwRelatedBlock);
    // The count in a copied record still tells how many codes the original had, but there is no
    // block behind it. It must not be used to walk the codes; the listed item itself reports 0.
    EXPECT_NE(0, record.nRelatedCount);
    EXPECT_FALSE(pList->GetHeadline(pList->GetCount(), &record));
    EXPECT_FALSE(pList->GetHeadline(0, NULL));
    EXPECT_EQ(0, pList->GetItem(0)->GetRelatedCount());

    // The body comes through the cage.
    BYTE* pBody = NULL;
    int nLength = 0;
    ASSERT_TRUE(pList->GetDetail(0, &pBody, &nLength));
    EXPECT_GT(nLength, 0);
    ::CoTaskMemFree(pBody);

    // The selected categories' codes, sorted.
    CNewsFilter cats;
    ASSERT_TRUE(m_mgr.GetNewsFilter(&cats));
    // The higher category is selected first, so the order of selection and the order of the
    // categories differ.
    cats.SelectCategory(4, TRUE);
    cats.SelectCategory(0, TRUE);
    CStringArray catCodes;
    ASSERT_TRUE(CNewsList::CollectCategoryCodes(&cats, catCodes));
    EXPECT_EQ(2, catCodes.GetSize());
    EXPECT_FALSE(CNewsList::CollectCategoryCodes(NULL, catCodes));

    // Asking for the news again empties the list.
    pList->RequestUpdate(NULL);
    EXPECT_EQ(0, pList->GetCount());
    // NewNewsReader hands the list over to the caller. It is deleted here, before TearDown ends
    // the manager whose cage it reads from.
    delete pList;
}
