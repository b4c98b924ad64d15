/*
 * Shows match report records in a column grid with a scroll bar of its own. Each change to the
 * records is followed by UpdateScrollBar and LayoutColumns, which refit the bar and the columns to
 * the new count. Drawing adds m_nTopRow to the visible row to find the record, and keys, bar and
 * resizing all work by moving m_nTopRow. Fonts come from the pane host and colours from the
 * frame's colour set; while the host is absent, columns measure 0 and the layout is left as it
 * was.
 */
#include "MatchReportGridWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MatchReportColors.h"
#include "MatchReportPaneHost.h"
#include "Utility.h"

#include <algorithm>

namespace {
enum
{
    IDS_FIRST_CAPTION = 50262,
    kBG = 20,
    kHeadingBG = 50,
    kHeading3DLight = 52,
    kHeading3DShadow = 53,
    kHeadingText = 56,
    kGridBG1 = 58,
    kGridBG2 = 59
};

// Per column: the sample that sets its least width, the font kind of its cells and the
// alignment of header and cells.
const char* const kSamples[CMatchReportGridWnd::kColumns] = {
    "99:99:99", "99999", "9999999", "\xB0\xEA", "\xAA\xD1\xB2\xBC\xA6W.(8888)", "\xB0\xEA\xB0\xEA(\xB0\xEA)",
    "9999.99", "9999999999"};
const int kCellKind[CMatchReportGridWnd::kColumns] = {1, 1, 1, 0, 0, 0, 1, 1};
const UINT kAlign[CMatchReportGridWnd::kColumns] = {DT_LEFT, DT_LEFT, DT_RIGHT, DT_CENTER,
                                                    DT_LEFT, DT_LEFT, DT_RIGHT, DT_RIGHT};
// Columns hidden, in this order, while the window is too narrow.
const int kHideOrder[] = {7, 6, 5, 4, 3, 2};
const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
// A header cell narrower than this text shows only dots.
const char* const kClipSample = "\xB0\xEA...";
} // namespace

BEGIN_MESSAGE_MAP(CMatchReportGridWnd, CColumnGridWnd)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMatchReportGridWnd::CMatchReportGridWnd() : m_nTopRow(0), m_nCurrentRow(0)
{
    memset(&m_scrollInfo, 0, sizeof(m_scrollInfo));
    m_scrollInfo.cbSize = sizeof(m_scrollInfo);
}

CMatchReportGridWnd::~CMatchReportGridWnd()
{
}

// The host is looked up on every call and counts only once it has its mode data, so callers must
// be ready for NULL.
IMatchReportPaneHost* CMatchReportGridWnd::GetPane()
{
    IMatchReportPaneHost* pPane = FindMatchReportPaneHost(this);
    return pPane != NULL && pPane->HasMatchReportModeData() ? pPane : NULL;
}

CFontEntry* CMatchReportGridWnd::GetFontEntry(int nKind)
{
    IMatchReportPaneHost* pPane = GetPane();
    return pPane != NULL ? pPane->GetMatchReportFont(nKind) : NULL;
}

// Returns 0 for success and -1 for failure, so the result must not be tested as a BOOL.
int CMatchReportGridWnd::Create(CWnd* pParent, RECT rect, UINT nID)
{
    if (!CColumnGridWnd::Create(pParent, rect, nID))
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    // The bar starts with an empty rectangle; UpdateScrollBar gives it its place once the records
    // need it.
    if (!m_scrollBar.Create(NULL, NULL, 0x50000301, CRect(0, 0, 0, 0), this, kScrollBarID, 0,
                            pColors != NULL ? pColors->GetStyle() : 0))
        return -1;
    return 0;
}

void CMatchReportGridWnd::InitColumns()
{
    if (GetSafeHwnd() == NULL)
        return;
    {
        CClientDC dc(this);
        // Starting at m_nCount adds only the columns still missing, so a repeated call does not
        // duplicate them. The widths given here are provisional, as LayoutColumns sets the final
        // ones.
        for (int i = m_nCount; i < kColumns; ++i)
            AddColumn(LoadResText(IDS_FIRST_CAPTION + i), MeasureColumn(&dc, i), TRUE);
    }
    SetRowHeightFromFont();
    LayoutColumns();
    UpdateScrollBar();
    m_scrollBar.Invalidate();
    Invalidate();
}

void CMatchReportGridWnd::OnFontChanged()
{
    SetRowHeightFromFont();
    LayoutColumns();
    UpdateScrollBar();
    Invalidate();
}

void CMatchReportGridWnd::OnColorSetChanged()
{
    CColorSet* pColors = GetFrameColorSet(this);
    m_pColorSet = pColors;
    // The bar is given the style number rather than the colour set, with 0 standing in when the
    // frame has no set.
    m_scrollBar.ColorSetChange(pColors != NULL ? pColors->GetStyle() : 0);
    Invalidate();
}

void CMatchReportGridWnd::AddReports(const CMsgSymbol* pMessage)
{
    // The records must change first, because both calls below compare their count with the visible
    // rows.
    m_records.AddReports(pMessage);
    UpdateScrollBar();
    LayoutColumns();
}

void CMatchReportGridWnd::RemoveAllReports()
{
    m_records.RemoveAll();
    UpdateScrollBar();
    LayoutColumns();
}

void CMatchReportGridWnd::RemoveAccounts(const CStringArray* pKeys, const CStringArray* pAccounts, BOOL bRemove)
{
    m_records.RemoveAccounts(pKeys, pAccounts, bRemove);
    UpdateScrollBar();
    LayoutColumns();
}

void CMatchReportGridWnd::PrintTo(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return;
    DrawAll(pDC);
    if (m_scrollBar.GetSafeHwnd() == NULL || !m_scrollBar.IsWindowVisible())
        return;
    CRect rc;
    m_scrollBar.GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while the offset below has to be relative to this
    // window.
    ScreenToClient(&rc);
    const int x = rc.left * nScale, y = rc.top * nScale;
    // Moving the origin lets the bar draw itself from its own corner. A bar at x 380 with scale 4
    // lands at 1520, and the opposite offset afterwards puts the origin back for the caller.
    pDC->OffsetViewportOrg(x, y);
    m_scrollBar.Printing(pDC);
    pDC->OffsetViewportOrg(-x, -y);
}

int CMatchReportGridWnd::MeasureColumn(CDC* pDC, int nColumn)
{
    if (GetPane() == NULL || nColumn < 0 || nColumn >= kColumns)
        return 0;
    CFontEntry* pCellFont = GetFontEntry(kCellKind[nColumn]);
    CFontEntry* pTextFont = GetFontEntry(0);
    const int nSample = pCellFont != NULL ? pCellFont->MeasureText(pDC, kSamples[nColumn]).cx : 0;
    // InitColumns measures a column before adding it, so the caption then has to come from the
    // resources instead of m_columns.
    const CString strCaption =
        nColumn < m_nCount ? m_columns[nColumn].strTitle : LoadResText(IDS_FIRST_CAPTION + nColumn);
    const int nCaption = pTextFont != NULL ? pTextFont->MeasureText(pDC, strCaption).cx : 0;
    return std::max(nSample, nCaption);
}

void CMatchReportGridWnd::SetRowHeightFromFont()
{
    CFontEntry* pText = GetFontEntry(0);
    if (pText == NULL)
        return;
    m_nFixedRowHeight = pText->MeasureText(NULL, "\xB0\xEA").cy;
}

int CMatchReportGridWnd::GetTextHeight()
{
    CFontEntry* pText = GetFontEntry(0);
    return pText != NULL ? pText->GetHeight() : 0;
}

BOOL CMatchReportGridWnd::NeedsScrollBar()
{
    return GetVisibleRowCount(0) < m_records.GetCount();
}

// Refits the columns to the client width: show and measure all, hide some until the rest fit, then
// share out the spare width. It does nothing until InitColumns has added every column.
void CMatchReportGridWnd::LayoutColumns()
{
    if (GetPane() == NULL || GetSafeHwnd() == NULL || m_nCount < kColumns)
        return;
    int need[kColumns];
    {
        CClientDC dc(this);
        for (int i = 0; i < kColumns; ++i) {
            // Hidden columns are shown again first, so that a window made wider gets them back.
            ShowColumn(i, TRUE);
            need[i] = MeasureColumn(&dc, i);
        }
    }
    int nTotal = 0;
    for (int n : need)
        nTotal += n;
    if (NeedsScrollBar())
        nTotal += kScrollBarWidth;
    const int W = GetClientWidth();
    int nShown = kColumns;
    // Say the columns need 460 in a width of 400, with columns 7 and 6 taking 50 and 40. Hiding 7
    // leaves 410, hiding 6 leaves 370, and the loop stops; the spare 30 then gives each of the six
    // shown columns 5 more. Columns 0 and 1 are not in the list, so nShown cannot reach 0 and the
    // divisions below hold.
    for (int nColumn : kHideOrder) {
        if (W >= nTotal)
            break;
        ShowColumn(nColumn, FALSE);
        nTotal -= need[nColumn];
        --nShown;
    }
    const int nSpare = W - nTotal;
    const int nExtra = nSpare > 0 ? nSpare / nShown : 0;
    const int nRemainder = nSpare > 0 ? nSpare % nShown : 0;
    for (int i = 0; i < kColumns; ++i) {
        if (!m_columns[i].bShown)
            continue;
        m_columns[i].nWidth = need[i] + nExtra + (i == kColumns - 1 ? nRemainder : 0);
    }
    // The class name is needed here: without it the method would call itself.
    CColumnGridWnd::LayoutColumns();
}

void CMatchReportGridWnd::DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC)
{
    if (pCell == NULL || pDC == NULL || nColumn < 0 || nColumn >= kColumns)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rcInner(*pCell);
    // The fill stays one pixel inside the cell, leaving the edge to Draw3dRect.
    rcInner.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcInner, GetSchemeColor(pColors, kHeadingBG));
    pDC->SetTextColor(GetSchemeColor(pColors, kHeadingText));
    pDC->SetBkMode(TRANSPARENT);
    pDC->Draw3dRect(pCell, GetSchemeColor(pColors, kHeading3DLight), GetSchemeColor(pColors, kHeading3DShadow));
    CFontEntry* pText = GetFontEntry(0);
    if (pText != NULL) {
        CFont* pOld = pDC->SelectObject(pText->GetFont());
        rcInner.DeflateRect(2, 0);
        CString strCaption = m_columns[nColumn].strTitle;
        // The extent depends on the selected font, so this test has to follow SelectObject. Both
        // deflations count: a cell 40 wide leaves 34 for the caption.
        if (rcInner.Width() < pDC->GetTextExtent(kClipSample).cx)
            strCaption = "...";
        pDC->DrawText(strCaption, rcInner, kTextFormat | kAlign[nColumn]);
        pDC->SelectObject(pOld);
    }
    // The DC is not returned to its former colour and mode, so later drawing has to set its own,
    // as DrawCell does.
    pDC->SetTextColor(GetSchemeColor(pColors, kBG));
    pDC->SetBkMode(OPAQUE);
}

void CMatchReportGridWnd::DrawTrackLine(int, int)
{
}

void CMatchReportGridWnd::NotifyDragBegin(int)
{
}

void CMatchReportGridWnd::NotifyDragEnd(int)
{
}

void CMatchReportGridWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, GetSchemeColor(GetFrameColorSet(this), kBG));
}

void CMatchReportGridWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    if (pRowRect == NULL || pDC == NULL)
        return;
    // The stripes follow the visible row, not the record, so they stay in place while the records
    // scroll. The fill must come before the cells, whose text is drawn transparently over it.
    pDC->FillSolidRect(pRowRect, GetSchemeColor(GetFrameColorSet(this), nRow % 2 == 0 ? kGridBG1 : kGridBG2));
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
}

void CMatchReportGridWnd::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    if (pCell == NULL || pDC == NULL || nColumn < 0 || nColumn >= kColumns || ::IsRectEmpty(pCell))
        return;
    CFontEntry* pFont = GetFontEntry(kCellKind[nColumn]);
    if (pFont == NULL)
        return;
    static const CMatchReportRecord empty;
    const CMatchReportRecord* pRec = m_records.GetAt(m_nTopRow + nRow);
    // A row without a record is drawn from a shared empty one, so the code below needs no further
    // NULL checks.
    if (pRec == NULL)
        pRec = &empty;
    CColorSet* pColors = GetFrameColorSet(this);
    CMatchReportColors rule;
    rule.SetScheme(pColors != NULL ? pColors->GetStyle() : 0);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    pDC->SetTextColor(rule.GetColor(nColumn, pRec->GetSideCode()));
    CRect rc(*pCell);
    pDC->DrawText(pRec->GetColumnText(nColumn), rc, kTextFormat | kAlign[nColumn]);
    pDC->SelectObject(pOld);
    pDC->SetBkMode(nOldMode);
}

// Scrolling.

void CMatchReportGridWnd::SetTopRow(int nRow)
{
    // Negative rows are ignored. The upper limit is applied later, in SetScrollInfo.
    if (nRow >= 0)
        m_nTopRow = nRow;
}

void CMatchReportGridWnd::UpdateScrollBar()
{
    if (GetSafeHwnd() == NULL || m_scrollBar.GetSafeHwnd() == NULL)
        return;
    if (NeedsScrollBar()) {
        CRect rc;
        GetClientRect(&rc);
        m_scrollBar.MoveWindow(rc.right - kScrollBarWidth, 0, kScrollBarWidth, rc.bottom);
        m_scrollBar.ShowWindow(SW_SHOW);
        SetScrollInfo();
    } else {
        m_scrollBar.ShowWindow(SW_HIDE);
        m_scrollBar.MoveWindow(0, 0, 0, 0);
        // With the bar hidden, rows above the top could not be reached, so the view returns to the
        // first record.
        m_nTopRow = 0;
    }
}

void CMatchReportGridWnd::SetScrollInfo()
{
    const int nMax = std::max(m_records.GetCount() - 1, 0);
    const int nPage = GetVisibleRowCount(0);
    // nMax is the count less one, so this test means that the records fit on one page.
    if (nMax < nPage && m_scrollBar.GetSafeHwnd() != NULL)
        m_scrollBar.ShowWindow(SW_HIDE);
    m_scrollInfo.cbSize = sizeof(m_scrollInfo);
    m_scrollInfo.fMask = SIF_ALL;
    m_scrollInfo.nMin = 0;
    m_scrollInfo.nMax = nMax;
    m_scrollInfo.nPage = (UINT)nPage;
    m_scrollInfo.nPos = m_nTopRow;
    // Pulls the top back when records were removed below it. With 20 records, a page of 8 and top
    // 15, 20 < 23 holds, so the top becomes 12 and rows 12 to 19 fill the page.
    if (nMax >= nPage && nMax + 1 < m_nTopRow + nPage) {
        m_nTopRow = nMax - nPage + 1;
        m_scrollInfo.nPos = m_nTopRow;
    }
    if (m_scrollBar.GetSafeHwnd() != NULL)
        m_scrollBar.SetScrollInfo(&m_scrollInfo, TRUE);
}

// Moves m_nTopRow only; OnVScroll calls SetScrollInfo afterwards so that the thumb follows.
void CMatchReportGridWnd::Scroll(int nCode, int nPos)
{
    const int v = GetVisibleRowCount(0);
    const int n = m_records.GetCount();
    switch (nCode) {
    case SB_LINEUP:
        if (m_nTopRow > 0)
            --m_nTopRow;
        break;
    case SB_LINEDOWN:
        if (m_nTopRow + v < n)
            ++m_nTopRow;
        break;
    case SB_PAGEUP:
        m_nTopRow = std::max(m_nTopRow - v, 0);
        break;
    case SB_PAGEDOWN:
        // Less than a full page below the view means going to the last page. With 20 records and 8
        // visible, top 5 leaves 7 below and goes to 12, while top 3 leaves 9 and goes to 11.
        if (n - m_nTopRow - v < v)
            m_nTopRow = n < v ? 0 : n - v;
        else
            m_nTopRow += v;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        if (nPos < 0)
            return;
        if (nPos > n)
            nPos = n;
        // The top stops at n - v, where the last record sits on the bottom row.
        if (n - v > 0 && nPos > n - v)
            nPos = n - v;
        m_nTopRow = nPos;
        break;
    default:
        // Other codes, such as the end of a scroll, leave the top alone and skip the repaint.
        return;
    }
    Invalidate(TRUE);
}

void CMatchReportGridWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!NeedsScrollBar())
        return;
    Scroll((int)nSBCode, (int)nPos);
    SetScrollInfo();
}

void CMatchReportGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CColumnGridWnd::OnSize(nType, cx, cy);
    // Minimising must not reach the code below, or the reader's scroll position would be
    // recomputed from an empty window.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    Invalidate(TRUE);
    const int v = GetVisibleRowCount(cy);
    const int n = m_records.GetCount();
    // A taller window may reach past the last record, so the top moves back to fill it. With 20
    // records and top 12, growing from 8 to 10 visible rows gives 22 >= 20 and a new top of 10.
    if (v > 0 && m_nTopRow + v >= n) {
        m_nTopRow = std::max(n - v, 0);
        Invalidate();
    }
    UpdateScrollBar();
}

BOOL CMatchReportGridWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    // TRUE ends the handling of the message, so the arrow stays over the header and column borders
    // too.
    return TRUE;
}

void CMatchReportGridWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_BACK:
    case VK_SPACE:
        // These two keys are left to the parent window and have no effect in the grid.
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(WM_KEYDOWN, nChar, 0);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: {
        if (m_scrollBar.GetSafeHwnd() == NULL || !m_scrollBar.IsWindowVisible())
            break;
        const int nCode = nChar == VK_PRIOR ? SB_PAGEUP
                                            : (nChar == VK_NEXT ? SB_PAGEDOWN : (nChar == VK_UP ? SB_LINEUP : SB_LINEDOWN));
        // Going through WM_VSCROLL gives keys the same path as the bar, including the thumb
        // update. The position is 0 because these codes do not use it.
        SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), (LPARAM)m_scrollBar.GetSafeHwnd());
        break;
    }
    default:
        break;
    }
}

void CMatchReportGridWnd::OnLButtonDown(UINT, CPoint)
{
    // Default hands the click straight to the window procedure, so the base grid's own button
    // handling does not run.
    Default();
}
