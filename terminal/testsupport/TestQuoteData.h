// A quote-data manager of a test, running under a hidden parent window, whose symbol-list
// manager reads a SymbolList.ini written into a test folder; given to the program while it runs.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>

#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "TestFolder.h"
#include "ovSymbol.h"

class CTestQuoteData
{
public:
    ~CTestQuoteData() { Stop(); }

    // Stops a running manager first. False when a step fails. pMgr: a test's own manager (owned
    // from here on), else a plain one.
    bool Start(const CTestFolder& folder, const char* pszLists, CQuoteDataMgr* pMgr = NULL)
    {
        Stop();
        m_mgr.reset(pMgr != NULL ? pMgr : new CQuoteDataMgr);
        if (!m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return false;
        if (!m_mgr->Create(&m_parent, 1001))
            return false;
        m_mgr->Init();
        if (m_mgr->GetSymbolListMgr() == NULL || !folder.Write("SymbolList.ini", pszLists) ||
            !m_mgr->GetSymbolListMgr()->Init(folder.Path().c_str(), 1))
            return false;
        m_pOld = SwapQuoteDataMgr(m_mgr.get());
        m_bSwapped = true;
        return true;
    }
    void Stop()
    {
        if (m_bSwapped)
            SwapQuoteDataMgr(m_pOld);
        m_bSwapped = false;
        if (m_mgr)
        {
            m_mgr->Fini();
            if (m_mgr->GetSafeHwnd() != NULL)
                m_mgr->DestroyWindow();
            m_mgr.reset();
        }
        if (m_parent.GetSafeHwnd() != NULL)
            m_parent.DestroyWindow();
    }
    CQuoteDataMgr* operator->() const { return m_mgr.get(); }
    CQuoteDataMgr* Get() const { return m_mgr.get(); }

private:
    CWnd m_parent;
    std::unique_ptr<CQuoteDataMgr> m_mgr;
    CQuoteDataMgr* m_pOld = NULL;
    bool m_bSwapped = false;
};
