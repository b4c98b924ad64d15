// The test main frame of the K-line pane showcases: the scripted feed, the quote-data manager and
// a page of one K-line cell, put in place for the showcase's life.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "KChartModeData.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseSymbol.h"
#include "ovStock.h"

// A day bar of the scripted feed's history.
inline OVServiceBar ShowcaseBar(INT32 nDate, INT32 nOpen, INT32 nHigh, INT32 nLow, INT32 nClose, INT32 nVolume)
{
    OVServiceBar b = {};
    b.nDate = nDate;
    b.nOpen = nOpen;
    b.nHigh = nHigh;
    b.nLow = nLow;
    b.nClose = nClose;
    b.nVolume = nVolume;
    return b;
}

class CKLineShowcaseWnd : public CTestMainFrame
{
public:
    CKLineShowcaseWnd() { m_pOldFeed = ovStockSetFeed(&m_feed); }
    ~CKLineShowcaseWnd() override
    {
        SwapQuoteDataMgr(m_pOldData);
        SetAppContext(NULL);
        ovStockSetFeed(m_pOldFeed);
    }

protected:
    // A stock of two decimals added to the feed, the technical data info to be read again; with
    // the day session 09:00-13:30 when bSession.
    CScriptedStockFeed::Symbol& AddKLineSymbol(const char* pszID, const char* pszName, BOOL bSession = TRUE)
    {
        CStockKey::FreeTADataInfo();
        CScriptedStockFeed::Symbol& s = AddShowcaseSymbol(m_feed, pszID, pszName, 1);
        s.nDecimals = 2;
        if (bSession)
        {
            s.nSession0 = 9001330;
            s.nSession1 = -1;
        }
        return s;
    }
    // The day bars of the symbol, stored up to the day before the newest.
    void SetDayHistory(const char* pszID, const std::vector<OVServiceBar>& bars, INT32 nAck)
    {
        m_feed.hist[std::make_pair(std::string(pszID), 8)] = bars;
        m_feed.histAck[std::make_pair(std::string(pszID), 8)] = nAck;
    }
    // The host of cx x cy with the caption and a page of one K-line cell of that size (cxPage wide
    // when given); the cell's settings, null when the host was not made.
    CKChartModeData* MakeKLinePage(int cx, int cy, LPCTSTR pszCaption, int cxPage = 0)
    {
        SetAppContext(&m_app);
        m_pOldData = SwapQuoteDataMgr(&m_data);
        if (!CreateHost(cx, cy))
            return NULL;
        SetWindowText(pszCaption);
        MakeColumnsPage(m_page, cxPage > 0 ? cxPage : cx, cy, std::vector<int>(1, 10));
        return dynamic_cast<CKChartModeData*>(m_page.m_pPanes[0]->GetModeData(10));
    }

    CScriptedStockFeed m_feed;
    CPageRecord m_page;
    CTestPageViewWnd m_view;

private:
    CStockFeed* m_pOldFeed = NULL;
    CPageHostAppContext m_app;
    CQuoteDataMgr m_data;
    CQuoteDataMgr* m_pOldData = NULL;
};
