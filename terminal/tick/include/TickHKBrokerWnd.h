// CTickHKBrokerWnd: the Hong Kong page's broker queue: buyers' brokers on the left, sellers' on
// the right, each a caption over a grid of up to 25 rows by 4 columns of broker numbers (the
// separator rows in the caption colour), the broker's name as the tooltip of its cell and one
// scroll bar moving every column of both blocks.
#pragma once

#include "FlatScrollbar.h"
#include "TickBATableHKDataWnd.h"

#include <vector>

struct HKBrokerTool
{
    RECT rcCell;
    int nIndex;
    int nSide;
    int nBroker;
    char szName[260];
};

class CTickHKBrokerWnd : public CTickBATableHKDataWnd
{
    DECLARE_DYNCREATE(CTickHKBrokerWnd)
public:
    enum { kScrollBarId = 9683, kMaxRows = 25, kMaxColumns = 4 };
    CTickHKBrokerWnd();
    ~CTickHKBrokerWnd() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override; // scroll position back to 0, then the lists again
    void OnLayoutChange() override;  // nothing
    void OnColorsChanged() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    // Layout of the client rectangle: bar place, rows and columns, captions, cells, scroll state.
    void Relayout() override;
    // The scroll state from the lists: lines per column, the bar's range, page and visibility.
    void UpdateScrollState();

    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    int GetLines() const { return m_nLines; }
    int GetScrollOffset() const { return m_nOffset; }
    BOOL IsScrollNeeded() const { return m_bScroll; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    CRect GetCell(int nSide, int nRow, int nColumn) const;
    CRect GetCaption(int nSide) const { return nSide == 0 ? m_rcBidCaption : m_rcAskCaption; }
    const std::vector<HKBrokerTool>& GetTools() const { return m_tools; }
    int GetToolCount() const { return (int)m_tools.size(); }
    // The tip text of a tool id as the tooltip gets it: FALSE for a separator row.
    BOOL GetToolText(UINT_PTR nId, CString& strText) const;

    // Copies a text into a tip buffer of nSize bytes: at most nSize - 1 bytes and the terminator,
    // never splitting a double-byte character.
    static void CopyTipText(char* pszBuffer, int nSize, const CString& strText);

protected:
    void DrawBlocks(CDC* pDC, BOOL bTools);
    BOOL CellsEmpty() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    std::vector<HKBrokerTool> m_tools;
    CToolTipCtrl m_tip;
    CFlatScrollbar m_scroll;
    int m_nRows;
    int m_nColumns;
    int m_nLines;
    BOOL m_bScroll;
    CRect m_rcBidCaption;
    CRect m_rcAskCaption;
    CRect m_bidCells[kMaxRows][kMaxColumns];
    CRect m_askCells[kMaxRows][kMaxColumns];
    int m_nOffset;
};
