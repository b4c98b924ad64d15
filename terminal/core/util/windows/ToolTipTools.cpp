/*
 * Registers, updates and removes tools of a tooltip control and copies tip texts into fixed
 * buffers. The control knows a tool by its owner window and id together, so later calls must pass
 * the same pair as the add: parent and window handle for a whole window, window and number for a
 * rectangle.
 */
#include "ToolTipTools.h"

#include <algorithm>
#include <string>

namespace {

TOOLINFOA MakeToolInfo(UINT uFlags, HWND hOwner, UINT_PTR uId, LPCSTR pszText)
{
    TOOLINFOA ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    ti.uFlags = uFlags;
    ti.hwnd = hOwner;
    ti.uId = uId;
    ti.hinst = ::GetModuleHandleA(NULL);
    ti.lpszText = const_cast<LPSTR>(pszText);
    return ti;
}

} // namespace

BOOL AddWindowTool(HWND hToolTip, HWND hWnd, LPCSTR pszText)
{
    if (hToolTip == NULL || hWnd == NULL)
        return FALSE;
    TOOLINFOA ti = MakeToolInfo(TTF_IDISHWND | TTF_SUBCLASS, ::GetParent(hWnd), (UINT_PTR)hWnd, pszText);
    return (BOOL)::SendMessageA(hToolTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL AddRectTool(HWND hToolTip, HWND hWnd, LPCSTR pszText, const RECT& rc, UINT_PTR nId)
{
    if (hToolTip == NULL || hWnd == NULL)
        return FALSE;
    TOOLINFOA ti = MakeToolInfo(TTF_SUBCLASS, hWnd, nId, pszText);
    ti.rect = rc;
    return (BOOL)::SendMessageA(hToolTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL RemoveTool(HWND hToolTip, HWND hWnd, UINT_PTR nId)
{
    if (hToolTip == NULL)
        return TRUE;
    TOOLINFOA ti = MakeToolInfo(0, hWnd, nId, NULL);
    int nCount = (int)::SendMessageA(hToolTip, TTM_GETTOOLCOUNT, 0, 0);
    // Several tools may share one id, so deleting repeats until a pass removes nothing. With five
    // tools, two of them matching, the count goes 5, 3, 3 and the loop ends.
    while (nCount > 0)
    {
        for (int i = 0; i < nCount; ++i)
            ::SendMessageA(hToolTip, TTM_DELTOOLA, 0, (LPARAM)&ti);
        int nNow = (int)::SendMessageA(hToolTip, TTM_GETTOOLCOUNT, 0, 0);
        if (nNow >= nCount)
            break;
        nCount = nNow;
    }
    return TRUE;
}

size_t CopyToolTipText(LPCSTR pszText, LPSTR pszDest, size_t cbDest)
{
    if (pszDest == NULL || cbDest == 0)
        return 0;
    size_t n = 0;
    if (pszText != NULL)
    {
        while (pszText[n] != 0)
        {
            const unsigned char c = (unsigned char)pszText[n];
            // A lead byte and its trail byte count as one step, so a cut never splits a character:
            // "ab" plus a double-byte character in a buffer of 4 is cut to "ab".
            const size_t cb = (c >= 0x81 && c <= 0xFE && pszText[n + 1] != 0) ? 2 : 1;
            if (n + cb > cbDest - 1)
                break;
            n += cb;
        }
        memcpy(pszDest, pszText, n);
    }
    pszDest[n] = 0;
    return n;
}

size_t CopyToolTipTextW(LPCSTR pszText, LPWSTR pszDest, size_t cchDest)
{
    if (pszDest == NULL || cchDest == 0)
        return 0;
    pszDest[0] = 0;
    if (pszText == NULL || pszText[0] == 0)
        return 0;
    const int nAll = ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, NULL, 0);
    // The count includes the terminator, so 1 is an empty text and 0 a failed conversion.
    if (nAll <= 1)
        return 0;
    std::wstring wide((size_t)nAll, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, &wide[0], nAll);
    const size_t n = std::min((size_t)nAll - 1, cchDest - 1);
    memcpy(pszDest, wide.data(), n * sizeof(WCHAR));
    pszDest[n] = 0;
    return n;
}

void UpdateWindowToolText(HWND hToolTip, HWND hWnd, LPCSTR pszText)
{
    if (hToolTip == NULL || hWnd == NULL)
        return;
    TOOLINFOA ti = MakeToolInfo(TTF_IDISHWND | TTF_SUBCLASS, ::GetParent(hWnd), (UINT_PTR)hWnd, pszText);
    ::SendMessageA(hToolTip, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}
