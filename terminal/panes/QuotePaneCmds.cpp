// CQuotePaneWnd: the context and row menus, the display commands and the editing of the user's
// own lists (announced through the login service so that every pane on the list reloads it).
#include "QuotePaneWnd.h"

#include <cstring>
#include <new>

#include "AppMessages.h"
#include "DialogGuard.h"
#include "EditSymbolDlg.h"
#include "FontEntry.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "QuoteRowModel.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "Utility.h"
#include "QuoteModeSheet.h"
#include "XTPCommandBars.h"
#include "ovStock.h"
#include "ovSymbol.h"
#include <OVSProxyApi.h>

namespace
{
const UINT kMsgSymbolExists = 35074;
const UINT kTextAddToList = 40031;
const UINT kTextEditSymbols = 40035;
const UINT kAskStopRotation = 40042;
const UINT kAskDelete = 40043;

void MarkPageModified(CPaneWnd* pPane, int nLevel)
{
    if (IPageCells* pCells = pPane->GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}
}

// ---------------------------------------------------------------------------------------------
// Menus

BOOL CQuotePaneWnd::IsUserList() const
{
    // Type 1 in the requested reference marks a list the user may edit; the editing commands and
    // their menu entries depend on this test.
    return m_pList != NULL && m_pList->GetRequestedRef().m_nType == 1;
}

// The returned popup is a part of the loaded menu, so the caller must destroy *phLoaded and not
// the returned handle.
HMENU CQuotePaneWnd::BuildPaneMenu(HMENU* phLoaded)
{
    *phLoaded = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_QUOTE_MENU));
    HMENU hPopup = *phLoaded ? ::GetSubMenu(*phLoaded, 0) : NULL;
    CPageRecord* pPage = GetPageRecord();
    // The restore entry stays in the menu only for a page whose m_nSystem is set.
    if (hPopup && (pPage == NULL || pPage->m_nSystem == 0))
        ::DeleteMenu(hPopup, ID_QUOTE_RESTORE, MF_BYCOMMAND);
    return hPopup;
}

void CQuotePaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    for (int g = 0; g < m_nShownGrids && g < QUOTE_MAX_GRIDS; ++g)
        if (m_grids[g].IsDragging())
            return;
    if (m_bDividerDrag)
        return;
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    HMENU hLoaded = NULL;
    HMENU hPopup = BuildPaneMenu(&hLoaded);
    if (hPopup)
    {
        CMenu menu;
        // The CMenu only borrows the popup: without Detach its destructor would destroy a submenu
        // that hLoaded still owns and that is destroyed with it below.
        menu.Attach(hPopup);
        CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, point.x, point.y, GetPaneHostWnd(this));
        menu.Detach();
    }
    if (hLoaded)
        ::DestroyMenu(hLoaded);
}

void CQuotePaneWnd::ShowRowMenu(CWnd*, CPoint, int nRow, CPoint ptScreen)
{
    // The list index is kept in m_nMenuItem because OnAddToWatchList needs the clicked row's
    // symbol, which may differ from the one under the cursor.
    m_nMenuItem = GetRowListIndex(nRow);
    CStockKey* pStock = (m_pList && m_nMenuItem >= 0) ? m_pList->GetStockKey(m_nMenuItem) : NULL;
    if (!pStock)
        return;
    IPaneHost* pHost = GetPaneHostOf(this);
    char szID[CStockList::kMaxID + 1] = "";
    pStock->GetID(szID);
    CMenu* pMenu = pHost ? pHost->CreateSymbolMenu(pStock->GetSymbolType(), pStock->GetSubType(), szID) : NULL;
    if (!pMenu)
    {
        // When the host builds no symbol menu, the pane's own menu opens at the same point through
        // OnContextMenu.
        SendMessage(WM_CONTEXTMENU, (WPARAM)GetSafeHwnd(), MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    const BOOL bSpecial = m_pList->IsKindOf(RUNTIME_CLASS(CSpecialList));
    PublishSymbolContext(pStock, bSpecial ? NULL : m_pList);
    // Holds the rotation while the menu is open, so the rows do not change under it; the flag is
    // cleared as soon as the menu returns.
    m_bRotationPaused = TRUE;
    pMenu->AppendMenu(MF_STRING, ID_QUOTE_ADD_TO_LIST, LoadResText(kTextAddToList));
    if (IsUserList())
        pMenu->AppendMenu(MF_STRING, ID_QUOTE_EDIT_SYMBOLS, LoadResText(kTextEditSymbols));
    CXTPCommandBars::TrackPopupMenu(pMenu, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, GetPaneHostWnd(this));
    m_bRotationPaused = FALSE;
    // The host hands over the menu object, so both the Windows menu and the CMenu are released
    // here.
    pMenu->DestroyMenu();
    delete pMenu;
}

// ---------------------------------------------------------------------------------------------
// Display commands

void CQuotePaneWnd::OnShowTitle()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    pSettings->SetShowTitle(pSettings->GetShowTitle() ? 0 : 1);
    MarkPageModified(this, 2);
    LayoutChildren(TRUE);
    Invalidate();
}

void CQuotePaneWnd::OnShowHeader()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    pSettings->SetShowHeader(pSettings->GetShowHeader() ? 0 : 1);
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        m_grids[g].SetHeaderVisible(pSettings->GetShowHeader());
    MarkPageModified(this, 2);
    LayoutChildren(TRUE);
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        if (m_grids[g].GetSafeHwnd())
            m_grids[g].Invalidate();
}

void CQuotePaneWnd::OnToggleGridOption(UINT nID)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    // Every ID other than the up-down one switches the suttle setting, so a new option routed here
    // needs its own branch. Neither option leads to a new layout; the shown grids are just
    // repainted.
    if (nID == ID_QUOTE_SHOW_UPDOWN)
        pSettings->SetShowUpDownSymbol(pSettings->GetShowUpDownSymbol() ? 0 : 1);
    else
        pSettings->SetShowSuttle(pSettings->GetShowSuttle() ? 0 : 1);
    MarkPageModified(this, 2);
    for (int g = 0; g < m_nShownGrids && g < QUOTE_MAX_GRIDS; ++g)
        m_grids[g].Invalidate();
}

void CQuotePaneWnd::OnUpdateToggle(CCmdUI* pCmdUI)
{
    CQuoteModeData* pSettings = GetSettings();
    int nOn = 0;
    if (pSettings)
    {
        switch (pCmdUI->m_nID)
        {
        case ID_QUOTE_SHOW_TITLE: nOn = pSettings->GetShowTitle(); break;
        case ID_QUOTE_SHOW_HEADER: nOn = pSettings->GetShowHeader(); break;
        case ID_QUOTE_SHOW_UPDOWN: nOn = pSettings->GetShowUpDownSymbol(); break;
        default: nOn = pSettings->GetShowSuttle(); break;
        }
    }
    pCmdUI->Enable(pSettings != NULL);
    pCmdUI->SetCheck(nOn ? 1 : 0);
}

void CQuotePaneWnd::OnColumns(UINT nID)
{
    CQuoteModeData* pSettings = GetSettings();
    // The command IDs are consecutive: ID_QUOTE_COLUMNS_FIRST means 1 column, the next one 2, and
    // so on. Choosing the current number changes nothing.
    const int nNew = (int)nID - (ID_QUOTE_COLUMNS_FIRST - 1);
    if (!pSettings || nNew == pSettings->GetColumn())
        return;
    // All visible grids are emptied and hidden while the old arrangement still holds, so none that
    // the new one leaves out stays on the screen.
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
    {
        if (!m_grids[g].GetSafeHwnd() || !(m_grids[g].GetStyle() & WS_VISIBLE))
            continue;
        m_grids[g].RemoveAllColumns();
        m_grids[g].SetRowCount(0);
        m_grids[g].ShowWindow(SW_HIDE);
    }
    pSettings->SetColumn(nNew);
    // The cursor row becomes the top row, then ClampScreenStart may correct it; the rows are
    // loaded from the corrected value.
    pSettings->SetScreenStart(m_nCursorRow);
    ClampScreenStart();
    pSettings->SetGridAlign(1);
    pSettings->SetFirstCol(GetDefaultFirstColumn());
    LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
    m_nLine = 0;
    ApplyGridSettings(TRUE);
    for (int g = 0; g < GetGridCount(); ++g)
    {
        m_grids[g].SetDisplayedLine(0);
        m_grids[g].SetRowOrder(m_pRows, m_nRowCount);
        m_grids[g].SetSortDirection(m_nSortState);
    }
    LayoutChildren(FALSE);
    RecomputeCursorGrid();
    for (int g = 0; g < GetGridCount(); ++g)
        UpdateGridWindow(g);
    EnableShiftButtons();
    MarkPageModified(this, 2);
    Invalidate();
}

void CQuotePaneWnd::OnUpdateColumns(CCmdUI* pCmdUI)
{
    CQuoteModeData* pSettings = GetSettings();
    pCmdUI->Enable(pSettings != NULL);
    pCmdUI->SetCheck(pSettings && (int)pCmdUI->m_nID == pSettings->GetColumn() + (ID_QUOTE_COLUMNS_FIRST - 1));
}

void CQuotePaneWnd::OnAutoColumnWidth()
{
    if (!GetSettings())
        return;
    AutoFitColumns(TRUE);
    LayoutChildren(FALSE);
    EnableShiftButtons();
    MarkPageModified(this, 2);
}

void CQuotePaneWnd::OnFontSize(UINT nID)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    // Any ID but the larger and smaller ones resets the size. When the size stays the same, the
    // whole rebuild below is skipped.
    const BOOL bChanged = nID == ID_FONT_LARGER    ? pSettings->IncreaseFontSize()
                          : nID == ID_FONT_SMALLER ? pSettings->DecreaseFontSize()
                                                   : pSettings->ResetFontSize();
    if (!bChanged)
        return;
    CreateFonts();
    SetRowHeights();
    AutoFitColumns(TRUE);
    LayoutChildren(TRUE);
    CRect rcTitle;
    GetClientRect(&rcTitle);
    rcTitle.bottom = rcTitle.top + GetTitleHeight();
    InvalidateRect(&rcTitle);
    EnableShiftButtons();
    MarkPageModified(this, 2);
}

void CQuotePaneWnd::OnRestoreDefaults()
{
    if (CWnd* pMain = GetPaneHostWnd(this))
        pMain->PostMessage(WM_COMMAND, ID_QUOTE_RESTORE_POST, 0);
}

void CQuotePaneWnd::OnUpdateEditSymbols(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsUserList());
}

void CQuotePaneWnd::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CQuotePaneWnd::OnUpdateHasItems(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pList != NULL && m_pList->GetCount() > 0);
}

void CQuotePaneWnd::OnPrevNextSymbol(UINT nID)
{
    CString strSymbol;
    int nRow = 0, nCount = 0;
    if (nID == ID_QUOTE_PREV_SYMBOL)
        MoveCursorUp(strSymbol, nRow, nCount);
    else
        MoveCursorDown(strSymbol, nRow, nCount);
}

// ---------------------------------------------------------------------------------------------
// Settings

BOOL CQuotePaneWnd::RunSettingsSheet(CQuoteModeData& copy)
{
    return RunModeSheetOnCopy<CQuoteModeSheet>(this, copy);
}

void CQuotePaneWnd::OnSettings()
{
    // The sheet edits a copy, so the pane's settings stay unchanged unless it is accepted and
    // ApplySettings takes the copy over.
    CQuoteModeData* pSettings = GetSettings();
    CQuoteModeData copy;
    if (!m_pTitle ||
        !EditPaneSettingsOnCopy(this, GetPageRecord(), pSettings, copy,
                                [this](CQuoteModeData& c) { return RunSettingsSheet(c); }, TRUE))
        return;
    if (ApplySettings(pSettings, &copy))
    {
        m_bWidthCheckPending = TRUE;
        Invalidate();
    }
}

// ---------------------------------------------------------------------------------------------
// The row map in step with the list

void CQuotePaneWnd::RemoveRowRecord(int nRow)
{
    if (!m_pRows || nRow < 0 || nRow >= m_nRowCount)
        return;
    // The map has one record per displayed row, each pointing at a list index, and the two orders
    // may differ. Removing an item shifts all later ones down: rows with indexes 2, 0, 1 become 1,
    // 0 when row 1 goes.
    const int nRemoved = m_pRows[nRow].nListIndex;
    // Moves raw bytes, so QuoteRowRecord must stay free of members with constructors or owned
    // memory. For the last row the size is 0.
    memmove(&m_pRows[nRow], &m_pRows[nRow + 1], sizeof(QuoteRowRecord) * (m_nRowCount - nRow - 1));
    --m_nRowCount;
    for (int r = 0; r < m_nRowCount; ++r)
        if (m_pRows[r].nListIndex > nRemoved)
            --m_pRows[r].nListIndex;
}

// Opens a gap at nRow, which may equal m_nRowCount to append, and raises every index from
// nListIndex on. Rows 2, 0, 1 with item 1 inserted at row 1 become 3, 1, 0, 2. If memory runs out
// it returns FALSE with the old map untouched.
BOOL CQuotePaneWnd::InsertRowRecord(int nRow, int nListIndex)
{
    if (nRow < 0 || nRow > m_nRowCount)
        return FALSE;
    QuoteRowRecord* pRows = new (std::nothrow) QuoteRowRecord[m_nRowCount + 1];
    if (!pRows)
        return FALSE;
    for (int r = 0, w = 0; r < m_nRowCount; ++r, ++w)
    {
        if (w == nRow)
            ++w;
        pRows[w] = m_pRows[r];
        if (pRows[w].nListIndex >= nListIndex)
            ++pRows[w].nListIndex;
    }
    pRows[nRow].nListIndex = nListIndex;
    pRows[nRow].dSortKey = QUOTE_SORT_NOVALUE;
    pRows[nRow].szSortText[0] = '\0';
    delete[] m_pRows;
    m_pRows = pRows;
    ++m_nRowCount;
    return TRUE;
}

// InsertRowRecord frees the old array, so the grids need the new pointer and count before they
// draw again.
void CQuotePaneWnd::HandRowsToGrids()
{
    const int nItems = m_pList ? m_pList->GetCount() : 0;
    for (int g = 0; g < GetGridCount(); ++g)
    {
        m_grids[g].SetSymbolList(m_pList);
        m_grids[g].SetRowOrder(m_pRows, m_nRowCount);
        m_grids[g].SetRowCount(nItems);
        UpdateGridWindow(g);
    }
}

// Fills the caller's variables with the pane's state after an operation, whether it succeeded or
// not. The edit dialog passes its own members, which keeps it in step; a pane without rows gives
// an empty symbol.
void CQuotePaneWnd::GetEditState(CString& strSymbol, int& nRow, int& nCount)
{
    strSymbol.Empty();
    if (m_nRowCount > 0)
        GetSymbol(strSymbol);
    nRow = m_nCursorRow;
    nCount = m_pList ? m_pList->GetCount() : 0;
}

// Returns TRUE only when strID is not empty, the list is the user's own and the symbol is not in
// it yet. A duplicate moves the cursor to its row, and the caller then makes no change.
BOOL CQuotePaneWnd::TakeTypedSymbol(LPCTSTR pszSymbol, CString& strID)
{
    strID = pszSymbol ? pszSymbol : "";
    strID.Trim();
    if (!IsUserList() || strID.IsEmpty())
        return FALSE;
    // A symbol already listed is not added again: the cursor goes to it.
    const int nRow = m_pList->GetCount() > 0 ? FindSymbol(strID) : -1;
    if (nRow < 0)
        return TRUE;
    m_nCursorRow = nRow;
    ShowMessageId(this, kMsgSymbolExists);
    ScrollCursorIntoView();
    OnCursorChanged(TRUE, TRUE);
    return FALSE;
}

// Brings cursor, screen and grids back in line after m_pRows has changed. The order matters:
// cursor and screen start are put in range first, the visible rows are loaded from that start, and
// then the grids receive them.
void CQuotePaneWnd::AfterRowsChanged(BOOL bStartUp)
{
    CQuoteModeData* pSettings = GetSettings();
    if (m_nRowCount > 0)
    {
        // Deleting the last of 5 rows leaves the cursor at 4 with 4 rows, so it steps back to 3.
        if (m_nCursorRow >= m_nRowCount)
            m_nCursorRow = m_nRowCount - 1;
        if (m_nCursorRow < 0)
            m_nCursorRow = 0;
        // The cursor row stays in view.
        const int S = GetScreenSize();
        // With 10 rows on screen from row 0 and the cursor at 12, the start becomes 3 and the
        // cursor row is the last one shown.
        if (pSettings && S > 0 && m_nCursorRow >= pSettings->GetScreenStart() + S)
            pSettings->SetScreenStart(m_nCursorRow - S + 1);
        if (pSettings && m_nCursorRow < pSettings->GetScreenStart())
            pSettings->SetScreenStart(m_nCursorRow);
        ClampScreenStart();
    }
    else
    {
        m_nCursorRow = 0;
        if (pSettings)
            pSettings->SetScreenStart(0);
    }
    RecomputeCursorGrid();
    if (pSettings)
        LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
    HandRowsToGrids();
    LayoutChildren(bStartUp);
    UpdateScrollBar();
    OnCursorChanged(TRUE, TRUE);
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Editing a user list

BOOL CQuotePaneWnd::DeleteActiveSymbol(CString& strSymbol, int& nRow, int& nCount)
{
    const int nItems = m_pList ? m_pList->GetCount() : 0;
    // m_nCursorRow is a display position; the list works with its own index, which may differ, so
    // it is looked up first.
    const int nIndex = GetRowListIndex(m_nCursorRow);
    BOOL bDone = FALSE;
    if (IsUserList() && m_pRows && nIndex >= 0 && nIndex < nItems)
    {
        char szName[128] = "", szCode[CStockList::kMaxID + 1] = "";
        m_pList->GetSymbolName(nIndex, szName);
        m_pList->GetSymbolID(nIndex, szCode, TRUE);
        CString strItem, strAsk;
        strItem.Format("%s(%s)", szName, szCode);
        strAsk.Format(LoadResText(kAskDelete), (LPCTSTR)strItem);
        // The list is touched only after a Yes, and the row map only after RemoveSymbol has
        // reported success.
        if (ShowMessage(this, strAsk, MB_YESNO) == IDYES &&
            m_pList->RemoveSymbol(m_pList->GetRequestedRef().m_strID, nIndex))
        {
            m_pList->RebuildIndex();
            RemoveRowRecord(m_nCursorRow);
            AfterRowsChanged(FALSE);
            bDone = TRUE;
        }
    }
    GetEditState(strSymbol, nRow, nCount);
    return bDone;
}

// Shared by the before and after commands. The list is changed first and the row map follows it;
// saving is left to the caller, so the dialog can make several edits and save once.
BOOL CQuotePaneWnd::InsertSymbol(LPCTSTR pszSymbol, BOOL bBefore, CString& strSymbol, int& nRow, int& nCount)
{
    CString strID;
    BOOL bDone = FALSE;
    if (TakeTypedSymbol(pszSymbol, strID))
    {
        const int nItems = m_pList->GetCount();
        const int nCursorItem = nItems > 0 ? GetRowListIndex(m_nCursorRow) : 0;
        if (nCursorItem >= 0 && m_pList->InsertSymbol(m_pList->GetRequestedRef().m_strID, nCursorItem, strID, bBefore))
        {
            m_pList->RebuildIndex();
            // An empty list has no neighbour, so after and before both mean row 0, item 0.
            // Otherwise, with the cursor at row 4 on item 7, after gives row 5 and item 8, before
            // gives row 4 and item 7.
            const BOOL bAfter = !bBefore && nItems > 0;
            const int nRowAt = nItems > 0 ? m_nCursorRow + (bAfter ? 1 : 0) : 0;
            if (InsertRowRecord(nRowAt, nCursorItem + (bAfter ? 1 : 0)))
            {
                // The cursor follows the new row, so symbols added one by one with "after" keep
                // the order of typing.
                m_nCursorRow = nRowAt;
                BuildRelatedList();
                SubscribeRelatedList();
                AfterRowsChanged(TRUE);
                bDone = TRUE;
            }
            else
            {
                // Without room for the row the whole list is shown again.
                BuildRowMap();
                AfterRowsChanged(TRUE);
            }
        }
    }
    GetEditState(strSymbol, nRow, nCount);
    return bDone;
}

BOOL CQuotePaneWnd::InsertSymbolBefore(LPCTSTR pszSymbol, CString& strSymbol, int& nRow, int& nCount)
{
    return InsertSymbol(pszSymbol, TRUE, strSymbol, nRow, nCount);
}

BOOL CQuotePaneWnd::InsertSymbolAfter(LPCTSTR pszSymbol, CString& strSymbol, int& nRow, int& nCount)
{
    return InsertSymbol(pszSymbol, FALSE, strSymbol, nRow, nCount);
}

// A replacement keeps the number of items and their indexes, so the row map stays as it is; the
// related list, the loaded rows and the row's drawing are renewed.
BOOL CQuotePaneWnd::ReplaceActiveSymbol(LPCTSTR pszSymbol, CString& strSymbol, int& nRow, int& nCount)
{
    CString strID;
    BOOL bDone = FALSE;
    if (TakeTypedSymbol(pszSymbol, strID))
    {
        const int nIndex = GetRowListIndex(m_nCursorRow);
        CQuoteModeData* pSettings = GetSettings();
        if (nIndex >= 0 && pSettings && m_pList->ReplaceSymbol(m_pList->GetRequestedRef().m_strID, nIndex, strID))
        {
            m_pList->RebuildIndex();
            BuildRelatedList();
            SubscribeRelatedList();
            LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
            if (m_pRowModel)
                m_pRowModel->SetRowChanged(nIndex, TRUE);
            HandRowsToGrids();
            if (m_nCursorGrid >= 0 && m_nCursorGrid < QUOTE_MAX_GRIDS)
                m_grids[m_nCursorGrid].RedrawRow(m_grids[m_nCursorGrid].GetSelectedRow(), TRUE);
            OnCursorChanged(TRUE, TRUE);
            bDone = TRUE;
        }
    }
    GetEditState(strSymbol, nRow, nCount);
    return bDone;
}

// Saving comes first, so panes that reload on the announcement find the new content.
void CQuotePaneWnd::SaveAndAnnounceLists()
{
    if (m_pList)
        m_pList->SaveSymbolLists();
    AnnounceListChange();
}

void CQuotePaneWnd::OnDeleteKey()
{
    if (!m_pList || m_pList->GetCount() <= 0 || !IsUserList())
        return;
    CQuoteModeData* pSettings = GetSettings();
    const int S = GetScreenSize();
    if (pSettings && (m_nCursorRow < pSettings->GetScreenStart() || m_nCursorRow >= pSettings->GetScreenStart() + S))
        ScrollCursorIntoView();
    CString strSymbol;
    int nRow = 0, nCount = 0;
    const BOOL bDone = DeleteActiveSymbol(strSymbol, nRow, nCount);
    if (bDone)
        SaveAndAnnounceLists();
}

void CQuotePaneWnd::OnAddToWatchList()
{
    if (!GetSettings() || !m_pList)
        return;
    IPaneHost* pHost = GetPaneHostOf(this);
    CString strText = pHost ? pHost->GetSymbolEntryText() : CString();
    strText.Trim();
    // Typed text takes precedence on a user list: it is inserted before the cursor. pHost cannot
    // be NULL here, because the text would then be empty.
    if (!strText.IsEmpty() && IsUserList())
    {
        CString strResolved;
        if (!pHost->ResolveSymbolText(strText, strResolved) || strResolved.IsEmpty())
            return;
        CString strSymbol;
        int nRow = 0, nCount = 0;
        if (InsertSymbolBefore(strResolved, strSymbol, nRow, nCount))
            SaveAndAnnounceLists();
        return;
    }
    const int nCursorItem = GetRowListIndex(m_nCursorRow);
    CStockKey* pKey = nCursorItem >= 0 ? m_pList->GetStockKey(nCursorItem) : NULL;
    if (!pKey || !pKey->IsQuoteValid())
        return;
    // The row clicked for the menu wins over the cursor row. It counts once: the index is reset,
    // so a later command does not reuse it.
    const int nItem = (m_nMenuItem >= 0 && m_nMenuItem < m_pList->GetCount()) ? m_nMenuItem : nCursorItem;
    m_nMenuItem = -1;
    CString strSymbol;
    m_pList->GetSymbolIDString(nItem, strSymbol, FALSE);
    SaveAndAnnounceLists();
    AddSymbolToWatchList(strSymbol);
}

void CQuotePaneWnd::OnEditSymbols()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_pList || !IsUserList())
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    if (pSettings->GetCycleMode())
    {
        // The timer stops during the question so that the list cannot rotate away behind it.
        // Unless the answer is Yes it starts again, with the seconds turned into milliseconds: 30
        // becomes 30000.
        KillTimer(QUOTE_TIMER_ROTATE);
        if (ShowMessage(this, LoadResText(kAskStopRotation), MB_YESNO) != IDYES)
        {
            SetTimer(QUOTE_TIMER_ROTATE, pSettings->GetCycleTime() * 1000, NULL);
            return;
        }
        OnToggleRotation();
    }
    const int S = GetScreenSize();
    if (m_nRowCount > 0 && (m_nCursorRow < pSettings->GetScreenStart() || m_nCursorRow >= pSettings->GetScreenStart() + S))
        ScrollCursorIntoView();
    CString strSymbol;
    if (m_nRowCount > 0)
        GetSymbol(strSymbol);
    CEditSymbolDlg dlg(this, strSymbol, m_nCursorRow, m_pList->GetCount());
    dlg.DoModal();
    // Runs however the dialog was closed, since its edits are already in the list.
    SaveAndAnnounceLists();
}
