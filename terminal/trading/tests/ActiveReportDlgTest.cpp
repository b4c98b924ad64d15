// The active report window: report notices (1144) of held subscriptions become lines, batches in
// time order and live reports at the top, one line per order, reserved reports, the caption, the
// report key, the double-click launch, the options dialog, highlight expiry, position, the
// pop-up and sound rules and the symbol names.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <MsgSymbol.h>
#include <shlwapi.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ActiveReportDlg.h"
#include "ActiveReportSetDlg.h"
#include "AppCatalog.h"
#include "ConnState.h"
#include "LoginInfoRecords.h"
#include "MgrKR.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "RegistryMgr.h"
#include "ReportRecordBuilder.h"
#include "ReportRecordParser.h"
#include "ServiceHost.h"
#include "TestFolder.h"
#include "TradeInfoCache.h"
#include "UserProfile.h"

namespace {

time_t g_tNow = 0;
int g_nSounds = 0;
UINT g_nSoundResource = 0;

time_t TestClock()
{
    return g_tNow;
}

void TestSound(HINSTANCE /*hInstance*/, UINT nResource)
{
    ++g_nSounds;
    g_nSoundResource = nResource;
}

std::map<std::string, std::string>& Names()
{
    static std::map<std::string, std::string> names;
    return names;
}

BOOL TestSymbolId(LPCTSTR pszCode, CString& strId)
{
    if (CString(pszCode) == "2330" || CString(pszCode) == "2317")
    {
        strId = CString(pszCode) + ".TW";
        return TRUE;
    }
    return FALSE;
}

BOOL TestSymbolName(LPCTSTR pszId, CString& strName)
{
    auto it = Names().find(pszId);
    if (it == Names().end())
        return FALSE;
    strName = it->second.c_str();
    return TRUE;
}

// The manager window as the dialog sees it: the login state and the alert pop-up's queue.
class CReportTestHost : public CFrameWnd, public IServiceHost
{
public:
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFirstMainFrame() override { return NULL; }
    BOOL IsLoginDialogShowing(BOOL) override { return FALSE; }
    int GetBusyMarker() const override { return 0; }
    BOOL IsClosing() const override { return FALSE; }
    void ShowLoginPrompt(LPCTSTR) override {}
    void SetActReportOptions(LPCTSTR) override {}
    void ChangePassword(LPCTSTR) override {}
    CAppCatalog& GetAppList() override { return m_apps; }
    void RefreshSymbolNames() override {}
    void UpdateSymbolNames(int, const BYTE*, short, int) override {}
    CString GetLoginStateText() const override { return "已連線"; }
    void QueueReportAlert(const COrder& order) override { m_alerts.push_back(order); }

    CAppCatalog m_apps;
    std::vector<COrder> m_alerts;

protected:
    // A member of the test: not deleted with its window.
    void PostNcDestroy() override {}
};

time_t LocalTime(int h, int mi, int s)
{
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return mktime(&t);
}

std::string Order(const char* pszOrderNo, long long nTime, char cSide = 'B', long long nQty = 1000,
                  long long nPrice = 108000, const char* pszCode = "2330")
{
    return CReportRecordBuilder::Domestic("00", 0, pszOrderNo, cSide, nQty, nPrice, 20261216, nTime, pszCode);
}

std::string Fill(const char* pszOrderNo, long long nTime, long long nQty)
{
    return CReportRecordBuilder::Domestic("01", 0, pszOrderNo, 'B', nQty, 108000, 20261216, nTime);
}

class ActiveReportDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_records.Start("ActReport"));
        CWinApp* pApp = AfxGetApp();
        m_pSavedMain = pApp->m_pMainWnd;
        ASSERT_TRUE(m_host.Create(NULL, "host", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault));
        pApp->m_pMainWnd = &m_host;
        m_strSavedEdition = GetConnLinks().strEdition;
        GetConnLinks().strEdition = "";
        m_nService = GetMgrKR()->AddTradeService("SVC", NULL);
        ASSERT_TRUE(GetMgrMsg()->AddMsgSymbol("SRV", "9801234", m_nService));
        m_pMsg = GetMgrMsg()->FindMsgSymbol("SRV", "9801234");
        ASSERT_TRUE(m_pMsg != NULL);
        m_pMsg->SetAccountLabel("Alice 9801234");
        CReportRecordParser::SetSymbolLookups(TestSymbolId, TestSymbolName);
        Names() = {{"2330.TW", "台積電"}, {"2317.TW", "鴻海"}};
        g_tNow = LocalTime(9, 30, 0);
        g_nSounds = 0;
        CActiveReportDlg::SetClockFn(TestClock);
        CActiveReportDlg::SetPlaySoundFn(TestSound);
        ASSERT_TRUE(m_dlg.Create(CActiveReportDlg::IDD, &m_host));
        GetMgrMsg()->AddListener(1144, m_dlg.GetSafeHwnd());
        m_strSavedColors = CDealMgr::oColor.GetColorText();
        CDealMgr::oColor.SetColor("<colorset><color ID='4' Value='255,255,0,0'/><color ID='39' Value='255,200,200,0'/>"
                                  "<color ID='40' Value='200,255,200,0'/><color ID='19' Value='0,0,0,0'/>"
                                  "<color ID='0' Value='200,0,0,0'/><color ID='1' Value='0,128,0,0'/></colorset>");
    }
    void TearDown() override
    {
        CDealMgr::oColor.SetColor(m_strSavedColors);
        GetMgrMsg()->RemoveListener(1144, m_dlg.GetSafeHwnd());
        m_dlg.DestroyWindow();
        GetMgrMsg()->RemoveMsgSymbol("SRV", "9801234");
        GetMgrKR()->RemoveAllTradeServices();
        // The deal manager keeps its services: the one made here no longer answers to its id.
        if (CTradeServiceOvt* pDealService = DealMgr.GetTradeService(m_nDealService))
            pDealService->m_strTSID = "gone";
        CActiveReportDlg::SetClockFn(NULL);
        CActiveReportDlg::SetPlaySoundFn(NULL);
        CReportRecordParser::SetSymbolLookups(NULL, NULL);
        GetConnLinks().strEdition = m_strSavedEdition;
        AfxGetApp()->m_pMainWnd = m_pSavedMain;
        m_host.DestroyWindow();
    }
    // Appends records to the subscription and tells the listeners with that code.
    LRESULT Deliver(int nCode, const std::vector<std::string>& records)
    {
        CStringArray arr;
        for (const std::string& r : records)
            arr.Add(r.c_str());
        m_pMsg->AppendLines(arr);
        return m_dlg.SendMessage(1144, nCode, (LPARAM)m_pMsg);
    }
    std::vector<std::string> Column(int nColumn)
    {
        std::vector<std::string> cells;
        for (int i = 0; i < m_dlg.GetLineCount(); ++i)
            cells.push_back((LPCTSTR)m_dlg.GetCellText(i, nColumn));
        return cells;
    }
    // A service status table for the overseas records.
    void AddStatus(int nCode, DWORD dwFlags, LPCSTR pszText)
    {
        CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.FindTradeService("SVC"));
        if (pService == NULL)
        {
            m_nDealService = DealMgr.AddTradeService("SVC", "Broker", 17);
            pService = DealMgr.GetTradeService(m_nDealService);
        }
        CActReportInfo info;
        info.m_nStatus = nCode;
        info.m_dwAttr = dwFlags;
        info.m_strText = pszText;
        pService->m_reportInfos.Add(info);
    }

    CLoginInfoRecords m_records;
    CReportTestHost m_host;
    CWnd* m_pSavedMain = NULL;
    CString m_strSavedEdition;
    CString m_strSavedColors;
    int m_nService = -1;
    int m_nDealService = -1;
    CMsgSymbol* m_pMsg = NULL;
    CActiveReportDlg m_dlg;
};

TEST_F(ActiveReportDlgTest, BatchRecordsInTimeOrderAndALiveOneAtTheTop)
{
    EXPECT_EQ(1, Deliver(3, {Order("A0002", 90002), Order("A0001", 90001), Order("A0003", 90003),
                             Order("A0004", 90002)}));
    // Newest first; of two equal times the later record goes above.
    EXPECT_EQ((std::vector<std::string>{"A0003", "A0004", "A0002", "A0001"}), Column(CActiveReportDlg::COL_ORDER_NO));
    EXPECT_EQ((std::vector<std::string>{"09:00:03", "09:00:02", "09:00:02", "09:00:01"}),
              Column(CActiveReportDlg::COL_TIME));
    EXPECT_EQ(1, Deliver(2, {Order("A0005", 80000)}));
    EXPECT_EQ("A0005", Column(CActiveReportDlg::COL_ORDER_NO)[0]);
    // The line's cells.
    EXPECT_STREQ("買進", m_dlg.GetCellText(0, CActiveReportDlg::COL_SIDE));
    EXPECT_STREQ("台積電(2330)", m_dlg.GetCellText(0, CActiveReportDlg::COL_PRODUCT));
    EXPECT_STREQ("1080.00", m_dlg.GetCellText(0, CActiveReportDlg::COL_PRICE));
    EXPECT_STREQ("1000", m_dlg.GetCellText(0, CActiveReportDlg::COL_VOLUME));
    // an order report has no filled quantity (the record's -1): no "-1" in the cell
    EXPECT_STREQ("", m_dlg.GetCellText(0, CActiveReportDlg::COL_FILLED));
    EXPECT_STREQ("Alice 9801234", m_dlg.GetCellText(0, CActiveReportDlg::COL_ACCOUNT));
    // Live reports go to the host's alert pop-up; the batch ones do not.
    ASSERT_EQ(1u, m_host.m_alerts.size());
    EXPECT_STREQ("A0005", m_host.m_alerts[0].strOrderNo);
    EXPECT_EQ(g_tNow + 5, m_host.m_alerts[0].tHighlightUntil);
}

TEST_F(ActiveReportDlgTest, OneLinePerOrderWhoseQuantitiesOnlyGrow)
{
    Deliver(2, {Order("B0001", 93000)});
    Deliver(2, {Fill("B0001", 93005, 400)});
    ASSERT_EQ(1, m_dlg.GetLineCount());
    EXPECT_STREQ("400", m_dlg.GetCellText(0, CActiveReportDlg::COL_FILLED));
    EXPECT_STREQ("1080.000", m_dlg.GetCellText(0, CActiveReportDlg::COL_AVG_PRICE));
    EXPECT_STREQ("09:30:05", m_dlg.GetCellText(0, CActiveReportDlg::COL_CHANGED));
    EXPECT_STREQ("09:30:00", m_dlg.GetCellText(0, CActiveReportDlg::COL_TIME));
    // An earlier, smaller fill lowers nothing and keeps the change time.
    Deliver(2, {Fill("B0001", 92000, 100)});
    ASSERT_EQ(1, m_dlg.GetLineCount());
    EXPECT_STREQ("400", m_dlg.GetCellText(0, CActiveReportDlg::COL_FILLED));
    EXPECT_STREQ("09:30:05", m_dlg.GetCellText(0, CActiveReportDlg::COL_CHANGED));
    // An order number of zeros never joins a line.
    Deliver(2, {Order("00000", 93010), Order("00000", 93011)});
    EXPECT_EQ(3, m_dlg.GetLineCount());

    // Overseas: two reports of one order (account, order number, order date) join.
    AddStatus(10, 0x01, "Working");
    AddStatus(11, 0x05, "Part filled");
    const std::string first =
        CReportRecordBuilder::Foreign(true, 10, "OS0001", 100000, 0, 1000, 0, 1000, 150, 250000, 'S', "AAPL.US", "USD");
    const std::string second =
        CReportRecordBuilder::Foreign(true, 11, "OS0001", 100500, 0, 1000, 300, 800, 150, 250000, 'S', "AAPL.US", "USD");
    Deliver(2, {first});
    Deliver(2, {second});
    ASSERT_EQ(4, m_dlg.GetLineCount());
    EXPECT_STREQ("300", m_dlg.GetCellText(0, CActiveReportDlg::COL_FILLED));
    EXPECT_STREQ("200", m_dlg.GetCellText(0, CActiveReportDlg::COL_CANCELLED));
    EXPECT_STREQ("Part filled", m_dlg.GetCellText(0, CActiveReportDlg::COL_STATUS));
    EXPECT_STREQ("10:05:00", m_dlg.GetCellText(0, CActiveReportDlg::COL_CHANGED));
    EXPECT_STREQ("賣出", m_dlg.GetCellText(0, CActiveReportDlg::COL_SIDE));
    EXPECT_EQ(1, m_dlg.GetServiceCacheCount());
}

// A trade service added by its id gets its cache; added again, the cache reads the service's
// tables anew (the service may have changed them while logged out); an empty id adds nothing.
TEST_F(ActiveReportDlgTest, AnAddedTradeServiceReadsItsTablesAgain)
{
    AddStatus(30, 0x01, "Working");
    CTradeInfoCache* pCache = m_dlg.AddTradeService("SVC");
    ASSERT_NE(nullptr, pCache);
    // The service's table may hold the statuses of earlier tests as well.
    const int nStatuses = pCache->GetStatusCount();
    ASSERT_GE(nStatuses, 1);
    EXPECT_EQ(pCache, m_dlg.GetServiceCache("SVC"));
    AddStatus(31, 0x05, "Filled");
    // Used again, the cache keeps what it read.
    EXPECT_EQ(nStatuses, m_dlg.GetServiceCache("SVC")->GetStatusCount());
    EXPECT_EQ(pCache, m_dlg.AddTradeService("SVC"));
    EXPECT_EQ(nStatuses + 1, pCache->GetStatusCount());
    EXPECT_EQ(1, m_dlg.GetServiceCacheCount());
    EXPECT_EQ(nullptr, m_dlg.AddTradeService(""));
    EXPECT_EQ(nullptr, m_dlg.AddTradeService(NULL));
    EXPECT_EQ(1, m_dlg.GetServiceCacheCount());
}

TEST_F(ActiveReportDlgTest, AReservedReportWithoutErrorAddsNoLine)
{
    AddStatus(20, 0x02, "Reserved");
    AddStatus(21, 0x82, "Reserved, failed");
    AddStatus(22, 0x800, "Quiet");
    const auto rec = [](int nStatus, const char* pszNo) {
        return CReportRecordBuilder::Foreign(false, nStatus, pszNo, 100000, 0, 1000, 0, 1000, 12, 0, 'B', "00700", "HKD");
    };
    Deliver(2, {rec(20, "R1")});
    EXPECT_EQ(0, m_dlg.GetLineCount());
    EXPECT_FALSE(m_dlg.IsTouched());
    Deliver(2, {rec(22, "R3")});
    EXPECT_EQ(0, m_dlg.GetLineCount());
    Deliver(2, {rec(21, "R2")});
    ASSERT_EQ(1, m_dlg.GetLineCount());
    EXPECT_TRUE(m_dlg.IsTouched());
    EXPECT_STREQ("Reserved, failed", m_dlg.GetCellText(0, CActiveReportDlg::COL_STATUS));
}

// Only a subscription the message manager holds is read; other codes are not handled.
TEST_F(ActiveReportDlgTest, NoticesOfSubscriptionsTheManagerDoesNotHoldAreIgnored)
{
    CMsgSymbol stray("SRV", "9801234");
    stray.AppendLine(Order("S0001", 90000).c_str());
    EXPECT_EQ(0, m_dlg.SendMessage(1144, 2, (LPARAM)&stray));
    EXPECT_EQ(0, m_dlg.SendMessage(1144, 3, 0));
    EXPECT_EQ(0, m_dlg.GetLineCount());
    EXPECT_EQ(0, Deliver(5, {Order("S0002", 90000)}));
    EXPECT_EQ(0, m_dlg.GetLineCount());
    // Through the manager's notice to its listeners.
    m_pMsg->AppendLine(Order("S0003", 90000).c_str());
    GetMgrMsg()->Notify(1144, 3, (LPARAM)m_pMsg);
    EXPECT_EQ(1, m_dlg.GetLineCount());
    // Code 4: the subscription's lines go.
    EXPECT_EQ(1, m_dlg.SendMessage(1144, 4, (LPARAM)m_pMsg));
    EXPECT_EQ(0, m_dlg.GetLineCount());
}

TEST_F(ActiveReportDlgTest, TheCaptionFollowsATradeDateNotice)
{
    CString strCaption;
    m_dlg.GetWindowText(strCaption);
    EXPECT_STREQ("主動回報 - 交易日期 2026/12/16 []", strCaption);
    Deliver(3, {Order("T0001", 90000)});
    m_pMsg->SetTradeDate(20261217);
    EXPECT_EQ(1, m_dlg.SendMessage(1144, 1, (LPARAM)m_pMsg));
    m_dlg.GetWindowText(strCaption);
    EXPECT_STREQ("主動回報 - 交易日期 2026/12/17 [已連線]", strCaption);
    EXPECT_EQ(0, m_dlg.GetLineCount());
}

TEST_F(ActiveReportDlgTest, ReportKeyForms)
{
    COrder order;
    order.pOwner = m_pMsg;
    order.nDealKind = 4;
    order.nTradeType = 3;
    order.strAccountID = "A1";
    order.dwReportFlags = 5;
    EXPECT_STREQ("Q:SVC:4:3:A1:5", BuildReportKey(&order));
    order.strActionTemplate = "open [TSID] [TYPE]/[TT] for [UID] [TSID]";
    EXPECT_STREQ("open SVC 4/3 for A1 SVC", BuildReportKey(&order));
    // Without a subscription: service 0; a null order: flags 1.
    COrder loose;
    EXPECT_STREQ(CString("Q:") + GetMgrKR()->GetServiceID(0) + ":0:0::0", BuildReportKey(&loose));
    EXPECT_STREQ(CString("Q:") + GetMgrKR()->GetServiceID(0) + ":0:0::1", BuildReportKey(NULL));
}

// A double-click starts the trading program of the program folder with the line's key as one
// argument; a name with a path is not started.
TEST_F(ActiveReportDlgTest, DoubleClickStartsTheTradingProgramWithTheKey)
{
    char szExe[MAX_PATH];
    ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string folder(szExe);
    folder.erase(folder.rfind('\\') + 1);
    const std::string out = folder + "ovktradeexe_fixture.txt";
    ::DeleteFileA(out.c_str());
    const CString strSavedExe = DealMgr.GetTradeExe();
    Deliver(3, {Order("D0001", 90000)});
    ASSERT_EQ(1, m_dlg.GetLineCount());
    m_dlg.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

    DealMgr.SetTradeExe("..\\ovktradeexe_fixture.exe");
    EXPECT_FALSE(m_dlg.LaunchTradeProgram(0));
    DealMgr.SetTradeExe("");
    EXPECT_FALSE(m_dlg.LaunchTradeProgram(0));

    DealMgr.SetTradeExe("ovktradeexe_fixture.exe");
    NMHDR hdr = {m_dlg.GetList().GetSafeHwnd(), (UINT_PTR)CActiveReportDlg::IDC_LIST, (UINT)NM_DBLCLK};
    m_dlg.SendMessage(WM_NOTIFY, CActiveReportDlg::IDC_LIST, (LPARAM)&hdr);
    std::string text;
    for (int i = 0; i < 600 && text.empty(); ++i)
    {
        std::ifstream f(out, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        text = ss.str();
        if (text.empty())
            ::Sleep(50);
    }
    EXPECT_EQ("\"Q:SVC:0:0:9801234:1\"", text);
    ::DeleteFileA(out.c_str());
    DealMgr.SetTradeExe(strSavedExe);
}

TEST_F(ActiveReportDlgTest, OptionsDialogStoresFlagsAndSound)
{
    CWinApp* pApp = AfxGetApp();
    LPCTSTR pszOldKey = pApp->m_pszRegistryKey, pszOldProfile = pApp->m_pszProfileName;
    pApp->m_pszRegistryKey = "OvkReportTest";
    pApp->m_pszProfileName = "Options";
    ASSERT_TRUE(CUserProfile::SetLoginInfoItem19(2));
    ASSERT_TRUE(CUserProfile::SetLoginInfoItem20(1));
    CActiveReportSetDlg dlg(&m_host);
    ASSERT_TRUE(dlg.Create(CActiveReportSetDlg::IDD, &m_host));
    EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(1181));
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(1182));
    EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(1183));
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(6686));
    dlg.CheckDlgButton(1181, BST_CHECKED);
    dlg.CheckDlgButton(1182, BST_UNCHECKED);
    dlg.CheckDlgButton(1183, BST_CHECKED);
    dlg.CheckDlgButton(6686, BST_UNCHECKED);
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(5, CUserProfile::GetLoginInfoItem19());
    EXPECT_EQ(0, CUserProfile::GetLoginInfoItem20());
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    EXPECT_EQ(5u, reg.GetProfileInt("Settings", "ActReportAuto", -1));
    EXPECT_EQ(0u, reg.GetProfileInt("Settings", "ActReportSound", -1));
    if (dlg.GetSafeHwnd() != NULL)
        dlg.DestroyWindow();
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkReportTest");
    pApp->m_pszRegistryKey = pszOldKey;
    pApp->m_pszProfileName = pszOldProfile;
}

// A live line is drawn in the highlight colour until the first timer tick after its five
// seconds; then in its side's colour.
TEST_F(ActiveReportDlgTest, HighlightsEndByTimer1001)
{
    Deliver(2, {Order("H0001", 93000)});
    ASSERT_EQ(1, m_dlg.GetLineCount());
    EXPECT_EQ(g_tNow + 5, m_dlg.GetLineOrder(0)->tHighlightUntil);
    const auto backOf = [this]() {
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        CBitmap bmp;
        HDC hScreen = ::GetDC(NULL);
        bmp.Attach(::CreateCompatibleBitmap(hScreen, 900, 20));
        ::ReleaseDC(NULL, hScreen);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 900, 20, RGB(1, 2, 3));
        CRect rcItem;
        m_dlg.GetList().GetItemRect(0, &rcItem, LVIR_BOUNDS);
        rcItem.OffsetRect(0, -rcItem.top);
        m_dlg.DrawLine(&dc, 0, rcItem, FALSE);
        // Inside the empty average-price cell.
        const COLORREF cr = dc.GetPixel(440, 1);
        dc.SelectObject(pOld);
        return cr;
    };
    EXPECT_EQ(RGB(255, 255, 0), backOf());
    g_tNow += 5;
    m_dlg.SendMessage(WM_TIMER, CActiveReportDlg::TIMER_HIGHLIGHT);
    EXPECT_EQ(RGB(255, 255, 0), backOf());
    g_tNow += 1;
    m_dlg.SendMessage(WM_TIMER, CActiveReportDlg::TIMER_HIGHLIGHT);
    EXPECT_EQ(0, m_dlg.GetLineOrder(0)->tHighlightUntil);
    EXPECT_EQ(RGB(255, 200, 200), backOf());
}

// Pixel columns of a strip whose ink is dark (the test's text colour is black); -1, -1 when none.
std::pair<int, int> InkSpan(CDC& dc, int nLeft, int nRight, int nTop, int nBottom)
{
    std::pair<int, int> span(-1, -1);
    for (int x = nLeft; x < nRight; ++x)
        for (int y = nTop; y < nBottom; ++y)
        {
            const COLORREF cr = dc.GetPixel(x, y);
            if (GetRValue(cr) + GetGValue(cr) + GetBValue(cr) < 3 * 128)
            {
                if (span.first < 0)
                    span.first = x;
                span.second = x;
                break;
            }
        }
    return span;
}

TEST_F(ActiveReportDlgTest, CellTextsAreWholeAndClearOfTheGridLines)
{
    Names()["2330.TW"] = "台灣積體電路製造股份有限公司";
    Deliver(2, {Order("W0001", 93000, 'B', 1000, 108000, "2330")});
    ASSERT_EQ(1, m_dlg.GetLineCount());
    CListCtrl& list = m_dlg.GetList();
    // Texts that fit keep the table's widths; a longer one widens its column.
    EXPECT_EQ(62, list.GetColumnWidth(CActiveReportDlg::COL_PRICE));
    EXPECT_EQ(48, list.GetColumnWidth(CActiveReportDlg::COL_VOLUME));
    EXPECT_EQ(44, list.GetColumnWidth(CActiveReportDlg::COL_CANCELLED));
    EXPECT_GT(list.GetColumnWidth(CActiveReportDlg::COL_PRODUCT), 86);

    // The list paints itself (its owner-drawn line and its grid lines) into a memory DC wide
    // enough for every column.
    m_dlg.SetWindowPos(NULL, 0, 0, 1400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcClient;
    list.GetClientRect(&rcClient);
    CRect rcItem;
    ASSERT_TRUE(list.GetItemRect(0, &rcItem, LVIR_BOUNDS));
    const int cxDC = rcClient.Width();
    const int cyDC = rcClient.Height() + rcItem.Height() + 4;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    CBitmap bmp;
    HDC hScreen = ::GetDC(NULL);
    bmp.Attach(::CreateCompatibleBitmap(hScreen, cxDC, cyDC));
    ::ReleaseDC(NULL, hScreen);
    CBitmap* pOldBitmap = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, cxDC, cyDC, RGB(255, 255, 255));
    list.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
    // Each text alone, below the list, in the list's font over the line's background.
    const COLORREF crBack = dc.GetPixel(rcItem.left + list.GetColumnWidth(0) + 3, rcItem.top + 1);
    CFont* pOldFont = dc.SelectObject(list.GetFont());
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    const int yAlone = rcClient.Height() + 2;

    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    const int columns[] = {CActiveReportDlg::COL_TIME, CActiveReportDlg::COL_PRODUCT, CActiveReportDlg::COL_PRICE,
                           CActiveReportDlg::COL_VOLUME, CActiveReportDlg::COL_CANCELLED, CActiveReportDlg::COL_CHANGED};
    for (int nColumn : columns)
    {
        const CString strText = m_dlg.GetCellText(0, nColumn);
        SCOPED_TRACE((LPCTSTR)strText);
        // The column as the list places it (and draws its grid line on the last pixel).
        CRect rcColumn;
        ASSERT_TRUE(pHeader->GetItemRect(nColumn, &rcColumn));
        const std::pair<int, int> ink = InkSpan(dc, rcColumn.left, rcColumn.right, rcItem.top, rcItem.bottom);
        ASSERT_GE(ink.first, rcColumn.left);
        EXPECT_LE(ink.second, rcColumn.right - 2);
        // Whole: as wide as the text drawn alone (no ellipsis, nothing cut).
        CRect rcAlone(0, yAlone, cxDC, yAlone + rcItem.Height());
        dc.FillSolidRect(&rcAlone, crBack);
        dc.DrawText(strText, &rcAlone, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        const std::pair<int, int> alone = InkSpan(dc, 0, cxDC, rcAlone.top, rcAlone.bottom);
        ASSERT_GE(alone.first, 0);
        EXPECT_EQ(alone.second - alone.first, ink.second - ink.first);
    }
    dc.SelectObject(pOldFont);
    dc.SelectObject(pOldBitmap);
}

TEST_F(ActiveReportDlgTest, TheWindowSitsTwoPixelsInsideItsWorkAreasCorner)
{
    CRect rc;
    m_dlg.GetWindowRect(&rc);
    MONITORINFO mi = {sizeof(mi)};
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromWindow(m_dlg.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi));
    EXPECT_EQ(mi.rcWork.right - 2, rc.right);
    EXPECT_EQ(mi.rcWork.bottom - 2, rc.bottom);
    EXPECT_TRUE((m_dlg.GetExStyle() & WS_EX_TOPMOST) != 0);
    EXPECT_FALSE(m_dlg.IsWindowVisible());
}

// The sound plays through the seam for live notices in the trade-server edition with the sound
// on; with display bit 1 an ignored report leaves a hidden window hidden and silent, while a
// visible window still gets the sound.
TEST_F(ActiveReportDlgTest, PopUpAndSoundRules)
{
    AddStatus(20, 0x02, "Reserved");
    const std::string reserved =
        CReportRecordBuilder::Foreign(false, 20, "R1", 100000, 0, 1000, 0, 1000, 12, 0, 'B', "00700", "HKD");
    const struct
    {
        const char* pszEdition;
        int nFlags;
        int nSound;
        BOOL bShownBefore;
        BOOL bIgnored;
        int nCode;
        int nSounds;
        BOOL bShownAfter;
    } cases[] = {
        {"", 1, 1, FALSE, FALSE, 2, 0, FALSE},        // login-service edition: nothing
        {"TLR", 0, 1, FALSE, FALSE, 2, 1, FALSE},     // sound without pop-up
        {"TLR", 1, 1, FALSE, FALSE, 2, 1, TRUE},      // pops up and sounds
        {"TLR", 1, 0, FALSE, FALSE, 2, 0, TRUE},      // sound off
        {"TLR", 1, 1, FALSE, TRUE, 2, 0, FALSE},      // ignored report: hidden stays hidden, silent
        {"TLR", 1, 1, TRUE, TRUE, 2, 1, TRUE},        // ignored report, visible window: sound
        {"TLR", 1, 1, FALSE, FALSE, 3, 0, FALSE},     // a batch: neither
    };
    int nOrder = 0;
    for (const auto& c : cases)
    {
        GetConnLinks().strEdition = c.pszEdition;
        ASSERT_TRUE(CUserProfile::SetLoginInfoItem19(c.nFlags));
        ASSERT_TRUE(CUserProfile::SetLoginInfoItem20(c.nSound));
        m_dlg.ShowWindow(c.bShownBefore ? SW_SHOWNOACTIVATE : SW_HIDE);
        g_nSounds = 0;
        char szNo[8];
        snprintf(szNo, sizeof(szNo), "P%04d", ++nOrder);
        Deliver(c.nCode, {c.bIgnored ? reserved : Order(szNo, 90000)});
        EXPECT_EQ(c.nSounds, g_nSounds) << nOrder;
        EXPECT_EQ(c.bShownAfter, m_dlg.IsWindowVisible()) << nOrder;
        if (c.nSounds > 0)
            EXPECT_EQ((UINT)CActiveReportDlg::REPORT_SOUND, g_nSoundResource);
    }
    // The program carries the sound.
    EXPECT_TRUE(::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CActiveReportDlg::REPORT_SOUND), "WAVE") != NULL);
}

TEST_F(ActiveReportDlgTest, SymbolChangesClearAndRefillProductNames)
{
    Names().clear();
    Deliver(3, {Order("N0001", 90000, 'B', 1000, 108000, "2330"), Order("N0002", 90001, 'B', 1000, 5000, "2317"),
                Order("N0003", 90002, 'B', 1000, 5000, "1101")});
    EXPECT_EQ((std::vector<std::string>{"1101", "2317", "2330"}), Column(CActiveReportDlg::COL_PRODUCT));
    Names() = {{"2330.TW", "台積電"}, {"2317.TW", "鴻海"}};
    m_dlg.RefreshProductNames();
    EXPECT_EQ((std::vector<std::string>{"1101", "鴻海(2317)", "台積電(2330)"}), Column(CActiveReportDlg::COL_PRODUCT));
    // A name changes: only the lines among the cells look theirs up again.
    Names()["2330.TW"] = "TSMC";
    Names()["2317.TW"] = "Foxconn";
    std::string cells(150, ' ');
    cells.replace(0, 4, "2330");
    m_dlg.OnSymbolsChanged(1, reinterpret_cast<const BYTE*>(cells.data()), 7, 0);   // another market
    EXPECT_EQ("台積電(2330)", Column(CActiveReportDlg::COL_PRODUCT)[2]);
    m_dlg.OnSymbolsChanged(1, reinterpret_cast<const BYTE*>(cells.data()), 1, 2);   // removal
    EXPECT_EQ("台積電(2330)", Column(CActiveReportDlg::COL_PRODUCT)[2]);
    m_dlg.OnSymbolsChanged(1, reinterpret_cast<const BYTE*>(cells.data()), 1, 0);
    EXPECT_EQ((std::vector<std::string>{"1101", "鴻海(2317)", "TSMC(2330)"}), Column(CActiveReportDlg::COL_PRODUCT));
}

} // namespace
