#pragma once
// CLinkPanelWnd: the whole client area of a link page (child 9570 of its view). A framed, centred
// title box, below it the cell grid (child 9571) with a flat scroll bar at its right edge (9572)
// when its rows do not all fit. The grid's cell clicks reach the view as the panel's own WM_NOTIFY
// (NMLINKGRID from 9570). Page Up and Page Down as keys scroll a page; the grid's key moves scroll
// the chosen cell into view. CNavigationPanelWnd is the twin over the column-major grid.
#include <afxwin.h>

#include <FlatScrollbar.h>

#include <memory>

#include "LinkGridWnd.h"

class CLinkPanelWnd : public CWnd
{
public:
    enum
    {
        IDC_PANEL = 9570,
        IDC_VSCROLL = 9572,
        IDC_HSCROLL = 9573,
        NoDataTextId = 47262,
        TitleTop = 24,
        TitleGap = 24,
        BarWidth = 16
    };

    CLinkPanelWnd();
    ~CLinkPanelWnd() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = NULL) override;

    // Content, passed to the grid.
    BOOL AddItem(LPCTSTR pszText) { return m_pGrid->AddItem(pszText); }
    BOOL AddKey(LPCTSTR pszKey) { return m_pGrid->AddKey(pszKey); }
    virtual void ClearItems() { m_pGrid->ClearItems(); }
    void ClearKeys() { m_pGrid->ClearKeys(); }
    BOOL RemoveItem(LPCTSTR pszText) { return m_pGrid->RemoveItem(pszText); }
    BOOL RemoveKey(LPCTSTR pszKey) { return m_pGrid->RemoveKey(pszKey); }
    BOOL AppendItems(const CStringArray* pItems) { return m_pGrid->AppendItems(pItems); }
    BOOL AppendKeys(const CStringArray* pKeys) { return m_pGrid->AppendKeys(pKeys); }
    int GetCount() const { return m_pGrid->GetItemCount(); }
    // 0 outside the items; the key is left unchanged past the keys.
    BOOL GetItem(int nIndex, CString& strText, CString& strKey) const;
    void SetTitle(LPCTSTR pszTitle) { m_strTitle = pszTitle != NULL ? pszTitle : ""; }
    const CString& GetTitle() const { return m_strTitle; }
    void SetColumns(int nColumns) { m_pGrid->SetColumns(nColumns); }
    void ComputeRowCount() { m_pGrid->ComputeRowCount(); }
    BOOL SetHotItem(int nIndex) { return m_pGrid->SetHotItem(nIndex); }
    // The grid's font size, then the layout anew (the second size is not used).
    void SetFontSize(int nSize, int nUnused = 0);
    void SetColors(int nStyle, COLORREF clrBack, COLORREF clrTitleText, COLORREF clrTitleFrame, COLORREF clrText,
                   COLORREF clrSpare, COLORREF clrCellBack, COLORREF clrCellBorder, COLORREF clrHotBack,
                   COLORREF clrHotBorder, COLORREF clrHotText);
    COLORREF GetBackColor() const { return m_clrBack; }
    COLORREF GetTitleTextColor() const { return m_clrTitleText; }
    COLORREF GetTitleFrameColor() const { return m_clrTitleFrame; }
    // Page Up and Page Down scroll a page, then every key goes to the grid.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Scrolls so that an item is shown (called by the grid after a key move).
    virtual void EnsureVisible(int nIndex);
    // Draws title and grid into a DC mapped so that one panel pixel is nScale device units.
    void PrintTo(CDC* pDC, int nScale);
    // Back to the first row.
    void ResetScroll();

    int GetTitleHeight(CDC* pDC = NULL);
    // The title box of a client rectangle.
    CRect GetTitleRect(CDC* pDC = NULL);
    void Layout(int cx, int cy);
    void SetVScrollInfo(int nMax, int nMin, int nPos, int nPage);
    void SetHScrollInfo(int nMax, int nMin, int nPos, int nPage);
    const SCROLLINFO& GetVScrollInfo() const { return m_vertInfo; }

    CLinkGridWnd& GetGrid() { return *m_pGrid; }
    CFlatScrollbar& GetVertBar() { return m_vertBar; }
    CFlatScrollbar& GetHorzBar() { return m_horzBar; }

protected:
    // For the twin: the panel owns the grid it is given.
    explicit CLinkPanelWnd(CLinkGridWnd* pGrid);

    void DrawTitle(CDC* pDC, const CRect& rcClient);
    CFontEntry* GetTitleFont();
    BOOL Scroll(SCROLLINFO& info, CFlatScrollbar& bar, UINT nCode, int nPos);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    afx_msg void OnPaint();
    afx_msg void OnGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CLinkGridWnd> m_pGrid;
    CFlatScrollbar m_vertBar;
    CFlatScrollbar m_horzBar;
    SCROLLINFO m_vertInfo;
    SCROLLINFO m_horzInfo;
    COLORREF m_clrBack;
    COLORREF m_clrTitleText;
    COLORREF m_clrTitleFrame;
    CString m_strTitle;
};
