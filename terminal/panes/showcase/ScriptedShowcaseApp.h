// CScriptedShowcaseApp<TFrame>: the application of a pane showcase over the stock library's
// scripted feed. Before the window the feed is filled (FillFeed) and set, and the quote-data
// manager the panes ask is answered (StartData starts it, with its symbol table, where the
// showcase needs the table); at the end both are taken back. TData: the manager's class (a showcase
// may answer some of its calls itself).
#pragma once

#include <afxwin.h>

#include "QuoteDataMgr.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "ovSymbol.h"

#include <vector>

template <class TFrame, class TData = CQuoteDataMgr> class CScriptedShowcaseApp : public CShowcaseAppOf<TFrame>
{
public:
    explicit CScriptedShowcaseApp(LPCSTR pszName) : CShowcaseAppOf<TFrame>(pszName, CShowcaseApp::START_PAGES) {}

protected:
    BOOL Prepare() override
    {
        FillFeed(m_feed);
        ovStockSetFeed(&m_feed);
        SetQuoteDataMgr(&m_data);
        return PrepareData();
    }
    // The feed's symbols and ticks.
    virtual void FillFeed(CScriptedStockFeed&) {}
    // After the feed is set, before the window.
    virtual BOOL PrepareData() { return TRUE; }
    void Finish() override
    {
        SetQuoteDataMgr(NULL);
        if (m_bDataStarted)
        {
            m_data.Fini();
            m_data.DestroyWindow();
            m_dataParent.DestroyWindow();
            m_bDataStarted = FALSE;
        }
        ovStockSetFeed(NULL);
    }

    // The quote-data manager started, the exchanges entitled; its symbol table, null when it
    // did not start.
    CSymbolTableMgr* StartData(const std::vector<const char*>& exchanges)
    {
        if (!m_dataParent.CreateEx(0, AfxRegisterWndClass(0), "data", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) ||
            !m_data.Create(&m_dataParent, 1001))
            return NULL;
        m_data.Init();
        m_bDataStarted = TRUE;
        CSymbolTableMgr* pTable = m_data.GetSymbolTable();
        if (pTable == NULL)
            return NULL;
        CStringArray arrExch;
        for (const char* pszExch : exchanges)
            arrExch.Add(pszExch);
        pTable->SetAuthorizedExch(arrExch);
        return pTable;
    }

    CScriptedStockFeed m_feed;
    TData m_data;

private:
    CWnd m_dataParent;
    BOOL m_bDataStarted = FALSE;
};
