/*
 * Gives the frame's command bars their context menu, their overflow popup and their popup
 * painting. A right click goes through ContextMenu, which stays silent without a live site window
 * or while the status bar is on the trade tab. Popup painting takes two steps: SetPopupState
 * records which bar is open in a static slot, and FillCommandBarEntry paints that bar specially
 * while leaving other bars to the ribbon theme.
 */
#include "OVBarsMgr.h"

#include "MainFrame.h"
#include "MainStatusBar.h"

IMPLEMENT_DYNCREATE(COVBarsMgr, CXTPCommandBars)
IMPLEMENT_DYNAMIC(COVCommandBarTheme, CXTPRibbonTheme)
IMPLEMENT_DYNAMIC(COVGalleryItem, CXTPControlGalleryItem)

namespace {
const UINT kContextMenu = 10;
}

HMENU PASCAL COVBarsMgr::LoadContextMenu()
{
    // Looks the menu up through MFC's resource chain, so it can also come from a resource or
    // extension DLL. The caller owns the returned handle.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(kContextMenu), RT_MENU);
    return ::LoadMenu(hInst, MAKEINTRESOURCE(kContextMenu));
}

BOOL COVBarsMgr::IsTradingTabActive() const
{
    CFrameWnd* pSite = GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == NULL)
        return FALSE;
    HWND hStatus = ::GetDlgItem(pSite->m_hWnd, ID_MAINFRAME_STATUSBAR);
    // FromHandlePermanent and dynamic_cast both pass null on, so a missing status bar or one of
    // another class ends as FALSE in the single test below.
    CMainStatusBar* pStatus = dynamic_cast<CMainStatusBar*>(CWnd::FromHandlePermanent(hStatus));
    return pStatus != nullptr && pStatus->GetTabCtrl().GetType(-1) == TAB_TRADE;
}

void COVBarsMgr::ContextMenu(CXTPToolBar*, CPoint point)
{
    CFrameWnd* pSite = GetSite();
    if (pSite == nullptr || pSite->GetSafeHwnd() == NULL || IsTradingTabActive())
        return;
    HMENU hMenu = LoadContextMenu();
    if (hMenu == NULL)
        return;
    // The popup belongs to hMenu and dies with it, so the menu is destroyed after tracking has
    // returned.
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (hPopup != NULL)
        TrackPopupMenu(CMenu::FromHandle(hPopup), TPM_RIGHTBUTTON, point.x, point.y, pSite);
    ::DestroyMenu(hMenu);
}

void COVBarsMgr::GetHiddenControls(CXTPToolBar* pToolBar, CXTPPopupBar* pExpandBar)
{
    if (pToolBar == nullptr || pExpandBar == nullptr)
        return;
    if (pToolBar->GetShowTextBelowIcons())
        pExpandBar->SetFlags(0x00400000);   // the popup shows text below icons too
    CXTPControls* pControls = pToolBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        // An exact match: a control that carries another hide flag besides the wrap flag is not
        // offered in the popup.
        if (pControl->GetHideFlags() != xtpHideWrap)
            continue;
        CXTPControl* pCopy = pControl->Clone();
        pExpandBar->GetControls()->Add(pCopy, pControl->GetID());
        // The wrap flag that hid the original must not keep its copy hidden.
        pCopy->SetHideFlags(xtpNoHide);
        pCopy->SetBeginGroup(FALSE);
    }
}

/////////////////////////////////////////////////////////////////////////////
// COVCommandBarTheme

COVCommandBarTheme::PopupState COVCommandBarTheme::s_popup = {nullptr, FALSE, 0, CRect()};

COVCommandBarTheme::COVCommandBarTheme()
{
    SetThemeOption(0, FALSE);
    SetThemeOption(1, TRUE);
    SetThemeOption(2, TRUE);
    RefreshMetrics();
    SetThemeOption(3, TRUE);
    SetThemeOption(4, TRUE);
}

CSize COVCommandBarTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    return CXTPPaintManager::DrawControlToolBarParent(pDC, pControl, bDraw);
}

void PASCAL COVCommandBarTheme::SetPopupState(CXTPCommandBar* pBar, BOOL bOpen, int nDisplayStyle,
                                              const CRect& rcControl)
{
    // One slot serves all theme instances, so a second popup replaces the first.
    s_popup = PopupState{pBar, bOpen, nDisplayStyle, rcControl};
}

void COVCommandBarTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    if (pBar->GetPosition() != xtpBarPopup || s_popup.pBar != pBar || !s_popup.bOpen || pBar->GetSafeHwnd() == NULL)
    {
        CXTPRibbonTheme::FillCommandBarEntry(pDC, pBar);
        return;
    }
    CRect rc;
    pBar->GetClientRect(&rc);
    CBrush brFill(GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
    CPen pen(PS_SOLID, 1, GetXtremeColor(XPCOLOR_MENUBAR_BORDER));
    CBrush* pOldBrush = pDC->SelectObject(&brFill);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rc);
    if (s_popup.nStyle == 2)
    {
        // With a client height of 104 the strip runs from 2 to 100, inside the border.
        CRect rcGripper(1, 2, GetGripperWidth() + 5, rc.bottom - 4);
        pDC->FillSolidRect(&rcGripper, GetXtremeColor(COLOR_3DSHADOW));
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    // Painted last, so the face colour covers the border where the popup meets its control.
    FillIntersectRect(pDC, rc, s_popup.rcControl, GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
}

/////////////////////////////////////////////////////////////////////////////
// COVGalleryItem

COVGalleryItem::COVGalleryItem(int nId, LPCTSTR lpszText)
{
    SetID(nId);
    SetCaption(lpszText);
    SetToolTip(lpszText);
}
