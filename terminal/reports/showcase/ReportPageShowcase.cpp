// The margin balance report page (module 10) as a main frame shows it: verified, with the report
// above the index and symbol tick panes ("split", the default), or the account verification panel
// with the fixture account typed ("panel"). For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <NotiProxyApi.h>
#include <PLXProxyApi.h>
#include <ScriptedDayQuote.h>
#include <ScriptedStockFeed.h>

#include <string>

#include "MarginShowcaseData.h"
#include "PageTestHost.h"
#include "QuoteDataMgr.h"
#include "ReportViews.h"
#include "ShowcaseApp.h"

namespace {

// The key handed to the fixture data and the quote manager alike, so the page's lookups land on
// the data written under it.
const char* const kKey = "RK01";
const char* const kAccount = "0004567";

// The frame passes the verification client's replies to its report page.
class CShowcaseFrame : public CTestMainFrame
{
public:
    CWnd* pPage = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both proxies are given the frame's handle, so their replies arrive here and not at the
        // page. Until pPage is set and its window exists, the message goes on to the base class.
        if (message == PLX_NOTIFY_MESSAGE && pPage != nullptr && pPage->GetSafeHwnd() != NULL)
            return pPage->SendMessage(message, wParam, lParam);
        // The page is stretched to the new client size, and the message still falls through so
        // that the base frame handles it too.
        if (message == WM_SIZE && pPage != nullptr && pPage->GetSafeHwnd() != NULL)
            pPage->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
};

// A day of minute trades around a price (hundredths) from 09:00.
void AddDay(CScriptedStockFeed& feed, const char* pszID, const char* pszName, int nPrice, int nType)
{
    // The day's limits are 10% either side of the price in integer arithmetic: 3285 gives 3613 and
    // 2956.
    SetScriptedListedStock(feed, pszID, ScriptedLimitHeader(20261216, nPrice, nPrice * 11 / 10, nPrice * 9 / 10));
    feed.symbols[pszID].name = pszName;
    feed.symbols[pszID].nSymbolType = nType;
    for (int i = 0; i < 120; ++i)
    {
        // A repeatable zigzag of -11 to 11 plus a slow rise of up to 14, in thousandths of the
        // price. For i = 0 at 3285 the step is -11, so the trade is at 3285 - 36 = 3249; for i =
        // 119 it is 13, giving 3327.
        const int nStep = (i * 37 % 23) - 11 + i / 8;
        feed.Add(pszID, 1, 1, TradeTick(9 * 3600 + i * 120, nPrice + nStep * nPrice / 1000, 5 + i % 7, i % 2 ? 'B' : 'S'));
    }
}

class CReportPageShowcaseApp : public CShowcaseApp
{
public:
    CReportPageShowcaseApp() : CShowcaseApp("ReportPageShowcase", START_PAGES) {}

protected:
    BOOL Prepare() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_strFolder = std::string(temp) + "reportpage_showcase";
        // The files have to be in the folder before the services are started on it.
        WriteMarginShowcaseData(m_strFolder, kKey, kAccount, m_feed);
        AddDay(m_feed, "1101.TW", "台泥", 3285, 1);
        AddDay(m_feed, "TSE.TW", "加權指數", 2310000, 2);
        StartMarginShowcaseServices(m_strFolder, m_feed, m_quotes);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        // The word is looked for anywhere in the command line, case-sensitively; without it the
        // split page is shown.
        const BOOL bPanel = strstr(m_lpCmdLine, "panel") != NULL;
        m_frame.reportAccount = bPanel ? "" : kAccount;
        m_frame.reportPassword = bPanel ? "" : "pw";
        m_frame.reportVerified = bPanel ? 0 : 1;
        m_frame.reportSplit = 1;
        if (!m_frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "資券餘額查詢",
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(20, 20, 1220, 760), NULL, 0) ||
            !m_frame.tools.Init(&m_frame))
            return NULL;
        // Called once the frame has a window, because its handle is what the replies are sent to.
        PLXProxyInit(m_frame.GetSafeHwnd(), 1, "showcase", "PLXObj.Showcase");
        KNMInit(m_frame.GetSafeHwnd(), 1, "showcase", "NotiObj.Showcase");
        CRect rc;
        m_frame.GetClientRect(rc);
        // The view class is looked up by its runtime name, which yields null when no such class is
        // registered. The cast is unchecked, so the named class must derive from CChildViewWnd.
        CRuntimeClass* pClass = CRuntimeClass::FromName("CReportFinanceQueryView");
        CChildViewWnd* pView = pClass != NULL ? static_cast<CChildViewWnd*>(pClass->CreateObject()) : NULL;
        if (pView == NULL || !pView->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, &m_frame, 1))
            return NULL;
        // Set before OnInitView, so that replies to whatever it starts can already be passed on.
        m_frame.pPage = pView;
        pView->OnInitView();
        m_frame.ShowWindow(SW_SHOW);
        m_frame.UpdateWindow();
        if (bPanel)
        {
            CAccountVerifyPanel* pPanel = static_cast<CReportViewBase*>(pView)->GetPanel();
            // The same digits as kAccount, typed into the field because the frame's own account
            // was left empty in this mode.
            pPanel->GetEdit(0)->SetWindowText("0004567");
            pPanel->GetEdit(1)->SetWindowText("pw");
            pPanel->FocusField(CAccountVerifyPanel::FocusPassword);
        }
        return &m_frame;
    }
    void Finish() override { StopMarginShowcaseServices(); }

private:
    std::string m_strFolder;
    CScriptedStockFeed m_feed;
    CMarginShowcaseQuoteDataMgr m_quotes{kKey};
    CShowcaseFrame m_frame;
};

CReportPageShowcaseApp theApp;

} // namespace
