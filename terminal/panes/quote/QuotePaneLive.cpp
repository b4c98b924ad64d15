// The quote table pane's live data, the page's messages and changed settings.
#include "QuotePaneWnd.h"

#include <cstring>
#include <utility>
#include <vector>

#include "ColorSet.h"
#include "ColumnTitle.h"
#include "PageCells.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "QuoteNotice.h"
#include "QuoteRowModel.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "TickBARowList.h"
#include "ovStock.h"

namespace
{
// The service notice's record (message 0x46e): an int at nOffset.
INT32 Read32(const BYTE* p, int nOffset)
{
    // memcpy makes no demand on the alignment of the field within the byte record.
    INT32 n = 0;
    memcpy(&n, p + nOffset, sizeof(n));
    return n;
}

// The callers here pass level 1 after a change of list and level 2 after a change of column set or
// settings. A pane without page cells marks nothing.
void MarkModified(CPaneWnd* pPane, int nLevel)
{
    if (IPageCells* pCells = pPane->GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}
}

// ---------------------------------------------------------------------------------------------
// Market-data events

void CQuotePaneWnd::FindShownRows(int nListIndex, std::vector<std::pair<int, int>>& places) const
{
    // Callers reuse one vector over many symbols, so old places must go first.
    places.clear();
    for (int g = 0; g < m_nShownGrids && g < QUOTE_MAX_GRIDS; ++g)
    {
        CQuoteGridWnd& grid = const_cast<CQuoteGridWnd&>(m_grids[g]);
        const int nTop = grid.GetTopRow();
        const int nRows = grid.GetPaintedRowCount();
        // Each place is a grid and a row counted from that grid's top. With a top row of 20, the
        // painted row 3 stands for m_pRows[23]. The test against m_nRowCount stops the last grid's
        // empty space from being read past the array.
        for (int i = 0; i < nRows && nTop + i < m_nRowCount; ++i)
            if (m_pRows[nTop + i].nListIndex == nListIndex)
                places.emplace_back(g, i);
    }
}

// Refreshes the model for rows that depend on a changed related symbol. Each hit is turned into an
// ID and searched for among the related IDs of all model rows, since one related symbol may serve
// several rows. It changes model values only and paints nothing itself.
void CQuotePaneWnd::UpdateRelatedRows(const CUIntArray& hits)
{
    if (!m_pRowModel || !m_pRelatedList)
        return;
    for (INT_PTR h = 0; h < hits.GetSize(); ++h)
    {
        CString strID;
        m_pRelatedList->GetSymbolIDString((int)hits[h], strID, FALSE);
        for (int r = 0; r < m_pRowModel->GetRowCount(); ++r)
        {
            CStringArray ids;
            m_pRowModel->GetRelatedIds(r, ids);
            for (INT_PTR k = 0; k < ids.GetSize(); ++k)
            {
                if (ids[k] != strID)
                    continue;
                const int nIndex = m_pRowModel->GetListIndex(r);
                if (CStockKey* pKey = m_pList ? m_pList->GetStockKey(nIndex) : NULL)
                    m_pRowModel->UpdateRow(pKey, nIndex, m_pWidthCache, FALSE);
                // Leaves only the search through this row's IDs: the row is refreshed once for
                // this hit, and the following rows are still examined.
                break;
            }
        }
    }
}

// Takes changed list positions through a chain of filters (known key, loaded symbol, changed
// quote, visible row) and only then updates the model and repaints. The order matters: UpdateQuote
// and UpdateRow run only for rows that are on screen.
void CQuotePaneWnd::RedrawListRows(int nEvent, const CUIntArray& hits, BOOL bPriceChanged)
{
    if (!m_pRowModel || !m_pList)
        return;
    IPageCells* pCells = GetPageCells();
    // While a splitter or column divider is being dragged, values are still updated but the
    // single-row redraws are left out.
    const BOOL bHoldBack = (pCells && pCells->IsSplitterDragging()) || m_bDividerDrag;
    const BOOL bBars = TitleHasField(161) || TitleHasField(160);
    std::vector<std::pair<int, int>> places;
    for (INT_PTR h = 0; h < hits.GetSize(); ++h)
    {
        const int nIndex = (int)hits[h];
        CStockKey* pKey = m_pList->GetStockKey(nIndex);
        if (!pKey)
            continue;
        char szID[CStockList::kMaxID + 1];
        void* pValue = NULL;
        if (m_pList->GetSymbolID(nIndex, szID, FALSE) <= 0 || !m_pLoadedMap->Lookup(szID, pValue))
            continue;
        // A symbol change passes even when the key reports no new quote, because other data of the
        // row may differ.
        if (!(pKey->IsQuoteUpdated() || nEvent == KNN_SYMBOLCHANGE))
            continue;
        FindShownRows(nIndex, places);
        if (places.empty())
            continue;
        pKey->UpdateQuote();
        m_pRowModel->UpdateRow(pKey, nIndex, m_pWidthCache, bPriceChanged);
        // Only raises a flag here; the columns are not resized in the middle of a data event.
        if (m_pWidthCache && m_pWidthCache->IsWider())
            m_bWidthCheckPending = TRUE;
        if (bBars)
        {
            CQuoteStockKey quote(pKey);
            BOOL bExtremes = FALSE;
            // The results are joined with |= so that both updates run, even when the first has
            // already reported a change.
            if (TitleHasField(161))
                bExtremes |= m_pRowModel->UpdateChangeExtremes(&quote);
            if (TitleHasField(160))
                bExtremes |= m_pRowModel->UpdateValueRatioMax(&quote, nIndex);
            // The extremes are shared by all rows, so a new one changes how other rows look as
            // well, and repainting the changed row alone would not be enough.
            if (bExtremes)
                for (int g = 0; g < m_nShownGrids; ++g)
                    m_grids[g].Invalidate();
        }
        if (!bHoldBack)
            for (const auto& place : places)
                m_grids[place.first].RedrawRow(place.second, TRUE);
    }
}

// Reloads the list in place after a special list reported an event with no positions. The sort is
// cleared before the row map is built, and the active symbol is restored before the visible rows
// are loaded. Unlike ReloadList it keeps the screen start, and its closing call passes the symbol
// on without marking the page modified.
void CQuotePaneWnd::StartOver()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    LoadSymbolList();
    m_nSortField = -1;
    m_nSortState = 0;
    pSettings->SetSort(-1, 0);
    pSettings->SetGridAlign(1);
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        m_grids[g].SetSortDirection(0);
    BuildRelatedList();
    SubscribeRelatedList();
    BuildRowMap();
    RestoreActiveSymbol();
    LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
    ApplyGridSettings(FALSE);
    LayoutChildren(FALSE);
    for (int g = 0; g < m_nShownGrids; ++g)
        m_grids[g].Invalidate();
    OnCursorChanged(FALSE, TRUE);
}

// Sends a market-data event to the related list first and then to the pane's own list. Both fill
// an array of hit positions, which decides what is refreshed. Exchange changes and sort progress
// are finished before either list sees them.
LRESULT CQuotePaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    CQuoteModeData* pSettings = GetSettings();
    const CQuoteNotice notice(wParam, lParam);
    const int nEvent = notice.Kind();
    if (!pSettings || nEvent == KNN_SYSTEMSTATUS)
        return 0;
    if (nEvent == KNN_EXCHANGECHANGE)
    {
        BuildRowMap();
        ApplyGridSettings(TRUE);
        LayoutChildren(TRUE);
        for (int g = 0; g < m_nShownGrids; ++g)
            m_grids[g].Invalidate();
        return 0;
    }
    if (nEvent == KNN_BACKPROCSTATUS)
    {
        if (notice.HasPayload())
            OnSortProgress(notice);
        return 0;
    }
    // The range test depends on the numeric order of the event codes: a code placed between these
    // two would count as a symbol event.
    const BOOL bSymbolEvent = nEvent >= KNN_SUNRISE && nEvent <= KNN_SYMBOLTICKLISTCHANGE;
    // Handled before the main list, whose early returns below would otherwise skip the related
    // rows.
    if (m_pRelatedList && notice.HasPayload())
    {
        CUIntArray related;
        if (m_pRelatedList->OnDataNotify(notice, &related, m_pRelatedMap) && bSymbolEvent)
        {
            // Sunrise and symbol changes act unconditionally. A tick change needs field 1, and a
            // tick list change needs list 1.
            BOOL bAct = TRUE;
            if (nEvent == KNN_TICKCHANGE)
                bAct = notice.HasField(1);
            else if (nEvent == KNN_SYMBOLTICKLISTCHANGE)
                bAct = notice.TickListId() == 1;
            if (bAct && related.GetSize() > 0)
            {
                m_pRelatedList->Subscribe(&related, 1);
                UpdateRelatedRows(related);
            }
        }
    }
    if (!m_pList)
        return 0;
    CUIntArray hits;
    // Fills the hits using the map of loaded symbols. A zero result means there is nothing for
    // this pane to do, and it is returned as it is.
    const int nResult = m_pList->OnDataNotify(notice, &hits, m_pLoadedMap);
    if (!nResult)
        return nResult;
    switch (nEvent)
    {
    case KNN_EXCHANGESYMBOLCHANGE:
    case 34:   // a code no event carries
        BuildRowMap();
        ApplyGridSettings(TRUE);
        LayoutChildren(TRUE);
        for (int g = 0; g < m_nShownGrids; ++g)
            m_grids[g].Invalidate();
        break;
    case KNN_SUNRISE:
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        // With no positions to refresh, the special list is loaded again as a whole.
        if (m_pList->IsKindOf(RUNTIME_CLASS(CSpecialList)) &&
            (nEvent == KNN_SYMBOLTICKLISTCHANGE || nEvent == KNN_SUNRISE) && hits.GetSize() == 0)
        {
            StartOver();
            break;
        }
        if (m_pList->GetCount() > 0)
        {
            if (hits.GetSize() > 0)
            {
                // Snapshots are fetched and the event is forwarded to the keys before
                // RedrawListRows, which reads the keys' updated state.
                m_pList->FetchSnapshots(&hits, FALSE);
                m_pList->ForwardNotifyToKeys(nEvent, const_cast<BYTE*>(notice.Payload()));
            }
            // Field 1 among the tick change's fields: the price moved.
            const BOOL bPrice = nEvent == KNN_TICKCHANGE && notice.HasField(1);
            RedrawListRows(nEvent, hits, bPrice);
        }
        break;
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
        m_nLine = 0;
        m_nSortField = 0;
        // FALSE keeps the cursor on the active symbol if the reloaded list still holds it.
        ReloadList(FALSE);
        break;
    default:
        break;
    }
    return nResult;
}

// ---------------------------------------------------------------------------------------------
// Messages from the page

LRESULT CQuotePaneWnd::OnSyncSymbol(WPARAM wParam, LPARAM)
{
    CQuoteModeData* pSettings = GetSettings();
    LPCTSTR pszSymbol = reinterpret_cast<LPCTSTR>(wParam);
    if (!pSettings || !pszSymbol || !*pszSymbol)
        return 0;
    // A symbol that this table does not hold leaves the cursor and screen untouched.
    const int nRow = FindSymbol(pszSymbol);
    if (nRow < 0)
        return 0;
    m_nCursorRow = nRow;
    const int S = GetScreenSize();
    const int nStart = pSettings->GetScreenStart();
    // With a start of 40 and a screen of 30, rows 40 to 69 are visible. Row 65 needs only its grid
    // worked out, while row 70 needs another screen.
    if (nRow < nStart || nRow >= nStart + S)
        ShowCursorScreen();
    else
        RecomputeCursorGrid();
    // The row may still lie outside all grids; the cursor then falls back to row 0 of grid 0.
    if (m_nCursorGrid == -1)
    {
        m_nCursorRow = 0;
        m_nCursorGrid = 0;
    }
    const int R = GetRowsPerGrid();
    // Turns the absolute row into one within its grid. With start 40 and 10 rows per grid, row 65
    // is in grid 2 and becomes 65 - 40 - 20 = 5.
    SelectCell(m_nCursorRow - pSettings->GetScreenStart() - m_nCursorGrid * R, m_nCursorGrid);
    // The second argument is FALSE because the symbol came from the page: sending it back would
    // start another round of syncing.
    OnCursorChanged(TRUE, FALSE);
    return 0;
}

// Follows a list chosen elsewhere on the page unless the symbol is locked. A reference with the
// same ID and type causes no reload, so the cursor and sort survive a repeated message.
LRESULT CQuotePaneWnd::OnListChange(WPARAM wParam, LPARAM)
{
    CQuoteModeData* pSettings = GetSettings();
    CSymbolListRef* pRef = reinterpret_cast<CSymbolListRef*>(wParam);
    if (!pRef || !pSettings || pSettings->GetLockSymbol())
        return 0;
    const CSymbolListRef& current = pSettings->GetListID();
    if (pRef->m_strID != current.m_strID || pRef->m_nType != current.m_nType)
    {
        pSettings->SetWatchList(*pRef);
        ReloadList(TRUE);
        MarkModified(this, 1);
    }
    return 0;
}

// Takes a list given as text. Unlike OnListChange it neither looks at the symbol lock nor marks
// the page modified, and it reloads even when the list is the same.
LRESULT CQuotePaneWnd::OnListText(WPARAM wParam, LPARAM)
{
    CQuoteModeData* pSettings = GetSettings();
    LPCTSTR pszText = reinterpret_cast<LPCTSTR>(wParam);
    if (!pSettings || !pszText)
        return 0;
    // The checks run from the length on, so that indexes 0 and 1 exist. "1,ABC" passes, while
    // "12,ABC" is turned away because its second character is not a comma.
    const CString strText(pszText);
    // One digit of kind, a comma and the list ID.
    if (strText.GetLength() < 2 || strText[0] < '0' || strText[0] > '9' || strText[1] != ',')
        return 0;
    CSymbolListRef ref;
    if (!ref.Parse(strText))
        return 0;
    pSettings->SetWatchList(ref);
    ReloadList(TRUE);
    return 0;
}

LRESULT CQuotePaneWnd::OnColorChange(WPARAM, LPARAM)
{
    // The pane and its shift buttons each hold the colour set, so the buttons must be given the
    // new one before they repaint.
    m_pColorSet = GetFrameColorSet(this);
    m_shiftLeft.SetColorSet(m_pColorSet);
    m_shiftRight.SetColorSet(m_pColorSet);
    m_shiftLeft.Invalidate();
    m_shiftRight.Invalidate();
    for (int g = 0; g < m_nShownGrids; ++g)
        m_grids[g].Invalidate();
    Invalidate();
    if (m_scroll.GetSafeHwnd())
        m_scroll.ColorSetChange(m_pColorSet ? m_pColorSet->GetStyle() : 0);
    return 0;
}

// Empties the shown values, paints that state at once and then requests fresh data for the rows on
// screen.
LRESULT CQuotePaneWnd::OnRefresh(WPARAM, LPARAM)
{
    CQuoteModeData* pSettings = GetSettings();
    if (m_pRowModel)
        m_pRowModel->ResetValues();
    for (int g = 0; g < m_nShownGrids; ++g)
        m_grids[g].Invalidate();
    UpdateWindow();
    // UpdateWindow on the pane does not paint its child windows, so each shown grid is updated as
    // well; without this the emptied cells would wait for the next paint message.
    for (int g = 0; g < m_nShownGrids; ++g)
        m_grids[g].UpdateWindow();
    if (!pSettings || !m_pList || !m_pRows)
        return 0;
    CUIntArray positions;
    const int nStart = pSettings->GetScreenStart();
    // The screen and the row that the last grid's bottom edge cuts.
    const int nPainted = GetScreenSize() + GetPaintedRowsPerGrid() - GetRowsPerGrid();
    // Screen rows follow the sort, so they are translated through m_pRows into the positions that
    // the list works with.
    for (int r = nStart; r < nStart + nPainted && r < m_nRowCount; ++r)
        positions.Add((UINT)m_pRows[r].nListIndex);
    if (positions.GetSize() > 0)
        m_pList->RequestUpdate(1, &positions);
    return 0;
}

LRESULT CQuotePaneWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam)
{
    CQuoteModeData* pSettings = GetSettings();
    const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
    if (wParam != 3 || !p || !pSettings)
        return 0;
    const INT32 nType = Read32(p, 72);
    char szText[64];
    strncpy(szText, reinterpret_cast<const char*>(p + 76), sizeof(szText) - 1);
    // strncpy adds no terminator when the source fills the 63 characters, so one is set by hand.
    szText[sizeof(szText) - 1] = '\0';
    switch (nType)
    {
    case 4:
        if (m_pList && !m_pList->IsUpToDate())
        {
            // Kept as a copy, because the reload and the SetWatchList below can change the
            // settings' own reference.
            const CSymbolListRef old = pSettings->GetListID();
            m_nLine = 0;
            m_nSortField = -1;
            m_nSortState = 0;
            ReloadList(TRUE);
            // The list may resolve to another reference than the one stored. Only then is the
            // setting replaced and the page marked.
            if (m_pList && m_pList->GetResolvedRef() != old)
            {
                pSettings->SetWatchList(m_pList->GetResolvedRef());
                MarkModified(this, 1);
            }
        }
        break;
    case 5:
        // A set that is still current is left alone, which keeps the user's column position and
        // sort.
        if (!m_pTitle || !m_pTitle->IsCurrent())
        {
            const CString strOld = m_pTitle ? m_pTitle->GetID() : CString();
            ResetColumns();
            LayoutChildren(FALSE);
            const CString strNew = m_pTitle ? m_pTitle->GetID() : CString();
            // The second comparison also catches a stored ID that differs from the set actually
            // loaded, even if the loaded set itself is the same as before.
            if (strNew != strOld || strNew != pSettings->GetTitleListID())
            {
                pSettings->SetTitleListID(strNew);
                MarkModified(this, 2);
            }
        }
        break;
    case 18:
        if (atoi(szText) != 0)
        {
            // Setting a timer whose ID already runs restarts it, so repeated notices do not pile
            // up timers.
            SetTimer(QUOTE_TIMER_WIDTH, 3000, NULL);
            m_bWidthCheckPending = TRUE;
        }
        else
        {
            KillTimer(QUOTE_TIMER_WIDTH);
        }
        break;
    default:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Reloading

void CQuotePaneWnd::ReloadList(BOOL bResetCursor)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    // The grids' timers are stopped before the list and row array they work with are replaced.
    for (int g = 0; g < m_nShownGrids; ++g)
        m_grids[g].StopTimer(1);
    m_bWidthCheckPending = TRUE;
    m_nTimerCount = 2;
    LoadSymbolList();
    pSettings->SetGridAlign(1);
    // The sort is reset in the settings, in the index array and in the pane together, before the
    // row map is built.
    pSettings->SetSort(-1, 0);
    pSettings->GetSortIdxInList().RemoveAll();
    m_nSortState = 0;
    if (m_pList)
        BuildRowMap();
    else
    {
        // Without a list, the array, its pointer and its count are cleared together, so loops
        // bounded by m_nRowCount do not touch freed memory.
        delete[] m_pRows;
        m_pRows = NULL;
        m_nRowCount = 0;
    }
    m_nCursorRow = 0;
    if (!bResetCursor)
    {
        // Looked up only after the row map is rebuilt, so the result is a row of the new order. A
        // missing symbol gives row 0.
        const int nRow = FindSymbol(pSettings->GetActiveSymbolID());
        m_nCursorRow = nRow >= 0 ? nRow : 0;
    }
    pSettings->SetScreenStart(0);
    m_nCursorGrid = 0;
    BuildRelatedList();
    SubscribeRelatedList();
    LoadVisibleRows(0, FALSE);
    const int nItems = m_pList ? m_pList->GetCount() : 0;
    for (int g = 0; g < GetGridCount(); ++g)
    {
        m_grids[g].SetSortDirection(m_nSortState);
        m_grids[g].SetDisplayedLine(m_nLine);
        m_grids[g].SetRowCount(nItems);
        m_grids[g].SetSymbolList(m_pList);
        // The row array may have been replaced or deleted above, so each grid is given the present
        // pointer and count.
        m_grids[g].SetRowOrder(m_pRows, m_nRowCount);
        if (m_pList)
            m_grids[g].Invalidate();
        m_grids[g].SetLayoutMode(pSettings->GetGridAlign());
    }
    LayoutChildren(FALSE);
    Invalidate();
    IPageCells* pCells = GetPageCells();
    // Marks the page modified, and passes the symbol on only where the pane has page cells.
    OnCursorChanged(TRUE, pCells != NULL);
    StartLineTimer();
    EnableShiftButtons();
}

// Rebuilds everything that depends on the column set: first column, fixed columns, sort, row map,
// grid columns and related symbols. The set is loaded first, because the later steps work with it.
// The screen start is kept, so the same rows stay in view, though their order returns to unsorted.
// Callers do the layout afterwards.
void CQuotePaneWnd::ResetColumns()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    m_nSortField = -1;
    m_nSortState = 0;
    m_nLine = 0;
    LoadColumnTitle();
    pSettings->SetFirstCol(GetDefaultFirstColumn());
    pSettings->SetGridAlign(1);
    DecideFixedColumns();
    pSettings->SetSort(-1, 0);
    pSettings->GetSortIdxInList().RemoveAll();
    BuildRowMap();
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
    {
        // The old columns are taken away first, then the new widths are given, or none when no set
        // could be loaded.
        m_grids[g].SetColumns(NULL);
        m_grids[g].SetColumns(m_pTitle ? &pSettings->GetColumnWidths() : NULL);
        m_grids[g].SetDisplayedLine(0);
        m_grids[g].SetFixedColumnCount(m_nFixedColumns);
        m_grids[g].SetLayoutMode(1);
        m_grids[g].SetFirstColumn(pSettings->GetFirstCol());
        m_grids[g].SetSortDirection(0);
    }
    BuildRelatedList();
    SubscribeRelatedList();
    LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
    AutoFitColumns(TRUE);
    EnableShiftButtons();
    StartLineTimer();
}

// Copies the new settings over the current ones and compares them with values saved beforehand, so
// that only the affected parts are rebuilt. Changes that need a new layout set bLayout, and one
// layout pass near the end serves them all.
BOOL CQuotePaneWnd::ApplySettings(CQuoteModeData* pCurrent, CQuoteModeData* pNew)
{
    if (!pCurrent || !pNew)
        return FALSE;
    MarkModified(this, 2);
    const int nOldColumn = pCurrent->GetColumn();
    const int nOldCycleMode = pCurrent->GetCycleMode();
    const int nOldShowTitle = pCurrent->GetShowTitle();
    const int nOldShowHeader = pCurrent->GetShowHeader();
    const CString strOldTitle = pCurrent->GetTitleListID();
    const int nOldCycleTime = pCurrent->GetCycleTime();
    // This is the column set's own cycle for its lines, separate from the rotation time saved
    // above.
    const int nOldCycle = m_pTitle ? m_pTitle->GetCycleTime() : 0;
    CUIntArray oldWidths;
    oldWidths.Copy(pCurrent->GetColumnWidths());
    const CSymbolListRef oldRef = pCurrent->GetListID();
    // When both pointers are the same object nothing is copied, and the settings compared below
    // equal their saved values.
    if (pCurrent != pNew)
        pCurrent->CopyFrom(*pNew);

    BOOL bLayout = FALSE;
    CUIntArray& widths = pCurrent->GetColumnWidths();
    // A different number of widths means that the columns no longer match, for example 12 saved
    // widths against none from stripped defaults. With equal numbers, changed widths are just
    // handed to the grids.
    if (strOldTitle != pCurrent->GetTitleListID() || oldWidths.GetSize() != widths.GetSize())
    {
        ResetColumns();
        bLayout = TRUE;
    }
    else
    {
        BOOL bChanged = FALSE;
        for (INT_PTR i = 0; i < widths.GetSize(); ++i)
            bChanged |= widths[i] != oldWidths[i];
        if (bChanged)
        {
            for (int g = 0; g < GetGridCount(); ++g)
                m_grids[g].SetColumns(&widths);
            bLayout = TRUE;
        }
    }
    const CSymbolListRef& ref = pCurrent->GetListID();
    if (ref.m_strID != oldRef.m_strID || ref.m_nType != oldRef.m_nType)
    {
        ReloadList(TRUE);
        // The bars are told after the reload, and ref refers to the current settings, so they
        // receive the new list.
        if (IPaneHost* pHost = GetPaneHostOf(this))
            pHost->UpdateControlBars(4, const_cast<CSymbolListRef*>(&ref));
        SyncSymbolList();
    }
    if (m_pTitle && m_pTitle->GetCycleTime() != nOldCycle)
        StartLineTimer();
    if (pCurrent->GetColumn() != nOldColumn)
    {
        // Goes over all possible grids, not just those in use: when four become two, the other two
        // must be emptied and hidden as well. ApplyGridSettings then sets up the grids for the new
        // count.
        for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        {
            m_grids[g].SetColumns(NULL);
            m_grids[g].ShowWindow(SW_HIDE);
        }
        m_nLine = 0;
        for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
            m_grids[g].SetDisplayedLine(0);
        ApplyGridSettings(TRUE);
        // The grids now in use are given the row order and sort direction again, since some of
        // them may not have been in use before.
        for (int g = 0; g < GetGridCount(); ++g)
        {
            m_grids[g].SetRowOrder(m_pRows, m_nRowCount);
            m_grids[g].SetSortDirection(m_nSortState);
        }
        bLayout = TRUE;
    }
    if (pCurrent->GetCycleMode() != nOldCycleMode)
    {
        m_rotate.SetCheck(pCurrent->GetCycleMode() ? 1 : 0);
        if (pCurrent->GetCycleMode())
            SetTimer(QUOTE_TIMER_ROTATE, pCurrent->GetCycleTime() * 1000, NULL);
        else
            KillTimer(QUOTE_TIMER_ROTATE);
    }
    if (pCurrent->GetShowTitle() != nOldShowTitle)
        bLayout = TRUE;
    // Starting a timer with the same ID replaces its interval. OnTimer tests the rotation mode
    // too, so a tick with rotation off scrolls nothing.
    if (pCurrent->GetCycleTime() != nOldCycleTime)
        SetTimer(QUOTE_TIMER_ROTATE, pCurrent->GetCycleTime() * 1000, NULL);
    if (pCurrent->GetShowHeader() != nOldShowHeader)
    {
        for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        {
            m_grids[g].SetHeaderVisible(pCurrent->GetShowHeader());
            m_grids[g].RecalcLayout();
        }
        bLayout = TRUE;
    }
    if (bLayout)
    {
        LayoutChildren(TRUE);
        EnableShiftButtons();
    }
    for (int g = 0; g < m_nShownGrids; ++g)
        m_grids[g].Invalidate();
    if (CWnd* pFrame = GetParent())
        pFrame->Invalidate();
    return TRUE;
}
