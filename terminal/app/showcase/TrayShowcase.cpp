// The manager window's tray pieces as the terminal shows them, one per run: "menu" (the tray
// menu), "notice" (a system notice), "reports" (three stacked order-report pop-ups), "splash"
// and "closing" (the two splash windows), "dialog" (the network settings dialog), "user",
// "log" and "schedule" (the user details, log viewer and history schedule dialogs). For
// screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <ovTrade.h>

#include <ctime>
#include <cstring>

#include <KNRecords.h>

#include "FrameMgr.h"
#include "HistScheduleDlg.h"
#include "LogViewerDlg.h"
#include "NetSettingsDlg.h"
#include "OvcMgr.h"
#include "UserDetailDlg.h"
#include "UserProfile.h"
#include "XmlDoc.h"

namespace {

// The market data's exchanges as the schedule's panel names them.
int ShowcaseExchanges(ExchInfo** out, int* count, int)
{
    static const struct { INT16 id; const char* name; } kList[] = {{1, "臺灣證券交易所"}, {2, "證券櫃檯買賣中心"}, {5, "臺灣期貨交易所"}};
    *count = 3;
    *out = (ExchInfo*)::CoTaskMemAlloc(sizeof(ExchInfo) * 3);
    memset(*out, 0, sizeof(ExchInfo) * 3);
    for (int i = 0; i < 3; i++)
    {
        memcpy((*out)[i].data, &kList[i].id, 2);
        strncpy((char*)(*out)[i].data + 18, kList[i].name, 39);
    }
    return 1;
}

const char* kShowcaseSchedule =
    "<Configuration><HistData>"
    "<Exch ID='1'><Symbol Type='1' Name='上市股票'>"
    "<SchGroup ID='1' Name='日線資料' Time='18:00-07:00'><TA ID='3' FreqType='8,9,10'/></SchGroup>"
    "<SchGroup ID='2' Name='分線資料' Time='14:00-23:00'><TA ID='3' FreqType='2,3'/></SchGroup>"
    "<SchGroup ID='3' Name='' Time='09:00-13:30'><TA ID='3' FreqType='8'/></SchGroup>"
    "</Symbol><Symbol Type='2' Name='上市指數'><SchGroup ID='1' Name='指數日線' Time='18:00-07:00'><TA ID='3' FreqType='8'/></SchGroup></Symbol></Exch>"
    "<Exch ID='5'><Symbol Type='3' Name='期貨'><SchGroup ID='1' Name='期貨日線' Time='15:00-20:00'><TA ID='3' FreqType='8'/></SchGroup></Symbol></Exch>"
    "</HistData></Configuration>";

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
            {
                CHistScheduleDlg* pDlg = pMgr->GetHistScheduleDlg();
                CHistScheduleDlg::SetExchLister(&ShowcaseExchanges);
                CHistScheduler* pScheduler = new CHistScheduler;
                CXmlDoc doc;
                doc.LoadXml(kShowcaseSchedule);
                pScheduler->LoadFrom(doc.GetRoot());
                pDlg->SetScheduler(pScheduler);
                pDlg->Start();
                pMgr->ShowServiceDialog(pDlg, CHistScheduleDlg::IDD);
                // the first group on schedule and part way through a download
                CPrgListCtrl& list = pDlg->GetList();
                CHistSchGroup* pGroup = (CHistSchGroup*)list.GetItemData(0);
                CHistSchGroup* pMinute = (CHistSchGroup*)list.GetItemData(1);
                if (pGroup != NULL && pMinute != NULL)
                {
                    pGroup->SetPolicy(1);
                    pMinute->SetPolicy(1);
                    pDlg->UpdateRow(pGroup, 1);
                    pDlg->UpdateRow(pMinute, 1);
                    pGroup->m_nTotal = 24;
                    pGroup->m_nDone = 15;
                    pDlg->SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 1);
                    pDlg->SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 0);
                }
            }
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
