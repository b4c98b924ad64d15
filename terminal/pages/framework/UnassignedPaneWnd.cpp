/*
 * Paints a pane that has no content yet as its mode name centred in a blinking bevelled box, and
 * opens the frame wizard on a click or Enter. The font size is fitted to the client width on
 * resizing and on a settings change, then kept in m_nFittedSize for later screen drawing. Painting
 * through DrawTo goes by way of a back buffer, while the one-second timer flips m_nBlinkOn and
 * calls Draw straight on the window.
 */
#include "UnassignedPaneWnd.h"

#include "AppContext.h"
#include "AppGlobals.h"
#include "BackBuffer.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "ovView.h"

IMPLEMENT_DYNCREATE(CUnassignedPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CUnassignedPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_OVK_REPAINTALL, OnRepaintAll)
    ON_MESSAGE(WM_OVK_SETTINGSCHANGED, OnSettingsChanged)
END_MESSAGE_MAP()

namespace {
const UINT_PTR kBlinkTimer = 1;

// Scheme entries of the caption box's bevel.
const int kBevelLight = 50;
const int kBevelShade = 52;
} // namespace

CUnassignedPaneWnd::CUnassignedPaneWnd() : m_nBlinkOn(0), m_nFittedSize(0), m_rcBox(0, 0, 0, 0)
{
}

CUnassignedPaneWnd::~CUnassignedPaneWnd()
{
}

int CUnassignedPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Draws no quotes: it does not register for market data.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    SetTimer(kBlinkTimer, 1000, NULL);
    return 0;
}

// Tries the minimum, middle and maximum sizes in that order and keeps the last one whose caption
// fits two thirds of the client width. At 300 pixels the limit is 200, so captions of 120, 180 and
// 240 pixels give the middle size. The minimum is returned even when it is too wide; 0 means there
// is no record.
int CUnassignedPaneWnd::FitSize(CDC* pDC) const
{
    CPaneRecord* pRecord = GetRecord();
    if (pRecord == NULL)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    const CString strCaption = GetPaneModeName(pRecord->m_nMode);
    const int sizes[] = {CFontMgr::GetMinSize(), CFontMgr::GetMidSize(), CFontMgr::GetMaxSize()};
    int nFitted = CFontMgr::GetMinSize();
    for (int nSize : sizes)
    {
        CFontEntry* pFont = NULL;
        GetFontMgr().GetTextFont(nSize, &pFont);
        if (pFont == NULL)
            break;
        if (pFont->MeasureText(pDC, strCaption).cx > rc.Width() * 2 / 3)
            break;
        nFitted = nSize;
    }
    return nFitted;
}

void CUnassignedPaneWnd::RefitSize()
{
    CClientDC dc(this);
    m_nFittedSize = FitSize(&dc);
}

void CUnassignedPaneWnd::Draw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(&rc, GetSchemeColor(pColors, 20));
    CPaneRecord* pRecord = GetRecord();
    if (pRecord == NULL)
        return;
    const CString strCaption = GetPaneModeName(pRecord->m_nMode);
    // A printer DC measures text differently from the screen, so the size is fitted afresh there
    // and m_nFittedSize is left alone.
    int nSize = pDC->IsPrinting() ? FitSize(pDC) : m_nFittedSize;
    // 0 means that no size was fitted while a record was present.
    if (nSize == 0)
        nSize = CFontMgr::GetMinSize();
    CFontEntry* pFont = NULL;
    GetFontMgr().GetTextFont(nSize, &pFont);
    if (pFont == NULL || pFont->GetFont() == NULL)
        return;
    const CSize caption = pFont->GetTextExtent(pDC, strCaption);
    const CSize unit = pFont->GetTextExtent(pDC, "\xb0\xea"); // one wide character
    CRect box(rc.CenterPoint().x - caption.cx / 2, rc.CenterPoint().y - caption.cy / 2, 0, 0);
    box.right = box.left + caption.cx;
    box.bottom = box.top + caption.cy;
    // A 100 by 20 caption in a 300 by 200 client gives (100, 90, 200, 110); a 16 by 20 unit widens
    // it to (84, 70, 216, 130).
    box.InflateRect(unit.cx, unit.cy);
    m_rcBox = box;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    pDC->SetTextColor(GetSchemeColor(pColors, 21));
    pDC->SetBkColor(GetSchemeColor(pColors, 20));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // ETO_OPAQUE fills the whole client rectangle again, so the bevel must be drawn after the
    // text.
    pDC->ExtTextOut(rc.CenterPoint().x - caption.cx / 2, rc.CenterPoint().y - caption.cy / 2,
                    ETO_CLIPPED | ETO_OPAQUE, &rc, strCaption, strCaption.GetLength(), NULL);
    pDC->SelectObject(pOld);
    // Swapping the two colours makes the box look raised in one phase and sunken in the other.
    const COLORREF crFirst = GetSchemeColor(pColors, m_nBlinkOn ? kBevelLight : kBevelShade);
    const COLORREF crSecond = GetSchemeColor(pColors, m_nBlinkOn ? kBevelShade : kBevelLight);
    pDC->Draw3dRect(&box, crFirst, crSecond);
    box.InflateRect(1, 1);
    pDC->Draw3dRect(&box, crFirst, crSecond);
}

int CUnassignedPaneWnd::DrawTo(CDC* pDC, int)
{
    // One buffer for every unassigned pane.
    static CBackBuffer s_buffer;
    CRect rc;
    GetClientRect(&rc);
    // In print preview the buffer only has to be large enough, and the copy is one block.
    const BOOL bPreview = CovView::IsActiveViewPreviewing(this);
    // The buffer is static, so its contents last only until another pane draws; each call repaints
    // it fully before copying.
    CDC* pBuffer = s_buffer.GetDC(rc.Width(), rc.Height(), !bPreview);
    if (pBuffer == NULL)
    {
        Draw(pDC);
        return 1;
    }
    Draw(pBuffer);
    BlitRect(pDC, pBuffer, 0, 0, rc.Width(), rc.Height(), bPreview);
    return 1;
}

void CUnassignedPaneWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kBlinkTimer)
    {
        CPaneWnd::OnTimer(nIDEvent);
        return;
    }
    IPageCells* pCells = GetPageCells();
    // The blink phase stands still during a splitter drag, and nothing is drawn over it.
    if (pCells != NULL && pCells->IsSplitterDragging())
        return;
    m_nBlinkOn = m_nBlinkOn ? 0 : 1;
    CClientDC dc(this);
    Draw(&dc);
}

void CUnassignedPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    RefitSize();
}

void CUnassignedPaneWnd::OnLButtonDown(UINT, CPoint)
{
    IAppContext* pApp = GetAppContext();
    if (pApp != NULL && !pApp->IsInitStateReady())
        return;
    OpenFrameWizard();
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneFrame(GetParent());
}

void CUnassignedPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN)
    {
        OpenFrameWizard();
        return;
    }
    CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CUnassignedPaneWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(NULL, IDC_HAND));
    // TRUE ends the handling here, so no default cursor replaces the hand.
    return TRUE;
}

LRESULT CUnassignedPaneWnd::OnRepaintAll(WPARAM, LPARAM)
{
    Invalidate();
    return 0;
}

LRESULT CUnassignedPaneWnd::OnSettingsChanged(WPARAM, LPARAM)
{
    // Refits before the repaint, because Draw uses the stored size on screen.
    RefitSize();
    Invalidate();
    return 0;
}
