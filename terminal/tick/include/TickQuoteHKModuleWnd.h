// CTickQuoteHKModuleWnd: the Hong Kong page's inside/outside strip: the split of the day's volume
// between trades at the bid ("內") and at the ask ("外"), a ratio bar over one line with both
// shares. Drawn for Hong Kong stocks (type 16) only.
#pragma once

#include "TickQuoteWnd.h"

class CTickQuoteHKModuleWnd : public CTickQuoteWnd
{
    DECLARE_DYNCREATE(CTickQuoteHKModuleWnd)
public:
    CTickQuoteHKModuleWnd();
    ~CTickQuoteHKModuleWnd() override;

    void Draw(CDC* pDC) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    using CTickQuoteWnd::DrawContent;
    int DrawContent(CDC* pDC, const CRect& rcContent, const CRect& rcClip) override;

    // Every 500 ms from the page: repaints at once while no trade split the volume between both
    // sides ("0.00%" or "100.00%" inside, or no shares yet).
    void PulseRepaint();
    const CString& GetInsideShare() const { return m_strInside; }
    const CString& GetOutsideShare() const { return m_strOutside; }

protected:
    void DrawStrip(CDC* pDC, const CRect& rcClient, const CRect& rcClip);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strInside;
    CString m_strOutside;
};
