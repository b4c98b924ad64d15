#pragma once
// CNewsTitleWnd: the upper child of the news split window: a strip naming the chosen providers
// and filters (with the pane's show-title flag), the headline grid below it, a flat scroll bar
// and the latest-news button. CNewsTitleGridWnd: the grid of ">>", time and title columns over
// the pane's news list, with its navigation codes, hover underline and tool tips.
#include "ColumnGridWnd.h"
#include "FlatScrollbar.h"
#include "KNRecords.h"
#include "NewsChildWnd.h"
#include "OVIconButton.h"

#include <vector>

class CFontEntry;
class CNewsList;
class CNewsModeData;
class INewsChildHost;

class CNewsTitleGridWnd : public CColumnGridWnd
{
public:
    enum { kTimerID = 9083, kTipMax = 80 };

    CNewsTitleGridWnd();
    ~CNewsTitleGridWnd() override;

    virtual CNewsModeData* GetModeData();

    // The navigation codes 1 to 12; the result of code 10 tells whether only a repaint was needed.
    BOOL Navigate(int nCode, int nPos = 0);
    int GetSelected() const { return m_nSel; }
    int GetFirstShown() const { return m_nFirst; }
    int GetHoverRow() const { return m_nHover; }
    void SetHoverRow(int nRow);
    BOOL IsFocused() const { return m_bFocused; }
    void SetFocused(BOOL bFocused);
    void SetSelected(int nItem);
    const NewsHeadline& GetSelectedRecord() const { return m_selRecord; }
    const NewsHeadline& GetFirstRecord() const { return m_firstRecord; }
    // After the list changed: selection and first shown found again by their records (0 when gone).
    void FindAgain();
    void ClearState();
    void ZeroRecords();
    int GetItemCount();
    int GetWholeRows();
    // The row (relative) whose kept time or title rectangle holds the point; -1 none.
    int HitTestRow(CPoint point) const;
    // The row band at a point; -1 outside the rows of items.
    int RowAtPoint(CPoint point);
    // "--/-- --:--" with the record's month, day, hour and minute.
    static CString FormatTime(const NewsHeadline& record);
    static CString HeadlineText(const NewsHeadline& record);
    CString GetTipText(int nItem);

    int GetTextHeight() override;
    int GetRowHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void MeasureText();
    void HideTip();

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CNewsList* GetList();
    INewsChildHost* GetHost();
    CFontEntry* GetRowFont();
    COLORREF Color(int nEntry, COLORREF clrDefault);
    void ReadSelected();
    void SetFirst(int nItem);
    void RedrawItem(int nItem);

    int m_nSel;
    int m_nFirst;
    int m_nHover;
    NewsHeadline m_selRecord;
    NewsHeadline m_firstRecord;
    BOOL m_bFocused;
    std::vector<CRect> m_markRects;
    std::vector<CRect> m_timeRects;
    std::vector<CRect> m_titleRects;
    int m_nTextHeight;
    char m_szTip[kTipMax + 1];
    WCHAR m_wszTip[kTipMax + 1];
};

class CNewsTitleWnd : public CNewsChildWnd
{
    DECLARE_DYNCREATE(CNewsTitleWnd)
public:
    enum { kButtonID = 9073, kScrollID = 9074, kGridID = 9075, kButtonBitmap = 57, kButtonImage = 8 };

    CNewsTitleWnd();
    ~CNewsTitleWnd() override;

    virtual void Print(CDC* pDC, int nScale);
    virtual CNewsTitleGridWnd* CreateGrid();
    virtual int GetTitleHeight();

    void RecalcLayout() override;
    void Refresh() override;
    int GetMinHeight() override;
    void OnNewsUpdated(BOOL bRepaint) override;
    void ClearNews() override;
    void OnColorChange() override;
    void OnActivated() override;

    void OnNewItems(CNewsList* pList);
    void ReloadList();
    int GetSelectedFromRecord();
    int GetFirstShown();
    int GetVisibleRows();
    void SetGridFocused(BOOL bFocused);
    void AppendTitleHtml(CString& strHtml);
    void AppendRowsHtml(CString& strHtml);
    CString GetTitleText();

    // Opens an item: type 1 in the reading bar, type 2 in the pane's detail.
    void OpenItem(int nItem);
    // The double click on the grid's selected item.
    void OnGridDblClk(int nItem);
    void OnGridClick(int nItem);

    CNewsTitleGridWnd* GetGrid() const { return m_pGrid; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    COVIconButton& GetLatestButton() { return m_button; }
    int GetLastOpened() const { return m_nLastOpened; }
    void UpdateScrollBar();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLatestNews();
    DECLARE_MESSAGE_MAP()

    void DrawTitle(CDC* pDC);
    void LayoutColumns();
    void Layout();
    // Runs a code and repaints the strip when the first shown row moved.
    void RunCode(int nCode, int nPos = 0);

    COVIconButton m_button;
    CToolTipCtrl m_tip;
    CFlatScrollbar m_scroll;
    CNewsTitleGridWnd* m_pGrid;
    int m_nLastOpened;
};
