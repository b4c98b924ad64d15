// The page document's own rules that need no window: store names, module numbers, tool-tip
// text cutting, untitled names, URL checks.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ChildPaneSplitWnd.h"
#include "PageFrame.h"
#include "ovCommon.h"
#include "PageStore.h"
#include "ovDoc.h"

namespace {

TEST(PageStoreName, FolderPartsAreRefused)
{
    struct Case
    {
        const char* location;
        int result;
        const char* name;
    } cases[] = {
        {"[OVK.RCFILE]\\回報", 1, "回報"},
        {"[ovk.rcfile]\\x", 1, "x"},
        {"[OVK.RCFILE]許功蓋", 1, "許功蓋"},   // trail bytes 0x5C are no folder marks
        {"[OVK.RCFILE]\\..\\secret", -1, ""},
        {"[OVK.RCFILE]\\a\\b", -1, ""},
        {"[OVK.RCFILE]\\a/b", -1, ""},
        {"[OVK.RCFILE]\\c:x", -1, ""},
        {"[OVK.RCFILE]\\", -1, ""},
        {"C:\\pages\\a.ovp", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
    {
        CString strName;
        EXPECT_EQ(ParsePageStoreName(c.location, strName), c.result) << c.location;
        EXPECT_STREQ((LPCTSTR)strName, c.name) << c.location;
        EXPECT_STREQ((LPCTSTR)GetPageStoreName(c.location), c.name) << c.location;
    }
}

TEST(PageStoreName, RefusedNamesReadAndWriteNothing)
{
    CString strText;
    EXPECT_FALSE(LoadStorePageText("..\\x", strText));
    EXPECT_EQ(ovGetErrCode(), 35059u);
    CMemFile file;
    file.Write("<Page/>", 7);
    EXPECT_FALSE(SaveStorePage("a\\b", file));
    EXPECT_EQ(ovGetErrCode(), 35061u);
}

TEST(PageDocModules, NumbersAndValidity)
{
    struct Case
    {
        const char* text;
        BOOL parses;
        int number;
        BOOL valid;
    } cases[] = {
        {"0", TRUE, 0, TRUE}, {"1", TRUE, 1, FALSE}, {"2", TRUE, 2, TRUE}, {"14", TRUE, 14, TRUE},
        {"15", TRUE, 15, FALSE}, {"", FALSE, 0, FALSE}, {"-1", FALSE, 0, FALSE},
        {"5x", FALSE, 0, FALSE}, {"99999999999", FALSE, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        int n = -7;
        EXPECT_EQ(CovDoc::ParseModuleNumber(c.text, n), c.parses) << c.text;
        if (c.parses)
        {
            EXPECT_EQ(n, c.number) << c.text;
            EXPECT_EQ(CovDoc::IsValidModuleNumber(n), c.valid) << c.text;
            // Module 14's view is the panes library's, found by name: not linked here.
            EXPECT_EQ(CovDoc::GetModuleViewClass(n) != NULL, c.valid && n != 14) << c.text;
        }
    }
    // Without an application object no module is allowed.
    EXPECT_FALSE(CovDoc::CheckModuleRights(5, "5"));
}

// The tool-tip buffer holds 79 bytes and the terminator; a Big5 character that would cross
// the end is left out whole.
TEST(PageDocToolTip, TextIsCutWithoutSplittingABig5Character)
{
    char buf[80];
    CString strAscii('a', 100);
    CovDoc::CopyTipText(buf, sizeof(buf), strAscii);
    EXPECT_EQ(strlen(buf), 79u);

    CString strBig5 = "a";
    for (int i = 0; i < 50; i++)
        strBig5 += "中";   // "a" + 100 bytes: 39 characters fit after the "a"
    memset(buf, 'x', sizeof(buf));
    CovDoc::CopyTipText(buf, sizeof(buf), strBig5);
    EXPECT_EQ(strlen(buf), 79u);
    CString strExpected = "a";
    for (int i = 0; i < 39; i++)
        strExpected += "中";
    EXPECT_STREQ(buf, (LPCTSTR)strExpected);

    CString strEven;
    for (int i = 0; i < 50; i++)
        strEven += "中";   // 100 bytes: only 39 whole characters (78 bytes) fit
    CovDoc::CopyTipText(buf, sizeof(buf), strEven);
    EXPECT_EQ(strlen(buf), 78u);

    CovDoc::CopyTipText(buf, sizeof(buf), "非鎖定模式");
    EXPECT_STREQ(buf, "非鎖定模式");
}

TEST(PageDocNames, UntitledNamesWrapAfter9999)
{
    CovDoc::ResetUntitledCounter(9998);
    EXPECT_STREQ((LPCTSTR)CovDoc::NextUntitledName(), "未命名9998");
    EXPECT_STREQ((LPCTSTR)CovDoc::NextUntitledName(), "未命名9999");
    EXPECT_STREQ((LPCTSTR)CovDoc::NextUntitledName(), "未命名1");
    EXPECT_STREQ((LPCTSTR)CovDoc::NextUntitledName(), "未命名2");
    CovDoc::ResetUntitledCounter();
    EXPECT_STREQ((LPCTSTR)CovDoc::MakeNewPageLink(), "page://");
    EXPECT_STREQ((LPCTSTR)CovDoc::MakeEmptyModuleLink(), "module://0");
}

TEST(PageDocUrls, WebLocationsAndReportModes)
{
    EXPECT_TRUE(CovDoc::IsValidWebLocation("www.example.com/a?b=1"));
    EXPECT_FALSE(CovDoc::IsValidWebLocation(""));
    EXPECT_TRUE(IsValidUrl("http://x"));
    EXPECT_FALSE(IsValidUrl("not a url"));
    // Without an application object every mode sees the reports.
    EXPECT_TRUE(IsMatchReportAppMode(3));
}

TEST(PageDocLinks, TheWebAddressIsTheLocationWithItsQuery)
{
    struct Case { const char* location; const char* query; const char* url; const char* text; } cases[] = {
        {"www.example.com/news.asp", "id=7&k=2", "http://www.example.com/news.asp?id=7&k=2",
         "http://www.example.com/news.asp?id=7&k=2"},
        {"www.example.com/index.htm", "", "http://www.example.com/index.htm", "http://www.example.com/index.htm"},
    };
    for (const Case& c : cases)
    {
        CovDoc doc;
        doc.m_bAutoDelete = FALSE;
        EXPECT_STREQ((LPCTSTR)doc.GetUrl(), "") << "no address before a web link";
        CPageLink link;
        ASSERT_TRUE(link.Set(CPageLink::SchemeHttp, c.location, c.query));
        doc.SetPageLink(link);
        EXPECT_STREQ((LPCTSTR)doc.GetUrl(), c.url);
        EXPECT_STREQ((LPCTSTR)doc.GetLinkQuery(), c.query);
        const CPageLink copy = doc.GetPageLink();
        EXPECT_STREQ((LPCTSTR)copy.GetText(), c.text);
        EXPECT_STREQ((LPCTSTR)copy.GetQuery(), c.query);
        EXPECT_EQ(copy.GetScheme(), (int)CPageLink::SchemeHttp);
    }
    // A module link has no web address; a link without "?" has an empty query.
    CovDoc doc;
    doc.m_bAutoDelete = FALSE;
    CPageLink module;
    ASSERT_TRUE(module.Parse("module://5"));
    doc.SetPageLink(module);
    EXPECT_STREQ((LPCTSTR)doc.GetUrl(), "");
    EXPECT_STREQ((LPCTSTR)doc.GetLinkQuery(), "");
    EXPECT_STREQ((LPCTSTR)doc.GetPageLink().GetText(), "module://5");
}

}  // namespace

namespace {

// The pane split window paints nothing over what is under it and goes with its window.
TEST(ChildPaneSplitWnd, PaintsNothingAndDeletesItself)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)), "",
                                WS_POPUP, CRect(0, 0, 60, 40), NULL, 0));
    CChildPaneSplitWnd* pWnd = new CChildPaneSplitWnd;
    EXPECT_EQ(pWnd->GetSplitValue(), 0);
    pWnd->SetSplitValue(7);
    EXPECT_EQ(pWnd->GetSplitValue(), 7);
    ASSERT_TRUE(pWnd->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &parent, 1));
    EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CChildPaneSplitWnd)));
    pWnd->InvalidateRect(NULL);
    pWnd->SendMessage(WM_PAINT);
    EXPECT_FALSE(::GetUpdateRect(pWnd->GetSafeHwnd(), NULL, FALSE));
    HWND hWnd = pWnd->GetSafeHwnd();
    pWnd->DestroyWindow();   // deletes the object
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    parent.DestroyWindow();
}

}  // namespace
