#pragma once
// ITradeViewFrame: the main window as the trading views reach it (the main frame implements it):
// the host slot, the trade-view configuration, the title and the busy animation.
#include <afxwin.h>

class COvtView;
class CTradeLayoutConfig;

class ITradeViewFrame
{
public:
    // Keeps the window's trading-view host (one per main window); null forgets it.
    virtual void SetTradeViewHost(COvtView* pHost) = 0;
    // The trade-view configuration of the window's trade-pane manager; null when none.
    virtual CTradeLayoutConfig* GetTradeLayout() = 0;
    // Rebuilds the window title (it shows the host's current tab caption).
    virtual void RefreshTradeTitle() = 0;
    // Starts (nonzero) or stops the status bar's busy animation.
    virtual void PlayBusyAnimation(BOOL bPlay) = 0;

protected:
    ~ITradeViewFrame() = default;
};

// The main window that holds pWnd (pWnd itself or a parent); null when there is none.
ITradeViewFrame* GetTradeViewFrame(CWnd* pWnd);
// The trade-view configuration of the main window that holds pWnd; null without one.
CTradeLayoutConfig* GetFrameTradeLayout(CWnd* pWnd);
