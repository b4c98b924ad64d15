#pragma once
// CSignalQuoteWnd: the signal pane's quote list: one row per hit of the pane's conditions,
// newest first, in eight columns (time, symbol, price, change, change %, tick volume, total
// volume, message) from its CSignalQuoteStore. The symbol name is underlined under the mouse,
// a click sends it to the page and a right click opens the pane's menu for it; a tooltip lists a
// row's shown values; a flat scroll bar (9183) and the "最新一則訊息" button (9184) above it
// scroll the rows when they do not fit.
#include "ColumnGridWnd.h"
#include "FlatScrollbar.h"
#include "OVIconButton.h"
#include "SignalQuoteStore.h"

#include <afxcmn.h>

class CFontEntry;
class CSignalPaneWnd;

class CSignalQuoteWnd : public CColumnGridWnd
{
public:
    enum
    {
        kColumns = 8,
        IDC_SCROLLBAR = 9183,
        IDC_LATEST = 9184,
        kBarWidth = 16,
        kHotTimer = 3,
        kHotTimerPeriod = 500,
        kLatestBitmap = 57,
        kLatestImage = 8
    };
    // Scroll commands (keys, the scroll bar, the wheel and the button).
    enum
    {
        ScrollKeyLineUp = 1,
        ScrollKeyLineDown = 2,
        ScrollKeyPageUp = 3,
        ScrollKeyPageDown = 4,
        ScrollPageUp = 5,
        ScrollPageDown = 6,
        ScrollLineUp = 7,
        ScrollLineDown = 8,
        ScrollToPosition = 9,
        ScrollFirst = 11,
        ScrollLast = 12
    };

    CSignalQuoteWnd();
    ~CSignalQuoteWnd() override;

    // The grid, its scroll bar and the button with its tooltip; 0, or -1 when a window fails.
    int Create(CWnd* pParent, RECT rect, UINT nID);

    // Called by the pane.
    void SetConditionList(CStockList* pList);
    void AttachConditions(CStockList* pList) { m_store.SetConditionList(pList); }
    void ReloadSettings();
    void ReloadWatchList() { m_store.ReloadWatchList(); }
    void Refill();
    void Reset();
    void SetFilter(int nFilter);
    void ApplyFilter(int nFilter);
    BOOL AddHit(int nCondition, int nTick, int nKind);
    BOOL OnConditionHit(int nCondition);
    void OnConditionsChanged(const CUIntArray& conditions, int nKind, int nMode);
    void UpdateRowHeight();
    void OnFontChanged();
    void OnColorSetChanged();
    void PrintControls(CDC* pDC, int nScale);
    void RebuildColumns();
    void UpdateScrollBars();
    void Scroll(int nCommand, int nPos);
    void TrackHotRow(int x, int y);

    int GetFilter() const { return m_nFilter; }
    int GetTopRow() const { return m_nTopRow; }
    int GetCurrentRow() const { return m_nCurrentRow; }
    void SetCurrentRow(int nRow) { m_nCurrentRow = nRow; }
    int GetHotRow() const { return m_nHotRow; }
    // The list can scroll: more records than whole visible rows.
    BOOL CanScroll();
    CSignalQuoteStore& GetStore() { return m_store; }
    CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
    COVIconButton& GetLatestButton() { return m_latest; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    const SCROLLINFO& GetLastScrollInfo() const { return m_scrollInfo; }
    // The tooltip text of a tool id (visible row × 1000 + column); empty without a record.
    CString BuildTipText(int nTool);
    // The record's symbol name is under the client point; its visible row in *pRow.
    BOOL NameAt(CPoint point, int* pRow, RECT* pCell);

    // The grid's virtual operations.
    void LayoutColumns() override;
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    int GetTextHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;
    int GetRowHeight() override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    CSignalPaneWnd* GetPane() const;
    CSignalModeData* GetModeData() const;
    CFontEntry* GetFontEntry(int nKind) const;
    BOOL IsBare() const;
    void UpdateNameSample();
    void CloseToolTip();
    void SetHotRow(int nRow);
    void RepaintHotCell(int nRow);
    // The sample width of a column in its font.
    int SampleWidth(CDC* pDC, int nColumn);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLatest();
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    char* m_pszTipA;
    wchar_t* m_pszTipW;
    int m_nCurrentRow;
    int m_nTopRow;
    int m_nHotRow;
    int m_nFilter;
    CToolTipCtrl m_toolTip;
    CSignalQuoteStore m_store;
    CFlatScrollbar m_scrollBar;
    COVIconButton m_latest;
    CString m_strMessageSample;
    CString m_strNameSample;
    SCROLLINFO m_scrollInfo;
};
