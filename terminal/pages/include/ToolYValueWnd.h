// CToolYValueWnd: a small label that a chart shows beside its axis or under its plot with the
// value or the time at the drawing tool's cursor: a child window sized to its text.
#pragma once

#include <afxwin.h>

class CFontEntry;

class CToolYValueWnd : public CWnd
{
    DECLARE_DYNCREATE(CToolYValueWnd)
public:
    CToolYValueWnd();
    ~CToolYValueWnd() override;

    BOOL Create(DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nID);
    // Sizes the label to its text in the font (plus a margin) and gives the size in rcOut
    // (left and top kept).
    void ShowValue(CFont* pFont, CRect& rcOut);
    void SetColors(COLORREF clrText, COLORREF clrBack);

    // Keeps the font, measures the window text with it, gives (0, 0, width, height) in rcOut,
    // sizes the window to it without moving or activating it, shows it and repaints it at once.
    void ShowValue(CFontEntry* pFont, CRect& rcOut);
    // Keeps the font and gives the text's size in rcOut; the window is left as it is.
    void MeasureValue(CFontEntry* pFont, CRect& rcOut);
    // Sets the text and places the label as a chart's crosshair label in its parent's client
    // coordinates: a value label centred on y at x; a time label hanging from y + half its height,
    // moved left to end no further right than nRightLimit. Shown without activation when its
    // text, place or visibility changed; FALSE when nothing had to change.
    BOOL PlaceCrosshairLabel(CFontEntry* pFont, const CString& strText, int x, int y, BOOL bValueLabel,
                             int nRightLimit);
    // Hides the label when it is made and shown.
    void HideLabel();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CSize MeasureEntry(CFontEntry* pFont);
    void PaintEntryLabel(CDC* pDC, const CRect& rc);
    void Draw(CDC* pDC);

    CFont* m_pFont;
    CFontEntry* m_pEntry;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    // SetColors was called: its colours instead of the frame's.
    BOOL m_bOwnColors;
};
