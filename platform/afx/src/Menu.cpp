// CMenu: a thin wrapper of HMENU with its handle map.
#include "afxwin.h"
#include "afxhandlemap.h"

// Wraps a Win32 HMENU in an object and keeps a handle map so that a handle can be turned back into
// its CMenu. The creating and loading calls pass the new handle to Attach, which stores it and
// registers the object as the permanent entry; Detach undoes both. Destruction runs through
// DestroyMenu and so through Detach, which means an attached object owns its menu. FromHandle
// works through the same map, whose temporary objects are built and released by the two static
// helpers. The item calls forward m_hMenu to the Win32 function of the same purpose.
IMPLEMENT_DYNCREATE(CMenu, CObject)

static CMenu* AfxNewTempMenu(HMENU hMenu)
{
    // The handle is set directly and not through Attach, so a temporary object makes no permanent
    // entry in the map.
    CMenu* pMenu = new CMenu;
    pMenu->m_hMenu = hMenu;
    return pMenu;
}

static void AfxDetachTempMenu(CMenu* pMenu)
{
    // With the handle cleared, ~CMenu finds NULL in DestroyMenu and leaves the menu alone, because
    // a temporary object does not own it.
    pMenu->m_hMenu = NULL;
}

static CHandleMap<HMENU, CMenu>* AfxMapHMENU()
{
    return AfxGetHandleMap<HMENU, CMenu>(&AfxNewTempMenu, &AfxDetachTempMenu);
}

CMenu::CMenu() : m_hMenu(NULL)
{
}

CMenu::~CMenu()
{
    // Destroys the menu if the object still holds one. Call Detach first when the menu must
    // outlive the object.
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return AfxMapHMENU()->FromHandle(hMenu);
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    // NULL is answered here without a look-up in the map.
    if (hMenu == NULL)
        return NULL;
    return AfxMapHMENU()->FromHandlePermanent(hMenu);
}

void PASCAL CMenu::DeleteTempMap()
{
    AfxMapHMENU()->DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // A failed create or load arrives here as NULL and becomes FALSE, with m_hMenu and the map
    // left as they were.
    if (hMenu == NULL)
        return FALSE;
    m_hMenu = hMenu;
    AfxMapHMENU()->SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != NULL)
    {
        CHandleMap<HMENU, CMenu>* pMap = AfxMapHMENU();
        // The entry is removed only if it names this object; an entry that maps the handle to
        // another CMenu stays.
        if (pMap->LookupPermanent(hMenu) == this)
            pMap->RemoveHandle(hMenu);
    }
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // Finds the module that holds the menu first, so a resource missing from the resource module
    // can still come from the program's own instance.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return Attach(::LoadMenuIndirectA(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // Detach runs before the Win32 call, so the map entry is gone before the handle dies and no
    // later look-up can reach this object through it.
    return ::DestroyMenu(Detach());
}

// Also destroys a submenu opened by the item, unlike RemoveMenu below.
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // The 0 is a reserved argument of the Win32 call. With TPM_RETURNCMD in nFlags the result is
    // the chosen command identifier, not a plain success flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd->GetSafeHwnd(), lptpm);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    // With MF_BITMAP set, Win32 reads the last argument as a bitmap handle and not as text, hence
    // the cast. The bitmap must exist for as long as the menu shows it.
    return ::AppendMenuA(m_hMenu, nFlags | MF_BITMAP, nIDNewItem,
                         reinterpret_cast<LPCSTR>(pBmp->GetSafeHandle()));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
// Win32 reports failure as -1, which turns into the largest UINT here.
UINT CMenu::GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // A first call with no buffer only measures the text, without its terminator.
    int nLen = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (nLen <= 0)
    {
        // An empty or failed item clears the caller's string, so no old text is left in it.
        rString.Empty();
        return 0;
    }
    // The count passed to Win32 includes the terminator: for "Open" nLen is 4 and 5 is passed,
    // otherwise the last letter would be cut off.
    nLen = ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer();
    return nLen;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // The result comes from the handle map and is not for the caller to delete; the submenu
    // belongs to its parent menu.
    return CMenu::FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem,
                         reinterpret_cast<LPCSTR>(pBmp->GetSafeHandle()));
}

BOOL CMenu::InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::InsertMenuItemA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem,
                         reinterpret_cast<LPCSTR>(pBmp->GetSafeHandle()));
}

// Takes the item out but keeps its submenu alive, so that the submenu can be used again.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked,
                               const CBitmap* pBmpChecked)
{
    // A NULL bitmap is passed on as a NULL handle, which tells Win32 to show nothing for that
    // state, or the default check mark if both are NULL.
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags,
                                pBmpUnchecked != NULL ? static_cast<HBITMAP>(pBmpUnchecked->GetSafeHandle()) : NULL,
                                pBmpChecked != NULL ? static_cast<HBITMAP>(pBmpChecked->GetSafeHandle()) : NULL);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
// The last two arguments change places, because Win32 takes the position flag before the gmdi
// flags.
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
BOOL CMenu::SetMenuContextHelpId(DWORD dwContextHelpId) { return ::SetMenuContextHelpId(m_hMenu, dwContextHelpId); }
DWORD CMenu::GetMenuContextHelpId() const { return ::GetMenuContextHelpId(m_hMenu); }

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
    // owner-drawn menus override this
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
    // owner-drawn menus override this
}
