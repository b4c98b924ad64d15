/*
 * Builds a symbol's context menu through the pane host and tracks it. The menu passes from
 * CreatePaneSymbolMenu to the caller and on to TrackPaneSymbolMenu, which frees it.
 */
#include "PaneSymbolMenu.h"

#include "PaneHost.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

namespace
{
const UINT kAddToWatchListText = 40031;
}

CMenu* CreatePaneSymbolMenu(CWnd* pPane, CStockAttr* pAttr, LPCTSTR pszSymbol)
{
    IPaneHost* pHost = GetPaneHostOf(pPane);
    // A missing host or attribute, or an empty symbol, means no menu.
    if (pHost == NULL || pAttr == NULL || pszSymbol == NULL || *pszSymbol == 0)
        return NULL;
    CMenu* pMenu = pHost->CreateSymbolMenu(pAttr->GetSymbolType(), pAttr->GetSubType(), pszSymbol);
    if (pMenu == NULL)
        return NULL;
    pMenu->AppendMenu(MF_STRING, ID_PANE_ADD_TO_WATCHLIST, LoadResText(kAddToWatchListText));
    return pMenu;
}

void TrackPaneSymbolMenu(CWnd* pPane, CMenu* pMenu, int x, int y)
{
    if (pMenu == NULL)
        return;
    CWnd* pOwner = GetPaneHostWnd(pPane);
    // Without a host window the pane itself serves as owner.
    CXTPCommandBars::TrackPopupMenu(pMenu, TPM_RIGHTBUTTON, x, y, pOwner != NULL ? pOwner : pPane, NULL, pPane);
    // The pointer is dead after this call, so the caller must not keep it.
    pMenu->DestroyMenu();
    delete pMenu;
}
