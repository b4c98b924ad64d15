/*
 * Gives a static control its own font and text colour. SetStyle only stores the masks and height;
 * ApplyFont turns them into m_font, derived from the font in use, and hands it to the window,
 * which merely borrows it. Colours travel by the reflected WM_CTLCOLOR message, so they show at
 * the next paint.
 */
#include "StyledStatic.h"

BEGIN_MESSAGE_MAP(CStyledStatic, CStatic)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CStyledStatic::CStyledStatic() : m_nSetMask(0), m_nClearMask(0), m_nHeight(0)
{
}

CStyledStatic::CStyledStatic(int nSetMask, int nClearMask, int nHeight)
    : m_nSetMask(nSetMask), m_nClearMask(nClearMask), m_nHeight(nHeight)
{
}

CStyledStatic::~CStyledStatic()
{
    m_font.DeleteObject();
}

void CStyledStatic::SetStyle(int nSetMask, int nClearMask, int nHeight)
{
    m_nSetMask = nSetMask;
    m_nClearMask = nClearMask;
    m_nHeight = nHeight;
}

// Does nothing before the window exists, so a style set early is picked up later by
// PreSubclassWindow or OnCreate.
void CStyledStatic::ApplyFont(BOOL bRedraw)
{
    if (m_hWnd == NULL)
        return;
    if (m_nSetMask == 0 && m_nClearMask == 0 && m_nHeight == 0)
    {
        if (m_font.GetSafeHandle() != NULL)
            SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), bRedraw);
        return;
    }
    LOGFONTA lf;
    memset(&lf, 0, sizeof(lf));
    // An existing m_font is the base for the next one, so a style once set stays until it is named
    // in the clear mask.
    if (m_font.GetSafeHandle() != NULL)
    {
        m_font.GetLogFont(&lf);
        m_font.DeleteObject();
    }
    else
    {
        const HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
        // A control that reports no font of its own is left as it is.
        if (hFont == NULL || ::GetObjectA(hFont, sizeof(lf), &lf) == 0)
            return;
    }
    if (m_nSetMask & StyleBold)
        lf.lfWeight = FW_BOLD;
    if (m_nSetMask & StyleItalic)
        lf.lfItalic = TRUE;
    if (m_nSetMask & StyleUnderline)
        lf.lfUnderline = TRUE;
    if (m_nSetMask & StyleStrikeOut)
        lf.lfStrikeOut = TRUE;
    // Clearing comes after setting, so a style named in both masks ends up off.
    if (m_nClearMask & StyleBold)
        lf.lfWeight = FW_NORMAL;
    if (m_nClearMask & StyleItalic)
        lf.lfItalic = FALSE;
    if (m_nClearMask & StyleUnderline)
        lf.lfUnderline = FALSE;
    if (m_nClearMask & StyleStrikeOut)
        lf.lfStrikeOut = FALSE;
    if (m_nHeight != 0)
        lf.lfHeight = m_nHeight;
    if (!m_font.CreateFontIndirect(&lf))
        return;
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), bRedraw);
}

// Reaches controls attached to an existing dialog item, which get no WM_CREATE through this class.
void CStyledStatic::PreSubclassWindow()
{
    ApplyFont(FALSE);
    CStatic::PreSubclassWindow();
}

int CStyledStatic::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplyFont(FALSE);
    return 0;
}

void CStyledStatic::SetTextRedraw(CWnd* pWnd, LPCTSTR pszText)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    pWnd->SetWindowText(pszText);
    // The control is painted at once, then its area in the parent is erased and repainted, so that
    // old text does not stay behind a transparent background.
    pWnd->UpdateWindow();
    CWnd* pParent = pWnd->GetParent();
    if (pParent == NULL)
        return;
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    pParent->InvalidateRect(&rc, TRUE);
    pParent->UpdateWindow();
}

void CStyledStatic::SetColors(COLORREF clrText, COLORREF clrBack, COLORREF clrText2, COLORREF clrBack2)
{
    m_bColors = TRUE;
    m_clrText = clrText;
    m_clrBack = clrBack;
    m_clrText2 = clrText2;
    m_clrBack2 = clrBack2;
}

void CStyledStatic::SetTextColor(COLORREF clr)
{
    m_bColors = TRUE;
    m_clrText = clr;
}

void CStyledStatic::SetBkColor(COLORREF clr)
{
    m_bColors = TRUE;
    m_clrBack = clr;
}

HBRUSH CStyledStatic::CtlColor(CDC* pDC, UINT)
{
    if (!m_bColors)
        return NULL;
    pDC->SetTextColor(m_clrText);
    pDC->SetBkColor(m_clrBack);
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}
