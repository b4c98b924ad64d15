/*
 * Checks the option chain's tables by month and by strike, and the rules for strikes, rows and
 * sorting that go with them. Texts holds the IDs and attribute texts of a made-up option class;
 * its reader feeds Build, and Rows turns an entry of either table into a short text that a test
 * can compare. The tests for strike texts, scrolling and sorting call the chain's static functions
 * directly and need no built chain.
 */
#include "OptionChain.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "QuoteSort.h"

namespace {

// An option class from attribute texts by ID; an ID without an entry has no attribute 3.
struct Texts
{
    std::map<std::string, std::string> byID;
    CStringArray ids;
    // The ID is listed even when the text is NULL. Only the map entry is left out, and the reader
    // then returns FALSE for that ID.
    void Add(const char* id, const char* text)
    {
        ids.Add(id);
        if (text != NULL)
            byID[id] = text;
    }
    COptionChain::AttrReader Reader() const
    {
        // Captures this, so the Texts object has to outlive the reader.
        return [this](const CString& strID, CString& strText) {
            auto it = byID.find((LPCTSTR)strID);
            if (it == byID.end())
                return FALSE;
            strText = it->second.c_str();
            return TRUE;
        };
    }
};

// Prints the strikes of a month entry or the months of a strike entry. A pair whose two sides
// differ in strike or month gets "!", and a call and put in each other's place get "?", so a plain
// "9100 9200" also proves the pairing. A NULL entry gives an empty text.
std::string Rows(const COptionEntry* pEntry, BOOL bByMonth)
{
    std::string s;
    for (size_t i = 0; pEntry != NULL && i < pEntry->calls.size(); ++i)
    {
        if (!s.empty())
            s += " ";
        const COptionItem* c = pEntry->calls[i].get();
        const COptionItem* p = pEntry->puts[i].get();
        s += bByMonth ? c->szStrike : (LPCTSTR)c->GetMonthKey();
        s += bByMonth ? (strcmp(c->szStrike, p->szStrike) == 0 ? "" : "!") : (c->GetMonthKey() == p->GetMonthKey() ? "" : "!");
        if (!c->bCall || p->bCall)
            s += "?";
    }
    return s;
}

TEST(OptionChain, MonthsAndStrikesAreOrderedAndEveryRowPairsACallWithAPut)
{
    Texts t;
    // later month listed first; a put without attribute 3; a call with a missing key
    t.Add("C9000A", "V1=2005|V2=01|V3=9000|V4=C");
    t.Add("P9000A", "V1=2005|V2=01|V3=9000|V4=P");
    // The lower-case c counts as a call as well; without it Build would return 7.
    t.Add("C9000L", "V1=2004|V2=12|V3=9000|V4=c");
    t.Add("C9100L", "V1=2004|V2=12|V3=9100|V4=C");
    t.Add("C9200L", "V1=2004|V2=12|V3=9200|V4=C");
    t.Add("P9100X", "V1=2004|V2=12|V3=9100|V4=P");
    t.Add("P9200X", "V1=2004|V2=12|V3=9200|V4=P");
    t.Add("P9300X", "V1=2004|V2=12|V3=9300|V4=P");
    t.Add("P9000X", NULL);
    t.Add("C9400L", "V1=2004|V2=12|V4=C");
    COptionChain chain;
    // Ten IDs are listed. P9000X has no attribute text and C9400L has no V3, which leaves 8.
    EXPECT_EQ(8, chain.Build(t.ids, t.Reader()));
    ASSERT_EQ(2, chain.GetMonthCount());
    EXPECT_EQ(CString("2004/12"), chain.GetMonth(0)->strKey);
    EXPECT_EQ(CString("2005/01"), chain.GetMonth(1)->strKey);
    EXPECT_EQ("9100 9200", Rows(chain.GetMonth(0), TRUE)) << "the 9000 call and the 9300 put have no partner";
    EXPECT_EQ("9000", Rows(chain.GetMonth(1), TRUE));
    // 9300 has only a put but still gets its entry. Its rows are empty, as checked below.
    ASSERT_EQ(4, chain.GetStrikeCount());
    const char* strikes[] = {"9000", "9100", "9200", "9300"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CString(strikes[i]), chain.GetStrike(i)->strKey);
    EXPECT_EQ("2005/01", Rows(chain.GetStrike(0), FALSE)) << "the 2004/12 9000 put has no attribute 3";
    EXPECT_EQ("2004/12", Rows(chain.GetStrike(1), FALSE));
    EXPECT_EQ("", Rows(chain.GetStrike(3), FALSE));
    // positions are the indexes in the ID list; the strike table holds copies
    EXPECT_EQ(3, chain.GetMonth(0)->calls[0]->nPosition);
    EXPECT_NE(chain.GetMonth(1)->calls[0].get(), chain.GetStrike(0)->calls[0].get());
    // Table 1 is searched by month and table 2 by strike; a key that is not there gives -1.
    EXPECT_EQ(1, chain.FindEntry(2, "9100"));
    EXPECT_EQ(-1, chain.FindEntry(1, "2004/11"));
}

TEST(OptionChain, StrikesCompareAsNumbersAtTheLargerCountOfDecimals)
{
    struct Case { const char* a; const char* b; int order; } cases[] = {
        {"95", "100", -1}, {"1.5", "1.25", 1}, {"1.50", "1.5", 0}, {"9100", "9100", 0},
        {"12345678", "1234567.8", 1}, {"0.5", "1", -1},
        // a text that cannot be read (or too long to read) goes after every readable one
        {"abc", "1", 1}, {"1", "99999999999", -1}};
    for (const Case& c : cases)
    {
        // Both texts are brought to the same number of decimals: 1.5 and 1.25 become 150 and 125.
        // As plain texts "95" would come after "100".
        EXPECT_EQ(c.order, COptionChain::CompareStrikeText(c.a, c.b)) << c.a << " " << c.b;
        // Swapping the sides must flip the sign, or a sort using this comparison would have no
        // fixed order.
        EXPECT_EQ(-c.order, COptionChain::CompareStrikeText(c.b, c.a)) << c.b << " " << c.a;
    }
    long long v = 0;
    ASSERT_TRUE(COptionChain::ReadStrike("12345678", 7, v));
    EXPECT_EQ(123456780000000LL, v) << "beyond 32 bits";
    EXPECT_FALSE(COptionChain::ReadStrike("1234567890", 0, v)) << "refused, not wrapped";
    EXPECT_FALSE(COptionChain::ReadStrike("12x", 0, v));
    // a strike that cannot be read or is longer than 8 characters keeps the contract out
    EXPECT_FALSE(COptionChain::ParseItem("X", "V1=2004|V2=12|V3=123456789|V4=C"));
    EXPECT_FALSE(COptionChain::ParseItem("X", "V1=2004|V2=12|V3=9x|V4=C"));
    auto pItem = COptionChain::ParseItem("X", "V1=2004|V2=12|V3=1.25|V4=P");
    ASSERT_TRUE(pItem);
    EXPECT_FALSE(pItem->bCall);
    EXPECT_STREQ("1.25", pItem->szStrike);
}

TEST(OptionChain, StrikesWithDecimalsAndMonthsAcrossAYearOrderTheTables)
{
    Texts t;
    t.Add("a", "V1=2005|V2=01|V3=1.5|V4=C");
    t.Add("b", "V1=2005|V2=01|V3=1.5|V4=P");
    t.Add("c", "V1=2004|V2=12|V3=1.5|V4=C");
    t.Add("d", "V1=2004|V2=12|V3=1.5|V4=P");
    t.Add("e", "V1=2004|V2=12|V3=1.25|V4=C");
    t.Add("f", "V1=2004|V2=12|V3=1.25|V4=P");
    COptionChain chain;
    chain.Build(t.ids, t.Reader());
    ASSERT_EQ(2, chain.GetStrikeCount());
    EXPECT_EQ(CString("1.25"), chain.GetStrike(0)->strKey);
    // Strike 1.5 is traded in both months. The year counts before the month, so 12 of 2004
    // precedes 01 of 2005.
    EXPECT_EQ("2004/12 2005/01", Rows(chain.GetStrike(1), FALSE));
    EXPECT_EQ("1.25 1.5", Rows(chain.GetMonth(0), TRUE));
}

TEST(OptionChain, RotationAndScrollingSteps)
{
    // 10 rows, 4 visible: 0, 4, 6, 0
    int f = 0;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        seen.push_back(f);
        // A full step from 4 would start at 8 and show only two rows, so it stops at 10 - 4 = 6,
        // the last full page. From there it goes back to 0.
        f = COptionChain::NextRotationRow(f, 10, 4);
    }
    EXPECT_EQ((std::vector<int>{0, 4, 6, 0}), seen);
    EXPECT_EQ(2, COptionChain::NextRotationRow(2, 4, 4)) << "all rows fit: nothing changes";
    struct Case { int code, first, count, visible, thumb, expected; } cases[] = {
        {SB_PAGEDOWN, 4, 10, 4, 0, 6}, {SB_PAGEDOWN, 6, 10, 4, 0, 6}, {SB_PAGEUP, 3, 10, 4, 0, 0},
        {SB_LINEDOWN, 6, 10, 4, 0, 6}, {SB_LINEDOWN, 5, 10, 4, 0, 6},  {SB_LINEUP, 0, 10, 4, 0, 0},
        {SB_THUMBTRACK, 1, 10, 4, 5, 5}, {SB_ENDSCROLL, 3, 10, 4, 0, 3}, {SB_PAGEDOWN, 0, 3, 4, 0, 0}};
    // The result stays between 0 and count - visible: page down from 4 gives 6 and not 8, page up
    // from 3 gives 0 and not -1. With 3 rows and 4 visible the upper limit would be negative, and
    // the result is 0.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, COptionChain::ScrollRow(c.code, c.first, c.count, c.visible, c.thumb)) << c.code;
}

TEST(OptionChain, SortingMovesCallAndPutTogetherAndKeepsRowsWithoutValueLast)
{
    COptionItem items[8];
    COptionView view;
    for (int i = 0; i < 4; ++i)
    {
        // Calls get positions 0 to 3 and puts 4 to 7, so the partner of call n is put n + 4. The
        // view holds pointers into this array, which must outlive it.
        items[i].nPosition = i;
        items[4 + i].nPosition = 4 + i;
        view.calls.push_back(&items[i]);
        view.puts.push_back(&items[4 + i]);
    }
    // Ascending gives the calls 2, 0, 3, 1 and descending 3, 0, 2, 1: the row without a value
    // stays at the end both ways.
    const std::vector<double> keys = {20, QUOTESORT_NOVALUE, 5, 30};
    COptionView up = view;
    COptionChain::SortView(up, keys, FALSE);
    EXPECT_EQ(2, up.calls[0]->nPosition);
    EXPECT_EQ(6, up.puts[0]->nPosition);
    EXPECT_EQ(1, up.calls[3]->nPosition) << "no value last ascending";
    COptionView down = view;
    COptionChain::SortView(down, keys, TRUE);
    EXPECT_EQ(3, down.calls[0]->nPosition);
    EXPECT_EQ(7, down.puts[0]->nPosition);
    EXPECT_EQ(1, down.calls[3]->nPosition) << "no value last descending";
}

} // namespace
