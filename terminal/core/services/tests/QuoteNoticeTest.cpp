// The market-data notice read from payloads laid out byte by byte as the client library's sink
// writes them.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "QuoteNotice.h"

namespace
{
// Lays out a notice payload by hand in a zeroed buffer of KN_NOTIFY_PAYLOAD bytes. The chained
// setters put texts and integers at fixed byte offsets, and Ptr gives the buffer to CQuoteNotice
// as an event's LPARAM. What a test doesn't set stays zero, and that is what ends a text shorter
// than its field. The caller keeps each offset plus its length inside the buffer.
struct NoticeBytes
{
    std::vector<BYTE> bytes = std::vector<BYTE>(KN_NOTIFY_PAYLOAD, 0);

    // Copies the characters without their terminating zero, so a test can fill a field to its last
    // byte.
    NoticeBytes& Text(int at, const char* psz)
    {
        memcpy(&bytes[at], psz, strlen(psz));
        return *this;
    }
    // memcpy stores the value in the machine's own byte order and needs no alignment at the
    // offset.
    NoticeBytes& I16(int at, INT16 n)
    {
        memcpy(&bytes[at], &n, sizeof(n));
        return *this;
    }
    NoticeBytes& I32(int at, INT32 n)
    {
        memcpy(&bytes[at], &n, sizeof(n));
        return *this;
    }
    // The address holds only while this object lives and its vector keeps its storage.
    LPARAM Ptr() const { return (LPARAM)bytes.data(); }
};

// A tick change of 2330 naming fields 1, 3 and 9 with their current indexes, pulled.
NoticeBytes TickChange()
{
    NoticeBytes p;
    // Symbol at 0, field count at 16, 16-bit ids from 20, 32-bit indexes from 52, tick record from
    // 116. Both lists have room for 16 entries: 20 + 2 * 16 = 52 and 52 + 4 * 16 = 116.
    p.Text(0, "2330").I32(16, 3).I16(20, 1).I16(22, 3).I16(24, 9).I32(52, 100).I32(56, 7).I32(60, -1).I32(116, 1);
    // Neighbouring bytes differ, so a record read from a shifted address shows up in the
    // comparisons.
    for (int i = 0; i < CQuoteNotice::kTickRecordSize; ++i)
        p.bytes[116 + i] = (BYTE)(0xA0 + i);
    return p;
}
}

TEST(QuoteNoticeTest, ATickChangeNamesItsSymbolFieldsIndexesAndTick)
{
    const NoticeBytes p = TickChange();
    const CQuoteNotice n(KNN_TICKCHANGE, p.Ptr());
    EXPECT_EQ(KNN_TICKCHANGE, n.Kind());
    EXPECT_STREQ("2330", n.Symbol());
    EXPECT_TRUE(n.IsFor("2330"));
    EXPECT_FALSE(n.IsFor("2303"));
    ASSERT_EQ(3, n.FieldCount());
    EXPECT_EQ(1, n.FieldId(0));
    EXPECT_EQ(9, n.FieldId(2));
    EXPECT_EQ(0, n.FieldId(3));
    // CurrentIndex takes a place in the list, not a field id: place 1 is field 3, whose index is
    // 7. The -1 of field 9 comes through as stored.
    EXPECT_EQ(7, n.CurrentIndex(1));
    EXPECT_EQ(-1, n.CurrentIndex(2));
    // HasField takes the id itself: 3 is in the list, 2 is not, although the list has a place 2.
    EXPECT_TRUE(n.HasField(3));
    EXPECT_FALSE(n.HasField(2));
    ASSERT_NE(nullptr, n.TickRecord());
    EXPECT_EQ(0xA0, n.TickRecord()[0]);
    EXPECT_EQ(0xA0 + 43, n.TickRecord()[43]);

    // The same bytes as a symbol change: fields, no tick record.
    const CQuoteNotice s(KNN_SYMBOLCHANGE, p.Ptr());
    EXPECT_EQ(3, s.FieldCount());
    EXPECT_EQ(nullptr, s.TickRecord());
    EXPECT_EQ(3, CQuoteNotice(KNN_TICKARRAYCHANGE, p.Ptr()).FieldCount());
}

TEST(QuoteNoticeTest, CountsFromThePayloadAreBounded)
{
    // nStored is written as the count at offset nAt, which is 16 for a tick change and 0 for an
    // exchange symbol change; nRead is the count expected back. Negative counts read as 0, large
    // ones as the limit.
    struct Case
    {
        int nKind;
        int nAt;
        INT32 nStored;
        int nRead;
    } cases[] = {
        {KNN_TICKCHANGE, 16, 17, CQuoteNotice::kMaxFields},
        {KNN_TICKCHANGE, 16, -4, 0},
        {KNN_TICKCHANGE, 16, 0x7FFFFFFF, CQuoteNotice::kMaxFields},
        {KNN_EXCHANGESYMBOLCHANGE, 0, 11, 10},
        {KNN_EXCHANGESYMBOLCHANGE, 0, -2, 0},
    };
    for (const Case& c : cases) {
        NoticeBytes p;
        p.I32(c.nAt, c.nStored);
        const CQuoteNotice n(c.nKind, p.Ptr());
        const int nRead = c.nKind == KNN_TICKCHANGE ? n.FieldCount() : n.ExchSymbolCount();
        EXPECT_EQ(c.nRead, nRead) << "kind " << c.nKind << " stored " << c.nStored;
        if (c.nKind == KNN_EXCHANGESYMBOLCHANGE) {
            // Only the count is bounded: a stored 11 reads as count 10 but total 11, and -2 as
            // count 0 but total -2.
            EXPECT_EQ(c.nStored, n.ExchSymbolTotal()) << "the total as stored";
        }
    }
    // The last field of a full list is read, the one after it is not.
    NoticeBytes p;
    // The sixteenth id lies at 20 + 2 * 15 = 50, the last two bytes before the indexes at 52.
    p.I32(16, 16).I16(20 + 2 * 15, 42);
    const CQuoteNotice n(KNN_TICKCHANGE, p.Ptr());
    EXPECT_TRUE(n.HasField(42));
    EXPECT_EQ(0, n.FieldId(16));
}

TEST(QuoteNoticeTest, TheSymbolKeyIsReadWithinItsFieldWithoutBlanks)
{
    NoticeBytes padded;
    padded.Text(0, " 0700.HK       ");
    EXPECT_STREQ("0700.HK", CQuoteNotice(KNN_SYMBOLTICKLISTCHANGE, padded.Ptr()).Symbol());

    // Sixteen bytes with no zero: the key ends with the field, not in the next one.
    NoticeBytes full;
    // 0x5151 is two letters Q, so a read running past the field would give a key ending in QQ.
    full.Text(0, "ABCDEFGHIJKLMNOP").I16(16, 0x5151);
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", CQuoteNotice(KNN_SUNRISE, full.Ptr()).Symbol());

    // Events without a symbol key have none, whatever their bytes hold.
    NoticeBytes news;
    news.Text(0, "CNA");
    EXPECT_FALSE(CQuoteNotice(KNN_NEWSTICK, news.Ptr()).HasSymbol());
    EXPECT_FALSE(CQuoteNotice(KNN_NEWSTICK, news.Ptr()).IsFor("CNA"));
}

// The event kind decides what an offset means: the 16-bit value at 16 is the data id of a TA
// change, the frequency of a history change and the list id of a tick list change.
TEST(QuoteNoticeTest, EachEventReadsItsOwnFields)
{
    NoticeBytes ta;
    ta.Text(0, "2330").I16(16, 12).I16(18, 8).I32(20, 20261218).I32(24, 1).Text(28, "5,10,20");
    const CQuoteNotice taNotice(KNN_TADATACHANGE, ta.Ptr());
    EXPECT_EQ(12, taNotice.TADataId());
    EXPECT_EQ(8, taNotice.Frequency());
    EXPECT_EQ(CString("5,10,20"), taNotice.TAParam());

    NoticeBytes hist;
    hist.Text(0, "2330").I16(16, 9).I32(20, 20261130).I32(24, 0);
    const CQuoteNotice histNotice(KNN_HISTDATACHANGE, hist.Ptr());
    EXPECT_EQ(9, histNotice.Frequency());
    // Offset 16 holds 9 here, yet the TA data id stays 0 because the event is of another kind.
    EXPECT_EQ(0, histNotice.TADataId());

    NoticeBytes list;
    list.Text(0, "2330").I16(16, 2).I32(20, 40).I32(24, 45);
    const CQuoteNotice listNotice(KNN_SYMBOLTICKLISTCHANGE, list.Ptr());
    EXPECT_EQ(2, listNotice.TickListId());
    EXPECT_EQ(40, listNotice.TickListStart());
    EXPECT_EQ(45, listNotice.TickListTotal());

    NoticeBytes group;
    group.I16(0, 3).Text(2, "TSE01");
    EXPECT_EQ(3, CQuoteNotice(KNN_GROUPCHANGE, group.Ptr()).GroupType());
    EXPECT_EQ(CString("TSE01"), CQuoteNotice(KNN_GROUPCHANGE, group.Ptr()).GroupId());
    EXPECT_EQ(3, CQuoteNotice(KNN_GROUPTYPECHANGE, group.Ptr()).GroupType());
    // The bytes at 2 still hold TSE01, but a group type change has only the type.
    EXPECT_EQ(CString(), CQuoteNotice(KNN_GROUPTYPECHANGE, group.Ptr()).GroupId());

    NoticeBytes db;
    db.Text(0, "2330").I16(16, 4);
    EXPECT_EQ(4, CQuoteNotice(KNN_DBDATACHANGE, db.Ptr()).DataType());
    NoticeBytes info;
    info.I16(0, 7);
    EXPECT_EQ(7, CQuoteNotice(KNN_INFODATACHANGE, info.Ptr()).DataType());
    EXPECT_EQ(7, CQuoteNotice(KNN_EXCHANGECHANGE, info.Ptr()).ExchangeId());

    NoticeBytes tick;
    tick.Text(0, "CNA").Text(5, "20261218").I32(16, 33);
    EXPECT_EQ(CString("CNA"), CQuoteNotice(KNN_NEWSTICK, tick.Ptr()).NewsProvider());
    EXPECT_EQ(CString("20261218"), CQuoteNotice(KNN_NEWSTICK, tick.Ptr()).NewsDate());
    EXPECT_EQ(33, CQuoteNotice(KNN_NEWSTICK, tick.Ptr()).NewsIndex());
    NoticeBytes ticks;
    ticks.Text(0, "CNA").Text(5, "20261218").I32(16, 10).I32(20, 5);
    EXPECT_EQ(10, CQuoteNotice(KNN_NEWSTICKLIST, ticks.Ptr()).NewsStart());
    EXPECT_EQ(5, CQuoteNotice(KNN_NEWSTICKLIST, ticks.Ptr()).NewsCount());

    NoticeBytes proc;
    proc.I32(0, 50).I32(4, 20).I32(8, 0x1234).I32(12, 1);
    const CQuoteNotice procNotice(KNN_BACKPROCSTATUS, proc.Ptr());
    EXPECT_EQ(50, procNotice.BackProcTotal());
    EXPECT_EQ(20, procNotice.BackProcCount());
    EXPECT_EQ(0x1234u, procNotice.BackProcWorker());
    EXPECT_TRUE(procNotice.BackProcOver());

    NoticeBytes fix;
    fix.Text(0, "2330").I16(16, 3).Text(18, "A1");
    EXPECT_EQ(CString("A1"), CQuoteNotice(KNN_SYMBOLFIXPAGECHANGE, fix.Ptr()).FixPageOffset());

    NoticeBytes html;
    html.Text(0, "2330").Text(16, "FIN").Text(33, "q=1");
    EXPECT_EQ(CString("FIN"), CQuoteNotice(KNN_HTMLDATACHANGE, html.Ptr()).HtmlType());
    EXPECT_EQ(CString("q=1"), CQuoteNotice(KNN_HTMLDATACHANGE, html.Ptr()).HtmlParam());
    EXPECT_EQ(CString("2330"), CQuoteNotice(KNN_HTMLDATACHANGE, html.Ptr()).HtmlID());
    // Each text ends before the last byte of its field, which the sink leaves zero.
    NoticeBytes full;
    // Each text fills its field including the last byte: 16 bytes at 0, 17 at 16 and 257 at 33.
    // The closing Z, Y and q must therefore be dropped.
    full.Text(0, " ABCDEFGHIJKLMNZ").Text(16, "0123456789ABCDEFY").Text(33, std::string(256, 'p').append("q").c_str());
    const CQuoteNotice fullNotice(KNN_HTMLDATACHANGE, full.Ptr());
    // The leading blank stays, whereas Symbol strips it.
    EXPECT_EQ(CString(" ABCDEFGHIJKLMN"), fullNotice.HtmlID());
    EXPECT_EQ(CString("0123456789ABCDEF"), fullNotice.HtmlType());
    EXPECT_EQ(CString(std::string(256, 'p').c_str()), fullNotice.HtmlParam());
    EXPECT_EQ(CString(), CQuoteNotice(KNN_TADATACHANGE, full.Ptr()).HtmlID());

    NoticeBytes exch;
    // The cells start at 4 and are 15 bytes wide, padded with blanks and without a zero between
    // them, so the second symbol starts at 4 + 15 = 19.
    exch.I32(0, 2).Text(4, "2330           1101           ").I16(156, 1).I32(160, 1);
    const CQuoteNotice exchNotice(KNN_EXCHANGESYMBOLCHANGE, exch.Ptr());
    EXPECT_EQ(2, exchNotice.ExchSymbolCount());
    EXPECT_EQ(1, exchNotice.ExchangeId());
    EXPECT_EQ(1, exchNotice.ExchSymbolUpdateType());
    // The cells pointer isn't cut per symbol, hence the comparison of four characters only.
    EXPECT_EQ(0, strncmp(exchNotice.ExchSymbolCells() + 15, "1101", 4));
    EXPECT_EQ(2, exchNotice.ExchSymbolTotal());
    EXPECT_EQ(CString("2330"), exchNotice.ExchSymbolID(0));
    EXPECT_EQ(CString("1101"), exchNotice.ExchSymbolID(1));
    EXPECT_EQ(CString(), exchNotice.ExchSymbolID(2)) << "beyond the count";
}

TEST(QuoteNoticeTest, AnEventWithoutPayloadOrOfAnotherKindAnswersDefaults)
{
    // An LPARAM of 0 means no payload, and the accessors must answer without reading through it.
    const CQuoteNotice empty(KNN_TICKCHANGE, 0);
    EXPECT_FALSE(empty.HasPayload());
    EXPECT_FALSE(empty.HasSymbol());
    EXPECT_EQ(0, empty.FieldCount());
    EXPECT_FALSE(empty.HasField(1));
    EXPECT_EQ(nullptr, empty.TickRecord());
    EXPECT_EQ(0, CQuoteNotice(KNN_GROUPCHANGE, 0).GroupType());

    // A tick change's bytes read as another event give that event's defaults.
    const NoticeBytes p = TickChange();
    // Offset 0 holds 2330 and offset 16 holds 3, so these defaults come from the kind and not from
    // empty bytes.
    const CQuoteNotice other(KNN_SERVERTIME, p.Ptr());
    EXPECT_EQ(0, other.FieldCount());
    EXPECT_EQ(0, other.TADataId());
    EXPECT_EQ(CString(), other.NewsProvider());
    EXPECT_FALSE(other.HasSymbol());
}
