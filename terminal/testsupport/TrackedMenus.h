// Reads the menus tracked over a window while the watch lives: for each, the ids of its items
// (a sub-popup is -1 followed by its own items), then the menu is closed. One watch at a time.
#pragma once

#include <afxwin.h>

#include <vector>

class CTrackedMenus
{
public:
    std::vector<std::vector<int>> menus;

    explicit CTrackedMenus(HWND hOwner) : m_hOwner(hOwner)
    {
        Self() = this;
        m_hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, Watch, NULL, ::GetCurrentThreadId());
    }
    ~CTrackedMenus()
    {
        ::UnhookWindowsHookEx(m_hHook);
        Self() = nullptr;
    }
    CTrackedMenus(const CTrackedMenus&) = delete;
    CTrackedMenus& operator=(const CTrackedMenus&) = delete;

    // The items of the first menu tracked since the last Clear (empty: none).
    std::vector<int> First() const { return menus.empty() ? std::vector<int>() : menus[0]; }
    void Clear() { menus.clear(); }
    static bool Has(const std::vector<int>& ids, int nID)
    {
        for (int n : ids)
            if (n == nID)
                return true;
        return false;
    }

private:
    static CTrackedMenus*& Self()
    {
        static CTrackedMenus* s_pSelf = nullptr;
        return s_pSelf;
    }
    static void Read(HMENU hMenu, std::vector<int>& ids)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
        {
            if (HMENU hSub = ::GetSubMenu(hMenu, i))
            {
                ids.push_back(-1);
                Read(hSub, ids);
            }
            else
                ids.push_back((int)::GetMenuItemID(hMenu, i));
        }
    }
    static LRESULT CALLBACK Watch(int nCode, WPARAM wParam, LPARAM lParam)
    {
        CTrackedMenus* pSelf = Self();
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode >= 0 && pSelf != nullptr && p->hwnd == pSelf->m_hOwner)
        {
            if (p->message == WM_INITMENUPOPUP && HIWORD(p->lParam) == FALSE && !pSelf->m_bInMenu)
            {
                std::vector<int> ids;
                Read((HMENU)p->wParam, ids);
                pSelf->menus.push_back(ids);
                pSelf->m_bInMenu = true;
            }
            if (p->message == WM_ENTERIDLE && p->wParam == MSGF_MENU)
                ::EndMenu();
            if (p->message == WM_EXITMENULOOP)
                pSelf->m_bInMenu = false;
        }
        return ::CallNextHookEx(pSelf != nullptr ? pSelf->m_hHook : NULL, nCode, wParam, lParam);
    }

    HWND m_hOwner;
    HHOOK m_hHook;
    bool m_bInMenu = false;
};
