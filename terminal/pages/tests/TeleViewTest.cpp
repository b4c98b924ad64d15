// The tele page view of module 3: the page edit and its label above the text-line control, page
// numbers checked against the market-data service's page groups (the service served in this
// process over its history stand-in's fixture: group HKP of type 7 holds 0388.HK), the character
// page written from byte offsets, the HTML page for a page that is no character page, the
// scroll bars; and the text-line control's pixels.
#include <KNProxyApi.h>
#include "AppFolders.h"
#include "AppGlobals.h"
#include "MarketDataInProcess.h"
#include "ModuleDocView.h"
#include "ModuleViews.h"
#include "PageTestHost.h"
#include "ScriptedStockFeed.h"
#include "TeleViewWnd.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "Lookups.h"
#include "ovCommon.h"
#include "ovDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CColorSet g_teleColors;
CColorSet* LookUpTeleColors(CWnd*)
{
    return &g_teleColors;
}

// The program's first colour scheme.
void UseProgramColors()
{
    static bool s_loaded = g_teleColors.LoadPresets(OVK_COLORSET_RESOURCE) && g_teleColors.SelectPreset(0);
    ASSERT_TRUE(s_loaded);
}

COLORREF Scheme(int n)
{
    return GetSchemeColor(&g_teleColors, n);
}

std::vector<BYTE> PagePayload(const char* id, INT16 nPage, const char* param)
{
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 15);
    memcpy(&p[16], &nPage, 2);
    strncpy(reinterpret_cast<char*>(&p[18]), param, 128);
    return p;
}

// A memory picture of w x h pixels filled with one colour.
struct Picture
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    Picture(int w, int h, COLORREF fill)
    {
        CClientDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bmp.CreateCompatibleBitmap(&screen, w, h);
        pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    ~Picture() { dc.SelectObject(pOld); }
    // Whether any pixel of the rectangle has the colour.
    bool Has(const CRect& rc, COLORREF clr)
    {
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                if (dc.GetPixel(x, y) == clr)
                    return true;
        return false;
    }
};

class TextLineCtrlTest : public ::testing::Test
{
protected:
    CWnd m_parent;
    CTextLineCtrl m_lines;
    void SetUp() override
    {
        SetFrameColorSetLookup(LookUpTeleColors);
        UseProgramColors();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 800, 600), NULL, 0));
        ASSERT_TRUE(m_lines.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 6504));
        ASSERT_TRUE(m_lines.SetFaceName("Verdana"));
        ASSERT_TRUE(m_lines.SetGrid(4, 10));
    }
    void TearDown() override
    {
        m_lines.DestroyWindow();
        m_parent.DestroyWindow();
        SetFrameColorSetLookup(NULL);
    }
    std::string Line(int nRow) { return (LPCSTR)m_lines.GetLine(nRow)->strText; }
};

TEST_F(TextLineCtrlTest, TheGridSizesTheControlAndLinesAreWrittenInPlace)
{
    ASSERT_GT(m_lines.GetCellWidth(), 0);
    ASSERT_GT(m_lines.GetLineHeight(), 0);
    CRect rc;
    m_lines.GetClientRect(&rc);
    EXPECT_EQ(10 * m_lines.GetCellWidth(), rc.Width());
    EXPECT_EQ(4 * m_lines.GetLineHeight(), rc.Height());
    EXPECT_EQ("          ", Line(0));

    const struct { int row, column; const char* text; int length; BOOL ok; int line; const char* after; } cases[] = {
        {0, 2, "abc", 3, TRUE, 0, "  abc     "},
        {0, 8, "WXYZ", 4, TRUE, 0, "  abc   WX"},   // cut at the end of the line
        {1, 0, "ab\0cd", 5, TRUE, 1, "ab        "}, // a zero byte ends the text
        {4, 0, "x", 1, FALSE, 3, "          "},   // no such row
        {0, 10, "x", 1, FALSE, 0, "  abc   WX"},  // no such column
        {-1, 0, "x", 1, FALSE, 0, "  abc   WX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ok, m_lines.SetText(c.row, c.column, c.text, c.length, FALSE)) << c.text;
        EXPECT_EQ(c.after, Line(c.line)) << c.text;
    }
    EXPECT_TRUE(m_lines.ClearText(0, 2, 3));
    EXPECT_EQ("        WX", Line(0));
    EXPECT_TRUE(m_lines.ClearLine(0));
    EXPECT_EQ("          ", Line(0));
    EXPECT_FALSE(m_lines.ClearLine(4));
}

TEST_F(TextLineCtrlTest, ALineWithASpanShowsOnlyTheSpanInItsColours)
{
    ASSERT_NE(Scheme(20), Scheme(345));
    m_lines.SetText(0, 0, "XXXXXXXXXX", FALSE);
    ASSERT_TRUE(m_lines.SetColorText(0, 4, "MM", 344, 345));
    // The same span again changes its colours, adds none.
    ASSERT_TRUE(m_lines.SetColorText(0, 4, "MM", 21, 346));
    ASSERT_EQ(1u, m_lines.GetLine(0)->spans.size());
    ASSERT_TRUE(m_lines.SetRule(2, 338, 3));
    EXPECT_TRUE(m_lines.GetLine(2)->spans.empty());

    const int cw = m_lines.GetCellWidth(), lh = m_lines.GetLineHeight();
    const COLORREF blank = RGB(1, 2, 3);
    Picture pic(10 * cw, 4 * lh, blank);
    m_lines.DrawLines(&pic.dc);
    // Row 0: nothing left of the span (the Xs are not drawn), the span's background in it.
    EXPECT_FALSE(pic.Has(CRect(0, 0, 4 * cw, lh), Scheme(20)));
    EXPECT_FALSE(pic.Has(CRect(0, 0, 4 * cw, lh), Scheme(21)));
    EXPECT_TRUE(pic.Has(CRect(4 * cw, 0, 6 * cw, lh), Scheme(346)));
    EXPECT_TRUE(pic.Has(CRect(4 * cw, 0, 6 * cw, lh), Scheme(21)));
    EXPECT_FALSE(pic.Has(CRect(8 * cw, 0, 10 * cw, lh), Scheme(346)));
    // Row 1 without spans: the whole line in the text colours.
    EXPECT_EQ(Scheme(20), pic.dc.GetPixel(1, lh + lh / 2));
    // Row 2: the rule in its colour, half a line down, three pixels high.
    const int y = 2 * lh + (lh + 1) / 2;
    EXPECT_EQ(Scheme(338), pic.dc.GetPixel(5, y));
    EXPECT_EQ(Scheme(338), pic.dc.GetPixel(5, y + 2));
    EXPECT_EQ(blank, pic.dc.GetPixel(5, y + 3));
    EXPECT_EQ(blank, pic.dc.GetPixel(5, y - 1));
}

// The tele view in a main frame with a scripted page 0388.HK (23 rows of 80 characters).
class TeleViewTest : public ::testing::Test
{
protected:
    CTestMainFrame m_host;
    CTestFolder m_folder{"teleview"};
    CTestQuoteData m_mgr;
    CScriptedStockFeed m_feed;
    CPageHostAppContext m_context;
    IAppContext* m_pOldContext = nullptr;
    CModuleDocView m_docView;
    CTeleViewWnd* m_pTele = nullptr;
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    bool m_bService = false;

    void SetUp() override
    {
        SetFrameColorSetLookup(LookUpTeleColors);
        UseProgramColors();
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ASSERT_TRUE(m_host.CreateHost(1200, 800));
        ASSERT_TRUE(m_mgr.Start(m_folder, "[Group5]\r\n1=G;S;FX01\r\n"));
        m_feed.symbols["0388.HK"].nSymbolType = 30;
        m_feed.AddExtendAttr("0388.HK", 201, "Type=\"1\" V1=\"0\" V3=\"80\" V4=\"23\"");
        SetPage(1, 'a');
        ovStockSetFeed(&m_feed);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        Close();
        ovSetMessageAnswer(0);
        ovStockSetFeed(NULL);
        if (m_bService)
            KNSFini();
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_object.Stop();
        m_mgr.Stop();
        m_host.DestroyWindow();
        SetAppContext(m_pOldContext);
        SetFrameColorSetLookup(NULL);
    }
    // The market-data service in this process: the page groups come from it.
    bool StartService()
    {
        if (!m_object.Start())
            return false;
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        m_bService = KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3) == 1;
        return m_bService;
    }
    // Page 0 of 0388.HK: row r holds the letter + r repeated, of the given kind.
    void SetPage(int nKind, char chFirst)
    {
        CScriptedStockFeed::FixPage& page = m_feed.fixPages[std::make_pair(std::string("0388.HK"), 0)];
        page.nKind = nKind;
        page.nRows = 23;
        page.nRowLength = 80;
        page.bytes.resize(23 * 80);
        for (int r = 0; r < 23; r++)
            memset(&page.bytes[r * 80], chFirst + r, 80);
    }
    void Close()
    {
        if (m_pTele != nullptr && m_pTele->GetSafeHwnd() != NULL)
            m_pTele->DestroyWindow(); // deletes itself
        m_pTele = nullptr;
        m_docView.Close();
    }
    CTeleViewWnd* Open(int cx = 1100, int cy = 700)
    {
        CPageLink link;
        link.Set(CPageLink::SchemeModule, "3", "");
        CView* pView = m_docView.Open(link, &m_host, cx, cy);
        if (pView == nullptr)
            return nullptr;
        CTeleViewWnd* pTele = new CTeleViewWnd;
        if (!pTele->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), pView, 2))
            return nullptr;
        m_pTele = pTele;
        // Before the document's first update the lines already cover the HTML window.
        EXPECT_TRUE(pTele->GetLineCtrl()->IsWindowVisible());
        EXPECT_FALSE(pTele->GetHtmlCtrl().IsWindowVisible());
        pTele->OnInitView();
        return pTele;
    }
    std::string Row(int nRow) { return (LPCSTR)m_pTele->GetLineCtrl()->GetLine(nRow)->strText; }
    // Types the text into the page edit and presses Enter.
    BOOL Enter(const char* pszText)
    {
        m_pTele->GetPageEdit().SetWindowText(pszText);
        MSG msg = {m_pTele->GetPageEdit().GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
        return m_pTele->PreTranslateMessage(&msg);
    }
    std::vector<CString> Messages()
    {
        std::vector<CString> out;
        OVMessageRecord r;
        for (int i = 0; i < ovGetMessageCount(); i++)
            if (ovGetMessage(i, &r))
                out.push_back(r.strText);
        return out;
    }
};

TEST_F(TeleViewTest, ItStartsOnThePageHomeWithTheEditAndLabelAboveTheLines)
{
    ASSERT_TRUE(StartService());
    ASSERT_NE(Open(), nullptr);
    EXPECT_STREQ("9999", m_pTele->GetKeyText());
    EXPECT_TRUE(m_pTele->IsTeleMode());
    EXPECT_EQ(0u, m_pTele->GetStyle() & WS_BORDER);
    CTextLineCtrl* pLines = m_pTele->GetLineCtrl();
    ASSERT_NE(nullptr, pLines);
    EXPECT_EQ(CTeleViewWnd::IDC_LINES, pLines->GetDlgCtrlID());
    EXPECT_EQ(23, pLines->GetRows());
    EXPECT_EQ(80, pLines->GetColumns());
    EXPECT_TRUE(pLines->IsWindowVisible());
    EXPECT_FALSE(m_pTele->GetHtmlCtrl().IsWindowVisible());

    CWnd* pEdit = m_pTele->GetDlgItem(CTeleViewWnd::IDC_PAGE);
    CWnd* pLabel = m_pTele->GetDlgItem(CTeleViewWnd::IDC_LABEL);
    ASSERT_TRUE(pEdit != NULL && pLabel != NULL);
    EXPECT_EQ(8u, (UINT)pEdit->SendMessage(EM_GETLIMITTEXT));
    EXPECT_TRUE(m_pTele->GetPageEdit().IsFlatLook());
    CString strLabel, strExpected;
    pLabel->GetWindowText(strLabel);
    strExpected.LoadString(37001);
    EXPECT_STREQ(strExpected, strLabel);
    // The edit ends on the control's right edge, 4 pixels above it; the label 6 pixels left of it.
    CRect rcLines, rcEdit, rcLabel;
    pLines->GetWindowRect(&rcLines);
    pEdit->GetWindowRect(&rcEdit);
    pLabel->GetWindowRect(&rcLabel);
    EXPECT_EQ(rcLines.right, rcEdit.right);
    EXPECT_EQ(rcLines.top - 4, rcEdit.bottom);
    EXPECT_EQ(rcEdit.top, rcLabel.top);
    EXPECT_EQ(rcEdit.left - 6, rcLabel.right);
    // Content centred in the client (slack / 2 + 4 from the left).
    CRect rcClient;
    m_pTele->GetClientRect(&rcClient);
    m_pTele->ScreenToClient(&rcLines);
    EXPECT_EQ((rcClient.Width() - m_pTele->GetContentSize().cx) / 2 + 4, rcLines.left);
    // The page tree of the service: the group HKP with its page.
    ASSERT_EQ(1u, m_pTele->GetPageTree().size());
}

TEST_F(TeleViewTest, APageNumberMustBeInThePageTree)
{
    ASSERT_TRUE(StartService());
    ASSERT_NE(Open(), nullptr);
    const struct { const char* typed; BOOL valid; const char* page; } cases[] = {
        {"388", TRUE, "0388.HK"},   {"388.hk", TRUE, "0388.HK"}, {"0388.HK", TRUE, "0388.HK"},
        {"388.TW", FALSE, ""},      {"12345", FALSE, ""},        {"3a", FALSE, ""},
        {"12", FALSE, ""},          {"9999", TRUE, "9999.HK"},   {"", FALSE, ""},
    };
    for (const auto& c : cases) {
        CString strPage(c.typed);
        EXPECT_EQ(c.valid, m_pTele->ValidatePage(strPage)) << c.typed;
        if (c.valid)
            EXPECT_STREQ(c.page, strPage) << c.typed;
    }

    // "388" and Enter shows the page, its characters on the lines.
    EXPECT_TRUE(Enter(" 388 "));
    EXPECT_STREQ("0388.HK", m_pTele->GetKeyText());
    EXPECT_TRUE(m_pTele->IsTeleMode());
    ASSERT_NE(nullptr, m_pTele->GetStockKey());
    EXPECT_EQ(std::string(80, 'a'), Row(0));
    EXPECT_EQ(std::string(80, 'a' + 22), Row(22));
    EXPECT_TRUE(Messages().empty());

    // Refused pages keep the page and say so.
    CString strBad;
    strBad.LoadString(37005);
    for (const char* typed : {"388.TW", "12345", "3a"}) {
        ovClearMessageLog();
        EXPECT_FALSE(m_pTele->GoToPage(typed)) << typed;
        EXPECT_EQ(std::vector<CString>{strBad}, Messages()) << typed;
        EXPECT_STREQ("0388.HK", m_pTele->GetKeyText()) << typed;
    }
    // The page shown already: 1, nothing read again.
    ovClearMessageLog();
    m_feed.fixPageReads.clear();
    CStockKey* pKey = m_pTele->GetStockKey();
    EXPECT_TRUE(m_pTele->GoToPage("388.hk"));
    EXPECT_EQ(pKey, m_pTele->GetStockKey());
    EXPECT_TRUE(m_feed.fixPageReads.empty());
    // "9999" is always taken.
    EXPECT_TRUE(m_pTele->GoToPage("9999"));
    EXPECT_STREQ("9999.HK", m_pTele->GetKeyText());
    EXPECT_TRUE(m_pTele->IsTeleMode());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TeleViewTest, TypedCharactersGoToThePageEditNotToTheSymbolBox)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(m_pTele->AcceptsTypedSymbol());
    const HWND hEdit = m_pTele->GetPageEdit().GetSafeHwnd();
    MSG msg = {m_pTele->GetSafeHwnd(), WM_CHAR, '3', 0};
    EXPECT_FALSE(m_pTele->PreTranslateMessage(&msg)) << "handled as usual";
    EXPECT_EQ(hEdit, msg.hwnd) << "by the page edit";
    EXPECT_EQ(hEdit, ::GetFocus());
    // Enter in the edit runs the entry and is consumed.
    MSG enter = {hEdit, WM_CHAR, '\r', 0};
    EXPECT_TRUE(m_pTele->PreTranslateMessage(&enter));
}

TEST_F(TeleViewTest, WithoutAPageTreeOnlyThePageHomeIsTaken)
{
    // No service: the tree could not be read.
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(m_pTele->GetPageTree().empty());
    CString strPage("388");
    EXPECT_FALSE(m_pTele->ValidatePage(strPage));
    strPage = "9999";
    EXPECT_TRUE(m_pTele->ValidatePage(strPage));
    EXPECT_FALSE(m_pTele->GoToPage("388"));
    EXPECT_EQ(1u, Messages().size());
    EXPECT_STREQ("9999", m_pTele->GetKeyText());
}

TEST_F(TeleViewTest, WriteCharsFillsRowsFromAByteOffset)
{
    ASSERT_NE(Open(), nullptr);
    std::vector<BYTE> bytes(200);
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = (BYTE)('A' + i % 26);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_TRUE(m_pTele->WriteChars(150, bytes.data(), 20));
    EXPECT_EQ(text.substr(0, 10), Row(1).substr(70));
    EXPECT_EQ(text.substr(10, 10), Row(2).substr(0, 10));
    EXPECT_EQ(std::string(70, ' '), Row(1).substr(0, 70));
    EXPECT_EQ(std::string(70, ' '), Row(2).substr(10));

    EXPECT_TRUE(m_pTele->WriteChars(85, bytes.data(), 10));
    EXPECT_EQ(text.substr(0, 10), Row(1).substr(5, 10));
    // Past the last row (22) the bytes are dropped.
    EXPECT_TRUE(m_pTele->WriteChars(22 * 80 + 75, bytes.data(), 200));
    EXPECT_EQ(text.substr(0, 5), Row(22).substr(75));
    const struct { int offset, length; const BYTE* data; } refused[] = {
        {0, 0, bytes.data()}, {0, -3, bytes.data()}, {0, 5, nullptr}, {-80, 5, bytes.data()}};
    for (const auto& r : refused)
        EXPECT_FALSE(m_pTele->WriteChars(r.offset, r.data, r.length)) << r.offset << " " << r.length;
}

TEST_F(TeleViewTest, PageChangesWriteTheirRangesAndForeignOrUnchangedOnesAreIgnored)
{
    ASSERT_TRUE(StartService());
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(m_pTele->GoToPage("388"));
    SetPage(1, 'A');
    // Two ranges; a negative pair and one past the page are dropped.
    std::vector<BYTE> change = PagePayload("0388.HK", 0, "150;20,-5;10,1830;20,3;-1,1835;5");
    EXPECT_EQ(1, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)change.data()));
    EXPECT_EQ(std::string(70, 'a' + 1) + std::string(10, 'A' + 1), Row(1));
    EXPECT_EQ(std::string(10, 'A' + 2) + std::string(70, 'a' + 2), Row(2));
    EXPECT_EQ(std::string(75, 'a' + 22) + std::string(5, 'A' + 22), Row(22));
    EXPECT_EQ(std::string(80, 'a'), Row(0));

    // Another page, another symbol, or no change since the last read: ignored.
    SetPage(1, 'k');
    std::vector<BYTE> other = PagePayload("0388.HK", 1, "0;80");
    EXPECT_EQ(0, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)other.data()));
    std::vector<BYTE> foreign = PagePayload("0399.HK", 0, "0;80");
    EXPECT_EQ(0, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)foreign.data()));
    EXPECT_EQ(0, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, 0));
    EXPECT_EQ(std::string(80, 'a'), Row(0));

    // No parameter text: the whole page.
    std::vector<BYTE> whole = PagePayload("0388.HK", 0, "");
    EXPECT_EQ(1, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)whole.data()));
    EXPECT_EQ(std::string(80, 'k'), Row(0));
    EXPECT_EQ(std::string(80, 'k' + 22), Row(22));

    // A parameter text filling its field is read within it.
    std::vector<BYTE> full = PagePayload("0388.HK", 0, "");
    memset(&full[18], '7', 128);
    memset(&full[146], ';', 40);
    EXPECT_EQ(1, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)full.data()));
}

TEST_F(TeleViewTest, APageOfKind0ShowsTheHtmlWindow)
{
    ASSERT_TRUE(StartService());
    SetPage(0, 'a');
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(m_pTele->GoToPage("388"));
    EXPECT_FALSE(m_pTele->IsTeleMode());
    EXPECT_FALSE(m_pTele->GetLineCtrl()->IsWindowVisible());
    EXPECT_TRUE(m_pTele->GetHtmlCtrl().IsWindowVisible());
    // Back to the page home: character mode again.
    ASSERT_TRUE(m_pTele->GoToPage("9999"));
    EXPECT_TRUE(m_pTele->IsTeleMode());
    EXPECT_TRUE(m_pTele->GetLineCtrl()->IsWindowVisible());
}

TEST_F(TeleViewTest, TheGroupNotificationRebuildsTheTree)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(m_pTele->GetPageTree().empty());
    ASSERT_TRUE(StartService());
    INT16 record[8] = {7};
    EXPECT_EQ(1, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_GROUPCHANGE, (LPARAM)record));
    EXPECT_EQ(1u, m_pTele->GetPageTree().size());
    record[0] = 3;
    EXPECT_EQ(0, m_pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_GROUPCHANGE, (LPARAM)record));
}

TEST_F(TeleViewTest, ASmallClientShowsBothBarsAndALineScrollsSixPixels)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(m_pTele->HasHorzBar());
    EXPECT_FALSE(m_pTele->HasVertBar());
    m_pTele->SetWindowPos(NULL, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(m_pTele->HasHorzBar());
    EXPECT_TRUE(m_pTele->HasVertBar());
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(m_pTele->GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(m_pTele->GetContentSize().cy, si.nMax);
    m_pTele->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(6, m_pTele->GetScrollPos(SB_VERT));
    m_pTele->SendMessage(WM_VSCROLL, SB_LINEUP);
    m_pTele->SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(0, m_pTele->GetScrollPos(SB_VERT));
    m_pTele->SendMessage(WM_HSCROLL, SB_LINEDOWN);
    EXPECT_EQ(6, m_pTele->GetScrollPos(SB_HORZ));
    // Grown back: no bars.
    m_pTele->SetWindowPos(NULL, 0, 0, 1100, 700, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(m_pTele->HasHorzBar());
    EXPECT_FALSE(m_pTele->HasVertBar());
}

TEST_F(TeleViewTest, TheViewPaintsTwoFramesAroundTheLines)
{
    ASSERT_NE(Open(), nullptr);
    CRect rcClient, rcLines;
    m_pTele->GetClientRect(&rcClient);
    m_pTele->GetLineCtrl()->GetWindowRect(&rcLines);
    m_pTele->ScreenToClient(&rcLines);
    Picture pic(rcClient.Width(), rcClient.Height(), Scheme(20));
    m_pTele->Draw(&pic.dc);
    const int y = rcLines.CenterPoint().y;
    EXPECT_EQ(Scheme(70), pic.dc.GetPixel(rcLines.left - 1, y));
    EXPECT_EQ(Scheme(70), pic.dc.GetPixel(rcLines.left - 2, y));
    EXPECT_EQ(Scheme(20), pic.dc.GetPixel(rcLines.left - 3, y));
    EXPECT_EQ(Scheme(70), pic.dc.GetPixel(rcLines.right, y));
    EXPECT_EQ(Scheme(70), pic.dc.GetPixel(rcLines.right + 1, y));
    EXPECT_EQ(Scheme(20), pic.dc.GetPixel(rcLines.right + 2, y));
}

} // namespace
