#pragma once
// A main window for the trading views' tests: it keeps the host that registers, holds a
// trade-view configuration and records the title refreshes and busy-animation calls.
#include <afxwin.h>

#include <vector>

#include "TradeLayoutConfig.h"
#include "TradeViewFrame.h"

class CTestTradeFrame : public CFrameWnd, public ITradeViewFrame
{
public:
    void SetTradeViewHost(COvtView* pHost) override { m_pHost = pHost; }
    CTradeLayoutConfig* GetTradeLayout() override { return &m_config; }
    void RefreshTradeTitle() override { ++m_nTitles; }
    void PlayBusyAnimation(BOOL bPlay) override { m_busy.push_back(bPlay ? 1 : 0); }
    // The test owns the object.
    void PostNcDestroy() override {}

    CTradeLayoutConfig m_config;
    COvtView* m_pHost = nullptr;
    int m_nTitles = 0;
    std::vector<int> m_busy;
};
