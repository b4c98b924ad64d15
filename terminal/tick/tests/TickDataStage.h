// The market-data object served in this process, the client library started on it and a quote-data
// manager put in place of the program's: what the tick windows read live data through in tests.
// Start after the fixture's feed is set; Stop after the windows that hold its handles are gone.
#pragma once

#include <afxwin.h>

#include "AppGlobals.h"
#include "KNProxyApi.h"
#include "MarketDataInProcess.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"

#include <memory>

class CTickDataStage
{
public:
    bool Start()
    {
        if (!object.Start())
            return false;
        hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        if (KNSInit(hMsg, 1, GetInternalName(), object.GetProgId(), 3) != 1)
            return false;
        if (!dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return false;
        data.reset(new CQuoteDataMgr);
        if (!data->Create(&dataParent, 1001))
            return false;
        data->Init();
        pOldData = SwapQuoteDataMgr(data.get());
        m_bSwapped = true;
        return true;
    }
    void Stop()
    {
        if (m_bSwapped)
            SwapQuoteDataMgr(pOldData);
        m_bSwapped = false;
        if (data)
        {
            data->Fini();
            data->DestroyWindow();
        }
        dataParent.DestroyWindow();
        KNSFini();
        if (hMsg != NULL)
            ::DestroyWindow(hMsg);
        hMsg = NULL;
        object.Stop();
    }

    CMarketDataInProcess object;
    HWND hMsg = NULL;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = nullptr;

private:
    bool m_bSwapped = false;
};
