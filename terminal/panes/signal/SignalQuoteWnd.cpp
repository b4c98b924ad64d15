/*
 * Shows the records of m_store as a column grid with its own scroll bar and a button that jumps to
 * the newest row. The pane hands over conditions, filters and hits; the store updates its records,
 * and the window then recomputes columns, scroll bar and painting from them. m_nTopRow links the
 * two sides: visible row r shows record m_nTopRow + r, in painting, clicks and tooltips alike.
 * DrawCell formats a record's texts on first use and writes them back to the store, where the
 * tooltip text finds them. Settings and fonts come from the parent pane, so most methods must cope
 * with having none.
 */
#include "SignalQuoteWnd.h"

#include "AppGlobals.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "SignalModeData.h"
#include "SignalPaneWnd.h"
#include "StaticKey.h"
#include "ToolTipTools.h"
#include "Utility.h"
#include "ValueFormat.h"
#include "afxtooltip.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// Entry numbers that are passed to GetSchemeColor.
enum
{
    kBG = 20,
    kText = 21,
    kPriceNormal = 27,
    kPriceUp = 28,
    kPriceDown = 29,
    kHeadingBG = 50,
    kHeading3DLight = 52,
    kHeading3DShadow = 53,
    kHeadingText = 56,
    kGridBG1 = 58,
    kGridBG2 = 59,
    kUpLimitText = 347,
    kDownLimitText = 348
};
// The column titles are consecutive strings: column i uses 42051 + i, so column 7 uses 42058.
const UINT kFirstTitle = 42051;
const UINT kLatestTip = 47332;
const COLORREF kLatestTransparent = RGB(192, 192, 192);
const char* const kCharSample = "\xB0\xEA";          // the height sample
const char* const kClipSample = "\xB0\xEA...";       // the narrowest whole title
const char* const kNameSample = "\xAA\xD1\xB2\xBC\xA6W.(8888)";
const char* const kMessageSample = "\xB0\x54\xAE\xA7\xB0\x54\xAE\xA7";
// The sample texts are in column order. The NULL entries of columns 1 and 7 are never measured, as
// SampleWidth takes its texts for these from the data.
const char* const kSamples[CSignalQuoteWnd::kColumns] = {"99:99:990", NULL, "0000.00", "+00.00",
                                                         "-00.000",   "9999.", "999999.", NULL};
// Text font for the symbol and the message, digits elsewhere.
int ColumnFontKind(int nColumn)
{
    return nColumn == 1 || nColumn == 7 ? 0 : 1;
}
UINT ColumnAlign(int nColumn)
{
    return nColumn == 0 || nColumn == 1 || nColumn == 7 ? DT_LEFT : DT_RIGHT;
}
// Columns dropped, in this order, while the list is too narrow.
const int kHideOrder[] = {3, 5, 6, 4, 0, 2};
// DT_NOPREFIX keeps an ampersand in a name as a plain character instead of an underline mark.
const UINT kCellFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// The colour of a price against the reference: 27 without either, else up, down or unchanged.
int PriceEntry(const CSignalRecord& rec)
{
    if (rec.nPrice == 0 || rec.nRefPrice == 0)
        return kPriceNormal;
    return rec.nPrice > rec.nRefPrice ? kPriceUp : rec.nPrice < rec.nRefPrice ? kPriceDown : kPriceNormal;
}

// Whether the stock service knows the symbol; the key then formats its prices.
BOOL KnowsSymbol(CStaticKey& key, const CString& strSymbol)
{
    CString str;
    // The lookup must run on the same key object that formats the price or change afterwards, so
    // callers do this test first.
    return key.GetFieldString(strSymbol, 1, str, 0) != (INT32)OVSTOCK_NOVALUE;
}
} // namespace

// Both need-text notifications are mapped because a tooltip control can ask in ANSI or in wide
// characters, and OnToolTipText answers either.
BEGIN_MESSAGE_MAP(CSignalQuoteWnd, CColumnGridWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_COMMAND(CSignalQuoteWnd::IDC_LATEST, OnLatest)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CSignalQuoteWnd::CSignalQuoteWnd()
    : m_pszTipA(NULL), m_pszTipW(NULL), m_nCurrentRow(0), m_nTopRow(0), m_nHotRow(-1), m_nFilter(0)
{
    memset(&m_scrollInfo, 0, sizeof(m_scrollInfo));
    m_scrollInfo.cbSize = sizeof(m_scrollInfo);
}

// The tooltip buffers come from _strdup and calloc, so they are returned with free. NULL is
// allowed.
CSignalQuoteWnd::~CSignalQuoteWnd()
{
    free(m_pszTipA);
    free(m_pszTipW);
}

// FromHandlePermanent returns only existing C++ window objects. The dynamic_cast then sees the
// real class and gives NULL for any other parent.
CSignalPaneWnd* CSignalQuoteWnd::GetPane() const
{
    HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    return hParent != NULL ? dynamic_cast<CSignalPaneWnd*>(CWnd::FromHandlePermanent(hParent)) : NULL;
}

CSignalModeData* CSignalQuoteWnd::GetModeData() const
{
    CSignalPaneWnd* pPane = GetPane();
    return pPane != NULL ? pPane->GetSignalModeData() : NULL;
}

// Goes from the pane to its settings to the font. Any of these can be missing, so callers must
// check for NULL.
CFontEntry* CSignalQuoteWnd::GetFontEntry(int nKind) const
{
    CSignalModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

// In this state LayoutColumns reserves no room for the scroll bar, and UpdateScrollBars hides it
// and the button.
BOOL CSignalQuoteWnd::IsBare() const
{
    IPaneHost* pHost = GetPaneHostOf(this);
    return pHost != NULL && pHost->IsFullScreenNoBar();
}

// Returns 0 on success and -1 as soon as one window can't be created. The bar and the button start
// with empty rectangles; UpdateScrollBars places them.
int CSignalQuoteWnd::Create(CWnd* pParent, RECT rect, UINT nID)
{
    if (!CColumnGridWnd::Create(pParent, rect, nID))
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    if (!m_scrollBar.Create(NULL, NULL, 0x50000301, CRect(0, 0, 0, 0), this, IDC_SCROLLBAR, 0,
                            pColors != NULL ? pColors->GetStyle() : 0))
        return -1;
    if (!m_latest.Create("", 0x50000300, CRect(0, 0, 0, 0), this, IDC_LATEST))
        return -1;
    // LayoutColumns computes the column widths itself and would overwrite a dragged width.
    EnableDividerDrag(FALSE);
    m_latest.SetBitmap(kLatestBitmap, 16, 16, kLatestImage, kLatestTransparent);
    m_latest.SetStyle(COVIconButton::StyleHover);
    EnableToolTips(TRUE);
    if (!m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return -1;
    // This control serves only the button. The tips of the cells go through EnableToolTips and
    // OnToolHitTest.
    AddWindowTool(m_toolTip.GetSafeHwnd(), m_latest.GetSafeHwnd(), LoadResText(kLatestTip));
    return 0;
}

// ---------------------------------------------------------------------------------------------
// What the pane hands over

void CSignalQuoteWnd::ReloadSettings()
{
    m_store.SetModeData(GetModeData());
}

// Starts over with a new list: the filter returns to all conditions and the view to the newest
// row.
void CSignalQuoteWnd::SetConditionList(CStockList* pList)
{
    // The settings go in first because the store filters the ticks while it loads the list's
    // series.
    ReloadSettings();
    m_store.SetConditionList(pList);
    m_nFilter = 0;
    // The store's filter must be 0 before Refill, which decides by it whether the record list is
    // capped.
    m_store.SetFilter(0);
    m_store.Refill(0);
    m_nTopRow = 0;
    UpdateNameSample();
    RebuildColumns();
    UpdateRowHeight();
    LayoutColumns();
    UpdateScrollBars();
    Invalidate();
}

// Rebuilds the records from the series already loaded, with the current filter. Tick data is not
// read from the start again.
void CSignalQuoteWnd::Refill()
{
    // The store's Refill returns at once when it has no condition list, so the old rows are
    // cleared here.
    m_store.ClearRecords();
    m_store.Refill(m_nFilter);
    m_nTopRow = 0;
    UpdateNameSample();
    RebuildColumns();
    LayoutColumns();
    UpdateScrollBars();
    Invalidate();
}

// Lets go of the condition list and empties the rows. UpdateWindow repaints at once instead of
// waiting for the next paint message.
void CSignalQuoteWnd::Reset()
{
    m_store.ClearRecords();
    m_store.SetConditionList(NULL);
    m_nTopRow = 0;
    RebuildColumns();
    LayoutColumns();
    UpdateScrollBars();
    if (GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

// Sets the number in the window and in the store, which must agree. The rows change only with
// Refill or ApplyFilter.
void CSignalQuoteWnd::SetFilter(int nFilter)
{
    m_nFilter = nFilter;
    m_store.SetFilter(nFilter);
}

// The columns are laid out again too, because the message column is hidden while a single
// condition is listed.
void CSignalQuoteWnd::ApplyFilter(int nFilter)
{
    SetFilter(nFilter);
    m_store.Refill(nFilter);
    m_nTopRow = 0;
    UpdateNameSample();
    LayoutColumns();
    UpdateScrollBars();
    Invalidate();
}

// Changes the data only. The scroll position and the repaint follow in OnConditionHit.
BOOL CSignalQuoteWnd::AddHit(int nCondition, int nTick, int nKind)
{
    if (!m_store.AddTick(nCondition, nTick, nKind))
        return FALSE;
    UpdateNameSample();
    return TRUE;
}

// To be called after AddHit, with the new record already in the store. Returns FALSE when the
// filter lists another condition.
BOOL CSignalQuoteWnd::OnConditionHit(int nCondition)
{
    if (m_nFilter != 0 && m_nFilter != nCondition + 1)
        return FALSE;
    // The rows in view stay the same under the new newest row.
    if (m_nTopRow > 0)
        ++m_nTopRow;
    // Also pulls m_nTopRow back if the increment went past the last page, which can happen when
    // the capped list did not grow.
    UpdateScrollBars();
    // With one condition listed and the view scrolled down, the visible rows are unchanged and
    // need no painting.
    if ((m_nTopRow == 0 || m_nFilter == 0) && GetSafeHwnd() != NULL)
        Invalidate();
    return TRUE;
}

// Each changed condition is reread, even one that the filter hides, so its series is current when
// the filter changes. Only listed conditions are merged into the records, and without any of these
// the window is left alone.
void CSignalQuoteWnd::OnConditionsChanged(const CUIntArray& conditions, int nKind, int nMode)
{
    BOOL bAny = FALSE;
    for (INT_PTR i = 0; i < conditions.GetSize(); ++i)
    {
        const int c = (int)conditions[i];
        m_store.ReloadCondition(c, nKind);
        if (m_nFilter == 0 || m_nFilter == c + 1)
        {
            m_store.UpdateCondition(c, nMode);
            bAny = TRUE;
        }
    }
    if (!bAny)
        return;
    LayoutColumns();
    UpdateScrollBars();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// Without a font the previous height stays.
void CSignalQuoteWnd::UpdateRowHeight()
{
    CFontEntry* pText = GetFontEntry(0);
    if (pText != NULL)
        m_nFixedRowHeight = pText->MeasureText(NULL, kCharSample).cy;
}

void CSignalQuoteWnd::OnFontChanged()
{
    UpdateRowHeight();
    LayoutColumns();
    UpdateScrollBars();
    Invalidate();
}

void CSignalQuoteWnd::OnColorSetChanged()
{
    CColorSet* pColors = GetFrameColorSet(this);
    m_pColorSet = pColors;
    m_scrollBar.ColorSetChange(pColors != NULL ? pColors->GetStyle() : 0);
    Invalidate();
}

// Draws the grid and then its visible child controls into a given DC, such as a printer's, since
// the controls are separate windows.
void CSignalQuoteWnd::PrintControls(CDC* pDC, int nScale)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    DrawAll(pDC);
    CWnd* const controls[] = {&m_latest, &m_scrollBar};
    for (CWnd* pControl : controls)
    {
        if (pControl->GetSafeHwnd() == NULL || !pControl->IsWindowVisible())
            continue;
        CRect rc;
        pControl->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The origin is moved to the control's scaled position: a left edge of 300 with scale 2
        // moves it by 600. The shift is relative, so it has to be undone before the next control.
        const int x = rc.left * nScale, y = rc.top * nScale;
        pDC->OffsetViewportOrg(x, y);
        if (pControl == &m_latest)
            m_latest.Printing(pDC, kLatestBitmap, 16, 16, kLatestImage);
        else
            m_scrollBar.Printing(pDC);
        pDC->OffsetViewportOrg(-x, -y);
    }
}

// Columns are laid out again only when the longest name has changed, which saves measuring after
// most hits.
void CSignalQuoteWnd::UpdateNameSample()
{
    if (m_store.GetLongestName() == m_strNameSample)
        return;
    m_strNameSample = m_store.GetLongestName();
    LayoutColumns();
}

// ---------------------------------------------------------------------------------------------
// Columns

void CSignalQuoteWnd::RebuildColumns()
{
    // The message sample must be set before the loop below, where SampleWidth measures it for
    // column 7.
    m_strMessageSample = m_store.GetLongestConditionText();
    RemoveAllColumns();
    // Before the window exists there is no DC, and SampleWidth is given NULL. Deleting NULL
    // afterwards does nothing.
    CClientDC* pDC = GetSafeHwnd() != NULL ? new CClientDC(this) : NULL;
    for (int i = 0; i < kColumns; ++i)
        AddColumn(LoadResText(kFirstTitle + i), SampleWidth(pDC, i), TRUE);
    delete pDC;
}

// The width of a column is that of its sample text in the column's font. Columns 1 and 7 use the
// longest text in the data, or a fixed sample while there is none. Without a font the width is 0.
int CSignalQuoteWnd::SampleWidth(CDC* pDC, int nColumn)
{
    CFontEntry* pFont = GetFontEntry(ColumnFontKind(nColumn));
    if (pFont == NULL || nColumn < 0 || nColumn >= kColumns)
        return 0;
    CString strSample;
    if (nColumn == 1)
        strSample = !m_strNameSample.IsEmpty() ? m_strNameSample : CString(kNameSample);
    else if (nColumn == 7)
        strSample = !m_strMessageSample.IsEmpty() ? m_strMessageSample : CString(kMessageSample);
    else
        strSample = kSamples[nColumn];
    return pFont->MeasureText(pDC, strSample).cx;
}

// TRUE when there are more records than rows fit into the window.
BOOL CSignalQuoteWnd::CanScroll()
{
    return GetSafeHwnd() != NULL && m_store.GetRecordCount() > GetVisibleRowCount(0);
}

// Chooses the visible columns and spreads the client width over them: measure the samples, apply
// the settings, drop columns until the rest fits, then share out what is left. The base class
// places the columns at the end.
void CSignalQuoteWnd::LayoutColumns()
{
    CSignalModeData* pMode = GetModeData();
    if (pMode == NULL || GetSafeHwnd() == NULL || m_nCount < kColumns)
        return;
    int w[kColumns];
    BOOL shown[kColumns];
    {
        CClientDC dc(this);
        for (int i = 0; i < kColumns; ++i)
        {
            w[i] = SampleWidth(&dc, i);
            shown[i] = TRUE;
        }
    }
    const CUIntArray& fields = pMode->GetSelectFields();
    // Only columns 2 to 6 can be chosen in the settings. Columns 0 and 1 start out shown.
    for (int i = 2; i <= 6; ++i)
    {
        shown[i] = FALSE;
        for (INT_PTR j = 0; j < fields.GetSize(); ++j)
            if ((int)fields[j] == i)
                shown[i] = TRUE;
    }
    // The message column names the condition, which is the same in each row when only one is
    // listed.
    if (m_nFilter != 0 || pMode->GetAlertIDs().GetSize() == 1)
        shown[7] = FALSE;
    const int nReserve = CanScroll() && !IsBare() ? kBarWidth : 0;
    int nTotal = nReserve;
    for (int i = 0; i < kColumns; ++i)
        if (shown[i])
            nTotal += w[i];
    const int W = GetClientWidth();
    // Columns 1 and 7 are not in the order, so they are never dropped. With width 200 and a total
    // of 260, dropping a column 3 of 50 leaves 210, then a column 5 of 40 leaves 170, and the loop
    // stops.
    for (int nColumn : kHideOrder)
    {
        if (nTotal <= W)
            break;
        if (!shown[nColumn])
            continue;
        shown[nColumn] = FALSE;
        nTotal -= w[nColumn];
    }
    int nShown = 0;
    for (int i = 0; i < kColumns; ++i)
        nShown += shown[i] ? 1 : 0;
    int nShare = 0, nRemainder = 0;
    if (nTotal < W && nShown > 0)
    {
        // Column 7 takes six shares, the others one each. With all 8 columns shown and 135 pixels
        // over, s is 13, the share 10 and the remainder 5: column 7 gains 60, column 1 gains 15
        // and the other six gain 10 each, together 135.
        const int s = nShown + (shown[7] ? 5 : 0);
        nShare = (W - nTotal) / s;
        nRemainder = (W - nTotal) % s;
    }
    for (int i = 0; i < kColumns; ++i)
    {
        ShowColumn(i, shown[i]);
        int nWidth = w[i];
        if (i == 7)
            nWidth += 6 * nShare;
        else if (i == 1)
            nWidth += nShare + nRemainder;
        else
            nWidth += nShare;
        m_columns[i].nWidth = nWidth;
    }
    CColumnGridWnd::LayoutColumns();
}

// ---------------------------------------------------------------------------------------------
// Painting

void CSignalQuoteWnd::DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC)
{
    if (pCell == NULL || pDC == NULL || nColumn < 0 || nColumn >= kColumns)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rcFill(*pCell);
    rcFill.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcFill, GetSchemeColor(pColors, kHeadingBG));
    pDC->Draw3dRect(pCell, GetSchemeColor(pColors, kHeading3DLight), GetSchemeColor(pColors, kHeading3DShadow));
    CFontEntry* pText = GetFontEntry(0);
    if (pText == NULL)
        return;
    CRect rcText(rcFill);
    rcText.DeflateRect(3, 0);
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, kHeadingText));
    CString strTitle = m_columns[nColumn].strTitle;
    // Measured with the font selected above. A cell too narrow for one character and the dots
    // shows the dots alone.
    if (rcText.Width() < pDC->GetTextExtent(kClipSample).cx)
        strTitle = "...";
    pDC->DrawText(strTitle, rcText, kCellFormat | ColumnAlign(nColumn));
    // The DC is shared with the other cells, so colour, mode and font are put back.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}

void CSignalQuoteWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, GetSchemeColor(GetFrameColorSet(this), kBG));
}

int CSignalQuoteWnd::GetTextHeight()
{
    CFontEntry* pText = GetFontEntry(0);
    return pText != NULL ? pText->GetHeight() : 0;
}

// The base class's height plus 2 pixels, so 16 becomes 18.
int CSignalQuoteWnd::GetRowHeight()
{
    return CColumnGridWnd::GetRowHeight() + 2;
}

void CSignalQuoteWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    if (pRowRect == NULL || pDC == NULL)
        return;
    // The stripes follow the visible row and not the record, so they stay in place while the list
    // scrolls.
    pDC->FillSolidRect(pRowRect, GetSchemeColor(GetFrameColorSet(this), nRow % 2 == 1 ? kGridBG2 : kGridBG1));
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
}

// Paints one cell from a copy of its record. Texts that are still empty are formatted here and
// stored back through SetRecord, so a record is formatted only once it is seen and not at every
// paint.
void CSignalQuoteWnd::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    if (pCell == NULL || pDC == NULL || nColumn < 0 || nColumn >= kColumns || GetModeData() == NULL)
        return;
    const int nIndex = m_nTopRow + nRow;
    if (nIndex < 0 || nIndex >= m_store.GetRecordCount())
        return;
    CFontEntry* pFont = GetFontEntry(ColumnFontKind(nColumn));
    if (pFont == NULL)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    CSignalRecord rec = m_store.GetRecord(nIndex);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(GetSchemeColor(pColors, kText));
    // FillSolidRect changes the DC's background colour, so this is saved along with the text
    // settings.
    const COLORREF clrOldBack = pDC->GetBkColor();
    CFont* pOldFont = pDC->SelectObject(pFont->GetFont());
    CRect rc(*pCell);
    // Numbers get a small margin so that they don't touch the next column.
    if (nColumn >= 2 && nColumn <= 6)
    {
        rc.left += 1;
        rc.right -= 2;
    }
    CString strText;
    BOOL bWrite = FALSE;
    const BOOL bSymbol = !rec.strSymbol.IsEmpty();
    switch (nColumn)
    {
    case 0:
        strText = rec.strTime;
        break;
    case 1:
    {
        const COLORREF clr = GetSymbolColor(rec.strSymbol, pColors);
        pDC->SetTextColor(clr);
        strText = rec.strName;
        // The name under the mouse is underlined in its own colour, as far as the cell allows: a
        // name of 120 pixels in a cell of 80 gets a line of 80.
        if (nRow == m_nHotRow)
        {
            const int nWidth = pFont->MeasureText(pDC, rec.strName).cx;
            pDC->FillSolidRect(pCell->left, pCell->bottom - 2, std::min<int>(nWidth, pCell->right - pCell->left), 1, clr);
        }
        break;
    }
    case 2:
    {
        // An unknown symbol leaves the text empty, and the lookup is tried again at the next
        // paint.
        if (rec.strPrice.IsEmpty() && bSymbol)
        {
            CStaticKey key;
            if (KnowsSymbol(key, rec.strSymbol))
            {
                key.GetPriceString(rec.nPrice, rec.strPrice, 0);
                bWrite = TRUE;
            }
        }
        // The limits are looked up again at each paint while either of them is 0.
        if ((rec.nUpLimit == 0 || rec.nDownLimit == 0) && bSymbol)
        {
            CQuoteDataMgr* pMgr = GetQuoteDataMgr();
            CSymbolTableMgr* pTable = pMgr != NULL ? pMgr->GetSymbolTable() : NULL;
            long l = 0;
            if (pTable != NULL && pTable->LookUpSymbolGetValue(OVSYM_FIELD_UPLIMIT, rec.strSymbol, "", l))
                rec.nUpLimit = (INT32)l;
            if (pTable != NULL && pTable->LookUpSymbolGetValue(OVSYM_FIELD_DOWNLIMIT, rec.strSymbol, "", l))
                rec.nDownLimit = (INT32)l;
            bWrite = TRUE;
        }
        strText = rec.strPrice;
        // This test comes first, so an unset limit of 0 can't equal the price in the next one. A
        // price at a limit fills the whole cell, and PriceEntry colours the others.
        if (rec.nPrice == 0 || rec.nRefPrice == 0)
            pDC->SetTextColor(GetSchemeColor(pColors, kPriceNormal));
        else if (rec.nPrice == rec.nUpLimit || rec.nPrice == rec.nDownLimit)
        {
            const BOOL bUp = rec.nPrice == rec.nUpLimit;
            pDC->FillSolidRect(pCell, GetSchemeColor(pColors, bUp ? kPriceUp : kPriceDown));
            pDC->SetTextColor(GetSchemeColor(pColors, bUp ? kUpLimitText : kDownLimitText));
        }
        else
            pDC->SetTextColor(GetSchemeColor(pColors, PriceEntry(rec)));
        break;
    }
    case 3:
    {
        if (rec.strChange.IsEmpty() && bSymbol)
        {
            CStaticKey key;
            if (KnowsSymbol(key, rec.strSymbol))
            {
                FillSignalChange(&key, rec);
                bWrite = TRUE;
            }
        }
        strText = rec.strChange;
        // Without a value dashes are shown, and the break skips the triangle.
        if (rec.nChange == (INT32)OVSTOCK_NOVALUE)
        {
            strText = "--";
            pDC->SetTextColor(GetSchemeColor(pColors, kPriceNormal));
            break;
        }
        CFontEntry* pDigits = GetFontEntry(1);
        if (pDigits != NULL && rec.nChange != 0)
        {
            // The triangle stands left of the right-aligned number, two digits' width further out.
            // With a digit height of 20 it starts 5 pixels below the cell's top and is 12 high.
            const int h = pDigits->MeasureText(pDC, "8").cy;
            CRect rcMark;
            rcMark.left = pCell->right - pDigits->MeasureText(pDC, rec.strChange + "88").cx;
            rcMark.top = pCell->top + h / 4;
            rcMark.bottom = rcMark.top + 3 * h / 5;
            rcMark.right = rcMark.left + pDigits->GetLetterWidth();
            const BOOL bUp = rec.nChange > 0;
            DrawTriangleMark(pDC, rcMark, GetSchemeColor(pColors, bUp ? kPriceUp : kPriceDown), bUp);
        }
        pDC->SetTextColor(GetSchemeColor(pColors, PriceEntry(rec)));
        break;
    }
    case 4:
        if (rec.strChangeRatio.IsEmpty() && bSymbol)
        {
            CStaticKey key;
            if (KnowsSymbol(key, rec.strSymbol))
            {
                FillSignalChangeRatio(&key, rec, 2);
                bWrite = TRUE;
            }
        }
        strText = rec.strChangeRatio;
        if (rec.nChangeRatio == (INT32)OVSTOCK_NOVALUE)
        {
            strText = "--";
            pDC->SetTextColor(GetSchemeColor(pColors, kPriceNormal));
        }
        else
            pDC->SetTextColor(GetSchemeColor(pColors, PriceEntry(rec)));
        break;
    case 5:
        // A volume of -1 stands for no value, and its text stays empty.
        if (rec.strTickVolume.IsEmpty() && rec.nTickVolume != -1)
        {
            FormatShortNumber(rec.nTickVolume, rec.strTickVolume, FALSE);
            bWrite = TRUE;
        }
        strText = rec.strTickVolume;
        pDC->SetTextColor(GetSchemeColor(pColors, rec.nSide == 49 ? kPriceDown : rec.nSide == 50 ? kPriceUp : kPriceNormal));
        break;
    case 6:
        if (rec.strTotalVolume.IsEmpty() && rec.nTotalVolume != -1)
        {
            FormatShortNumber(rec.nTotalVolume, rec.strTotalVolume, FALSE);
            bWrite = TRUE;
        }
        strText = rec.strTotalVolume;
        pDC->SetTextColor(GetSchemeColor(pColors, kText));
        break;
    case 7:
    {
        CSignalPaneWnd* pPane = GetPane();
        pDC->SetTextColor(pPane != NULL ? pPane->GetConditionColor(rec.strCondition)
                                        : GetSchemeColor(pColors, kPriceNormal));
        strText = rec.strMessage;
        break;
    }
    default:
        break;
    }
    // Once stored, the texts also serve BuildTipText, which formats nothing itself.
    if (bWrite)
        m_store.SetRecord(nIndex, rec);
    pDC->DrawText(strText, rc, kCellFormat | ColumnAlign(nColumn));
    // The old font is selected again before the DC is handed back, together with the saved colours
    // and mode.
    pDC->SelectObject(pOldFont);
    pDC->SetBkColor(clrOldBack);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void CSignalQuoteWnd::Scroll(int nCommand, int nPos)
{
    const int v = GetVisibleRowCount(0);
    const int n = m_store.GetRecordCount();
    const int nOldTop = m_nTopRow, nOldCurrent = m_nCurrentRow;
    switch (nCommand)
    {
    case ScrollKeyLineUp:
    case ScrollLineUp:
        if (m_nTopRow > 0)
            --m_nTopRow;
        break;
    case ScrollKeyLineDown:
    case ScrollLineDown:
        // Stops at the last full page: with 25 records and 10 visible rows the top row ends at 15.
        if (m_nTopRow + v != n)
            ++m_nTopRow;
        break;
    case ScrollKeyPageUp:
        // Paging by key counts from the current row, and the view follows it. Neither goes below
        // 0.
        m_nCurrentRow = m_nTopRow = std::max(0, m_nCurrentRow - v);
        break;
    case ScrollKeyPageDown:
    {
        int b = m_nCurrentRow + v;
        // Less than a page is left below the new row. With 25 records, 10 visible rows and current
        // row 10, b is 20 and 5 rows remain, so the top row becomes 15 while the current row goes
        // to 20.
        if (n - b < v)
        {
            if (n < v)
            {
                m_nTopRow = 0;
                b = n - 1;
            }
            else
            {
                m_nTopRow = n - v;
                b = std::min(b, n - 1);
            }
        }
        else
            m_nTopRow = b;
        m_nCurrentRow = b;
        break;
    }
    case ScrollPageUp:
        m_nTopRow = std::max(0, m_nTopRow - v);
        break;
    case ScrollPageDown:
        // The view never moves past the last page: from top row 8 of 25 with 10 visible, only 7
        // rows are left below, so the top row becomes 15 and not 18.
        if (n - m_nTopRow - v < v)
            m_nTopRow = n < v ? 0 : n - v;
        else
            m_nTopRow += v;
        break;
    case ScrollToPosition:
        if (nPos < 0)
            return;
        if (nPos > n)
            nPos = n - m_nCurrentRow;
        // The position is held between 0 and the last full page, so 20 becomes 15 with 25 records
        // and 10 visible rows.
        nPos = std::max(nPos, 0);
        if (n > v)
            nPos = std::min(nPos, n - v);
        m_nTopRow = nPos;
        CloseToolTip();
        break;
    case ScrollFirst:
        m_nTopRow = 0;
        CloseToolTip();
        break;
    case ScrollLast:
        if (n <= 0)
            return;
        m_nTopRow = std::max(0, n - v);
        CloseToolTip();
        break;
    default:
        return;
    }
    if ((m_nTopRow != nOldTop || m_nCurrentRow != nOldCurrent) && GetSafeHwnd() != NULL)
        Invalidate();
}

// Brings the bar, the button and m_nTopRow in line with the records. It has to run after a change
// to the records, the window's size or the top row.
void CSignalQuoteWnd::UpdateScrollBars()
{
    if (GetSafeHwnd() == NULL || m_scrollBar.GetSafeHwnd() == NULL || m_latest.GetSafeHwnd() == NULL)
        return;
    const int v = GetVisibleRowCount(0);
    const int n = m_store.GetRecordCount();
    // Without scrolling the view returns to the first record. In the full-screen mode without bars
    // this holds for a long list too.
    if (!CanScroll() || IsBare())
    {
        m_scrollBar.ShowWindow(SW_HIDE);
        m_latest.ShowWindow(SW_HIDE);
        m_scrollBar.MoveWindow(0, 0, 0, 0);
        m_latest.MoveWindow(0, 0, 0, 0);
        m_nTopRow = 0;
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    const int nHeader = GetHeaderHeight();
    // The button takes the header's height at the right edge, and the bar fills the space below
    // it.
    m_latest.MoveWindow(rc.right - kBarWidth, 0, kBarWidth, nHeader);
    m_scrollBar.MoveWindow(rc.right - kBarWidth, nHeader, kBarWidth, std::max(0, (int)rc.bottom - nHeader));
    m_scrollBar.ShowWindow(SW_SHOW);
    m_latest.ShowWindow(SW_SHOW);
    m_scrollInfo.cbSize = sizeof(m_scrollInfo);
    m_scrollInfo.fMask = SIF_ALL;
    m_scrollInfo.nMin = 0;
    // Windows limits the position to nMax - nPage + 1. With 25 records and 10 rows that is 24 - 10
    // + 1 = 15, the top row of the last page.
    m_scrollInfo.nMax = std::max(n - 1, 0);
    m_scrollInfo.nPage = (UINT)v;
    m_scrollInfo.nPos = m_nTopRow;
    // If the records have become fewer, the top row is pulled back so that the last page stays
    // full.
    if (n - 1 >= v && m_nTopRow + v > n)
        m_scrollInfo.nPos = m_nTopRow = n - v;
    if (n - 1 < v)
    {
        m_scrollBar.ShowWindow(SW_HIDE);
        m_latest.ShowWindow(SW_HIDE);
    }
    m_scrollBar.SetScrollInfo(&m_scrollInfo, TRUE);
}

void CSignalQuoteWnd::CloseToolTip()
{
    if (m_toolTip.GetSafeHwnd() != NULL)
        m_toolTip.SendMessage(TTM_POP, 0, 0);
}

// Translates the bar's codes into Scroll commands. Codes not listed, such as the end of scrolling,
// change nothing.
void CSignalQuoteWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int nCommand = 0;
    switch (nSBCode)
    {
    case SB_PAGEUP:
        nCommand = ScrollPageUp;
        break;
    case SB_PAGEDOWN:
        nCommand = ScrollPageDown;
        break;
    case SB_LINEUP:
        nCommand = ScrollLineUp;
        break;
    case SB_LINEDOWN:
        nCommand = ScrollLineDown;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
    {
        // The whole position from the bar when it is the one sent (the message carries 16 bits).
        SCROLLINFO si = {sizeof(si), SIF_TRACKPOS};
        // For position 70000 the message brings 4464. The bar's own value has the same low 16
        // bits, so the full 70000 is used. If they differ, the message's value stands.
        if (m_scrollBar.GetSafeHwnd() != NULL && m_scrollBar.GetScrollInfo(&si) && ((UINT)si.nTrackPos & 0xFFFF) == nPos)
            nPos = (UINT)si.nTrackPos;
        nCommand = ScrollToPosition;
        break;
    }
    default:
        return;
    }
    Scroll(nCommand, (int)nPos);
    UpdateScrollBars();
}

// Home and End go to the first and last page, and the arrows move the view by one row. Other keys
// are left to the base class.
void CSignalQuoteWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int nCommand = 0;
    switch (nChar)
    {
    case VK_UP:
        nCommand = ScrollKeyLineUp;
        break;
    case VK_DOWN:
        nCommand = ScrollKeyLineDown;
        break;
    case VK_PRIOR:
        nCommand = ScrollKeyPageUp;
        break;
    case VK_NEXT:
        nCommand = ScrollKeyPageDown;
        break;
    case VK_HOME:
        nCommand = ScrollFirst;
        break;
    case VK_END:
        nCommand = ScrollLast;
        break;
    default:
        CColumnGridWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // A list that fits into the window has nothing to scroll, and the key is used up without
    // effect.
    if (!CanScroll())
        return;
    Scroll(nCommand, 0);
    UpdateScrollBars();
}

// A full wheel step of 120 or more scrolls one page, whatever its size; smaller movements are
// ignored. The step is sent as a scroll bar message, so it takes the same path as a click on the
// bar.
BOOL CSignalQuoteWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (m_scrollBar.GetSafeHwnd() == NULL || !CanScroll())
        return TRUE;
    if (zDelta >= WHEEL_DELTA)
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), (LPARAM)m_scrollBar.GetSafeHwnd());
    else if (zDelta <= -WHEEL_DELTA)
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)m_scrollBar.GetSafeHwnd());
    return TRUE;
}

// The records run newest first, so the newest is at the top row 0.
void CSignalQuoteWnd::OnLatest()
{
    Scroll(ScrollFirst, 0);
    UpdateScrollBars();
}

void CSignalQuoteWnd::OnSize(UINT nType, int cx, int cy)
{
    CColumnGridWnd::OnSize(nType, cx, cy);
    // A minimized or empty window keeps its scroll position for the time it is shown again.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    Invalidate();
    CloseToolTip();
    const int v = GetVisibleRowCount(cy);
    const int n = m_store.GetRecordCount();
    // When the window grows at the end of the list, earlier rows fill the new space: with 25
    // records, top row 15 and now 15 visible rows, the top row becomes 10.
    if (v > 0 && m_nTopRow + v >= n)
        m_nTopRow = std::max(0, n - v);
    UpdateScrollBars();
}

// ---------------------------------------------------------------------------------------------
// The mouse: hot names, clicks, menus, tooltips

BOOL CSignalQuoteWnd::NameAt(CPoint point, int* pRow, RECT* pCell)
{
    if (m_nCount < kColumns || !m_columns[1].bVisible)
        return FALSE;
    const RECT& col = m_columns[1].rect;
    if (point.x <= col.left || point.x >= col.right)
        return FALSE;
    int nRow = -1, nColumn = -1;
    RECT cell;
    if (!HitTestCell(point.x, point.y, &nRow, &nColumn, &cell) || nColumn != 1)
        return FALSE;
    const int nIndex = m_nTopRow + nRow;
    if (nIndex < 0 || nIndex >= m_store.GetRecordCount())
        return FALSE;
    CFontEntry* pText = GetFontEntry(0);
    const int nWidth = pText != NULL ? pText->MeasureText(NULL, m_store.GetRecord(nIndex).strName).cx : 0;
    // With the cell starting at 60 and a name 80 wide, a point at 150 is no longer on the name.
    if (point.x > cell.left + nWidth)
        return FALSE;
    if (pRow != NULL)
        *pRow = nRow;
    if (pCell != NULL)
        *pCell = cell;
    return TRUE;
}

// UpdateWindow paints the cell at once, so the underline follows the mouse without delay. Row -1
// is ignored.
void CSignalQuoteWnd::RepaintHotCell(int nRow)
{
    RECT cell;
    if (nRow >= 0 && GetCellRect(nRow, 1, &cell))
    {
        InvalidateRect(&cell, FALSE);
        UpdateWindow();
    }
}

// The hot row is the one whose name is underlined; -1 means none. The timer runs only while there
// is one.
void CSignalQuoteWnd::SetHotRow(int nRow)
{
    if (nRow == m_nHotRow)
        return;
    const int nOld = m_nHotRow;
    KillTimer(kHotTimer);
    // The member has to change before the old cell is repainted, because DrawCell reads it to
    // decide on the underline.
    m_nHotRow = nRow;
    RepaintHotCell(nOld);
    if (nRow >= 0)
    {
        SetTimer(kHotTimer, kHotTimerPeriod, NULL);
        RepaintHotCell(nRow);
    }
}

void CSignalQuoteWnd::TrackHotRow(int x, int y)
{
    int nRow = -1;
    if (NameAt(CPoint(x, y), &nRow, NULL))
        SetHotRow(nRow);
    else if (m_nHotRow >= 0)
        SetHotRow(-1);
}

void CSignalQuoteWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackHotRow(point.x, point.y);
    // Windows cancels the leave request once it has sent WM_MOUSELEAVE, so it is made again with
    // each move.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    CColumnGridWnd::OnMouseMove(nFlags, point);
}

LRESULT CSignalQuoteWnd::OnMouseLeave(WPARAM, LPARAM)
{
    SetHotRow(-1);
    return 0;
}

// Checks at intervals whether the cursor is still in the hot cell, in case no mouse message told
// that it left. The whole cell counts here, not just the name.
void CSignalQuoteWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHotTimer)
    {
        CColumnGridWnd::OnTimer(nIDEvent);
        return;
    }
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    RECT cell;
    if (m_nHotRow < 0 || !GetCellRect(m_nHotRow, 1, &cell) || !::PtInRect(&cell, pt))
        SetHotRow(-1);
}

// Also tracks the hot row. Returning TRUE keeps the default handling from setting another cursor.
BOOL CSignalQuoteWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    TrackHotRow(pt.x, pt.y);
    // The page view's mode cursor while it links cells, else the arrow.
    if (!CPageViewWnd::SetModeCursorOver(this))
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
}

// A click on a symbol's name hands that symbol to the pane. The base class gets the click in
// either case.
void CSignalQuoteWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nRow = -1;
    if (NameAt(point, &nRow, NULL))
    {
        CSignalPaneWnd* pPane = GetPane();
        if (pPane != NULL)
            pPane->SetPageSymbol(m_store.GetRecord(m_nTopRow + nRow).strSymbol, 0);
    }
    CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CSignalQuoteWnd::OnContextMenu(CWnd*, CPoint point)
{
    CSignalPaneWnd* pPane = GetPane();
    if (pPane == NULL)
        return;
    // The point arrives in screen coordinates, while NameAt expects client coordinates.
    CPoint client(point);
    ScreenToClient(&client);
    int nRow = -1;
    RECT cell;
    if (NameAt(client, &nRow, &cell))
    {
        // The symbol menu opens at the lower left corner of the name's cell, converted back to
        // screen coordinates. Clicks elsewhere open the general menu at the mouse.
        CPoint corner(cell.left, cell.bottom);
        ClientToScreen(&corner);
        pPane->ShowSymbolMenu(this, corner.x, corner.y, m_store.GetRecord(m_nTopRow + nRow).strSymbol);
        return;
    }
    pPane->ShowGeneralMenu(this, point.x, point.y);
}

// Gives each cell with a record its own tool ID, or -1 where there is none.
INT_PTR CSignalQuoteWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CSignalQuoteWnd* pThis = const_cast<CSignalQuoteWnd*>(this);
    int nRow = -1, nColumn = -1;
    RECT cell;
    if (!pThis->HitTestCell(point.x, point.y, &nRow, &nColumn, &cell) || nRow < 0 ||
        m_nTopRow + nRow >= m_store.GetRecordCount())
        return -1;
    // Row 12, column 3 gives 12003. BuildTipText divides by 1000 to get the row back, so this
    // factor must be the same in both places.
    const INT_PTR nHit = (INT_PTR)nRow * 1000 + nColumn;
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)nHit;
        pTI->rect = cell;
        // The callback value makes the tooltip ask for its text later, which leads to
        // OnToolTipText.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return nHit;
}

// Describes a whole record, one line for each shown column, whichever cell the mouse is on. The
// values are the texts that DrawCell stored, so one that was never formatted appears empty.
CString CSignalQuoteWnd::BuildTipText(int nTool)
{
    CString strText;
    const int nIndex = m_nTopRow + nTool / 1000;
    if (nTool < 0 || nIndex >= m_store.GetRecordCount())
        return strText;
    const CSignalRecord rec = m_store.GetRecord(nIndex);
    for (int i = 0; i < kColumns && i < m_nCount; ++i)
    {
        if (!m_columns[i].bShown)
            continue;
        const CString& strTitle = m_columns[i].strTitle;
        CString strLine;
        switch (i)
        {
        case 0:
            strLine.Format("%s :  %s\r", (LPCSTR)strTitle, (LPCSTR)rec.strTime);
            break;
        case 1:
        {
            // The name is cut at the first bracket, so "ABC(1234)" becomes "ABC".
            const int nParen = rec.strName.Find('(');
            strLine.Format("%s :  %s\r", (LPCSTR)strTitle, (LPCSTR)(nParen >= 0 ? rec.strName.Left(nParen) : rec.strName));
            break;
        }
        case 2:
            strLine.Format("%s :  %s\r", (LPCSTR)strTitle, (LPCSTR)rec.strPrice);
            break;
        case 3:
            strLine.Format("%s :  %s\r", (LPCSTR)strTitle, (LPCSTR)rec.strChange);
            break;
        case 4:
        {
            CString strBare(strTitle);
            // The percent sign is taken out of the title because the line puts one after the
            // value.
            strBare.Remove('%');
            strLine.Format("%s :  %s%%\r", (LPCSTR)strBare, (LPCSTR)rec.strChangeRatio);
            break;
        }
        case 5:
            strLine.Format("%s :  %s\r", (LPCSTR)strTitle, (LPCSTR)rec.strTickVolume);
            break;
        case 6:
            // This line has no break at its end, as the message line below begins with one.
            strLine.Format("%s :  %s", (LPCSTR)strTitle, (LPCSTR)rec.strTotalVolume);
            break;
        case 7:
            strLine.Format("\r%s", (LPCSTR)rec.strMessage);
            break;
        default:
            break;
        }
        strText += strLine;
    }
    return strText;
}

BOOL CSignalQuoteWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == NULL)
        return FALSE;
    // A tooltip shows several lines only once a maximum width is set. If the thread's tooltip is
    // also the sender, the larger width set next is the one that stands.
    if (CToolTipCtrl* pThreadTip = GetThreadToolTipCtrl())
        pThreadTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, 500);
    if (pNMHDR->hwndFrom != NULL)
        ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
    const CString strText = BuildTipText((int)pNMHDR->idFrom);
    if (pNMHDR->code == TTN_NEEDTEXTA)
    {
        // The tooltip reads the text through this pointer after the handler has returned, so the
        // buffer stays in a member until the next request or the destructor.
        free(m_pszTipA);
        m_pszTipA = _strdup(strText);
        ((NMTTDISPINFOA*)pNMHDR)->lpszText = m_pszTipA;
    }
    else
    {
        free(m_pszTipW);
        // With length -1 the count includes the terminator, so "AB" needs 3. If the conversion
        // fails, one zeroed character serves as an empty text.
        const int nChars = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, NULL, 0);
        m_pszTipW = (wchar_t*)calloc(nChars > 0 ? nChars : 1, sizeof(wchar_t));
        if (m_pszTipW != NULL && nChars > 0)
            ::MultiByteToWideChar(CP_ACP, 0, strText, -1, m_pszTipW, nChars);
        ((NMTTDISPINFOW*)pNMHDR)->lpszText = m_pszTipW;
    }
    if (pResult != NULL)
        *pResult = 0;
    return TRUE;
}
