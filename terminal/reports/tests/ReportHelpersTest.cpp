// The report colour table, the drawing helpers and the report view helpers.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <ovCommon.h>

#include "Big5Text.h"
#include "OvkReportCtrl.h"
#include "PageTestHost.h"
#include "ReportPainter.h"
#include "ReportScheme.h"
#include "ReportViewBase.h"

namespace {

TEST(ReportScheme, ColoursByIdAndScheme)
{
    struct Case
    {
        int nId;
        COLORREF clrLight;
        COLORREF clrDark;
    } cases[] = {
        {15, RGB(0x24, 0x24, 0x24), RGB(0xFF, 0xFF, 0xFF)},
        {137, RGB(0x00, 0x00, 0xFF), RGB(0xFF, 0xA2, 0xFC)},
        {1, RGB(0x24, 0x24, 0x24), RGB(0xFF, 0xFF, 0xFF)},
        {2, RGB(0xF1, 0xF2, 0xF2), RGB(0x24, 0x24, 0x24)},
        {13, RGB(0xEB, 0xEB, 0xEB), RGB(0x36, 0x36, 0x36)},
        {19, RGB(0x00, 0x8C, 0x00), RGB(0x00, 0xC4, 0x00)},
        {60, RGB(0x00, 0x8C, 0x00), RGB(0x00, 0xC4, 0x00)},
        {96, RGB(0x00, 0x8C, 0x00), RGB(0x00, 0xC4, 0x00)},
        {168, RGB(0x00, 0x8C, 0x00), RGB(0x00, 0xC4, 0x00)},
        // Outside the ranges: the background for 2 only, else the text colour.
        {3, RGB(0x24, 0x24, 0x24), RGB(0xFF, 0xFF, 0xFF)},
        {40, RGB(0x24, 0x24, 0x24), RGB(0xFF, 0xFF, 0xFF)},
        {134, RGB(0x24, 0x24, 0x24), RGB(0xFF, 0xFF, 0xFF)},
        {169, RGB(0x24, 0x24, 0x24), RGB(0xFF, 0xFF, 0xFF)},
        {-5, RGB(0x24, 0x24, 0x24), RGB(0xFF, 0xFF, 0xFF)},
    };
    // Both schemes are asked for by argument, with no object. The id in the message tells which
    // row of the table failed.
    for (const Case& c : cases)
    {
        EXPECT_EQ(CReportScheme::GetColor(c.nId, CReportScheme::Light), c.clrLight) << c.nId;
        EXPECT_EQ(CReportScheme::GetColor(c.nId, CReportScheme::Dark), c.clrDark) << c.nId;
    }
    CReportScheme scheme;
    // A new object starts at 1, the light scheme. 0 is the dark one, as the white text colour
    // below shows.
    EXPECT_EQ(scheme.Get(), 1);
    EXPECT_EQ(scheme.GetColor(15), RGB(0x24, 0x24, 0x24));
    scheme.Set(0);
    EXPECT_EQ(scheme.GetColor(15), RGB(0xFF, 0xFF, 0xFF));
}

TEST(ReportHelpers, ReportCodesAndPrices)
{
    struct Code
    {
        const char* pszCode;
        // Codes must match exactly, including case: "f022" gives 0 like an unknown or empty code.
        int nKind;
    } codes[] = {{"F022", 1}, {"F030", 2}, {"F031", 3}, {"F040", 4}, {"Q010", 5}, {"Q011", 0}, {"", 0}, {"f022", 0}};
    for (const Code& c : codes)
        EXPECT_EQ(ReportKindFromCode(c.pszCode), c.nKind) << c.pszCode;
    // NULL is taken as an unknown code.
    EXPECT_EQ(ReportKindFromCode(NULL), 0);
    // Prices get two decimals, and a zero price is written out and not left blank.
    EXPECT_STREQ(FormatReportPrice(12.5, NULL), "12.50");
    EXPECT_STREQ(FormatReportPrice(0, NULL), "0.00");
}

TEST(ReportHelpers, PageTextFromTheScrollInformation)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VSCROLL, CRect(0, 0, 200, 200), NULL, 0));
    // No page: "1/1".
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Range, page and position are all zero here, so there is no page size to divide by.
    wnd.SetScrollInfo(SB_VERT, &si, FALSE);
    EXPECT_STREQ(GetReportPageText(&wnd), "1/1");
    EXPECT_STREQ(GetReportPageText(NULL), "1/1");
    // A range of 0 to 59 is 60 rows, so 20 to a page makes 3 pages, while 0 to 60 makes 4. The
    // current page is the position divided by the page size, rounded up, plus 1: position 1
    // already gives 2, and 21 gives 3. Positions 40 and 41 are the last ones their ranges allow,
    // so they give the last page.
    struct Case
    {
        int nMax, nPage, nPos;
        const char* pszText;
    } cases[] = {{59, 20, 0, "1/3"}, {59, 20, 40, "3/3"}, {59, 20, 1, "2/3"}, {9, 20, 0, "1/1"}, {60, 20, 21, "3/4"}, {60, 20, 41, "4/4"}};
    for (const Case& c : cases)
    {
        // SIF_DISABLENOSCROLL disables the bar instead of removing it when everything fits, as
        // with 10 rows and a page of 20.
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = c.nMax;
        si.nPage = c.nPage;
        si.nPos = c.nPos;
        wnd.SetScrollInfo(SB_VERT, &si, FALSE);
        EXPECT_STREQ(GetReportPageText(&wnd), c.pszText) << c.nMax << " " << c.nPage << " " << c.nPos;
    }
    wnd.DestroyWindow();
}

TEST(ReportHelpers, BandsTakenFromTheTopAndBottom)
{
    struct Case
    {
        int nHeight;
        BOOL bBottom;
        CRect rcBand;
        CRect rcLeft;
    } cases[] = {
        {20, FALSE, CRect(0, 13, 100, 27), CRect(0, 30, 100, 110)},
        {20, TRUE, CRect(0, 93, 100, 107), CRect(0, 10, 100, 90)},
        {100, FALSE, CRect(0, 10, 100, 110), CRect(0, 110, 100, 110)},
        {120, TRUE, CRect(0, 10, 100, 110), CRect(0, 110, 100, 110)},
    };
    for (const Case& c : cases)
    {
        // Set anew for each case, because TakeReportBand cuts the band off this rectangle.
        CRect rcLeft(0, 10, 100, 110);
        // The gap of 3 comes off the band's top and bottom: a height of 20 takes 10 to 30, the
        // band is 13 to 27 and the rest starts at 30. A height of 100 or more takes the whole
        // rectangle without a gap and leaves an empty one at the bottom edge, even for a bottom
        // band.
        const CRect rcBand = TakeReportBand(rcLeft, c.nHeight, c.bBottom, 3);
        EXPECT_EQ(c.rcBand, rcBand) << c.nHeight << " " << c.bBottom;
        EXPECT_EQ(c.rcLeft, rcLeft) << c.nHeight << " " << c.bBottom;
    }
}

TEST(ReportHelpers, FontsAndRowHeights)
{
    // Faces and size are set before the fonts and row heights are asked for, so the results do not
    // depend on other tests.
    SetReportFonts(Big5(L"新細明體"), "Verdana", 15);
    CFontEntry* pText = GetReportTextFont();
    CFontEntry* pBig = GetReportBigTextFont();
    ASSERT_NE(pText, nullptr);
    ASSERT_NE(pBig, nullptr);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
    const int cy = GetReportRowHeight(&wnd);
    EXPECT_GT(cy, 10);
    EXPECT_GT(GetReportBigRowHeight(&wnd), cy);
    // Without a window the height is 0, so a caller that divides by it must check first.
    EXPECT_EQ(GetReportRowHeight(NULL), 0);
    wnd.DestroyWindow();
}

class ReportViewBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives message boxes their answer in advance, so a test does not wait for a click.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovClearMessageLog();
        ovSetMessageAnswer(0);
    }
    // Returns the texts logged since the last call and empties the log, so each check sees only
    // the messages of the call before it.
    std::vector<CString> Shown()
    {
        std::vector<CString> texts;
        for (int i = 0; i < ovGetMessageCount(); ++i)
        {
            OVMessageRecord record;
            if (ovGetMessage(i, &record))
                texts.push_back(record.strText);
        }
        ovClearMessageLog();
        return texts;
    }
};

TEST_F(ReportViewBaseTest, QueryErrorsShowTheTypeThenTheCode)
{
    // Type 0 has no text of its own, so only the text for code 7 appears.
    EXPECT_EQ(CReportViewBase::ShowQueryError(NULL, 0, 7), 0);
    std::vector<CString> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_STREQ(shown[0], Big5(L"此帳號不存在"));

    // Type 1 is the one case here that returns 1. It shows the connection error alone, and code 99
    // adds nothing.
    EXPECT_EQ(CReportViewBase::ShowQueryError(NULL, 1, 99), 1);
    shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_STREQ(shown[0], Big5(L"無法連接伺服器"));

    struct Case
    {
        int nType, nCode;
        const wchar_t* pszType;
        const wchar_t* pszCode;
    } cases[] = {
        {2, 8, L"沒有權限查詢此帳號的資料", L"密碼輸入錯誤"},
        {5, 9, L"驗證錯誤", L"驗證帳號時發生其他錯誤"},
        {5, 10, L"驗證錯誤", L"帳號目前已被鎖定,無法查詢"},
        {3, 11, nullptr, L"無查詢此帳號的權限"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CReportViewBase::ShowQueryError(NULL, c.nType, c.nCode), 0);
        shown = Shown();
        // A null type text in the table means that only the code's message is expected.
        ASSERT_EQ(shown.size(), c.pszType != nullptr ? 2u : 1u) << c.nType << " " << c.nCode;
        if (c.pszType != nullptr)
        {
            EXPECT_STREQ(shown[0], Big5(c.pszType));
        }
        // The code's text comes last whether or not a type text precedes it, so back() fits both
        // cases.
        EXPECT_STREQ(shown.back(), Big5(c.pszCode));
    }
}

TEST_F(ReportViewBaseTest, AWindowInNoMainFrameGetsNothing)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    CString strServer = "s", strRecord = "r", strAccount, strPassword, strSymbol = "x";
    // On failure the server text passed in is left as it was.
    EXPECT_EQ(CReportViewBase::GetAccountInfo(&wnd, strServer, strRecord, strAccount, strPassword, 1), 0);
    EXPECT_STREQ(strServer, "s");
    EXPECT_EQ(CReportViewBase::IsVerified(&wnd), 0);
    EXPECT_EQ(CReportViewBase::IsSplit(&wnd), 0);
    // With no main frame there is nowhere to keep the flag, so setting it has no effect and the
    // next read still gives 0.
    CReportViewBase::SetVerified(&wnd, 1);
    EXPECT_EQ(CReportViewBase::IsVerified(&wnd), 0);
    EXPECT_EQ(CReportViewBase::GetReportSymbol(&wnd, strSymbol), 0);
    // Unlike the server text above, the symbol is emptied on failure: the "x" is gone.
    EXPECT_TRUE(strSymbol.IsEmpty());
    CString strText, strDigits;
    CReportViewBase::LoadFontFaces(strText, strDigits);
    EXPECT_STREQ(strText, Big5(L"新細明體"));
    EXPECT_STREQ(strDigits, "Verdana");
    EXPECT_EQ(CReportViewBase::GetFontSize(), 15);
    wnd.DestroyWindow();
}

TEST_F(ReportViewBaseTest, AWindowInAMainFrameSharesItsState)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.CreateHost(300, 200));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    CReportViewBase::SetVerified(&child, 1);
    CReportViewBase::SetSplit(&child, 1);
    // The flag set through the child ends up in the frame, which is what lets the windows inside
    // it share the state.
    EXPECT_EQ(frame.reportVerified, 1);
    EXPECT_EQ(CReportViewBase::IsVerified(&child), 1);
    EXPECT_EQ(CReportViewBase::IsSplit(&child), 1);
    // Set directly on the frame and read back through the child. The result 1 tells a found symbol
    // from the 0 of a window with no frame.
    frame.reportSymbol = "2330";
    CString strSymbol;
    EXPECT_EQ(CReportViewBase::GetReportSymbol(&child, strSymbol), 1);
    EXPECT_STREQ(strSymbol, "2330");
    child.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace
