/*
 * Runs a quote table in which several grids side by side show successive parts of one row list.
 * InitialUpdate loads the fonts, symbol list and column title, builds m_pRows, restores the cursor
 * and then lays the children out, each step reading what earlier ones made. m_pRows maps a display
 * row to a position in the list, and the cursor, saved sort, loading and grids all work through
 * it. LoadVisibleRows turns the stored screen start into subscribed quotes and a row model, while
 * LayoutChildren places the windows. Settings are fetched through GetSettings and can be missing,
 * so methods test for NULL.
 */
#include "QuotePaneWnd.h"

#include <cstring>

#include "ColorSet.h"
#include "ColumnTitle.h"
#include "FieldCell.h"
#include "FontEntry.h"
#include "PageCells.h"
#include "PaneFrame.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "QuoteRowModel.h"
#include "SortDialogs.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "TickBARowList.h"
#include "ovStock.h"
#include "ovSymbol.h"
#include "resource.h"
#include <OVLog.h>

#include "AppGlobals.h"
#include "Utility.h"

IMPLEMENT_DYNCREATE(CQuotePaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CQuotePaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(WM_QUOTE_SYNC_SYMBOL, OnSyncSymbol)
    ON_MESSAGE(WM_QUOTE_LIST_CHANGE, OnListChange)
    ON_MESSAGE(WM_QUOTE_LIST_TEXT, OnListText)
    ON_MESSAGE(WM_QUOTE_COLOR_CHANGE, OnColorChange)
    ON_MESSAGE(WM_QUOTE_REFRESH, OnRefresh)
    ON_MESSAGE(WM_QUOTE_SERVICE_NOTIFY, OnServiceNotify)
    ON_MESSAGE(WM_QUOTE_SORT_END, OnSortProgressEnd)
    ON_COMMAND(IDC_QUOTE_ROTATE, OnToggleRotation)
    ON_COMMAND(IDC_QUOTE_SHIFT_LEFT, OnShiftLeft)
    ON_COMMAND(IDC_QUOTE_SHIFT_RIGHT, OnShiftRight)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_QUOTE_SHOW_TITLE, OnShowTitle)
    ON_COMMAND(ID_QUOTE_SHOW_HEADER, OnShowHeader)
    ON_COMMAND_RANGE(ID_QUOTE_SHOW_UPDOWN, ID_QUOTE_SHOW_SUTTLE, OnToggleGridOption)
    ON_UPDATE_COMMAND_UI(ID_QUOTE_SHOW_TITLE, OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(ID_QUOTE_SHOW_HEADER, OnUpdateToggle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QUOTE_SHOW_UPDOWN, ID_QUOTE_SHOW_SUTTLE, OnUpdateToggle)
    ON_COMMAND_RANGE(ID_QUOTE_COLUMNS_FIRST, ID_QUOTE_COLUMNS_LAST, OnColumns)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QUOTE_COLUMNS_FIRST, ID_QUOTE_COLUMNS_LAST, OnUpdateColumns)
    ON_COMMAND(ID_QUOTE_AUTO_WIDTH, OnAutoColumnWidth)
    ON_COMMAND(ID_QUOTE_EDIT_SYMBOLS, OnEditSymbols)
    ON_UPDATE_COMMAND_UI(ID_QUOTE_EDIT_SYMBOLS, OnUpdateEditSymbols)
    ON_COMMAND_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnFontSize)
    ON_COMMAND(ID_QUOTE_SETTINGS, OnSettings)
    ON_COMMAND(ID_QUOTE_ADD_TO_LIST, OnAddToWatchList)
    ON_UPDATE_COMMAND_UI(ID_QUOTE_ADD_TO_LIST, OnUpdateAlways)
    ON_COMMAND(ID_QUOTE_RESTORE, OnRestoreDefaults)
    ON_COMMAND_RANGE(ID_QUOTE_PREV_SYMBOL, ID_QUOTE_NEXT_SYMBOL, OnPrevNextSymbol)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QUOTE_PREV_SYMBOL, ID_QUOTE_NEXT_SYMBOL, OnUpdateHasItems)
END_MESSAGE_MAP()

namespace
{
// Width of the strip at the right edge that the shift buttons, scroll bar and rotation button
// share; the rotation button is a square of this size.
const int kBarWidth = 16;

}

// The two symbol maps are created here and live as long as the pane, so the loading methods use
// them without a test. Lists, title, fonts and rows start as NULL and come with InitialUpdate.
CQuotePaneWnd::CQuotePaneWnd()
    : m_pRowModel(NULL), m_pList(NULL), m_pRelatedList(NULL), m_pTitle(NULL), m_pRows(NULL), m_nRowCount(0),
      m_pLoadedMap(new CStockTable), m_pRelatedMap(new CStockTable), m_nSortField(-1), m_nLastSortField(-1),
      m_nSortState(0), m_nMenuItem(-1), m_nLastWidth(0), m_nLastHeight(0), m_pSortDlg(NULL), m_hJob(NULL),
      m_pTextFont(NULL), m_pDigitFont(NULL), m_pColorSet(NULL), m_nCursorRow(0), m_nCursorGrid(-1), m_nLine(0),
      m_bDividerDrag(FALSE), m_bKeyScroll(FALSE), m_bRotationPaused(FALSE), m_bWidthCheckPending(TRUE),
      m_nFixedColumns(2), m_nTimerCount(2), m_pWidthCache(NULL), m_nGridPitch(0), m_nShownGrids(0),
      m_bStarted(FALSE), m_pOwnSettings(NULL), m_nPrintItems(0), m_nPrintRowsPerPage(1), m_nPrintRowPages(1),
      m_nPrintLineHeight(0), m_nPrintColors(0), m_bPrintPreview(FALSE), m_crPrintUp(0), m_crPrintDown(0)
{
}

// Lists are released, since others may hold references, while the rest is deleted. OnDestroy has
// already set the rows and lists to NULL for a pane whose window was destroyed, so nothing is
// freed twice.
CQuotePaneWnd::~CQuotePaneWnd()
{
    delete m_pRowModel;
    delete m_pTitle;
    delete m_pWidthCache;
    delete m_pSortDlg;
    delete[] m_pRows;
    delete m_pTextFont;
    delete m_pDigitFont;
    if (m_pList)
        m_pList->Release();
    if (m_pRelatedList)
        m_pRelatedList->Release();
    delete m_pLoadedMap;
    delete m_pRelatedMap;
}

// The pane's own settings, when set, take precedence over those in its page record. The result is
// NULL without a record or when the mode data is of another class. It is looked up on each call,
// so a replaced record takes effect at once.
CQuoteModeData* CQuotePaneWnd::GetSettings() const
{
    if (m_pOwnSettings)
        return m_pOwnSettings;
    CPaneRecord* pRecord = GetRecord();
    if (!pRecord)
        return NULL;
    return DYNAMIC_DOWNCAST(CQuoteModeData, pRecord->GetModeData(4));
}

BOOL CQuotePaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Draw fills the whole client area; clipping the children keeps that fill from painting over
    // the grids.
    cs.style |= WS_CLIPCHILDREN;
    // CS_DBLCLKS is needed for Windows to send double-click messages to the pane.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CPaneWnd::PreCreateWindow(cs);
}

// ---------------------------------------------------------------------------------------------
// Creation and start-up

int CQuotePaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // A return of -1 makes the window creation fail. The children are created with empty
    // rectangles, and LayoutChildren gives them their places.
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // Fetched first, because the scroll bar's style and the shift buttons take their colours from
    // it.
    m_pColorSet = GetFrameColorSet(this);
    const int nStyle = m_pColorSet ? m_pColorSet->GetStyle() : 0;
    const CRect rcEmpty(0, 0, 0, 0);
    if (!m_scroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, rcEmpty, this, IDC_QUOTE_SCROLL, 0, nStyle))
        return -1;
    // All grids are created up front, so a change of the grid count just shows or hides windows.
    for (int i = 0; i < QUOTE_MAX_GRIDS; ++i)
        if (!m_grids[i].Create(this, rcEmpty, IDC_QUOTE_GRID_FIRST + i))
            return -1;
    if (!m_tips.Create(this))
        return -1;
    // The buttons start hidden, without WS_VISIBLE; LayoutChildren shows them when they are
    // needed.
    const DWORD dwButton = WS_CHILD | BS_OWNERDRAW;
    if (!m_shiftLeft.Create("", dwButton, rcEmpty, this, IDC_QUOTE_SHIFT_LEFT))
        return -1;
    m_shiftLeft.SetColorSet(m_pColorSet);
    m_shiftLeft.LoadArrows();
    m_tips.AddTool(&m_shiftLeft, LoadResText(40033));
    if (!m_shiftRight.Create("", dwButton, rcEmpty, this, IDC_QUOTE_SHIFT_RIGHT))
        return -1;
    m_shiftRight.SetColorSet(m_pColorSet);
    m_shiftRight.LoadArrows();
    m_tips.AddTool(&m_shiftRight, LoadResText(40032));
    if (!m_rotate.Create("", WS_CHILD, rcEmpty, this, IDC_QUOTE_ROTATE))
        return -1;
    m_rotate.InitBitmap(IDB_ROTATE, 16, 16, 0);
    m_tips.AddTool(&m_rotate, LoadResText(43671));
    // Just the object is made here. Its window appears when OnSortProgress calls DoModal.
    m_pSortDlg = new CSortProgressDlg(this);
    // The callback given to the cache captures this pane. The pane owns the cache and deletes it
    // in its destructor, so the cache must not be handed to anything that lives longer.
    m_pWidthCache = new CTickBARowList;
    // The widest text of a field is the widest as its cells draw it, in the pane's fonts.
    m_pWidthCache->SetMeasure([this](int nField, const CString& strText) { return MeasureCellText(nField, strText); });
    return 0;
}

// Replaces both fonts, so font pointers taken before this call must not be used after it. Without
// settings both become NULL, and texts then measure as 0.
void CQuotePaneWnd::CreateFonts()
{
    CQuoteModeData* pSettings = GetSettings();
    delete m_pTextFont;
    delete m_pDigitFont;
    m_pTextFont = pSettings ? pSettings->NewFont(0) : NULL;
    m_pDigitFont = pSettings ? pSettings->NewFont(1) : NULL;
    // The cached widths were measured in the old fonts, so the cache has to measure its texts
    // again.
    if (m_pWidthCache)
        m_pWidthCache->Remeasure();
}

// Does the start-up once; later calls just repaint. If settings or window are missing it returns
// before m_bStarted is set, so the call can be repeated.
void CQuotePaneWnd::InitialUpdate()
{
    if (m_bStarted)
    {
        Invalidate();
        return;
    }
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !GetSafeHwnd())
        return;
    m_bStarted = TRUE;
    m_nInitialised = 1;
    // The title is needed by DecideFixedColumns and by the saved-sort check in BuildRowMap, the
    // fixed column count by ApplyGridSettings, and the rows by RestoreActiveSymbol. Changing this
    // order makes a step work on empty data.
    CreateFonts();
    LoadSymbolList();
    LoadColumnTitle();
    if (m_pTitle)
    {
        StartLineTimer();
        // The cycle time is in seconds and the timer takes milliseconds.
        SetTimer(QUOTE_TIMER_ROTATE, pSettings->GetCycleTime() * 1000, NULL);
    }
    DecideFixedColumns();
    ApplyGridSettings(TRUE);
    BuildRowMap();
    RestoreActiveSymbol();
    OnCursorChanged(FALSE, FALSE);
    // Needs both the list and the title, because related symbols are collected for certain fields
    // alone.
    BuildRelatedList();
    SubscribeRelatedList();
    CRect rc;
    GetClientRect(&rc);
    // Set before the first layout, which compares the new width with it to choose the order in
    // which the grids are placed.
    m_nLastWidth = rc.Width();
    m_nLastHeight = rc.Height();
    LayoutChildren(TRUE);
    EnableShiftButtons();
    OvLog()(8).Write("QuotePane: list %s (%d items), column set %s (%d columns), %dx%d\n",
                     (LPCTSTR)pSettings->GetListID().Format(), m_pList ? m_pList->GetCount() : -1,
                     (LPCTSTR)pSettings->GetTitleListID(), m_pTitle ? m_pTitle->GetColumnCount() : -1,
                     rc.Width(), rc.Height());
}

void CQuotePaneWnd::StartLineTimer()
{
    // A set without a positive cycle time does not rotate its lines.
    KillTimer(QUOTE_TIMER_LINE);
    // The old timer was stopped above, so changing to a set with no cycle time ends the rotation.
    // A cycle time of 5 gives 5000 ms.
    if (m_pTitle && m_pTitle->GetCycleTime() > 0)
        SetTimer(QUOTE_TIMER_LINE, m_pTitle->GetCycleTime() * 1000, NULL);
}

// Releases the old list before asking for the new one; if that fails, m_pList stays NULL and the
// pane shows no items. The rows still hold positions of the old list, so BuildRowMap has to
// follow.
void CQuotePaneWnd::LoadSymbolList()
{
    if (m_pList)
    {
        m_pList->Release();
        m_pList = NULL;
    }
    CQuoteModeData* pSettings = GetSettings();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (!pSettings || !pMgr)
        return;
    // A copy, so that the call, which takes a pointer, cannot alter the stored reference.
    CSymbolListRef ref = pSettings->GetListID();
    CStockList* pList = NULL;
    if (pMgr->CreateSymbolList(&ref, &pList) && pList)
        m_pList = pList;
}

// Loads the column set named in the settings. On failure m_pTitle stays NULL, which the rest of
// the pane treats as no columns.
void CQuotePaneWnd::LoadColumnTitle()
{
    delete m_pTitle;
    m_pTitle = NULL;
    CQuoteModeData* pSettings = GetSettings();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (!pSettings || !pMgr)
        return;
    CColumnTitle* pTitle = NULL;
    if (pMgr->CreateColumnTitle(pSettings->GetTitleListID(), &pTitle) && pTitle)
        m_pTitle = pTitle;
    if (!m_pTitle)
    {
        // A set that is not (or no longer) there: the default set, whose ID the page keeps.
        CString strDefault;
        pMgr->GetDefaultTitleID(strDefault);
        if (!strDefault.IsEmpty() && pMgr->CreateColumnTitle(strDefault, &pTitle) && pTitle)
        {
            m_pTitle = pTitle;
            pSettings->SetTitleListID(strDefault);
        }
    }
    if (!m_pTitle)
        return;
    const int nColumns = m_pTitle->GetColumnCount();
    // Widths are stored by column position, so they mean nothing for a set with another number of
    // columns. With 12 stored widths and a set of 10, ten zeros are written, and the zero in the
    // first column makes LayoutChildren fit the widths anew.
    if (pSettings->GetColumnWidthCount() != nColumns)
    {
        pSettings->SetColumnWidthCount(nColumns);
        for (int i = 0; i < nColumns; ++i)
            pSettings->GetColumnWidths()[i] = 0;
    }
}

// A name of the symbol: the symbol-naming fields other than the ID.
static BOOL IsNameField(int nField)
{
    return nField != 1 && IsSymbolNameField(nField);
}

// The column at which horizontal scrolling starts. Fields 1 and a name in the first two columns
// give 2, other sets of two or more columns give 1, and smaller ones give 0.
int CQuotePaneWnd::GetDefaultFirstColumn() const
{
    if (!m_pTitle || m_pTitle->GetColumnCount() < 2)
        return 0;
    const int nSecond = m_pTitle->GetFieldID(0, 1);
    if (m_pTitle->GetFieldID(0, 0) == 1 && (nSecond == 1 || IsNameField(nSecond)))
        return 2;
    return 1;
}

// Two columns stay fixed when the first is field 1 and the second a symbol name, otherwise one.
void CQuotePaneWnd::DecideFixedColumns()
{
    m_nFixedColumns = 1;
    if (m_pTitle && m_pTitle->GetColumnCount() > 1 && m_pTitle->GetFieldID(0, 0) == 1 &&
        IsNameField(m_pTitle->GetFieldID(0, 1)))
        m_nFixedColumns = 2;
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    const int nColumns = m_pTitle ? m_pTitle->GetColumnCount() : 0;
    const int nFirst = pSettings->GetFirstCol();
    // The stored first column is kept while it lies after the fixed columns and before the last
    // one. With 2 fixed columns out of 10 that means 2 to 8; another value falls back to the
    // default.
    if (!(nFirst >= m_nFixedColumns && nFirst < nColumns - 1))
        pSettings->SetFirstCol(GetDefaultFirstColumn());
}

// Limits the count to 1 up to QUOTE_MAX_GRIDS. Loops over m_grids therefore stay inside the array,
// and widths can be divided by the count without a test for zero.
int CQuotePaneWnd::GetGridCount() const
{
    CQuoteModeData* pSettings = GetSettings();
    int n = pSettings ? pSettings->GetColumn() : 1;
    if (n < 1)
        n = 1;
    if (n > QUOTE_MAX_GRIDS)
        n = QUOTE_MAX_GRIDS;
    return n;
}

// With bFull FALSE the shown grids get just the list and its item count; with TRUE also the
// header, columns, fixed columns and first column. The fixed column count must have been decided
// before.
void CQuotePaneWnd::ApplyGridSettings(BOOL bFull)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    pSettings->SetGridAlign(1);
    const int nGrids = GetGridCount();
    const int nItems = m_pList ? m_pList->GetCount() : 0;
    for (int g = 0; g < nGrids; ++g)
    {
        CQuoteGridWnd& grid = m_grids[g];
        grid.SetRowCount(nItems);
        grid.SetSymbolList(m_pList);
        if (bFull)
        {
            grid.SetHeaderVisible(pSettings->GetShowHeader());
            // Without a title the grids get no widths at all, not those left from an earlier set.
            grid.SetColumns(m_pTitle ? &pSettings->GetColumnWidths() : NULL);
            grid.SetFixedColumnCount(m_nFixedColumns);
            grid.SetFirstColumn(pSettings->GetFirstCol());
        }
    }
    for (int g = 0; g < nGrids; ++g)
        m_grids[g].SetLayoutMode(pSettings->GetGridAlign());
    if (m_rotate.GetSafeHwnd())
        m_rotate.SetCheck(pSettings->GetCycleMode() ? 1 : 0);
}

void CQuotePaneWnd::SetRowHeights()
{
    // The grids take their row height from the text font's CJK character.
}

// Searches all three lines, not just the one showing, so a sort by a field on a line that is
// rotated away remains valid.
BOOL CQuotePaneWnd::TitleHasField(int nField) const
{
    if (!m_pTitle)
        return FALSE;
    for (int c = 0; c < m_pTitle->GetColumnCount(); ++c)
        for (int l = 0; l < 3; ++l)
            if (m_pTitle->GetFieldID(l, c) == nField)
                return TRUE;
    return FALSE;
}

// Drops the saved sort when the title no longer has its field. The saved index array stays, but
// BuildRowMap does not read it while the sort column is -1.
void CQuotePaneWnd::DropSortIfMissing()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || pSettings->GetSortColumn() < 0 || TitleHasField(pSettings->GetSortColumn()))
        return;
    m_nSortField = -1;
    m_nSortState = 0;
    pSettings->SetSort(-1, 0);
}

// Rebuilds the rows in list order, then lays the saved sort order over them if it still fits the
// list. It has to run after each change of list, because the rows hold list positions.
void CQuotePaneWnd::BuildRowMap()
{
    delete[] m_pRows;
    m_pRows = NULL;
    m_nRowCount = 0;
    CQuoteModeData* pSettings = GetSettings();
    const int nItems = m_pList ? m_pList->GetCount() : 0;
    if (nItems > 0)
    {
        m_pRows = new QuoteRowRecord[nItems];
        m_nRowCount = nItems;
        for (int r = 0; r < nItems; ++r)
        {
            m_pRows[r].nListIndex = r;
            m_pRows[r].dSortKey = QUOTE_SORT_NOVALUE;
            m_pRows[r].szSortText[0] = '\0';
        }
    }
    if (pSettings)
    {
        DropSortIfMissing();
        CUIntArray& order = pSettings->GetSortIdxInList();
        // A saved order is usable just for the same number of items. If it has 30 entries and the
        // list now has 31, it is ignored and the rows stay in list order.
        if (pSettings->GetSortColumn() >= 0 && (int)order.GetSize() == nItems && nItems > 0)
        {
            m_nSortField = pSettings->GetSortColumn();
            // Despite its name this is the three-way state that SortBy counts, not a yes or no.
            m_nSortState = pSettings->GetAscending();
            for (int r = 0; r < nItems; ++r)
            {
                const int nIndex = (int)order[r];
                // A position outside the list falls back to the row's own number, so the later
                // lookups stay within range.
                m_pRows[r].nListIndex = (nIndex >= 0 && nIndex < nItems) ? nIndex : r;
            }
            for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
                m_grids[g].SetSortDirection(m_nSortState);
        }
    }
    // The old array was deleted above, so the grids must be given the new one, or NULL and 0 for
    // an empty list.
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].SetRowOrder(m_pRows, m_nRowCount);
}

// Gives -1 for a row outside the table; ApplySort relies on that when the cursor has no item.
int CQuotePaneWnd::GetRowListIndex(int nRow) const
{
    if (!m_pRows || nRow < 0 || nRow >= m_nRowCount)
        return -1;
    return m_pRows[nRow].nListIndex;
}

// Returns the display row, not the position in the list, or -1. The text must match the ID
// exactly, including case.
int CQuotePaneWnd::FindSymbol(const CString& strSymbol) const
{
    if (!m_pList || !m_pRows)
        return -1;
    for (int r = 0; r < m_nRowCount; ++r)
    {
        CString strID;
        m_pList->GetSymbolIDString(m_pRows[r].nListIndex, strID, FALSE);
        if (strID == strSymbol)
            return r;
    }
    return -1;
}

// Puts the cursor back on the saved symbol wherever the sort has placed it. If the symbol is gone,
// the first row takes over and becomes the saved symbol, and the view returns to the top.
void CQuotePaneWnd::RestoreActiveSymbol()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    const CString strActive = pSettings->GetActiveSymbolID();
    const int nRow = strActive.IsEmpty() ? -1 : FindSymbol(strActive);
    if (nRow >= 0)
    {
        m_nCursorRow = nRow;
    }
    else
    {
        m_nCursorRow = 0;
        m_nCursorGrid = 0;
        CString strFirst;
        if (m_pList && m_nRowCount > 0)
            m_pList->GetSymbolIDString(m_pRows[0].nListIndex, strFirst, FALSE);
        if (!strFirst.IsEmpty())
            pSettings->SetActiveSymbol(strFirst, FALSE, FALSE);
        pSettings->SetScreenStart(0);
    }
    // The saved start may come from a longer list or a taller window.
    ClampScreenStart();
}

// Returns 0 when the title is hidden, so callers can use the result as the top of the grids either
// way.
int CQuotePaneWnd::GetTitleHeight()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !pSettings->GetShowTitle())
        return 0;
    CFontEntry* pFont = pSettings->GetLargerFont(0);
    int nHeight = 0;
    // Measured on a fixed character, not on the list's name, so the layout does not shift when
    // another list is chosen. A height of 20 gives 24 with the margin; without a font 16 stands
    // in.
    if (pFont)
        nHeight = pFont->GetTextExtent(NULL, "國").cy;
    if (nHeight <= 0)
        nHeight = 16;
    return nHeight + 4;
}

// Counts the rows that fit whole into the first grid, which stands for all of them since they have
// equal height. The result is 0 before the grid exists or when the pane is too low, so callers
// must not divide by it untested.
int CQuotePaneWnd::GetRowsPerGrid()
{
    if (!m_grids[0].GetSafeHwnd())
        return 0;
    CRect rc;
    GetClientRect(&rc);
    const int nHeight = rc.Height() - GetTitleHeight();
    if (nHeight <= 0)
        return 0;
    const int n = m_grids[0].GetVisibleRowCount(nHeight);
    return n > 0 ? n : 0;
}

// With a client height of 500, a title of 24, a header of 20 and rows of 22, 20 rows fit and 16
// pixels remain, so 21 rows are painted. This figure serves for loading; scrolling uses the whole
// rows.
int CQuotePaneWnd::GetPaintedRowsPerGrid()
{
    const int R = GetRowsPerGrid();
    CRect rc;
    GetClientRect(&rc);
    const int nRowHeight = m_grids[0].GetSafeHwnd() ? m_grids[0].GetRowHeight() : 0;
    if (nRowHeight <= 0)
        return R;
    // The grid paints the row that its bottom edge cuts as well.
    const int nLeft = rc.Height() - GetTitleHeight() - m_grids[0].GetHeaderHeight() - R * nRowHeight;
    return nLeft > 0 ? R + 1 : R;
}

int CQuotePaneWnd::GetScreenSize()
{
    return GetGridCount() * GetRowsPerGrid();
}

BOOL CQuotePaneWnd::NeedsScrolling()
{
    // With no room for a single row the screen size is 0, so a list with items then counts as
    // needing scrolling.
    return GetScreenSize() < (m_pList ? m_pList->GetCount() : 0);
}

// Tests whether the stored widths together exceed the room in one grid, as each grid shows the
// same columns.
BOOL CQuotePaneWnd::ColumnsOverflow()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    int nSum = 0;
    for (int i = 0; i < pSettings->GetColumnWidthCount(); ++i)
        nSum += (int)pSettings->GetColumnWidths()[i];
    // For a client width of 800 and two grids the room is 382 when scrolling is needed and 398
    // when it is not, so a sum of 390 overflows just in the first case.
    const int nRoom = rc.Width() / GetGridCount() + (NeedsScrolling() ? 0 : 16) - 18;
    return nSum > nRoom;
}

// The lower limit has to come second. With 50 rows, a screen of 20 and a start of 40 the result is
// 30; with 10 rows the first step gives -10, which the second raises to 0.
void CQuotePaneWnd::ClampScreenStart()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    const int nScreen = GetScreenSize();
    int nStart = pSettings->GetScreenStart();
    if (nStart + nScreen > m_nRowCount)
        nStart = m_nRowCount - nScreen;
    if (nStart < 0)
        nStart = 0;
    pSettings->SetScreenStart(nStart);
}

// Collects the symbols named in field 159 of all items, separated by commas, into a list of their
// own. Items without a stock object add nothing. SubscribeRelatedList has to follow, since the map
// still holds positions in the old list.
void CQuotePaneWnd::BuildRelatedList()
{
    if (m_pRelatedList)
    {
        m_pRelatedList->Release();
        m_pRelatedList = NULL;
    }
    // These two fields are what needs the related quotes, so other titles go without the extra
    // list.
    if (!m_pList || !(TitleHasField(159) || TitleHasField(160)))
        return;
    CString strAll;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        CStockKey* pKey = m_pList->GetStockKey(i);
        if (!pKey)
            continue;
        CString strText;
        pKey->GetFieldString(159, strText, 0);
        if (strText.IsEmpty() || strText == "--")
            continue;
        int nStart = 0;
        while (nStart < strText.GetLength())
        {
            int nComma = strText.Find(',', nStart);
            if (nComma < 0)
                nComma = strText.GetLength();
            const CString strID = strText.Mid(nStart, nComma - nStart);
            // The commas on both sides make it a comparison of whole IDs: 12 is not found in
            // "112,700,", while 112 is. Empty pieces between commas are dropped.
            if (!strID.IsEmpty() && ("," + strAll).Find("," + strID + ",") < 0)
                strAll += strID + ",";
            // After the last piece nComma is the text length, so this step ends the loop.
            nStart = nComma + 1;
        }
    }
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (strAll.IsEmpty() || !pMgr)
        return;
    CSymbolListRef ref;
    ref.Set(5, strAll);
    CStockList* pList = NULL;
    if (pMgr->CreateSymbolList(&ref, &pList) && pList)
        m_pRelatedList = pList;
}

// The map is cleared even when there is no list, so that no positions of a released list remain.
// Otherwise it maps each ID to its place in the related list.
void CQuotePaneWnd::SubscribeRelatedList()
{
    m_pRelatedMap->Clear();
    if (!m_pRelatedList)
        return;
    CUIntArray positions;
    for (int i = 0; i < m_pRelatedList->GetCount(); ++i)
    {
        char szID[CStockList::kMaxID + 1];
        if (m_pRelatedList->GetSymbolID(i, szID, FALSE) > 0)
        {
            m_pRelatedMap->AddItem(szID, i);
            positions.Add((UINT)i);
        }
    }
    if (positions.GetSize() > 0)
    {
        m_pRelatedList->Subscribe(&positions, 1);
        m_pRelatedList->FetchSnapshots(&positions, FALSE);
    }
}

// Loads the shown screen with one screen before and one after it, so short scrolling finds its
// quotes ready. bNoSubscribe skips subscribing and fetching; the map and the row model are rebuilt
// in both cases.
void CQuotePaneWnd::LoadVisibleRows(int nStart, BOOL bNoSubscribe)
{
    m_pLoadedMap->Clear();
    CDWordArray indexes;
    if (m_pList && m_pRows)
    {
        const int nScreen = GetScreenSize();
        // With 20 rows a screen, a start of 40 and no cut row this gives rows 20 to 79. At a start
        // of 0 the window begins at 0 and reaches two screens ahead instead.
        int nFirst = nStart - nScreen;
        if (nFirst < 0)
            nFirst = 0;
        // Three screens, and the row that the last grid's bottom edge cuts below them.
        int nCount = 3 * nScreen + GetPaintedRowsPerGrid() - GetRowsPerGrid();
        // Two limits: the count cannot exceed the table, nor can the window run past its end. With
        // 70 rows and a first row of 20, a count of 60 becomes 50.
        if (nCount > m_nRowCount)
            nCount = m_nRowCount;
        if (nFirst + nCount > m_nRowCount)
            nCount = m_nRowCount - nFirst;
        CUIntArray positions;
        for (int r = nFirst; r < nFirst + nCount; ++r)
        {
            const int nIndex = m_pRows[r].nListIndex;
            if (nIndex < 0)
                break;
            char szID[CStockList::kMaxID + 1];
            // A row without an ID is left out of the map but keeps its place in the positions, so
            // the model still has a row for it.
            if (m_pList->GetSymbolID(nIndex, szID, FALSE) > 0)
                m_pLoadedMap->AddItem(szID, nIndex);
            positions.Add((UINT)nIndex);
            indexes.Add((DWORD)nIndex);
        }
        if (!bNoSubscribe && positions.GetSize() > 0)
        {
            m_pList->Subscribe(&positions, 1);
            m_pList->FetchSnapshots(&positions, FALSE);
        }
        CQuoteDataMgr* pMgr = GetQuoteDataMgr();
        // Adds further names for the same items: the spot symbol for type 9 and the raw symbol.
        // One list position can thus be found under up to three IDs.
        for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        {
            const int nIndex = (int)positions[i];
            CStockKey* pKey = m_pList->GetStockKey(nIndex);
            CString strSpot;
            if (pKey && pKey->GetSymbolType() == 9 && m_pList->GetSpotID(strSpot, nIndex) && !strSpot.IsEmpty())
            {
                m_pLoadedMap->AddItem(strSpot, nIndex);
                // Sets up the item's link to its other quote, then updates from it; the order
                // matters because the update follows the link.
                pKey->SetUpInnerValueStockKey(1, pMgr);
                pKey->UpdateOtherQuote();
            }
            char szRaw[CStockList::kMaxID + 1];
            if (m_pList->GetRawSymbol(nIndex, szRaw) && szRaw[0])
                m_pLoadedMap->AddItem(szRaw, nIndex);
        }
    }
    // The widest texts collected so far belong to the rows that were just replaced.
    if (m_pWidthCache)
        m_pWidthCache->Reset();
    // Called without a list or rows as well, which leaves an empty model instead of the old rows.
    FillRowModel(indexes);
}

// Makes a new model each time, so pointers to the previous one must not be kept. It exists even
// without list or title, just without rows, and MeasureColumn then falls back to the captions.
void CQuotePaneWnd::FillRowModel(const CDWordArray& arrIndexes)
{
    delete m_pRowModel;
    m_pRowModel = new CQuoteRowModel;
    m_pRowModel->SetRelatedList(m_pRelatedList);
    m_pRowModel->SetRelatedMap(m_pRelatedMap);
    if (!m_pList || !m_pTitle)
        return;
    m_pRowModel->Build(m_pList, m_pTitle, arrIndexes);
    // The extremes are taken over the built rows, so they come after Build, and are worked out
    // just for titles that show the field.
    if (TitleHasField(161))
        m_pRowModel->ComputeChangeExtremes();
    if (TitleHasField(160))
        m_pRowModel->ComputeValueRatioExtremes();
}

// ---------------------------------------------------------------------------------------------
// Layout and drawing

void CQuotePaneWnd::LayoutChildren(BOOL bStartUp)
{
    // Each step feeds the next: the widths decide whether the columns overflow, that decides about
    // the shift buttons, and buttons and scroll bar decide what is left for the grids. Rows are
    // loaded here at start-up alone; a resize keeps those already loaded.
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    const int W = rc.Width();
    const int H = rc.Height();
    const int nTitle = GetTitleHeight();
    const int nGrids = GetGridCount();
    const int nItems = m_pList ? m_pList->GetCount() : 0;

    // 1. Rows per grid, the screen and the scroll bar.
    RECT rcHeader = {0, 0, 0, 0};
    m_grids[0].GetHeaderRect(&rcHeader);
    const int nHeaderHeight = m_grids[0].GetHeaderHeight();
    const int R = GetRowsPerGrid();
    // When all items fit there is nothing to scroll, so a start left from a smaller window is
    // taken back to 0.
    if (R > 0 && !NeedsScrolling())
        pSettings->SetScreenStart(0);
    ClampScreenStart();
    RecomputeCursorGrid();
    const BOOL bScroll = NeedsScrolling();
    if (bScroll)
        UpdateScrollBar();

    // 2. The rows of the screen.
    if (bStartUp)
        LoadVisibleRows(pSettings->GetScreenStart(), FALSE);

    // 3. Widths.
    DropSortIfMissing();
    // A reference to the array in the settings, so widths written by AutoFitColumns below are seen
    // by the overflow test that follows.
    CUIntArray& widths = pSettings->GetColumnWidths();
    // A zero in the first column means that the widths were not fitted yet. They are marked as
    // provisional and the timer is started, so that they can be refined once quotes have arrived.
    if (widths.GetSize() > 0 && widths[0] == 0)
    {
        pSettings->SetProvisionalWidths(1);
        SetTimer(QUOTE_TIMER_WIDTH, 3000, NULL);
    }
    // The last column is tested too, which catches an array that was filled in part. The size test
    // comes first because an empty array has no last entry.
    if (widths.GetSize() > 0 && (widths[0] == 0 || widths[widths.GetSize() - 1] == 0))
        AutoFitColumns(FALSE);

    // 4. Column-shift buttons.
    IPaneHost* pHost = GetPaneHostOf(this);
    const BOOL bBare = pHost && pHost->IsFullScreenNoBar();
    // In full screen without a bar the strip starts at the right edge itself, outside the visible
    // area, and the grids take the whole width.
    const int xBar = bBare ? W : W - kBarWidth;
    const BOOL bShift = ColumnsOverflow();
    if (bShift)
    {
        // The second button takes the remainder, so an odd height leaves no gap: 21 is split into
        // 10 and 11.
        const int nHalf = nHeaderHeight / 2;
        m_shiftLeft.SetWindowPos(NULL, xBar, nTitle, kBarWidth, nHalf, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_shiftRight.SetWindowPos(NULL, xBar, nTitle + nHalf, kBarWidth, nHeaderHeight - nHalf,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    else
    {
        m_shiftLeft.ShowWindow(SW_HIDE);
        m_shiftRight.ShowWindow(SW_HIDE);
    }

    // 5. Scroll bar and rotation button.
    int nGridWidth = W;
    if (bScroll)
    {
        // Begins below the shift buttons when they are shown, and ends one button height above the
        // bottom, where the rotation button sits.
        const int yTop = bShift ? nTitle + nHeaderHeight : nTitle;
        m_scroll.SetWindowPos(NULL, xBar, yTop, kBarWidth, H - kBarWidth - yTop,
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_rotate.SetWindowPos(NULL, xBar, H - kBarWidth, kBarWidth, kBarWidth,
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_rotate.EnableWindow(TRUE);
        nGridWidth = bBare ? W : W - kBarWidth;
    }
    else
    {
        m_scroll.ShowWindow(SW_HIDE);
        m_rotate.ShowWindow(SW_HIDE);
        // Without a scroll bar the strip is kept free just for the shift buttons.
        if (bShift && !bBare)
            nGridWidth = W - kBarWidth;
    }

    // 6. Grids.
    const int G = nGrids > 0 ? nGridWidth / nGrids : 0;
    // Remembered for Draw, which places the separator lines by it. A width of 784 and three grids
    // give a pitch of 261, with each grid 259 wide and a gap of 2 pixels.
    m_nGridPitch = G;
    const BOOL bWider = W > m_nLastWidth;
    for (int k = 0; k < QUOTE_MAX_GRIDS; ++k)
    {
        // When the pane grows, the rightmost grid moves first, so each one leaves its old place
        // before its left neighbour widens into it. Otherwise they are placed from left to right.
        const int i = bWider ? QUOTE_MAX_GRIDS - 1 - k : k;
        // A row is shown once: only the last grid paints the row its bottom edge cuts.
        m_grids[i].SetPaintsCutRow(i == nGrids - 1);
        if (i < nGrids)
        {
            const int nWidth = G - 2 > 0 ? G - 2 : 0;
            m_grids[i].SetWindowPos(NULL, i * G, nTitle, nWidth, H - nTitle > 0 ? H - nTitle : 0,
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        else
        {
            m_grids[i].ShowWindow(SW_HIDE);
        }
    }
    m_nShownGrids = nGrids;
    (void)rcHeader;
    (void)nItems;

    // 7. Every grid to the current screen.
    for (int g = 0; g < nGrids; ++g)
        UpdateGridWindow(g);
}

void CQuotePaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // A minimised or empty window keeps its old layout and its last real size.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    // Before InitialUpdate there are no list, title or rows to lay out.
    if (m_bStarted)
        LayoutChildren(FALSE);
    EnableShiftButtons();
    // Stored after the layout, which still needs the previous width for its comparison.
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

CString CQuotePaneWnd::GetTitleText()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return CString();
    const CSymbolListRef& ref = pSettings->GetListID();
    const CString strRefText = ref.Format();
    // The formatted reference starts with two characters that are not part of the ID. A text no
    // longer than that gives an empty ID.
    const CString strID = strRefText.GetLength() > 2 ? strRefText.Mid(2) : CString();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : NULL;
    CString strName;
    // The type of the reference decides where the name is looked up. If the list manager is
    // missing, the name stays empty, except for type 4, whose text comes from the resources.
    switch (ref.m_nType)
    {
    case 1:
        if (pLists)
            pLists->GetOVSymbolListName(strID, strName, 1);
        break;
    case 2:
        if (pLists)
            pLists->GetGroupName(1, strID, strName, 1);
        break;
    case 3:
        if (pLists)
            pLists->GetGroupName(3, strID, strName, 1);
        break;
    case 4:
        strName = LoadResText(46003);
        break;
    case 6:
        if (pLists)
            pLists->GetOVSymbolListName(strID, strName, 6);
        break;
    // Other types show the default list: a fixed text with the list's name in brackets. A negative
    // index or a failed lookup leaves the name empty.
    default:
        if (pLists)
        {
            COVSymbolListInfo info;
            const int nIndex = pLists->GetDefaultListIdx();
            if (nIndex >= 0 && pLists->GetOVSymbolListInfo(nIndex, &info, 1))
                strName.Format("%s(%s)", (LPCTSTR)LoadResText(40039), (LPCTSTR)info.strName);
        }
        break;
    }
    return strName;
}

// Paints what the children do not cover: background, title and separators. The device context
// belongs to the caller, so font, text colour and background mode are put back afterwards.
void CQuotePaneWnd::Draw(CDC* pDC)
{
    if (!pDC)
        return;
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = m_pColorSet ? m_pColorSet : GetFrameColorSet(this);
    pDC->FillSolidRect(&rc, pColors ? pColors->GetColor(20) : RGB(0, 0, 0));
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    const int nTitle = GetTitleHeight();
    if (pSettings->GetShowTitle() && nTitle > 0)
    {
        CFontEntry* pFont = pSettings->GetLargerFont(0);
        // Without a usable font the one already selected stays, and pOld remains NULL so that
        // nothing is restored.
        CFont* pOld = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : NULL;
        const int nMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(pColors ? pColors->GetColor(21) : RGB(255, 255, 255));
        CRect rcTitle(rc.left + 2, rc.top, rc.right, rc.top + nTitle);
        // DT_NOPREFIX draws an ampersand in a list name as it is, instead of underlining the next
        // letter.
        pDC->DrawText(GetTitleText(), &rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nMode);
        if (pOld)
            pDC->SelectObject(pOld);
    }
    IPaneHost* pHost = GetPaneHostOf(this);
    const BOOL bBare = pHost && pHost->IsFullScreenNoBar();
    const COLORREF clrLine = pColors ? pColors->GetColor(bBare ? 2 : 0) : RGB(128, 128, 128);
    const int nGrids = GetGridCount();
    for (int i = 1; i < nGrids; ++i)
    {
        // The line falls into the gap between two grids: at a pitch of 261 the first grid ends at
        // pixel 258 and the line stands at 259.
        const int x = i * m_nGridPitch - 2;
        pDC->FillSolidRect(x, nTitle, 1, rc.bottom - nTitle, clrLine);
    }
}

// ---------------------------------------------------------------------------------------------
// Pane operations

void CQuotePaneWnd::ApplyModeSettings(CModeData* pSettings)
{
    // Settings of another class are ignored, as is a call on a pane that has none of its own yet.
    CQuoteModeData* pNew = DYNAMIC_DOWNCAST(CQuoteModeData, pSettings);
    CQuoteModeData* pCurrent = GetSettings();
    if (!pNew || !pCurrent)
        return;
    ApplySettings(pCurrent, pNew);
    Invalidate();
}

void CQuotePaneWnd::OnViewActivate(BOOL bActive)
{
    CPaneWnd::OnViewActivate(bActive);
    OnPageActivate(bActive);
}

void CQuotePaneWnd::OnPageActivate(BOOL bActive)
{
    // The grids' change timers are switched with the page, so they are off while it is inactive.
    for (int g = 0; g < GetGridCount(); ++g)
        m_grids[g].EnableChangeTimer(bActive);
}

BOOL CQuotePaneWnd::GetSymbol(CString& strSymbol)
{
    // The cursor is a display row and has to go through m_pRows to reach the list. On FALSE the
    // caller's string is left unchanged.
    if (!m_pList || !m_pRows || m_nCursorRow < 0 || m_nCursorRow >= m_nRowCount)
        return FALSE;
    m_pList->GetSymbolIDString(m_pRows[m_nCursorRow].nListIndex, strSymbol, FALSE);
    return TRUE;
}

CStockList* CQuotePaneWnd::GetSymbolList()
{
    // This is the reference the pane itself holds. LoadSymbolList and OnDestroy release it, so the
    // pointer must not be kept across those calls.
    return m_pList;
}

BOOL CQuotePaneWnd::WantsKey(UINT)
{
    return FALSE;
}

LRESULT CQuotePaneWnd::AcceptSymbol(LPCTSTR pszSymbol)
{
    int nPos = 0;
    // Tells whether the symbol is in the list; the position found is discarded and the cursor does
    // not move.
    return (m_pList && pszSymbol && m_pList->FindSymbol(pszSymbol, &nPos)) ? TRUE : FALSE;
}

BOOL CQuotePaneWnd::IsVolumeLineColumn(CColumnTitle* pTitle, int, int nColumn) const
{
    // Looks at the first line alone, whichever line was asked about, and applies just to titles
    // with more than one line.
    return pTitle && pTitle->GetLineCount() > 1 && pTitle->GetFieldID(0, nColumn) == 51;
}

void CQuotePaneWnd::OpenTrendPage(CStockKey* pStock, CStockList* pList)
{
    // The stock passed in serves just to publish the context, before the page opens. The page
    // itself opens for the symbol under the cursor, so the cursor has to be on the wanted row by
    // then.
    if (pStock)
        PublishSymbolContext(pStock, pList);
    CString strSymbol;
    if (!GetSymbol(strSymbol))
        return;
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->OpenSystemPage(strSymbol, 1, 51);
}


// ---------------------------------------------------------------------------------------------
// Children notifications

BOOL CQuotePaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The grids use the header as a carrier of two numbers, with the notification in wParam, where
    // WM_NOTIFY normally has a control ID. The GRIDN values must therefore not match the ID of a
    // child that sends ordinary notifications.
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    switch ((int)wParam)
    {
    case GRIDN_HEADERCLICK:
        OnHeaderClick((int)pHdr->idFrom, (int)pHdr->code);
        *pResult = 0;
        return TRUE;
    case GRIDN_DRAGSTATE:
        OnDividerDrag(pHdr->code != 0);
        *pResult = 0;
        return TRUE;
    case GRIDN_ROWDOWN:
        OnCellClick((int)pHdr->idFrom, (int)pHdr->code);
        *pResult = 0;
        return TRUE;
    case GRIDN_DRAGDONE:
        // Here code carries the column and idFrom the new width.
        OnColumnResized((int)pHdr->code, (int)pHdr->idFrom);
        *pResult = 0;
        return TRUE;
    case GRIDN_DIVIDERDBLCLK:
        FitColumnToContent((int)pHdr->code);
        *pResult = 0;
        return TRUE;
    // Anything else, including ordinary control notifications, goes to the base class.
    default:
        break;
    }
    return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void CQuotePaneWnd::OnDestroy()
{
    // Children are destroyed while the pane object is still whole. Each handle is tested first,
    // because OnCreate can stop before all of them exist.
    CPaneWnd::OnDestroy();
    if (m_scroll.GetSafeHwnd())
        m_scroll.DestroyWindow();
    if (m_rotate.GetSafeHwnd())
        m_rotate.DestroyWindow();
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        if (m_grids[g].GetSafeHwnd())
            m_grids[g].DestroyWindow();
    // The window handle is still valid during WM_DESTROY, so the timers can be stopped here.
    KillTimer(QUOTE_TIMER_ROTATE);
    KillTimer(QUOTE_TIMER_LINE);
    KillTimer(QUOTE_TIMER_WIDTH);
    // Set to NULL after freeing, because the destructor frees the same members and methods called
    // in between test them.
    delete[] m_pRows;
    m_pRows = NULL;
    m_nRowCount = 0;
    if (m_pList)
    {
        m_pList->Release();
        m_pList = NULL;
    }
    if (m_pRelatedList)
    {
        m_pRelatedList->Release();
        m_pRelatedList = NULL;
    }
}
