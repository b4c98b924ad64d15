// CToolYValueWnd: a small label that a chart shows beside its axis or under its plot with the
// value or the time at the drawing tool's cursor: a child window sized to its text.
#pragma once

#include <afxwin.h>

class CToolYValueWnd : public CWnd
{
public:
    CToolYValueWnd();
    ~CToolYValueWnd() override;

    BOOL Create(DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nID);
    // Sizes the label to its text in the font (plus a margin) and gives the size in rcOut
    // (left and top kept).
    void ShowValue(CFont* pFont, CRect& rcOut);
    void SetColors(COLORREF clrText, COLORREF clrBack);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CFont* m_pFont;
    COLORREF m_clrText;
    COLORREF m_clrBack;
};
