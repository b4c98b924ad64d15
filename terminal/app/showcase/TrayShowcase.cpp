// The manager window's tray pieces as the terminal shows them, one per run: "menu" (the tray
// menu), "notice" (a system notice), "reports" (three stacked order-report pop-ups), "splash"
// and "closing" (the two splash windows), "dialog" (the network settings dialog), "user",
// "log" and "schedule" (the user details, log viewer and history schedule dialogs). For
// screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <ovTrade.h>

#include <ctime>

#include "FrameMgr.h"
#include "HistScheduleDlg.h"
#include "LogViewerDlg.h"
#include "NetSettingsDlg.h"
#include "OvcMgr.h"
#include "UserDetailDlg.h"
#include "UserProfile.h"

namespace {

COrder ShowcaseOrder(DWORD dwFlags, char cSide, const char* pszName, const char* pszCode, int nVolume)
{
    COrder order;
    order.dwReportFlags = dwFlags;
    order.cSide = cSide;
    order.strAccountText = "9801-1234567";
    order.strSymbolID = pszCode;
    order.strSymbolName = pszName;
    order.strMarketName = "上市";
    order.strPrice = "580";
    order.nPriceDecimals = 2;
    order.strPriceUnit = "元";
    order.nVolume = nVolume;
    order.nFilledVolume = dwFlags & ORDER_FLAG_FILL ? nVolume : 0;
    order.nEventVolume = nVolume;
    order.strEventPrice = "579.5";
    order.tOrder = time(NULL);
    return order;
}

class CTrayShowcaseApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        CString strWhat = m_lpCmdLine != NULL ? CString(m_lpCmdLine).Trim() : CString("menu");
        if (strWhat == "splash" || strWhat == "closing")
        {
            GetOvcMgr()->ShowSplash(strWhat == "closing");
            m_pMainWnd = NULL;
            ::Sleep(60000);
            return FALSE;
        }
        CUserProfile* pProfile = GetUserProfile();
        pProfile->SetShowPopup(1);
        pProfile->SetActReportOptions(2);
        CFrameMgr* pMgr = new CFrameMgr;
        if (!pMgr->CreateMgrWindow() || !pMgr->CreateTrayMenu() || !pMgr->CreateTrayIcon())
            return FALSE;
        pMgr->MergeTradingMenu();
        m_pMainWnd = pMgr;
        if (strWhat == "notice")
        {
            pMgr->ShowNotice(2, "系統將於今晚 22:00 至 23:00 進行維護，請提早登出。", "20240301120000,57", 6541);
            pMgr->GetNoticePopup()->FinishAnimation();
        }
        else if (strWhat == "reports")
        {
            pMgr->QueueReportAlert(ShowcaseOrder(ORDER_FLAG_ORDER, 'B', "台積電", "2330.TW", 3000));
            pMgr->QueueReportAlert(ShowcaseOrder(ORDER_FLAG_FILL, 'S', "鴻海", "2317.TW", 2000));
            pMgr->QueueReportAlert(ShowcaseOrder(ORDER_FLAG_DELETE, 'B', "聯發科", "2454.TW", 1000));
            for (int i = 0; i < pMgr->GetReportAlertCount(); i++)
                pMgr->GetReportAlert(i)->FinishAnimation();
        }
        else if (strWhat == "dialog")
        {
            CNetSettingsDlg dlg(pMgr);
            CProxySettings settings;
            settings.nAutoRT = 0;
            dlg.SetSettings(settings);
            dlg.DoModal();
            return FALSE;
        }
        else if (strWhat == "user" || strWhat == "log" || strWhat == "schedule")
        {
            // as the tray commands show them while connected
            pProfile->UserID("demo");
            if (strWhat == "user")
                pMgr->ShowServiceDialog(pMgr->GetUserDetailDlg(), CUserDetailDlg::IDD);
            else if (strWhat == "log")
                pMgr->ShowServiceDialog(pMgr->GetLogViewerDlg(), CLogViewerDlg::IDD);
            else
                pMgr->ShowServiceDialog(pMgr->GetHistScheduleDlg(), CHistScheduleDlg::IDD);
        }
        else
        {
            pMgr->SetForegroundWindow();
            pMgr->TrackTrayMenu(TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, 700, 760);
            return FALSE;
        }
        return TRUE;
    }
};

CTrayShowcaseApp theApp;

} // namespace
