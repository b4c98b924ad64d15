// The toolbar's overflow popup, special keys and context menu, and what the command bars add for
// them: the hidden controls of a bar, the toolbar list menu and the control search.
#include "XTPCommandBar.h"
#include "XTPCommandBars.h"
#include "XTPControlPopup.h"

BEGIN_MESSAGE_MAP(CXTPToolBar, CXTPCommandBar)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CXTPPopupBar* CXTPToolBar::CreateExpandBar()
{
    // One control carrying xtpHideWrap is enough to want the popup, so the scan stops at the
    // first. A bar with none gives null, which ShowExpandPopup turns into 0.
    BOOL bHidden = FALSE;
    for (int i = 0; i < m_controls.GetCount() && !bHidden; ++i)
        bHidden = (m_controls.GetAt(i)->GetHideFlags() & xtpHideWrap) != 0;
    if (!bHidden)
        return nullptr;
    CXTPPopupBar* pExpand = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
    pExpand->SetOwnerSite(m_pSite);
    // GetHiddenControls reads nothing from the manager it is called on, so a temporary one serves
    // a toolbar that has no manager.
    if (m_pCommandBars != nullptr)
        m_pCommandBars->GetHiddenControls(this, pExpand);
    else
        CXTPCommandBars().GetHiddenControls(this, pExpand);
    return pExpand;
}

UINT CXTPToolBar::ShowExpandPopup(UINT nFlags)
{
    // The popup belongs to this call and is deleted on return, so it has to outlive the tracking
    // below.
    std::unique_ptr<CXTPPopupBar> pExpand(CreateExpandBar());
    // The bar can be empty although CreateExpandBar found a wrapped control: it looks only at the
    // hide flag, while GetHiddenControls also skips controls that are not visible.
    if (!pExpand || pExpand->GetControls()->GetCount() == 0)
        return 0;
    // m_rcExpand is in client coordinates and the tracking wants screen ones. The popup's right
    // edge lines up with the button's right edge, at its bottom.
    CRect rc = m_rcExpand;
    if (m_hWnd != NULL)
        ClientToScreen(&rc);
    return CXTPCommandBars::TrackPopupMenu(pExpand.get(), nFlags | TPM_RIGHTALIGN, rc.right, rc.bottom, m_pSite, &rc);
}

int PASCAL CXTPToolBar::SpecialKeyOf(UINT nVirtKey)
{
    switch (nVirtKey)
    {
    case VK_RIGHT:
    // Shift reverses Tab only. The test of nVirtKey keeps Shift+Right moving forward, since both
    // keys share this return.
    case VK_TAB: return ::GetKeyState(VK_SHIFT) < 0 && nVirtKey == VK_TAB ? xtpKeyPrev : xtpKeyNext;
    case VK_LEFT: return xtpKeyPrev;
    case VK_BACK: return xtpKeyBack;
    case VK_DOWN: return xtpKeyPopup;
    case VK_ESCAPE: return xtpKeyEscape;
    case VK_RETURN: return xtpKeyReturn;
    case VK_HOME: return xtpKeyHome;
    case VK_END: return xtpKeyEnd;
    // PreTranslateMessage takes any result of 0 or more as a special key, so -1 must stay outside
    // the xtpKey values.
    default: return -1;
    }
}

// An override's result steers PreTranslateMessage: above 0 the key is used up, 0 leaves Escape its
// default action, and below 0 the key goes straight to the base class.
int CXTPToolBar::OnSpecialKey(XTPSpecialKey)
{
    return 0;
}

BOOL CXTPToolBar::PreTranslateMessage(MSG* pMsg)
{
    // Only keys sent to the toolbar or to a window inside it count, such as an edit field hosted
    // on the bar.
    if (pMsg != NULL && pMsg->message == WM_KEYDOWN && m_hWnd != NULL &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    {
        int nKey = SpecialKeyOf((UINT)pMsg->wParam);
        if (nKey >= 0)
        {
            int nResult = OnSpecialKey((XTPSpecialKey)nKey);
            if (nResult > 0)
                return TRUE;
            // Escape that no override handled gives the focus back to the site window. Other keys
            // with a result of 0 go on to the base class.
            if (nResult == 0 && nKey == xtpKeyEscape && m_pSite != nullptr && m_pSite->GetSafeHwnd() != NULL)
            {
                m_pSite->SetFocus();
                return TRUE;
            }
        }
    }
    return CXTPCommandBar::PreTranslateMessage(pMsg);
}

void CXTPToolBar::OnContextMenuAt(CPoint ptScreen)
{
    if (m_pCommandBars != nullptr)
        m_pCommandBars->ContextMenu(this, ptScreen);
}

// Asks the site by a synchronous message, so pCreate need only live for the call and may be filled
// in by the handler. FALSE means that there was no one to ask or that the site answered 0.
BOOL CXTPToolBar::NotifyCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    CWnd* pSite = m_pSite;
    if (pCreate == NULL || pSite == nullptr || pSite->GetSafeHwnd() == NULL)
        return FALSE;
    return pSite->SendMessage(XTPWM_CREATECONTROL, 0, (LPARAM)pCreate) != 0;
}

void CXTPToolBar::OnRButtonDown(UINT, CPoint point)
{
    // The message brings client coordinates, while the menu is placed in screen coordinates.
    ClientToScreen(&point);
    OnContextMenuAt(point);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPCommandBars

void CXTPCommandBars::GetHiddenControls(CXTPToolBar* pToolBar, CXTPPopupBar* pExpandBar)
{
    if (pToolBar == nullptr || pExpandBar == nullptr)
        return;
    CXTPControls* pControls = pToolBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        // Only controls pushed out by wrapping are taken; one hidden for another reason stays out
        // of the popup.
        if (!pControl->IsVisible() || (pControl->GetHideFlags() & xtpHideWrap) == 0)
            continue;
        // The popup gets a clone, so the toolbar keeps its own control. The clone's hide flags are
        // cleared because it would otherwise be hidden in the popup too.
        CXTPControl* pCopy = pControl->Clone();
        pCopy->SetHideFlags(xtpNoHide);
        pExpandBar->GetControls()->Add(pCopy, pControl->GetID());
        pCopy->SetBeginGroup(pControls->GetBeginGroup(i));
    }
}

void CXTPCommandBars::ContextMenu(CXTPToolBar*, CPoint point)
{
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == NULL)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Commands start at 1 because a menu tracked with TPM_RETURNCMD returns 0 when it is
    // dismissed.
    const UINT kFirst = 1;
    std::vector<CXTPToolBar*> bars;
    for (const auto& pBar : m_bars)
    {
        // The menu bar is not offered, so it cannot be switched off from here.
        if (pBar.get() == m_pMenuBar)
            continue;
        bars.push_back(pBar.get());
        // The bar is already in the vector, hence the - 1: the third bar listed gets command 1 + 3
        // - 1 = 3, and the lookup below turns 3 back into bars[2].
        menu.AppendMenu(MF_STRING | (pBar->IsVisible() ? MF_CHECKED : 0), kFirst + (UINT)bars.size() - 1,
                        pBar->GetTitle());
    }
    if (bars.empty())
        return;
    UINT nCmd = TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, m_pSite);
    if (nCmd >= kFirst && nCmd < kFirst + bars.size())
        ShowCommandBar(bars[nCmd - kFirst], !bars[nCmd - kFirst]->IsVisible());
}

namespace {
CXTPControl* FindInControls(CXTPControls* pControls, XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive)
{
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        // xtpControlError serves as "any type" here. A control is tested before the popup it may
        // open, so an outer match wins over one nested inside it.
        if ((UINT)pControl->GetID() == nId && (type == xtpControlError || pControl->GetType() == type) &&
            (!bVisible || pControl->IsShown()))
            return pControl;
        // The search goes depth first: a popup's whole content is searched before the next control
        // of this level.
        CXTPControlPopup* pPopup = dynamic_cast<CXTPControlPopup*>(pControl);
        if (bRecursive && pPopup != nullptr && pPopup->GetCommandBar() != nullptr)
        {
            CXTPControl* pFound =
                FindInControls(pPopup->GetCommandBar()->GetControls(), type, nId, bVisible, bRecursive);
            if (pFound != nullptr)
                return pFound;
        }
    }
    return nullptr;
}
}

CXTPControl* CXTPCommandBars::FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const
{
    for (const auto& pBar : m_bars)
    {
        // With bVisible set, a hidden bar is passed over together with all its popups. Otherwise
        // the first match in the order of m_bars is returned.
        if (bVisible && !pBar->IsVisible())
            continue;
        CXTPControl* pFound = FindInControls(pBar->GetControls(), type, nId, bVisible, bRecursive);
        if (pFound != nullptr)
            return pFound;
    }
    return nullptr;
}
