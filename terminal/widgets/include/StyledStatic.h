#pragma once
// CStyledStatic: a static text that builds its own font from the font the dialog set on it, with
// bold, italic, underline and strike-out switched on (set mask) or off (clear mask, which wins) and
// an optional height (0 keeps the font's height). The style is taken when the control is created
// or subclassed. Given colours (SetColors or SetTextColor), it draws its text in them on the
// parent's own background: the reflected colour request answers the hollow brush.
#include <afxwin.h>

class CStyledStatic : public CStatic
{
public:
    enum
    {
        StyleBold = 1,
        StyleItalic = 2,
        StyleUnderline = 4,
        StyleStrikeOut = 8,
    };
    CStyledStatic();
    CStyledStatic(int nSetMask, int nClearMask, int nHeight);
    ~CStyledStatic() override;

    int GetSetMask() const { return m_nSetMask; }
    int GetClearMask() const { return m_nClearMask; }
    int GetFontHeight() const { return m_nHeight; }
    // The new style is taken at the next ApplyFont.
    void SetStyle(int nSetMask, int nClearMask, int nHeight);
    // Builds the font of the style from the owned font (else the control's) and sets it on the
    // control (bRedraw as WM_SETFONT's lParam). Without a style, sets the owned font again.
    void ApplyFont(BOOL bRedraw);
    // Sets the window's text and repaints it with the part of its parent that it covers. Any
    // window; nothing for a null object or one without a window.
    static void SetTextRedraw(CWnd* pWnd, LPCTSTR pszText);

    // Text and background colours and the second pair (kept for the disabled look). The first call
    // makes the control answer the reflected colour request.
    void SetColors(COLORREF clrText, COLORREF clrBack, COLORREF clrText2, COLORREF clrBack2);
    void SetTextColor(COLORREF clr);
    void SetBkColor(COLORREF clr);
    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF GetBkColor() const { return m_clrBack; }
    BOOL HasColors() const { return m_bColors; }

protected:
    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // With colours: text and background colour into the DC, transparent background, hollow
    // brush. Without: null, so that the parent chooses.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CFont m_font;
    int m_nSetMask;
    int m_nClearMask;
    int m_nHeight;
    BOOL m_bColors = FALSE;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack = 0;
    COLORREF m_clrText2 = 0;
    COLORREF m_clrBack2 = 0;
};
