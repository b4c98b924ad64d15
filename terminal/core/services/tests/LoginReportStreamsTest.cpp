// The login-service edition's report streams end to end: the login service object of this
// program logs in at the login peer, whose reply names the order-report service, its message
// servers (the broker peer's report streams), the AIDs and the trade sources; the quote-data
// manager reads them at the login notice, the message manager connects the servers and the
// AIDs' streams are subscribed at the server of their key; records reach the listeners.
#include <gtest/gtest.h>

#include <BrokerPeer.h>
#include <NotiObjApi.h>
#include <OVSObjApi.h>
#include <OVSProxyApi.h>
#include <OvsRecords.h>
#include <PLXObjApi.h>
#include <PLXProxyApi.h>
#include <PeerProcess.h>

#include <shlwapi.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ConnState.h"
#include "DownloadPeerControl.h"
#include "MgrMsg.h"
#include "MsgSymbol.h"
#include "OvcMgr.h"
#include "OvsNotifySink.h"
#include "QuoteDataMgr.h"
#include "TestAppContext.h"
#include "TestPump.h"
#include "TestServiceHost.h"
#include "Utility.h"

namespace {

// A report notice as a listener of the quote-data manager saw it.
struct LoginStreamNotice
{
    WPARAM wCode;
    std::string strKey1;
    std::string strKey2;
    std::string strLastLine;
};

class CLoginStreamListener
{
public:
    CLoginStreamListener()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "LoginReportStreamsListener";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    ~CLoginStreamListener() { DestroyWindow(m_hWnd); }
    HWND Handle() const { return m_hWnd; }
    std::vector<LoginStreamNotice> notices;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        CLoginStreamListener* self = (CLoginStreamListener*)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
        if (self != NULL && msg == 1144 && lParam != 0)
        {
            const CMsgSymbol* pSymbol = (const CMsgSymbol*)lParam;
            const int nLines = pSymbol->GetLineCount();
            self->notices.push_back({wParam, (LPCTSTR)pSymbol->GetKey1(), (LPCTSTR)pSymbol->GetKey2(),
                                     nLines > 0 ? (LPCTSTR)pSymbol->GetLine(nLines - 1) : ""});
            return 0;
        }
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
    HWND m_hWnd;
};

// The manager window: the modes the match-report views were opened for.
class CLoginStreamHost : public CTestServiceHost
{
public:
    void OpenMatchReportViews(int nAppMode) override { modes.push_back(nAppMode); }
    std::vector<int> modes;
};

// The login service object served in this program by the program's ProgID and reached through
// its client library, as the program does at start.
class CLoginStreamService
{
public:
    bool Start(const std::string& strPrimary)
    {
        m_strKey = "Software\\OvkTests\\LoginStreams" + std::to_string(GetCurrentProcessId());
        if (SHSetValueA(HKEY_LOCAL_MACHINE, m_strKey.c_str(), "Primary", REG_SZ, strPrimary.c_str(),
                        (DWORD)strPrimary.size() + 1) != ERROR_SUCCESS)
            return false;
        const CString strClassId = LoadAppString(10010);
        const CString strProgId = LoadAppString(10011);
        const CString strClsid = "{" + strClassId + "}";
        if (strProgId.IsEmpty() ||
            RegSetKeyValueA(HKEY_CLASSES_ROOT, strProgId + "\\CLSID", NULL, REG_SZ, (LPCTSTR)strClsid,
                            strClsid.GetLength() + 1) != ERROR_SUCCESS)
            return false;
        if (OVSInit(GetModuleHandleA(NULL), strClassId, strProgId) != 1)
            return false;
        OVSFiniData();
        if (OVSInitData(m_strKey.c_str(), "1.0.0.1", "127.0.0.1", 0) != 1 || OVSRegisterClassFactory() != 1)
            return false;
        OVSSetNotify(m_sink.Window());
        return OVSPInit(m_sink.Window(), 1, strProgId) == 1;
    }
    void Stop()
    {
        OVSPFini();
        OVSFiniData();
        OVSFini();
        if (!m_strKey.empty())
            SHDeleteKeyA(HKEY_LOCAL_MACHINE, m_strKey.c_str());
    }
    COvsNotifySink m_sink;
    std::string m_strKey;
};

TEST(LoginReportStreamsTest, TheLoginsOrderReportBlockSubscribesTheAidsAtTheirMessageServer)
{
    CBrokerPeer broker;
    ASSERT_TRUE(broker.Start());
    ASSERT_EQ(1, broker.AppendReport("98010001234", "order 1 new "));
    CPeerProcess login;
    ASSERT_TRUE(login.Start("peers/login/login_peer.py", {}));
    const std::string port = std::to_string(broker.ReportPort());
    // A sales user (mode 5) whose AIDs report through RPT1 (key 2); RPT2 (key 5) serves no one.
    ASSERT_EQ("ok", DownloadPeerControl(login, "plx?accflag=5&bid=7C&aids=98010001234,98010005678&msg=" +
                                                   PeerQueryEscape("RPT1:2:127.0.0.1:" + port + ",RPT2:5:127.0.0.1:" +
                                                                   port)));
    ASSERT_EQ("ok", DownloadPeerControl(login, "sources?stock=" + PeerQueryEscape("9801:Main,9802:\xA5\x78\xA5\x5F") +
                                                   "&future=" + PeerQueryEscape("F001:Futures One")));

    CTestAppContext context(1, 0);
    CContextScope scope(&context);
    CConnLinks savedLinks = GetConnLinks();
    GetOvcMgr()->LinkConnHelpers();
    CLoginStreamService service;
    ASSERT_TRUE(service.Start(login.HostPort() + "/OVSSvr"));

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    CLoginStreamHost* pHost = new CLoginStreamHost;   // deleted with its window
    ASSERT_TRUE(pHost->CreateHostWindow());
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = pHost;
    CMgrMsg* pMsg = GetMgrMsg();
    ASSERT_TRUE(pMsg->InitPos(&parent));
    CQuoteDataMgr quotes;
    ASSERT_TRUE(quotes.Create(&parent, 1));
    CQuoteDataMgr* pOldQuotes = GetQuoteDataMgr();
    SetQuoteDataMgr(NULL);
    ASSERT_TRUE(SetQuoteDataMgr(&quotes));
    CLoginStreamListener page;
    quotes.AddListener(page.Handle());

    // The account verification, which takes the AIDs.
    CWnd plxWnd;
    ASSERT_TRUE(plxWnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    ASSERT_EQ(1, PLXProxyInit(plxWnd.GetSafeHwnd(), 1, "LoginStreams", "PLXObj.Test"));
    PLXServiceClearUniqueAIDs();

    // The login, then its notice as the login-service manager hands it on.
    OVSLogin(service.m_sink.Window(), "demo", "demo123", login.HostPort().c_str(), "OVSSvr", "");
    LPARAM nResult = -1;
    ASSERT_TRUE(service.m_sink.WaitFor(OVSN_LOGIN, &nResult, 20000)) << "no login answer";
    ASSERT_EQ(0, nResult);
    // The login-service manager's steps at the notice: logged in, then the notice handed on.
    ASSERT_TRUE(SetConnState(1));
    ASSERT_EQ(1, OVSIsLogin());
    EXPECT_EQ(1, GetPLXServiceState());
    BYTE status[512] = {};
    quotes.SendMessage(QDM_OVS_NOTIFY, OVSNK_STATUS, (LPARAM)status);

    // What the quote-data manager read: mode, trade sources, AIDs, the views opened.
    EXPECT_EQ(1, context.GetAppMode());
    EXPECT_EQ((std::vector<int>{1}), pHost->modes);
    CString strName;
    ASSERT_TRUE(quotes.GetTradeName(0, "9802", strName));
    EXPECT_EQ("\xA5\x78\xA5\x5F", strName);     // Big5 text kept
    ASSERT_TRUE(quotes.GetTradeName(1, "F001", strName));
    EXPECT_EQ("Futures One", strName);
    EXPECT_FALSE(quotes.GetTradeName(1, "9801", strName));
    EXPECT_TRUE(quotes.IsAIDAllowed("98010005678"));
    EXPECT_FALSE(quotes.IsAIDAllowed("98010009999"));
    std::vector<std::string> handed;
    for (int i = 0; i < PLXServiceGetUniqueAIDCount(); ++i)
    {
        char aid[16] = {};
        int nFlag = 0;
        ASSERT_EQ(1, PLXServiceGetUniqueAID(i, aid, sizeof(aid), &nFlag));
        EXPECT_EQ(1, nFlag);
        handed.push_back(aid);
    }
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ((std::vector<std::string>{"9801000123", "9801000567"}), handed);   // ten characters each
    CString strEntry, strServiceText;
    ASSERT_TRUE(quotes.GetOrderServerInfo(strEntry, strServiceText, 5, TRUE));
    EXPECT_EQ("RPT2", strEntry);
    EXPECT_EQ("SID-1", strServiceText);
    EXPECT_FALSE(quotes.GetOrderServerInfo(strEntry, strServiceText, 9, TRUE));
    EXPECT_EQ("", strEntry);

    // The login-service manager's step: the quote-data manager listens, the servers connect.
    pMsg->ConnectLoginService(TRUE);
    EXPECT_EQ(1, pMsg->GetListenerCount());
    EXPECT_EQ(quotes.GetSafeHwnd(), pMsg->GetListener1164());
    ASSERT_TRUE(PumpUntil([] { return KNMsgIsConnected("RPT1") == 1 && KNMsgIsConnected("RPT2") == 1; }, 15000))
        << broker.ReportState();

    // The AIDs' streams at the server of key 2.
    CStringArray aids;
    ASSERT_TRUE(quotes.GetAIDList(&aids, 0));
    ASSERT_EQ(2, aids.GetSize());
    ASSERT_TRUE(quotes.UpdateReportSubscriptions(&aids, NULL, 2, TRUE));
    EXPECT_EQ(2, pMsg->GetMsgSymbolCount());
    CMsgSymbol* pFirst = pMsg->FindMsgSymbol("RPT1", "98010001234");
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pMsg->FindMsgSymbol("RPT1", "98010005678"));
    ASSERT_TRUE(PumpUntil([&] { return pFirst->GetLineCount() == 1; }, 15000)) << broker.ReportState();
    EXPECT_EQ("order 1 new ", pFirst->GetLine(0));
    ASSERT_TRUE(PumpUntil(
        [&] { return broker.ReportState().find("subs=98010001234,98010005678") != std::string::npos; }, 5000))
        << broker.ReportState();

    // A record appended on the stream reaches the quote-data manager's listeners as code 2.
    ASSERT_EQ(1, broker.AppendReport("98010005678", "order 7 sell"));
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const LoginStreamNotice& n : page.notices)
                if (n.wCode == 2 && n.strKey2 == "98010005678" && n.strLastLine == "order 7 sell")
                    return true;
            return false;
        },
        5000));
    EXPECT_EQ("RPT1", page.notices.back().strKey1);
    // Sent again under its number, changed: code 3 with that index updated.
    CMsgSymbol* pSecond = pMsg->FindMsgSymbol("RPT1", "98010005678");
    ASSERT_TRUE(broker.ResendReport("98010005678", 1, "order 7 cxl "));
    ASSERT_TRUE(PumpUntil([&] { return pSecond->IsIndexUpdated(0); }, 5000));
    EXPECT_EQ((WPARAM)3, page.notices.back().wCode);
    EXPECT_EQ("order 7 cxl ", page.notices.back().strLastLine);

    // Logout: the streams end (code 4) and the servers go; the quote-data manager stops listening.
    const size_t nSeen = page.notices.size();
    pMsg->ConnectLoginService(FALSE);
    std::vector<WPARAM> ends;
    for (size_t i = nSeen; i < page.notices.size(); ++i)
        ends.push_back(page.notices[i].wCode);
    EXPECT_EQ((std::vector<WPARAM>{4, 4}), ends);
    EXPECT_EQ(0, pMsg->GetListenerCount());
    EXPECT_EQ(nullptr, pMsg->GetListener1164());
    EXPECT_EQ(0, KNMsgIsConnected("RPT1"));
    EXPECT_EQ(0, KNMsgRemoveConnectInfo("RPT2"));      // already removed
    ASSERT_TRUE(quotes.UpdateReportSubscriptions(NULL, &aids, 2, TRUE));
    EXPECT_EQ(0, pMsg->GetMsgSymbolCount());

    SetConnState(0);
    PLXServiceClearUniqueAIDs();
    PLXProxyFini();
    plxWnd.DestroyWindow();
    OVSLogout(service.m_sink.Window());
    service.Stop();
    SetQuoteDataMgr(NULL);
    if (pOldQuotes != NULL)
        SetQuoteDataMgr(pOldQuotes);
    quotes.DestroyWindow();
    pMsg->Term();
    pMsg->DestroyWindow();
    AfxGetApp()->m_pMainWnd = pOldMain;
    pHost->DestroyWindow();
    parent.DestroyWindow();
    KNMsgFini();
    SetConnLinks(savedLinks);
}

} // namespace
