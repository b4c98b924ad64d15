// The trade-view configuration: groups and menu popups chosen by trade kind from resource 144,
// the home group, and the shipped document's views.
#include "Big5Text.h"
#include "TradeLayoutConfig.h"
#include "TradeTags.h"

#include <gtest/gtest.h>
#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Nodes returned by GetSection and FindGroup are held here and deleted at the end of their scope.
// The nodes handed to the ForEachSection callbacks stay raw pointers and are not deleted here.
typedef std::unique_ptr<CXTPPropExchangeXMLNode> NodePtr;

// Copies the converted bytes, so the tables below can keep and join the captions after the Big5
// temporary is gone.
std::string B5(const wchar_t* psz)
{
    return (LPCSTR)Big5(psz);
}

// Collects the IDs in the order ForEachSection visits the groups, so comparing the vectors checks
// order as well as content. A group without an ID appears as 0 instead of being dropped.
std::vector<int> GroupIds(CTradeLayoutConfig& config)
{
    std::vector<int> ids;
    config.ForEachSection(TAG_GroupDoc, [&](CXTPPropExchangeXMLNode* group) {
        int nId = 0;
        PX_Int(group, TAG_ID, nId, 0);
        ids.push_back(nId);
        return TRUE;
    });
    return ids;
}

// "section:popup" of every menu popup, in order.
std::vector<std::string> Popups(CTradeLayoutConfig& config)
{
    // The sections are taken in the order of this list, whatever their order in the document. Only
    // the popups inside one section follow document order.
    std::vector<std::string> out;
    for (const char* pszSection : {TAG_Trade, TAG_Query, TAG_Book, TAG_Other})
    {
        NodePtr section(config.GetMenuNode()->GetSection(pszSection));
        // A document need not have all four sections: the one in
        // GroupsAndPopupsWithoutTypeAlwaysStay has only Trade. An absent section adds nothing to
        // the list.
        if (section == nullptr)
            continue;
        section->ForEachSection("PopupMenu", [&](CXTPPropExchangeXMLNode* popup) {
            CString strText;
            PX_String(popup, TAG_Text, strText, "");
            out.push_back(std::string(pszSection) + ":" + (LPCSTR)strText);
            return TRUE;
        });
    }
    return out;
}

class TradeLayoutConfigTest : public testing::Test
{
protected:
    // The document text is static in CLayoutBuilder and outlives a test. Setting it to NULL keeps
    // a text chosen by one test from reaching the next, which may expect the resource.
    void TearDown() override { CLayoutBuilder::SetDocumentText(NULL); }
};

// Mask 1 skips 501 and 502 between 500 and 503, so the groups are filtered, not cut from a range.
// Mask 14 is 2+4+8, and mask 2 alone gives the same groups and popups. The "Other" popup is
// expected under each of the four masks.
TEST_F(TradeLayoutConfigTest, MaskChoosesGroupsAndPopupsOfTheResourceInDocumentOrder)
{
    // The certificate caption has a blank at both ends. The comparison is exact, so the blanks
    // belong to the expected text.
    const std::string stock = B5(L"證券交易"), futopt = B5(L"期權交易"),
                      overseas = B5(L"複委託交易"), cert = B5(L" 電子憑證 ");
    const struct
    {
        int nMask;
        std::vector<int> groups;
        std::vector<std::string> popups;
    } cases[] = {
        {1, {500, 503, 504, 505, 506},
         {"Trade:" + stock, "Query:" + B5(L"證券交易查詢"), "Book:" + B5(L"證券帳務"),
          "Other:" + cert}},
        {14, {501, 502, 507},
         {"Trade:" + futopt, "Query:" + B5(L"期權交易查詢"), "Book:" + B5(L"期權帳務"),
          "Other:" + cert}},
        {16, {509, 510},
         {"Trade:" + overseas, "Query:" + B5(L"複委託交易查詢"),
          "Book:" + B5(L"複委託帳務"), "Other:" + cert}},
        {2, {501, 502, 507},
         {"Trade:" + futopt, "Query:" + B5(L"期權交易查詢"), "Book:" + B5(L"期權帳務"),
          "Other:" + cert}},
    };
    for (const auto& c : cases)
    {
        // A new object for each mask, so no case can pass on content left by the one before.
        CTradeLayoutConfig config;
        ASSERT_TRUE(config.Load(c.nMask)) << c.nMask;
        EXPECT_EQ(c.nMask, config.GetLoadedMask());
        EXPECT_EQ(c.groups, GroupIds(config)) << c.nMask;
        EXPECT_EQ(c.popups, Popups(config)) << c.nMask;
    }
}

// A value written into the loaded tree serves as a marker: it survives a second Load(1), which
// shows the tree was kept, and is gone after Load(16), which shows it was built anew.
TEST_F(TradeLayoutConfigTest, TheSameMaskTwiceKeepsTheContentAnotherRebuildsIt)
{
    CTradeLayoutConfig config;
    ASSERT_TRUE(config.Load(1));
    // PX_Int writes while loading is off and reads while it is on. Loading must be switched back
    // on before the next reads, or they would store nRead instead of fetching the marker.
    config.SetLoading(FALSE);
    int nMark = 77;
    PX_Int(&config, "Mark", nMark, 0);
    config.SetLoading(TRUE);
    ASSERT_TRUE(config.Load(1));
    // Both the start value and the default are 0, so 77 can only come from the kept tree.
    int nRead = 0;
    PX_Int(&config, "Mark", nRead, 0);
    EXPECT_EQ(77, nRead);
    ASSERT_TRUE(config.Load(16));
    // nRead still holds 77 here, so the 0 expected next proves that the marker is missing and the
    // default was applied.
    PX_Int(&config, "Mark", nRead, 0);
    EXPECT_EQ(0, nRead);
    EXPECT_EQ((std::vector<int>{509, 510}), GroupIds(config));
}

TEST_F(TradeLayoutConfigTest, EmptyOrMissingPartsFailWithMaskZero)
{
    // The last text has both parts but another root name, so the root is checked as well as its
    // children.
    const char* const texts[] = {
        "",
        "<KWConfig><TradeMenu Text='m'/></KWConfig>",                 // no groups
        "<KWConfig><GroupDocs InitDoc='500'/></KWConfig>",            // no menu
        "<TradeView><GroupDocs/><TradeMenu/></TradeView>",            // not this document
    };
    for (const char* pszText : texts)
    {
        // The text has to be in place before Load, which reads it.
        CLayoutBuilder::SetDocumentText(pszText);
        CTradeLayoutConfig config;
        EXPECT_FALSE(config.Load(1)) << pszText;
        EXPECT_EQ(0, config.GetLoadedMask()) << pszText;
    }
}

// Mask 4 drops type 1 and type 16, which share no bit with it, and keeps the entries without a
// type. Popup c has type 6, that is 2+4, and stays because one common bit is enough; the values
// need not be equal.
TEST_F(TradeLayoutConfigTest, GroupsAndPopupsWithoutTypeAlwaysStay)
{
    CLayoutBuilder::SetDocumentText("<KWConfig><GroupDocs>"
                                    "<GroupDoc ID='500' type='1'/><GroupDoc ID='501'/><GroupDoc ID='509' type='16'/>"
                                    "</GroupDocs><TradeMenu><Trade Text='T'>"
                                    "<PopupMenu Text='a' type='1'/><PopupMenu Text='b'/><PopupMenu Text='c' type='6'/>"
                                    "</Trade></TradeMenu></KWConfig>");
    CTradeLayoutConfig config;
    ASSERT_TRUE(config.Load(4));
    EXPECT_EQ((std::vector<int>{501}), GroupIds(config));
    EXPECT_EQ((std::vector<std::string>{"Trade:b", "Trade:c"}), Popups(config));
}

// The home group goes to the end and gets ID 508 whether its text has no ID or another one, such
// as 7. DefaultHome='0' still appends it but leaves InitDoc at 500; a text without DefaultHome
// counts as the default home.
TEST_F(TradeLayoutConfigTest, HomeGroupIsAppendedAs508AndBecomesInitDocUnlessDefaultHomeIsZero)
{
    const struct
    {
        const char* pszHome;
        int nInitDoc;
    } cases[] = {
        {"<GroupDoc Description='Home' ViewCount='1'><View-0 Class='CViewCustomHome'/></GroupDoc>", 508},
        {"<GroupDoc DefaultHome='1' ID='7'/>", 508},
        {"<GroupDoc DefaultHome='0'/>", 500},
    };
    for (const auto& c : cases)
    {
        // Loaded afresh for each case, since a home group added earlier would stay in the list and
        // InitDoc would already be changed.
        CTradeLayoutConfig config;
        ASSERT_TRUE(config.Load(1));
        ASSERT_TRUE(config.AddHomeGroup(c.pszHome)) << c.pszHome;
        EXPECT_EQ((std::vector<int>{500, 503, 504, 505, 506, 508}), GroupIds(config)) << c.pszHome;
        int nInit = 0;
        PX_Int(&config, TAG_InitDoc, nInit, 0);
        EXPECT_EQ(c.nInitDoc, nInit) << c.pszHome;
        // AddHomeGroup has to leave the configuration in reading mode, because callers go on with
        // PX_Int reads as above.
        EXPECT_TRUE(config.IsLoading());
    }
    CTradeLayoutConfig config;
    ASSERT_TRUE(config.Load(1));
    // Neither an empty text nor a root other than GroupDoc is accepted, and the refusal must leave
    // the group list as it was.
    EXPECT_FALSE(config.AddHomeGroup(""));
    EXPECT_FALSE(config.AddHomeGroup("<Other/>"));
    EXPECT_EQ((std::vector<int>{500, 503, 504, 505, 506}), GroupIds(config));
}

TEST_F(TradeLayoutConfigTest, ShippedGroupsCarryTheirViewsFootersAndPairs)
{
    CTradeLayoutConfig config;
    // 31 is 1+2+4+8+16, the union of the masks used above, so the securities, futures and overseas
    // groups are all present at once.
    ASSERT_TRUE(config.Load(31));
    int nInit = 0;
    PX_Int(&config, TAG_InitDoc, nInit, 0);
    EXPECT_EQ(500, nInit);
    // Footers run from 5200 in document order; the overseas order views have 5300 and 5350, the
    // overseas trading group's sell, query, fill and reserved-order views 5252, 5249, 5250, 5253.
    std::vector<int> footers;
    std::vector<int> overseas;
    int nStrategies = 0;
    config.ForEachSection(TAG_GroupDoc, [&](CXTPPropExchangeXMLNode* group) {
        // With -1 as the default, a group without a view count runs the loop below zero times.
        int nCount = -1;
        PX_Int(group, TAG_ViewCount, nCount, -1);
        int nGroup = 0;
        PX_Int(group, TAG_ID, nGroup, 0);
        for (int n = 0; n < nCount; ++n)
        {
            CString strName;
            strName.Format("%s%d", TAG_ViewPrefix, n);
            NodePtr view(group->GetSection(strName));
            // A missing view is reported but does not end the walk. Its footer is not collected,
            // so the total checked below falls short as well.
            EXPECT_NE(nullptr, view);
            if (view == nullptr)
                continue;
            int nFooter = 0;
            PX_Int(view.get(), TAG_Footer, nFooter, 0);
            footers.push_back(nFooter);
            // From its third view on, group 509 has footers outside the running order. They are
            // kept apart for their own check and replaced by 5300, which the loop below skips.
            if (nGroup == 509 && n >= 2)
            {
                overseas.push_back(nFooter);
                footers.back() = 5300;
            }
            view->ForEachSection(TAG_Strategy, [&](CXTPPropExchangeXMLNode*) {
                ++nStrategies;
                return TRUE;
            });
        }
        return TRUE;
    });
    // An assertion, not an expectation, because footers.back() further down needs a list that is
    // not empty.
    ASSERT_EQ(68u, footers.size());
    int nExpected = 5200;
    // nExpected also advances over the skipped entries, so entry i must be 5200 + i. The last of
    // the 68 has index 67 and gives 5267.
    for (size_t i = 0; i < footers.size(); ++i, ++nExpected)
    {
        if (footers[i] == 5300 || footers[i] == 5350)
            continue;
        EXPECT_EQ(nExpected, footers[i]) << i;
    }
    EXPECT_EQ(5267, footers.back());
    EXPECT_EQ((std::vector<int>{5252, 5249, 5250, 5253}), overseas);
    EXPECT_EQ(33, nStrategies);

    NodePtr group(config.FindGroup(500));
    ASSERT_NE(nullptr, group);
    // In each point x is a group ID and y a view index in that group. {500, 2} is the third view,
    // whose caption in the list below is the order query; {500, 8} is the reserved-order query.
    const struct
    {
        const char* pszName;
        CPoint pt;
    } pairs[] = {{TAG_OrderView, {500, 0}}, {TAG_QueryView, {500, 2}}, {TAG_MatchView, {500, 3}},
                 {TAG_PreOrderView, {500, 8}}};
    for (const auto& p : pairs)
    {
        CPoint pt;
        // The default (-1, -1) matches no expected pair, so a missing attribute fails the check.
        PX_Point(group.get(), p.pszName, pt, CPoint(-1, -1));
        EXPECT_EQ(p.pt, pt) << p.pszName;
    }
    const wchar_t* const captions[] = {L"證券快捷下單", L"證券批次下單", L"證券委託查詢", L"證券成交回報",
                                       L"證券即時庫存", L"持股賣出", L"融券回補", L"當日沖銷", L"證券預約單查詢"};
    for (int n = 0; n < 9; ++n)
    {
        CString strName;
        strName.Format("View-%d", n);
        NodePtr view(group->GetSection(strName));
        ASSERT_NE(nullptr, view);
        CString strCaption;
        PX_String(view.get(), TAG_Description, strCaption, "");
        EXPECT_STREQ(Big5(captions[n]), strCaption) << n;
    }
    NodePtr strategy(config.FindGroup(502));
    ASSERT_NE(nullptr, strategy);
    NodePtr view1(strategy->GetSection("View-1"));
    ASSERT_NE(nullptr, view1);
    CString strLastRule;
    // Each row overwrites strLastRule, so after the walk it holds the rule of the last strategy
    // row of View-1.
    view1->ForEachSection(TAG_Strategy, [&](CXTPPropExchangeXMLNode* row) {
        PX_String(row, TAG_ClassRule, strLastRule, "");
        return TRUE;
    });
    EXPECT_STREQ("CRule110", strLastRule);
}

TEST_F(TradeLayoutConfigTest, ShippedCertificateItemsCarryOnlyPaths)
{
    CTradeLayoutConfig config;
    ASSERT_TRUE(config.Load(1));
    NodePtr other(config.GetMenuNode()->GetSection(TAG_Other));
    ASSERT_NE(nullptr, other);
    std::vector<std::string> params;
    std::vector<int> footers;
    other->ForEachSection("PopupMenu", [&](CXTPPropExchangeXMLNode* popup) {
        popup->ForEachSection("MenuItem", [&](CXTPPropExchangeXMLNode* item) {
            CString strParam, strClass;
            // -1 is none of the expected footers, so an item without one shows up in the
            // comparison.
            int nFooter = -1;
            PX_String(item, TAG_Param, strParam, "");
            PX_String(item, TAG_Class, strClass, "");
            PX_Int(item, TAG_Footer, nFooter, -1);
            EXPECT_STREQ("CMenuCAHandler", strClass);
            params.push_back((LPCSTR)strParam);
            footers.push_back(nFooter);
            return TRUE;
        });
        return TRUE;
    });
    EXPECT_EQ((std::vector<int>{7002, 7005, 7006}), footers);
    ASSERT_EQ(3u, params.size());
    // The parameters are compared as stored: they start with a slash and name no host, and the %s
    // places are still unfilled.
    EXPECT_EQ("/talor/page_602_1_2.fs", params[0]);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ("/login/CustomerValidate.jsp?idno=%s&logindate=%s&logintime=%s&code=%s", params[i]);
    CString strMenuText;
    PX_String(config.GetMenuNode(), TAG_Text, strMenuText, "");
    EXPECT_STREQ(Big5(L"交易選單"), strMenuText);
}

} // namespace
