// The main window of a trading view, found through the window's parents.
#include "TradeViewFrame.h"

ITradeViewFrame* GetTradeViewFrame(CWnd* pWnd)
{
    for (CWnd* p = pWnd; p != NULL && p->GetSafeHwnd() != NULL; p = p->GetParent())
        if (ITradeViewFrame* pFrame = dynamic_cast<ITradeViewFrame*>(p))
            return pFrame;
    return NULL;
}

CTradeLayoutConfig* GetFrameTradeLayout(CWnd* pWnd)
{
    ITradeViewFrame* pFrame = GetTradeViewFrame(pWnd);
    return pFrame != NULL ? pFrame->GetTradeLayout() : NULL;
}
