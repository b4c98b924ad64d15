// The symbol menu of a pane: the main frame's menu for the symbol's type (reached through the
// pane host) with "加入自選商品組合..." (6120) appended, tracked over the main frame with the pane
// as the target of its commands.
#pragma once

#include <afxwin.h>

class CStockAttr;

// A new menu for the symbol (the caller deletes it); null when the frame gives none.
CMenu* CreatePaneSymbolMenu(CWnd* pPane, CStockAttr* pAttr, LPCTSTR pszSymbol);
// Tracks the menu at a screen point, then destroys and deletes it.
void TrackPaneSymbolMenu(CWnd* pPane, CMenu* pMenu, int x, int y);

const UINT ID_PANE_ADD_TO_WATCHLIST = 6120;
