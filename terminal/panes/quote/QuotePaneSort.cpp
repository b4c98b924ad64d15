// Sorting and column widths of the quote table pane: three-state header sorting over the whole
// list after a background load of every item, the saved sort order, and column widths fitted to
// the loaded rows, refitted while automatic width is on, or set by dragging a divider.
#include "QuotePaneWnd.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "ColumnTitle.h"
#include "DialogGuard.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MarketDataCalls.h"
#include "PageCells.h"
#include "QuoteColumnWidth.h"
#include "QuoteModeData.h"
#include "QuoteRowModel.h"
#include "QuoteSort.h"
#include "SortDialogs.h"
#include "StockList.h"
#include "TickBARowList.h"
#include "ovStock.h"

namespace {

// The progress dialog's state, shared by every quote pane of the process: shown or not, and
// whether the running load finished.
BOOL g_bProgressShown = FALSE;
// Set in OnSortProgress, or by OnSortProgressEnd for wParam 1. OnSortProgress clears it again just
// before it sorts, so one finished load gives one sort.
BOOL g_bProgressFinished = FALSE;

// The lowest 32-bit integer marks a field without a value. It has to be caught before the number
// is widened to double, or it would sort as a huge negative figure.
const INT32 kNoValue = (INT32)0x80000000;
const int kMaxLines = 3;

// Text widths in the pane's two fonts.
class CPaneTextMeasure : public IQuoteTextMeasure
{
public:
    // Borrows both fonts and deletes neither, so an instance must not outlive a CreateFonts call.
    // A NULL font measures as width 0.
    CPaneTextMeasure(CFontEntry* pText, CFontEntry* pDigit) : m_pText(pText), m_pDigit(pDigit) {}
    int DigitWidth(const CString& strText) const override
    {
        return m_pDigit ? m_pDigit->GetTextExtent(NULL, strText).cx : 0;
    }
    int TextWidth(const CString& strText) const override
    {
        return m_pText ? m_pText->GetTextExtent(NULL, strText).cx : 0;
    }

private:
    CFontEntry* m_pText;
    CFontEntry* m_pDigit;
};

// Turns a raw field into a sort number, with the no-value mark replaced by the one the sorting
// code knows.
double RawOrNoValue(INT32 nRaw)
{
    return nRaw == kNoValue ? QUOTESORT_NOVALUE : (double)nRaw;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Sorting

void CQuotePaneWnd::OnHeaderClick(int, int nColumn)
{
    // The grid number is ignored because all grids show one common order.
    if (!GetSettings() || !m_pTitle)
        return;
    // The field is read from the line now showing, so one column can sort by different fields
    // while its lines rotate. A cell without a field (below 1) does not sort.
    const int nField = m_pTitle->GetFieldID(m_nLine, nColumn);
    if (nField < 1)
        return;
    // The guard stays in scope until SortBy returns. When CheckSingle refuses, the click is
    // dropped before any sort state has changed.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    SortBy(nField, TRUE);
}

void CQuotePaneWnd::SortBy(int nField, BOOL bClick)
{
    // A click steps the state 0, 1, 2 and back to 0, where 1 is descending, 2 ascending and 0 the
    // list's own order. Another field first resets it to 0, so its first click gives 1. With
    // bClick FALSE the state stays, and the call sorts again the way it was.
    if (bClick)
    {
        if (nField != m_nSortField)
            m_nSortState = 0;
        m_nSortState = (m_nSortState + 1) % 3;
    }
    m_nSortField = nField;

    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_pTitle || !m_pList)
        return;
    // Both flags are shared by the process, so what an earlier load left in them is cleared before
    // the new job can report.
    g_bProgressShown = FALSE;
    g_bProgressFinished = FALSE;
    void* hJob = NULL;
    int nStarted = 0;
    // The joined IDs have to go back through FreeIDs whether or not a job started.
    char* pszIDs = m_pList->JoinSymbolIDs(NULL);
    if (pszIDs != NULL && GetMarketDataCalls().BackProcAllItems != NULL)
        nStarted = GetMarketDataCalls().BackProcAllItems(pszIDs, &hJob);
    CStockList::FreeIDs(pszIDs);
    // No job is running: there were no IDs, no load function, or the call returned 0. The rows are
    // sorted at once by what the list already holds, and the NULL handle makes OnSortProgress
    // ignore records that still arrive.
    if (nStarted == 0)
    {
        m_hJob = NULL;
        ApplySort(m_nSortField, pSettings);
        return;
    }
    // Kept so that OnSortProgress can tell this job's records from others. A later SortBy
    // overwrites it, and records carrying a different handle are then skipped.
    m_hJob = hJob;
}

// Follows the load started by SortBy and sorts when it is over. The method is re-entered: the call
// that opens the dialog waits in DoModal while nested calls handle the later records, so the order
// of the branches below matters.
void CQuotePaneWnd::OnSortProgress(const CQuoteNotice& notice)
{
    if (notice.Kind() != KNN_BACKPROCSTATUS || !notice.HasPayload() || m_hJob == NULL)
        return;
    // The record carries the low 32 bits of the job handle.
    if (notice.BackProcWorker() != (DWORD)(UINT_PTR)m_hJob)
        return;
    const int nTotal = notice.BackProcTotal();
    const BOOL bOver = notice.BackProcOver();
    // A job of 99 items runs without a dialog; one of 100 opens it, unless its first record
    // already says the load is over.
    if (nTotal > 99)
    {
        if (bOver && g_bProgressShown)
        {
            if (m_pSortDlg && m_pSortDlg->GetSafeHwnd())
                m_pSortDlg->Finish(TRUE);
            g_bProgressFinished = TRUE;
        }
        else if (!g_bProgressShown && !bOver)
        {
            // Has to be set before DoModal, which does not return until the dialog closes.
            // Otherwise the next record would take this branch again and open the dialog a second
            // time.
            g_bProgressShown = TRUE;
            if (m_pSortDlg)
            {
                m_pSortDlg->m_total = nTotal;
                // Later records of the job arrive inside the dialog's message loop.
                m_pSortDlg->DoModal();
            }
        }
        else if (g_bProgressShown && m_pSortDlg && m_pSortDlg->GetSafeHwnd())
        {
            // The total is renewed with every such record, before the count that is shown against
            // it.
            m_pSortDlg->m_total = nTotal;
            m_pSortDlg->SetProgress(notice.BackProcCount());
        }
        else if (bOver && !g_bProgressShown)
        {
            // A job finished before its dialog was needed still sorts.
            g_bProgressFinished = TRUE;
        }
    }
    else
    {
        // In a small load the intermediate records leave the flag FALSE and the last one sets it.
        g_bProgressFinished = bOver;
    }
    // Nested calls and the call returning from DoModal both come through here. Clearing the flag
    // and the handle before sorting keeps the same load from being handled twice.
    if (g_bProgressFinished)
    {
        g_bProgressFinished = FALSE;
        m_hJob = NULL;
        ApplySort(m_nSortField, GetSettings());
    }
}

// Receives the end of the progress dialog. A wParam of 2 takes the requested sort back and aborts
// the job; 1 just raises the finished flag, which OnSortProgress acts on.
LRESULT CQuotePaneWnd::OnSortProgressEnd(WPARAM wParam, LPARAM)
{
    g_bProgressShown = FALSE;
    if (wParam == 2)
    {
        CQuoteModeData* pSettings = GetSettings();
        // One click back in the cycle: 2 becomes 1, 1 becomes 0, and 0 wraps to 2. The field
        // returns to the one noted by the last ApplySort.
        m_nSortState = m_nSortState - 1 < 0 ? 2 : m_nSortState - 1;
        m_nSortField = m_nLastSortField;
        if (pSettings)
            pSettings->SetSort(m_nSortField, m_nSortState);
        // The abort needs the handle, so it comes before the handle is cleared.
        if (m_hJob != NULL && GetMarketDataCalls().BackProcAbort != NULL)
            GetMarketDataCalls().BackProcAbort(m_hJob);
        m_hJob = NULL;
        // SortBy has not touched m_pRows, so repainting is enough here.
        for (int g = 0; g < GetGridCount(); ++g)
            m_grids[g].Invalidate();
    }
    else if (wParam == 1)
    {
        g_bProgressFinished = TRUE;
    }
    return 0;
}

// Fills the sort text and number of fields 159 and 160 from the related list. Without a stock
// object or a related list the results stay "--" and no value; BuildRelatedList makes that list
// just for titles that show one of the two fields.
void CQuotePaneWnd::ComputeStockValueRatio(int nListIndex, CString& strText, double& dValue)
{
    strText = "--";
    dValue = QUOTE_SORT_NOVALUE;
    CStockKey* pStock = m_pList ? m_pList->GetStockKey(nListIndex) : NULL;
    if (pStock == NULL || m_pRelatedList == NULL)
        return;
    CStockListQuoteSource related(m_pRelatedList);
    CQuoteRelated links;
    links.pList = &related;
    links.pMap = m_pRelatedMap;
    const CQuoteStockKey stock(pStock);
    CQuoteRow row;
    const INT32 nValue = row.GetValueRatio(&stock, links, strText);
    dValue = RawOrNoValue(nValue);
}

// Sorts by rearranging the list positions held in m_pRows; the symbol list itself keeps its order.
// With no settings, list or rows it returns before changing anything.
void CQuotePaneWnd::ApplySort(int nField, CQuoteModeData* pSettings)
{
    if (!pSettings || !m_pList || !m_pRows || m_nRowCount <= 0)
        return;
    // 1. The sort being replaced; the quotes of every item, loaded in the background, are taken
    // into the list (stock objects for the items that lack one), so that rows off the screens
    // sort by their values too.
    m_nLastSortField = m_nSortField;
    m_pList->FetchSnapshots(NULL, TRUE);

    // 2. Every row's key.
    const QuoteSortKind eKind = GetQuoteSortKind(nField);
    for (int r = 0; r < m_nRowCount; ++r)
    {
        // Each row gets a text and a number. A row without a stock object keeps "--" and no value.
        QuoteRowRecord& row = m_pRows[r];
        CString strText = "--";
        double dRaw = QUOTESORT_NOVALUE;
        CStockKey* pStock = m_pList->GetStockKey(row.nListIndex);
        const int nType = pStock ? pStock->GetSymbolType() : 0;
        if (pStock)
        {
            switch (nField)
            {
            case 80:
            {
                pStock->GetFieldString(80, strText, 0);
                const INT32 nRaw = pStock->GetField(80);
                // Turned round, so a smaller raw number gets the larger key: 1 gives 9999 and 50
                // gives 9950. Here -1 counts as no value too.
                dRaw = (nRaw == -1 || nRaw == kNoValue) ? QUOTESORT_NOVALUE : 10000.0 - nRaw;
                break;
            }
            case 103:
            case 104:
                // For type 17 the values come from fields 49 and 82; other types keep "--" and no
                // value.
                if (nType == 17)
                {
                    const int nSource = nField == 103 ? 49 : 82;
                    pStock->GetFieldString(nSource, strText, 0);
                    dRaw = RawOrNoValue(pStock->GetField(nSource));
                }
                break;
            case 158:
                // The number for this field is computed further down from GetStockValue, not from
                // dRaw.
                strText.Empty();
                break;
            case 159:
            case 160:
                ComputeStockValueRatio(row.nListIndex, strText, dRaw);
                break;
            case 161:
                // Field 161 is sorted by the text and value of field 79.
                pStock->GetFieldString(79, strText, 0);
                dRaw = RawOrNoValue(pStock->GetField(79));
                break;
            case 81:
                strText = pStock->GetCurrency();
                break;
            default:
                pStock->GetFieldString(nField, strText, 0);
                dRaw = RawOrNoValue(pStock->GetField(nField));
                break;
            }
        }
        // The text is stored in the row record, so the comparison below needs no stock objects.
        CopyQuoteSortText(row.szSortText, strText);
        if (eKind != QuoteSortNumber || !pStock)
            row.dSortKey = QUOTESORT_NOVALUE;
        else if (nField == 158)
        {
            const INT32 nValue = pStock->GetStockValue();
            row.dSortKey = nValue == kNoValue ? QUOTESORT_NOVALUE
                                              : GetQuoteStockValueKey(nValue, nType, pStock->GetField(128));
        }
        else
            row.dSortKey = GetQuoteSortNumber(nField, strText, dRaw, nType, pStock->GetField(128));
    }

    // 3. The cursor's item.
    const int nCursorItem = GetRowListIndex(m_nCursorRow);

    // 4. The order.
    CUIntArray& order = pSettings->GetSortIdxInList();
    // State 0 restores the list's order. The keys stay with their old rows, which does no harm,
    // since step 2 rebuilds them at the start of the next sort.
    if (m_nSortState == 0)
    {
        for (int r = 0; r < m_nRowCount; ++r)
            m_pRows[r].nListIndex = r;
        order.RemoveAll();
    }
    else
    {
        const BOOL bDescending = m_nSortState == 1;
        // The comparison must be a strict ordering, hence the test for below 0. std::sort is not
        // stable, so rows that compare equal have no fixed order among themselves.
        std::sort(m_pRows, m_pRows + m_nRowCount, [&](const QuoteRowRecord& a, const QuoteRowRecord& b) {
            return CompareQuoteSortItems(eKind, bDescending, QuoteSortItem{a.szSortText, a.dSortKey},
                                         QuoteSortItem{b.szSortText, b.dSortKey}) < 0;
        });
        // Entry r holds the list position shown in row r: rows showing items 2, 0, 1 are saved as
        // {2, 0, 1}. BuildRowMap reads it back when the page opens.
        order.SetSize(m_nRowCount);
        for (int r = 0; r < m_nRowCount; ++r)
            order[r] = (UINT)m_pRows[r].nListIndex;
    }

    // 5. The cursor stays on its item.
    for (int r = 0; nCursorItem >= 0 && r < m_nRowCount; ++r)
        if (m_pRows[r].nListIndex == nCursorItem)
        {
            m_nCursorRow = r;
            break;
        }

    // 6. The stored sort always follows the order stored above; the screen only when shown.
    if (m_nSortState == 0)
        m_nSortField = -1;
    // State 0 is saved with field -1, which BuildRowMap takes as no saved sort.
    pSettings->SetSort(m_nSortField, m_nSortState);
    CRect rc;
    GetClientRect(&rc);
    // A pane without a client area stops here with its order already saved; screen positions
    // cannot be worked out without a size.
    if (rc.IsRectEmpty())
        return;
    const int S = GetScreenSize();
    // Goes to the whole screen that holds the cursor: with 20 rows a screen and the cursor on row
    // 47 the start is 40. In a list of 50 rows ClampScreenStart then moves it back to 30.
    if (S > 0)
        pSettings->SetScreenStart((m_nCursorRow / S) * S);
    ClampScreenStart();
    RecomputeCursorGrid();
    UpdateScrollBar();
    // Comes after the start is final, since the start decides which rows are loaded and
    // subscribed.
    LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
    for (int g = 0; g < GetGridCount(); ++g)
    {
        m_grids[g].SetRowOrder(m_pRows, m_nRowCount);
        m_grids[g].SetSortDirection(m_nSortState);
        UpdateGridWindow(g);
        m_grids[g].Invalidate();
    }
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
}

// ---------------------------------------------------------------------------------------------
// Column widths

int CQuotePaneWnd::MeasureCellText(int nField, const CString& strText)
{
    // The width cache measures through this method too, as do MeasureColumn and
    // FitWidthsFromCache, so all of them agree on a cell's width.
    CQuoteModeData* pSettings = GetSettings();
    QuoteWidthOptions options;
    if (pSettings)
    {
        options.bShowUpDownSymbol = pSettings->GetShowUpDownSymbol();
        options.bShowSuttle = pSettings->GetShowSuttle();
    }
    return MeasureQuoteCellText(nField, strText, CPaneTextMeasure(m_pTextFont, m_pDigitFont), options);
}

int CQuotePaneWnd::MeasureHeader(int nLine, int nColumn)
{
    if (!m_pTitle)
        return 0;
    char szName[128] = "";
    m_pTitle->GetFieldName(nLine, nColumn, szName, sizeof(szName));
    CString strCaption(szName);
    // Field 79 is measured with a percent sign added to its caption.
    if (m_pTitle->GetFieldID(nLine, nColumn) == 79)
        strCaption += "%";
    // Compares the field on the line now showing, not on nLine, so a sorted column reserves the
    // same extra room on each of its lines.
    const BOOL bSorted = m_nSortField > 0 && m_pTitle->GetFieldID(m_nLine, nColumn) == m_nSortField;
    return MeasureQuoteHeader(strCaption, bSorted, CPaneTextMeasure(m_pTextFont, m_pDigitFont));
}

// Takes the widest of the caption and the cells in the row model. The model holds the loaded rows,
// not the whole list, so other rows can need a different width.
int CQuotePaneWnd::MeasureColumn(int nLine, int nColumn, CFontEntry* pFont)
{
    if (!m_pTitle)
        return 0;
    const int nField = m_pTitle->GetFieldID(nLine, nColumn);
    int nWidth = MeasureHeader(nLine, nColumn);
    for (int r = 0; m_pRowModel && r < m_pRowModel->GetRowCount(); ++r)
    {
        CString strText;
        // An empty cell without a value is skipped, while a placeholder text still counts.
        if (m_pRowModel->GetCellTextAt(r, nField, strText) == QUOTECELL_NOVALUE && strText.IsEmpty())
            continue;
        nWidth = std::max(nWidth, MeasureCellText(nField, strText));
    }
    // The mark is drawn beside the text of the first column, so its width is added to the maximum
    // instead of being compared with it. This is the one use of pFont.
    if (nColumn == 0 && pFont)
    {
        CString strMore;
        GetMoreMark(strMore, this);
        if (!strMore.IsEmpty())
            nWidth += pFont->GetTextExtent(NULL, strMore).cx;
    }
    return nWidth;
}

// The widest line of a column, each line measured once per distinct field.
static int MeasureColumnLines(CQuotePaneWnd* pPane, CColumnTitle* pTitle, int nColumn, CFontEntry* pFont)
{
    int nWidth = 0;
    for (int l = 0; l < kMaxLines; ++l)
    {
        const int nField = pTitle->GetFieldID(l, nColumn);
        // A field repeated from the line above is skipped. One that comes back after a different
        // field is measured again, which a maximum tolerates.
        if (nField <= 0 || (l > 0 && nField == pTitle->GetFieldID(l - 1, nColumn)))
            continue;
        CFontEntry* pUse = pFont ? pFont : (IsQuoteTextField(nField) ? pPane->GetTextFont() : pPane->GetDigitFont());
        nWidth = std::max(nWidth, pPane->MeasureColumn(l, nColumn, pUse));
    }
    return nWidth;
}

// Every shown grid takes the stored widths and recomputes its columns.
static void ApplyStoredWidths(CQuotePaneWnd* pPane, const CUIntArray& widths)
{
    for (int g = 0; g < pPane->GetGridCount(); ++g)
    {
        CQuoteGridWnd* pGrid = pPane->GetGrid(g);
        if (!pGrid || !pGrid->GetSafeHwnd())
            continue;
        // Stops at the shorter of the two counts, then recomputes the layout once per grid.
        for (int c = 0; c < pGrid->GetColumnCount() && c < widths.GetSize(); ++c)
            pGrid->SetColumnWidth(c, (int)widths[c], FALSE);
        pGrid->RecalcLayout();
        pGrid->Invalidate();
    }
}

// Returns TRUE when the merge accepted new widths and the grids have them, which tells
// OnWidthTimer to lay the pane out again.
BOOL CQuotePaneWnd::FitColumnWidths(CFontEntry* pFont, BOOL bForce)
{
    CQuoteModeData* pSettings = GetSettings();
    // Without rows yet (a page whose widths were never stored) the captions give the widths, so
    // that the header and the rows show at once.
    if (!pSettings || !m_pTitle || m_pTitle->GetColumnCount() <= 0)
        return FALSE;
    std::vector<int> measured((size_t)m_pTitle->GetColumnCount(), 0);
    for (int c = 0; c < (int)measured.size(); ++c)
        measured[(size_t)c] = MeasureColumnLines(this, m_pTitle, c, pFont);
    if (!MergeQuoteColumnWidths(pSettings->GetColumnWidths(), measured, bForce))
        return FALSE;
    ApplyStoredWidths(this, pSettings->GetColumnWidths());
    return TRUE;
}

BOOL CQuotePaneWnd::AutoFitColumns(BOOL bForce)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return FALSE;
    pSettings->SetGridAlign(1);
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].SetLayoutMode(1);
    return FitColumnWidths(NULL, bForce);
}

// Fits one column, and unlike FitColumnWidths needs loaded rows. The other columns go into the
// merge as 0, so the result depends on the merge treating 0 as nothing measured.
BOOL CQuotePaneWnd::FitColumnToContent(int nColumn)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_pTitle || nColumn < 0 || nColumn >= m_pTitle->GetColumnCount() || !m_pRowModel ||
        m_pRowModel->GetRowCount() <= 0)
        return FALSE;
    const int nWidth = MeasureColumnLines(this, m_pTitle, nColumn, NULL);
    if (nWidth <= 0)
        return FALSE;
    std::vector<int> measured((size_t)m_pTitle->GetColumnCount(), 0);
    measured[(size_t)nColumn] = nWidth;
    MergeQuoteColumnWidths(pSettings->GetColumnWidths(), measured, TRUE);
    ApplyStoredWidths(this, pSettings->GetColumnWidths());
    // A width chosen by hand ends automatic fitting: OnWidthTimer returns early once this is 0.
    pSettings->SetProvisionalWidths(0);
    return TRUE;
}

// Widens columns from the widest texts the cache has collected, without going through the rows
// again.
BOOL CQuotePaneWnd::FitWidthsFromCache()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_pTitle || !m_pWidthCache || !m_pWidthCache->IsWider())
        return FALSE;
    CUIntArray widths;
    widths.Copy(pSettings->GetColumnWidths());
    const int nColumns = m_pTitle->GetColumnCount();
    if (widths.GetSize() < nColumns)
    {
        const INT_PTR nOld = widths.GetSize();
        widths.SetSize(nColumns);
        for (INT_PTR i = nOld; i < widths.GetSize(); ++i)
            widths[i] = 0;
    }
    std::map<int, int> remembered;
    for (int l = 0; l < kMaxLines; ++l)
        for (int c = 0; c < nColumns; ++c)
        {
            const int nField = m_pTitle->GetFieldID(l, c);
            CString strText;
            if (nField <= 0 || !m_pWidthCache->Lookup(nField, strText))
                continue;
            int nWidth = 0;
            if (l == 0)
                remembered[nField] = nWidth = MeasureCellText(nField, strText);
            else if (remembered.count(nField))
                nWidth = remembered[nField];
            // Columns grow here and do not shrink: a stored 60 becomes 72 for a text of 72, but
            // stays 60 for one of 55.
            if (nWidth > (int)widths[c])
                widths[c] = (UINT)nWidth;
        }
    pSettings->GetColumnWidths().Copy(widths);
    ApplyStoredWidths(this, widths);
    // Until the cache raises this again, further calls return at the top.
    m_pWidthCache->SetWider(FALSE);
    return TRUE;
}

void CQuotePaneWnd::OnWidthTimer()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !pSettings->IsProvisionalWidths() || !m_bWidthCheckPending)
        return;
    // Acts on each third counted tick. The constructor starts the count at 2, so the first tick
    // makes it 3 and passes.
    if (++m_nTimerCount % 3 != 0)
        return;
    BOOL bChanged = FALSE;
    // A relayout request, or a missing cache, calls for a full measurement; otherwise growing from
    // the cache is enough.
    if (!m_pWidthCache || m_pWidthCache->IsRelayout())
    {
        bChanged = AutoFitColumns(TRUE);
        if (m_pWidthCache)
            m_pWidthCache->SetRelayout(FALSE);
    }
    else
    {
        bChanged = FitWidthsFromCache();
    }
    // Wider columns can overflow the grid, which brings in the shift buttons and narrows the
    // grids.
    if (bChanged)
    {
        LayoutChildren(FALSE);
        EnableShiftButtons();
    }
    m_bWidthCheckPending = FALSE;
}

// Runs at both ends of a drag. From the start of the drag the widths count as set by hand, so the
// timer cannot refit them under the mouse.
void CQuotePaneWnd::OnDividerDrag(BOOL bStart)
{
    m_bDividerDrag = bStart;
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].SetDragging(bStart);
    if (CQuoteModeData* pSettings = GetSettings())
        pSettings->SetProvisionalWidths(0);
}

void CQuotePaneWnd::OnColumnResized(int nColumn, int nWidth)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || nColumn < 0 || nWidth <= 0)
        return;
    // Columns are the same in every grid, so dragging one divider sets the width in all shown
    // grids.
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].SetColumnWidth(nColumn, nWidth, TRUE);
    CUIntArray& widths = pSettings->GetColumnWidths();
    if (nColumn < widths.GetSize())
        widths[nColumn] = (UINT)nWidth;
    // Covers hidden grids too, so one shown later already has the right mode.
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        m_grids[g].SetLayoutMode(pSettings->GetGridAlign());
    LayoutChildren(FALSE);
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].RecalcLayout();
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
    pSettings->SetProvisionalWidths(0);
    EnableShiftButtons();
}
