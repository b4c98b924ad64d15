/*
 * GoogleTest cases that follow report lines from raw text to what the screen shows. Helper
 * functions build the fixed-format lines, a record or ParseReportLines decodes them, and the
 * getters are compared with the expected text and codes. Later cases hand CMsgSymbol messages to
 * the record array and to the queue, to check order, duplicates, size limits, removal and
 * replacement. The record tests share a scripted stock feed that the fixture installs before a
 * test and takes out afterwards, because price decimals come from it.
 */
#include "MatchReportQueue.h"
#include "MatchReportRecordArray.h"
#include "Order.h"
#include "ReportTestPane.h"
#include "ScriptedStockFeed.h"
#include "Utility.h"

#include <gtest/gtest.h>

namespace {

// Stock symbols of the scripted feed: 2330 with two decimals, TXFA6 with none.
class ReportRecordTest : public ::testing::Test
{
protected:
    // ovStockSetFeed returns the feed that was installed before. It is kept so that TearDown can
    // put it back: m_feed dies with the fixture, and a feed pointer left installed would then
    // dangle for the next test.
    void SetUp() override
    {
        m_feed.symbols["2330"].nDecimals = 2;
        m_feed.symbols["TXFA6"].nDecimals = 0;
        m_pOld = ovStockSetFeed(&m_feed);
    }
    void TearDown() override { ovStockSetFeed(m_pOld); }

    CScriptedStockFeed m_feed;
    CStockFeed* m_pOld = NULL;
};

// One row of the securities table: the first fields feed SecuritiesLine, and those from nAction on
// are the expected results. An nActionText of 0 stands for an empty action text, so no resource is
// loaded for it.
struct SecuritiesCase
{
    int nCode;
    char cAt, cKind, cSide;
    const char* symbol;
    int nPrice, nQuantity;
    int nAction;
    UINT nActionText;
    int nSide;
    const char* sideText; // Big5
    const char* price;    // null: "市價"
    const char* quantity; // before the order library's conversion
};

TEST_F(ReportRecordTest, SecuritiesLinesGiveActionSideAccountTimePriceAndQuantity)
{
    // A hex escape in C++ takes in as many hex digits as follow it. In these strings a backslash,
    // a parenthesis or the closing quote follows each escape, so no letter is swallowed; keep to
    // that when adding texts.
    const char* kBuyMargin = "\xB6\x52\xB6\x69(\xB8\xEA)";  // 買進(資)
    const char* kSellOrder = "\xA9\x65\xBD\xE6(\xB2\x7B)";  // 委賣(現)
    const char* kBuyOrderShort = "\xA9\x65\xB6\x52(\xA8\xE9)"; // 委買(券)
    // Prices arrive as whole numbers and take their decimals from the feed: 58500 for 2330 with
    // two decimals reads 585.00. The rows also cover price 0 (market text), the flag '2' (an @
    // before the quantity), a symbol the feed does not list together with an unknown side (price
    // and side text empty, side 0), and code 77, which gives no action but still a side from 'S'.
    const SecuritiesCase cases[] = {
        {88, '0', '3', 'B', "2330", 58500, 1000, 2, 47457, 1, kBuyMargin, "585.00", "1000"},
        {1, '0', '0', 'S', "2330", 0, 2000, 1, 47456, 4, kSellOrder, NULL, "2000"},
        {4, '2', '4', 'B', "2330", 58000, 1000, 3, 47458, 3, kBuyOrderShort, "580.00", "@1000"},
        {3, '0', '9', 'X', "9999", 1200, 5, 4, 47459, 0, "", "", "5"},
        {77, '0', '0', 'S', "2330", 100, 1, 0, 0, 4, kSellOrder, "1.00", "1"},
    };
    for (const SecuritiesCase& c : cases) {
        SCOPED_TRACE(c.nCode);
        CMatchReportRecord rec;
        const CString line =
            SecuritiesLine(c.nCode, 12345, "A1234", c.cAt, c.cKind, c.cSide, c.symbol, c.nPrice, c.nQuantity, 93015);
        // ASSERT ends the whole test, so a row that fails to parse also stops the rows after it.
        // The EXPECT checks below let the loop go on, and SCOPED_TRACE adds the row's code to
        // their messages.
        ASSERT_TRUE(rec.ParseSecuritiesLine(line, 4, "R1"));
        CString str;
        EXPECT_EQ(c.nAction, rec.GetAction(str));
        EXPECT_EQ(c.nActionText != 0 ? LoadResText(c.nActionText) : CString(), str);
        EXPECT_EQ(c.nSide, rec.GetSide(str));
        EXPECT_EQ(c.sideText, str);
        // The getter gives two forms at once: the number as its result and the text, padded to
        // seven digits, in str. GetTime works the same way, with 93015 as the number and 09:30:15
        // as the text.
        EXPECT_EQ(12345, rec.GetAccount(str));
        EXPECT_EQ("0012345", str);
        EXPECT_EQ(93015, rec.GetTime(str));
        EXPECT_EQ("09:30:15", str);
        rec.GetOrderNo(str);
        EXPECT_EQ("A1234", str);
        rec.GetPrice(str);
        EXPECT_EQ(c.price != NULL ? CString(c.price) : LoadResText(37229), str);
        rec.GetQuantity(str);
        // The expected text goes through the same conversion as the record's, so this table does
        // not fix the digit grouping. The next test does, with @1,000.
        EXPECT_EQ(COrder::ConvertNumber(c.quantity, -1), str);
        rec.GetSymbol(str);
        EXPECT_EQ(c.symbol, str);
        rec.GetName(str);
        EXPECT_EQ(c.symbol, str); // no symbol table: the ID
        EXPECT_EQ(4, rec.GetSequence());
        rec.GetSourceKey(str);
        EXPECT_EQ("R1", str);
    }
    EXPECT_EQ("\xA5\xAB\xBB\xF9", LoadResText(37229)); // 市價
}

TEST_F(ReportRecordTest, AMarketOrderShowsTheMarketTextAndAFlaggedQuantityAnAtSign)
{
    CMatchReportRecord rec;
    rec.ParseSecuritiesLine(SecuritiesLine(1, 12345, "A0001", '2', '0', 'B', "2330", 0, 1000, 90000), 0, "R1");
    EXPECT_EQ(LoadResText(37229), rec.GetPriceText());
    EXPECT_EQ(COrder::ConvertNumber("@1000", -1), rec.GetQuantityText());
    EXPECT_EQ("@1,000", rec.GetQuantityText());
}

TEST_F(ReportRecordTest, ShortFieldsAndAZeroAccountReadAsEmpty)
{
    CMatchReportRecord rec;
    // Cut after the quantity: no time.
    const CString line = SecuritiesLine(88, 0, "A0001", '0', '0', 'B', "2330", 100, 3, 91500).Left(41);
    rec.ParseSecuritiesLine(line, 0, "R1");
    CString str;
    // A missing time reads as 0 with an empty text, not as midnight. The getter also has to clear
    // str, since the same string is passed from call to call.
    EXPECT_EQ(0, rec.GetTime(str));
    EXPECT_EQ("", str);
    // Account 0 gives an empty text, where padding alone would give seven zeros.
    EXPECT_EQ(0, rec.GetAccount(str));
    EXPECT_EQ("", str);
    // The cut falls behind the quantity, so the fields in front of it must still be read.
    EXPECT_EQ("3", rec.GetQuantityText());
    EXPECT_FALSE(rec.ParseFuturesLine(NULL, 0, 0, "R1"));
    EXPECT_FALSE(rec.ParseSpreadLine(NULL, 0, "R1"));
}

// A line ending right before a page that cannot be read: any read past its terminator faults.
class CGuardedLine
{
public:
    // Takes two pages, locks the second and puts the line at the end of the first, so that the
    // terminator is the last readable byte. With a page of 4096 bytes and a line of 77 characters,
    // the line starts at offset 4096 - 77 - 1 = 4018 and its terminator lies at 4095. The line and
    // its terminator must fit in one page.
    explicit CGuardedLine(const CString& str)
    {
        SYSTEM_INFO si;
        ::GetSystemInfo(&si);
        m_nPage = si.dwPageSize;
        m_pBase = (BYTE*)::VirtualAlloc(NULL, m_nPage * 2, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        DWORD nOld;
        ::VirtualProtect(m_pBase + m_nPage, m_nPage, PAGE_NOACCESS, &nOld);
        m_pLine = (char*)m_pBase + m_nPage - str.GetLength() - 1;
        memcpy(m_pLine, (LPCSTR)str, (size_t)str.GetLength() + 1);
    }
    // MEM_RELEASE needs the address that VirtualAlloc returned and a size of 0; it then frees both
    // pages together. The pointer from Line() is no longer valid after this.
    ~CGuardedLine() { ::VirtualFree(m_pBase, 0, MEM_RELEASE); }
    const char* Line() const { return m_pLine; }

private:
    DWORD m_nPage;
    BYTE* m_pBase;
    char* m_pLine;
};

TEST_F(ReportRecordTest, LinesOfTheFullLengthsParseWithinTheirEnds)
{
    CString line10 = SecuritiesLine(88, 12345, "A0001", '0', '0', 'B', "2330", 58500, 1000, 132959);
    // Index 76 is the last of the 77 characters, so the line is filled up to its very end. The
    // time must still read 13:29:59, without picking up that last digit.
    line10.SetAt(76, '7');
    ASSERT_EQ(77, line10.GetLength());
    const CGuardedLine guarded10(line10);
    CMatchReportRecord rec;
    ASSERT_TRUE(rec.ParseSecuritiesLine(guarded10.Line(), 1, "R1"));
    EXPECT_EQ("13:29:59", rec.GetTimeText());
    EXPECT_EQ("585.00", rec.GetPriceText());

    // An empty second symbol with a blank side makes this a line of one leg. Its price carries
    // three implied decimals: 18000000 reads 18000, since TXFA6 is set to show none.
    const CString line11 = FuturesLine(88, 12345, "F0001", 'B', 'R', "TXFA6", 'B', 18000000, "", ' ', 0, 2, 101500);
    ASSERT_EQ(94, line11.GetLength());
    const CGuardedLine guarded11(line11);
    ASSERT_TRUE(rec.ParseFuturesLine(guarded11.Line(), 0, 2, "R1"));
    EXPECT_EQ("10:15:00", rec.GetTimeText());
    EXPECT_EQ("18000", rec.GetPriceText());
    EXPECT_EQ("2", rec.GetQuantityText());
    // The same line goes through the spread parser as well, since that one must also stay in front
    // of the locked page. The record is reused, so its earlier content must not get in the way.
    ASSERT_TRUE(rec.ParseSpreadLine(guarded11.Line(), 2, "R1"));
    EXPECT_EQ("10:15:00", rec.GetTimeText());
}

TEST_F(ReportRecordTest, FuturesLegsAndSpreadsAsTheGridAndTheMarqueeShowThem)
{
    // An order of two legs: the grid gives two records, the second leg parsed first.
    CMsgSymbol msg("R1", "0012345");
    msg.AppendLine(FuturesLine(1, 12345, "F0001", 'B', 'I', "TXFA6", 'B', 18000000, "TXFB6", 'S', 18100000, 2, 101500));
    std::vector<CMatchReportRecord> records;
    ParseReportLines(&msg, FALSE, records);
    ASSERT_EQ(2u, records.size());
    // These references point into the vector and must not be used after the next ParseReportLines
    // call, which fills it anew.
    const CMatchReportRecord& second = records[0];
    EXPECT_EQ("TXFB6", second.GetSymbolText());
    // For an order, the second leg shows just its symbol and side; the shared fields stand in the
    // first leg's record and stay blank here.
    EXPECT_EQ("", second.GetTimeText());
    EXPECT_EQ("", second.GetOrderNoText());
    EXPECT_EQ("", second.GetAccountText());
    EXPECT_EQ("", second.GetPriceText());
    EXPECT_EQ("", second.GetQuantityText());
    // The side code joins direction and kind: 1 is a filled buy, 2 a filled sell, 3 a buy order, 4
    // a sell order. This leg is a sell on an order line, hence 4; the fill further down gives 2
    // for the same leg.
    EXPECT_EQ(4, second.GetSideCode());
    EXPECT_EQ(LoadResText(47474) + LoadResText(47479), second.GetSideText()); // 委賣(新 IOC)
    const CMatchReportRecord& first = records[1];
    EXPECT_EQ("TXFA6", first.GetSymbolText());
    EXPECT_EQ("10:15:00", first.GetTimeText());
    EXPECT_EQ("F0001", first.GetOrderNoText());
    EXPECT_EQ("0012345", first.GetAccountText());
    EXPECT_EQ("18000", first.GetPriceText());
    EXPECT_EQ("2", first.GetQuantityText());

    CMatchReportRecordArray arr;
    ASSERT_TRUE(arr.AddReports(&msg));
    ASSERT_EQ(2, arr.GetCount());
    // The array turns the parse order round. The second leg was parsed first and ends up below, so
    // the first leg with time and order number stands on top.
    EXPECT_EQ("F0001", arr.GetAt(0)->GetOrderNoText());
    EXPECT_EQ("TXFB6", arr.GetAt(1)->GetSymbolText());

    // A fill shows the second leg's price and quantity too; an unknown leg its raw price.
    CMsgSymbol fill("R1", "0012345");
    // TXFB6 is not in the feed, so no number of decimals is known for it. 18100500 is then shown
    // with the three implied decimals, less the trailing zeros: 18100.5.
    fill.AppendLine(FuturesLine(88, 12345, "F0001", 'B', 'F', "TXFA6", 'B', 18000000, "TXFB6", 'S', 18100500, 2, 101501));
    ParseReportLines(&fill, FALSE, records);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("18100.5", records[0].GetPriceText());
    EXPECT_EQ("2", records[0].GetQuantityText());
    EXPECT_EQ(2, records[0].GetSideCode());

    // The marquee's one record of a spread: names of both legs, the order's side, the sum or the
    // difference of the leg prices (legs the market-data object does not convert count 0).
    ParseReportLines(&fill, TRUE, records);
    ASSERT_EQ(1u, records.size());
    // Each leg's name is padded to ten characters before the slash and at the end, so the spaces
    // belong to the expected text.
    EXPECT_EQ("TXFA6     /TXFB6     ", records[0].GetNameText());
    EXPECT_EQ(1, records[0].GetSideCode());
    EXPECT_EQ(LoadResText(47471) + LoadResText(47478), records[0].GetSideText());
    EXPECT_EQ("0", records[0].GetPriceText());
    EXPECT_EQ("10:15:01", records[0].GetTimeText());
}

TEST_F(ReportRecordTest, SameMessageTwiceAddsNothingTheSecondTime)
{
    CMsgSymbol msg("R1", "0012345");
    CStringArray lines;
    for (int i = 0; i < 5; ++i)
        lines.Add(SecuritiesLine(1, 12345, "A000" + CString((char)('0' + i)), '0', '0', 'B', "2330", 100, 1, ReportTime(i)));
    msg.AppendLines(lines);
    CMatchReportRecordArray arr;
    arr.AddReports(&msg);
    ASSERT_EQ(5, arr.GetCount());
    // The whole message is handed in again, as happens when a line is added to it. Lines already
    // held must be recognised, or the count would rise to 10.
    arr.AddReports(&msg);
    EXPECT_EQ(5, arr.GetCount());
    // Newest first.
    EXPECT_EQ(ReportTime(4), arr.GetAt(0)->GetTimeValue());
    EXPECT_EQ(ReportTime(0), arr.GetAt(4)->GetTimeValue());
    EXPECT_FALSE(arr.AddReports(NULL));
    CMatchReportRecord out;
    // With five records the valid indexes run from 0 to 4, so 5 is the first one refused. A null
    // target is refused as well, even for a valid index.
    EXPECT_FALSE(arr.GetRecord(5, &out));
    EXPECT_FALSE(arr.GetRecord(0, NULL));
    EXPECT_TRUE(arr.GetRecord(4, &out));
    EXPECT_EQ("A0000", out.GetOrderNoText());
}

TEST_F(ReportRecordTest, ThreeHundredHeldANewerOnePushesOutTheOldestAnOlderOneIsNotStored)
{
    CMsgSymbol msg("R1", "0012345");
    CStringArray lines;
    // Times start at 1 so that ReportTime(0) stays free as one older than anything held.
    for (int i = 1; i <= 300; ++i)
        lines.Add(SecuritiesLine(1, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(i)));
    msg.AppendLines(lines);
    CMatchReportRecordArray arr;
    arr.AddReports(&msg);
    ASSERT_EQ(300, arr.GetCount());
    ASSERT_EQ(ReportTime(1), arr.GetAt(299)->GetTimeValue());

    msg.AppendLine(SecuritiesLine(1, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(500)));
    arr.AddReports(&msg);
    ASSERT_EQ(300, arr.GetCount());
    EXPECT_EQ(ReportTime(500), arr.GetAt(0)->GetTimeValue());
    // The report of time 500 took the place of time 1, the oldest, so time 2 is now last. Time 1
    // is still in the message but must not come back.
    EXPECT_EQ(ReportTime(2), arr.GetAt(299)->GetTimeValue());

    msg.AppendLine(SecuritiesLine(1, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(0)));
    arr.AddReports(&msg);
    ASSERT_EQ(300, arr.GetCount());
    // Time 0 is older than time 2, the oldest one held, so the full array leaves it out and its
    // last record stays the same.
    EXPECT_EQ(ReportTime(2), arr.GetAt(299)->GetTimeValue());
}

TEST_F(ReportRecordTest, RemoveAccountsDropsOrKeepsExactlyTheRecordsOfTheKeyAndAccount)
{
    struct Source
    {
        const char* key;
        int nAccount;
    };
    // The second source shares the key with the first and the third shares the account. A match on
    // just one of the two would therefore take too many records.
    const Source sources[] = {{"K", 1111111}, {"K", 2222222}, {"L", 1111111}};
    // Fills an array with three reports from each source. The counter n runs on across the
    // sources, so the nine records have nine different times.
    auto fill = [&](CMatchReportRecordArray& arr) {
        int n = 0;
        for (const Source& s : sources) {
            CString strAccount;
            strAccount.Format("%07d", s.nAccount);
            CMsgSymbol msg(s.key, strAccount);
            CStringArray lines;
            for (int i = 0; i < 3; ++i)
                lines.Add(SecuritiesLine(1, s.nAccount, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(n++)));
            msg.AppendLines(lines);
            arr.AddReports(&msg);
        }
    };
    CStringArray keys, accounts;
    keys.Add("K");
    accounts.Add("1111111");
    CMatchReportRecordArray removed, kept;
    fill(removed);
    fill(kept);
    ASSERT_EQ(9, removed.GetCount());
    // TRUE drops the records that match key and account, FALSE keeps them and drops the others. Of
    // nine records three match, so six and three remain.
    removed.RemoveAccounts(&keys, &accounts, TRUE);
    kept.RemoveAccounts(&keys, &accounts, FALSE);
    ASSERT_EQ(6, removed.GetCount());
    ASSERT_EQ(3, kept.GetCount());
    for (int i = 0; i < removed.GetCount(); ++i)
        EXPECT_FALSE(removed.GetAt(i)->GetSourceKeyText() == "K" && removed.GetAt(i)->GetAccountText() == "1111111");
    for (int i = 0; i < kept.GetCount(); ++i) {
        EXPECT_EQ("K", kept.GetAt(i)->GetSourceKeyText());
        EXPECT_EQ("1111111", kept.GetAt(i)->GetAccountText());
    }
    // A missing list changes nothing, although TRUE with the account alone would match the three
    // records left.
    kept.RemoveAccounts(NULL, &accounts, TRUE);
    EXPECT_EQ(3, kept.GetCount());
}

TEST_F(ReportRecordTest, PurgeUpdatedDropsTheRecordsOfTheUpdatedLinesOfThatKeyAndAccount)
{
    CMsgSymbol msg("K", "0012345"), other("L", "0012345");
    CStringArray lines;
    for (int i = 0; i < 4; ++i)
        lines.Add(SecuritiesLine(1, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(i)));
    msg.AppendLines(lines);
    // The second message holds the same lines for the same account and differs just in its key, so
    // a purge that ignored the key would remove its records too.
    other.AppendLines(lines);
    CMatchReportRecordArray arr;
    arr.AddReports(&msg);
    arr.AddReports(&other);
    ASSERT_EQ(8, arr.GetCount());
    msg.MarkUpdated(1);
    msg.MarkUpdated(3);
    arr.PurgeUpdated(&msg);
    ASSERT_EQ(6, arr.GetCount());
    for (int i = 0; i < arr.GetCount(); ++i) {
        const CMatchReportRecord* p = arr.GetAt(i);
        EXPECT_FALSE(p->GetSourceKeyText() == "K" && (p->GetSequence() == 1 || p->GetSequence() == 3));
    }
    // An updated line delivered again replaces its record.
    msg.UpdateLine(2, SecuritiesLine(88, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(2)));
    msg.AppendLine(msg.GetLine(2));
    msg.MarkUpdated(2);
    arr.AddReports(&msg);
    EXPECT_EQ(6, arr.GetCount());
}

TEST_F(ReportRecordTest, AnEmptyQueueHandsOutThePlaceholderAndStaysEmpty)
{
    CMatchReportQueue queue;
    CMatchReportRecord rec;
    ASSERT_TRUE(queue.NextReport(&rec));
    EXPECT_EQ(LoadResText(47460), rec.GetNoteText());
    EXPECT_EQ("\xA9\x7C\xB5\x4C\xC4\xB5\xA5\xDC\xA6\x5E\xB3\xF8\xB8\xEA\xAE\xC6", rec.GetNoteText()); // 尚無警示回報資料
    EXPECT_EQ("", rec.GetTimeText());
    EXPECT_EQ(0, rec.GetSideCode());
    // The placeholder is made for the caller and enters neither list, so a real report that comes
    // later does not have to push it out.
    EXPECT_EQ(0, queue.GetPendingCount());
    EXPECT_EQ(0, queue.GetHistoryCount());
    EXPECT_FALSE(queue.NextReport(NULL));
}

TEST_F(ReportRecordTest, ElevenReportsLeaveTenInEachListTheFirstDropped)
{
    CMatchReportQueue queue;
    CMsgSymbol msg("R1", "0012345");
    for (int i = 0; i < 11; ++i) {
        CString strOrder;
        strOrder.Format("A%04d", i);
        msg.AppendLine(SecuritiesLine(1, 12345, strOrder, '0', '0', 'B', "2330", 100, 1, ReportTime(i)));
        // The growing message is handed over after each line, so earlier lines arrive many times.
        // The first report, once dropped, must not return through these repeats.
        queue.AddReports(&msg);
    }
    EXPECT_EQ(10, queue.GetHistoryCount());
    EXPECT_EQ(10, queue.GetPendingCount());
    for (const CMatchReportRecord& rec : queue.History())
        EXPECT_NE("A0000", rec.GetOrderNoText());
    EXPECT_EQ("A0010", queue.History().front().GetOrderNoText());
    // Pending ones newest first, then the history again.
    CMatchReportRecord rec;
    for (int i = 10; i >= 1; --i) {
        queue.NextReport(&rec);
        EXPECT_EQ(ReportTime(i), rec.GetTimeValue());
    }
    EXPECT_EQ(0, queue.GetPendingCount());
    // With nothing pending, the queue starts again from its history of ten. This call hands out
    // the newest of them at once, which leaves nine pending.
    queue.NextReport(&rec);
    EXPECT_EQ(ReportTime(10), rec.GetTimeValue());
    EXPECT_EQ(9, queue.GetPendingCount());
}

} // namespace
