/*
 * Shows the trades of a symbol list as they arrive, in tables side by side, in a marquee, or with
 * both areas laid out. OnDataNotify turns a trade notice into queued rows, and TakeRows moves them
 * into the ring m_store and writes their slot numbers into m_board, the map from visible cells to
 * store slots that the tables share. A change of size, font or column count has to run LayOut,
 * then RelayBoard, then RepaintAll, because the number of cells follows from the tables' sizes. A
 * new list goes through Reload, and confirmed settings through ApplyModeSettings.
 */
#include "TSPaneWnd.h"

#include <algorithm>

#include "ColorSet.h"
#include "DialogGuard.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MarqueeItem.h"
#include "ModeData.h"
#include "PageCells.h"
#include "PaneChildDraw.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "PaneSymbolMenu.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "TSModeData.h"
#include "TSModeSheet.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"
#include "ovSymbol.h"

IMPLEMENT_DYNCREATE(CTSPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CTSPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(WM_OVK_TAKESYMBOLLIST, OnTakeList)
    ON_MESSAGE(0x608, OnListText)
    ON_MESSAGE(WM_OVK_REPAINTALL, OnRepaintAll)
    ON_MESSAGE(0x605, OnRefresh)
END_MESSAGE_MAP()

namespace {
// Marks "no such column or field". It cannot be mistaken for a real item or field number, as those
// are not negative.
const int kNoValue = (int)0x80000000;
// Quote field of each item; item 1 (the name) by the settings' name field.
const int kKindFields[12] = {1, 2, 47, 48, 78, 79, 51, 52, 49, 50, 150, 112};
const int kNameFields[5] = {2, 164, 155, 156, 157};
const UINT kCaptionBase = 42002;
// A column command is 9002 plus the number of tables, so 9003 means one and 9007 five.
const UINT kTitleCommand = 7502, kFirstColumnsCommand = 9003, kLastColumnsCommand = 9007;
// The three speed commands stand for the levels 0, 3 and 6: the distance from 9008 times 3.
const UINT kFastCommand = 9008, kSlowCommand = 9010;
const UINT kRestoreCommand = 6121, kRestoreFrameCommand = 6122, kSettingsCommand = 6115;
const int kInitialCapacity = 100;
} // namespace

CTSPaneWnd::CTSPaneWnd()
    : m_pSymbolList(NULL), m_bMenuOpen(FALSE), m_nCursor(0), m_nHighlightTable(-1), m_bFrozen(FALSE),
      m_bLoaded(FALSE), m_nTitleHeight(0), m_nMenuSymbol(-1)
{
    m_store.SetCapacity(kInitialCapacity);
    m_queue.SetCapacity(QueueLimit);
}

CTSPaneWnd::~CTSPaneWnd()
{
    // Gives back the reference that SetSymbolList took.
    if (m_pSymbolList != NULL)
        m_pSymbolList->Release();
}

CTSModeData* CTSPaneWnd::GetTSModeData()
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    // The cast yields NULL when the record holds another kind of mode data, so callers have to
    // test the result even if the pane has a record.
    return pRecord != NULL ? dynamic_cast<CTSModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

BOOL CTSPaneWnd::HasTSModeData()
{
    return GetTSModeData() != NULL;
}

CFontEntry* CTSPaneWnd::GetTSFont(int nKind)
{
    CTSModeData* pMode = GetTSModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

CFontEntry* CTSPaneWnd::NewTSFont(int nKind)
{
    CTSModeData* pMode = GetTSModeData();
    return pMode != NULL ? pMode->NewFont(nKind) : NULL;
}

BOOL CTSPaneWnd::GetShowUpDownSymbol()
{
    CTSModeData* pMode = GetTSModeData();
    return pMode != NULL && pMode->GetShowUpDownSymbol() != 0;
}

void CTSPaneWnd::SetTSActiveSymbol(const CString& strSymbol)
{
    if (CTSModeData* pMode = GetTSModeData())
        pMode->SetActiveSymbol(strSymbol, FALSE, FALSE);
}

// Puts the columns together: the code, the name, then the ticked fields in their stored order.
// Item 10 is put at the end unless it was among the ticked ones. With the code shown, the name
// hidden and 2 and 3 ticked, the result is 0, 2, 3, 10.
void CTSPaneWnd::BuildColumnItems(CTSModeData* pMode, std::vector<int>& items)
{
    items.clear();
    if (pMode == NULL)
        return;
    const BOOL bID = pMode->GetShowSymbolIDField() != 0, bName = pMode->GetShowSymbolnNameField() != 0;
    if (bID)
        items.push_back(0);
    if (bName)
        items.push_back(1);
    BOOL bValue = FALSE;
    const CUIntArray& check = pMode->GetCheckField();
    for (INT_PTR i = 0; i < check.GetSize(); ++i) {
        const int nItem = (int)check[i];
        // Skips numbers that have no entry in kKindFields, which GetColumnField indexes without a
        // further test.
        if (nItem < 0 || nItem > 11)
            continue;
        items.push_back(nItem);
        bValue = bValue || nItem == 10;
    }
    if (!bValue)
        items.push_back(10);
}

int CTSPaneWnd::GetColumnKind(int nColumn)
{
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL)
        return kNoValue;
    // The items are kept between calls. SetUpTables builds them anew, so it has to run after a
    // change to the column settings.
    if (m_columnItems.empty())
        BuildColumnItems(pMode, m_columnItems);
    if (nColumn < 0 || nColumn >= (int)m_columnItems.size())
        return kNoValue;
    return m_columnItems[nColumn];
}

int CTSPaneWnd::GetColumnField(int nColumn)
{
    const int nKind = GetColumnKind(nColumn);
    if (nKind == kNoValue)
        return kNoValue;
    if (nKind == 1) {
        CTSModeData* pMode = GetTSModeData();
        const int nName = pMode != NULL ? pMode->GetNameField() : 0;
        // The name column has no fixed field: the name setting picks one of five, and a value
        // outside 0 to 4 gives no field.
        return nName >= 0 && nName < 5 ? kNameFields[nName] : kNoValue;
    }
    return kKindFields[nKind];
}

CStockList* CTSPaneWnd::GetSymbolList()
{
    return m_pSymbolList;
}

void CTSPaneWnd::SetSymbolList(CStockList* pList)
{
    // The new list is referenced before the old one is released, so setting the same list again
    // cannot destroy it in between.
    if (pList != NULL)
        pList->AddRef();
    if (m_pSymbolList != NULL)
        m_pSymbolList->Release();
    m_pSymbolList = pList;
    // Queue, store and marquee must refer to the same list as the pane, because trades carry just
    // a symbol's index in it.
    m_queue.SetSymbols(pList);
    m_store.SetSymbols(pList);
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.SetSymbols(pList);
}

void CTSPaneWnd::TrackPaneMenu(int x, int y)
{
    if (GetTSModeData() == NULL)
        return;
    CMenu menu;
    if (!menu.LoadMenu(9001) || menu.GetSubMenu(0) == NULL)
        return;
    CPageRecord* pPage = GetPageRecord();
    // The restore entry stays in the menu just for a page record whose m_nSystem is not 0.
    if (pPage == NULL || pPage->m_nSystem == 0)
        menu.GetSubMenu(0)->DeleteMenu(kRestoreCommand, MF_BYCOMMAND);
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    // While m_bFrozen is set, TakeRows returns at once. Trades that arrive during the menu stay in
    // the queue and move to the board with a later trade, so the rows do not move under the open
    // menu.
    m_bMenuOpen = TRUE;
    m_bFrozen = TRUE;
    CWnd* pOwner = GetPaneHostWnd(this);
    CXTPCommandBars::TrackPopupMenu(menu.GetSubMenu(0), TPM_RIGHTBUTTON, x, y, pOwner != NULL ? pOwner : this, NULL,
                                    this);
    m_bFrozen = FALSE;
    m_bMenuOpen = FALSE;
}

void CTSPaneWnd::ShowSymbolMenu(int x, int y, int nSymbolIndex)
{
    // The main frame's symbol menu with 6120; the symbol is published as the pane's context.
    CStockKey* pKey = m_pSymbolList != NULL && nSymbolIndex >= 0 && nSymbolIndex < m_pSymbolList->GetCount()
                          ? m_pSymbolList->GetStockKey(nSymbolIndex)
                          : NULL;
    CString strID;
    if (pKey != NULL)
        m_pSymbolList->GetSymbolIDString(nSymbolIndex, strID, FALSE);
    // Without a valid index there is no key and so no symbol menu; the pane's general menu is
    // shown instead.
    CMenu* pMenu = pKey != NULL ? CreatePaneSymbolMenu(this, pKey, strID) : NULL;
    if (pMenu == NULL)
    {
        TrackPaneMenu(x, y);
        return;
    }
    // Remembered for the add-to-watchlist command, which OnCommand handles. It stays set after the
    // menu closes, so the handler checks it against the list again.
    m_nMenuSymbol = nSymbolIndex;
    PublishSymbolContext(pKey, m_pSymbolList);
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    m_bMenuOpen = TRUE;
    m_bFrozen = TRUE;
    // The earlier state is kept and put back after the menu, so a marquee that was already
    // suspended stays suspended.
    const BOOL bOld = m_marquee.GetSafeHwnd() != NULL ? m_marquee.SetSuspended(TRUE) : FALSE;
    TrackPaneSymbolMenu(this, pMenu, x, y);
    // The window is tested again because messages handled while the menu was open may have
    // destroyed it.
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.SetSuspended(bOld);
    m_bFrozen = FALSE;
    m_bMenuOpen = FALSE;
}

void CTSPaneWnd::ShowGeneralMenu(CWnd*, int x, int y)
{
    TrackPaneMenu(x, y);
}

void CTSPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    TrackPaneMenu(point.x, point.y);
}

void CTSPaneWnd::SendPageSymbol(LPCTSTR pszSymbol, BOOL bViaMainFrame)
{
    SetPageSymbol(pszSymbol, bViaMainFrame);
}

void CTSPaneWnd::SendSyncSymbol(LPCTSTR pszSymbol)
{
    SyncSymbol(pszSymbol);
}

// ---------------------------------------------------------------------------------------------
// Creation, list and layout

BOOL CTSPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the background fill in Draw from painting over the tables and the marquee.
    cs.style |= WS_CLIPCHILDREN;
    return CPaneWnd::PreCreateWindow(cs);
}

int CTSPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    for (int i = 0; i < MaxTables; ++i) {
        // The table's Create reports success with 0, while the marquee's Create below reports it
        // with a nonzero value. Either failure returns -1, which makes the creation of the pane
        // fail.
        if (m_tables[i].Create(this, CRect(0, 0, 0, 0), FirstTableId + i) != 0)
            return -1;
        // The tables own no rows: each one looks its cells up in the shared board and finds the
        // rows in the shared store. The block index tells a table which part of the board is its
        // own.
        m_tables[i].SetRowRing(&m_store);
        m_tables[i].SetDisplayIndex(&m_board);
        m_tables[i].SetBlockIndex(i);
    }
    if (!m_marquee.Create(this, 0, MarqueeId))
        return -1;
    m_marquee.SetCapacity(QueueLimit);
    return 0;
}

void CTSPaneWnd::OnDestroy()
{
    for (CTSTableWnd& table : m_tables)
        if (table.GetSafeHwnd() != NULL)
            table.DestroyWindow();
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.DestroyWindow();
    CPaneWnd::OnDestroy();
}

void CTSPaneWnd::LoadList()
{
    // The old list is let go first, so when a step below fails the pane has no list rather than
    // one that no longer matches the settings.
    SetSymbolList(NULL);
    CTSModeData* pMode = GetTSModeData();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMode == NULL || pMgr == NULL)
        return;
    CSymbolListRef ref = pMode->GetListID();
    CStockList* pList = NULL;
    if (!pMgr->CreateSymbolList(&ref, &pList) || pList == NULL)
        return;
    SetSymbolList(pList);
    // SetSymbolList has taken its own reference, so the one that came with the creation is given
    // back here. The list lives on through m_pSymbolList.
    pList->Release();
    m_pSymbolList->RebuildIndex();
    // With the pull: the feed sends each new symbol's full quote (previous close, limits), which
    // its pushed trades do not carry.
    m_pSymbolList->Subscribe(NULL, 1);
    m_pSymbolList->FetchSnapshots(NULL, FALSE);
}

void CTSPaneWnd::SetUpTables()
{
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL)
        return;
    // Must come before the columns are added, so the cached items and the tables' columns have the
    // same order.
    BuildColumnItems(pMode, m_columnItems);
    CClientDC dc(this);
    int nCharWidth = 12;
    if (CFontEntry* pFont = pMode->GetFont(0)) {
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)pFont->GetSafeHandle()));
        // The width of one full-width character is the unit for the column widths; 12 is used when
        // there is no font.
        nCharWidth = dc.GetTextExtent("國").cx;
        dc.SelectObject(pOld);
    }
    for (CTSTableWnd& table : m_tables) {
        if (table.GetSafeHwnd() == NULL)
            continue;
        table.MeasureFonts();
        table.ResetColumns();
        for (size_t c = 0; c < m_columnItems.size(); ++c) {
            const int nItem = m_columnItems[c];
            UINT nCaption = kCaptionBase + nItem;
            // Name kinds 1 to 4 have the captions 42014 to 42017. Kind 0 keeps the caption from
            // the base, 42003.
            if (nItem == 1 && pMode->GetNameField() > 0 && pMode->GetNameField() < 5)
                nCaption = 42013 + pMode->GetNameField();
            const CString strCaption = LoadResText(nCaption);
            // A caption counts as one character for two bytes, plus one, plus a further one as
            // margin: 4 bytes at width 12 give 12 * 3 + 12 = 48. Item 10 in last place gets width
            // 0, which WidenColumnsFor treats as a hidden column.
            const int nWidth = nItem == 10 && c == m_columnItems.size() - 1
                                   ? 0
                                   : nCharWidth * (strCaption.GetLength() / 2 + 1) + nCharWidth;
            table.AddColumn(strCaption, nWidth, nWidth > 0);
        }
        table.SetHeaderVisible(pMode->GetShowHeader() != 0);
    }
}

int CTSPaneWnd::GetShownTables() const
{
    CTSModeData* pMode = const_cast<CTSPaneWnd*>(this)->GetTSModeData();
    // Type 2 is the marquee alone, so no table is shown. Otherwise the stored count is held
    // between 1 and MaxTables, which keeps it a valid bound for m_tables.
    if (pMode == NULL || pMode->GetType() == 2)
        return 0;
    return std::min(std::max(pMode->GetColumn(), 1), (int)MaxTables);
}

void CTSPaneWnd::LayOut()
{
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    int nFontHeight = 16;
    if (CFontEntry* pFont = pMode->GetLargerFont(0)) {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)pFont->GetSafeHandle()));
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        nFontHeight = tm.tmHeight;
        dc.SelectObject(pOld);
    }
    const int nType = pMode->GetType();
    // The title takes the font height and 4 pixels more, so 16 gives 20. At 0 there is no title,
    // and Draw stops after the background.
    m_nTitleHeight = pMode->GetShowTitle() && nType != 2 ? nFontHeight + 4 : 0;
    CRect rcTables(rc.left, m_nTitleHeight, rc.right, rc.bottom);
    CRect rcMarquee(0, 0, 0, 0);
    if (nType == 2) {
        rcMarquee = rc;
    } else if (nType == 3) {
        // In type 3 the marquee takes two text lines at the bottom, and the tables end where it
        // begins.
        rcMarquee.SetRect(rc.left, rc.bottom - 2 * nFontHeight, rc.right, rc.bottom);
        rcTables.bottom = rcMarquee.top;
    }
    const int n = GetShownTables();
    // Leaves 2 pixels at the left and 1 between neighbours. With a width of 604 and 3 tables, each
    // is (604 - 4) / 3 = 200 wide; they start at 2, 203 and 404, and the last ends at 604.
    const int w = n > 0 ? (rcTables.Width() - n - 1) / n : 0;
    int x = 2;
    for (int i = 0; i < MaxTables; ++i) {
        CTSTableWnd& table = m_tables[i];
        if (table.GetSafeHwnd() == NULL)
            continue;
        if (i < n) {
            table.MoveWindow(x, rcTables.top, w, std::max(0, (int)rcTables.Height()), FALSE);
            // The table must work out its rows for the new size here, since RelayBoard asks for
            // its visible row count next.
            table.RecalcLayout();
            table.ShowWindow(SW_SHOWNA);
            table.Invalidate(FALSE);
            x += w + 1;
        } else {
            // A surplus table is just hidden, so a higher count can show it again without creating
            // it.
            table.ShowWindow(SW_HIDE);
        }
    }
    if (m_marquee.GetSafeHwnd() != NULL) {
        m_marquee.MoveWindow(&rcMarquee, FALSE);
        const BOOL bShow = nType == 2 || nType == 3;
        m_marquee.ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        m_marquee.SetRunning(bShow ? 1 : 0);
    }
}

void CTSPaneWnd::Reload(BOOL bEmpty)
{
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL)
        return;
    // Keeps TakeRows away from the board while list, columns and cells are being replaced.
    m_bFrozen = TRUE;
    for (CTSTableWnd& table : m_tables)
        if (table.GetSafeHwnd() != NULL)
            table.ClearHighlight();
    if (bEmpty) {
        // The waiting rows refer to symbols by their index in the old list, so they cannot be kept
        // for a new one.
        m_queue.Clear();
        m_store.SetCapacity(m_store.GetCapacity());
        // The cells hold slot numbers of the store, so the board has to start over together with
        // it.
        EmptyBoard();
        if (m_marquee.GetSafeHwnd() != NULL)
            m_marquee.Reset();
    }
    LoadList();
    // The order from here on matters: fonts and header decide how many rows fit, LayOut sizes the
    // tables, and RelayBoard counts their rows.
    SetUpTables();
    if (m_marquee.GetSafeHwnd() != NULL) {
        m_marquee.SetSymbols(m_pSymbolList);
        m_marquee.SetSpeed(pMode->GetMarqueeSpeed());
    }
    LayOut();
    RelayBoard(2);
    RepaintAll();
    m_bFrozen = FALSE;
}

void CTSPaneWnd::InitialUpdate()
{
    // Loads once, on the first call that finds both mode data and a window. A call that comes too
    // early leaves m_bLoaded unset, so the next one tries again.
    if (!m_bLoaded && GetTSModeData() != NULL && GetSafeHwnd() != NULL) {
        m_bLoaded = TRUE;
        Reload(TRUE);
    }
    CPaneWnd::InitialUpdate();
}

void CTSPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // Keeps the board as it is when minimized or without area; laying it out again would count no
    // visible rows.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || GetTSModeData() == NULL)
        return;
    LayOut();
    RelayBoard(2);
    RepaintAll();
}

// ---------------------------------------------------------------------------------------------
// The board

int CTSPaneWnd::RowsPerTable() const
{
    // LayOut gives the shown tables the same height, so the first one's count stands for the
    // others. Before it has a window the count is 0, which callers must expect.
    CTSTableWnd& first = const_cast<CTSTableWnd&>(m_tables[0]);
    return first.GetSafeHwnd() != NULL ? first.GetVisibleRowCount(0) : 0;
}

void CTSPaneWnd::CellOf(int p, int& nTable, int& nRow) const
{
    // Cells run down one table and go on at the top of the next. With 20 rows per table, cell 45
    // is row 5 of table 2, counting from 0. No visible rows gives 0 and 0 instead of a division by
    // zero.
    const int r = RowsPerTable();
    nTable = r > 0 ? p / r : 0;
    nRow = r > 0 ? p % r : 0;
}

void CTSPaneWnd::EmptyBoard()
{
    // -1 marks an empty cell; other values are slots of the store. The cursor is the cell that the
    // next trade goes to.
    std::fill(m_board.begin(), m_board.end(), -1);
    m_nCursor = 0;
}

void CTSPaneWnd::WriteCell(int p, int nSlot)
{
    if (p < 0 || p >= (int)m_board.size())
        return;
    // The board must hold the new slot before the row is repainted, because the table reads it
    // from there.
    m_board[p] = nSlot;
    int t, row;
    CellOf(p, t, row);
    if (t >= 0 && t < MaxTables && m_tables[t].GetSafeHwnd() != NULL)
        m_tables[t].RepaintRow(row);
}

void CTSPaneWnd::AddTrade(int nIndex, const CTSTradeValues& values)
{
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL || m_pSymbolList == NULL)
        return;
    // With the marquee alone, a trade goes straight to it and bypasses the queue. In the other
    // types it waits in the queue for TakeRows.
    if (pMode->GetType() == 2) {
        m_marquee.AddTrade(nIndex, &values, 0);
        return;
    }
    m_queue.AddTrade(nIndex, &values, 1);
}

// Moves waiting rows to the board, at most RowsPerNotify in one call, so a burst of trades does
// not hold up the window. What is left is taken by later calls.
void CTSPaneWnd::TakeRows()
{
    if (m_bFrozen || m_pSymbolList == NULL)
        return;
    const int S = (int)m_board.size();
    const int r = RowsPerTable();
    const int nShown = std::max(1, GetShownTables());
    for (int k = 0; k < RowsPerNotify && S > 0 && m_queue.GetCount() > 0; ++k) {
        CTSTableRow* pRow = NULL;
        if (!m_queue.Pop(pRow) || pRow == NULL)
            break;
        const int s = m_store.AddRow(pRow);
        // The columns are widened before the cell is written, so the new row is painted at its
        // final width.
        if (CTSTableRow* pStored = m_store.GetRow(s))
            WidenColumnsFor(*pStored);
        // The board is written in a circle. With more than 3 rows per table, one empty cell is
        // kept after the newest row to separate it from the oldest. For 40 cells and the cursor at
        // 39, the row goes to 39, cell 0 is emptied and the cursor becomes 0. With 3 rows or fewer
        // there is no gap and the cursor just moves on.
        int c = m_nCursor % S;
        const int nWritten = c;
        if (!(r > 3 && m_board[c] == -1))
            ++c;
        WriteCell(nWritten, s);
        c %= S;
        if (r > 3) {
            const int nNext = nWritten + 1 < S ? nWritten + 1 : 0;
            c = nNext;
            WriteCell(nNext, -1);
        }
        m_nCursor = c;
        // The newest trade is highlighted in its table.
        int t, row;
        // The previous highlight may be in another table than the new row, so it is cleared there
        // first. A cell beyond the shown tables gets no highlight.
        CellOf(nWritten, t, row);
        if (m_nHighlightTable >= 0 && m_nHighlightTable < MaxTables)
            m_tables[m_nHighlightTable].ClearHighlight();
        if (t < nShown) {
            m_tables[t].SetHighlightRow(row);
            m_nHighlightTable = t;
        }
    }
}

// Fits store and board to the number of visible cells and places the stored rows again. nKind
// decides what happens to the cursor: 1 tries to keep its row within a table when the board
// shrinks, and other values go on from the old end or start at the top.
void CTSPaneWnd::RelayBoard(int nKind)
{
    const int nShown = GetShownTables();
    // With no table on show there are no cells to count, so board and cursor are left alone.
    if (nShown == 0)
        return;
    const int r = RowsPerTable();
    int V = 0;
    // Each shown table counts at least one row, so the board does not become empty while tables
    // are shown.
    for (int i = 0; i < nShown; ++i)
        V += std::max(1, m_tables[i].GetSafeHwnd() != NULL ? m_tables[i].GetVisibleRowCount(0) : 0);
    int nCapacity = m_store.GetCapacity();
    // The next hundred above V: 75 gives 100, 130 gives 200 and 200 gives 300.
    const int N = (V / 100) * 100 + 100;
    const int nOldSize = (int)m_board.size();
    int e = m_nCursor;
    // The store grows when the cells no longer fit. It shrinks just when more than half of it
    // would be surplus: from 400, 75 cells give N = 100, and 200 < 300 shrinks it; 130 cells give
    // N = 200, and 200 < 200 leaves it. This keeps small size changes from resizing the store each
    // time.
    if (nCapacity < V || (V < nCapacity && nCapacity > 100 && nCapacity / 2 < nCapacity - N)) {
        nCapacity = N;
        m_store.SetCapacity(N);
        e = 0;
    } else if (nOldSize == nCapacity && V >= nCapacity) {
        e = -1; // cells and cursor stay
    }
    const int S = std::min(nCapacity, V);
    if (e >= 0) {
        if (nKind == 1) {
            // Keeps the row and moves to the last table: for e = 55, 20 rows per table and S = 40
            // the result is 15 + 40 - 20 = 35, row 15 of table 1.
            if (e > S)
                e = r > 0 ? (e % r) + S - r : 0;
        } else {
            // A cursor at 0 may have just wrapped, with the newest row in the last old cell. When
            // the board grows from 40 to 60 cells, e becomes 40, so the newest row stays at cell
            // 39.
            if (e == 0)
                e = std::min(nOldSize, S);
            if (e > S)
                e = 0;
        }
        // Later steps use e as a cell index, so it has to stay below S.
        if (e >= S)
            e = 0;
        m_board.assign((size_t)S, -1);
        const int nUsed = m_store.GetUsedCount();
        std::vector<int> slots;
        // Collects the used slots from the oldest row to the newest, so that the end of the vector
        // holds the latest trades.
        for (int s = m_store.GetOldestSlot(), i = 0; i < nUsed; ++i, s = m_store.GetNextSlot(s))
            slots.push_back(s);
        if (nUsed > S) {
            // The newest S rows in arrival order, the newest just before e.
            for (int i = 0; i < S; ++i)
                m_board[(e + i) % S] = slots[nUsed - S + i];
            m_nCursor = e;
        } else {
            // When the rows all fit they start at cell 0, and the cursor follows the last one. It
            // wraps to 0 if they fill the board exactly.
            for (int i = 0; i < nUsed; ++i)
                m_board[i] = slots[i];
            m_nCursor = S > 0 ? nUsed % S : 0;
        }
    }
    // Restores the empty cell that TakeRows expects at the cursor. On a full board this hides the
    // oldest row shown, which stays in the store.
    if (r > 3 && !m_board.empty() && m_nCursor < (int)m_board.size())
        m_board[m_nCursor] = -1;
    for (int i = 0; i < nShown; ++i)
        if (m_tables[i].GetSafeHwnd() != NULL) {
            m_tables[i].ClearHighlight();
            m_tables[i].Invalidate(FALSE);
        }
    if (!m_board.empty() && m_store.GetUsedCount() > 0) {
        // The newest row is in the cell before the cursor. The size is added first so that cursor
        // 0 on 40 cells gives 39 and not a negative index.
        const int nNewest = (m_nCursor + (int)m_board.size() - 1) % (int)m_board.size();
        int t, row;
        CellOf(nNewest, t, row);
        if (t < nShown && m_board[nNewest] >= 0) {
            m_tables[t].SetHighlightRow(row);
            m_nHighlightTable = t;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

CString CTSPaneWnd::GetTitleText()
{
    CTSModeData* pMode = GetTSModeData();
    if (m_pSymbolList == NULL || pMode == NULL)
        return CString();
    const CSymbolListRef& ref = pMode->GetListID();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    CString strName;
    // The reference's type decides where the name comes from. Types 1 to 3 ask the list manager,
    // and the title stays empty without one; type 4 has a fixed text, and other types use the name
    // of the loaded list.
    switch (ref.m_nType) {
    case 1:
        if (pLists != NULL)
            pLists->GetOVSymbolListName(ref.m_strID, strName, 1);
        break;
    case 2:
    case 3:
        if (pLists != NULL)
            pLists->GetGroupName(ref.m_nType == 2 ? 1 : 3, ref.m_strID, strName, 0);
        break;
    case 4:
        strName = LoadResText(46003);
        break;
    default:
        strName = m_pSymbolList->GetListName();
        break;
    }
    return strName;
}

void CTSPaneWnd::Draw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(&rc, GetSchemeColor(pColors, 20));
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL || m_nTitleHeight <= 0 || m_pSymbolList == NULL)
        return;
    // This font belongs to the caller and is deleted at the end, after the old font is back in the
    // device context. A font that is still selected must not be deleted.
    CFontEntry* pFont = pMode->NewLargerFont(0);
    CFont* pOld = pFont != NULL ? pDC->SelectObject(CFont::FromHandle((HFONT)pFont->GetSafeHandle())) : NULL;
    const int nBk = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, 21));
    CRect rcTitle(1, 0, rc.right, m_nTitleHeight);
    pDC->DrawText(GetTitleText(), &rcTitle, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBk);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
    delete pFont;
}

int CTSPaneWnd::DrawTo(CDC* pDC, int)
{
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL)
        return 0;
    auto drawChild = [&](CWnd& wnd) {
        // The child paints itself into the given device context through WM_PRINTCLIENT, so the
        // output uses the same drawing code as the child window.
        DrawChildAtItsPlace(pDC, this, wnd.GetSafeHwnd(),
                            [&] { wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT); });
    };
    if (pMode->GetType() == 2) {
        drawChild(m_marquee);
        return 1;
    }
    Draw(pDC);
    for (CTSTableWnd& table : m_tables)
        drawChild(table);
    return 1;
}

BOOL CTSPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased. Draw fills the whole client area anyway, and erasing it
    // first would make the pane flicker.
    return TRUE;
}

void CTSPaneWnd::RepaintAll()
{
    if (GetSafeHwnd() == NULL)
        return;
    Invalidate(FALSE);
    // The pane clips its children, so its own Invalidate does not reach them and each has to be
    // invalidated by itself.
    for (CTSTableWnd& table : m_tables)
        if (table.GetSafeHwnd() != NULL)
            table.Invalidate(FALSE);
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.Invalidate(FALSE);
}

void CTSPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    if (m_marquee.GetSafeHwnd() == NULL)
        return;
    // Just the marquee moves by itself, so it is the part that is stopped and started here.
    m_marquee.SetRunning(bSuspend ? 0 : 1);
    if (!bSuspend)
        m_marquee.Invalidate(FALSE);
}

void CTSPaneWnd::MarkModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

// ---------------------------------------------------------------------------------------------
// Messages and commands

LRESULT CTSPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    const int nCode = notice.Kind();
    if (GetTSModeData() == NULL)
        return 0;
    // Tested before the check for a list, so a pane whose list could not be loaded gets another
    // try here.
    if (nCode == KNN_EXCHANGECHANGE) {
        Reload(TRUE);
        return 1;
    }
    if (m_pSymbolList == NULL || !notice.HasPayload())
        return 0;
    CStockList* pList = m_pSymbolList;
    // Reload replaces m_pSymbolList and drops the pane's reference. This one keeps the list alive
    // until the end of the method, so the paths below must not return early without the Release.
    pList->AddRef();
    CUIntArray hits;
    // hits receives the indexes of the list's symbols that the notice concerns. A result of 0
    // skips everything below.
    const int nResult = pList->OnDataNotify(notice, &hits, pList->GetIndexTable());
    if (nResult != 0) {
        if (nCode >= KNN_SUNRISE && nCode <= KNN_SYMBOLTICKLISTCHANGE && hits.GetSize() > 0) {
            // The concerned symbols' quotes are read again (made first where missing), so a
            // trade's row finds the quote as it stands now.
            pList->FetchSnapshots(&hits, TRUE);
            pList->ForwardNotifyToKeys(nCode, const_cast<BYTE*>(notice.Payload()));
        }
        if (nCode == KNN_EXCHANGESYMBOLCHANGE) {
            BOOL bMatch = FALSE;
            for (int i = 0; i < notice.ExchSymbolCount() && !bMatch; ++i) {
                const CString strID = notice.ExchSymbolID(i);
                // The pane reloads if at least one of the changed symbols is in its list; both
                // loops stop at the first match.
                for (int j = 0; j < pList->GetCount() && !bMatch; ++j) {
                    CString strOwn;
                    pList->GetSymbolIDString(j, strOwn, FALSE);
                    bMatch = strOwn == strID;
                }
            }
            if (bMatch)
                Reload(TRUE);
        } else if (nCode == KNN_TICKCHANGE && notice.FieldId(0) == 1) {
            // A trade: the tick record holds its values.
            CTSTradeValues values;
            // The bytes are copied as they stand, so CTSTradeValues must keep the layout of the
            // tick record.
            memcpy(&values, notice.TickRecord(), sizeof(values));
            for (INT_PTR i = 0; i < hits.GetSize(); ++i)
                AddTrade((int)hits[i], values);
            // Called once after the rows of this notice are queued. It also picks up rows left
            // over from earlier notices or from an open menu.
            TakeRows();
        } else if ((nCode == KNN_GROUPTYPECHANGE || nCode == KNN_GROUPCHANGE) && !pList->IsUpToDate()) {
            Reload(TRUE);
        }
    }
    pList->Release();
    return nResult;
}

LRESULT CTSPaneWnd::OnTakeList(WPARAM wParam, LPARAM)
{
    CTSModeData* pMode = GetTSModeData();
    const CSymbolListRef* pRef = reinterpret_cast<const CSymbolListRef*>(wParam);
    // A locked pane keeps its list, and references of type 3 are not taken over.
    if (pMode == NULL || pRef == NULL || pRef->m_nType == 3 || pMode->GetLockSymbol())
        return 0;
    // The list already shown is refused, because Reload(TRUE) would throw away the trades
    // collected so far.
    if (!(*pRef != pMode->GetListID()))
        return 0;
    pMode->SetWatchList(*pRef);
    MarkModified(1);
    Reload(TRUE);
    return 1;
}

LRESULT CTSPaneWnd::OnListText(WPARAM wParam, LPARAM)
{
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL || wParam == 0)
        return 0;
    CSymbolListRef ref;
    if (!ref.Parse(CString(reinterpret_cast<LPCTSTR>(wParam))))
        return 0;
    // Unlike OnTakeList, this takes the list even if the pane is locked or already shows it, and
    // it does not mark the page as modified.
    pMode->SetWatchList(ref);
    Reload(TRUE);
    return 1;
}

LRESULT CTSPaneWnd::OnRepaintAll(WPARAM, LPARAM)
{
    RepaintAll();
    return 0;
}

LRESULT CTSPaneWnd::OnRefresh(WPARAM, LPARAM)
{
    LayOut();
    RelayBoard(2);
    RepaintAll();
    return 0;
}

void CTSPaneWnd::QueryCommandState(UINT nID, BOOL& bEnabled, BOOL& bChecked)
{
    bEnabled = FALSE;
    bChecked = FALSE;
    CTSModeData* pMode = GetTSModeData();
    if (pMode == NULL)
        return;
    const int nType = pMode->GetType();
    if (nID == kTitleCommand) {
        // Title and column commands apply to the tables, so they are off for the marquee alone;
        // the speed commands below are off for tables alone. A disabled command is not shown as
        // ticked either.
        bEnabled = nType != 2;
        bChecked = bEnabled && pMode->GetShowTitle() != 0;
    } else if (nID >= kFirstColumnsCommand && nID <= kLastColumnsCommand) {
        bEnabled = nType != 2;
        // With 3 columns, command 9005 is ticked.
        bChecked = bEnabled && (int)nID == pMode->GetColumn() + 9002;
    } else if (nID >= kFastCommand && nID <= kSlowCommand) {
        bEnabled = nType != 1;
        bChecked = bEnabled && pMode->GetMarqueeData() == (int)(nID - kFastCommand) * 3;
    }
}

BOOL CTSPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The column and speed commands run from 9003 to 9010 without a gap, so one range covers both.
    // For this code MFC passes a CCmdUI in pExtra. Other commands go on to the base class.
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra != NULL &&
        (nID == kTitleCommand || (nID >= kFirstColumnsCommand && nID <= kSlowCommand)) && GetTSModeData() != NULL) {
        BOOL bEnabled, bChecked;
        QueryCommandState(nID, bEnabled, bChecked);
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->Enable(bEnabled);
        pCmdUI->SetCheck(bChecked ? 1 : 0);
        return TRUE;
    }
    return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTSPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    CTSModeData* pMode = GetTSModeData();
    // A nonzero lParam is the handle of a control that sent the message. Just menu and accelerator
    // commands are handled below.
    if (lParam != 0 || pMode == NULL)
        return CPaneWnd::OnCommand(wParam, lParam);
    if (nID == kTitleCommand) {
        // The command is used up without effect, since the marquee alone has no title.
        if (pMode->GetType() == 2)
            return TRUE;
        pMode->SetShowTitle(!pMode->GetShowTitle());
        LayOut();
        // The title changes the height left for the tables and so the number of cells. Kind 1
        // keeps the cursor's row where it can.
        RelayBoard(1);
        RepaintAll();
        MarkModified(2);
        return TRUE;
    }
    if (nID >= kFirstColumnsCommand && nID <= kLastColumnsCommand) {
        // Choosing the current count again changes nothing and does not mark the page as modified.
        if ((int)nID - 9002 != pMode->GetColumn() && pMode->GetType() != 2) {
            pMode->SetColumn((int)nID - 9002);
            LayOut();
            RelayBoard(1);
            RepaintAll();
            MarkModified(2);
        }
        return TRUE;
    }
    if (nID >= kFastCommand && nID <= kSlowCommand) {
        // Command 9010 gives (9010 - 9008) * 3 = 6.
        const int nLevel = (int)(nID - kFastCommand) * 3;
        if (nLevel != pMode->GetMarqueeData() && pMode->GetType() != 1) {
            pMode->SetMarqueeData(nLevel);
            m_marquee.SetSpeedLevel(nLevel);
            MarkModified(2);
        }
        return TRUE;
    }
    if (nID == ID_FONT_LARGER || nID == ID_FONT_SMALLER || nID == ID_FONT_DEFAULT) {
        const BOOL bChanged = nID == ID_FONT_LARGER    ? pMode->IncreaseFontSize()
                              : nID == ID_FONT_SMALLER ? pMode->DecreaseFontSize()
                                                       : pMode->ResetFontSize();
        if (bChanged) {
            // Column widths and row heights follow from the font, so the tables are set up before
            // the layout counts their rows.
            SetUpTables();
            LayOut();
            RelayBoard(2);
            RepaintAll();
            MarkModified(2);
        }
        return TRUE;
    }
    if (nID == kRestoreCommand) {
        if (CWnd* pMain = GetPaneHostWnd(this))
            pMain->PostMessage(WM_COMMAND, kRestoreFrameCommand, 0);
        return TRUE;
    }
    if (nID == ID_PANE_ADD_TO_WATCHLIST) {
        CString strID;
        // The index dates from the time the symbol menu was opened. The list may have been
        // replaced since, so it is checked against the present count.
        if (m_pSymbolList != NULL && m_nMenuSymbol >= 0 && m_nMenuSymbol < m_pSymbolList->GetCount() &&
            m_pSymbolList->GetSymbolIDString(m_nMenuSymbol, strID, FALSE) > 0)
            AddSymbolToWatchList(strID);
        return TRUE;
    }
    if (nID == kSettingsCommand) {
        CTSModeData copy;
        // The sheet edits a copy, and the pane's data changes just in ApplyModeSettings after the
        // edit was confirmed. m_bFrozen is not set here, so trades can go on filling the board
        // behind the sheet.
        if (EditPaneSettingsOnCopy(this, GetPageRecord(), pMode, copy, [this](CTSModeData& c) {
                m_bMenuOpen = TRUE;
                const BOOL bOK = RunSettingsSheet(c);
                m_bMenuOpen = FALSE;
                return bOK;
            }))
            ApplyModeSettings(&copy);
        return TRUE;
    }
    return CPaneWnd::OnCommand(wParam, lParam);
}

BOOL CTSPaneWnd::RunSettingsSheet(CTSModeData& copy)
{
    return RunModeSheetOnCopy<CTSModeSheet>(this, copy);
}

void CTSPaneWnd::ApplyModeSettings(CModeData* pSettings)
{
    CTSModeData* pMode = GetTSModeData();
    const CTSModeData* pNew = dynamic_cast<const CTSModeData*>(pSettings);
    if (pMode == NULL || pNew == NULL)
        return;
    MarkModified(2);
    CTSModeData& n = *const_cast<CTSModeData*>(pNew);
    // The differences must be found before CopyFrom, since afterwards old and new are equal.
    const BOOL bList = n.GetListID() != pMode->GetListID();
    const BOOL bSpeed = n.GetMarqueeData() != pMode->GetMarqueeData();
    BOOL bColumns = n.GetShowSymbolIDField() != pMode->GetShowSymbolIDField() ||
                    n.GetShowSymbolnNameField() != pMode->GetShowSymbolnNameField() ||
                    n.GetNameField() != pMode->GetNameField() ||
                    n.GetCheckField().GetSize() != pMode->GetCheckField().GetSize();
    // Reached with bColumns unset just when both lists have the same size, so the index is valid
    // in both. A changed order also counts as a change.
    for (INT_PTR i = 0; !bColumns && i < n.GetCheckField().GetSize(); ++i)
        bColumns = n.GetCheckField()[i] != pMode->GetCheckField()[i];
    const BOOL bFonts = n.GetFontSize() != pMode->GetFontSize() || n.GetTextFontFace() != pMode->GetTextFontFace() ||
                        n.GetDigitFontFace() != pMode->GetDigitFontFace();
    const BOOL bDisplay = bColumns || bFonts || n.GetLockSymbol() != pMode->GetLockSymbol() ||
                          n.GetType() != pMode->GetType() || n.GetColumn() != pMode->GetColumn() ||
                          n.GetShowTitle() != pMode->GetShowTitle() || n.GetShowHeader() != pMode->GetShowHeader() ||
                          n.GetShowUpDownSymbol() != pMode->GetShowUpDownSymbol();
    for (CTSTableWnd& table : m_tables)
        if (table.GetSafeHwnd() != NULL)
            table.SetHeaderVisible(n.GetShowHeader() != 0);
    pMode->CopyFrom(n);
    if (bList) {
        Reload(TRUE);
        SyncSymbolList();
        if (bSpeed)
            m_marquee.SetSpeedLevel(pMode->GetMarqueeData());
    } else if (bSpeed) {
        m_marquee.SetSpeedLevel(pMode->GetMarqueeData());
    } else if (!bDisplay) {
        // Nothing visible has changed, but the new data is already copied at this point, for
        // example a different choice of unticked fields.
        return;
    }
    if (bFonts || bColumns)
        SetUpTables();
    if (bColumns) {
        m_store.SetCapacity(m_store.GetCapacity());
        EmptyBoard();
    }
    LayOut();
    // Runs after the layout even if just the speed changed. Kind 1 keeps the cursor's row if fewer
    // cells are left.
    RelayBoard(1);
    RepaintAll();
}

CString CTSPaneWnd::GetMeasureText(const CTSTableRow& row, int nItem)
{
    CTSModeData* pMode = GetTSModeData();
    CString strText;
    switch (nItem) {
    case 0:
        return row.code;
    case 1: {
        // Kinds 1 to 4 pick the matching name from the row; 0 and values out of range use its
        // plain name.
        const int nName = pMode != NULL ? pMode->GetNameField() : 0;
        return nName == 1 ? row.chineseShortName
               : nName == 2 ? row.chineseFullName
               : nName == 3 ? row.englishShortName
               : nName == 4 ? row.englishFullName
                            : row.name;
    }
    case 2:
        // A fixed text of wide digits stands for the time, so this column gets its width once and
        // does not grow from trade to trade.
        return "88:88:888";
    case 3:
        return row.priceText;
    case 4:
        return row.changeText;
    case 5:
        return row.ratioText;
    case 6:
        // 51 here and 52 for the total are the quote fields that kKindFields gives for items 6 and
        // 7.
        CTSTableWnd::FormatTableVolume(row.volume, strText, row, 51);
        return strText;
    case 7:
        CTSTableWnd::FormatTableVolume(row.totalVolume, strText, row, 52);
        return strText;
    case 8:
        return row.bidText;
    case 9:
        return row.askText;
    case 11:
        return row.marketText;
    default:
        // Item 10 ends here, and the empty text makes WidenColumnsFor leave its column alone.
        return CString();
    }
}

// Makes columns wider when the new row's text does not fit. They do not shrink here; SetUpTables
// sets the widths back to those of the captions.
void CTSPaneWnd::WidenColumnsFor(const CTSTableRow& row)
{
    CTSModeData* pMode = GetTSModeData();
    CFontEntry* pDigits = pMode != NULL ? pMode->GetFont(1) : NULL;
    if (pDigits == NULL || GetSafeHwnd() == NULL || m_columnItems.empty())
        return;
    CClientDC dc(this);
    const int w8 = pDigits->GetTextExtent(&dc, "8").cx;
    const int nShown = GetShownTables();
    for (int t = 0; t < nShown; ++t) {
        CTSTableWnd& table = m_tables[t];
        if (table.GetSafeHwnd() == NULL)
            continue;
        CUIntArray widths;
        table.GetColumnWidths(widths);
        BOOL bWidened = FALSE;
        // Bounded by both counts, since the cached items and the columns a table really has need
        // not be equal in number.
        for (int c = 0; c < (int)m_columnItems.size() && c < (int)widths.GetSize(); ++c) {
            if (widths[c] == 0)
                continue; // a hidden column
            const int nItem = m_columnItems[c];
            const CString strText = GetMeasureText(row, nItem);
            if (strText.IsEmpty())
                continue;
            // The margin is half a digit, and two digits for item 4. With 8 pixels per digit, a
            // text of 40 needs 44, or 56 for item 4.
            const int nWidth = pDigits->GetTextExtent(&dc, strText).cx + (nItem == 4 ? 2 * w8 : w8 / 2);
            if (nWidth > (int)widths[c]) {
                table.SetColumnWidth(c, nWidth, FALSE);
                bWidened = TRUE;
            }
        }
        if (bWidened) {
            // The cells move with the widened column.
            table.RecalcLayout();
            table.Invalidate(FALSE);
        }
    }
}
