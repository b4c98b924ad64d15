// The quote-data manager's order-report login data: the order-report service record, the
// user's AIDs, the trade-source names, the match-report mode and the report subscriptions.
#include <gtest/gtest.h>

#include <NotiObjApi.h>
#include <OVLog.h>
#include <PLXObjApi.h>
#include <PLXProxyApi.h>

#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "MgrMsg.h"
#include "MsgSymbol.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestServiceHost.h"

namespace {

// The login service as a test sets it: the record's fields, its blocks, the user information.
class CRecordQuoteDataMgr : public CQuoteDataMgr
{
public:
    // The zeroed record names block 0 for both the AIDs and the entries. The map holds no block 0,
    // so a test that calls neither SetAIDs nor AddEntry reads zero bytes for them.
    CRecordQuoteDataMgr() { memset(record, 0, sizeof(record)); }
    // The id occupies bytes 0 to 4 and strncpy adds no terminator when the text fills them, so
    // keep ids to four characters. A longer one would run on into the service text at offset 5.
    void SetServiceId(const char* pszId) { strncpy((char*)record, pszId, 5); }
    void SetServiceText(const char* pszText) { strncpy((char*)record + 5, pszText, 130); }
    void SetMode(INT32 nMode) { memcpy(record + 136, &nMode, 4); }
    void SetAIDs(const char* pszAIDs)
    {
        // The record carries just the block's number, here at offset 140; the text itself is
        // fetched afterwards through ReadPLXBlock. The 7 is free to choose as long as it differs
        // from the entries' 9.
        const UINT32 id = 7;
        memcpy(record + 140, &id, 4);
        // The terminator is stored as part of the block, so its size counts it: "A1,,A3," makes 8
        // bytes.
        blocks[id] = std::string(pszAIDs) + '\0';
    }
    // Appends one 262-byte entry and rewrites the count at offset 280. The default -1 writes the
    // true number of entries; a value of 0 or more is written as given, so that a test can make
    // the count disagree with the block.
    void AddEntry(const char* pszText, INT16 nKey, INT32 nCountSaid = -1)
    {
        const UINT32 id = 9;
        std::string entry(262, '\0');
        // The text may be longer than its 128-byte field, but must stay within the 262 bytes. The
        // key is written after it and so stays intact at offset 128 whatever the text's length.
        memcpy(&entry[0], pszText, strlen(pszText));
        memcpy(&entry[128], &nKey, 2);
        blocks[id] += entry;
        memcpy(record + 276, &id, 4);
        // After a second call the block holds 524 bytes, and 524 / 262 gives a count of 2.
        INT32 n = nCountSaid >= 0 ? nCountSaid : (INT32)(blocks[id].size() / 262);
        memcpy(record + 280, &n, 4);
    }

    BYTE record[284];
    std::map<UINT32, std::string> blocks;
    BOOL bRead = TRUE;
    BOOL bLoggedIn = TRUE;
    CString strSource;
    BOOL bSource = TRUE;
    int nReads = 0;
    int nReleases = 0;

protected:
    BOOL ReadPLXInfo(void* pRecord) override
    {
        // Failed reads are counted too, while nReleases counts releases. The two can be compared
        // as long as bRead stays TRUE.
        ++nReads;
        if (!bRead)
            return FALSE;
        // Copies all 284 bytes, so the caller's buffer must be at least that large.
        memcpy(pRecord, record, sizeof(record));
        return TRUE;
    }
    void ReleasePLXInfo(void*) override { ++nReleases; }
    int ReadPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize) override
    {
        auto it = blocks.find(dwBlock);
        if (it == blocks.end())
            return 0;
        // The copy stops at the smaller of buffer and block, but the return value is the block's
        // full size. A caller can therefore ask with NULL first to learn how much room it needs.
        if (pBuffer != NULL && nSize > 0)
            memcpy(pBuffer, it->second.data(), std::min((size_t)nSize, it->second.size()));
        return (int)it->second.size();
    }
    BOOL ReadUserInfo22(LPCTSTR pszType, CString& strText) override
    {
        if (!bSource || strcmp(pszType, "Source") != 0)
            return FALSE;
        strText = strSource;
        return TRUE;
    }
    BOOL IsLoggedIn() override { return bLoggedIn; }
};

// Key 0 asks for the service id itself, another key for the text of the entry carrying it. The
// last argument says whether the user must be logged in for the call to go ahead.
TEST(QuoteDataReportsTest, OrderServerInfoGivesTheServiceIdOrTheEntryOfAKey)
{
    CRecordQuoteDataMgr mgr;
    mgr.SetServiceId("9A");
    mgr.SetServiceText("SID-1");
    mgr.AddEntry("nd1", 2);
    mgr.AddEntry("nd2", 5);
    CString strEntry = "old", strText;
    ASSERT_TRUE(mgr.GetOrderServerInfo(strEntry, strText, 0, TRUE));
    EXPECT_EQ("9A", strEntry);
    EXPECT_EQ("SID-1", strText);
    ASSERT_TRUE(mgr.GetOrderServerInfo(strEntry, strText, 5, TRUE));
    EXPECT_EQ("nd2", strEntry);
    strText.Empty();
    // No entry has key 3: the call fails and empties the entry text, yet the service text emptied
    // one line earlier is filled again. A caller can't take FALSE to mean that both strings were
    // left alone.
    EXPECT_FALSE(mgr.GetOrderServerInfo(strEntry, strText, 3, TRUE));
    EXPECT_EQ("", strEntry);
    EXPECT_EQ("SID-1", strText);
    // A record that was read has to be given back on the failing path too, as with key 3 above.
    EXPECT_EQ(mgr.nReads, mgr.nReleases);

    // Not logged in, asked only then: nothing read, nothing changed.
    mgr.bLoggedIn = FALSE;
    strEntry = "kept";
    EXPECT_FALSE(mgr.GetOrderServerInfo(strEntry, strText, 0, TRUE));
    EXPECT_EQ("kept", strEntry);
    // With FALSE as the last argument the login state is not asked, so key 2 is found although
    // bLoggedIn is still FALSE.
    EXPECT_TRUE(mgr.GetOrderServerInfo(strEntry, strText, 2, FALSE));
    EXPECT_EQ("nd1", strEntry);
    // When the record can't be read, the entry text keeps its earlier value, unlike the unknown
    // key above, which empties it.
    mgr.bRead = FALSE;
    EXPECT_FALSE(mgr.GetOrderServerInfo(strEntry, strText, 2, FALSE));
    EXPECT_EQ("nd1", strEntry);
}

TEST(QuoteDataReportsTest, EntriesAreReadOnlyWithinTheirBlock)
{
    CRecordQuoteDataMgr mgr;
    mgr.SetServiceId("9A");
    // The block is 262 bytes, one entry, while the record claims 40000. The search has to be
    // bounded by the bytes received, or it would read far beyond the buffer.
    mgr.AddEntry("nd1", 2, 40000);      // the count says more than the block holds
    CString strEntry, strText;
    EXPECT_TRUE(mgr.GetOrderServerInfo(strEntry, strText, 2, TRUE));
    EXPECT_EQ("nd1", strEntry);
    // A key that is not there makes the search run to its limit, which shows that it ends after
    // the one real entry.
    EXPECT_FALSE(mgr.GetOrderServerInfo(strEntry, strText, 0x4000, TRUE));
    // An entry text that fills its field is cut at the field's end.
    CRecordQuoteDataMgr full;
    // The 200 characters cover the whole field, then the key overwrites bytes 128 and 129. No null
    // is left in bytes 0 to 127, so the reader must stop by length and gives 128 characters.
    full.AddEntry(std::string(200, 'x').c_str(), 1);
    EXPECT_TRUE(full.GetOrderServerInfo(strEntry, strText, 1, TRUE));
    EXPECT_EQ(128, strEntry.GetLength());
}

// GetAIDText gives the block's text as it stands, GetAIDList cuts it at the commas. Both fail
// without touching the text when there are no AIDs.
TEST(QuoteDataReportsTest, AidTextAndListKeepEmptyPiecesButNoTrailingOne)
{
    CRecordQuoteDataMgr mgr;
    CString strText = "kept";
    EXPECT_FALSE(mgr.GetAIDText(strText));      // no AIDs
    EXPECT_EQ("kept", strText);
    // Splits into "A1", "" and "A3": the gap between two commas counts as a piece, the nothing
    // after the last comma does not.
    mgr.SetAIDs("A1,,A3,");
    ASSERT_TRUE(mgr.GetAIDText(strText));
    EXPECT_EQ("A1,,A3,", strText);
    CStringArray list;
    // GetAIDList appends and does not clear the array: one old item plus three pieces gives 4, and
    // the new ones start at index 1.
    list.Add("before");
    ASSERT_TRUE(mgr.GetAIDList(&list));
    ASSERT_EQ(4, list.GetSize());
    EXPECT_EQ("A1", list[1]);
    EXPECT_EQ("", list[2]);
    EXPECT_EQ("A3", list[3]);
    EXPECT_FALSE(mgr.GetAIDList(NULL));
    mgr.bLoggedIn = FALSE;
    EXPECT_FALSE(mgr.GetAIDText(strText));
}

// The first argument of GetTradeName selects the map: 0 is filled from Source/Stock, 1 from
// Source/Future. A reload replaces the maps only once the text has been parsed.
TEST(QuoteDataReportsTest, TradeSourcesFillTheirMapsAndAnotherTextLeavesThem)
{
    CRecordQuoteDataMgr mgr;
    CString strName;
    // 9801 appears twice and the later name wins. 9802 has no TradeName and is not stored, so
    // looking it up fails instead of giving an empty name.
    mgr.strSource = "<Source><Stock><S TradeID='9801' TradeName='Main'/><S TradeID='9802'/>"
                    "<S TradeID='9801' TradeName='Later'/></Stock></Source>";
    ASSERT_TRUE(mgr.LoadTradeSources());
    ASSERT_TRUE(mgr.GetTradeName(0, "9801", strName));
    EXPECT_EQ("Later", strName);
    EXPECT_FALSE(mgr.GetTradeName(0, "9802", strName));
    EXPECT_FALSE(mgr.GetTradeName(1, "9801", strName));
    EXPECT_FALSE(mgr.GetTradeName(2, "9801", strName));

    mgr.strSource = "<Source><Future><F TradeID='F1' TradeName='Fut'/></Future></Source>";
    ASSERT_TRUE(mgr.LoadTradeSources());
    EXPECT_FALSE(mgr.GetTradeName(0, "9801", strName));     // a missing path empties its map
    ASSERT_TRUE(mgr.GetTradeName(1, "F1", strName));
    EXPECT_EQ("Fut", strName);

    // A text that doesn't parse, an empty one and a source that can't be read all fail before the
    // maps are emptied, so F1 is still found after each.
    mgr.strSource = "not xml";
    EXPECT_FALSE(mgr.LoadTradeSources());
    EXPECT_TRUE(mgr.GetTradeName(1, "F1", strName));        // left as it was
    mgr.strSource = "";
    EXPECT_FALSE(mgr.LoadTradeSources());
    mgr.bSource = FALSE;
    EXPECT_FALSE(mgr.LoadTradeSources());
    EXPECT_TRUE(mgr.GetTradeName(1, "F1", strName));
}

// The mode's log lines, the stored application mode, and the AIDs handed to the account
// verification once the views are opened.
class CMatchReportHost : public CTestServiceHost
{
public:
    void OpenMatchReportViews(int nAppMode) override { modes.push_back(nAppMode); }
    std::vector<int> modes;
};

// Each case sets up a record, lets the manager log its mode, then compares the application mode
// and the messages found in the log file.
TEST(QuoteDataReportsTest, MatchReportModeIsLoggedAndTheAidsGoToTheVerification)
{
    CTestFolder folder("qdm_mode");
    // The log is shared by the process, so it is closed and pointed at the test folder before
    // anything is written. The level in force is kept in nLevel and put back after the last case.
    OvLog().Close();
    OvLog().storage(folder.Path().c_str(), "OV", "Ov", false);
    const int nLevel = OVLogGetLevel();
    OVLogInit(folder.Path().c_str(), 60, 8);
    CTestAppContext context(1, 0);
    CContextScope scope(&context);

    // Record mode 5 becomes application mode 1, 3 becomes 2, 1 becomes 4 and 0 stays 0. An empty
    // service id makes the mode normal whatever the record says, as in the second row. Missing
    // AIDs are logged as " No AIDs" in mode 5 but as an empty list in mode 3, and mode 1 logs none
    // even when it has some.
    struct Case
    {
        INT32 nRecordMode;
        const char* pszId;
        const char* pszAIDs;    // null: none
        int nAppMode;
        const char* pszLines;
    } cases[] = {
        {0, "9A", "A1", 0, "OVK Mode : Normal \n"},
        {3, "", "A1", 0, "OVK Mode : Normal \n"},
        {5, "9A", NULL, 1, "OVK Mode : Match Report Sales \n No AIDs\nBID : 9A\n"},
        {5, "9A", "A1,A2", 1, "OVK Mode : Match Report Sales \nAIDs : A1,A2\nBID : 9A\n"},
        {3, "9B", NULL, 2, "OVK Mode : Match Report VIP \nAIDs : \nBID : 9B\n"},
        {1, "9C", "X", 4, "OVK Mode : Match Reprot Lobby \nBID : 9C\n"},
    };
    for (const Case& c : cases)
    {
        CRecordQuoteDataMgr mgr;
        mgr.SetServiceId(c.pszId);
        mgr.SetMode(c.nRecordMode);
        if (c.pszAIDs != NULL)
            mgr.SetAIDs(c.pszAIDs);
        ::DeleteFileA((folder.Path() + "\\OV_Ov.log").c_str());
        ASSERT_TRUE(mgr.LogMatchReportMode());
        EXPECT_EQ(c.nAppMode, context.GetAppMode()) << c.pszLines;
        // Closed before the file is read, and so that the next round can delete it and begin with
        // an empty log.
        OvLog().Close();
        std::string log = folder.Read("OV_Ov.log");
        // The messages in order, each at the end of its line.
        std::string messages;
        for (size_t start = 0; start < log.size();)
        {
            size_t end = log.find('\n', start);
            std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Whatever the log puts before the message is dropped by cutting the line at the
            // marker. A line yields one message at most, and a line without a marker is ignored.
            for (const char* m : {"OVK Mode", " No AIDs", "AIDs : ", "BID : "})
            {
                size_t at = line.find(m);
                if (at != std::string::npos)
                {
                    messages += line.substr(at) + "\n";
                    break;
                }
            }
            // A last line without a line end must leave the loop here: npos + 1 wraps to 0, and
            // the scan would start again from the beginning for ever.
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        for (char& ch : messages)
            if (ch == '\r')
                ch = ' ';
        std::string expected = c.pszLines;
        // Blanks are removed from both sides, after '\r' was turned into one, so spacing and
        // line-end style don't decide the result. "OVK Mode : Normal " is compared as
        // "OVKMode:Normal".
        messages.erase(std::remove(messages.begin(), messages.end(), ' '), messages.end());
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        EXPECT_EQ(expected, messages) << log;
    }
    OVLogInit(folder.Path().c_str(), 60, nLevel);
    OvLog().Close();
}

// Opening the views passes the mode to the host window, builds the manager's own set of allowed
// AIDs and hands the same AIDs to the client library's list.
TEST(QuoteDataReportsTest, OpeningTheViewsHandsTheAidsToTheVerification)
{
    CTestAppContext context(1, 2);
    CContextScope scope(&context);
    CRecordQuoteDataMgr mgr;
    mgr.SetServiceId("9A");
    mgr.SetAIDs("A1,LONGER-THAN-10,A1");
    // Before a set is built IsAIDAllowed accepts any text; after it, just the members, which is
    // why "A2" is refused further down.
    EXPECT_TRUE(mgr.IsAIDAllowed("anything"));      // no set yet
    // Without the manager window nothing happens.
    EXPECT_FALSE(mgr.OpenMatchReportViews());
    EXPECT_EQ(0, mgr.GetAIDCount());

    CMatchReportHost* pHost = new CMatchReportHost;   // deleted with its window
    ASSERT_TRUE(pHost->CreateHostWindow());
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    // The manager reaches its host through the application's main window. The old pointer is kept
    // because it must be back in place before the host is destroyed.
    AfxGetApp()->m_pMainWnd = pHost;
    CWnd plxWnd;
    ASSERT_TRUE(plxWnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    ASSERT_EQ(1, PLXProxyInit(plxWnd.GetSafeHwnd(), 1, "QdmTest", "PLXObj.Test"));
    // The library's AID list outlives a single test, so it is emptied first; otherwise AIDs left
    // by earlier code would show up in the comparison.
    PLXServiceClearUniqueAIDs();

    ASSERT_TRUE(mgr.OpenMatchReportViews());
    EXPECT_EQ((std::vector<int>{2}), pHost->modes);
    // Three pieces were given, but the repeated A1 counts once.
    EXPECT_EQ(2, mgr.GetAIDCount());
    EXPECT_TRUE(mgr.IsAIDAllowed("A1"));
    EXPECT_FALSE(mgr.IsAIDAllowed("A2"));
    std::vector<std::string> handed;
    char aid[16];
    int flag = 0;
    for (int i = 0; i < PLXServiceGetUniqueAIDCount(); ++i)
    {
        ASSERT_EQ(1, PLXServiceGetUniqueAID(i, aid, sizeof(aid), &flag));
        EXPECT_EQ(1, flag);
        handed.push_back(aid);
    }
    // Sorted because the order in which the library returns the AIDs is not part of what is
    // tested.
    std::sort(handed.begin(), handed.end());
    // An AID reaches the library cut to ten characters: "LONGER-THAN-10" arrives as "LONGER-THA".
    EXPECT_EQ((std::vector<std::string>{"A1", "LONGER-THA"}), handed);

    // Without AIDs now, the set stays as it was.
    mgr.blocks.clear();
    ASSERT_TRUE(mgr.OpenMatchReportViews());
    EXPECT_EQ(2, mgr.GetAIDCount());

    PLXServiceClearUniqueAIDs();
    PLXProxyFini();
    plxWnd.DestroyWindow();
    AfxGetApp()->m_pMainWnd = pOldMain;
    pHost->DestroyWindow();
}

// The report subscriptions go through the message manager at the server of the key.
TEST(QuoteDataReportsTest, ReportSubscriptionsAddAndReleaseAtTheKeysServer)
{
    CRecordQuoteDataMgr mgr;
    mgr.SetServiceId("9A");
    // Gives key 2 the server "S1"; UpdateReportSubscriptions takes the key and finds the server
    // name from it.
    mgr.AddEntry("S1", 2);
    CMgrMsg* pMsg = GetMgrMsg();
    ASSERT_NE(nullptr, pMsg);

    // An empty server or an empty account is refused before a symbol is created.
    EXPECT_FALSE(mgr.SetMsgSymbolSubscription("", "A", TRUE));
    EXPECT_FALSE(mgr.SetMsgSymbolSubscription("S1", "", TRUE));
    EXPECT_FALSE(mgr.ClearMsgSymbol("S1", ""));

    CStringArray add, remove, none;
    // Both empty: 0 and nothing called.
    EXPECT_FALSE(mgr.UpdateReportSubscriptions(&none, &none, 2, TRUE));
    EXPECT_FALSE(mgr.UpdateReportSubscriptions(NULL, NULL, 2, TRUE));
    add.Add("ACC1");
    EXPECT_FALSE(mgr.UpdateReportSubscriptions(&add, NULL, 7, TRUE));    // no server of that key
    EXPECT_EQ(nullptr, pMsg->FindMsgSymbol("S1", "ACC1"));
    ASSERT_TRUE(mgr.UpdateReportSubscriptions(&add, NULL, 2, TRUE));
    CMsgSymbol* pSymbol = pMsg->FindMsgSymbol("S1", "ACC1");
    ASSERT_NE(nullptr, pSymbol);
    EXPECT_EQ(1, pSymbol->GetRefCount());

    // An account in both lists is neither added nor released.
    add.RemoveAll();
    add.Add("ACC1");
    add.Add("ACC2");
    remove.Add("ACC1");
    // ACC1 is in both lists and cancels out, so its count stays 1 instead of going to 2 and back.
    // ACC2 is added as usual.
    ASSERT_TRUE(mgr.UpdateReportSubscriptions(&add, &remove, 2, TRUE));
    EXPECT_EQ(1, pSymbol->GetRefCount());
    ASSERT_NE(nullptr, pMsg->FindMsgSymbol("S1", "ACC2"));

    KNMsgStoreRecord("S1", "ACC1", 1, "rec", 3);
    pSymbol->UpdateData(1, 1);
    EXPECT_EQ(1, pSymbol->GetLineCount());
    // Clearing drops the lines a symbol has collected but not the subscription, so pSymbol can
    // still be asked for its count afterwards.
    EXPECT_TRUE(mgr.ClearMsgSymbol("S1", "ACC1"));
    EXPECT_EQ(0, pSymbol->GetLineCount());

    remove.RemoveAll();
    remove.Add("ACC1");
    remove.Add("ACC2");
    // This releases the last reference to both accounts, and the symbols can no longer be found.
    // pSymbol must not be used from here on.
    ASSERT_TRUE(mgr.UpdateReportSubscriptions(NULL, &remove, 2, TRUE));
    EXPECT_EQ(nullptr, pMsg->FindMsgSymbol("S1", "ACC1"));
    EXPECT_EQ(nullptr, pMsg->FindMsgSymbol("S1", "ACC2"));
    KNMsgFini();
}

} // namespace
