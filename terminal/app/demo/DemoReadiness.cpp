/*
 * Decides whether a chosen page of the running program already shows its real data, judging by
 * what its windows painted. Check finds the main frame afresh, requires the connected state in its
 * title and then branches by page; the page checks find child windows by control ID and read them
 * through WM_GETTEXT or, for the candle chart, from screen pixels. A FALSE leaves its reason in
 * m_strMissing. Some checks also move the program a step on (a posted command, a typed account, a
 * wizard button) and still answer FALSE, so the caller has to poll, and members remember what was
 * already sent.
 */
#include "DemoReadiness.h"

#include <prsht.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kFrameClass[] = "OVKMainWnd";
const int kFirstQuoteGrid = 8050;
const int kLastQuoteGrid = 8054;
const int kQuoteDetailID = 2;
const int kTradeListID = 3;
// PriceAfterCaption compares whole lines, so this caption does not match the longer Hong Kong one
// below; each page needs its own.
const char kLastCaption[] = "成交";
const char kHKLastCaption[] = "成交價";
const int kCandleChartID = 101; // the chart of main type 1 (candles)
const int kZoomButtonID = 8552;
const int kHKPageID = 9676;
const int kVerifyPanelID = 9707;
const int kFillsReportID = 9690;
const int kReportSymbolPaneID = 9696;
const UINT kReportSplitCommand = 6252;
const int kAccountEditID = 1121;
const int kPasswordEditID = 1122;
const UINT kPageHomeCommand = 6480;
const UINT kFrameWizardCommand = 6102;
const int kWizardTitlesID = 1241;  // the quote table kind's columns page: the column set
const int kWizardColumnsID = 1243; // and the number of grids

// The lines of a text, without their ends.
std::vector<CString> LinesOf(const CString& strText)
{
    // A newline at the very end adds no empty line, but empty lines in between are kept:
    // "a\r\n\r\nb" gives "a", "" and "b".
    std::vector<CString> lines;
    int nPos = 0;
    while (nPos < strText.GetLength())
    {
        int nEnd = strText.Find('\n', nPos);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        CString strLine = strText.Mid(nPos, nEnd - nPos);
        strLine.TrimRight("\r");
        lines.push_back(strLine);
        nPos = nEnd + 1;
    }
    return lines;
}

// Unlike LinesOf this keeps an empty last cell, so n tabs give n + 1 cells and even an empty line
// gives one. QuoteRowsReady relies on that when it takes cells.size() - 1.
std::vector<CString> CellsOf(const CString& strLine)
{
    std::vector<CString> cells;
    int nPos = 0;
    for (;;)
    {
        const int nTab = strLine.Find('\t', nPos);
        cells.push_back(strLine.Mid(nPos, nTab < 0 ? strLine.GetLength() - nPos : nTab - nPos));
        if (nTab < 0)
            return cells;
        nPos = nTab + 1;
    }
}

// The text a window of another process answers to WM_GETTEXT; empty when it does not answer.
CString PaintedText(HWND hWnd)
{
    std::vector<char> buf(64 * 1024);
    DWORD_PTR nLength = 0;
    // The timeout keeps a hung program from blocking the poll: such a window costs at most about
    // two seconds and then counts as having painted nothing.
    if (!::SendMessageTimeoutA(hWnd, WM_GETTEXT, buf.size(), (LPARAM)buf.data(), SMTO_ABORTIFHUNG, 2000, &nLength))
        return CString();
    // The length is the other window's own answer, so it is capped at 65,535, one below the buffer
    // size, before it is used to read the buffer.
    return CString(buf.data(), (int)std::min<DWORD_PTR>(nLength, buf.size() - 1));
}

// A line of the caption followed by a line with a price.
BOOL PriceAfterCaption(const std::vector<CString>& lines, const CString& strCaption)
{
    // A caption without a price after it does not end the search; a later line with the same
    // caption can still match. The bound i + 1 also covers an empty list and a caption on the last
    // line.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == strCaption && CDemoReadiness::IsPrice(lines[i + 1]))
            return TRUE;
    return FALSE;
}

// State and callback for EnumWindows: hWnd has to start as NULL, since it is written only on a
// match, and the FALSE returned there stops the enumeration at the first visible frame.
struct FindFrame
{
    HWND hWnd;
    static BOOL CALLBACK Next(HWND hWnd, LPARAM lParam)
    {
        char szClass[32] = "";
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        if (lstrcmpiA(szClass, kFrameClass) != 0 || !::IsWindowVisible(hWnd))
            return TRUE;
        reinterpret_cast<FindFrame*>(lParam)->hWnd = hWnd;
        return FALSE;
    }
};

// The visible child windows of the frame whose control IDs lie in [nFirst, nLast].
std::vector<HWND> ChildrenWithID(HWND hFrame, int nFirst, int nLast)
{
    struct Found
    {
        int nFirst, nLast;
        std::vector<HWND> wnds;
    } found = {nFirst, nLast, {}};
    ::EnumChildWindows(
        hFrame,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Found* f = reinterpret_cast<Found*>(lParam);
            const int nID = ::GetDlgCtrlID(hWnd);
            // EnumChildWindows visits children at every depth, so a small ID such as 2 or 3 can
            // match unrelated controls and callers narrow the result by parent. IsWindowVisible is
            // also false under a hidden parent, which leaves out controls of pages not on show.
            if (nID >= f->nFirst && nID <= f->nLast && ::IsWindowVisible(hWnd))
                f->wnds.push_back(hWnd);
            return TRUE;
        },
        (LPARAM)&found);
    return found.wnds;
}

} // namespace

// The cleared flags mean that nothing has been sent yet. They are not reset later in this code, so
// one object should follow one run of the program.
CDemoReadiness::CDemoReadiness(Page page, const CString& strConnected, const std::vector<COLORREF>& candleColors)
    : m_page(page), m_strConnected(strConnected), m_hFrame(NULL), m_candleColors(candleColors), m_bAccountTyped(FALSE),
      m_bHomeSent(FALSE), m_bSplitSent(FALSE), m_bWizardSent(FALSE), m_hNextPressedOn(NULL)
{
}

// Has to be called before Check meets the account panel; with an empty account CheckReportPage
// types nothing and keeps reporting that the account is not verified.
void CDemoReadiness::SetOrderAccount(const CString& strAccount, const CString& strPassword)
{
    m_strAccount = strAccount;
    m_strPassword = strPassword;
}

BOOL CDemoReadiness::IsPrice(const CString& strText)
{
    // The decimal point is required so that whole numbers such as a volume of "1000" do not pass
    // as prices.
    if (strText.IsEmpty() || strText.Find('.') < 0)
        return FALSE;
    char* pEnd = NULL;
    strtod(strText, &pEnd);
    // The whole text must be a number: "1080.0" passes, while "1,080.0" stops strtod at the comma
    // and fails.
    return pEnd != NULL && *pEnd == '\0' && pEnd != (LPCTSTR)strText;
}

BOOL CDemoReadiness::QuoteRowsReady(const CString& strPainted, CString& strMissing)
{
    // Each painted row: whether it shows its quote. A row waiting for it shows "--" in its value
    // cells; one that has it shows a price, and "--" only in the few values its kind lacks (an
    // index has no bid or ask).
    std::vector<CString> rows;
    std::vector<bool> ready;
    for (const CString& strLine : LinesOf(strPainted))
    {
        if (strLine.IsEmpty())
            continue;
        const std::vector<CString> cells = CellsOf(strLine);
        BOOL bPrice = FALSE;
        size_t nNoValue = 0;
        // Cell 0 is left out of both counts; only the cells after it are values.
        for (size_t i = 1; i < cells.size(); ++i)
        {
            bPrice = bPrice || IsPrice(cells[i]);
            nNoValue += cells[i] == "--" ? 1 : 0;
        }
        rows.push_back(strLine);
        // Fewer than half of the value cells may be "--". With five values and two of them
        // missing, 4 < 5 passes; with four values and two missing, 4 < 4 fails and the row still
        // waits. A row of a single cell has no price and is never ready.
        ready.push_back(bPrice && 2 * nNoValue < cells.size() - 1);
    }
    // A grid that did not answer in time gives an empty text and ends here too, so silence is not
    // taken for readiness.
    if (rows.empty())
    {
        strMissing = "the quote table painted no rows";
        return FALSE;
    }
    // The pane asks the feed for every row a grid paints, the one its edge cuts included: each
    // row must show its quote.
    for (size_t i = 0; i < ready.size(); ++i)
    {
        if (ready[i])
            continue;
        strMissing = "a quote row still waits for its quote: " + rows[i];
        // The tabs between cells become blanks so that the row reads as plain text in the message.
        strMissing.Replace('\t', ' ');
        return FALSE;
    }
    return TRUE;
}

BOOL CDemoReadiness::DetailReady(const CString& strQuote, const CString& strTrades, const CString& strLastCaption,
                                 CString& strMissing)
{
    // Both texts must pass, and the quote is judged first, so its reason is the one reported when
    // both are lacking. For the trades a single price in any cell is enough.
    if (!PriceAfterCaption(LinesOf(strQuote), strLastCaption))
    {
        strMissing = "the quote detail shows no last price";
        return FALSE;
    }
    for (const CString& strLine : LinesOf(strTrades))
        for (const CString& strCell : CellsOf(strLine))
            if (IsPrice(strCell))
                return TRUE;
    strMissing = "the trade list shows no trade";
    return FALSE;
}

BOOL CDemoReadiness::Check()
{
    // Looked up on each call, so a frame that was closed or replaced since the last poll is not
    // used through an old handle.
    FindFrame find = {NULL};
    ::EnumWindows(&FindFrame::Next, (LPARAM)&find);
    m_hFrame = find.hWnd;
    if (m_hFrame == NULL)
    {
        m_strMissing = "no main frame is shown";
        return FALSE;
    }
    // For a top-level window of another process this reads the caption kept by the system without
    // sending a message, so a hung frame does not block it.
    char szTitle[512] = "";
    ::GetWindowTextA(m_hFrame, szTitle, sizeof(szTitle));
    CString strState;
    // The brackets belong to the match: a title that merely contains the word, or a longer state
    // around it, does not count as connected.
    strState.Format("[%s]", (LPCTSTR)m_strConnected);
    if (strstr(szTitle, strState) == NULL)
    {
        m_strMissing.Format("the main frame is not connected (title \"%s\")", szTitle);
        return FALSE;
    }
    if (m_page == kKLinePage)
        return CheckKLinePage();
    if (m_page == kHKPage)
        return CheckHKPage();
    if (m_page == kReportPage || m_page == kReportSplitPage)
        return CheckReportPage();
    // The order matters: the wizard is opened only once the quote rows are there, because
    // CheckWizard addresses its command through a quote grid. The rows are judged again on each
    // later poll.
    if (m_page == kWizardPage)
        return CheckQuotePage() && CheckWizard();
    return m_page == kQuotePage ? CheckQuotePage() : CheckDetailPage();
}

BOOL CDemoReadiness::CheckQuotePage()
{
    const std::vector<HWND> grids = ChildrenWithID(m_hFrame, kFirstQuoteGrid, kLastQuoteGrid);
    if (grids.empty())
    {
        m_strMissing = "the page shows no quote table";
        return FALSE;
    }
    // Every visible grid has to be ready; the first one that is not supplies the reason.
    for (HWND hGrid : grids)
        if (!QuoteRowsReady(PaintedText(hGrid), m_strMissing))
            return FALSE;
    return TRUE;
}

BOOL CDemoReadiness::CheckDetailPage()
{
    // A quote detail and the trade list beside it (the same parent).
    const std::vector<HWND> quotes = ChildrenWithID(m_hFrame, kQuoteDetailID, kQuoteDetailID);
    const std::vector<HWND> lists = ChildrenWithID(m_hFrame, kTradeListID, kTradeListID);
    // Set beforehand for the case that no quote and list share a parent; DetailReady replaces it
    // once a pair was really compared.
    m_strMissing = "the page shows no quote detail with a trade list";
    for (HWND hQuote : quotes)
        for (HWND hList : lists)
            if (::GetParent(hList) == ::GetParent(hQuote) &&
                DetailReady(PaintedText(hQuote), PaintedText(hList), kLastCaption, m_strMissing))
                return TRUE;
    return FALSE;
}

BOOL CDemoReadiness::CandlesPainted(const DWORD* pPixels, int cx, int cy, const std::vector<COLORREF>& candleColors,
                                    CString& strMissing)
{
    // The colours as the pixels hold them (0x00RRGGBB).
    std::vector<DWORD> wanted;
    // A COLORREF holds red in its lowest byte, a 32-bit DIB pixel holds blue there. Pure red is
    // 0x000000FF as a COLORREF and has to be looked for as 0x00FF0000.
    for (COLORREF cr : candleColors)
        wanted.push_back(((DWORD)GetRValue(cr) << 16) | ((DWORD)GetGValue(cr) << 8) | GetBValue(cr));
    int nColumns = 0;
    for (int x = 0; x < cx && pPixels != NULL; ++x)
    {
        // Rows above kTitleBand are skipped, so candle colours used up there do not count.
        for (int y = kTitleBand; y < cy; ++y)
        {
            // The top byte of a 32-bit pixel carries no colour and may hold anything after a
            // screen copy, so it is masked off. The index expects rows from top to bottom without
            // padding.
            const DWORD px = pPixels[(size_t)y * cx + x] & 0xFFFFFF;
            if (std::find(wanted.begin(), wanted.end(), px) != wanted.end())
            {
                // A column counts once however many of its pixels match, so the total measures how
                // far the candles spread sideways; one tall bar adds only its width.
                ++nColumns;
                break;
            }
        }
    }
    if (nColumns >= kMinCandleColumns)
        return TRUE;
    strMissing.Format("the K-line chart shows no candles (candle colours in %d columns)", nColumns);
    return FALSE;
}

BOOL CDemoReadiness::CheckKLinePage()
{
    if (m_candleColors.empty())
    {
        m_strMissing = "no candle colours to look for";
        return FALSE;
    }
    HWND hChart = NULL;
    // The chart's ID alone is not enough: its parent must also hold the zoom button. If several
    // match, the last one is taken.
    for (HWND hWnd : ChildrenWithID(m_hFrame, kCandleChartID, kCandleChartID))
        if (::GetDlgItem(::GetParent(hWnd), kZoomButtonID) != NULL)
            hChart = hWnd;
    if (hChart == NULL)
    {
        m_strMissing = "the page shows no K-line chart";
        return FALSE;
    }
    // What the chart put on the screen: the part of its client area that is visible.
    CRect rc;
    ::GetClientRect(hChart, &rc);
    ::MapWindowPoints(hChart, NULL, (POINT*)&rc, 2);
    // These metrics describe the primary monitor, so only the part of the chart lying on it is
    // copied and judged.
    CRect rcScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (!rc.IntersectRect(&rc, &rcScreen))
    {
        m_strMissing = "the K-line chart is not on the screen";
        return FALSE;
    }
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = rc.Width();
    // The negative height makes the bitmap top-down, the row order in which CandlesPainted indexes
    // it and skips the title band.
    bmi.bmiHeader.biHeight = -rc.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    // The copy comes from the screen, not from the chart's own window, so it holds what is really
    // visible there, including any window lying over the chart.
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBmp = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    BOOL bCopied = FALSE;
    if (hMem != NULL && hBmp != NULL)
    {
        HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
        // GDI may batch the copy; the flush after it completes the drawing before the pixels are
        // read directly through pBits.
        bCopied = ::BitBlt(hMem, 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(hMem, hOld);
    }
    BOOL bReady = FALSE;
    if (!bCopied)
        m_strMissing = "the screen could not be read";
    else
        bReady = CandlesPainted(static_cast<const DWORD*>(pBits), rc.Width(), rc.Height(), m_candleColors,
                                m_strMissing);
    // The pixel memory belongs to the bitmap, so it is deleted only after CandlesPainted has read
    // it, and after it was selected out of the memory DC.
    if (hBmp != NULL)
        ::DeleteObject(hBmp);
    if (hMem != NULL)
        ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return bReady;
}

BOOL CDemoReadiness::HKPageReady(const std::vector<CString>& painted, const CString& strLastCaption,
                                 CString& strMissing)
{
    for (const CString& strText : painted)
        if (PriceAfterCaption(LinesOf(strText), strLastCaption))
            return TRUE;
    strMissing = "the Hong Kong page shows no last price";
    return FALSE;
}

BOOL CDemoReadiness::CheckHKPage()
{
    const std::vector<HWND> pages = ChildrenWithID(m_hFrame, kHKPageID, kHKPageID);
    if (pages.empty())
    {
        m_strMissing = "the page shows no Hong Kong page";
        return FALSE;
    }
    // What every visible window inside the page painted.
    struct Painted
    {
        std::vector<CString> texts;
    } painted;
    // Only windows inside the page are read, not the page window itself, and each that hangs can
    // add its own timeout to the call.
    for (HWND hPage : pages)
        ::EnumChildWindows(
            hPage,
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                if (::IsWindowVisible(hWnd))
                    reinterpret_cast<Painted*>(lParam)->texts.push_back(PaintedText(hWnd));
                return TRUE;
            },
            (LPARAM)&painted);
    return HKPageReady(painted.texts, kHKLastCaption, m_strMissing);
}

BOOL CDemoReadiness::CheckReportPage()
{
    const std::vector<HWND> reports = ChildrenWithID(m_hFrame, kFillsReportID, kFillsReportID);
    const std::vector<HWND> panels = ChildrenWithID(m_hFrame, kVerifyPanelID, kVerifyPanelID);
    // A visible account panel outweighs a visible report: the page counts as ready only when the
    // panel is gone.
    if (!reports.empty() && panels.empty())
        return m_page != kReportSplitPage || CheckReportSplit(reports[0]);
    if (panels.empty())
    {
        // The report page, the home page, opens only once logged in: the home command opens it
        // again, once.
        m_strMissing = "the page shows no fills report";
        // The flag takes the result of the post, so a failed post is tried again on the next poll
        // and a successful one is not repeated.
        if (!m_bHomeSent && reports.empty())
            m_bHomeSent = ::PostMessageA(m_hFrame, WM_COMMAND, kPageHomeCommand, 0);
        return FALSE;
    }
    m_strMissing = "the order account is not verified";
    const HWND hAccount = ::GetDlgItem(panels[0], kAccountEditID);
    const HWND hPassword = ::GetDlgItem(panels[0], kPasswordEditID);
    // Typing happens only into two empty fields, so text already there is not overwritten.
    if (m_bAccountTyped || m_strAccount.IsEmpty() || hAccount == NULL || hPassword == NULL ||
        !PaintedText(hAccount).IsEmpty() || !PaintedText(hPassword).IsEmpty())
        return FALSE;
    DWORD_PTR nResult = 0;
    // The chain stops at the first failure, so Return is posted only after both fields took their
    // text. It is posted rather than sent, so this call does not wait for what the key starts.
    m_bAccountTyped =
        ::SendMessageTimeoutA(hAccount, WM_SETTEXT, 0, (LPARAM)(LPCTSTR)m_strAccount, SMTO_ABORTIFHUNG, 2000,
                              &nResult) &&
        ::SendMessageTimeoutA(hPassword, WM_SETTEXT, 0, (LPARAM)(LPCTSTR)m_strPassword, SMTO_ABORTIFHUNG, 2000,
                              &nResult) &&
        ::PostMessageA(hPassword, WM_KEYDOWN, VK_RETURN, 1);
    // Even after typing the answer is FALSE; a later poll sees whether the panel went away.
    return FALSE;
}

BOOL CDemoReadiness::CheckReportSplit(HWND hReport)
{
    const HWND hView = ::GetParent(hReport);
    // The symbol pane is looked for beside the report, under the same parent, which also receives
    // the split command.
    const HWND hPane = ::GetDlgItem(hView, kReportSymbolPaneID);
    if (hPane == NULL || !::IsWindowVisible(hPane))
    {
        m_strMissing = "the report page is not split";
        if (!m_bSplitSent)
            m_bSplitSent = ::PostMessageA(hView, WM_COMMAND, kReportSplitCommand, 0);
        return FALSE;
    }
    // Searched inside the pane only, so a quote detail elsewhere in the frame cannot satisfy the
    // check.
    const HWND hQuote = ::GetDlgItem(hPane, kQuoteDetailID);
    if (hQuote == NULL || !PriceAfterCaption(LinesOf(PaintedText(hQuote)), kLastCaption))
    {
        m_strMissing = "the report page's symbol pane shows no last price";
        return FALSE;
    }
    return TRUE;
}

// Advances at most one step per call: opens the wizard, presses Next until the columns page is
// current, then requires a selection in both of its combo boxes.
BOOL CDemoReadiness::CheckWizard()
{
    // The wizard's sheet: a top-level window of the program with the wizard's Finish button.
    struct Find
    {
        DWORD dwProcess;
        HWND hSheet;
    } find = {0, NULL};
    ::GetWindowThreadProcessId(m_hFrame, &find.dwProcess);
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Find* f = reinterpret_cast<Find*>(lParam);
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(hWnd, &dwProcess);
            if (dwProcess != f->dwProcess || !::IsWindowVisible(hWnd) || ::GetDlgItem(hWnd, ID_WIZFINISH) == NULL)
                return TRUE;
            f->hSheet = hWnd;
            return FALSE;
        },
        (LPARAM)&find);
    if (find.hSheet == NULL)
    {
        m_strMissing = "the pane-setup wizard is not open";
        // The quote table's pane frame: the parent of the pane holding the grid.
        const std::vector<HWND> grids = ChildrenWithID(m_hFrame, kFirstQuoteGrid, kLastQuoteGrid);
        if (!m_bWizardSent && !grids.empty())
            m_bWizardSent = ::PostMessageA(::GetParent(::GetParent(grids[0])), WM_COMMAND, kFrameWizardCommand, 0);
        return FALSE;
    }
    // Stays 0 when the sheet does not answer in time; hPage is then NULL, and no button is pressed
    // on a page that is not known.
    DWORD_PTR nPage = 0;
    ::SendMessageTimeoutA(find.hSheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_ABORTIFHUNG, 2000, &nPage);
    const HWND hPage = (HWND)nPage;
    const HWND hTitles = hPage != NULL ? ::GetDlgItem(hPage, kWizardTitlesID) : NULL;
    const HWND hColumns = hPage != NULL ? ::GetDlgItem(hPage, kWizardColumnsID) : NULL;
    if (hTitles == NULL || hColumns == NULL)
    {
        m_strMissing = "the wizard does not show the quote table's columns page";
        // Next is pressed once for each page. If the next poll still finds the same page, its
        // handle equals m_hNextPressedOn and nothing is posted, so a slow page change does not
        // lead to a second press that skips a page.
        if (hPage != NULL && hPage != m_hNextPressedOn &&
            ::PostMessageA(find.hSheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0))
            m_hNextPressedOn = hPage;
        return FALSE;
    }
    // Preset to CB_ERR so that a combo box that does not answer reads like one without a
    // selection. The values are unsigned, hence the cast to LRESULT before the test for a negative
    // one.
    DWORD_PTR nTitle = (DWORD_PTR)CB_ERR, nColumns = (DWORD_PTR)CB_ERR;
    ::SendMessageTimeoutA(hTitles, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &nTitle);
    ::SendMessageTimeoutA(hColumns, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &nColumns);
    if ((LRESULT)nTitle < 0 || (LRESULT)nColumns < 0)
    {
        m_strMissing = "the wizard's columns page shows no column set or number of grids";
        return FALSE;
    }
    return TRUE;
}
