// The option strategy rules: default legs for the present price and the candidate leg sets.
#include <gtest/gtest.h>

#include "RuleBase.h"

#include <FutOptSymbol.h>
#include <StockMgr2.h>
#include <ovTrade.h>

#include "OptionSeriesFixture.h"

#include <memory>
#include <string>

namespace {

// A leg as text: action, strike, C or P, 'f' for the far month; "Bfut" for the future.
std::string LegText(const CStrategyPack& pack, int i)
{
    // The contract may be NULL, and every later step reads through it, so it is fetched once and
    // tested first.
    const CSymbolInfoFutOpt* p = pack.GetLeg(i);
    // The action is stored as the character itself, 'B' or 'S' in these tests, so it opens the
    // text even when the leg has no contract.
    std::string s(1, (char)pack.GetAction(i));
    // A missing contract becomes "B?" or "S?", which shows up as a readable mismatch in the
    // comparison instead of a crash.
    if (p == NULL)
        return s + "?";
    if (!p->IsOption())
        return s + "fut";
    s += (LPCSTR)p->m_strStrike;
    s += p->IsCall() ? "C" : "P";
    // The far month is told by the year alone: any option outside 2026 gets the 'f'. The expected
    // texts hold only while the fixture puts its near month in 2026 and its far month in another
    // year.
    if (p->m_nYear != 2026)
        s += "f";
    return s;
}

// Joins the legs in stored order, so comparing the text also checks the order. CRule07 shows the
// difference: its default is "B7100Cf S7000C", its candidate "S7000C B7100Cf".
std::string PackText(const CStrategyPack& pack)
{
    std::string s;
    for (int i = 0; i < pack.GetLegCount(); ++i)
        s += (i ? " " : "") + LegText(pack, i);
    return s;
}

// Joins the candidates in list order and puts '*' before each pack with a nonzero marker. One
// comparison therefore checks the count, the order, the legs and the mark; an empty list gives "".
std::string PacksText(const CStrategyPackVector& packs)
{
    std::string s;
    // One operand has to be a std::string, because two character pointers cannot be added.
    for (INT_PTR i = 0; i < packs.GetSize(); ++i)
        s += (i ? " | " : "") + std::string(packs[i]->m_nMarker ? "*" : "") + PackText(*packs[i]);
    return s;
}

// Creates a rule from its class name and hands it to the caller, who owns it. An unknown name, or
// a class not derived from CRuleBase, gives nullptr.
std::unique_ptr<CRuleBase> MakeRule(const char* pszClass)
{
    // FromName finds only classes whose MFC run-time class information is linked into the test,
    // and CreateObject needs a class that supports dynamic creation.
    CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CRuleBase)))
        return nullptr;
    std::unique_ptr<CRuleBase> rule(static_cast<CRuleBase*>(pClass->CreateObject()));
    // Each rule starts on this symbol; a test that needs another one calls SetSymbol again.
    rule->SetSymbol("TXO00.TF");
    return rule;
}

// Near and far months of strikes 6900, 7000, 7100 (calls and puts), the futures and S.
class StrategyRulesTest : public ::testing::Test
{
protected:
    // The three strikes stay the same; only the price, the number of months and the futures vary.
    // A leg below 6900 or above 7100 therefore cannot be found in this market.
    void Market(int nPrice, int nMonths = 2, BOOL bFutures = TRUE) { fx.SetSeries(6900, 7100, 100, nMonths, bFutures, 7000, nPrice); }
    COptionSeriesFixture fx;
};

struct RuleCase
{
    const char* pszClass;
    // Expected answer of UsesStrikeSpacing. In the table it is TRUE exactly for the rules whose
    // legs lie on different strikes.
    BOOL bSpacing;
    const char* pszDefault;    // legs at S = 7050
    const char* pszList100;    // candidates with spacing 100, '*' on the marked one
};

// At S = 7050 the strike below is 7000 and the one above is 7100. With three strikes, a rule on
// one strike has three candidates, a rule on two strikes 100 apart has two, and CRule24, which
// spans three, has one. The '*' stands on the candidate with the default's legs even where the
// order differs, as in CRule07.
const RuleCase kRules[] = {
    {"CRule00", FALSE, "B7000C", "B6900C | *B7000C | B7100C"},
    {"CRule01", FALSE, "S7000P", "S6900P | *S7000P | S7100P"},
    {"CRule02", TRUE, "S7100C B7000C", "S7000C B6900C | *S7100C B7000C"},
    {"CRule03", TRUE, "B7000P S7100P", "B6900P S7000P | *B7000P S7100P"},
    {"CRule04", FALSE, "B7000C S7000P", "B6900C S6900P | *B7000C S7000P | B7100C S7100P"},
    {"CRule05", TRUE, "B7100C B7100C S7000C", "B7000C B7000C S6900C | *B7100C B7100C S7000C"},
    {"CRule06", TRUE, "B7000Cf S7100C", "B6900Cf S7000C | *B7000Cf S7100C"},
    {"CRule07", TRUE, "B7100Cf S7000C", "S6900C B7000Cf | *S7000C B7100Cf"},
    {"CRule08", TRUE, "B7100Cf B7100Cf S7000C", "B7000Cf B7000Cf S6900C | *B7100Cf B7100Cf S7000C"},
    {"CRule09", FALSE, "B7100Cf S7100C", "B6900Cf S6900C | B7000Cf S7000C | *B7100Cf S7100C"},
    {"CRule010", FALSE, "Bfut S7100C", "Bfut S6900C | Bfut S7000C | *Bfut S7100C"},
    {"CRule10", FALSE, "B7100P", "B6900P | B7000P | *B7100P"},
    {"CRule11", FALSE, "S7100C", "S6900C | S7000C | *S7100C"},
    {"CRule12", TRUE, "B7100P S7000P", "B7000P S6900P | *B7100P S7000P"},
    {"CRule13", TRUE, "B7100C S7000C", "B7000C S6900C | *B7100C S7000C"},
    {"CRule14", FALSE, "S7100C B7100P", "S6900C B6900P | S7000C B7000P | *S7100C B7100P"},
    {"CRule15", TRUE, "B7000P B7000P S7100P", "B6900P B6900P S7000P | *B7000P B7000P S7100P"},
    {"CRule16", TRUE, "B7100Pf S7000P", "B7000Pf S6900P | *B7100Pf S7000P"},
    {"CRule17", TRUE, "B7000Pf S7100P", "B6900Pf S7000P | *B7000Pf S7100P"},
    {"CRule18", TRUE, "B7000Pf B7000Pf S7100P", "B6900Pf B6900Pf S7000P | *B7000Pf B7000Pf S7100P"},
    {"CRule19", FALSE, "B7000Pf S7000P", "B6900Pf S6900P | *B7000Pf S7000P | B7100Pf S7100P"},
    {"CRule110", FALSE, "Sfut S7000P", "Sfut S6900P | *Sfut S7000P | Sfut S7100P"},
    {"CRule20", FALSE, "S7000C S7000P", "S6900C S6900P | *S7000C S7000P | S7100C S7100P"},
    {"CRule21", TRUE, "S7000C S7100P", "S6900C S7000P | *S7000C S7100P"},
    {"CRule22", FALSE, "S7000C B7000Cf", "S6900C B6900Cf | *S7000C B7000Cf | S7100C B7100Cf"},
    {"CRule23", FALSE, "S7100P B7100Pf", "S6900P B6900Pf | S7000P B7000Pf | *S7100P B7100Pf"},
    {"CRule24", TRUE, "S7000C B6900C S7000P B7100P", "*S7000C B6900C S7000P B7100P"},
    {"CRule25", TRUE, "S7000C B6900C S7100P B7200P", ""},
    {"CRule26", TRUE, "B7000C S7100C S7100C", "B6900C S7000C S7000C | *B7000C S7100C S7100C"},
    {"CRule27", TRUE, "B7100P S7000P S7000P", "B7000P S6900P S6900P | *B7100P S7000P S7000P"},
    {"CRule30", FALSE, "B7000C B7000P", "B6900C B6900P | *B7000C B7000P | B7100C B7100P"},
    {"CRule31", TRUE, "B7000C B7100P", "B6900C B7000P | *B7000C B7100P"},
    {"CRule32", TRUE, "B7100Cf S7100C B7000Pf S7000P", "B7000Cf S7000C B6900Pf S6900P | *B7100Cf S7100C B7000Pf S7000P"},
};

TEST_F(StrategyRulesTest, EveryRuleBuildsItsLegsAndListsItsCandidatesAt7050)
{
    Market(7050);
    for (const RuleCase& c : kRules)
    {
        SCOPED_TRACE(c.pszClass);
        std::unique_ptr<CRuleBase> rule = MakeRule(c.pszClass);
        // Ends the whole test at the first name that gives no rule, since the lines below
        // dereference it.
        ASSERT_NE(nullptr, rule);
        EXPECT_STREQ(c.pszClass, rule->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(c.bSpacing, rule->UsesStrikeSpacing());
        // The result is kept rather than asserted at once because CRule25 is expected to fail
        // where the other rules succeed.
        const bool bBuilt = rule->BuildDefaultPack() != FALSE;
        // The condor needs strikes beyond the three listed.
        if (strcmp(c.pszClass, "CRule25") == 0)
        {
            EXPECT_FALSE(bBuilt);
            // Neither text of the CRule25 row is compared here: its B7200P lies past the highest
            // strike, 7100.
            continue;
        }
        EXPECT_TRUE(bBuilt);
        EXPECT_EQ(c.pszDefault, PackText(rule->GetDefaultPack()));
        CStrategyPackVector packs;
        EXPECT_TRUE(rule->ListPacks(100, &packs));
        EXPECT_EQ(c.pszList100, PacksText(packs));
    }
}

TEST_F(StrategyRulesTest, CondorOnWiderStrikesFindsItsWingsAndItsDefault)
{
    // Six strikes and one month. Around a sold call at K the condor needs K-100, K+100 and K+200,
    // so K runs from 6900 (wing at 6800) to 7100 (wing at 7300), which gives the three candidates
    // below. The price 7050 puts the default at K = 7000.
    fx.SetSeries(6800, 7300, 100, 1, TRUE, 7000, 7050);
    std::unique_ptr<CRuleBase> rule = MakeRule("CRule25");
    ASSERT_TRUE(rule->BuildDefaultPack());
    EXPECT_EQ("S7000C B6900C S7100P B7200P", PackText(rule->GetDefaultPack()));
    CStrategyPackVector packs;
    ASSERT_TRUE(rule->ListPacks(100, &packs));
    EXPECT_EQ("S6900C B6800C S7000P B7100P | *S7000C B6900C S7100P B7200P | S7100C B7000C S7200P B7300P",
              PacksText(packs));
}

TEST_F(StrategyRulesTest, PriceOnAStrikeCountsAsNotAbove)
{
    // A strike equal to the price belongs to the lower side. The call is bought at 7000 and the
    // put at the next strike, 7100, the same legs as at 7050.
    Market(7000);
    std::unique_ptr<CRuleBase> buy = MakeRule("CRule00");
    ASSERT_TRUE(buy->BuildDefaultPack());
    EXPECT_EQ("B7000C", PackText(buy->GetDefaultPack()));
    std::unique_ptr<CRuleBase> put = MakeRule("CRule10");
    ASSERT_TRUE(put->BuildDefaultPack());
    EXPECT_EQ("B7100P", PackText(put->GetDefaultPack()));
}

TEST_F(StrategyRulesTest, NoPriceFailsTheSingleBuysButNotTheRulesAboveS)
{
    // At price 0 all three strikes lie above S. CRule02 also needs a strike that is not above and
    // finds none. CRule10 takes its strike above S at 7050, yet it is expected to fail without a
    // price.
    Market(0);
    EXPECT_FALSE(MakeRule("CRule00")->BuildDefaultPack());
    EXPECT_FALSE(MakeRule("CRule10")->BuildDefaultPack());
    EXPECT_FALSE(MakeRule("CRule02")->BuildDefaultPack());
    std::unique_ptr<CRuleBase> sell = MakeRule("CRule11");
    ASSERT_TRUE(sell->BuildDefaultPack());
    // The sold call takes the first strike above S, which at price 0 is the lowest one listed.
    EXPECT_EQ("S6900C", PackText(sell->GetDefaultPack()));
    // Prices do not fail a listing.
    CStrategyPackVector packs;
    EXPECT_TRUE(MakeRule("CRule00")->ListPacks(0, &packs));
    // All three strikes are listed, but none carries '*', because without a price there is no
    // default to match.
    EXPECT_EQ("B6900C | B7000C | B7100C", PacksText(packs));
}

TEST_F(StrategyRulesTest, OneMonthFailsTheTwoMonthRules)
{
    // Only the near month exists here. The names below are the rows of kRules that have an 'f'
    // leg; a new rule with a far leg has to be added to both.
    Market(7050, 1);
    const char* twoMonths[] = {"CRule06", "CRule07", "CRule08", "CRule09", "CRule16", "CRule17",
                               "CRule18", "CRule19", "CRule22", "CRule23", "CRule32"};
    for (const char* psz : twoMonths)
    {
        SCOPED_TRACE(psz);
        std::unique_ptr<CRuleBase> rule = MakeRule(psz);
        EXPECT_FALSE(rule->BuildDefaultPack());
        CStrategyPackVector packs;
        EXPECT_FALSE(rule->ListPacks(100, &packs));
        EXPECT_EQ(0, packs.GetSize());
    }
    // A rule that stays in the near month still builds in the same market, so the failures above
    // come from the missing month and not from the setup.
    EXPECT_TRUE(MakeRule("CRule02")->BuildDefaultPack());
}

TEST_F(StrategyRulesTest, EmptyFuturesTableFailsTheFuturesRules)
{
    // Both option months are present and only the futures are left out. These two rules are the
    // ones in kRules with a "fut" leg.
    Market(7050, 2, FALSE);
    for (const char* psz : {"CRule010", "CRule110"})
    {
        SCOPED_TRACE(psz);
        std::unique_ptr<CRuleBase> rule = MakeRule(psz);
        EXPECT_FALSE(rule->BuildDefaultPack());
        CStrategyPackVector packs;
        EXPECT_FALSE(rule->ListPacks(0, &packs));
        EXPECT_EQ(0, packs.GetSize());
    }
}

TEST_F(StrategyRulesTest, NoSeriesOrNoQuoteFailsAndNothingIsListed)
{
    Market(7050);
    std::unique_ptr<CRuleBase> rule = MakeRule("CRule02");
    rule->SetSymbol("MXO00.TF");
    EXPECT_FALSE(rule->BuildDefaultPack());
    CStrategyPackVector packs;
    // The failed listing must leave the list empty, because the same list is filled and counted
    // again below.
    EXPECT_FALSE(rule->ListPacks(100, &packs));
    EXPECT_EQ(0, packs.GetSize());
    EXPECT_FALSE(rule->ListPacks(100, NULL));
    // Without its pooled quote the default fails, the listing does not.
    rule->SetSymbol("TXO00.TF");
    // The entry is removed after SetSymbol, since setting the symbol is what pools it.
    StockMgr().DelPoolStockKey("TXO00.TF");
    EXPECT_FALSE(rule->BuildDefaultPack());
    EXPECT_TRUE(rule->ListPacks(100, &packs));
    EXPECT_EQ(2, packs.GetSize());
    // Puts the entry back before the rule is destroyed, because the rule gives up its pooled
    // symbol at that point.
    StockMgr().AddPoolStockKey("TXO00.TF");
}

TEST_F(StrategyRulesTest, RepeatedBuildsKeepExactlyTheRulesLegs)
{
    Market(7050);
    for (const char* psz : {"CRule05", "CRule24", "CRule32"})
    {
        std::unique_ptr<CRuleBase> rule = MakeRule(psz);
        ASSERT_TRUE(rule->BuildDefaultPack());
        // The leg count after one build is the reference. A build that appended instead of
        // replacing would give CRule05 nine legs after three builds instead of three.
        const int n = rule->GetDefaultPack().GetLegCount();
        ASSERT_TRUE(rule->BuildDefaultPack());
        ASSERT_TRUE(rule->BuildDefaultPack());
        EXPECT_EQ(n, rule->GetDefaultPack().GetLegCount()) << psz;
        // The actions are held in an array beside the legs, so both must keep the same length for
        // GetAction(i) to belong to GetLeg(i).
        EXPECT_EQ(n, rule->GetDefaultPack().m_actions.GetSize()) << psz;
    }
}

TEST_F(StrategyRulesTest, RatioRuleHoldsItsContractTwice)
{
    Market(7050);
    std::unique_ptr<CRuleBase> rule = MakeRule("CRule05");
    ASSERT_TRUE(rule->BuildDefaultPack());
    const CStrategyPack& pack = rule->GetDefaultPack();
    ASSERT_EQ(3, pack.GetLegCount());
    // Pointers are compared: a ratio of two is held as the same contract object in two legs, not
    // as a quantity.
    EXPECT_EQ(pack.GetLeg(0), pack.GetLeg(1));
    EXPECT_EQ(pack.GetAction(0), pack.GetAction(1));
    EXPECT_NE(pack.GetLeg(0), pack.GetLeg(2));
}

TEST_F(StrategyRulesTest, ButterflyCentredOnTheLowestCallBuildsNothing)
{
    // With S = 6900 the centre is 6900 and the lower wing would be 6800, which is not listed. The
    // listing still finds the centre 7000 with wings 6900 and 7100, unmarked because there is no
    // default.
    Market(6900);
    std::unique_ptr<CRuleBase> rule = MakeRule("CRule24");
    EXPECT_FALSE(rule->BuildDefaultPack());
    CStrategyPackVector packs;
    EXPECT_TRUE(rule->ListPacks(100, &packs));
    EXPECT_EQ("S7000C B6900C S7000P B7100P", PacksText(packs));
}

TEST_F(StrategyRulesTest, SpreadCandidatesNeedTheirPartnerAtTheSpacing)
{
    fx.SetSeries(9500, 10500, 100, 1, TRUE, 10000, 10050);
    std::unique_ptr<CRuleBase> rule = MakeRule("CRule02");
    CStrategyPackVector packs;
    ASSERT_TRUE(rule->ListPacks(500, &packs));
    // Eleven calls; the last five have no call 500 above them.
    ASSERT_EQ(6, packs.GetSize());
    EXPECT_EQ("S10000C B9500C", PackText(*packs[0]));
    EXPECT_EQ("S10500C B10000C", PackText(*packs[5]));
    // 9,900 and 10,000 order as numbers.
    std::unique_ptr<CRuleBase> fly = MakeRule("CRule24");
    ASSERT_TRUE(fly->BuildDefaultPack());
    // The centre has five digits and its lower wing four. Ordered as text, "10000" would come
    // before "9900" and the neighbours would be wrong.
    EXPECT_EQ("S10000C B9900C S10000P B10100P", PackText(fly->GetDefaultPack()));
}

TEST_F(StrategyRulesTest, ThePackComparisonIgnoresLegOrderAndMarker)
{
    Market(7050);
    CStrategyPack a, b;
    a.AddLeg(COptionSeriesFixture::OptionOf(7100, 1, 1), 'B');
    a.AddLeg(COptionSeriesFixture::OptionOf(7000, 1, 0), 'S');
    b.AddLeg(COptionSeriesFixture::OptionOf(7000, 1, 0), 'S');
    b.AddLeg(COptionSeriesFixture::OptionOf(7100, 1, 1), 'B');
    b.m_nMarker = 1;
    EXPECT_TRUE(a == b);
    // The same contract twice is not the same as two different ones.
    CStrategyPack c, d;
    // With X and Y for the two contracts, c is X X Y and d is X Y Y, all bought. Both have three
    // legs and each leg of one occurs in the other, so only counting the repeats tells them apart.
    c.AddLeg(a.GetLeg(0), 'B');
    c.AddLeg(a.GetLeg(0), 'B');
    c.AddLeg(a.GetLeg(1), 'B');
    d.AddLeg(a.GetLeg(0), 'B');
    d.AddLeg(a.GetLeg(1), 'B');
    d.AddLeg(a.GetLeg(1), 'B');
    EXPECT_FALSE(c == d);
}

TEST_F(StrategyRulesTest, EveryConfiguredNameResolvesAndTheBaseAnswersNothing)
{
    Market(7050);
    for (const RuleCase& c : kRules)
        EXPECT_NE(nullptr, CRuntimeClass::FromName(c.pszClass)) << c.pszClass;
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CRule33"));
    // The base class can be created and takes a symbol, but without a rule of its own it builds
    // and lists nothing, even in a market where the derived rules succeed.
    CRuleBase base;
    EXPECT_TRUE(base.SetSymbol("TXO00.TF"));
    EXPECT_FALSE(base.UsesStrikeSpacing());
    EXPECT_FALSE(base.BuildDefaultPack());
    CStrategyPackVector packs;
    EXPECT_FALSE(base.ListPacks(100, &packs));
    EXPECT_EQ(0, packs.GetSize());
}

TEST_F(StrategyRulesTest, TheUnderlyingStaysPooledWhileSet)
{
    Market(7050);
    const int n = StockMgr().GetPoolCount();
    {
        // The inner scope destroys the rule before the final count, so that count covers the
        // release on destruction as well as the one on a symbol change.
        std::unique_ptr<CRuleBase> rule = MakeRule("CRule02");
        EXPECT_NE(nullptr, StockMgr().GetPoolStockKey("TXO00.TF"));
        rule->SetSymbol("TXF00.TF");
        EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey("TXO00.TF"));
    }
    EXPECT_EQ(n, StockMgr().GetPoolCount());
}

} // namespace
