// The margin balance report window with a page of credit positions priced by a scripted quote
// feed, its credit summary and the day's fills summary, light (no argument) or dark ("dark"), as a
// report view hosts it. For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <MsgSymbol.h>
#include <NotiProxyApi.h>
#include <PLXProxyApi.h>
#include <ScriptedDayQuote.h>
#include <ScriptedStockFeed.h>

#include <fstream>
#include <string>

#include "QuoteDataMgr.h"
#include "ReportFinanceQueryWnd.h"
#include "ReportMatchWnd.h"
#include "ReportShowcaseHost.h"
#include "MarginShowcaseData.h"
#include "ShowcaseApp.h"

namespace {

const char* const kKey = "RK01";
const char* const kAccount = "9801234";


class CMarginShowcaseApp : public CShowcaseApp
{
public:
    CMarginShowcaseApp() : CShowcaseApp("MarginReportShowcase", START_OLE) {}

protected:
    BOOL Prepare() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_strFolder = std::string(temp) + "margin_showcase";
        WriteMarginShowcaseData(m_strFolder, kKey, kAccount, m_feed);
        StartMarginShowcaseServices(m_strFolder, m_feed, m_quotes);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        const BOOL bDark = strstr(m_lpCmdLine, "dark") != NULL;
        return CreateReportShowcase(m_wnd, m_view, "昨日資券餘額查詢", CRect(20, 20, 1020, 640), bDark, kKey, kAccount, TRUE);
    }
    void Finish() override { StopMarginShowcaseServices(); }

private:
    std::string m_strFolder;
    CScriptedStockFeed m_feed;
    CMarginShowcaseQuoteDataMgr m_quotes{kKey};
    CReportShowcaseView m_view;
    CReportFinanceQueryWnd m_wnd;
};

CMarginShowcaseApp theApp;

} // namespace
