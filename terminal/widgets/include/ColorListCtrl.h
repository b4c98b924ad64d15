#pragma once
// CColorListCtrl: an owner-drawn report list whose colour columns show each cell's colour
// ("RRGGBB" text) as a swatch with a drop-down arrow; a click on a colour cell opens the colour
// pop-up with the palette the list supplies. The parent is told by WM_COMMAND code 0x272C
// after a colour was chosen and stored, 0x272D when the pop-up closed without a choice.
#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#define CLN_COLORCHANGED 0x272C
#define CLN_COLORCANCELLED 0x272D

class CColorListCtrl : public CListCtrl
{
public:
    CColorListCtrl();
    ~CColorListCtrl() override;

    // The style gains LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED and loses LVS_SMALLICON.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Colour columns only; writes the formatted text.
    virtual BOOL SetCellColor(int nRow, int nColumn, COLORREF clr);
    // Colour columns only; FALSE for a text shorter than 6 characters.
    virtual BOOL GetCellColor(int nRow, int nColumn, COLORREF& clr);
    // The palette of a cell; the base list has none.
    virtual BOOL GetPopupColors(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lExtra);
    virtual void OpenColorPopup(int nRow, int nColumn);
    // "%02X%02X%02X" of red, green, blue.
    virtual void FormatColor(CString& strText, COLORREF clr);
    // -1 for a text shorter than 6; "0"-"9" and "A"-"F" (anything else counts 0).
    virtual COLORREF ParseColor(LPCTSTR pszText);

    BOOL SetColorColumn(int nColumn);
    BOOL IsColorColumn(int nColumn) const;
    int GetColumnCount() const;
    BOOL GetEditCell(int& nRow, int& nColumn) const;
    void ResetSelection();
    // Has the items measured again (after the font changed).
    void RefreshItemHeight();
    int GetSelectedRow() const { return m_nSelectedRow; }
    // The pop-up while it is open.
    HWND GetPopupWindow() const { return ::IsWindow(m_hPopup) ? m_hPopup : NULL; }

protected:
    // Opens the pop-up over rcScreen; it posts 10028 (wParam the colour) or 10029 to the list.
    // The base uses the library's pop-up; null when it cannot be shown.
    virtual HWND CreateColorPopup(const CRect& rcScreen, int nCount, const COLORREF* pColors, COLORREF clrCurrent,
                                  LPARAM lExtra);
    // The sub-item rectangle narrowed by 4 pixels on each side.
    CRect GetCellRect(int nRow, int nColumn) const;
    void DrawColorCell(CDC* pDC, CRect rc, COLORREF clr, BOOL bDisabled);
    void NotifyParent(UINT nCode);

    afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMIS);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorCancelled(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<BYTE> m_colorColumns;
    int m_nEditRow;
    int m_nEditColumn;
    int m_nSelectedRow;
    int m_cxArrow;
    HWND m_hPopup;
};
