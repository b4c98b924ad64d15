// A K-line pane as the two-axis chart (for screenshots): 2330 climbing over 120 days against the
// listed index swinging about its mean, with three days the index did not trade, both on the
// scripted feed; the pane in a page of a test main frame, as the program hosts it.
#include <afxwin.h>

#include <math.h>

#include <string>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "HeaderRecords.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "KLineShowcaseWnd.h"
#include "ShowcaseSymbol.h"
#include "TestPump.h"
#include "ovStock.h"

namespace {

const INT32 kDay = 20240610;

void AddSymbol(CScriptedStockFeed& feed, const char* pszID, const char* pszName, int nType, INT32 nOpen,
               INT32 nHigh, INT32 nLow)
{
    AddShowcaseSymbol(feed, pszID, pszName, nType);
    SetShowcaseQuote(feed, pszID, kDay, nOpen, nHigh, nLow, 1000, 1);
}

OVServiceBar Bar(INT32 nDate, INT32 nClose, INT32 nVolume)
{
    return ShowcaseBar(nDate, nClose - 1, nClose + 2, nClose - 2, nClose, nVolume);
}

class CShowcaseWnd : public CKLineShowcaseWnd
{
public:
    BOOL CreateShowcase()
    {
        AddSymbol(m_feed, "2330", "TSMC", 1, 220, 222, 218);
        AddSymbol(m_feed, "TSE", "Index", 2, 60, 61, 59);
        std::vector<OVServiceBar> main, index;
        for (int i = 0; i < 120; ++i)
        {
            const INT32 nDate = ScriptedAddDays(kDay, i - 120);
            main.push_back(Bar(nDate, 100 + i + (INT32)(6 * sin(i / 4.0)), 1000 + i));
            if (i < 60 || i > 62)
                index.push_back(Bar(nDate, 50 + (INT32)(10 * sin(i / 9.0)), 5000));
        }
        SetDayHistory("2330", main, ScriptedAddDays(kDay, -1));
        SetDayHistory("TSE", index, ScriptedAddDays(kDay, -1));
        CKChartModeData* pMode = MakeKLinePage(1000, 640, "K-line pane as the two-axis chart");
        if (pMode == NULL)
            return FALSE;
        pMode->SetChartTypeAll(4);
        pMode->SetCompareSymbolAll("TSE");
        pMode->SetShowGrid(1);
        pMode->SetShowHighLowPrice(1);
        pMode->SetActiveSymbol("2330", TRUE, TRUE);
        if (!m_view.CreateIn(this, &m_page))
            return FALSE;
        PumpMessages();
        return TRUE;
    }

};

} // namespace

CShowcaseAppOf<CShowcaseWnd> theApp("ovkduelchart_showcase", CShowcaseApp::START_PAGES);
