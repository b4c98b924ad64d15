// The manager window's tray pieces as the terminal shows them, one per run: "menu" (the tray
// menu), "notice" (a system notice), "reports" (three stacked order-report pop-ups), "splash"
// and "closing" (the two splash windows), "dialog" (the network settings dialog), "user",
// "log" and "schedule" (the user details, log viewer and history schedule dialogs; "user1" and
// "user2" show its versions and updates tabs, with sample rights and downloads; the log viewer
// lists sample lines written through the logger), "time" and "default" (the schedule with its
// schedule-time and default-schedule dialogs over it). For screenshots (tools/screenshot.sh);
// not a test.
#include <afxwin.h>

#include <ovTrade.h>

#include <ctime>
#include <cstring>

#include <KNRecords.h>
#include <OVLog.h>

#include "FrameMgr.h"
#include "HistScheduleDlg.h"
#include "LogViewerDlg.h"
#include "NetSettingsDlg.h"
#include "OvcMgr.h"
#include "ShowcaseApp.h"
#include "UserAuthDlg.h"
#include "UserDetailDlg.h"
#include "UserProfile.h"
#include "Utility.h"
#include "XmlDoc.h"

namespace {

// The market data's exchanges as the schedule's panel names them.
int ShowcaseExchanges(ExchInfo** out, int* count, int)
{
    static const struct { INT16 id; const char* name; } kList[] = {{1, "臺灣證券交易所"}, {2, "證券櫃檯買賣中心"}, {5, "臺灣期貨交易所"}};
    *count = 3;
    *out = (ExchInfo*)::CoTaskMemAlloc(sizeof(ExchInfo) * 3);
    // Zeros first: at most 39 bytes of a name are copied below, and strncpy adds no terminator
    // when it fills that length.
    memset(*out, 0, sizeof(ExchInfo) * 3);
    for (int i = 0; i < 3; i++)
    {
        // The exchange number takes bytes 0 and 1 of the raw record and the name starts at byte
        // 18. memcpy avoids any demand on the alignment of data.
        memcpy((*out)[i].data, &kList[i].id, 2);
        strncpy((char*)(*out)[i].data + 18, kList[i].name, 39);
    }
    return 1;
}

// The exchanges carry only their IDs here; 1 and 5 are both in the list of ShowcaseExchanges. The
// windows include some past midnight, such as 18:00-07:00. ShowSchedule works on the first two
// rows of the list this fills, so a change of order here can change what it shows.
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
    // Only a fill report counts as filled, and then in full: the sample fill of 2000 gets 2000,
    // the new order of 3000 gets 0.
    order.nFilledVolume = dwFlags & ORDER_FLAG_FILL ? nVolume : 0;
    order.nEventVolume = nVolume;
    order.strEventPrice = "579.5";
    order.tOrder = time(NULL);
    return order;
}

// Sample lists for the rights page: three exchanges, two news providers.
template <typename T, size_t N>
int NewSample(const T (&records)[N], T** pp, int* pn)
{
    *pp = static_cast<T*>(::CoTaskMemAlloc(sizeof(records)));
    // A plain byte copy, so T must be a record without constructors or pointers to itself. The
    // count comes from the array type, and the block can be released only with CoTaskMemFree.
    memcpy(*pp, records, sizeof(records));
    *pn = (int)N;
    return 1;
}

int SampleExch(ExchInfo** pp, int* pn)
{
    ExchInfo records[3] = {};
    const char* names[] = {"台灣證券交易所", "櫃買中心", "香港交易所"};
    for (short i = 0; i < 3; i++)
    {
        short nCode = (short)(i + 1);
        // The number goes in bytes 0 and 1 and the name from byte 5, a different place from the
        // one ShowcaseExchanges fills.
        memcpy(records[i].data, &nCode, sizeof(nCode));
        strcpy((char*)records[i].data + 5, names[i]);
    }
    return NewSample(records, pp, pn);
}

int SampleNews(NewsProviderInfo** pp, int* pn)
{
    NewsProviderInfo records[2] = {};
    strcpy((char*)records[0].data, "CNA");
    strcpy((char*)records[0].data + 5, "中央社");
    strcpy((char*)records[1].data, "MONEY");
    // Must follow the code: MONEY fills bytes 0 to 4 and its terminator lands on byte 5, where the
    // name then overwrites it. The other way round, the terminator would wipe out the name's first
    // byte.
    strcpy((char*)records[1].data + 5, "財經新聞");
    return NewSample(records, pp, pn);
}

// Serves both lists with the same two records. The first ID follows the flag, so that it matches
// exchange 1 of SampleExch or provider CNA of SampleNews. The second record's nValid stays 0 from
// the initialiser, which gives one valid and one invalid right.
int SampleAuth(LoginInfoFlag eFlag, AuthInfo** pp, int* pn)
{
    AuthInfo records[2] = {};
    strcpy(records[0].szID, eFlag == LIF_Exch ? "1" : "CNA");
    strcpy(records[0].szStartDate, "20260101");
    strcpy(records[0].szEndDate, "20271231");
    records[0].nValid = 1;
    strcpy(records[1].szID, "2");
    strcpy(records[1].szStartDate, "20260101");
    strcpy(records[1].szEndDate, "20261231");
    return NewSample(records, pp, pn);
}

int SampleLoginInfo(LoginInfoFlag eFlag, char* psz, int nSize)
{
    // The time stamp has 14 digits and a terminator, 15 bytes, so a buffer of 16 holds it. Every
    // other question is answered with 0 and leaves the buffer alone.
    if (eFlag != LIF_LastAuthTime || nSize < 16)
        return 0;
    strcpy(psz, "20261213090000");
    return 1;
}

const CUserAuthDlg::Sources kSampleSources = {SampleExch, SampleNews, SampleAuth, SampleLoginInfo};

// Two sample applications: one with an update to download, one with its installer downloaded.
void AddSampleApps(CAppCatalog& catalog)
{
    // A key of the showcase's own under the current user, apart from the machine-wide list. It
    // stays after the run; the next run opens it again and writes the same values.
    const CString strKey = "Software\\OvkShowcase\\AppList";
    struct
    {
        const char* pszKey;
        const char* pszName;
        const char* pszVersion;
    } apps[] = {{"ovkTALOR", "ZM遠見先機", "1.9.5"}, {"ZMAddin", "ZM Excel 增益集", "2.1.0"}};
    for (const auto& a : apps)
    {
        HKEY hKey = NULL;
        // An application whose key can't be made is left out, and the lookups below then skip its
        // download as well.
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, strKey + "\\" + a.pszKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey,
                              NULL) != ERROR_SUCCESS)
            continue;
        const CString strExe = "ovktray_showcase.exe";
        ::RegSetValueExA(hKey, "Executable", 0, REG_SZ, (const BYTE*)(LPCTSTR)strExe, strExe.GetLength() + 1);
        ::RegSetValueExA(hKey, "Name", 0, REG_SZ, (const BYTE*)a.pszName, (DWORD)strlen(a.pszName) + 1);
        ::RegSetValueExA(hKey, "Version", 0, REG_SZ, (const BYTE*)a.pszVersion, (DWORD)strlen(a.pszVersion) + 1);
        ::RegSetValueExA(hKey, "InstallDate", 0, REG_SZ, (const BYTE*)"20261201", 9);
        // The history value is a date and a version joined by a comma: 14 characters and the
        // terminator make the 15 bytes written.
        HKEY hHist = NULL;
        if (::RegCreateKeyExA(hKey, "History", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hHist, NULL) == ERROR_SUCCESS)
        {
            ::RegSetValueExA(hHist, "0", 0, REG_SZ, (const BYTE*)"20260315,1.9.0", 15);
            ::RegCloseKey(hHist);
        }
        ::RegCloseKey(hKey);
    }
    // Emptied first, so that the list holds what Load reads from the sample key and nothing from
    // before.
    catalog.RemoveAll();
    catalog.Load(HKEY_CURRENT_USER, strKey);
    if (CAppEntry* pEntry = catalog.FindByKey("OVKTALOR"))
    {
        pEntry->SetCompletedDownload("2.0.1", "TW", "http://update.example.com/ovk/setup.exe");
        pEntry->record.nTotalSize = 4194304;
        pEntry->record.nBytesDone = 1048576;
        // Set after SetCompletedDownload to turn the entry into an unfinished download: 1048576 of
        // 4194304 bytes, a quarter.
        pEntry->record.nState = DOWNLOAD_STATE_PARTIAL;
        strcpy(pEntry->record.szTime, "20261210083000");
    }
    if (CAppEntry* pEntry = catalog.FindByKey("ZMADDIN"))
    {
        pEntry->SetCompletedDownload("2.2.0", "TW", GetDownloadFolder() + "ZMADDIN_TW_2.2.0_addin.exe");
        pEntry->record.nTotalSize = 2097152;
        // Equal to the total, as fits the complete state; the entry names a file in the download
        // folder where the one above has a web address.
        pEntry->record.nBytesDone = 2097152;
        pEntry->record.nState = DOWNLOAD_STATE_COMPLETE;
        strcpy(pEntry->record.szTime, "20261211170500");
    }
}

// Lines of the program and of the market-data object, as they log them today.
void WriteSampleLog()
{
    const CString strFolder = GetModuleFolder() + "\\LOG";
    // Opened at 8, the highest level used by the lines below; the last call sets 7 again once they
    // are written.
    OVLogInit(strFolder, 60, 8);
    COVLog ov, kn;
    // Both logs share the folder and the name OV and differ in their tag, so the sample has lines
    // from two sources. They are closed before the caller opens the viewer.
    ov.storage(strFolder, "OV", "Ov", true);
    kn.storage(strFolder, "OV", "KNObj", true);
    kn(8).Write("KNObj Init \n");
    ov(8).Write("HistData Scheduler Start\n");
    ov(7).Write("Login: ID %s Result: %s  Code: %d\n", "demo", "OK", 0);
    ov(5).Write("CHistScheduleDlg HistData Scheduler Start Fail\n");
    ov(4).Write("OvsGetTime DoRequest Failed\n");
    kn(7).Write("ScheduleNow: 日線資料\n");
    ov.Close();
    kn.Close();
    OVLogInit(strFolder, 60, 7);
}

// The schedule shown with the first group on schedule and part way through a download.
CHistScheduleDlg* ShowSchedule(CFrameMgr* pMgr)
{
    // Returns the manager's own dialog, already shown. The order matters: the scheduler is loaded
    // and its interval set before the dialog gets it, and Start comes after that. The rows are
    // read only once the dialog is on screen.
    CHistScheduleDlg* pDlg = pMgr->GetHistScheduleDlg();
    CHistScheduleDlg::SetExchLister(&ShowcaseExchanges);
    CHistScheduler* pScheduler = new CHistScheduler;
    CXmlDoc doc;
    doc.LoadXml(kShowcaseSchedule);
    pScheduler->LoadFrom(doc.GetRoot());
    // No pass runs while the picture is taken: the bar stays part way.
    pScheduler->SetTickInterval(3600000);
    pDlg->SetScheduler(pScheduler);
    pDlg->Start();
    pMgr->ShowServiceDialog(pDlg, CHistScheduleDlg::IDD);
    CPrgListCtrl& list = pDlg->GetList();
    // The item data of a row is its group's pointer. Both rows are needed, so with either one
    // empty the schedule is shown without any progress.
    CHistSchGroup* pGroup = (CHistSchGroup*)list.GetItemData(0);
    CHistSchGroup* pMinute = (CHistSchGroup*)list.GetItemData(1);
    if (pGroup != NULL && pMinute != NULL)
    {
        // The same policy value the schedule-time dialog sets in add mode.
        pGroup->SetPolicy(1);
        pMinute->SetPolicy(1);
        pDlg->UpdateRow(pGroup, 1);
        pDlg->UpdateRow(pMinute, 1);
        // 15 of 24 is a bar at 62.5 percent. The counts are stored before the messages go out,
        // because SendMessage runs the handler before it returns.
        pGroup->m_nTotal = 24;
        pGroup->m_nDone = 15;
        pDlg->SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 1);
        pDlg->SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 0);
    }
    return pDlg;
}

// Picks the piece from the command line and puts it on screen. CreateShowcase returns the manager
// window when the piece must stay up, and NULL when the piece has already had its time inside the
// call or the manager window could not be made.
class CTrayShowcaseApp : public CShowcaseApp
{
public:
    CTrayShowcaseApp() : CShowcaseApp(NULL, 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        // A word that matches no branch, or none at all, ends in the last else and shows the tray
        // menu.
        CString strWhat = m_lpCmdLine != NULL ? CString(m_lpCmdLine).Trim() : CString("menu");
        if (strWhat == "splash" || strWhat == "closing")
        {
            // The splash needs neither profile nor manager window, so this branch comes before
            // both. The thread then sleeps for a minute to leave time for the picture, and no
            // messages are handled meanwhile.
            GetOvcMgr()->ShowSplash(strWhat == "closing");
            m_pMainWnd = NULL;
            ::Sleep(60000);
            return NULL;
        }
        CUserProfile* pProfile = GetUserProfile();
        // The report pop-up options are set before the manager exists, so they are in place when
        // the sample reports are queued.
        pProfile->SetShowPopup(1);
        pProfile->SetActReportOptions(2);
        CFrameMgr* pMgr = new CFrameMgr;
        // Each step runs only if the one before it succeeded; the menu and the icon need the
        // window.
        if (!pMgr->CreateMgrWindow() || !pMgr->CreateTrayMenu() || !pMgr->CreateTrayIcon())
            return NULL;
        pMgr->MergeTradingMenu();
        m_pMainWnd = pMgr;
        if (strWhat == "notice")
        {
            pMgr->ShowNotice(2, "系統將於今晚 22:00 至 23:00 進行維護，請提早登出。", "20240301120000,57", 6541);
            // Jumps to the end of the animation, so that the picture doesn't catch the pop-up half
            // way.
            pMgr->GetNoticePopup()->FinishAnimation();
        }
        else if (strWhat == "reports")
        {
            pMgr->QueueReportAlert(ShowcaseOrder(ORDER_FLAG_ORDER, 'B', "台積電", "2330.TW", 3000));
            pMgr->QueueReportAlert(ShowcaseOrder(ORDER_FLAG_FILL, 'S', "鴻海", "2317.TW", 2000));
            pMgr->QueueReportAlert(ShowcaseOrder(ORDER_FLAG_DELETE, 'B', "聯發科", "2454.TW", 1000));
            // Goes by the manager's count instead of a fixed three, so it never asks for a pop-up
            // that was not made.
            for (int i = 0; i < pMgr->GetReportAlertCount(); i++)
                pMgr->GetReportAlert(i)->FinishAnimation();
        }
        else if (strWhat == "dialog")
        {
            CNetSettingsDlg dlg(pMgr);
            CProxySettings settings;
            settings.nAutoRT = 0;
            dlg.SetSettings(settings);
            // Returns only when the dialog is closed, so nothing is left to show afterwards.
            dlg.DoModal();
            return NULL;
        }
        else if (strWhat.Left(4) == "user" || strWhat == "log" || strWhat == "schedule" || strWhat == "time" ||
                 strWhat == "default")
        {
            // as the tray commands show them while connected
            pProfile->UserID("demo");
            if (strWhat.Left(4) == "user")
            {
                // The sample sources, the applications and the tab are all set before the dialog
                // is shown.
                CUserAuthDlg::SetSources(&kSampleSources);
                AddSampleApps(pMgr->GetAppList());
                // The digit after the word is the tab: user1 gives 1 and user2 gives 2. Plain user
                // leaves nothing for atoi, which gives 0, the first tab.
                pMgr->GetUserDetailDlg()->SelectTab(atoi(strWhat.Mid(4)));
                pMgr->ShowServiceDialog(pMgr->GetUserDetailDlg(), CUserDetailDlg::IDD);
            }
            else if (strWhat == "log")
            {
                WriteSampleLog();
                pMgr->ShowServiceDialog(pMgr->GetLogViewerDlg(), CLogViewerDlg::IDD);
            }
            else
            {
                // The schedule comes first because the other two dialogs open over it. The time
                // dialog is opened for row 0, the group ShowSchedule has just put on schedule.
                CHistScheduleDlg* pDlg = ShowSchedule(pMgr);
                if (strWhat == "time")
                    pDlg->DoRowCommand(0, CHistScheduleDlg::ID_CHANGE_SCHEDULE);
                else if (strWhat == "default")
                    pDlg->OnDefaultSchedule();
            }
        }
        else
        {
            // Windows needs the menu's owner in the foreground, or the menu would not close on a
            // click outside it.
            pMgr->SetForegroundWindow();
            // With bottom alignment, 760 is the menu's lower edge and it grows upwards from there,
            // as from a taskbar.
            pMgr->TrackTrayMenu(TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, 700, 760);
            return NULL;
        }
        return pMgr;
    }
};

// MFC finds the application through this object's constructor, so it must be a global that exists
// before WinMain runs.
CTrayShowcaseApp theApp;

} // namespace
