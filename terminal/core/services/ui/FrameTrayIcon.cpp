/*
 * Finds where a notification icon sits on the screen. GetIconRect asks the shell first and
 * otherwise turns to FindTrayIconRect, which walks the buttons of the tray toolbar inside the
 * process that owns it and matches them by owner window and icon id. FindTrayToolbar supplies the
 * window both for that walk and for GetTrayFallbackRect, whose rectangle is handed out when the
 * walk ends without a usable button.
 */
#include "FrameTrayIcon.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

// What a tray button's data starts with.
struct TrayButtonData
{
    // Filled by a raw read from the toolbar's process, so the order and sizes of these fields must
    // stay as they are.
    HWND hOwner;
    UINT nIconId;
};

typedef HRESULT(WINAPI* PFN_GETRECT)(const NOTIFYICONIDENTIFIER*, RECT*);

BOOL IsWow64(HANDLE hProcess)
{
    BOOL bWow64 = FALSE;
    return ::IsWow64Process(hProcess, &bWow64) && bWow64;
}

} // namespace

BOOL CFrameTrayIcon::GetIconRect(CRect& rect) const
{
    if (m_hWnd == NULL)
        return FALSE;
    // The shell's own answer where it has one.
    auto pfnGetRect = reinterpret_cast<PFN_GETRECT>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleA("shell32.dll"), "Shell_NotifyIconGetRect")));
    // A tray of another class goes straight to the toolbar search. An empty rectangle counts as no
    // answer and also falls through to it.
    if (pfnGetRect != NULL && m_strTrayClass == "Shell_TrayWnd")
    {
        NOTIFYICONIDENTIFIER nii = {};
        nii.cbSize = sizeof(nii);
        nii.hWnd = m_hWnd;
        nii.uID = GetNotifyId();
        RECT rc;
        if (SUCCEEDED(pfnGetRect(&nii, &rc)) && rc.right > rc.left && rc.bottom > rc.top)
        {
            rect = rc;
            return TRUE;
        }
    }
    return FindTrayIconRect(m_hWnd, GetNotifyId(), rect, m_strTrayClass);
}

HWND CFrameTrayIcon::FindTrayToolbar(LPCTSTR pszTrayClass)
{
    HWND hTray = ::FindWindowA(pszTrayClass, NULL);
    if (hTray == NULL)
        return NULL;
    HWND hNotify = ::FindWindowExA(hTray, NULL, "TrayNotifyWnd", NULL);
    if (hNotify == NULL || !::IsWindow(hNotify))
        return NULL;
    HWND hBar = ::FindWindowExA(hNotify, NULL, "ToolbarWindow32", NULL);
    // Without a direct toolbar child the notify window itself is returned; its screen rectangle
    // still serves GetTrayFallbackRect.
    return hBar != NULL ? hBar : hNotify;
}

CRect CFrameTrayIcon::GetTrayFallbackRect(LPCTSTR pszTrayClass)
{
    HWND hBar = FindTrayToolbar(pszTrayClass);
    CRect rect;
    if (hBar != NULL && ::GetWindowRect(hBar, &rect))
        return rect;
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    // The last resort is the bottom right corner of the primary screen: 1920 x 1080 gives (1880,
    // 1060, 1920, 1080).
    return CRect(cx - 40, cy - 20, cx, cy);
}

// TRUE means the icon itself was found. The early FALSE returns leave rect untouched, while a walk
// without a usable match returns FALSE with the fallback rectangle in it.
BOOL CFrameTrayIcon::FindTrayIconRect(HWND hOwner, UINT nIconId, CRect& rect, LPCTSTR pszTrayClass)
{
    HWND hBar = FindTrayToolbar(pszTrayClass);
    if (hBar == NULL)
        return FALSE;
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hBar, &dwProcessId);
    HANDLE hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE,
                                    dwProcessId);
    if (hProcess == NULL)
        return FALSE;
    // The button records are read at this process's layout: a tray of the other bitness
    // cannot be read.
    if (IsWow64(hProcess) != IsWow64(::GetCurrentProcess()))
    {
        ::CloseHandle(hProcess);
        return FALSE;
    }
    const int nCount = (int)::SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0);
    // The toolbar writes its replies through a pointer that must be valid in its own process. One
    // block there, sized for the larger structure, serves both messages.
    void* pRemote = ::VirtualAllocEx(hProcess, NULL, sizeof(TBBUTTON) > sizeof(RECT) ? sizeof(TBBUTTON) : sizeof(RECT),
                                     MEM_COMMIT, PAGE_READWRITE);
    if (pRemote == NULL || nCount < 1)
    {
        if (pRemote != NULL)
            ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
        ::CloseHandle(hProcess);
        return FALSE;
    }
    BOOL bFound = FALSE;
    for (int i = 0; i < nCount; i++)
    {
        TBBUTTON button = {};
        TrayButtonData data = {};
        SIZE_T nRead = 0;
        // Two reads are needed: the button record first, then the owner's data that its dwData
        // points to in the other process. A failed or short read skips just this button.
        if (!::SendMessageA(hBar, TB_GETBUTTON, i, (LPARAM)pRemote) ||
            !::ReadProcessMemory(hProcess, pRemote, &button, sizeof(button), &nRead) || nRead != sizeof(button) ||
            button.dwData == 0 ||
            !::ReadProcessMemory(hProcess, (LPCVOID)button.dwData, &data, sizeof(data), &nRead) || nRead != sizeof(data))
            continue;
        if (data.hOwner != hOwner || data.nIconId != nIconId)
            continue;
        // The icon is matched but not on show, so the search ends and the fallback rectangle is
        // used.
        if (button.fsState & TBSTATE_HIDDEN)
            break;
        // The toolbar answers in its client coordinates; mapping both corners to the NULL window
        // turns them into screen coordinates.
        RECT rc = {};
        if (::SendMessageA(hBar, TB_GETITEMRECT, i, (LPARAM)pRemote) &&
            ::ReadProcessMemory(hProcess, pRemote, &rc, sizeof(rc), &nRead) && nRead == sizeof(rc))
        {
            ::MapWindowPoints(hBar, NULL, (LPPOINT)&rc, 2);
            rect = rc;
            bFound = TRUE;
        }
        break;
    }
    if (!bFound)
        rect = GetTrayFallbackRect(pszTrayClass);
    ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    ::CloseHandle(hProcess);
    return bFound;
}
