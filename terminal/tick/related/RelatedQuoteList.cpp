/*
 * Shows a symbol list as rows of quote cells under a header, taking symbols from m_pList and
 * change marks from m_pModel. A shown row r stands for list index m_nTopRow + r, and the methods
 * convert between the two, so a row number loses its meaning once the first row moves. The parent
 * sets fields, row count and first row, and the Draw methods then paint from them. Pointing at a
 * name makes its row the hot row, and presses, double clicks and the context menu act on a symbol
 * while the pointer is on that row. Highlights are flags in the model's cells, cleared by time, by
 * a resize or by a new first row.
 */
#include "RelatedQuoteList.h"

#include "ColorSet.h"
#include "Lookups.h"
#include "PageCells.h"
#include "PaneHost.h"
#include "PaneWnd.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "FieldCell.h"
#include "FontEntry.h"
#include "QuoteModelSource.h"
#include "QuoteRowModel.h"
#include "StockList.h"
#include "TickChildWnd.h"
#include "TickModeData.h"
#include "ovStock.h"

#include <cstdint>
#include <ctime>

namespace {

// Entries of the frame's colour set. Every use also hands Color a fixed RGB, which is taken when
// the window has no colour set.
enum
{
    kColorBG = 20,
    kColorText = 21,
    kColorHeadText = 56,
    kColorHeadLight = 52,
    kColorHeadShadow = 53,
};

// Added to a measured text so that a column sized from it does not cut it. A 50 pixel text asks
// for a 54 pixel column, and DrawCell's own text rectangle takes 3 off that, which leaves 51.
const int kCellMargins = 4;

} // namespace

BEGIN_MESSAGE_MAP(CRelatedQuoteList, CTickHoverGridWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRelatedQuoteList::CRelatedQuoteList()
    : m_pList(NULL), m_pModel(NULL), m_nRowCount(0), m_nTopRow(0), m_nSelRow(-1), m_nLastHover(-1)
{
}

// Releases neither m_pList nor m_pModel: the window that sets them, CTickDerivedWnd, frees them.
CRelatedQuoteList::~CRelatedQuoteList()
{
}

// Returns 0, or -1 when the window cannot be made. Columns start with field 0, which GetFieldID
// also answers for a column out of range, until SetFieldID names a field.
int CRelatedQuoteList::CreateList(CWnd* pParent, RECT rect, UINT nID, int n)
{
    if (!CreateHoverGrid(pParent, rect, nID))
        return -1;
    m_fields.assign((size_t)(n > 0 ? n : 0), 0);
    SetFixedColumnCount(n);
    SetFirstColumn(n + 1);
    return 0;
}

// Replaces the columns, so a repeated call does not pile them up. A failure returns FALSE with the
// columns added so far still in place and no new layout.
BOOL CRelatedQuoteList::AddColumns(const std::vector<int>& widths, int nCaptionSet)
{
    RemoveAllColumns();
    // Set 1 has eight titles, set 2 seven; any other column or set is untitled.
    const UINT nFirst = nCaptionSet == 2 ? 40421 : (nCaptionSet == 1 ? 40401 : 0);
    const size_t nTitles = nCaptionSet == 2 ? 7 : (nCaptionSet == 1 ? 8 : 0);
    for (size_t i = 0; i < widths.size(); ++i)
    {
        // The string ids run on from the set's first title: column 3 loads 40404 in set 1 and
        // 40424 in set 2.
        CString strCaption;
        if (i < nTitles)
            strCaption.LoadString(nFirst + (UINT)i);
        if (AddColumn(strCaption, widths[i], widths[i] > 0) < 0)
            return FALSE;
    }
    // The field table may already be filled, as CTickDerivedWnd::LoadColumns sets the fields
    // first. It is only grown here, so those fields keep their columns.
    if (m_fields.size() < widths.size())
        m_fields.resize(widths.size(), 0);
    RecalcLayout();
    return TRUE;
}

// Grows the table with zeros up to nColumn, so a field can be set before its column exists. A
// negative column is ignored.
void CRelatedQuoteList::SetFieldID(int nColumn, int nField)
{
    if (nColumn < 0)
        return;
    if ((size_t)nColumn >= m_fields.size())
        m_fields.resize((size_t)nColumn + 1, 0);
    m_fields[(size_t)nColumn] = nField;
}

int CRelatedQuoteList::GetFieldID(int nColumn) const
{
    return nColumn >= 0 && (size_t)nColumn < m_fields.size() ? m_fields[(size_t)nColumn] : 0;
}

// A width of 0 hides the column. This is how the columns given up by FitColumnWidths disappear and
// come back once they get a width again.
void CRelatedQuoteList::SetColumnWidthValue(int nColumn, int nWidth)
{
    CColumnGridWnd::SetColumnWidth(nColumn, nWidth, FALSE);
    ShowColumn(nColumn, nWidth > 0);
}

// The cast gives NULL for a parent of another class as well as for no parent, so callers have to
// test the result.
CTickChildWnd* CRelatedQuoteList::GetOwnerWnd() const
{
    return dynamic_cast<CTickChildWnd*>(GetParent());
}

// Field 2 has font 0 and the other fields font 1. CTickDerivedWnd::CalcColumnWidths makes the same
// split when it measures a digit, so the two must change together.
CFontEntry* CRelatedQuoteList::GetFieldFont(int nField) const
{
    CTickChildWnd* pOwner = GetOwnerWnd();
    CTickModeData* pMode = pOwner != NULL ? pOwner->GetTickModeData() : NULL;
    return pMode != NULL ? pMode->GetFont(nField == 2 ? 0 : 1) : NULL;
}

COLORREF CRelatedQuoteList::Color(int nEntry, COLORREF clrDefault) const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CRelatedQuoteList*>(this));
    return pColors != NULL ? pColors->GetColor(nEntry) : clrDefault;
}

// Used both by CalcColumnWidths and by the measuring callback of the width cache, so a live text
// and a rebuilt column are judged alike. An empty text counts 0, without margins.
int CRelatedQuoteList::GetTextWidth(int nField, const CString& strText)
{
    CFontEntry* pFont = GetFieldFont(nField);
    if (pFont == NULL || strText.IsEmpty())
        return 0;
    // The cells are drawn one pixel in from each side and kept off the next column by two.
    return pFont->MeasureText(NULL, strText).cx + kCellMargins;
}

// The count is held apart from the list's own count and bounds what is drawn and hit, so it has to
// be set again whenever the list is replaced.
void CRelatedQuoteList::SetRowCount(int nCount)
{
    m_nRowCount = nCount > 0 ? nCount : 0;
    ForgetPaintedText();
}

void CRelatedQuoteList::SetRowHeight(int nHeight)
{
    m_nFixedRowHeight = nHeight > 0 ? nHeight : -1;
}

// Only the lower end is clamped; keeping the index within the list is the caller's part. The
// selection is a shown row and does not move along, so the caller must select again, as
// SyncGridView does.
void CRelatedQuoteList::SetFirstRow(int nIndex)
{
    m_nTopRow = nIndex > 0 ? nIndex : 0;
    ForgetPaintedText();
    // The shown rows start without highlights.
    if (m_pModel != NULL)
        ClearExpiredHighlights(INT32_MAX);
}

// Looks at the shown rows only. nNow is in seconds, and INT32_MAX means that every mark goes,
// whatever its age.
void CRelatedQuoteList::ClearExpiredHighlights(INT32 nNow)
{
    if (m_pModel == NULL)
        return;
    const int nRows = GetFilledRowCount();
    CTickChildWnd* pOwner = GetOwnerWnd();
    for (int r = 0; r < nRows; ++r)
    {
        CQuoteRow* pRow = m_pModel->FindRow(m_nTopRow + r);
        if (pRow == NULL)
            continue;
        BOOL bCleared = FALSE;
        for (CQuoteCell& cell : pRow->m_cells)
        {
            // A change marked at second 100 stays at 100 and goes from 101 on. The sum is done in
            // 64 bits so that a time at the top of the INT32 range cannot overflow.
            if (cell.m_bChanged && (nNow == INT32_MAX || (INT64)cell.m_nChangeTime + 1 <= nNow))
            {
                cell.m_bChanged = FALSE;
                bCleared = TRUE;
            }
        }
        // While the owner's pane state is set, the marks are cleared without a redraw.
        if (bCleared && ::IsWindow(m_hWnd) && (pOwner == NULL || !pOwner->GetPaneState()))
            RedrawRow(r, TRUE);
    }
}

// Counts the shown rows that hold an item. With 30 rows and room for 10, a first row of 25 gives 5
// and a first row of 30 gives 0.
int CRelatedQuoteList::GetFilledRowCount() const
{
    const int nVisible = const_cast<CRelatedQuoteList*>(this)->GetVisibleRowCount(0);
    const int nLeft = m_nRowCount - m_nTopRow;
    return nLeft <= 0 ? 0 : (nLeft < nVisible ? nLeft : nVisible);
}

// Takes a shown row. A negative row removes the selection; a row past the filled ones returns
// FALSE and leaves the old selection as it is.
BOOL CRelatedQuoteList::SelectRow(int nRow)
{
    if (nRow >= GetFilledRowCount())
        return FALSE;
    const int nOld = m_nSelRow;
    m_nSelRow = nRow < 0 ? -1 : nRow;
    if (::IsWindow(m_hWnd) && nOld != m_nSelRow)
    {
        // The old row is drawn again as well, since its frame would otherwise stay on screen.
        if (nOld >= 0)
            RedrawRow(nOld, TRUE);
        if (m_nSelRow >= 0)
            RedrawRow(m_nSelRow, TRUE);
    }
    return TRUE;
}

// FALSE at the top shown row tells CTickDerivedWnd::OnKeyDown that the view itself has to scroll.
BOOL CRelatedQuoteList::SelectPrevious()
{
    if (m_nSelRow <= 0)
        return FALSE;
    return SelectRow(m_nSelRow - 1);
}

// With nothing selected, m_nSelRow is -1 and this picks row 0. FALSE at the last filled row is the
// sign to scroll.
BOOL CRelatedQuoteList::SelectNext()
{
    if (m_nSelRow + 1 >= GetFilledRowCount())
        return FALSE;
    return SelectRow(m_nSelRow + 1);
}

// Takes a list index, unlike SelectRow. With bChangedOnly the row needs at least one marked cell,
// so a missing model or row counts as unchanged.
BOOL CRelatedQuoteList::RedrawItem(int nIndex, BOOL bChangedOnly)
{
    const int nRow = nIndex - m_nTopRow;
    if (nRow < 0 || nRow >= GetFilledRowCount() || !::IsWindow(m_hWnd))
        return FALSE;
    if (bChangedOnly)
    {
        CQuoteRow* pRow = m_pModel != NULL ? m_pModel->FindRow(nIndex) : NULL;
        BOOL bChanged = FALSE;
        if (pRow != NULL)
            for (const CQuoteCell& cell : pRow->m_cells)
                bChanged |= cell.m_bChanged;
        if (!bChanged)
            return FALSE;
    }
    RedrawRow(nRow, TRUE);
    return TRUE;
}

// Keeps one text for each list index, so it must run again when the list is replaced.
void CRelatedQuoteList::LoadExtraTexts(LPCSTR pszBase, int nInfoKind)
{
    m_relative.RemoveAll();
    if (m_pList == NULL || pszBase == NULL)
        return;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        CString strID;
        m_pList->GetSymbolIDString(i, strID, FALSE);
        CStringArray* pArray = NULL;
        CString strText = "--";
        // An answer counts when it has exactly three entries, repeats the asked symbol in the
        // second and carries a text in the third. Otherwise the entry stays "--".
        if (!strID.IsEmpty() && CStockKey::GetInfoStringArray(nInfoKind, pszBase, &pArray, strID, 1) &&
            pArray != NULL && pArray->GetSize() == 3 && pArray->GetAt(1) == strID && !pArray->GetAt(2).IsEmpty())
            strText = pArray->GetAt(2);
        // Added after a failed lookup too; skipping it would shift the texts of all later rows.
        m_relative.Add(strText);
    }
}

void CRelatedQuoteList::ClearExtraTexts()
{
    m_relative.RemoveAll();
}

// nRow is a list index here, not a shown row. After ClearExtraTexts every index answers "--".
CString CRelatedQuoteList::GetExtraText(int nRow) const
{
    return nRow >= 0 && nRow < m_relative.GetSize() ? m_relative.GetAt(nRow) : CString("--");
}

// Takes a shown row and returns an empty text when the row lies outside the list or its quote is
// not valid.
CString CRelatedQuoteList::GetRowTip(int nRow)
{
    const int nIndex = m_nTopRow + nRow;
    if (m_pList == NULL || nRow < 0 || nIndex >= m_nRowCount || nIndex >= m_pList->GetCount())
        return CString();
    CStockKey* pKey = m_pList->GetStockKey(nIndex);
    if (pKey == NULL || !pKey->IsQuoteValid())
        return CString();
    // Code, name, date, time, price, change, change %, high, low.
    static const int kFields[9] = {1, 2, 3, 47, 48, 78, 79, 8, 9};
    CString strTip;
    // The label ids follow the order of kFields, so the two must change together: entry 3, field
    // 47, gets text 40105.
    for (int i = 0; i < 9; ++i)
    {
        CString strValue;
        // Fields 78 and 79 keep whatever GetFieldString leaves, even when it returns less than 1;
        // the other fields read through it then become "--".
        const int nField = kFields[i];
        if (nField == 1)
        {
            char szID[OVSTOCK_MAXID + 1] = "";
            pKey->GetID(szID);
            strValue = szID;
        }
        else if (nField == 2)
        {
            CString strID;
            m_pList->GetSymbolIDString(nIndex, strID, FALSE);
            GetSymbolDisplayName(strValue, strID, TRUE);
        }
        else if (pKey->GetFieldString(nField, strValue, 0) < 1 && nField != 78 && nField != 79)
            strValue = "--";
        CString strLine;
        strLine.Format("%s \xa1\x47 %s\r\n", (LPCSTR)LoadResText(40102 + i), (LPCSTR)strValue);
        strTip += strLine;
    }
    return strTip;
}

// Offers a tip over fields 1 and 2 and answers TipBase plus the shown row, or -1 for none. The
// text callback makes the tooltip ask for its text when it is about to appear.
INT_PTR CRelatedQuoteList::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CRelatedQuoteList* pThis = const_cast<CRelatedQuoteList*>(this);
    if (m_pList == NULL || pThis->PtInHeader(point.x, point.y))
        return -1;
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    if (!pThis->HitTestCell(point.x, point.y, &nRow, &nColumn, &rcCell))
        return -1;
    const int nField = GetFieldID(nColumn);
    if (nField != 1 && nField != 2)
        return -1;
    const int nHeader = pThis->GetHeaderHeight(), nRowHeight = pThis->GetRowHeight();
    // Finds the row by its band below the header. With a header of 20 and rows of 18, row 2 covers
    // 56 up to 74, so y = 60 gives row 2. A row height of 0 ends the loop at once.
    for (int r = 0; nRowHeight > 0 && r < pThis->GetVisibleRowCount(0) + 1; ++r)
    {
        const CRect rcBand(rcCell.left, nHeader + r * nRowHeight, rcCell.right, nHeader + (r + 1) * nRowHeight);
        if (!rcBand.PtInRect(point))
            continue;
        if (m_nTopRow + r >= m_pList->GetCount())
            return -1;
        if (pTI != NULL)
        {
            pTI->hwnd = m_hWnd;
            pTI->uId = (UINT_PTR)(TipBase + r);
            pTI->rect = rcBand;
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        // The value differs from row to row, which is how MFC notices that the pointer has reached
        // another tool and needs a new tip.
        return TipBase + r;
    }
    return -1;
}

// Gives the rectangle of the name text alone, which serves both the hover test and the underline,
// so they agree. It is empty for a column that does not hold field 2.
CRect CRelatedQuoteList::GetNameRect(int nRow, int nColumn)
{
    RECT rcCell;
    if (m_pList == NULL || GetFieldID(nColumn) != 2 || m_nRowCount <= 0 || !GetCellRect(nRow, nColumn, &rcCell))
        return CRect();
    const int nIndex = m_nTopRow + nRow;
    if (nIndex >= m_pList->GetCount())
        return CRect();
    CString strMark, strID, strName;
    GetMoreMark(strMark, this);
    m_pList->GetSymbolIDString(nIndex, strID, FALSE);
    GetSymbolDisplayName(strName, strID, TRUE);
    CFontEntry* pFont = GetFieldFont(2);
    const int nMark = pFont != NULL && !strMark.IsEmpty() ? pFont->MeasureText(NULL, strMark).cx : 0;
    const int nName = pFont != NULL ? pFont->MeasureText(NULL, strName).cx : 0;
    // The name starts after the more-mark and is cut at the cell's edge: in a cell from 0 to 80, a
    // mark of 10 and a name of 90 give 10 to 80.
    CRect rc(rcCell.left + nMark, rcCell.top, rcCell.left + nMark + nName, rcCell.bottom);
    if (rc.right > rcCell.right)
        rc.right = rcCell.right;
    return rc;
}

// The pointer has to be on the name itself; the free space behind a short name gives -1.
int CRelatedQuoteList::HitTestHotRow(CPoint point)
{
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    if (PtInHeader(point.x, point.y) || !HitTestCell(point.x, point.y, &nRow, &nColumn, &rcCell) ||
        GetFieldID(nColumn) != 2 || m_nRowCount <= 0)
        return -1;
    if (!GetNameRect(nRow, nColumn).PtInRect(point))
        return -1;
    return m_nTopRow + nRow < m_nRowCount ? nRow : -1;
}

// Remembers the list index, not the row, and keeps it when the hover ends, so GetLastHoverSymbol
// still has an answer afterwards.
void CRelatedQuoteList::OnHotRowChanged(int nOld, int nNew)
{
    if (nNew >= 0)
        m_nLastHover = m_nTopRow + nNew;
    CTickHoverGridWnd::OnHotRowChanged(nOld, nNew);
}

void CRelatedQuoteList::GetLastHoverSymbol(CString& strID) const
{
    strID.Empty();
    if (m_pList != NULL && m_nLastHover >= 0)
        m_pList->GetSymbolIDString(m_nLastHover, strID, FALSE);
}

// The whole cell of column 0 is accepted here, because the name's rectangle was already checked
// when the row became hot. Both field sets of CTickDerivedWnd put field 2 in that column.
BOOL CRelatedQuoteList::HitHoveredName(CPoint point, CString& strID)
{
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    if (m_nHotRow < 0 || m_pList == NULL || PtInHeader(point.x, point.y) ||
        !HitTestCell(point.x, point.y, &nRow, &nColumn, &rcCell) || nColumn != 0 || nRow != m_nHotRow)
        return FALSE;
    return m_pList->GetSymbolIDString(m_nTopRow + nRow, strID, FALSE) > 0;
}

// Layout 6 opens the symbol through the pane itself; other layouts set it on the page, except in
// bare full screen. nFlag is 0 for a press and 1 for a double click.
void CRelatedQuoteList::LinkSymbol(const CString& strID, int nFlag)
{
    CTickChildWnd* pOwner = GetOwnerWnd();
    ITickPane* pPane = pOwner != NULL ? pOwner->GetOwnerPane() : NULL;
    if (pPane == NULL)
        return;
    CTickModeData* pMode = pPane->GetTickModeData();
    if (pMode != NULL && pMode->GetActiveLayout() == 6)
        pPane->OpenSymbolInHKPage(strID, nFlag);
    else if (!pOwner->IsBareFullScreen() && pPane->GetPaneWnd() != NULL)
        pPane->GetPaneWnd()->SetPageSymbol(strID, nFlag);
}

void CRelatedQuoteList::OnLButtonDown(UINT nFlags, CPoint point)
{
    CString strID;
    if (HitHoveredName(point, strID))
        LinkSymbol(strID, 0);
    CTickHoverGridWnd::OnLButtonDown(nFlags, point);
}

// Windows sends a button press before the double click, so the symbol has already been linked with
// flag 0 when flag 1 follows. On a name the base handler is not reached.
void CRelatedQuoteList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CString strID;
    if (HitHoveredName(point, strID))
    {
        LinkSymbol(strID, 1);
        return;
    }
    CTickHoverGridWnd::OnLButtonDblClk(nFlags, point);
}

// Outside layout 6 the pane is activated first, even when the pointer turns out to be on no name
// and no menu follows.
void CRelatedQuoteList::OnContextMenu(CWnd*, CPoint pos)
{
    CTickChildWnd* pOwner = GetOwnerWnd();
    ITickPane* pPane = pOwner != NULL ? pOwner->GetOwnerPane() : NULL;
    CPaneWnd* pPaneWnd = pPane != NULL ? pPane->GetPaneWnd() : NULL;
    if (pPaneWnd == NULL || pPaneWnd->m_hWnd == NULL)
        return;
    CTickModeData* pMode = pPane->GetTickModeData();
    if (pMode == NULL || pMode->GetActiveLayout() != 6)
    {
        if (IPageCells* pCells = GetPageCellsOfPane(pPaneWnd))
            pCells->ActivatePaneOf(pPaneWnd);
    }
    CPoint pt(pos);
    // The message carries screen coordinates, while the hit tests expect client ones.
    ScreenToClient(&pt);
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    if (PtInHeader(pt.x, pt.y) || !HitTestCell(pt.x, pt.y, &nRow, &nColumn, &rcCell))
        return;
    CString strID;
    if (!HitHoveredName(pt, strID))
        return;
    CStockKey* pKey = m_pList->GetStockKey(m_nTopRow + nRow);
    IPaneHost* pHost = GetPaneHostOf(pPaneWnd);
    if (pKey == NULL || pHost == NULL)
        return;
    CMenu* pMenu = pHost->CreateSymbolMenu(pKey->GetSymbolType(), pKey->GetSubType(), strID);
    if (pMenu == NULL)
        return;
    pPaneWnd->PublishSymbolContext(pKey, NULL);
    pMenu->AppendMenu(MF_STRING, SymbolMenuCommand, LoadResText(40031));
    // The menu opens at the lower left corner of the cell, not at the pointer.
    CPoint ptMenu(rcCell.left, rcCell.bottom);
    ClientToScreen(&ptMenu);
    CWnd* pFrame = GetPaneHostWnd(pPaneWnd);
    // The call returns after the menu has closed, so the context text can be reset and the menu,
    // which belongs to this method, freed right behind it.
    CXTPCommandBars::TrackPopupMenu(pMenu, TPM_RIGHTBUTTON, ptMenu.x, ptMenu.y, pFrame != NULL ? pFrame : this);
    pHost->SetSymbolContextText("");
    pMenu->DestroyMenu();
    delete pMenu;
}

// Scrolling is left to the parent, which owns the first row. One message moves one line, even with
// a delta of 240.
BOOL CRelatedQuoteList::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Towards the user a line down, else a line up.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_VSCROLL, MAKEWPARAM(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0), 0);
    return TRUE;
}

void CRelatedQuoteList::OnSize(UINT nType, int cx, int cy)
{
    CTickHoverGridWnd::OnSize(nType, cx, cy);
    // A new size shows its rows without highlights.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        ClearExpiredHighlights(INT32_MAX);
}

// The hover timer also ages the highlights, so they stay while it is off, until a resize or a new
// first row clears them.
void CRelatedQuoteList::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == HoverTimer)
        ClearExpiredHighlights((INT32)time(NULL));
    CTickHoverGridWnd::OnTimer(nIDEvent);
}

int CRelatedQuoteList::GetTextHeight()
{
    CFontEntry* pFont = GetFieldFont(2);
    return pFont != NULL ? pFont->GetTextExtent(NULL, "\xb0\xea").cy : 12;
}

void CRelatedQuoteList::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, Color(kColorBG, RGB(0, 0, 0)));
}

void CRelatedQuoteList::DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC)
{
    GridColumn column;
    if (pCell == NULL || pDC == NULL || !GetColumnInfo(nColumn, &column))
        return;
    CRect rc(*pCell);
    pDC->Draw3dRect(&rc, Color(kColorHeadLight, RGB(192, 192, 192)), Color(kColorHeadShadow, RGB(64, 64, 64)));
    CFontEntry* pFont = GetFieldFont(2);
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(Color(kColorHeadText, RGB(255, 255, 255)));
    CRect rcText(rc.left + 2, rc.top, rc.right - 3, rc.bottom);
    const UINT nAlign = IsTextField(GetFieldID(nColumn)) ? DT_LEFT : DT_RIGHT;
    pDC->DrawText(column.strTitle, &rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    CTickChildWnd::NotePaintedText(column.strTitle);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CRelatedQuoteList::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    if (pRowRect == NULL || pDC == NULL || nRow >= GetFilledRowCount())
        return;
    // The cells come first, as they would otherwise paint over the selection frame.
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
    if (nRow == m_nSelRow)
    {
        // The selected row: a frame in the text colour.
        CRect rc(*pRowRect);
        pDC->Draw3dRect(&rc, Color(kColorText, RGB(255, 255, 255)), Color(kColorText, RGB(255, 255, 255)));
    }
}

// Field RelativePriceField is drawn here from the extra texts, which are not part of the model;
// the other fields go through DrawFieldCell.
void CRelatedQuoteList::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    const int nIndex = m_nTopRow + nRow;
    if (pCell == NULL || pDC == NULL || m_pList == NULL || nIndex >= m_nRowCount)
        return;
    const int nField = GetFieldID(nColumn);
    CFontEntry* pFont = GetFieldFont(nField);
    CString strText;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    if (nField == RelativePriceField)
    {
        strText = GetExtraText(nIndex);
        CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
        const COLORREF clrOld = pDC->SetTextColor(Color(kColorText, RGB(255, 255, 255)));
        CRect rcText(pCell->left + 1, pCell->top + 1, pCell->right - 2, pCell->bottom - 1);
        pDC->DrawText(strText, &rcText, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        CTickChildWnd::NotePaintedText(strText);
        pDC->SetTextColor(clrOld);
        if (pOld != NULL)
            pDC->SelectObject(pOld);
    }
    else
    {
        const FieldCellPlace place = GridCellPlace(*pCell, nColumn, nRow, m_nSelRow);
        CQuoteModelSource source(m_pModel);
        // The model is used as source when it has both this row and this field. Failing that, the
        // stock object serves, and without either the cell stays empty.
        const BOOL bInModel = m_pModel != NULL && m_pModel->FindRow(nIndex) != NULL && m_pModel->GetCellIndex(nField) >= 0;
        CStockKey* pStock = m_pList->GetStockKey(nIndex);
        CColorSet* pColors = GetFrameColorSet(this);
        if (pStock != NULL || bInModel)
            DrawFieldCell(this, pDC, pColors, nField, nIndex, pStock, m_pList, place, pFont, strText,
                          bInModel ? &source : NULL, NULL, TRUE, FALSE, TRUE);
        CTickChildWnd::NotePaintedText(strText);
        if (nField == 2 && nRow == m_nHotRow)
        {
            // The hovered name is underlined in the name's colour, after the more-mark.
            const CRect rcName = GetNameRect(nRow, nColumn);
            CString strName;
            COLORREF crName = Color(kColorText, RGB(255, 255, 255));
            int nRaw = 0;
            if (pStock != NULL)
                GetFieldCellText(this, pDC, rcName.Width(), pStock, NULL, m_pList, pFont, nIndex, 2, strName, crName,
                                 nRaw, pColors, TRUE, FALSE);
            const int y = pCell->bottom - 2;
            if (rcName.right > rcName.left)
                pDC->FillSolidRect(rcName.left, y, rcName.Width(), 1, crName);
        }
    }
    pDC->SetBkMode(nMode);
    // Kept by shown row and column, which is why SetRowCount and SetFirstRow have these texts
    // forgotten.
    KeepPaintedText(nRow, nColumn, strText);
}
