// CCmdUI: updates the state of a menu item or control for a command.
#include "afxwin.h"

// Lets command handlers set the state of a user-interface item without knowing whether it is a
// menu item or a control. DoUpdate routes this object through the target's OnCmdMsg, and the
// handler calls the setters, which act on the item at m_nIndex of m_pMenu or, with no menu, on the
// window m_pOther. m_bEnableChanged tells DoUpdate whether the handler already chose an enabled
// state.
CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(NULL), m_pSubMenu(NULL), m_pOther(NULL), m_nIndexMax(0),
      m_pParentMenu(NULL), m_bEnableChanged(FALSE), m_bContinueRouting(FALSE)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;   // popups are not changed through their first item
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    else if (m_pOther != NULL)
    {
        // move the focus away from a control being disabled
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
        {
            HWND hWndParent = ::GetParent(m_pOther->m_hWnd);
            HWND hWndNext = hWndParent != NULL ? ::GetNextDlgTabItem(hWndParent, m_pOther->m_hWnd, FALSE) : NULL;
            if (hWndNext != NULL)
                ::SetFocus(hWndNext);
        }
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther != NULL)
    {
        // Only a window that reports itself as a button gets BM_SETCHECK. nCheck goes through
        // unchanged, so 2 gives a three-state button its indeterminate state.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
    if (m_pMenu != NULL && m_pSubMenu == NULL)
    {
        MENUITEMINFOA mii;
        memset(&mii, 0, sizeof(mii));
        mii.cbSize = sizeof(mii);
        // Asking for the type alone means the write-back changes just the radio flag and leaves
        // the other item data as it was.
        mii.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii))
        {
            if (bOn)
                mii.fType |= MFT_RADIOCHECK;
            else
                mii.fType &= ~MFT_RADIOCHECK;
            ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii);
        }
    }
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        // Type bits are dropped because they would clash with MF_STRING; checked and grayed bits
        // survive.
        nState &= ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR);
        nState &= 0xFF;   // the flags part; the high byte of a popup's state is its count
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    }
    else if (m_pOther != NULL)
    {
        AfxSetWindowText(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;   // separators and static controls

    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, NULL);
    if (bDisableIfNoHndler && !m_bEnableChanged)
    {
        // No enabled state was chosen, so a second routing asks whether the command itself has a
        // handler; info makes it a query that runs nothing. The item is enabled or grayed to
        // match.
        AFX_CMDHANDLERINFO info;
        info.pTarget = NULL;
        info.pmf = NULL;
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}
