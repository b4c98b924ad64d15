// A K-line pane of 120 day bars of the scripted feed with its context menu open on the second
// sub-chart: the frequency, main chart and overlay popups, the indicator choice with the
// sub-chart's indicator checked in the open technical popup, and the pane commands (for screenshots). The menu opens
// from a timer once the page is shown, and its indicator popup is opened by keys.
#include <afxwin.h>

#include <math.h>

#include <vector>

#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "KLineShowcaseWnd.h"
#include "ShowcaseApp.h"
#include "ShowcaseSymbol.h"
#include "TABaseWnd.h"

namespace {

const char* const kID = "2330";
const INT32 kToday = 20240610;
const UINT_PTR kTimerMenu = 1;

class CShowcaseWnd : public CKLineShowcaseWnd
{
public:
    BOOL CreateShowcase()
    {
        AddKLineSymbol(kID, "台積電", FALSE);
        std::vector<OVServiceBar> bars;
        INT32 nClose = 58000;
        for (int i = 0; i < 120; ++i)
        {
            const INT32 nOpen = nClose;
            nClose = (INT32)(58000 * (1 + sin(i / 7.0) * 0.06 + sin(i / 2.1) * 0.02));
            bars.push_back(ShowcaseBar(ScriptedAddDays(kToday, i - 120), nOpen, std::max(nOpen, nClose) + 150,
                                       std::min(nOpen, nClose) - 150, nClose, 20000 + (i * 37) % 9000));
        }
        SetDayHistory(kID, bars, bars.back().nDate);
        SetScriptedDayQuote(m_feed, kID, kToday, nClose, nClose + 200, nClose - 200, 12345, 1000);
        CKChartModeData* pMode = MakeKLinePage(900, 620, "K-line menu");
        if (pMode == NULL)
            return FALSE;
        pMode->SetFreq(8);
        pMode->SetActiveSymbol(kID, TRUE, TRUE);
        if (!m_view.CreateIn(this, &m_page))
            return FALSE;
        SetTimer(kTimerMenu, 300, NULL);
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kTimerMenu)
        {
            KillTimer(kTimerMenu);
            OpenMenu();
            return 0;
        }
        // Once the menu is up: down to "選擇指標", open it and its first popup (the MACD of the
        // second sub-chart is checked there).
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !m_bKeysSent)
        {
            m_bKeysSent = TRUE;
            const HWND hMenu = (HWND)lParam;
            for (int i = 0; i < 4; ++i)
                ::PostMessage(hMenu, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessage(hMenu, WM_KEYDOWN, VK_RIGHT, 0);
            ::PostMessage(hMenu, WM_KEYDOWN, VK_RIGHT, 0);
        }
        return CKLineShowcaseWnd::WindowProc(message, wParam, lParam);
    }

private:
    void OpenMenu()
    {
        CKChartPaneWnd* pPane = dynamic_cast<CKChartPaneWnd*>(m_view.GetCellFrame(0)->GetPane());
        if (pPane == NULL || pPane->GetChart() == NULL)
            return;
        CRect rc;
        pPane->GetChart()->GetPanelRect(2, &rc);
        CPoint pt(rc.left + 60, rc.top + 10);
        pPane->GetChart()->MapWindowPoints(pPane, &pt, 1);
        pPane->TrackContextMenu(pt);
    }
    BOOL m_bKeysSent = FALSE;
};

class CKChartMenuApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CKChartMenuApp() : CShowcaseAppOf("ovkkchartmenu_showcase", START_PAGES) {}
};

CKChartMenuApp theApp;

} // namespace
