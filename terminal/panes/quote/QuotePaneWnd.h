// CQuotePaneWnd: the pane of mode 4, the quote table of a symbol list: the list's rows over one to
// five grids side by side, kept live from the market data, with paging, rotation, sorting and
// column widths. Created by class name from the mode table.
#pragma once

#include <afxcmn.h>

#include <map>
#include <vector>

#include "ColumnShiftButton.h"
#include "FlatScrollbar.h"
#include "OVTwoStateBtn.h"
#include "PaneWnd.h"
#include "QuoteGridWnd.h"
#include "QuoteNotice.h"
#include "SortDialogs.h"

class CColorSet;
class CColumnTitle;
class CTickBARowList;
class CFontEntry;
class CQuoteModeData;
class CQuoteRowModel;
class CStockKey;
class CStockTable;

// Child ids, timers and messages of the pane.
enum
{
    IDC_QUOTE_GRID_FIRST = 8050,
    IDC_QUOTE_GRID_LAST = 8054,
    IDC_QUOTE_ROTATE = 8057,
    IDC_QUOTE_SCROLL = 8058,
    IDC_QUOTE_SHIFT_LEFT = 8068,
    IDC_QUOTE_SHIFT_RIGHT = 8069,
    QUOTE_TIMER_WIDTH = 1,
    QUOTE_TIMER_ROTATE = 8060,
    QUOTE_TIMER_LINE = 8061,
    QUOTE_MAX_GRIDS = 5
};

#define WM_QUOTE_SYNC_SYMBOL 0x601
#define WM_QUOTE_LIST_CHANGE 0x602
#define WM_QUOTE_COLOR_CHANGE 0x604
#define WM_QUOTE_REFRESH 0x605
#define WM_QUOTE_LIST_TEXT 0x608
#define WM_QUOTE_SERVICE_NOTIFY 0x46e

// The pane's menu and commands.
#define IDR_QUOTE_MENU 8101
enum
{
    ID_QUOTE_SHOW_TITLE = 7502,
    ID_QUOTE_SHOW_HEADER = 7503,
    ID_QUOTE_SHOW_UPDOWN = 7505,
    ID_QUOTE_SHOW_SUTTLE = 7506,
    ID_QUOTE_COLUMNS_FIRST = 8002,
    ID_QUOTE_COLUMNS_LAST = 8006,
    ID_QUOTE_AUTO_WIDTH = 8007,
    ID_QUOTE_EDIT_SYMBOLS = 8008,
    ID_QUOTE_SETTINGS = 6115,
    ID_QUOTE_ADD_TO_LIST = 6118,
    ID_QUOTE_RESTORE = 6121,
    ID_QUOTE_RESTORE_POST = 6122,
    ID_QUOTE_PREV_SYMBOL = 6204,
    ID_QUOTE_NEXT_SYMBOL = 6205
};
#define WM_QUOTE_SORT_END 0x5aa

// One row of the display order: the list item shown, its sort key and sort text.
struct QuoteRowRecord
{
    int nListIndex;
    double dSortKey;     // -2147483648.0: no value
    char szSortText[264];
};
#define QUOTE_SORT_NOVALUE (-2147483648.0)

class CQuotePaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CQuotePaneWnd)
public:
    CQuotePaneWnd();
    ~CQuotePaneWnd() override;

    // Pane operations.
    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    void ApplyModeSettings(CModeData* pSettings) override;
    void OnViewActivate(BOOL bActive) override;
    BOOL GetSymbol(CString& strSymbol) override;
    CStockList* GetSymbolList() override;
    BOOL WantsKey(UINT nMsg) override;
    LRESULT AcceptSymbol(LPCTSTR pszSymbol) override;
    // The page view's activation notice: the grids' change timers run while the page is active.
    void OnPageActivate(BOOL bActive);

    // What the grids ask of their pane. The settings are the cell record's of mode 4, or those
    // given with SetSettings (a pane outside a page; not owned).
    CQuoteModeData* GetSettings() const;
    void SetSettings(CQuoteModeData* pSettings) { m_pOwnSettings = pSettings; }
    CQuoteRowModel* GetRowModel() const { return m_pRowModel; }
    CColumnTitle* GetColumnTitle() const { return m_pTitle; }
    CColorSet* GetColorSet() const { return m_pColorSet; }
    CFontEntry* GetTextFont() const { return m_pTextFont; }
    CFontEntry* GetDigitFont() const { return m_pDigitFont; }
    CTickBARowList* GetWidthCache() const { return m_pWidthCache; }
    int GetSortField() const { return m_nSortField; }
    int GetSortState() const { return m_nSortState; }
    BOOL IsVolumeLineColumn(CColumnTitle* pTitle, int nLine, int nColumn) const;
    void OpenTrendPage(CStockKey* pStock, CStockList* pList);
    void ShowRowMenu(CWnd* pGrid, CPoint ptGrid, int nRow, CPoint ptScreen);

    // State, for tests and the grids.
    CQuoteGridWnd* GetGrid(int nIndex) { return (nIndex >= 0 && nIndex < QUOTE_MAX_GRIDS) ? &m_grids[nIndex] : NULL; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    COVTwoStateBtn& GetRotateButton() { return m_rotate; }
    CColumnShiftButton& GetShiftButton(int nRight) { return nRight ? m_shiftRight : m_shiftLeft; }
    int GetRowCount() const { return m_nRowCount; }
    const QuoteRowRecord* GetRowMap() const { return m_pRows; }
    int GetCursorRow() const { return m_nCursorRow; }
    int GetCursorGrid() const { return m_nCursorGrid; }
    int GetDisplayedLine() const { return m_nLine; }
    int GetRowsPerGrid();
    // The rows a grid paints: the whole rows and the one its bottom edge cuts.
    int GetPaintedRowsPerGrid();
    int GetScreenSize();
    int GetGridCount() const;
    int GetTitleHeight();
    int GetGridPitch() const { return m_nGridPitch; }
    BOOL NeedsScrolling();
    BOOL ColumnsOverflow();
    // The list's display name for the title bar.
    CString GetTitleText();
    // The item at the row of the display order; -1 outside.
    int GetRowListIndex(int nRow) const;

    // Navigation (keys, cursor), also used by the edit dialog.
    BOOL MoveCursorUp(CString& strSymbol, int& nRow, int& nCount);
    BOOL MoveCursorDown(CString& strSymbol, int& nRow, int& nCount);

    // Loading.
    void ReloadList(BOOL bResetCursor);
    void ResetColumns();
    BOOL ApplySettings(CQuoteModeData* pCurrent, CQuoteModeData* pNew);

    // ---- Sorting and column widths (QuotePaneSort.cpp) ----
    void SortBy(int nField, BOOL bClick);
    void ApplySort(int nField, CQuoteModeData* pSettings);
    // A progress notice of the background load: total, done, job, finished flag.
    void OnSortProgress(const CQuoteNotice& notice);
    void ComputeStockValueRatio(int nListIndex, CString& strText, double& dValue);
    BOOL AutoFitColumns(BOOL bForce);
    BOOL FitColumnWidths(CFontEntry* pFont, BOOL bForce);
    int MeasureColumn(int nLine, int nColumn, CFontEntry* pFont);
    int MeasureHeader(int nLine, int nColumn);
    int MeasureCellText(int nField, const CString& strText);
    BOOL FitColumnToContent(int nColumn);
    BOOL FitWidthsFromCache();
    // Grid notifications 8063 (header click), 8064 (drag state), 8066 (drag done), 8067 (divider double click).
    void OnHeaderClick(int nGridID, int nColumn);
    void OnDividerDrag(BOOL bStart);
    void OnColumnResized(int nColumn, int nWidth);
    // A tick of timer 1 (automatic width).
    void OnWidthTimer();
    void* GetBackgroundJob() const { return m_hJob; }
    afx_msg LRESULT OnSortProgressEnd(WPARAM wParam, LPARAM lParam);
    // ---- end of sorting and column widths ----

    // ---- Menus, commands and list editing (QuotePaneCmds.cpp) ----
    // The edit operations of the user's list (dialog 350 and the keys); each answers the symbol
    // at the cursor, the cursor row and the item count, and TRUE when the list changed.
    BOOL DeleteActiveSymbol(CString& strSymbol, int& nRow, int& nCount);
    BOOL InsertSymbolBefore(LPCTSTR pszSymbol, CString& strSymbol, int& nRow, int& nCount);
    BOOL InsertSymbolAfter(LPCTSTR pszSymbol, CString& strSymbol, int& nRow, int& nCount);
    BOOL ReplaceActiveSymbol(LPCTSTR pszSymbol, CString& strSymbol, int& nRow, int& nCount);
    BOOL IsUserList() const;
    BOOL IsRotationPaused() const { return m_bRotationPaused; }
    int GetMenuItem() const { return m_nMenuItem; }
    // Menu 8101's first submenu as the pane tracks it (6121 out on a page without system
    // defaults); *phLoaded is the loaded menu that the caller destroys.
    HMENU BuildPaneMenu(HMENU* phLoaded);
    // ---- end of menus, commands and list editing ----

    // ---- Printing and output drawing (QuotePanePrint.cpp) ----
    BOOL GetPrintScale(int* pScale) override;
    int CountPrintPages(int nScale, int nLeft, int nTop, int nRight, int nBottom, BOOL bPreview, int nReserved) override;
    int DrawForOutput(CDC* pDC, int nScale, int nPage, int nLeft, int nTop, int nWidth, int nHeight) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void DrawPaneImage(CDC* pDC, int nScale);
    // The print tables, for tests.
    int GetPrintRowsPerPage() const { return m_nPrintRowsPerPage; }
    int GetPrintRowPages() const { return m_nPrintRowPages; }
    int GetPrintGroupCount() const { return (int)m_printGroupStarts.size() - 1; }
    const std::vector<int>& GetPrintGroupStarts() const { return m_printGroupStarts; }
    const std::vector<int>& GetPrintWidths() const { return m_printWidths; }
    int GetPrintRowCount() const { return (int)m_printRows.size(); }
    // The colour count that decides the print colours (the page view's printer's; 0: many).
    void SetPrintColorCount(int nColors) { m_nPrintColors = nColors; }
    COLORREF GetPrintUpColor() const { return m_crPrintUp; }
    COLORREF GetPrintDownColor() const { return m_crPrintDown; }
    // ---- end of printing and output drawing ----

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSyncSymbol(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToggleRotation();
    afx_msg void OnShiftLeft();
    afx_msg void OnShiftRight();
    // Menus and commands.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnShowTitle();
    afx_msg void OnShowHeader();
    afx_msg void OnToggleGridOption(UINT nID);
    afx_msg void OnUpdateToggle(CCmdUI* pCmdUI);
    afx_msg void OnColumns(UINT nID);
    afx_msg void OnUpdateColumns(CCmdUI* pCmdUI);
    afx_msg void OnAutoColumnWidth();
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnSettings();
    afx_msg void OnRestoreDefaults();
    afx_msg void OnAddToWatchList();
    afx_msg void OnEditSymbols();
    afx_msg void OnUpdateEditSymbols(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHasItems(CCmdUI* pCmdUI);
    afx_msg void OnPrevNextSymbol(UINT nID);
    DECLARE_MESSAGE_MAP()

    // The lists are saved and their change announced to every window of the login service.
    void SaveAndAnnounceLists();
    // The settings sheet on the working copy; TRUE when it ended with OK (the copy then holds
    // the sheet's values).
    virtual BOOL RunSettingsSheet(CQuoteModeData& copy);
    void OnDeleteKey();
    BOOL InsertSymbol(LPCTSTR pszSymbol, BOOL bBefore, CString& strSymbol, int& nRow, int& nCount);
    void RemoveRowRecord(int nRow);
    BOOL InsertRowRecord(int nRow, int nListIndex);
    void HandRowsToGrids();
    void GetEditState(CString& strSymbol, int& nRow, int& nCount);
    // The typed symbol trimmed; TRUE when it may go into the user's list. One already listed gets
    // the cursor and message 35074 instead.
    BOOL TakeTypedSymbol(LPCTSTR pszSymbol, CString& strID);
    void AfterRowsChanged(BOOL bStartUp);

    // Printing.
    void ResetPrintState();
    int PlanPrintColumns(int nPageWidth, int nScale);
    void CollectPrintData();
    void CollectPrintRow(CDC* pDC, int nListIndex);
    void PrintCell(CDC* pDC, const CRect& rc, int nField, int nRow, const CString& strText);
    // The change cell: "--" without a value or below -100000, "0.00" for 0, else the text in a
    // band as high as the font, coloured by its sign, with a triangle when bMarks.
    void PrintChangeCell(CDC* pDC, const CRect& rc, long v, const CString& strText, BOOL bMarks, COLORREF crUp,
                         COLORREF crDown);
    void DrawScreenImage(CDC* pDC, int nScale, BOOL bAlwaysArrows);

    // Loading and layout.
    void CreateFonts();
    void LoadSymbolList();
    void LoadColumnTitle();
    void DecideFixedColumns();
    int GetDefaultFirstColumn() const;
    void ApplyGridSettings(BOOL bFull);
    void SetRowHeights();
    void BuildRowMap();
    void RestoreActiveSymbol();
    int FindSymbol(const CString& strSymbol) const;
    void ClampScreenStart();
    void BuildRelatedList();
    void SubscribeRelatedList();
    void LoadVisibleRows(int nStart, BOOL bNoSubscribe);
    void FillRowModel(const CDWordArray& arrIndexes);
    void LayoutChildren(BOOL bStartUp);
    void DropSortIfMissing();
    BOOL TitleHasField(int nField) const;
    void StartLineTimer();

    // Navigation.
    void SelectCell(int nRow, int nGrid);
    void UpdateGridWindow(int nGrid);
    void RecomputeCursorGrid();
    void ShowCursorScreen();
    void ScrollCursorIntoView();
    void ScrollToCursor();
    void UpdateScrollBar();
    void OnCursorChanged(BOOL bPageChanged, BOOL bSync);
    void HandOverCursorSymbol();
    void MoveToNeighbourGrid(int nGrid);
    void EnableShiftButtons();
    void OnCellClick(int nGridID, int nRow);
    BOOL IsOnActivePage();
    BOOL TimerGuardsPass();

    // Live data.
    void UpdateRelatedRows(const CUIntArray& hits);
    void RedrawListRows(int nEvent, const CUIntArray& hits, BOOL bPriceChanged);
    // Every place (grid, row) where the item is painted now, the rows the grids' bottom edges
    // cut included.
    void FindShownRows(int nListIndex, std::vector<std::pair<int, int>>& places) const;
    void StartOver();

    CQuoteRowModel* m_pRowModel;
    CStockList* m_pList;
    CStockList* m_pRelatedList;
    CColumnTitle* m_pTitle;
    QuoteRowRecord* m_pRows;
    int m_nRowCount;
    CStockTable* m_pLoadedMap;
    CStockTable* m_pRelatedMap;
    int m_nSortField;
    int m_nLastSortField;
    int m_nSortState;
    int m_nMenuItem;
    int m_nLastWidth;
    int m_nLastHeight;
    CSortProgressDlg* m_pSortDlg;
    void* m_hJob;
    CFlatScrollbar m_scroll;
    CQuoteGridWnd m_grids[QUOTE_MAX_GRIDS];
    COVTwoStateBtn m_rotate;
    CColumnShiftButton m_shiftLeft;
    CColumnShiftButton m_shiftRight;
    CToolTipCtrl m_tips;
    CFontEntry* m_pTextFont;
    CFontEntry* m_pDigitFont;
    CColorSet* m_pColorSet;
    int m_nCursorRow;
    int m_nCursorGrid;
    int m_nLine;
    BOOL m_bDividerDrag;
    BOOL m_bKeyScroll;
    BOOL m_bRotationPaused;
    BOOL m_bWidthCheckPending;
    int m_nFixedColumns;
    int m_nTimerCount;
    CTickBARowList* m_pWidthCache;
    int m_nGridPitch;
    int m_nShownGrids;
    BOOL m_bStarted;
    CQuoteModeData* m_pOwnSettings;

    // Print tables (rebuilt by each preparation).
    struct PrintValues
    {
        long v[3];
        CString strText;
    };
    int m_nPrintItems;
    int m_nPrintRowsPerPage;
    int m_nPrintRowPages;
    int m_nPrintLineHeight;
    int m_nPrintColors;
    BOOL m_bPrintPreview;
    std::vector<int> m_printWidths;
    std::vector<int> m_printGroupStarts;
    std::vector<int> m_printFields;
    std::vector<std::vector<CString>> m_printRows;
    std::vector<std::map<int, PrintValues>> m_printValues;
    COLORREF m_crPrintUp;
    COLORREF m_crPrintDown;
};
