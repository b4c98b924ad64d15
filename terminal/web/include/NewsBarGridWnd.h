#pragma once
// CNewsBarGridWnd: the news bar's headline grid. One row per headline of the bar's list, a time
// column ("MM/DD hh:mm") and the headline, the hovered headline underlined in the mouse-over
// colour with a tooltip of its date, time and text, keyboard and scroll-bar navigation, and a
// click that opens the headline in the main frame's news reading bar. It finds the bar's list
// and font through its parent chain (grid -> CNewsBarTitleWnd -> CNewsBarWnd).
#include "ColumnGridWnd.h"
#include "NewsCage.h"

#include <vector>

class CFontEntry;
class CNewsBarWnd;

class CNewsBarGridWnd : public CColumnGridWnd
{
public:
    enum
    {
        HoverTimer = 9083,
        HoverPeriod = 300,
        TipBase = 100,
        MaxTipText = 80
    };
    // Navigate codes.
    enum
    {
        NavPrevious = 1,
        NavNext = 2,
        NavPageUp = 3,
        NavPageDown = 4,
        NavSelectPageUp = 5,
        NavSelectPageDown = 6,
        NavLineUp = 7,
        NavLineDown = 8,
        NavThumb = 9,
        NavLatest = 11
    };

    CNewsBarGridWnd();
    ~CNewsBarGridWnd() override;

    // The grid window, header hidden, the hover timer running; FALSE when it was not made.
    BOOL CreateGrid(CWnd* pParent, RECT rect, UINT nID);

    BOOL Navigate(int nCode, int nPos = 0);
    // Shows the item in the news reading bar of the grid's main frame; FALSE when it is not there.
    BOOL OpenItem(int nIndex);
    // After the bar replaced its list: the selection and the first visible item found again by
    // their records (0 when gone), each only when it was not 0. TRUE when either changed.
    BOOL RestorePosition();
    void ResetState();
    void SetTop(int nIndex);
    void SetSelection(int nIndex);
    void KeepInView(int nHeight);
    void ForgetRecords();
    // The recorded cell rectangles sized to the visible rows and emptied.
    void ClearRecordedRects();
    // The text height measured again in the bar's font.
    void MeasureTextHeight();

    int GetTop() const { return m_nTop; }
    int GetSelection() const { return m_nSel; }
    int GetHoverRow() const { return m_nHover; }
    const NewsHeadline& GetCurrentRecord() const { return m_current; }
    int GetItemCount() const;
    // First visible item + row of the first recorded rectangle holding the point; -1 when none.
    int HitTestItem(CPoint point) const;
    // "MM/DD hh:mm headline" of an item, trailing spaces removed, cut to 80 bytes at a whole
    // character; empty when the item is not there.
    CString GetItemTip(int nItem) const;

    // "--/-- --:--" with the record's month, day, hour and minute; ends at the first empty byte.
    static CString FormatTime(const NewsHeadline& record);
    // The headline text trimmed of spaces at both ends.
    static CString HeadlineText(const NewsHeadline& record);
    // At most nMax bytes of a Big5 text, never ending inside a double-byte character.
    static CString CutText(const CString& strText, int nMax);

    void EraseBackground(CDC* pDC, RECT* pClip) override;
    int GetTextHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;
    int GetRowHeight() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The item under the point as tool id (TipBase + item), its row band as tool rectangle; -1
    // where no item reacts.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    CNewsBarWnd* GetBar() const;
    CNewsList* GetList() const;
    CFontEntry* GetTextFont() const;
    COLORREF Color(int nEntry) const;
    // The visible row whose band across the columns holds the point; -1 when none.
    int RowAtPoint(CPoint point);
    void UpdateHover(CPoint point);
    void RepaintRow(int nRow);
    void ReadCurrent();
    void HideTip();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int m_nSel;
    int m_nTop;
    int m_nHover;
    int m_nTextHeight;
    NewsHeadline m_current;
    NewsHeadline m_top;
    // Per column, per visible row: the rectangle painted last (column 0 always empty).
    std::vector<CRect> m_rects[3];
};
