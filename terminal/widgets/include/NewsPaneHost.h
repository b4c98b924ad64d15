#pragma once
// What the news marquee asks of the news pane that holds it (its parent window): its settings'
// fonts and marquee speed, its current news and its context menu. The pane implements it; the
// list finds it through its parent. A clicked headline goes to the news reading bar of the
// list's main frame through a handler the frame layer sets.
#include <afxwin.h>

class CFontEntry;
class CNewsList;

class INewsPaneHost
{
public:
    virtual BOOL HasNewsModeData() = 0;
    // The settings' font of a kind (0 text, 1 digits); the entry stays the settings'. Null
    // without settings.
    virtual CFontEntry* GetNewsFont(int nKind) = 0;
    // The settings' marquee speed (1 fast, 2 medium, 3 slow); 0 without settings.
    virtual int GetNewsSpeed() = 0;
    // The news the pane shows now; null when none.
    virtual const CNewsList* GetCurrentNews() = 0;
    // The pane's context menu at a screen point.
    virtual void ShowContextMenu(CWnd* pWnd, int x, int y) = 0;

protected:
    ~INewsPaneHost() = default;
};

inline INewsPaneHost* FindNewsPaneHost(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pWnd->GetSafeHwnd()));
    return pParent != NULL ? dynamic_cast<INewsPaneHost*>(pParent) : NULL;
}

// Shows a headline record (156 bytes) in the reading bar of the main frame that holds the
// window; FALSE without a main frame or handler.
BOOL ShowNewsInReadBar(CWnd* pWnd, const BYTE* pRecord);
typedef BOOL (*NewsReadHandler)(CWnd* pWnd, const BYTE* pRecord);
void SetNewsReadHandler(NewsReadHandler pfnHandler);
