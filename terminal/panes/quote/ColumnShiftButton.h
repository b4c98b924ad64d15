// CColumnShiftButton: the small owner-drawn arrow of the quote table pane that shifts the scrolled
// columns one step left (8068) or right (8069), drawn from bitmap 90 in the pane's colour style.
#pragma once

#include <afxwin.h>

class CColorSet;

class CColumnShiftButton : public CButton
{
public:
    CColumnShiftButton();
    ~CColumnShiftButton() override;

    BOOL LoadArrows();
    void SetColorSet(CColorSet* pColors) { m_pColors = pColors; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Draws the button's face into a DC (enabled or not, pressed or not).
    void Paint(CDC* pDC, const RECT& rc, BOOL bEnabled, BOOL bPressed);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CBitmap m_bitmap;
    CColorSet* m_pColors;
};
