// The market-data service served in the test program itself, a client of it on a message
// window, and a quote-data manager over it given to the code under test through the program's
// setter. Stop() undoes what Start() did, in reverse; what holds the service's handles goes first.
#pragma once

#include <afxwin.h>

#include <KNProxyApi.h>

#include "AppGlobals.h"
#include "MarketDataInProcess.h"
#include "NewsCage.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"

#include <memory>

class CQuoteDataMgrInProcess
{
public:
    CQuoteDataMgrInProcess() {}
    ~CQuoteDataMgrInProcess() { Stop(); }
    CQuoteDataMgrInProcess(const CQuoteDataMgrInProcess&) = delete;
    CQuoteDataMgrInProcess& operator=(const CQuoteDataMgrInProcess&) = delete;

    // False at the first step that fails (GetFailure() names it).
    bool Start()
    {
        m_bStarted = true;
        m_pszFailure = "the service";
        if (!m_object.Start())
            return false;
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        m_pszFailure = "the service's client";
        if (KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3) != 1)
            return false;
        m_pszFailure = "the manager's parent";
        if (!m_dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return false;
        m_data.reset(new CQuoteDataMgr);
        m_pszFailure = "the manager";
        if (!m_data->Create(&m_dataParent, 1001))
            return false;
        m_data->Init();
        m_pOldData = SwapQuoteDataMgr(m_data.get());
        m_bSwapped = true;
        m_pszFailure = "the news cage";
        if (GetCage() == NULL)
            return false;
        m_pszFailure = "";
        return true;
    }
    void Stop()
    {
        if (!m_bStarted)
            return;
        m_bStarted = false;
        if (m_bSwapped)
            SwapQuoteDataMgr(m_pOldData);
        m_bSwapped = false;
        if (m_data)
        {
            m_data->Fini();
            m_data->DestroyWindow();
        }
        m_dataParent.DestroyWindow();
        KNSFini();
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_hMsg = NULL;
        m_object.Stop();
    }
    const char* GetFailure() const { return m_pszFailure; }
    CQuoteDataMgr* GetData() const { return m_data.get(); }
    CNewsCage* GetCage() const { return m_data ? m_data->GetNewsCage() : NULL; }

private:
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    CWnd m_dataParent;
    std::unique_ptr<CQuoteDataMgr> m_data;
    CQuoteDataMgr* m_pOldData = NULL;
    bool m_bSwapped = false;
    bool m_bStarted = false;
    const char* m_pszFailure = "";
};
