/*
 * Provides free functions that find the page frame above a window, check whether text parses as a
 * URL, and test modes against the application mode.
 */
#include "PageFrame.h"

#include <wininet.h>

#include "AppContext.h"

namespace {
const int kMaxUrlLength = 2047;
}

IPageFrame* GetPageFrameOf(const CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    for (HWND h = pWnd->GetSafeHwnd(); h != NULL; h = ::GetParent(h))
    {
        // Only permanent objects are looked up, so the walk creates no temporary CWnd wrappers.
        if (IPageFrame* pFrame = dynamic_cast<IPageFrame*>(CWnd::FromHandlePermanent(h)))
            return pFrame;
        // Stops at the first window that is not a child, since GetParent would return a popup's
        // owner from there on.
        if ((::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return NULL;
}

BOOL IsValidUrl(LPCTSTR pszText)
{
    if (pszText == NULL)
        return FALSE;
    char szUrl[kMaxUrlLength + 1];
    lstrcpynA(szUrl, pszText, sizeof(szUrl));
    char szCanon[4 * (kMaxUrlLength + 1)];
    DWORD dwLen = sizeof(szCanon);
    if (!::InternetCanonicalizeUrlA(szUrl, szCanon, &dwLen, ICU_BROWSER_MODE))
        return FALSE;
    URL_COMPONENTSA parts;
    memset(&parts, 0, sizeof(parts));
    parts.dwStructSize = sizeof(parts);
    // A nonzero length with a null pointer asks InternetCrackUrl to locate that part inside
    // szCanon without copying it.
    parts.dwSchemeLength = 1;
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    return ::InternetCrackUrlA(szCanon, 0, 0, &parts);
}

BOOL IsMatchReportAppMode(int nAppMode)
{
    if (GetAppContext() == NULL)
        return TRUE;
    return nAppMode == 1 || nAppMode == 2 || nAppMode == 4;
}

BOOL IsPaneModeAllowed(int nMode)
{
    IAppContext* pApp = GetAppContext();
    // Only pane mode 14 is restricted: application mode 4 refuses it, but allows 13.
    if (pApp == NULL || nMode != 14)
        return TRUE;
    const int nAppMode = pApp->GetAppMode();
    return nAppMode != 0 && nAppMode != 4;
}
