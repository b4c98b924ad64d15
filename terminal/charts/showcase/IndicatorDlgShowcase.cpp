// A K-line pane of candlesticks over 120 day bars of the scripted feed with the indicator dialog
// open over it, changing the second sub-chart to MACD (for screenshots).
#include <afxwin.h>

#include <math.h>

#include <vector>

#include "IndicatorSelectDlg.h"
#include "KChartModeData.h"
#include "KLineShowcaseWnd.h"
#include "ShowcaseApp.h"
#include "ShowcaseSymbol.h"

namespace {

const char* const kID = "2330";
const INT32 kToday = 20240610;

class CShowcaseWnd : public CKLineShowcaseWnd
{
public:
    // The symbol and its history go into the feed before the page is made and the symbol
    // activated, so the pane has bars to read when it loads.
    BOOL CreateShowcase()
    {
        AddKLineSymbol(kID, "台積電");
        std::vector<OVServiceBar> bars;
        INT32 nClose = 58000;
        for (int i = 0; i < 120; ++i)
        {
            const INT32 nOpen = nClose;
            // Prices carry two decimals, so 58000 is 580.00. At i = 0 both sines are 0 and the
            // close equals the open; the last term lifts the end of the series by about 4.8 %.
            nClose = (INT32)(58000 * (1 + sin(i / 9.0) * 0.06 + sin(i / 2.3) * 0.02 + i * 0.0004));
            // The bars run from 120 days to 1 day before kToday. The day itself comes from the
            // scripted quote below, which reuses the last close.
            bars.push_back(ShowcaseBar(ScriptedAddDays(kToday, i - 120), nOpen, std::max(nOpen, nClose) + nClose / 120,
                                       std::min(nOpen, nClose) - nClose / 120, nClose, 20000 + (i * 37) % 9000));
        }
        SetDayHistory(kID, bars, bars.back().nDate);
        SetScriptedDayQuote(m_feed, kID, kToday, nClose, nClose + 100, nClose - 100, 12345, 1000);

        m_pMode = MakeKLinePage(900, 560, "K-line chart");
        if (m_pMode == NULL)
            return FALSE;
        m_pMode->SetShowGrid(1);
        m_pMode->SetActiveSymbol(kID, TRUE, TRUE);
        return m_view.CreateIn(this, &m_page);
    }
    // The dialog over the pane, on the second sub-chart with MACD chosen.
    void OpenDialog()
    {
        // Sub-chart entries count from 0, so 1 is the second one. m_pMode must be set, which holds
        // once CreateShowcase has succeeded.
        m_dlg.SetEntry(*m_pMode, 1);
        if (!m_dlg.Create(CIndicatorSelectDlg::IDD, this))
            return;
        CListBox& list = m_dlg.GetList();
        for (int i = 0; i < list.GetCount(); i++)
            if ((int)list.GetItemData(i) == 1004)
            {
                // SetCurSel sends no LBN_SELCHANGE to the parent, so the notification is sent by
                // hand; without it the dialog would not learn of the choice.
                list.SetCurSel(i);
                m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CIndicatorSelectDlg::IDC_LIST, LBN_SELCHANGE),
                                  (LPARAM)list.m_hWnd);
            }
        CRect rcFrame, rcDlg;
        GetWindowRect(rcFrame);
        m_dlg.GetWindowRect(rcDlg);
        m_dlg.SetWindowPos(NULL, rcFrame.left + 200, rcFrame.top + 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_dlg.ShowWindow(SW_SHOW);
    }

private:
    // Points into the settings of m_page's pane; it is not owned here.
    CKChartModeData* m_pMode = NULL;
    CIndicatorSelectDlg m_dlg;
};

class CIndicatorDlgApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CIndicatorDlgApp() : CShowcaseAppOf("ovkindicatordlg_showcase", START_PAGES) {}

protected:
    void Shown() override
    {
        Settle();
        m_pWindow->OpenDialog();
        Settle();
    }
};

CIndicatorDlgApp theApp;

} // namespace
