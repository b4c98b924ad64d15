#pragma once
// What the time-and-sales marquee and tables ask of the pane that holds them (their parent
// window): its settings' fonts, its columns, its symbol list, its menus and the page's symbol.
// The pane implements it; the windows find it through their parent.
#include <afxwin.h>

class CFontEntry;
class CStockList;

// The pane's trade values handed to the trade stores.
struct CTSTradeValues
{
    INT32 nReference;       // 1
    INT32 nPrice;           // 2
    INT32 nBid;             // 3; the trade price of symbol type 17
    INT32 nAsk;             // 4
    INT32 nVolume;          // 5
    INT32 nTotalVolume;     // 6
    INT32 nCompareVolume;   // 7
    INT32 nSideFlag;        // 8: a character in the low byte
    INT32 nUpLimit;         // 9
    INT32 nDownLimit;       // 10
    INT32 nTime;            // 11: seconds since midnight
};
static_assert(sizeof(CTSTradeValues) == 44, "eleven 32-bit trade values");

class ITSPaneHost
{
public:
    // The pane's time-and-sales settings exist.
    virtual BOOL HasTSModeData() = 0;
    // The settings' font of a kind (0 text, 1 digits); the entry stays the settings'. Null
    // without settings.
    virtual CFontEntry* GetTSFont(int nKind) = 0;
    // A new entry of the font of a kind, owned by the caller; null without settings.
    virtual CFontEntry* NewTSFont(int nKind) = 0;
    virtual BOOL GetShowUpDownSymbol() = 0;
    // The settings' active symbol (a table's context menu).
    virtual void SetTSActiveSymbol(const CString& strSymbol) = 0;
    // Column kind 0-11 and its quote field id; 0x80000000 for an unknown column.
    virtual int GetColumnKind(int nColumn) = 0;
    virtual int GetColumnField(int nColumn) = 0;
    // The pane's symbol list; null before one is loaded.
    virtual CStockList* GetSymbolList() = 0;
    virtual BOOL IsMenuOpen() = 0;
    virtual void ShowSymbolMenu(int x, int y, int nSymbolIndex) = 0;
    virtual void ShowGeneralMenu(CWnd* pWnd, int x, int y) = 0;
    // The pane base's symbol calls.
    virtual void SendPageSymbol(LPCTSTR pszSymbol, BOOL bViaMainFrame) = 0;
    virtual void SendSyncSymbol(LPCTSTR pszSymbol) = 0;

protected:
    ~ITSPaneHost() = default;
};

// The pane behind a window's parent; null when the parent is no time-and-sales pane.
inline ITSPaneHost* FindTSPaneHost(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pWnd->GetSafeHwnd()));
    return pParent != NULL ? dynamic_cast<ITSPaneHost*>(pParent) : NULL;
}
