// The fixed-page view through the real chain: the feed peer serving the page symbol "TWD" and its
// rows, the market-data object with the history data's page record and template, the client
// library, the manager and the quote-data manager; a row changed at the peer reaches its element.
#include "FeedViewFixture.h"

#include <gtest/gtest.h>

#include "AppContext.h"
#include "HtmlElementProp.h"
#include "ModuleDocView.h"
#include "ModuleViews.h"
#include "PageTestHost.h"
#include "SysParam.h"
#include "TestPump.h"

namespace {

const char kFixKey[] = "panes:0001:SESS77:9";

CColorSet g_fixFeedColors;
CColorSet* LookUpFixFeedColors(CWnd*)
{
    return &g_fixFeedColors;
}

// A property of a page element, read through the document; "<none>" without one.
CString ElementProp(CFixViewWnd* pView, const char* pszID, const wchar_t* pszProp)
{
    CString strOut = "<none>";
    ReadHtmlElementProp(pView->GetHtmlCtrl().GetIWebBrowser2(), pszID, pszProp, strOut);
    return strOut;
}

class FixViewFeedTest : public FeedViewFixture<CFixViewWnd>
{
protected:
    FixViewFeedTest() : FeedViewFixture(kFixKey, LookUpFixFeedColors, {"--fix-pages"}) {}

    CString Text(const char* id) { return ElementProp(pView, id, L"innerText"); }
    CString Class(const char* id) { return ElementProp(pView, id, L"className"); }
};

} // namespace

TEST_F(FixViewFeedTest, ThePeersPageFillsTheTemplateAndFollowsARowChange)
{
    CPageLink link;
    link.Set(CPageLink::SchemeModule, "2", "TWD.TW");
    CView* pDocView = docView.Open(link, &host);
    ASSERT_NE(nullptr, pDocView);
    pView = new CFixViewWnd;
    ASSERT_TRUE(pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), pDocView, 2));
    pView->OnInitView();

    // Bound at once: the history data's page record (page 0, template in info data 31) and the
    // page's layout from the item (105 rows of 24 bytes).
    ASSERT_NE(nullptr, pView->GetStockKey());
    EXPECT_EQ(0, pView->GetPageValue(1));
    EXPECT_EQ(31, pView->GetPageValue(2));
    EXPECT_EQ(105, pView->GetFixPageAttr().nRows);
    EXPECT_EQ(24, pView->GetFixPageAttr().nRowLength);

    // The rows arrive with the page's pull and fill the template (a loaded machine may take long).
    ASSERT_TRUE(PumpUntil([&] { return Text("sp004") == "HKD 4.1320"; }, 60000))
        << (LPCTSTR)Text("sp001") << "|" << (LPCTSTR)Text("sp004");
    EXPECT_STREQ("USD 32.150", Text("sp001"));
    EXPECT_STREQ("tr", Class("sp001"));
    EXPECT_STREQ("JPY 0.2105", Text("sp002"));
    EXPECT_STREQ("tg", Class("sp002"));
    EXPECT_STREQ("", Class("sp004"));
    EXPECT_STREQ("<none>", Text("sp005")) << "the template has four rows";

    // A row changed at the peer (pushed as the page's update) reaches its element only.
    ASSERT_GT(stage.Peer().PushMessage("fixrow", "symbol=TWD&exch=1&row=2&text=EUR%2035.125&flag=2"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Text("sp003") == "EUR 35.125"; }, 60000)) << (LPCTSTR)Text("sp003");
    EXPECT_STREQ("tg", Class("sp003"));
    EXPECT_STREQ("USD 32.150", Text("sp001"));
    EXPECT_STREQ("JPY 0.2105", Text("sp002"));
}
