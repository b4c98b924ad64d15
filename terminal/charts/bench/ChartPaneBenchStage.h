// What the K-line pane benches run in: a colour set of distinct colours, the pane mode names, the
// page host's application context and a quote-data manager in place of the program's; with the
// message pump and the day bars they feed.
#pragma once

#include <afxwin.h>

#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "PageTestHost.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "TickChartBenchFeed.h"

class CChartPaneBenchStage
{
public:
    void Start()
    {
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            Colors().m_colors[n] = RGB(n & 0xFF, 255 - (n & 0xFF), 128);
        SetFrameColorSetLookup(LookUpColors);
        LoadPaneModeNames();
        SetAppContext(&m_app);
        m_pOldData = SwapQuoteDataMgr(&m_data);
    }
    void Stop()
    {
        SwapQuoteDataMgr(m_pOldData);
        SetAppContext(NULL);
        SetFrameColorSetLookup(NULL);
    }

    static void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    // n days of 2015 to 2017 (28 a month), the last on nLast's month, closes about nBase.
    static std::vector<OVServiceBar> Days(INT32 nLast, int n, INT32 nBase)
    {
        std::vector<OVServiceBar> bars;
        for (int i = 0; i < n; ++i)
        {
            OVServiceBar b = {};
            const int nMonth = i / 28;
            b.nDate = (nLast / 10000 - 2 + nMonth / 12) * 10000 + (nMonth % 12 + 1) * 100 + i % 28 + 1;
            b.nOpen = nBase + i % 37;
            b.nHigh = b.nOpen + 40;
            b.nLow = b.nOpen - 40;
            b.nClose = nBase + (i * 7) % 51;
            b.nVolume = 1000 + i % 300;
            bars.push_back(b);
        }
        return bars;
    }

private:
    static CColorSet& Colors()
    {
        static CColorSet colors;
        return colors;
    }
    static CColorSet* LookUpColors(CWnd*) { return &Colors(); }

    CPageHostAppContext m_app;
    CQuoteDataMgr m_data;
    CQuoteDataMgr* m_pOldData = nullptr;
};
