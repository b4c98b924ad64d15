#pragma once
// CMatchReportGridWnd: the alert-report table: one row per report, newest first, in eight
// fixed columns (time, order number, account, action, name, side, price, quantity) sized to the
// window, columns hidden from the right when it is too narrow, and a flat vertical scroll bar
// of its own that scrolls by rows. No header press, divider drag or row selection.
#include "ColumnGridWnd.h"
#include "FlatScrollbar.h"
#include "MatchReportRecordArray.h"

class CFontEntry;
class CMsgSymbol;
class IMatchReportPaneHost;

class CMatchReportGridWnd : public CColumnGridWnd
{
public:
    enum { kColumns = 8, kScrollBarID = 9192, kScrollBarWidth = 16 };

    CMatchReportGridWnd();
    ~CMatchReportGridWnd() override;

    // 0 on success, -1 when the grid or its scroll bar cannot be made.
    int Create(CWnd* pParent, RECT rect, UINT nID);
    void InitColumns();
    void OnFontChanged();
    void OnColorSetChanged();
    void AddReports(const CMsgSymbol* pMessage);
    void RemoveAllReports();
    void RemoveAccounts(const CStringArray* pKeys, const CStringArray* pAccounts, BOOL bRemove);
    void PrintTo(CDC* pDC, int nScale);
    int MeasureColumn(CDC* pDC, int nColumn);
    void SetRowHeightFromFont();
    BOOL NeedsScrollBar();
    void UpdateScrollBar();
    void SetScrollInfo();
    void Scroll(int nCode, int nPos);
    int GetTopRow() const { return m_nTopRow; }
    void SetTopRow(int nRow);
    int GetCurrentRow() const { return m_nCurrentRow; }

    const CMatchReportRecordArray& GetRecords() const { return m_records; }
    CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
    const SCROLLINFO& GetLastScrollInfo() const { return m_scrollInfo; }

    void LayoutColumns() override;
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override;
    void DrawTrackLine(int x, int y) override;
    void NotifyDragBegin(int nColumn) override;
    void NotifyDragEnd(int nColumn) override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    int GetTextHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;

protected:
    IMatchReportPaneHost* GetPane();
    // The settings' font of a kind; null without settings.
    CFontEntry* GetFontEntry(int nKind);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CFlatScrollbar m_scrollBar;
    CMatchReportRecordArray m_records;
    int m_nTopRow;
    int m_nCurrentRow;
    SCROLLINFO m_scrollInfo;
};
