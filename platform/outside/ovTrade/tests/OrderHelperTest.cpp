// The report helper: merging message replies into orders with their fills, the layouts' sort
// orders, the status words and the fills summary.
#include <gtest/gtest.h>

#include <ovTrade.h>

#include <string>
#include <vector>

namespace {

// Plays a message reply from a list of tab-separated text lines, so a test can feed the helper by
// setting the error, the kind and the records directly.
class CFakeReply : public IMSGData
{
public:
    int nError = 0;
    char cKind = '1';
    MsgQueryHeader header = {};
    std::vector<std::string> records;
    int GetError() override { return nError; }
    const BYTE* GetHeader() override { return (const BYTE*)&header; }
    char GetKind() override { return cKind; }
    INT32 GetStatus3() override { return 0; }
    int GetRecordCount() override { return (int)records.size(); }
    // The pointer returned belongs to the string in the vector, so it holds only while records is
    // left unchanged. An index out of range gives nullptr.
    const char* GetRecord(int i) override { return i >= 0 && i < (int)records.size() ? records[(size_t)i].c_str() : nullptr; }
};

// Follows one helper through a first reply, its layouts, a second reply that updates an order, a
// clean-up and two refused replies. The steps share the helper's state, so their order matters.
TEST(OrderHelper, MergesOrdersAndFillsAndLaysThemOut)
{
    COrderHelper helper;
    CFakeReply reply;
    // Order lines start with O and fill lines with F, and the second field is the order number
    // that joins them. Of the eight lines three become orders; the unknown letter and the cut-off
    // order line are passed over without making the whole reply fail.
    reply.records = {
        "F\tB2\t090501\t50\t1000\t50000",                    // before its order: waits
        "O\tB2\t090500\t1101\t6\tS\t0\t2000\t50\t500\t0\tW",
        "O\tA1\t090000\t2330\t0\tB\t1\t500\t600\t501\t0\tW",
        "O\tC3\t091000\t0050\t5\tB\t0\t1000\t100\t500\t0\tX",
        "F\tA1\t090001\t600\t200\t120000",
        "F\tA1\t090002\t601\t300\t180300",
        "X\tignored",
        "O\tshort",
    };
    ASSERT_TRUE(helper.SetMsgData(&reply));
    EXPECT_EQ(helper.GetOrderCount(), 3);

    // Layout 3 sorts by time: 09:00:00, 09:05:00, 09:10:00 gives A1, B2, C3, although B2 came
    // first in the reply.
    CGroupOrderVector* pByTime = helper.ViewLayoutAuthMatch(3, 0, 0);
    ASSERT_EQ(pByTime->size(), 3u);
    EXPECT_STREQ((*pByTime)[0]->strOrderNo, "A1");
    EXPECT_STREQ((*pByTime)[1]->strOrderNo, "B2");
    EXPECT_STREQ((*pByTime)[2]->strOrderNo, "C3");
    EXPECT_EQ((*pByTime)[0]->nOddLot, 1);
    EXPECT_EQ((*pByTime)[0]->GetMatchCount(), 2);
    // This one fill arrived before its order line, so a count of 1 shows that it was held back and
    // then joined to B2.
    EXPECT_EQ((*pByTime)[1]->GetMatchCount(), 1);
    CGroupMatchInfo info;
    ASSERT_TRUE((*pByTime)[0]->GetMatchInfo(1, info));
    EXPECT_EQ(info.nQuantity, 300);
    // The cumulative quantity runs over the order's fills up to this one: 200 from the first and
    // 300 from the second make 500.
    EXPECT_EQ(info.nCumQuantity, 500);
    EXPECT_DOUBLE_EQ(info.dPrice, 601);
    // Indexes count from 0, so with two fills index 2 is already past the end and is refused.
    EXPECT_FALSE((*pByTime)[0]->GetMatchInfo(2, info));

    // Layout 6 sorts by symbol as text, giving 0050, 1101, 2330; the order numbers would then read
    // C3, B2, A1, which tells it apart from the time layout.
    CGroupOrderVector* pByCode = helper.ViewLayoutAuthMatch(6, 0, 0);
    EXPECT_STREQ((*pByCode)[0]->strSymbolID, "0050");
    EXPECT_STREQ((*pByCode)[2]->strSymbolID, "2330");
    CGroupOrderVector* pByNumber = helper.ViewLayoutAuthMatch(8, 0, 1);
    EXPECT_STREQ((*pByNumber)[0]->strOrderNo, "A1");
    EXPECT_STREQ((*pByNumber)[2]->strOrderNo, "C3");

    // This layout has one row per fill, not per order: A1 appears twice and C3, which has no fill,
    // is absent. In a row nVolume is the fill's quantity, so A1's first row shows 200 and not the
    // 500 ordered.
    CGroupOrderVector* pFills = helper.ViewLayoutMatch(3);
    ASSERT_EQ(pFills->size(), 3u);
    EXPECT_STREQ((*pFills)[0]->strOrderNo, "A1");
    EXPECT_EQ((*pFills)[0]->nVolume, 200);
    EXPECT_DOUBLE_EQ((*pFills)[0]->dFillAmount, 120000);
    EXPECT_STREQ((*pFills)[2]->strOrderNo, "B2");

    // An order reported again keeps its fills; a complete set empties first.
    CFakeReply again;
    again.cKind = '2';
    // Only the status differs from A1's first report (501 becomes 502), so the check below sees
    // the update while the two earlier fills must still be attached.
    again.records = {"O\tA1\t090000\t2330\t0\tB\t1\t500\t600\t502\t0\tW"};
    ASSERT_TRUE(helper.SetMsgData(&again));
    pByTime = helper.ViewLayoutAuthMatch(3, 0, 0);
    EXPECT_EQ((*pByTime)[0]->nStatusCode, 502);
    EXPECT_EQ((*pByTime)[0]->GetMatchCount(), 2);
    helper.CleanMsgData();
    EXPECT_EQ(helper.GetOrderCount(), 0);

    CFakeReply failed;
    // A non-zero error makes the helper refuse the reply, and a null reply is refused in the same
    // way.
    failed.nError = 3;
    EXPECT_FALSE(helper.SetMsgData(&failed));
    EXPECT_FALSE(helper.SetMsgData(nullptr));
}

TEST(OrderHelper, StatusWordsPerKind)
{
    COrderHelper helper;
    // The three values are the order count, the fill count and the generation, in that order.
    CMsgStatus status = {4, 5, 6};
    helper.SetMsgStatus(status, 0);
    CMsgStatus read = {0, 0, 0};
    helper.GetMsgStatus(read, 0);
    EXPECT_EQ(read.nOrders, 4);
    EXPECT_EQ(read.nFills, 5);
    EXPECT_EQ(read.nGeneration, 6);
    // The variable still holds 4 from kind 0, so reading 0 shows both that the kinds are kept
    // apart and that the call overwrites its target.
    helper.GetMsgStatus(read, 1);
    EXPECT_EQ(read.nOrders, 0);
    helper.CleanMsgStatus(0);
    helper.GetMsgStatus(read, 0);
    EXPECT_EQ(read.nOrders, 0);
    EXPECT_EQ(read.nGeneration, 0);
}

TEST(OrderHelper, SummaryOfTheFills)
{
    COrderHelper helper;
    CAuthMatchSummary summary;
    // A helper that has received nothing returns false, so a caller must test the result before
    // using the figures.
    EXPECT_FALSE(helper.AuthMatchCalcSummary(summary));
    CFakeReply reply;
    reply.records = {
        "O\tA1\t090000\t2330\t0\tB\t0\t1000\t600\t502\t0\tW",
        "O\tB2\t090100\t2317\t0\tS\t0\t3000\t100\t502\t0\tW",
        "F\tA1\t090001\t600\t1000\t600000",
        "F\tB2\t090101\t100\t3000\t300000",
    };
    helper.SetMsgData(&reply);
    ASSERT_TRUE(helper.AuthMatchCalcSummary(summary));
    // Slots 0 and 1 are the number and quantity of buy fills, 2 and 3 the same for sells. Slot 4
    // is bought less sold, 1000 - 3000 = -2000, and slot 5 is the number of fills on both sides.
    EXPECT_EQ(summary.nCount[0], 1);
    EXPECT_EQ(summary.nCount[1], 1000);
    EXPECT_EQ(summary.nCount[2], 1);
    EXPECT_EQ(summary.nCount[3], 3000);
    EXPECT_EQ(summary.nCount[4], -2000);
    EXPECT_EQ(summary.nCount[5], 2);
    // 600000 times 0.001425 is 855, and 300000 at the same rate is 427.5, of which 427 is
    // expected: the fraction is dropped. The sum is 1282.
    EXPECT_DOUBLE_EQ(summary.dAmount[0], 855 + 427);
    EXPECT_DOUBLE_EQ(summary.dAmount[1], 600000);
    // Charged on the sell side only: 300000 times 0.003 is 900.
    EXPECT_DOUBLE_EQ(summary.dAmount[2], 900);
    EXPECT_DOUBLE_EQ(summary.dAmount[3], 300000);
    // Sells less buys less both charges: 300000 - 600000 - 1282 - 900 = -302182. The last slot
    // adds the two sides instead, 900000.
    EXPECT_DOUBLE_EQ(summary.dAmount[4], 300000 - 600000 - 1282 - 900);
    EXPECT_DOUBLE_EQ(summary.dAmount[5], 900000);
}

} // namespace

namespace {

TEST(OrderHelperTDF, SummaryHeadersByKindAndTheirLengths)
{
    COrderHelper helper;
    EXPECT_EQ(helper.GetCreditSummary().nStatus, -1);
    // The values differ from field to field so that the summary checks show which header field
    // went where.
    TDFHeader_F031 f031 = {2, 0, {1, 2, 3, 4, 150.5}};
    TDFHeader_F040 f040 = {{7000, -300}};
    TDFHeader_Q010 q010 = {{10, 9, 1, -2, 120.5, 130.25, 5, 6}};
    EXPECT_TRUE(helper.SetHeaderTDF(&f031, sizeof(f031), TDF_F031));
    EXPECT_TRUE(helper.SetHeaderTDF(&f040, sizeof(f040), TDF_F040));
    EXPECT_TRUE(helper.SetHeaderTDF(&q010, sizeof(q010), TDF_Q010));
    // A wrong length or a kind without a layout keeps what is there.
    TDFHeader_F031 other = {9, 0, {9, 9, 9, 9, 9}};
    // The length must match the kind's layout exactly; eight bytes short is refused. The nines in
    // this header would show up in the summary if any part had been copied.
    EXPECT_FALSE(helper.SetHeaderTDF(&other, sizeof(other) - 8, TDF_F031));
    EXPECT_FALSE(helper.SetHeaderTDF(&other, sizeof(other), TDF_F022));
    EXPECT_FALSE(helper.SetHeaderTDF(NULL, 0, TDF_F040));
    const CCreditSummary& c = helper.GetCreditSummary();
    EXPECT_EQ(c.nStatus, 2);
    // Two headers feed one credit summary: the first five amounts come from the F031 header and
    // the last two from the F040 header, so neither may wipe the other's part.
    const double expected[7] = {1, 2, 3, 4, 150.5, 7000, -300};
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(c.dAmount[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(helper.GetFutOptSummary().dYesterdayEquity, 9);
    EXPECT_DOUBLE_EQ(helper.GetFutOptSummary().dAvailableFills, 6);
    // Resets the credit summary, with its status back at -1, but leaves the futures and options
    // summary alone; that one has its own clean call.
    helper.CleanHeader();
    EXPECT_EQ(helper.GetCreditSummary().nStatus, -1);
    EXPECT_DOUBLE_EQ(helper.GetCreditSummary().dAmount[5], 0);
    EXPECT_DOUBLE_EQ(helper.GetFutOptSummary().dEquity, 10);
    helper.CleanHeaderFutOpt();
    EXPECT_DOUBLE_EQ(helper.GetFutOptSummary().dEquity, 0);
}

TEST(OrderHelperTDF, PositionsAndHoldingsAddUpUntilCleaned)
{
    COrderHelper helper;
    TDFRecord_F023 credits[2] = {};
    // The twelve characters are copied without a closing zero, so the helper must limit its read
    // by the field's size instead of looking for a terminator.
    memcpy(credits[0].szSymbol, "123456789012", 12);    // no terminator: cut at the field
    credits[0].nQuantity = 2000;
    credits[0].nKind = 5;
    credits[0].dFirst = 80000;
    strcpy(credits[1].szSymbol, "1101");
    credits[1].nKind = 6;
    EXPECT_FALSE(helper.SetRecordCreditTDF(credits, 0));
    ASSERT_TRUE(helper.SetRecordCreditTDF(credits, 2));
    // Adds to the two rows already held. Symbol 1101 is sent a second time and becomes a third
    // row, as rows are not merged by symbol.
    ASSERT_TRUE(helper.SetRecordCreditTDF(credits + 1, 1));
    CCreditVector* pCredits = helper.ViewLayoutCredit();
    ASSERT_EQ(pCredits->size(), 3u);
    EXPECT_STREQ((*pCredits)[0].strSymbol, "123456789012");
    EXPECT_EQ((*pCredits)[0].nQuantity, 2000);
    EXPECT_EQ((*pCredits)[2].nKind, 6);
    TDFRecord_F011 holding = {};
    strcpy(holding.szSymbol, "2330");
    for (int i = 0; i < 16; ++i)
        holding.nCount[i] = i * 1000;
    ASSERT_TRUE(helper.SetRecordHoldingTDF(&holding, 1));
    ASSERT_EQ(helper.ViewLayoutHolding(0)->size(), 1u);
    EXPECT_EQ((*helper.ViewLayoutHolding(0))[0].nCount[15], 15000);
    // Credits and holdings are cleaned separately: the holding row must outlive this call.
    helper.CleanCredit();
    EXPECT_TRUE(helper.ViewLayoutCredit()->empty());
    EXPECT_EQ(helper.ViewLayoutHolding(0)->size(), 1u);
    helper.CleanHolding();
    EXPECT_TRUE(helper.ViewLayoutHolding(0)->empty());
}

} // namespace
