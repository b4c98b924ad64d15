// The symbol-attribute view through the real chain: the history data's attribute document (block
// 15) of 2330.TW under the quote line, from the market-data object over the client library.
#include "FeedViewFixture.h"

#include <gtest/gtest.h>

#include "AppContext.h"
#include "BaseAttrViewWnd.h"
#include "ModuleDocView.h"
#include "PageTestHost.h"
#include "SysParam.h"
#include "TestPump.h"

namespace {

const char kAttrKey[] = "panes:0001:SESS78:9";

CColorSet g_attrFeedColors;
CColorSet* LookUpAttrFeedColors(CWnd*)
{
    return &g_attrFeedColors;
}

class AttrViewFeedTest : public FeedViewFixture<CBaseAttrViewWnd>
{
protected:
    AttrViewFeedTest() : FeedViewFixture(kAttrKey, LookUpAttrFeedColors) {}
};

} // namespace

TEST_F(AttrViewFeedTest, TheHistoryDatasAttributeDocumentFillsThePanel)
{
    CPageLink link;
    link.Parse("module://7?2330.TW");
    CView* pDocView = docView.Open(link, &host);
    ASSERT_NE(nullptr, pDocView);
    CRuntimeClass* pClass = CovDoc::GetModuleViewClass(7);
    ASSERT_NE(nullptr, pClass);
    pView = static_cast<CBaseAttrViewWnd*>(pClass->CreateObject());
    ASSERT_TRUE(pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), pDocView, 2));

    // The document's lines, Big5 as the history data holds them, in the panel's page.
    const CString strCompany("\xA5\x78\xBF\x6E\xB9\x71 2330");   // 台積電 2330
    CString strDoc;
    EXPECT_TRUE(PumpUntil(
        [&] {
            pView->GetHtmlPanel().GetHtmlCtrl().GetHtmlDocContent(strDoc);
            return strDoc.Find(strCompany) >= 0;
        },
        60000))
        << (LPCTSTR)strDoc;
    EXPECT_GE(strDoc.Find("<p>"), 0);
}
