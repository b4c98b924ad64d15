/*
 * Draws the docking panes' captions, buttons, splitters, tabs, auto-hide strips and floating
 * frames from one set of colour fields and a caption font. RefreshMetrics fills the colours, in
 * the base class from the system and in the Office 2003 theme with fixed values laid over them.
 * The theme replaces only the colours and the splitter, so the other drawing code serves both.
 * Drawing methods that select a font or pen put the old one back before they return.
 */
#include "XTPDockingPanePaintManager.h"

#include "XTMemDC.h"

#include "XTPDockingPaneAutoHidePanel.h"
#include "XTPDockingPaneCaptionWnd.h"
#include "XTPDockingPaneManager.h"
#include "XTPDockingPaneTabbedContainer.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPDockingPanePaintManager, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPDockingPaneOffice2003Theme, CXTPDockingPanePaintManager)

CXTPDockingPanePaintManager::CXTPDockingPanePaintManager()
{
    NONCLIENTMETRICSA ncm;
    ncm.cbSize = sizeof(ncm);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        m_fontCaption.CreateFontIndirect(&ncm.lfSmCaptionFont);
    else
        m_fontCaption.CreateStockObject(DEFAULT_GUI_FONT);
    // The qualified name picks the base version; a derived constructor has to run its own refresh
    // afterwards.
    CXTPDockingPanePaintManager::RefreshMetrics();
}

CXTPDockingPanePaintManager::~CXTPDockingPanePaintManager() = default;

// Does the whole BeginPaint and EndPaint cycle for pWnd, so it belongs in that window's WM_PAINT
// handling. The callback draws in client coordinates.
void CXTPDockingPanePaintManager::PaintWindow(CWnd* pWnd, const std::function<void(CDC*, const CRect&)>& draw)
{
    PAINTSTRUCT ps;
    CDC* pDC = pWnd->BeginPaint(&ps);
    CRect rc;
    pWnd->GetClientRect(&rc);
    {
        // The inner scope ends the memory DC's life before EndPaint releases pDC, on which it was
        // built.
        CXTMemDC dc(pDC, rc, ::GetSysColor(COLOR_BTNFACE));
        draw(&dc, rc);
    }
    pWnd->EndPaint(&ps);
}

// Reads its colours afresh from the system, so it can be called again when they change.
// m_clrButtonHot and m_clrButtonPushed are left alone here.
void CXTPDockingPanePaintManager::RefreshMetrics()
{
    m_clrCaptionFrom = m_clrCaptionTo = ::GetSysColor(COLOR_BTNFACE);
    m_clrCaptionText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrButton = ::GetSysColor(COLOR_BTNTEXT);
    m_clrButtonHotAlt = ::GetSysColor(COLOR_3DHILIGHT);
    m_clrButtonPushedAlt = ::GetSysColor(COLOR_3DSHADOW);
    m_clrButtonFrame = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clrSplitter = ::GetSysColor(COLOR_BTNFACE);
    m_clrTabFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrTabSelected = ::GetSysColor(COLOR_WINDOW);
    m_clrPanelFace = ::GetSysColor(COLOR_APPWORKSPACE);
}

// bHorz is the direction in which the colour changes: TRUE paints one-pixel columns from left to
// right, FALSE rows from top to bottom.
void CXTPDockingPanePaintManager::FillGradient(CDC* pDC, const CRect& rc, COLORREF clrFrom, COLORREF clrTo, BOOL bHorz)
{
    const int n = bHorz ? rc.Width() : rc.Height();
    for (int i = 0; i < n; ++i)
    {
        // Dividing by n - 1 makes the last strip exactly clrTo: with n = 5 and a channel going
        // from 0 to 200 the strips get 0, 50, 100, 150 and 200. A single strip gets clrFrom, and
        // the divisor 1 avoids a division by zero.
        const int d = n > 1 ? n - 1 : 1;
        const COLORREF clr = RGB(GetRValue(clrFrom) + (GetRValue(clrTo) - GetRValue(clrFrom)) * i / d,
                                 GetGValue(clrFrom) + (GetGValue(clrTo) - GetGValue(clrFrom)) * i / d,
                                 GetBValue(clrFrom) + (GetBValue(clrTo) - GetBValue(clrFrom)) * i / d);
        if (bHorz)
            pDC->FillSolidRect(rc.left + i, rc.top, 1, rc.Height(), clr);
        else
            pDC->FillSolidRect(rc.left, rc.top + i, rc.Width(), 1, clr);
    }
}

void CXTPDockingPanePaintManager::DrawCaption(CDC* pDC, CXTPDockingPaneCaptionWnd* pCaption)
{
    CRect rc;
    pCaption->GetClientRect(&rc);
    FillGradient(pDC, rc, m_clrCaptionFrom, m_clrCaptionTo);
    CRect rcText(rc);
    rcText.left += 4;
    // The text ends two pixels short of the leftmost button: left edges of 180 and 162 give a
    // right edge of 160.
    for (int i = 0; i < pCaption->GetButtonCount(); ++i)
        rcText.right = std::min(rcText.right, pCaption->GetButtonAt(i)->m_rc.left - 2);
    CFont* pOld = pDC->SelectObject(&m_fontCaption);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrCaptionText);
    pDC->DrawText(pCaption->GetTitle(), &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(pOld);
    for (int i = 0; i < pCaption->GetButtonCount(); ++i)
        DrawCaptionButton(pDC, pCaption->GetButtonAt(i));
}

void CXTPDockingPanePaintManager::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton)
{
    CRect rc(pButton->m_rc);
    if (pButton->m_bPushed || pButton->m_bHot)
    {
        // Pushed wins over hot when both are set.
        pDC->FillSolidRect(&rc, pButton->m_bPushed ? GetButtonPushedColor() : GetButtonHotColor());
        CBrush frame(m_clrButtonFrame);
        pDC->FrameRect(&rc, &frame);
    }
    // The glyphs of the kit's own buttons.
    CPen pen(PS_SOLID, 1, m_clrButton);
    CPen* pOld = pDC->SelectObject(&pen);
    const CPoint c = rc.CenterPoint();
    if (pButton->m_nID == XTP_IDS_DOCKINGPANE_CLOSE)
    {
        // LineTo leaves out its end point, so with c.x = 10 both strokes cover x 7 to 13. The
        // second pass, one pixel to the right, makes them two pixels thick.
        for (int d = 0; d < 2; ++d)
        {
            pDC->MoveTo(c.x - 3 + d, c.y - 3);
            pDC->LineTo(c.x + 4 + d, c.y + 4);
            pDC->MoveTo(c.x + 3 + d, c.y - 3);
            pDC->LineTo(c.x - 4 + d, c.y + 4);
        }
    }
    else if (pButton->m_nID == XTP_IDS_DOCKINGPANE_AUTOHIDE)
    {
        // a pin: head, needle and cross bar
        pDC->Rectangle(c.x - 2, c.y - 4, c.x + 3, c.y + 1);
        // The end point is left out here too, so the bar covers c.x - 4 to c.x + 4 and stays
        // centred.
        pDC->MoveTo(c.x - 4, c.y + 1);
        pDC->LineTo(c.x + 5, c.y + 1);
        pDC->MoveTo(c.x, c.y + 1);
        pDC->LineTo(c.x, c.y + 5);
    }
    // The pen is a local and must be out of the DC before its destructor deletes it.
    pDC->SelectObject(pOld);
}

void CXTPDockingPanePaintManager::DrawSplitter(CDC* pDC, const CRect& rc, BOOL bHorz)
{
    pDC->FillSolidRect(&rc, m_clrSplitter);
    // bHorz means a bar that lies flat, with the light edge on top and the dark one below.
    if (bHorz)
    {
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, ::GetSysColor(COLOR_3DHILIGHT));
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, ::GetSysColor(COLOR_3DSHADOW));
    }
    else
    {
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), ::GetSysColor(COLOR_3DHILIGHT));
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), ::GetSysColor(COLOR_3DSHADOW));
    }
}

void CXTPDockingPanePaintManager::DrawTabs(CDC* pDC, CXTPDockingPaneTabbedContainer* pContainer, const CRect& rcTabs)
{
    pDC->FillSolidRect(&rcTabs, m_clrTabFace);
    CFont* pOld = pDC->SelectObject(&m_fontCaption);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrCaptionText);
    CBrush frame(m_clrButtonFrame);
    for (int i = 0; i < pContainer->GetPaneCount(); ++i)
    {
        CXTPDockingPane* pPane = pContainer->GetPaneAt(i);
        CRect rc = pContainer->GetTabRect(i);
        if (pPane == pContainer->GetSelected())
        {
            pDC->FillSolidRect(&rc, m_clrTabSelected);
            pDC->FrameRect(&rc, &frame);
        }
        pDC->DrawText(pPane->GetTitle(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    pDC->SelectObject(pOld);
}

void CXTPDockingPanePaintManager::DrawAutoHidePanel(CDC* pDC, CXTPDockingPaneAutoHidePanel* pPanel)
{
    CRect rc;
    pPanel->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_clrPanelFace);
    std::vector<CXTPDockingPane*> panes;
    pPanel->GetPanes(panes);
    CFont* pOld = pDC->SelectObject(&m_fontCaption);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrCaptionText);
    CBrush frame(m_clrButtonFrame);
    // Pane i and tab i belong together, so GetPanes and GetTabRect must keep to the same order.
    for (int i = 0; i < (int)panes.size(); ++i)
    {
        CRect rcTab = pPanel->GetTabRect(i);
        pDC->FillSolidRect(&rcTab, panes[(size_t)i] == pPanel->GetSlidPane() ? m_clrTabSelected : m_clrTabFace);
        pDC->FrameRect(&rcTab, &frame);
        pDC->DrawText(panes[(size_t)i]->GetTitle(), &rcTab,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    pDC->SelectObject(pOld);
}

/////////////////////////////////////////////////////////////////////////////
// Office 2003

CXTPDockingPaneOffice2003Theme::CXTPDockingPaneOffice2003Theme()
{
    CXTPDockingPaneOffice2003Theme::RefreshMetrics();
}

void CXTPDockingPaneOffice2003Theme::RefreshMetrics()
{
    // The base runs first so that fields not set below, such as m_clrButtonHotAlt, still get a
    // value.
    CXTPDockingPanePaintManager::RefreshMetrics();
    m_clrCaptionFrom = RGB(221, 236, 254);
    m_clrCaptionTo = RGB(129, 169, 226);
    m_clrCaptionText = RGB(0, 0, 0);
    m_clrButton = RGB(0, 0, 0);
    m_clrButtonHot = RGB(255, 238, 194);
    m_clrButtonPushed = RGB(254, 128, 62);
    m_clrButtonFrame = RGB(0, 0, 128);
    m_clrSplitter = RGB(158, 190, 245);
    m_clrTabFace = RGB(195, 218, 249);
    m_clrTabSelected = RGB(255, 255, 255);
    m_clrPanelFace = RGB(158, 190, 245);
}

void CXTPDockingPaneOffice2003Theme::DrawSplitter(CDC* pDC, const CRect& rc, BOOL bHorz)
{
    // The flag is inverted because a flat bar is shaded across its thickness, from top to bottom.
    FillGradient(pDC, rc, RGB(221, 236, 254), m_clrSplitter, !bHorz);
}

// Both rects are relative to the window's corner, as OnNcPaintThemed prepares them for its window
// DC.
void CXTPDockingPanePaintManager::DrawFloatingFrame(CDC* pDC, const CRect& rcWindow, const CRect& rcClient)
{
    // The outer line in the buttons' frame colour, the rest of the border in the band's colour.
    const int nSave = pDC->SaveDC();
    // Cuts the client area out so that only the border is painted; RestoreDC brings the former
    // clip region back.
    pDC->ExcludeClipRect(&rcClient);
    pDC->FillSolidRect(&rcWindow, m_clrCaptionTo);
    pDC->Draw3dRect(&rcWindow, m_clrButtonFrame, m_clrButtonFrame);
    pDC->RestoreDC(nSave);
}
