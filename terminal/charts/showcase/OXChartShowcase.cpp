// A K-line pane whose main chart is the point-and-figure chart, over 240 day bars of the scripted
// feed (waves of days and of weeks around 580.00) and a day of trades: the title line, X and O columns
// of 0.5 % boxes with a reversal of three, the value axis and both scroll bars (for screenshots).
#include <afxwin.h>

#include <math.h>

#include <string>
#include <vector>

#include "AppContext.h"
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
#include "ovStock.h"

namespace {

const char* const kID = "2330";
const INT32 kToday = 20240610;

class CShowcaseWnd : public CKLineShowcaseWnd
{
public:
    BOOL CreateShowcase()
    {
        AddKLineSymbol(kID, "台積電");
        std::vector<OVServiceBar> bars;
        INT32 nClose = 58000;
        for (int i = 0; i < 240; ++i)
        {
            nClose = (INT32)(58000 * (1 + sin(i / 9.0) * 0.07 + sin(i / 2.3) * 0.025 + i * 0.0004));
            bars.push_back(ShowcaseBar(ScriptedAddDays(kToday, i - 240), nClose, nClose + nClose / 150,
                                       nClose - nClose / 150, nClose, 20000 + (i * 37) % 9000));
        }
        SetDayHistory(kID, bars, bars.back().nDate);
        INT32 nPrice = nClose, nHigh = nClose, nLow = nClose;
        for (int i = 0; i < 60; ++i)
        {
            nPrice = nClose + (INT32)(sin(i / 8.0) * nClose * 0.012);
            nHigh = std::max(nHigh, nPrice);
            nLow = std::min(nLow, nPrice);
            m_feed.Add(kID, 1, 1, TradeTick(9 * 3600 + i * 240, nPrice, 5 + i % 20, i % 2 ? 'B' : 'S'));
        }
        SetScriptedDayQuote(m_feed, kID, kToday, nClose, nHigh, nLow, 12345, 1000);

        CKChartModeData* pMode = MakeKLinePage(900, 560, "OX chart");
        if (pMode == NULL)
            return FALSE;
        pMode->SetChartTypeAll(3);
        pMode->SetOXParamAll(0, 1);
        pMode->SetOXParamAll(1, 50);
        pMode->SetOXParamAll(2, 3);
        pMode->SetShowGrid(1);
        pMode->SetActiveSymbol(kID, TRUE, TRUE);
        return m_view.CreateIn(this, &m_page);
    }

};

class COXChartApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    COXChartApp() : CShowcaseAppOf("ovkoxchart_showcase", START_PAGES) {}
};

COXChartApp theApp;

} // namespace
