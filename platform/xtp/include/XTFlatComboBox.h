#pragma once
// CXTFlatComboBox: a combo box painted flat by the kit. WM_PAINT paints the whole control through
// DoPaint: the state (1 normal, 2 hot, 3 dropped) goes to DrawCombo, which a subclass replaces
// to draw its own frame, arrow box and text.
#include <afxwin.h>

class CXTFlatComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CXTFlatComboBox)
public:
    CXTFlatComboBox();
    ~CXTFlatComboBox() override;

    virtual void SetBackColor(COLORREF clr);
    virtual void SetTextColor(COLORREF clr);
    // Draws the control in a state: 1 normal, 2 hot (mouse over), 3 dropped.
    virtual void DrawCombo(CDC* pDC, int nState);

    // Paints the whole control into the DC in its current state.
    void DoPaint(CDC* pDC);
    // The state DoPaint passes: 3 while dropped, 2 while hot, else 1.
    int GetDrawState();
    BOOL IsHot() const { return m_bHot; }
    COLORREF GetBackColor() const { return m_clrBack; }
    COLORREF GetTextColor() const { return m_clrText; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    BOOL m_bHot;
    COLORREF m_clrBack;
    COLORREF m_clrText;
};
