// CTickNoToolChildWnd: the base of the sub-windows that show data and never host drawing tools.
// It ignores the drawn-tool broadcast, keeps a blank-values flag (the next complete paint shows
// placeholders, then clears it), offers the hooks of the page pane's timers (item rotation and a
// refresh pulse), finds its enclosing pane and draws its border in the scheme's border colour.
#pragma once

#include "TickChildWnd.h"

class CTickNoToolChildWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickNoToolChildWnd)
public:
    CTickNoToolChildWnd();
    ~CTickNoToolChildWnd() override;

    // Every 5 s from the page pane: windows with several items advance to the next one.
    virtual void RotateNext();
    // Every 500 ms from the page pane.
    virtual void RefreshPulse();
    // The nearest ancestor window that is a tick pane; null without one.
    virtual ITickPane* FindTickPane();
    // The nearest ancestor of a window that is a tick pane; null without one.
    static ITickPane* FindTickPaneOf(const CWnd* pWnd);
    // Asks the windows inside to repaint at once; nothing here.
    virtual void BroadcastRepaint();

    // A one-pixel frame along the rectangle in colour 70 ("Chart_Border"); nothing for a null DC
    // or without a colour scheme.
    void DrawBorder(CDC* pDC, const CRect& rc);

    BOOL IsBlankValues() const { return m_bBlankValues; }
    void SetBlankValues(BOOL bBlank) { m_bBlankValues = bBlank; }

protected:
    // The drawing step runs only with an initialised owner pane and a colour scheme; a paint that
    // reaches it ends the blank values.
    void Draw(CDC* pDC) override;
    // The drawn-tool data changed: nothing to reload here, 0.
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bBlankValues;

public:
    // The paint of the windows drawn whole off screen: DrawContent into the pane's back buffer,
    // the clip copied to pDC; only with an initialised pane and a colour scheme, and it ends the
    // blank values.
    void DrawContentBuffered(CDC* pDC);
};
