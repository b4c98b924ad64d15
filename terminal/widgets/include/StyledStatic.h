#pragma once
// CStyledStatic: a static text with its own font style (style mask 1: bold) and height, and two
// colour pairs (text on background; the second for a disabled label). It paints its text on the
// background colour; with the background value 0 it leaves the parent's background (the reflected
// colour message answers the hollow brush).
#include <afxwin.h>

class CStyledStatic : public CStatic
{
public:
    enum { StyleBold = 1 };
    CStyledStatic(int nStyleMask, int nHeight);
    ~CStyledStatic() override;

    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    // 0 leaves the background transparent; any other value is the background colour + 1.
    void SetBkValue(DWORD dwValue) { m_dwBk = dwValue; }
    void SetColors(COLORREF clrText, COLORREF clrBack, COLORREF clrText2, COLORREF clrBack2);
    COLORREF GetTextColor() const { return m_clrText; }
    // Sets the window text and repaints at once.
    void SetTextAndRepaint(LPCTSTR pszText);
    // The font the label draws with (made from the parent's font on first use).
    CFont* GetStyledFont();
    void DrawLabel(CDC* pDC, const CRect& rc);

protected:
    afx_msg void OnPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    int m_nStyleMask;
    int m_nHeight;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack = RGB(255, 255, 255);
    COLORREF m_clrText2 = 0;
    COLORREF m_clrBack2 = RGB(255, 255, 255);
    DWORD m_dwBk = 0;
    CFont m_font;
};
