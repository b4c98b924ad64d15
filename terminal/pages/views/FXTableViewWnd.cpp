/*
 * Shows a scrollable grid of cross rates between the dollar and a list of currencies and keeps it
 * current from quote notices. The list comes from a catalogue node, each name gets a CStockKey,
 * and CCrossRateTable supplies the cell texts from those keys. Index 0 is the dollar and index k
 * the key at k - 1, so the grid has m_nCount + 1 data lines and columns. Column width, layout and
 * scroll bars are updated in that order because each builds on the one before. CFXTableViewWnd
 * hosts the table and prints it.
 */
#include "FXTableViewWnd.h"

#include <afxprint.h>

#include "AppConfig.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "ModuleCatalog.h"
#include "NavigationViewWnd.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "ovDoc.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CFXTableWnd, CWnd)
IMPLEMENT_DYNCREATE(CFXTableViewWnd, CChildViewWnd)

namespace {

const UINT kTitleText = 40561;
const UINT kDollarText = 40562;
const int kRefreshCommand = 6203;
// The tick list each currency is subscribed to, and the one whose news recomputes it.
const int kTickKind = 2;
// Scheme colours of the table.
const int kBG = 20, kText = 21, kBorder = 338, kTitleBG = 340, kCellBG1 = 342, kCellBG2 = 343, kCellText = 344,
          kFixCell = 345, kChangedBG = 346;

// Shared by all tables; NULL stands for the system time.
CFXTableWnd::ClockFn s_pfnClock = NULL;

// Handed to the model so that its highlight times and the expiry check in ExpireMarks run on the
// same clock, also after SetClock has replaced it.
time_t ModelClock()
{
    return CFXTableWnd::Now();
}

CString LoadText(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

BOOL HasDoubleByte(const CString& strText)
{
    for (int i = 0; i < strText.GetLength(); i++)
        if ((BYTE)strText[i] >= 0x80)
            return TRUE;
    return FALSE;
}

// The text, or "..." when the cell is narrower than the sample.
void DrawCellText(CDC* pDC, const CString& strText, const CRect& rc, const CString& strSample, CFont* pWide)
{
    // Chinese texts in the text face: the digit faces may have no such glyphs.
    CFont* pOld = pWide != NULL && HasDoubleByte(strText) ? pDC->SelectObject(pWide) : NULL;
    // Measured after the font switch, so the sample has the width of the font the text will use.
    // With a 34 pixel sample, a 30 pixel cell shows just the dots, while a 40 pixel one shows the
    // text, shortened at its end if it is too long.
    const CSize sample = pDC->GetTextExtent(strSample);
    const UINT nFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
    CRect r(rc);
    if (rc.Width() < sample.cx)
        pDC->DrawText("...", r, nFormat);
    else
        pDC->DrawText(strText, r, nFormat | DT_END_ELLIPSIS);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

} // namespace

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFXTableWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(0x604, OnColorSchemeChange)
    ON_MESSAGE(0x605, OnRefreshData)
    ON_MESSAGE(0x609, OnMeasureAgain)
    ON_COMMAND_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdSmallerFont, OnUpdateFontSize)
    ON_UPDATE_COMMAND_UI(kRefreshCommand, OnUpdateRefresh)
END_MESSAGE_MAP()

CFXTableWnd::CFXTableWnd()
    : m_nColWidth(0), m_nCount(0), m_nFirstRow(0), m_nFirstCol(0), m_cxLast(0), m_cyLast(0), m_bListening(FALSE)
{
}

CFXTableWnd::~CFXTableWnd()
{
    DeleteKeys();
}

void CFXTableWnd::SetClock(ClockFn pfn)
{
    s_pfnClock = pfn;
}

time_t CFXTableWnd::Now()
{
    return s_pfnClock != NULL ? s_pfnClock() : ::time(NULL);
}

void CFXTableWnd::DeleteKeys()
{
    // m_keys owns the keys but stores them as untyped pointers, so the cast is needed for the
    // destructor to run. Entries may be NULL, for which delete does nothing.
    for (INT_PTR i = 0; i < m_keys.GetSize(); i++)
        delete static_cast<CStockKey*>(m_keys[i]);
    m_keys.RemoveAll();
}

CFont* CFXTableWnd::Font(int nKind)
{
    CFontEntry* pEntry = m_font.GetFont(nKind);
    return pEntry != NULL ? pEntry->GetFont() : NULL;
}

int CFXTableWnd::GetRowHeight()
{
    CFontEntry* pEntry = m_font.GetFont(0);
    const int n = pEntry != NULL ? pEntry->GetHeight() : 0;
    // Twice the font height, and at least 2 even without a font, because GetLinePage divides by
    // it.
    return std::max(2, 2 * n);
}

// Fills two parallel arrays with the name and address of each item in the node whose number is the
// document's link query; without a document that is node 0. A missing source or a failed list also
// returns TRUE but adds nothing, so the array sizes tell whether there is data, which is what
// LoadCurrencies goes by.
BOOL CFXTableWnd::ReadCatalogNode(CStringArray* pNames, CStringArray* pFlags)
{
    CChildViewWnd* pView = DYNAMIC_DOWNCAST(CChildViewWnd, GetParent());
    if (pView == NULL)
        return FALSE;
    if (pNames == NULL || pFlags == NULL)
        return FALSE;
    CovDoc* pDoc = pView->GetDocument();
    const int nNode = pDoc != NULL ? atoi(pDoc->GetLinkQuery()) : 0;
    CModuleCatalog* pSource = nNode >= 0 ? GetAppConfig().GetMenuSource((UINT)nNode) : NULL;
    CModuleItemList list;
    if (pSource == NULL || !pSource->GetList(nNode, list))
        return TRUE;
    if (list.GetCount() == 0)
        return FALSE;
    for (int i = 0; i < list.GetCount(); i++) {
        pNames->Add(list.GetAt(i).m_strName);
        pFlags->Add(list.GetAt(i).m_strAddress);
    }
    return TRUE;
}

BOOL CFXTableWnd::LoadCurrencies()
{
    CStringArray names;
    m_flags.RemoveAll();
    ReadCatalogNode(&names, &m_flags);
    // Counts the currencies without the dollar, which has no key of its own.
    m_nCount = (int)names.GetSize();
    DeleteKeys();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    for (int i = 0; i < m_nCount; i++) {
        CStockKey* pKey = NULL;
        if (pMgr != NULL && !pMgr->CreateStockKey(names[i], &pKey, 1))
            pKey = NULL;
        // A currency without a key keeps its place.
        m_keys.Add(pKey);
        // The tick kind requested here has to be the one OnDataNotify asks about with
        // IsTickUpdated, or updates would go unnoticed.
        if (pKey != NULL) {
            pKey->UpdateQuote();
            pKey->UpdateTick(kTickKind, 0, 0);
        }
    }
    return TRUE;
}

void CFXTableWnd::RebuildModel()
{
    // Starts from an empty table, with the clock set before Build runs. The size includes the
    // dollar: 8 currencies make 9 lines and columns.
    m_pModel.reset(new CCrossRateTable);
    m_pModel->SetClock(&ModelClock);
    m_pModel->Build(&m_keys, &m_flags, m_nCount + 1);
}

int CFXTableWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    // The flag records that OnDestroy owes a RemoveListener. A table that cannot receive notices
    // would never update, so creation fails.
    m_bListening = pMgr != NULL && pMgr->AddListener(m_hWnd);
    if (!m_bListening)
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    if (!m_vbar.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT, CRect(0, 0, 0, 0), this,
                       IDC_VBAR, 0, nStyle) ||
        !m_hbar.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, IDC_HBAR, 0,
                       nStyle) ||
        !m_corner.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                         IDC_CORNER))
        return -1;
    m_font.ResetSize();
    m_fitFont.ResetSize();
    // The model is built from the keys and flags loaded here, so loading has to come first. The
    // layout follows with the first OnSize.
    LoadCurrencies();
    RebuildModel();
    MeasureColumns();
    SetTimer(kTimer, kTimerMillis, NULL);
    return 0;
}

void CFXTableWnd::OnDestroy()
{
    // With the keys and the model gone first, a notice that arrives before the listener is removed
    // finds nothing to do, since OnDataNotify returns at once without them.
    DeleteKeys();
    m_pModel.reset();
    if (m_bListening) {
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->RemoveListener(m_hWnd);
        m_bListening = FALSE;
    }
    KillTimer(kTimer);
    CWnd::OnDestroy();
}

void CFXTableWnd::MeasureColumns()
{
    CFontEntry* pEntry = m_font.GetFont(2);
    // Each column has the width of ten zeros in font 2; the minimum of 1 keeps the division in
    // GetColumnPage valid when there is no font.
    m_nColWidth = pEntry != NULL ? pEntry->GetTextExtent(NULL, "0000000000").cx : 0;
    if (m_nColWidth <= 0)
        m_nColWidth = 1;
}

CRect CFXTableWnd::GetDrawArea() const
{
    CRect rc;
    GetClientRect(&rc);
    // The strips for the scroll bars are taken off, but never beyond the opposite edge, so a tiny
    // window gives an empty area and not an inverted one.
    rc.right = std::max(rc.left, rc.right - kBar);
    rc.bottom = std::max(rc.top, rc.bottom - kBar);
    return rc;
}

// The number of data lines that fit completely: with 200 pixels left after the margin and lines of
// 20, 200 / 20 - 2 = 8. It is at least 1, so paging always has a step.
int CFXTableWnd::GetLinePage()
{
    const CRect rc = GetDrawArea();
    // Below the title and the header line.
    const int n = (rc.Height() - kMargin) / GetRowHeight() - 2;
    return std::max(1, n);
}

int CFXTableWnd::GetColumnPage()
{
    const CRect rc = GetDrawArea();
    const int n = (rc.Width() - kMargin) / m_nColWidth - 1;
    return std::max(1, n);
}

void CFXTableWnd::Layout()
{
    const CRect rc = GetDrawArea();
    const int nRow = GetRowHeight();
    const int nCols = 1 + std::max(0, m_nCount + 1 - m_nFirstCol);
    const int nLines = 2 + std::max(0, m_nCount + 1 - m_nFirstRow);
    m_rcTable.SetRect(kMargin, kMargin, kMargin + m_nColWidth * nCols, kMargin + nRow * nLines);
    m_rcTable.right = std::min(m_rcTable.right, (LONG)rc.right);
    m_rcTable.bottom = std::min(m_rcTable.bottom, (LONG)rc.bottom);
}

void CFXTableWnd::UpdateScrollBars()
{
    const int nLinePage = GetLinePage(), nColPage = GetColumnPage();
    const int nLast = m_nCount + 1;
    BOOL bRelayout = FALSE;
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    // The bar gets a range only if not all lines fit. Otherwise it keeps the zero range, which
    // SIF_DISABLENOSCROLL shows as a disabled bar, and an old scroll position goes back to 0,
    // which calls for a new layout.
    if (nLast > nLinePage) {
        si.nMax = m_nCount;
        si.nPage = (UINT)nLinePage;
        si.nPos = m_nFirstRow;
    } else if (m_nFirstRow != 0) {
        m_nFirstRow = 0;
        bRelayout = TRUE;
    }
    m_vbar.SetScrollInfo(&si, TRUE);
    // The same structure now serves the horizontal bar, so the vertical values are cleared first;
    // otherwise they would remain when all columns fit.
    si.nMax = 0;
    si.nPage = 0;
    si.nPos = 0;
    if (nLast > nColPage) {
        si.nMax = m_nCount;
        si.nPage = (UINT)nColPage;
        si.nPos = m_nFirstCol;
    } else if (m_nFirstCol != 0) {
        m_nFirstCol = 0;
        bRelayout = TRUE;
    }
    m_hbar.SetScrollInfo(&si, TRUE);
    if (bRelayout) {
        Layout();
        Invalidate();
    }
}

void CFXTableWnd::FitFont()
{
    // The size at which no bar would be needed; the table keeps its own size.
    const CFontSetting saved = m_font;
    // GetLinePage and GetColumnPage work from m_font and m_nColWidth, so the trial size is put
    // into those members for the search. The saved setting must be restored and measured again at
    // the end, or the table would be drawn with the trial width.
    m_font = m_fitFont;
    MeasureColumns();
    while ((m_nCount + 1 > GetLinePage() || m_nCount + 1 > GetColumnPage()) && m_font.CanShrink()) {
        m_font.Shrink();
        MeasureColumns();
    }
    m_fitFont = m_font;
    m_font = saved;
    MeasureColumns();
}

void CFXTableWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window reports a zero size; the layout and scroll position are then left alone.
    if (cx <= 0 || cy <= 0)
        return;
    m_vbar.MoveWindow(cx - kBar, 0, kBar, std::max(0, cy - kBar));
    m_hbar.MoveWindow(0, cy - kBar, std::max(0, cx - kBar), kBar);
    m_corner.MoveWindow(cx - kBar, cy - kBar, kBar, kBar);
    Layout();
    UpdateScrollBars();
    FitFont();
    Invalidate(FALSE);
    UpdateWindow();
    m_cxLast = cx;
    m_cyLast = cy;
}

// Gives the inside of data cell r, c in client coordinates, or an empty rectangle when it is
// scrolled away or outside the draw area. The + 1 skips the header column, the + 2 the title and
// header lines: with first row 3 and lines of 20, row 5 starts (5 - 3 + 2) * 20 = 80 below the
// table's top. One pixel is then taken off each side for the grid lines.
CRect CFXTableWnd::GetCellRect(int r, int c)
{
    if (r < m_nFirstRow || c < m_nFirstCol || r > m_nCount || c > m_nCount)
        return CRect();
    const int nRow = GetRowHeight();
    const CRect rcArea = GetDrawArea();
    CRect rc(m_rcTable.left + (c - m_nFirstCol + 1) * m_nColWidth, m_rcTable.top + (r - m_nFirstRow + 2) * nRow, 0, 0);
    rc.right = rc.left + m_nColWidth;
    rc.bottom = rc.top + nRow;
    rc.DeflateRect(1, 1);
    // Cut at the right edge so that the text is centred and shortened within the part that can be
    // seen.
    rc.right = std::min(rc.right, rcArea.right);
    if (rc.left >= rcArea.right || rc.top >= rcArea.bottom)
        return CRect();
    return rc;
}

// Paints the entire client area, from the background to the cells, into the given context: the
// memory bitmap in OnPaint or the context passed to PrintTo. It uses m_rcTable and the scroll
// position as they are, so Layout has to be up to date.
void CFXTableWnd::DrawTable(CDC* pDC)
{
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rcArea = GetDrawArea();
    pDC->FillSolidRect(&rcClient, GetSchemeColor(pColors, kBG));
    const int nRow = GetRowHeight();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    // The title.
    CFont* pOldFont = NULL;
    CFont* pWide = Font(0);
    const CString strTitle = LoadText(kTitleText);
    // A title with double-byte characters takes font 0, as such cell texts do, and other titles
    // take font 1. The font returned by this first selection is the one put back at the end.
    if (CFont* pDigit = HasDoubleByte(strTitle) && pWide != NULL ? pWide : Font(1))
        pOldFont = pDC->SelectObject(pDigit);
    pDC->SetTextColor(GetSchemeColor(pColors, kText));
    CRect rcTitle(m_rcTable.left, m_rcTable.top, std::max(m_rcTable.right, rcArea.right), m_rcTable.top + nRow);
    pDC->DrawText(strTitle, rcTitle, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);

    // The frame and the grid below the title.
    const CRect rcCells(m_rcTable.left, m_rcTable.top + nRow, m_rcTable.right, m_rcTable.bottom);
    const COLORREF clrBorder = GetSchemeColor(pColors, kBorder);
    if (!rcCells.IsRectEmpty()) {
        pDC->Draw3dRect(&rcCells, clrBorder, clrBorder);
        // The header plus m_nCount + 1 entries make m_nCount + 2 divisions, the same number across
        // and down, so one loop draws both directions and skips what lies beyond the table.
        for (int i = 0; i < m_nCount + 2; i++) {
            const int x = rcCells.left + i * m_nColWidth;
            if (x < rcCells.right && x < rcArea.right)
                pDC->FillSolidRect(x, rcCells.top, 1, rcCells.Height(), clrBorder);
            const int y = rcCells.top + i * nRow;
            if (y < rcCells.bottom && y < rcArea.bottom)
                pDC->FillSolidRect(rcCells.left, y, rcCells.Width(), 1, clrBorder);
        }
    }

    if (CFont* pBold = Font(2))
        pDC->SelectObject(pBold);
    auto headerText = [this](int k) -> CString {
        if (k == 0)
            return LoadText(kDollarText);
        CStockKey* pKey = GetKey(k - 1);
        return pKey != NULL ? pKey->GetName() : CString();
    };
    // The corner and the header line and column.
    CRect rcCorner(rcCells.left + 1, rcCells.top + 1, rcCells.left + m_nColWidth, rcCells.top + nRow);
    pDC->FillSolidRect(&rcCorner, GetSchemeColor(pColors, kFixCell));
    const CString strHeaderSample = "國...";
    pDC->SetTextColor(GetSchemeColor(pColors, kCellText));
    // i is the place on screen and m_nFirstCol + i - 1 the table index: scrolled to column 2, the
    // first place after the header column shows index 2.
    for (int i = 1; m_nFirstCol + i - 1 <= m_nCount; i++) {
        CRect rc(rcCells.left + i * m_nColWidth + 1, rcCells.top + 1, rcCells.left + (i + 1) * m_nColWidth,
                 rcCells.top + nRow);
        if (rc.left >= rcArea.right)
            break;
        rc.right = std::min(rc.right, rcArea.right);
        pDC->FillSolidRect(&rc, GetSchemeColor(pColors, kTitleBG));
        DrawCellText(pDC, headerText(m_nFirstCol + i - 1), rc, strHeaderSample, pWide);
    }
    for (int i = 1; m_nFirstRow + i - 1 <= m_nCount; i++) {
        CRect rc(rcCells.left + 1, rcCells.top + i * nRow + 1, rcCells.left + m_nColWidth, rcCells.top + (i + 1) * nRow);
        if (rc.top >= rcArea.bottom)
            break;
        pDC->FillSolidRect(&rc, GetSchemeColor(pColors, kTitleBG));
        DrawCellText(pDC, headerText(m_nFirstRow + i - 1), rc, strHeaderSample, pWide);
    }

    // The data cells.
    const CString strDataSample = "0...";
    for (int r = m_nFirstRow; r <= m_nCount; r++) {
        for (int c = m_nFirstCol; c <= m_nCount; c++) {
            const CRect rc = GetCellRect(r, c);
            if (rc.IsRectEmpty())
                continue;
            // The stripes follow the table line, not the screen line, so a line keeps its colour
            // while the table scrolls.
            int nBack = (r % 2) != 0 ? kCellBG2 : kCellBG1;
            CString strText;
            if (r == c) {
                nBack = kFixCell;
                strText = "1";
            } else if (m_pModel != NULL) {
                m_pModel->GetValue(r, c, strText);
                if (m_pModel->GetChanged(r, c))
                    nBack = kChangedBG;
            }
            pDC->FillSolidRect(&rc, GetSchemeColor(pColors, nBack));
            DrawCellText(pDC, strText, rc, strDataSample, pWide);
        }
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

void CFXTableWnd::OnPaint()
{
    CPaintDC dc(this);
    const CRect rcArea = GetDrawArea();
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
        return;
    CBitmap* pOld = mem.SelectObject(&bmp);
    DrawTable(&mem);
    CRect rcPaint;
    // Only the invalid part inside the draw area is copied, as the strips outside it belong to the
    // scroll bars and the corner.
    rcPaint.IntersectRect(&dc.m_ps.rcPaint, &rcArea);
    dc.BitBlt(rcPaint.left, rcPaint.top, rcPaint.Width(), rcPaint.Height(), &mem, rcPaint.left, rcPaint.top, SRCCOPY);
    mem.SelectObject(pOld);
}

BOOL CFXTableWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reported as erased because OnPaint copies a finished picture with its own background; a
    // separate erase would flicker.
    return TRUE;
}

void CFXTableWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDis)
{
    // Only the corner between the bars is drawn here: an opaque text call without any text fills
    // its rectangle with the table's background colour.
    if (nIDCtl != IDC_CORNER || lpDis == NULL) {
        CWnd::OnDrawItem(nIDCtl, lpDis);
        return;
    }
    ::SetBkColor(lpDis->hDC, GetSchemeColor(GetFrameColorSet(this), kBG));
    ::ExtTextOutA(lpDis->hDC, 0, 0, ETO_OPAQUE, &lpDis->rcItem, NULL, 0, NULL);
}

void CFXTableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    const int nPage = GetLinePage();
    const int nLast = m_nCount + 1;
    if (nLast <= nPage)
        return;
    int n = m_nFirstRow;
    switch (nSBCode) {
    case SB_LINEUP: if (n > 0) n--; break;
    case SB_LINEDOWN: if (n + nPage < nLast) n++; break;
    case SB_PAGEUP: n = std::max(0, n - nPage); break;
    case SB_PAGEDOWN: n = n + 2 * nPage < nLast ? n + nPage : nLast - nPage; break;
    // The table moves when the thumb is released; the SB_THUMBTRACK codes sent during a drag end
    // in the default case and change nothing.
    case SB_THUMBPOSITION: n = (int)nPos; break;
    default: break;
    }
    // Bounds a thumb position too, so m_nFirstRow remains a valid table index.
    n = std::max(0, std::min(n, nLast - 1));
    if (n == m_nFirstRow)
        return;
    m_nFirstRow = n;
    m_vbar.SetScrollPos(n);
    Layout();
    InvalidateRect(GetDrawArea(), FALSE);
}

// Scrolls the columns in the way OnVScroll scrolls the lines; SB_LEFT and SB_RIGHT move by one
// column, like the line codes.
void CFXTableWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    const int nPage = GetColumnPage();
    const int nLast = m_nCount + 1;
    if (nLast <= nPage)
        return;
    int n = m_nFirstCol;
    switch (nSBCode) {
    case SB_LINELEFT:
    case SB_LEFT: if (n > 0) n--; break;
    case SB_LINERIGHT:
    case SB_RIGHT: if (n + nPage < nLast) n++; break;
    case SB_PAGELEFT: n = std::max(0, n - nPage); break;
    case SB_PAGERIGHT: n = n + 2 * nPage < nLast ? n + nPage : nLast - nPage; break;
    case SB_THUMBPOSITION: n = (int)nPos; break;
    default: break;
    }
    n = std::max(0, std::min(n, nLast - 1));
    if (n == m_nFirstCol)
        return;
    m_nFirstCol = n;
    m_hbar.SetScrollPos(n);
    Layout();
    InvalidateRect(GetDrawArea(), FALSE);
}

void CFXTableWnd::ExpireMarks()
{
    if (m_pModel == NULL)
        return;
    // Together with the strict comparison this leaves a mark standing a little beyond its time:
    // one that lasts until 100 is still there at 101 and is cleared at 102.
    const time_t limit = Now() - 1;
    for (int r = 0; r <= m_nCount && r < m_pModel->GetCount(); r++)
        for (int c = 0; c <= m_nCount && c < m_pModel->GetCount(); c++)
            if (m_pModel->GetChanged(r, c) && m_pModel->GetHighlightUntil(r, c) < limit) {
                m_pModel->ClearChanged(r, c);
                const CRect rc = GetCellRect(r, c);
                // Marks of cells scrolled out of view are cleared as well, but there is nothing to
                // repaint for them.
                if (!rc.IsRectEmpty())
                    InvalidateRect(&rc, FALSE);
            }
}

void CFXTableWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimer)
        ExpireMarks();
    else
        CWnd::OnTimer(nIDEvent);
}

// Takes a table index, so the dollar is 0 and the key at position k has k + 1. A new quote affects
// the rates in the currency's whole line and column, so both strips are repainted over the full
// draw area, headers included.
void CFXTableWnd::InvalidateCurrency(int k)
{
    const CRect rcArea = GetDrawArea();
    const int nRow = GetRowHeight();
    // Its line and its column, where they are shown.
    if (k >= m_nFirstRow) {
        const int y = m_rcTable.top + (k - m_nFirstRow + 2) * nRow;
        CRect rc(rcArea.left, y, rcArea.right, y + nRow);
        InvalidateRect(&rc, FALSE);
    }
    if (k >= m_nFirstCol) {
        const int x = m_rcTable.left + (k - m_nFirstCol + 1) * m_nColWidth;
        CRect rc(x, rcArea.top, x + m_nColWidth, rcArea.bottom);
        InvalidateRect(&rc, FALSE);
    }
}

LRESULT CFXTableWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_pModel == NULL || m_keys.GetSize() == 0)
        return 0;
    const CQuoteNotice notice(wParam, lParam);
    // After the first currency a tick updated, the rest see the notice as code 0.
    int nKind = notice.Kind();
    for (int k = 0; k < m_keys.GetSize(); k++) {
        CStockKey* pKey = GetKey(k);
        if (pKey == NULL || !pKey->KNSDataNotify(nKind, (LPARAM)notice.Payload()))
            continue;
        CStringArray names, flags;
        ReadCatalogNode(&names, &flags);
        // Reloading deletes the very keys this loop runs over, pKey among them, so the method must
        // return right after the rebuild.
        if (nKind == KNN_EXCHANGECHANGE || nKind == KNN_EXCHANGESYMBOLCHANGE) {
            LoadCurrencies();
            RebuildModel();
            Layout();
            UpdateScrollBars();
            Invalidate();
            return 0;
        }
        if ((nKind == KNN_SUNRISE || nKind == KNN_TICKCHANGE) && pKey->IsTickUpdated(kTickKind) && k + 1 < m_nCount + 2) {
            // The flags just read replace the old ones before Update, which is given them along
            // with the keys.
            m_flags.Copy(flags);
            pKey->UpdateQuote();
            m_pModel->Update(&m_keys, k + 1, &m_flags);
            InvalidateCurrency(k + 1);
            // Since the test above accepts only the sunrise and tick codes, one notice recomputes
            // at most one currency.
            nKind = KNN_SYSTEMSTATUS;
        }
    }
    return 0;
}

LRESULT CFXTableWnd::OnColorSchemeChange(WPARAM, LPARAM)
{
    Invalidate();
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    m_vbar.ColorSetChange(nStyle);
    m_hbar.ColorSetChange(nStyle);
    return 0;
}

LRESULT CFXTableWnd::OnRefreshData(WPARAM, LPARAM)
{
    LoadCurrencies();
    if (m_pModel != NULL)
        m_pModel->ResetAll();
    // With its default flags RedrawWindow paints at once, so the reset table appears before the
    // new model is built. The Invalidate at the end just queues the next paint.
    RedrawWindow();
    RebuildModel();
    Layout();
    UpdateScrollBars();
    Invalidate();
    return 0;
}

LRESULT CFXTableWnd::OnMeasureAgain(WPARAM, LPARAM)
{
    MeasureColumns();
    Layout();
    UpdateScrollBars();
    Invalidate();
    return 0;
}

void CFXTableWnd::OnFontSize(UINT nID)
{
    if (nID == CFontSetting::CmdLargerFont)
        m_font.Enlarge();
    else if (nID == CFontSetting::CmdSmallerFont)
        m_font.Shrink();
    else
        m_font.ResetSize();
    // The width comes first, as both Layout and the page sizes behind the scroll bars depend on
    // it.
    MeasureColumns();
    Layout();
    UpdateScrollBars();
    Invalidate();
}

void CFXTableWnd::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    m_font.OnUpdateFontSize(pCmdUI);
}

void CFXTableWnd::OnUpdateRefresh(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CFXTableWnd::PrintTo(CDC* pDC, int /*nScale*/)
{
    DrawTable(pDC);
    // The bars at their places in the client.
    for (CFlatScrollbar* pBar : {&m_vbar, &m_hbar}) {
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        CRect rc;
        pBar->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pDC->SaveDC();
        // Shifts the origin so that the bar, which draws from its own 0,0, lands at its place in
        // the client: for a bar at left 300, logical 0 comes out at 300. Saving and restoring the
        // context keeps this shift from adding to that of the next bar.
        pDC->OffsetWindowOrg(-rc.left, -rc.top);
        pBar->Printing(pDC);
        pDC->RestoreDC(-1);
    }
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFXTableViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CFXTableViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    // Created without a size, which it receives from the first OnSize; if it cannot be created,
    // the view fails as well.
    return m_table.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_TABLE) ? 0 : -1;
}

void CFXTableViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the table exists, hence the handle test; zero sizes are passed
    // over and the table keeps its last one.
    if (cx != 0 && cy != 0 && m_table.GetSafeHwnd() != NULL)
        m_table.MoveWindow(0, 0, cx, cy);
}

void CFXTableViewWnd::OnPrint(CDC* pDC, int /*nRange*/, int nOrientation, CPrintInfo* pInfo)
{
    if (pDC == NULL || m_table.GetSafeHwnd() == NULL)
        return;
    CRect rcView;
    // The table's client area is what gets scaled to the page, so the print shows the lines and
    // columns at the current scroll position.
    m_table.GetClientRect(&rcView);
    if (rcView.IsRectEmpty())
        return;
    CNavigationViewWnd::PrintScaledView(this, pDC, rcView, nOrientation, pInfo,
                                        [this](CDC* p, int nScale) { m_table.PrintTo(p, nScale); });
}

void CFXTableViewWnd::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
}

void CFXTableViewWnd::OnEndPrinting()
{
}
