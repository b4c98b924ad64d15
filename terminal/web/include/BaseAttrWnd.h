// CBaseAttrWnd: the top strip of the symbol-attribute view: the symbol's name and five live quote
// values with their labels on one painted line. It reads the view's stock object and fonts; a
// click on the name puts the symbol into the frame's symbol entry, a right click shows the
// symbol's menu with "add to a watch list".
#pragma once

#include <afxwin.h>

class CBaseAttrViewWnd;
class CColorSet;
class CStockKey;

class CBaseAttrWnd : public CWnd
{
    DECLARE_DYNCREATE(CBaseAttrWnd)
public:
    enum { ItemCount = 12, CmdAddToGroup = 6118 };
    CBaseAttrWnd();
    ~CBaseAttrWnd() override;

    CStockKey* GetStockKey() const;
    // The items' rectangles (ItemCount of them) in the view's text font.
    void LayoutItems(CDC* pDC, CRect* pRects);
    CRect GetNameRect(CDC* pDC);
    BOOL HitName(CPoint pt);
    void DrawItems(CDC* pDC);
    // The panel drawn into a DC at its origin (printing).
    void PrintTo(CDC* pDC);
    // Opens the add-to-list dialog for the symbol, the link's list preselected.
    void AddToGroup();
    BOOL IsHovered() const { return m_bHover; }

    // Field of a value item (1, 3, ... 11).
    static int GetItemField(int nItem);
    CString GetItemText(int nItem);
    COLORREF GetItemColor(int nField);

protected:
    CBaseAttrViewWnd* GetView() const;
    CColorSet* GetColors();
    void DrawNameItem(CDC* pDC, const CRect& rc);
    void DrawValueItem(CDC* pDC, int nItem, const CRect& rc);
    void Paint(CDC* pDC, const CRect& rcClient);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL m_bHover;
};
