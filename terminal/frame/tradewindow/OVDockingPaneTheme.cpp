/*
 * Draws the order-bar panes by adjusting an Office 2003 theme. The metrics are the base theme's
 * with some replaced, and the drawing methods use the result. Only the About button is painted by
 * hand; other buttons and the splitters are left to the library's classes.
 */
#include "OVDockingPaneTheme.h"

#include <XTPPaintManager.h>

#include "OrderBarDock.h"

IMPLEMENT_DYNAMIC(COVDockingPaneTheme, CXTPDockingPaneOffice2003Theme)

COVDockingPaneTheme::COVDockingPaneTheme()
{
    // Virtual calls do not reach a derived class from a constructor, so the name is spelled out to
    // show which version runs.
    COVDockingPaneTheme::RefreshMetrics();
}

void COVDockingPaneTheme::RefreshMetrics()
{
    // The base goes first because it sets the same metrics; called later, it could undo the values
    // below.
    CXTPDockingPaneOffice2003Theme::RefreshMetrics();
    m_nCaptionButtonStyle = 3;
    for (int i = 0; i < 4; ++i)
        SetOption(i, TRUE);
    m_nSplitterStyle = 2;
    m_dwSplitterFlags = 512;
    m_nCaptionButtonSize = 13;
    m_nCaptionMargin[0] = m_nCaptionMargin[1] = 0;
    m_tabPaint.nAppearance = 4;
    m_tabPaint.nColorSet = 2;
    m_tabPaint.nLayout = 2;
    m_tabPaint.bOption1 = FALSE;
    m_tabPaint.bOption2 = FALSE;
    m_tabPaint.nOption3 = 2;
}

void COVDockingPaneTheme::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton)
{
    if (pButton->m_nID != ID_PANE_ABOUT)
    {
        CXTPDockingPaneOffice2003Theme::DrawCaptionButton(pDC, pButton);
        return;
    }
    // The state frame, at most the button size high and centred.
    CRect rc(pButton->m_rc);
    if (rc.Height() > m_nCaptionButtonSize)
    {
        // A button 20 high with size 13 moves its top down by 3 and ends 13 below that. The copy
        // is changed, not the button's own rectangle.
        rc.top += (rc.Height() - m_nCaptionButtonSize) / 2;
        rc.bottom = rc.top + m_nCaptionButtonSize;
    }
    if (pButton->m_bPushed || pButton->m_bHot)
    {
        CPen pen(PS_SOLID, 1, CXTPPaintManager::Shared()->GetXtremeColor(XPCOLOR_MENUBAR_BORDER));
        CBrush brush(pButton->m_bPushed ? GetButtonPushedColor() : GetButtonHotColor());
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->RoundRect(&rc, CPoint(6, 6));
        // The old objects go back before the pen and brush leave their scope, since GDI does not
        // delete an object that is still selected.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    // The question mark, twice one pixel apart for weight.
    CPen pen(PS_SOLID, 1, m_clrButton);
    CPen* pOld = pDC->SelectObject(&pen);
    const CPoint c = rc.CenterPoint();
    for (int dy = 0; dy < 2; ++dy)
    {
        const POINT pts[7] = {{c.x - 2, c.y - 2 + dy}, {c.x - 1, c.y - 4 + dy}, {c.x + 1, c.y - 4 + dy}, {c.x + 2, c.y - 3 + dy},
                              {c.x + 2, c.y - 1 + dy}, {c.x, c.y + 1 + dy},     {c.x, c.y + 3 + dy}};
        pDC->Polyline(pts, 7);
    }
    pDC->SelectObject(pOld);
    // The kit's drawing: no frame of its own, no glyph for this id.
    CXTPDockingPaneCaptionButton plain = *pButton;
    // The base class gets a copy with both states cleared, so it does not draw a second frame over
    // the one above. The real button keeps its state.
    plain.m_bHot = plain.m_bPushed = FALSE;
    CXTPDockingPaneOffice2003Theme::DrawCaptionButton(pDC, &plain);
}

void COVDockingPaneTheme::DrawSplitter(CDC* pDC, const CRect& rc, BOOL bHorz)
{
    // Naming the common base class skips the Office 2003 theme's own splitter drawing.
    CXTPDockingPanePaintManager::DrawSplitter(pDC, rc, bHorz);
}
