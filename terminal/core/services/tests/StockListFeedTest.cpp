// A symbol list end to end: the market-data object in this process against the feed test peer,
// the market-data manager connected to it, the quote-data manager passing its notifications on
// to a pane window, and a list of explicit IDs that subscribes, fetches and follows quotes.
#include <winsock2.h>
#include <gtest/gtest.h>

#include <KNProxyApi.h>
#include <ovStock.h>

#include <memory>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ConnState.h"
#include "FeedConnection.h"
#include "FeedPeer.h"
#include "MarketDataInProcess.h"
#include "MgrKN.h"
#include "OvcMgr.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "UserProfile.h"

namespace {

const char kKey[] = "demo:0001:SESS23:9";
// The peer's previous closes of the two symbols (prices in hundredths).
const INT32 kCementClose = 3320;
const INT32 kFiftyClose = 19870;

// A pane that shows the list: it hands every market-data message to the list, as panes do, and
// keeps the positions the list reports for quote and tick events.
class CListPane : public CWnd
{
public:
    CStockList* m_pList = NULL;
    std::vector<std::pair<int, std::vector<UINT>>> m_reports;

protected:
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam)
    {
        const int nEvent = (int)wParam;
        if (m_pList == NULL || nEvent < 3 || nEvent > 6)
            return 0;
        CUIntArray hits;
        if (m_pList->OnDataNotify(nEvent, reinterpret_cast<void*>(lParam), &hits, NULL) != 0) {
            std::vector<UINT> positions;
            for (INT_PTR i = 0; i < hits.GetSize(); ++i)
                positions.push_back(hits[i]);
            m_reports.emplace_back(nEvent, positions);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListPane, CWnd)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnQuoteNotify)
END_MESSAGE_MAP()

class StockListFeedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::string> args = {"--cookie", kKey};
        args.insert(args.end(), m_extraPeerArgs.begin(), m_extraPeerArgs.end());
        ASSERT_TRUE(m_peer.Start(args));
        ASSERT_TRUE(m_object.Start());
        ASSERT_TRUE(m_quotes.Start(m_folder, "[Lists]\r\n"));
        // The program asks for quotes under its name, the one the profile names to the object.
        m_strSavedName = GetInternalName();
        SetInternalName("ovkTALOR");

        m_savedLinks = GetConnLinks();
        CConnLinks links;
        links.pLoginMgr = &m_login;
        SetConnLinks(links);
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(ConnectToFeed(m_mgr, &m_owner, m_profile, m_peer, kKey));

        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_quotes->AddListener(m_pane.GetSafeHwnd()));
    }
    void TearDown() override
    {
        if (m_pList != NULL)
            m_pList->Release();
        m_pane.m_pList = NULL;
        if (m_quotes.Get() != NULL && m_pane.GetSafeHwnd() != NULL)
            m_quotes->RemoveListener(m_pane.GetSafeHwnd());
        m_mgr.Term();
        if (m_mgr.GetSafeHwnd() != NULL)
            m_mgr.DestroyWindow();
        if (m_pane.GetSafeHwnd() != NULL)
            m_pane.DestroyWindow();
        if (m_owner.GetSafeHwnd() != NULL)
            m_owner.DestroyWindow();
        m_quotes.Stop();
        m_object.Stop();
        SetConnLinks(m_savedLinks);
        SetInternalName(m_strSavedName);
    }

    // Whether the pane heard of the position alone in a quote or tick event.
    bool Reported(UINT nPos) const
    {
        for (const auto& r : m_pane.m_reports)
            if (r.second == std::vector<UINT>{nPos})
                return true;
        return false;
    }

    std::vector<std::string> m_extraPeerArgs;
    CFeedPeer m_peer;
    CMarketDataInProcess m_object;
    CTestFolder m_folder{"stocklistfeed"};
    CTestQuoteData m_quotes;
    CUserProfile m_profile;
    CFakeConnSide m_login;
    CConnLinks m_savedLinks;
    CWnd m_owner;
    CMgrKN m_mgr;
    CListPane m_pane;
    CStockList* m_pList = NULL;
    CString m_strSavedName;
};

TEST_F(StockListFeedTest, ExplicitListSubscribesFetchesAndFollowsPushedQuotes)
{
    CSymbolListRef ref;
    ref.Set(5, "1101.TW,0050.TW");
    ASSERT_TRUE(m_quotes->CreateSymbolList(&ref, &m_pList));
    ASSERT_EQ(2, m_pList->GetCount());
    m_pList->RebuildIndex();
    CString strID;
    m_pList->GetSymbolIDString(0, strID);
    EXPECT_STREQ("1101.TW", strID);
    m_pList->GetSymbolIDString(1, strID);
    EXPECT_STREQ("0050.TW", strID);
    m_pane.m_pList = m_pList;

    // One subscription of both symbols, with the pull as panes ask it, reaches the feed; the
    // pane fetches what there is at once.
    ASSERT_TRUE(m_pList->Subscribe(NULL, 1));
    EXPECT_NE(0u, m_pList->GetQuoteKey());
    ASSERT_TRUE(m_pList->FetchSnapshots(NULL, FALSE));
    FeedPeerRecord sub;
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "push"}, {"cmd", "ref"}}, 8000, &sub));
    EXPECT_NE(std::string::npos, sub.Get("arg").find("1101")) << sub.Get("arg");
    EXPECT_NE(std::string::npos, sub.Get("arg").find("0050")) << sub.Get("arg");

    // The pull that follows the subscription brings both symbols' quotes, with nothing pushed;
    // the pane hears of each entry. The fetch made before the pull was answered got empty
    // records, which are no valid quotes: fetching the entries without one now takes the
    // pulled quotes.
    FeedPeerRecord pull;
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "http"}, {"x", "1"}}, 8000, &pull));
    EXPECT_NE(std::string::npos, pull.Get("q.a").find("1101,1")) << pull.Get("q.a");
    EXPECT_NE(std::string::npos, pull.Get("q.a").find("0050,1")) << pull.Get("q.a");
    ASSERT_TRUE(PumpUntil([&] { return Reported(0) && Reported(1); }, 8000));
    ASSERT_TRUE(m_pList->FetchSnapshots(NULL, FALSE));

    // The snapshots carry the peer's prices: previous close and limits in the header record.
    ASSERT_TRUE(m_pList->GetStockKey(0) != NULL);
    ASSERT_TRUE(m_pList->GetStockKey(1) != NULL);
    EXPECT_EQ(kCementClose, m_pList->GetStockKey(0)->GetField(6));
    EXPECT_EQ(kFiftyClose, m_pList->GetStockKey(1)->GetField(6));
    EXPECT_GT(m_pList->GetStockKey(0)->GetField(48), 0) << "the newest trade";
    CStockKey* pCement = m_pList->GetStockKey(0);
    EXPECT_EQ(kCementClose * 110 / 100, pCement->GetField(10));
    EXPECT_EQ(kCementClose * 90 / 100, pCement->GetField(11));
    EXPECT_EQ(2, pCement->GetDecimalPt());
    CString strText;
    pCement->GetFieldString(6, strText, 0);
    EXPECT_STREQ("33.20", strText);

    // A quote the peer pushes for the second symbol reaches the pane, which names its entry.
    // Notices of the pulled records may still be on their way on a busy machine: wait until
    // none has come for half a second before the push.
    for (int round = 0; round < 20; ++round) {
        const size_t seen = m_pane.m_reports.size();
        PumpUntil([] { return false; }, 500);
        if (m_pane.m_reports.size() == seen)
            break;
    }
    m_pane.m_reports.clear();
    const std::string body = "0|17^19990|27^20000|8^20050";
    ASSERT_GT(m_peer.PushMessage("symbol", "msg=03&exch=1&stype=1&symbol=0050&readable=1&body=" +
                                               CFeedPeer::Escape(body)),
              0);
    ASSERT_TRUE(PumpUntil([&] { return Reported(1); }, 8000));
    for (const auto& r : m_pane.m_reports)
        EXPECT_EQ(std::vector<UINT>{1}, r.second) << "event " << r.first;

    // Fetching that position again shows the new prices; the other entry keeps its own.
    CUIntArray reported;
    reported.Add(1);
    ASSERT_TRUE(m_pList->FetchSnapshots(&reported, TRUE));
    CStockKey* pFifty = m_pList->GetStockKey(1);
    EXPECT_EQ(19990, pFifty->GetField(17));
    EXPECT_EQ(20000, pFifty->GetField(27));
    EXPECT_EQ(20050, pFifty->GetField(8));
    pFifty->GetFieldString(17, strText, 0);
    EXPECT_STREQ("199.90", strText);
    EXPECT_NE(19990, pCement->GetField(17));
}

// Extended attributes come from the history data: the list and the stock object read the text
// that follows the attribute number.
TEST_F(StockListFeedTest, ExtendedAttributesOfTheHistoryData)
{
    CSymbolListRef ref;
    ref.Set(5, "1101.TW,0050.TW");
    ASSERT_TRUE(m_quotes->CreateSymbolList(&ref, &m_pList));
    ASSERT_EQ(2, m_pList->GetCount());
    CUIntArray positions;
    positions.Add(0);
    positions.Add(1);
    struct Case { int field; const char* first; } cases[] = {
        {159, "0050.TW"},                   // attribute 12, V1
        {153, "Cement|Building materials"}, // attribute 9, V1
        {154, "Building materials"},        // attribute 9, V2
        {152, ""},                          // attribute 11: none
    };
    for (const Case& c : cases) {
        CStringArray values;
        ASSERT_TRUE(m_pList->GetExtendedValues(c.field, &values, &positions)) << c.field;
        ASSERT_EQ(2, values.GetSize()) << c.field;
        EXPECT_STREQ(c.first, values[0]) << c.field;
        EXPECT_STREQ("", values[1]) << c.field;
    }

    ASSERT_TRUE(m_pList->FetchSnapshots(NULL, FALSE));
    ASSERT_TRUE(m_pList->GetStockKey(0) != NULL);
    CString strValue;
    ASSERT_TRUE(m_pList->GetStockKey(0)->GetExtAttrField(12, "V1", strValue));
    EXPECT_STREQ("0050.TW", strValue);
    ASSERT_TRUE(m_pList->GetStockKey(0)->GetExtAttrField(9, "V2", strValue));
    EXPECT_STREQ("Building materials", strValue);
}

} // namespace

// The market index the indicator lights read: the peer plays "TSE" with its statistics boxes,
// and a stock data object of "TSE.TW" reads them as tick series by field number.
class IndexTicksFeedTest : public StockListFeedTest
{
protected:
    void SetUp() override
    {
        m_extraPeerArgs = {"--index-symbols"};
        StockListFeedTest::SetUp();
    }
};

TEST_F(IndexTicksFeedTest, TheListedIndexsOrderStatisticsAndRiseFallCountsAreTickSeries)
{
    CStockKey* pRaw = NULL;
    ASSERT_TRUE(m_quotes->CreateStockKey("TSE.TW", &pRaw, 1));
    std::unique_ptr<CStockKey> pKey(pRaw);
    pKey->UpdateTick(2, 0, 0);
    pKey->UpdateTick(6, 0, 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            pKey->UpdateData(2);
            pKey->UpdateData(6);
            return pKey->GetTickCurrentIndex(2) >= 20 && pKey->GetTickCurrentIndex(6) >= 20;
        },
        8000))
        << pKey->GetTickCurrentIndex(2) << " " << pKey->GetTickCurrentIndex(6);
    const int n = pKey->GetTickCurrentIndex(2);
    // Bid lots (40) and orders (41) only grow; the average order size (117) follows from them.
    EXPECT_GT(pKey->GetTickField(2, n - 1, 47), 0);
    EXPECT_GE(pKey->GetTickField(2, n - 1, 40), pKey->GetTickField(2, 0, 40));
    const INT32 lots = pKey->GetTickField(2, n - 1, 40), orders = pKey->GetTickField(2, n - 1, 41);
    ASSERT_GT(orders, 0);
    EXPECT_EQ((INT32)((LONGLONG)lots * 100 / orders), pKey->GetTickField(2, n - 1, 117));
    // Rising (56) and falling (57) stocks include those at the limits (59, 60).
    const int m = pKey->GetTickCurrentIndex(6);
    for (int nField : {56, 57, 59, 60})
        EXPECT_NE(OVSTOCK_NOVALUE, pKey->GetTickField(6, m - 1, nField)) << nField;
    EXPECT_GE(pKey->GetTickField(6, m - 1, 56), pKey->GetTickField(6, m - 1, 59));
    EXPECT_GE(pKey->GetTickField(6, m - 1, 57), pKey->GetTickField(6, m - 1, 60));
}
