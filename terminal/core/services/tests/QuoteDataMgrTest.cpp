// The quote-data manager: notifications sent to its window as the connection managers send
// them (records as the client libraries deliver them), forwarded to registered windows.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "KNProxyApi.h"
#include "NewsCage.h"
#include "OVSProxyApi.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "AppConfig.h"
#include "AppFolders.h"
#include "AppGlobals.h"
#include "TestFolder.h"
#include "StockList.h"
#include "ColumnTitle.h"
#include "SymbolListRef.h"
#include "ovStock.h"
#include "ovSymbol.h"
#include "ovTitle.h"

namespace {
// One notification as a listener window saw it. The text is copied because the payload belongs to
// the sender and is good just for the length of the call.
struct Received
{
    UINT msg;
    WPARAM wParam;
    std::string text;    // the payload's text at offset 0, copied during the call
};
// Shared by all tests of the process and keyed by window handle. Windows may give a destroyed
// window's handle to a new one, so NewListener empties the slot it is going to use.
std::map<HWND, std::vector<Received>>& Inbox()
{
    static std::map<HWND, std::vector<Received>> s;
    return s;
}

LRESULT CALLBACK ListenerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == KN_NOTIFY_MESSAGE || msg == QDM_OVS_NOTIFY || msg == QDM_PLX_NOTIFY || msg == QDM_MSG_NOTIFY2) {
        Received r{msg, wParam, ""};
        // Some notifications come with no payload, and others hold numbers instead of text. The
        // null check and the limit of 16 bytes keep the copy short in both cases; a payload of
        // fewer than 16 bytes needs a zero byte in it.
        if (lParam != 0)
            r.text.assign(reinterpret_cast<const char*>(lParam), strnlen(reinterpret_cast<const char*>(lParam), 16));
        Inbox()[hWnd].push_back(r);
        // A value the manager doesn't return itself: where a test expects 1 from SendMessage, it
        // also shows that a listener's answer is not passed back to the sender.
        return 7;
    }
    return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

HWND NewListener()
{
    static bool registered = false;
    // A window class name can be registered once per process and module, and a second attempt
    // fails, so the flag lets later listeners reuse the class.
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ListenerProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.lpszClassName = "QdmTestListener";
        ::RegisterClassA(&wc);
        registered = true;
    }
    HWND h = ::CreateWindowExA(0, "QdmTestListener", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
    Inbox()[h].clear();
    return h;
}

// A stock data object that records the market-data events the stock library hands it.
class CRecordingKey : public CStockKey
{
public:
    // Stores just the code, in order of arrival, so a test can tell both which events came and
    // whether one came twice.
    BOOL KNSDataNotify(WPARAM wCode, LPARAM) override
    {
        codes.push_back((int)wCode);
        return TRUE;
    }
    std::vector<int> codes;
};

// A record as the market-data client library delivers it (KNGetNotify fills the payload).
struct KNRecord
{
    KNNotifyRecord rec;
    explicit KNRecord(int code)
    {
        // The zeroed payload supplies the terminators: Text copies at most size - 1 characters and
        // never writes the last byte of a field.
        memset(&rec, 0, sizeof(rec));
        rec.code = code;
    }
    void Text(int offset, const char* text, int size)
    {
        strncpy(reinterpret_cast<char*>(rec.payload) + offset, text, size - 1);
    }
    // Copied with memcpy because the offset is a plain byte position and the payload is not
    // declared with these types.
    void Short(int offset, INT16 v) { memcpy(rec.payload + offset, &v, 2); }
    void Int(int offset, INT32 v) { memcpy(rec.payload + offset, &v, 4); }
    // Code 2: ten blank-padded 15-byte cells.
    void Cells(std::initializer_list<const char*> ids)
    {
        // Cells fill bytes 4 to 153, with the count in front at 0. They are padded with blanks and
        // have no terminator, so a reader must trim them. The third id, for example, starts at 4 +
        // 15 * 2 = 34.
        memset(rec.payload + 4, ' ', 150);
        int i = 0;
        for (const char* id : ids)
            memcpy(rec.payload + 4 + 15 * i++, id, strlen(id));
        // The count follows the ids given, at most ten of which fit. A test that wants a wrong
        // count overwrites offset 0 afterwards.
        Int(0, (INT32)ids.size());
    }
};

CString QdmTempFolder(const char* pszName)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    CString str;
    // The process id in the name keeps two test runs at the same time out of each other's files.
    str.Format("%sqdm_%s_%lu", szTemp, pszName, ::GetCurrentProcessId());
    ::CreateDirectoryA(str, NULL);
    return str;
}

void WriteText(const CString& strPath, const char* text)
{
    // Binary mode leaves the "\r\n" in the texts as written; text mode would turn each into
    // "\r\r\n".
    FILE* f = fopen(strPath, "wb");
    // A failed ASSERT leaves just this helper, not the calling test, which goes on with the file
    // missing and the failure recorded.
    ASSERT_TRUE(f != NULL);
    fputs(text, f);
    fclose(f);
}

// Gives each test a hidden parent window, a manager created below it with its parts in place but
// no login, and a temporary folder for the list and title files.
class QuoteDataMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is a child window, so a real parent has to exist before Create is called.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_mgr.Create(&m_parent, 1001));
        // No login service in this process: the parts are created, the login step fails.
        EXPECT_FALSE(m_mgr.Init());
        ASSERT_TRUE(m_mgr.GetSymbolListMgr() != NULL);
        ASSERT_TRUE(m_mgr.GetNewsCage() != NULL);
        ASSERT_TRUE(m_mgr.GetTitleMgr() != NULL);
        m_folder = QdmTempFolder("data");
    }
    void TearDown() override
    {
        // The manager goes first, while its parent and the listeners still exist. Some tests have
        // already called Fini themselves, so it has to bear a second call.
        m_mgr.Fini();
        // A test may have destroyed a listener on its own, so the handle is checked before it is
        // used.
        for (HWND h : m_windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        ::DeleteFileA(m_folder + "\\SymbolList.ini");
        ::DeleteFileA(m_folder + "\\Title.ini");
        ::RemoveDirectoryA(m_folder);
        m_parent.DestroyWindow();
    }
    // Hands out a window that TearDown destroys. It is not registered with the manager; tests do
    // that themselves with AddListener.
    HWND Listener()
    {
        HWND h = NewListener();
        m_windows.push_back(h);
        return h;
    }
    LRESULT SendKN(KNRecord& r)
    {
        // The message carries the payload alone, with the code as wParam. SendMessage returns when
        // the manager has handled it, so inboxes can be checked right after.
        return ::SendMessageA(m_mgr.GetSafeHwnd(), KN_NOTIFY_MESSAGE, (WPARAM)r.rec.code, (LPARAM)r.rec.payload);
    }
    void UseLists(const char* text)
    {
        // Replaces the whole file and loads it again, so a test can go through several list setups
        // one after another with the same manager.
        WriteText(m_folder + "\\SymbolList.ini", text);
        ASSERT_TRUE(m_mgr.GetSymbolListMgr()->Init(m_folder, 1));
    }

    CWnd m_parent;
    CQuoteDataMgr m_mgr;
    std::vector<HWND> m_windows;
    CString m_folder;
};
}

// The id 1001 given to Create in SetUp is the window's control id.
TEST_F(QuoteDataMgrTest, WindowIsAHiddenChildOfTheFrameManager)
{
    EXPECT_EQ(1001, ::GetDlgCtrlID(m_mgr.GetSafeHwnd()));
    EXPECT_EQ(m_parent.GetSafeHwnd(), ::GetParent(m_mgr.GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(m_mgr.GetSafeHwnd()));
}

// A quote sent to the manager's window must arrive once in each registered window and once in a
// stock key for the symbol, however many windows listen.
TEST_F(QuoteDataMgrTest, QuoteReachesEachListenerOnceAlsoWhenRegisteredTwice)
{
    HWND a = Listener();
    HWND b = Listener();
    EXPECT_TRUE(m_mgr.AddListener(a));
    // A second registration of the same window is refused and the count stays at 2. Were it stored
    // twice, the window would get each record twice.
    EXPECT_FALSE(m_mgr.AddListener(a));
    EXPECT_TRUE(m_mgr.AddListener(b));
    EXPECT_EQ(2, m_mgr.GetListenerCount());

    CRecordingKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "test"));

    KNRecord quote(KNN_SYMBOLCHANGE);
    quote.Text(0, "2330.TW", 16);
    quote.Int(16, 1);
    // The 1 is the manager's own result; the listeners answered 7.
    EXPECT_EQ(1, SendKN(quote));
    for (HWND h : {a, b}) {
        ASSERT_EQ(1u, Inbox()[h].size());
        EXPECT_EQ((UINT)KN_NOTIFY_MESSAGE, Inbox()[h][0].msg);
        EXPECT_EQ((WPARAM)KNN_SYMBOLCHANGE, Inbox()[h][0].wParam);
        EXPECT_EQ("2330.TW", Inbox()[h][0].text);
    }
    // The stock library sees the event once too.
    EXPECT_EQ(std::vector<int>{KNN_SYMBOLCHANGE}, key.codes);

    // Forwarded in registration order; removed windows get nothing more.
    EXPECT_TRUE(m_mgr.RemoveListener(a));
    EXPECT_FALSE(m_mgr.RemoveListener(a));
    SendKN(quote);
    // The second quote reaches b alone: a keeps its one record from before it was removed, b now
    // has two.
    EXPECT_EQ(1u, Inbox()[a].size());
    EXPECT_EQ(2u, Inbox()[b].size());
}

// A window that is gone is passed over and doesn't stop the ones behind it: c still gets the
// quote. It keeps its place in the list, so the count stays 3 until someone calls RemoveListener.
TEST_F(QuoteDataMgrTest, DestroyedListenerIsSkippedAndStaysListed)
{
    HWND a = Listener(), b = Listener(), c = Listener();
    for (HWND h : {a, b, c})
        m_mgr.AddListener(h);
    ::DestroyWindow(b);
    KNRecord quote(KNN_SYMBOLCHANGE);
    quote.Text(0, "2317.TW", 16);
    EXPECT_EQ(1, SendKN(quote));
    EXPECT_EQ(1u, Inbox()[a].size());
    EXPECT_EQ(0u, Inbox()[b].size());
    EXPECT_EQ(1u, Inbox()[c].size());
    EXPECT_EQ(3, m_mgr.GetListenerCount());
}

// The news cage is asked before a news event goes on. What it refuses gives a result of 0 and
// reaches neither the windows nor the stock library.
TEST_F(QuoteDataMgrTest, NewsEventsRefusedByTheRegistryReachNoListener)
{
    HWND a = Listener();
    m_mgr.AddListener(a);
    CRecordingKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "test"));
    // No market-data service in this process: the cage finds no provider, yet every news
    // event with its payload is taken; 17, 18 and 19 without one are not.
    struct Case
    {
        int code;
        const char* provider;
        bool payload;
        bool forwarded;
    } cases[] = {
        {KNN_NEWSPROVIDERCHANGE, "ZZZ", true, true}, {KNN_NEWSSUNRISE, "ZZZ", true, true},
        {KNN_NEWSTICK, "ZZZ", true, true},           {KNN_NEWSTICKLIST, "ZZZ", true, true},
        {KNN_DIRECTORYCHANGE, "", true, true},       {KNN_NEWSCATEGORYCHANGE, "", true, true},
        {KNN_NEWSSUNRISE, "CNA", false, false},      {KNN_NEWSTICK, "CNA", false, false},
        {KNN_NEWSTICKLIST, "CNA", false, false},
    };
    for (const Case& c : cases) {
        // Both recorders are emptied for each row, so the counts checked below are 0 or 1 and
        // belong to this row alone.
        Inbox()[a].clear();
        key.codes.clear();
        KNRecord r(c.code);
        r.Text(0, c.provider, 5);
        // The date follows the five-byte provider field: eight digits and a null in bytes 5 to 13.
        r.Text(5, "20260101", 9);
        // Sent directly instead of through SendKN, which would always pass a payload and could not
        // show the rows without one.
        const LRESULT res = ::SendMessageA(m_mgr.GetSafeHwnd(), KN_NOTIFY_MESSAGE, (WPARAM)c.code,
                                           c.payload ? (LPARAM)r.rec.payload : 0);
        EXPECT_EQ(c.forwarded ? 1 : 0, res) << c.code << " " << c.provider;
        EXPECT_EQ(c.forwarded ? 1u : 0u, Inbox()[a].size()) << c.code << " " << c.provider;
        EXPECT_EQ(c.forwarded ? 1u : 0u, key.codes.size()) << c.code << " " << c.provider;
    }
}

TEST_F(QuoteDataMgrTest, NewsEventsWithoutARegistryAreDropped)
{
    HWND a = Listener();
    m_mgr.AddListener(a);
    // Fini drops the window, the parts and the listeners. Create alone brings back just the
    // window, since Init is what makes the news cage, so the listener must be added again and a
    // tick finds no registry.
    m_mgr.Fini();
    ASSERT_TRUE(m_mgr.Create(&m_parent, 1001));
    m_mgr.AddListener(a);
    KNRecord r(KNN_NEWSTICK);
    r.Text(0, "CNA", 5);
    EXPECT_EQ(0, SendKN(r));
    EXPECT_TRUE(Inbox()[a].empty());
}

// Follows one exchange's symbols through adding, an empty change, removal and an oversized count,
// checking the symbol table and the list manager's change counter after the steps.
TEST_F(QuoteDataMgrTest, SymbolChangeEventsKeepTheSymbolTableInStep)
{
    HWND a = Listener();
    m_mgr.AddListener(a);
    CSymbolTableMgr* pTable = m_mgr.GetSymbolTable();
    ASSERT_TRUE(pTable != NULL);
    COVSymbolListMgr* pLists = m_mgr.GetSymbolListMgr();

    KNRecord add(KNN_EXCHANGESYMBOLCHANGE);
    add.Cells({"2330.TW", "2317.TW", "1101.TW"});
    // The exchange number stands at offset 156, behind the cells. The value at 160 says what to do
    // with the symbols: 1 adds them, 2 removes them.
    add.Short(156, 3);
    add.Int(160, 1);
    EXPECT_EQ(1, SendKN(add));
    EXPECT_EQ(3, pTable->GetSymbolCount());
    EXPECT_EQ(1, pLists->GetExchChangeCount());
    int nExch = 0;
    EXPECT_TRUE(m_mgr.LookUpSymbolInt(OVSYM_FIELD_EXCH, "2317.TW", "", nExch));
    EXPECT_EQ(3, nExch);

    // Count 0 only tells the symbol-list manager.
    KNRecord none(KNN_EXCHANGESYMBOLCHANGE);
    none.Short(156, 3);
    // The action is 2, yet with no cells counted nothing leaves the table, which still has 3
    // symbols. The list manager's counter goes up all the same.
    none.Int(160, 2);
    SendKN(none);
    EXPECT_EQ(3, pTable->GetSymbolCount());
    EXPECT_EQ(2, pLists->GetExchChangeCount());

    KNRecord remove(KNN_EXCHANGESYMBOLCHANGE);
    remove.Cells({"2317.TW"});
    remove.Short(156, 3);
    remove.Int(160, 2);
    SendKN(remove);
    EXPECT_EQ(2, pTable->GetSymbolCount());
    // The removed symbol can no longer be looked up, and the table is down from 3 to 2.
    EXPECT_FALSE(m_mgr.LookUpSymbolInt(OVSYM_FIELD_EXCH, "2317.TW", "", nExch));

    // A count beyond the record's ten cells reads ten.
    KNRecord big(KNN_EXCHANGESYMBOLCHANGE);
    big.Cells({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10"});
    // The count claims 100000 while the record has room for ten cells. Reading is cut at ten, so 2
    // symbols become 12.
    big.Int(0, 100000);
    big.Short(156, 5);
    big.Int(160, 1);
    SendKN(big);
    EXPECT_EQ(12, pTable->GetSymbolCount());

    KNRecord exch(KNN_EXCHANGECHANGE);
    exch.Short(0, 3);
    // The version is static and may have been raised by earlier tests, so it is compared with its
    // value just before the event and not with a fixed number.
    const int nVersion = CStockKey::GetExchInfoVersion();
    SendKN(exch);
    EXPECT_EQ(1, pTable->GetRebuildCount(3));
    EXPECT_EQ(nVersion + 1, CStockKey::GetExchInfoVersion());
    // Five records were sent and five arrived: changes to the table, the empty one included, don't
    // keep a record from being forwarded.
    EXPECT_EQ(5u, Inbox()[a].size());
}

// Login events first update the symbol-list manager or the symbol table, and then go on to the
// listeners like the others.
TEST_F(QuoteDataMgrTest, LoginNotificationsUpdateTheListsAndAreForwarded)
{
    HWND a = Listener();
    m_mgr.AddListener(a);
    UseLists("[Lists]\r\n1=L01;Banks;2880\r\n");
    COVSymbolListMgr* pLists = m_mgr.GetSymbolListMgr();

    OVSNotifyRecord rec = {};
    rec.code = OVSNK_APPNOTIFY;
    OVSAppNotifyPayload app = {};
    app.nMsgType = 4;
    memcpy(rec.payload, &app, sizeof(app));
    // Loading the lists in UseLists may already have been counted, so the later checks are
    // relative to this value.
    const int nReloads = pLists->GetListReloads();
    EXPECT_EQ(1, ::SendMessageA(m_mgr.GetSafeHwnd(), QDM_OVS_NOTIFY, OVSNK_APPNOTIFY, (LPARAM)rec.payload));
    // An application notice of type 4 makes the manager read the lists once more.
    EXPECT_EQ(nReloads + 1, pLists->GetListReloads());

    OVSTSLoginPayload login = {};
    strcpy(login.szTSID, "TS01");
    ::SendMessageA(m_mgr.GetSafeHwnd(), QDM_OVS_NOTIFY, OVSNK_TSLOGINSTATUS, (LPARAM)&login);
    EXPECT_EQ(CString("TS01"), pLists->GetTSLogin());

    OVSTSHoldingPayload holding = {};
    strcpy(holding.szTSID, "TS01");
    strcpy(holding.szAccID, "9801-123");
    holding.nType = 2;
    ::SendMessageA(m_mgr.GetSafeHwnd(), QDM_OVS_NOTIFY, OVSNK_TSACCHOLDING, (LPARAM)&holding);
    // The three fields of the holding record are joined with commas before the list manager gets
    // them: "TS01", "9801-123" and 2.
    EXPECT_EQ(CString("TS01,9801-123,2"), pLists->GetTSHolding());

    // Login complete: the lists are read again, then the record goes on as kind 0.
    INT32 status[2] = {0, 0};
    ::SendMessageA(m_mgr.GetSafeHwnd(), QDM_OVS_NOTIFY, OVSNK_STATUS, (LPARAM)status);
    // One reload came from the type 4 notice and one from this status; the trading login and the
    // holding between them caused none.
    EXPECT_EQ(nReloads + 2, pLists->GetListReloads());
    EXPECT_EQ(1, pLists->GetDefaultExchReloads());
    EXPECT_EQ(1, m_mgr.GetSymbolTable()->GetInitAuthCount());

    // 1154 and 1164 are forwarded unchanged.
    ::SendMessageA(m_mgr.GetSafeHwnd(), QDM_PLX_NOTIFY, 5, 0);
    ::SendMessageA(m_mgr.GetSafeHwnd(), QDM_MSG_NOTIFY2, 6, 0);
    const std::vector<Received>& got = Inbox()[a];
    // Four login records, one 1154 and one 1164 make six. They are kept in sending order, which
    // puts the status at index 3.
    ASSERT_EQ(6u, got.size());
    EXPECT_EQ((WPARAM)OVSNK_STATUS, got[3].wParam);
    EXPECT_EQ((UINT)QDM_PLX_NOTIFY, got[4].msg);
    EXPECT_EQ((WPARAM)5, got[4].wParam);
    EXPECT_EQ((UINT)QDM_MSG_NOTIFY2, got[5].msg);
}

// Another application's "configuration updated" notice (type 19) naming this program re-reads
// the menus, tick modes, home page and modules of the main configuration, not the command map;
// a notice naming another program changes nothing.
TEST_F(QuoteDataMgrTest, AConfigurationNoticeForThisProgramReadsTheMenusAgain)
{
    CTestFolder folder("ovkqdmcfg");
    // The root folder and the internal name are global to the process. They are saved here and
    // restored at the end, or later tests would look for their files in this test's folder.
    const CString strOldRoot = GetAppFolders().GetRoot();
    const CString strOldName = GetInternalName();
    GetAppFolders().SetRootPath(folder.Path().c_str());
    GetAppFolders().SetMainConfigName("OVKTEST.XML");
    CAppConfig::SetUserMenuReader([](CString&) { return FALSE; });
    SetInternalName("OVKTEST");
    // Writes a configuration with the given number of menus, so the menu count tells which version
    // of the file was read last.
    auto write = [&](int nMenus) {
        std::string body;
        for (int i = 0; i < nMenus; ++i)
            body += "<Menu ID='" + std::to_string(i) + "' name='m'><MenuItem Text='a' Url='page://a.ovp'/></Menu>";
        return folder.Write("OVKTEST.XML", "<?xml version='1.0' encoding='big5' ?>\n<Configuration><TopMenu>" +
                                               body + "</TopMenu><HomeDoc HomeDocModule='module://5?1'/></Configuration>");
    };
    auto notify = [&](const char* pszParam) {
        OVSNotifyRecord rec = {};
        OVSAppNotifyPayload app = {};
        app.nMsgType = 19;
        // The parameter is the program's name, a comma and the file name; the name before the
        // comma decides whether this program acts on the notice.
        strcpy(app.szParam, pszParam);
        memcpy(rec.payload, &app, sizeof(app));
        ::SendMessageA(m_mgr.GetSafeHwnd(), QDM_OVS_NOTIFY, OVSNK_APPNOTIFY, (LPARAM)rec.payload);
    };
    ASSERT_TRUE(write(1));
    ASSERT_TRUE(GetAppConfig().Load());
    EXPECT_EQ(1, GetAppConfig().GetTopMenuCount());
    // Clear leaves the menus alone, as the count of 1 after the first notice shows. With the map
    // empty, a rebuild would be noticed by the lookup at the end.
    GetAppConfig().Clear();   // the command map emptied, as at shutdown
    ASSERT_TRUE(write(2));

    // The file already holds two menus, so a count that stays at 1 proves it was not read.
    notify("OTHER,OVKTEST.XML");
    EXPECT_EQ(1, GetAppConfig().GetTopMenuCount());
    notify("OVKTEST,OVKTEST.XML");
    EXPECT_EQ(2, GetAppConfig().GetTopMenuCount());
    EXPECT_STREQ("module://5?1", (LPCTSTR)GetAppConfig().GetHomeDoc());
    UINT nId = 0;
    EXPECT_FALSE(GetAppConfig().LookupCommand("sz_Map_NetWork", nId)) << "the command map is not rebuilt";

    SetInternalName(strOldName);
    CAppConfig::SetUserMenuReader(NULL);
    GetAppFolders().SetRootPath(strOldRoot);
    GetAppFolders().SetMainConfigName("");
    GetAppConfig().Clear();
}

TEST_F(QuoteDataMgrTest, SymbolListsByKind)
{
    UseLists("[Lists]\r\n1=L01;Banks;2880,2881\r\n"
             "[Group1]\r\n1=Listed;Cement;1101,1102,1103\r\n"
             "[Group3]\r\n1=Special;Top;2330\r\n");
    // A reference that cannot be shown falls back to the first sub-group that holds symbols.
    struct Case
    {
        // The reference is an input and an output: shownKind and shownID say what it holds after
        // the call. The unknown L99 turns into kind 2 "Listed,Cement" with 3 symbols, and kinds 4
        // and 6 end there too. Kinds 7 and -1 are refused and the reference keeps its values.
        int kind;
        const char* id;
        BOOL ok;
        int count;
        int shownKind;
        const char* shownID;
        const char* listClass;
    } cases[] = {
        {1, "L01", TRUE, 2, 1, "L01", "CStockList"},
        {1, "L99", TRUE, 3, 2, "Listed,Cement", "CGroupList"},
        {2, "Listed,Cement", TRUE, 3, 2, "Listed,Cement", "CGroupList"},
        // The special symbol publishes no member table here: the special list holds no entries.
        {3, "Special", TRUE, 0, 3, "Special", "CSpecialList"},
        {4, "", TRUE, 3, 2, "Listed,Cement", "CGroupList"},
        {6, "", TRUE, 3, 2, "Listed,Cement", "CGroupList"},
        {7, "X", FALSE, 0, 7, "X", ""},
        {-1, "X", FALSE, 0, -1, "X", ""},
    };
    for (const Case& c : cases) {
        CSymbolListRef ref;
        ref.Set(c.kind, c.id);
        // Starts as NULL for each row, so a refused kind is recognised below by no list having
        // been set.
        CStockList* pList = NULL;
        EXPECT_EQ(c.ok, m_mgr.CreateSymbolList(&ref, &pList)) << c.kind << " " << c.id;
        EXPECT_EQ(c.shownKind, ref.m_nType) << c.kind << " " << c.id;
        EXPECT_EQ(CString(c.shownID), ref.m_strID) << c.kind << " " << c.id;
        if (pList != NULL) {
            EXPECT_EQ(c.count, pList->GetCount()) << c.kind << " " << c.id;
            EXPECT_STREQ(c.listClass, pList->GetRuntimeClass()->m_lpszClassName);
            // The list comes with one reference that belongs to the caller, who has to give it up
            // with Release.
            EXPECT_EQ(1, pList->GetRefCount());
            pList->Release();
        }
    }
    CStockList* pList = NULL;
    // Both the reference and the place for the result are required; either one as NULL makes the
    // call fail.
    EXPECT_FALSE(m_mgr.CreateSymbolList(NULL, &pList));
    CSymbolListRef ref;
    ref.Set(1, "L01");
    EXPECT_FALSE(m_mgr.CreateSymbolList(&ref, NULL));
}

TEST_F(QuoteDataMgrTest, ListThatKeepsAskingForARebuildIsGivenUp)
{
    // The only sub-group with symbols cannot be read (its ID does not fit a symbol record):
    // each fallback lands on it again.
    UseLists("[Group1]\r\n1=Listed;Food;*\r\n2=Listed;Bad;ABCDEFGHIJKLMNOP.TW\r\n");
    CSymbolListRef ref;
    ref.Set(2, "Listed,Food");
    CStockList* pList = NULL;
    EXPECT_FALSE(m_mgr.CreateSymbolList(&ref, &pList));
    EXPECT_TRUE(pList == NULL);
    // The same start with a readable second sub-group: one fallback is enough, and the reference
    // now names the list that was built.
    UseLists("[Group1]\r\n1=Listed;Food;*\r\n2=Listed;Cement;1101.TW\r\n");
    ref.Set(2, "Listed,Food");
    ASSERT_TRUE(m_mgr.CreateSymbolList(&ref, &pList));
    EXPECT_EQ(CString("Listed,Cement"), ref.m_strID);
    char szID[16];
    // The return value is the length of the id: "1101.TW" has 7 characters.
    EXPECT_EQ(7, pList->GetSymbolID(0, szID, FALSE));
    EXPECT_STREQ("1101.TW", szID);
    pList->Release();
}

// ResolveSymbolList looks for a first symbol in the referenced list, then in the default list,
// then in the first sub-group that has one.
TEST_F(QuoteDataMgrTest, ResolveFallsBackToTheDefaultListThenTheFirstSubGroup)
{
    // An empty user list, no default list, no sub-group with symbols.
    UseLists("[Lists]\r\n1=L01;Empty;\r\n[Group1]\r\n1=Listed;Food;\r\n");
    CSymbolListRef ref;
    ref.Set(1, "L01");
    CString strFirst;
    m_mgr.ResolveSymbolList(strFirst, &ref);
    // With nothing to be found anywhere the text still gets a symbol, "TSE.TW", and the reference
    // is left as it was.
    EXPECT_EQ(CString("TSE.TW"), strFirst);
    EXPECT_EQ(1, ref.m_nType);
    EXPECT_EQ(CString("L01"), ref.m_strID);

    // With a default list: the default list's first symbol.
    UseLists("[Lists]\r\n1=L01;Empty;\r\n2=L02;Banks;2880,2881\r\n[Default]\r\nID=L02\r\n");
    ref.Set(1, "L01");
    EXPECT_TRUE(m_mgr.ResolveSymbolList(strFirst, &ref));
    EXPECT_EQ(CString("2880"), strFirst);
    // Taking the symbol from the default list doesn't change the reference, which still names the
    // empty L01. Falling back to a sub-group, further down, does rewrite it.
    EXPECT_EQ(CString("L01"), ref.m_strID);
    // Without a reference the search begins at the default list.
    EXPECT_TRUE(m_mgr.ResolveSymbolList(strFirst, NULL));
    EXPECT_EQ(CString("2880"), strFirst);

    // Only a sub-group with symbols.
    UseLists("[Group1]\r\n1=Listed;Food;\r\n2=Listed;Cement;1101,1102\r\n");
    CSymbolListRef none;
    none.Set(1, "L77");
    EXPECT_TRUE(m_mgr.ResolveSymbolList(strFirst, &none));
    EXPECT_EQ(CString("1101"), strFirst);
    EXPECT_EQ(2, none.m_nType);
    EXPECT_EQ(CString("Listed,Cement"), none.m_strID);
}

// Unlike CreateSymbolList, this builds no list and just corrects the reference. The default list
// comes first, then the first sub-group with symbols; with neither, the result is 0 and the
// reference keeps its invalid id.
TEST_F(QuoteDataMgrTest, CheckSymbolListReplacesAnInvalidReference)
{
    UseLists("[Lists]\r\n1=L02;Banks;2880\r\n[Default]\r\nID=L02\r\n[Group1]\r\n1=Listed;Cement;1101\r\n");
    COVSymbolListMgr* pLists = m_mgr.GetSymbolListMgr();
    CSymbolListRef ref;
    ref.Set(1, "L99");
    EXPECT_EQ(1, m_mgr.CheckSymbolList(pLists, &ref));
    EXPECT_EQ(1, ref.m_nType);
    EXPECT_EQ(CString("L02"), ref.m_strID);

    UseLists("[Group1]\r\n1=Listed;Cement;1101\r\n");
    ref.Set(1, "L99");
    EXPECT_EQ(1, m_mgr.CheckSymbolList(pLists, &ref));
    EXPECT_EQ(2, ref.m_nType);
    EXPECT_EQ(CString("Listed,Cement"), ref.m_strID);

    UseLists("[Lists]\r\n");
    ref.Set(1, "L99");
    EXPECT_EQ(0, m_mgr.CheckSymbolList(pLists, &ref));
    EXPECT_EQ(CString("L99"), ref.m_strID);
}

TEST_F(QuoteDataMgrTest, StockKeysAndRelationTypes)
{
    CStockKey* pKey = NULL;
    EXPECT_FALSE(m_mgr.CreateStockKey("", &pKey, 1));
    EXPECT_FALSE(m_mgr.CreateStockKey(NULL, &pKey, 1));
    ASSERT_TRUE(m_mgr.CreateStockKey("2330.TW", &pKey, 1));
    char szID[16] = "";
    pKey->GetID(szID);
    EXPECT_STREQ("2330.TW", szID);
    EXPECT_EQ(1, pKey->GetKind());
    // The key belongs to the caller, who deletes it; the manager keeps no hold on it that the test
    // would have to release.
    delete pKey;
    // A NULL place for the key is accepted, so the result alone can be used; an empty or NULL
    // symbol, above, is not.
    EXPECT_TRUE(m_mgr.CreateStockKey("2330.TW", NULL, 1));
    ASSERT_TRUE(m_mgr.CreateFixPageKey("2330.TW", &pKey));
    EXPECT_TRUE(pKey->IsFixPage());

    // Relation types outside 1 to 6 never reach the client library.
    CStockList* pList = NULL;
    // Types 0 and 7 lie just outside the valid range on either side. The call fails and leaves
    // pList NULL, so there is nothing to release.
    EXPECT_FALSE(m_mgr.CreateRelationList(pKey, 0, &pList));
    EXPECT_FALSE(m_mgr.CreateRelationList(pKey, 7, &pList));
    EXPECT_TRUE(pList == NULL);
    delete pKey;
}

TEST_F(QuoteDataMgrTest, TitlesComeFromTheTitleManager)
{
    WriteText(m_folder + "\\Title.ini", "[Titles]\r\n1=T1;Quote\r\n2=T2;Futures\r\n[Default]\r\nID=T2\r\n");
    ASSERT_TRUE(m_mgr.GetTitleMgr()->Init(m_folder));
    EXPECT_TRUE(m_mgr.HasTitle("T1"));
    EXPECT_FALSE(m_mgr.HasTitle(""));
    EXPECT_FALSE(m_mgr.HasTitle("T9"));
    CString strID;
    EXPECT_TRUE(m_mgr.GetDefaultTitleID(strID));
    EXPECT_EQ(CString("T2"), strID);
    CColumnTitle* pTitle = NULL;
    // An unknown id is no error here: the title made is the default one, T2. A caller who needs to
    // know whether an id exists has to ask HasTitle first.
    ASSERT_TRUE(m_mgr.CreateColumnTitle("T9", &pTitle));
    EXPECT_EQ(CString("T2"), pTitle->GetID());
    delete pTitle;
    ASSERT_TRUE(m_mgr.CreateColumnTitle("T1", &pTitle));
    EXPECT_EQ(CString("T1"), pTitle->GetID());
    delete pTitle;
}

// Once the parts are gone the services still have to answer, with FALSE, 0 or NULL, because
// windows may ask them during shutdown.
TEST_F(QuoteDataMgrTest, AfterFiniServicesGiveNothing)
{
    HWND a = Listener();
    m_mgr.AddListener(a);
    m_mgr.Fini();
    EXPECT_EQ(0, m_mgr.GetListenerCount());
    // Either state is accepted: the handle may have been cleared, or it may remain while its
    // window no longer exists.
    EXPECT_TRUE(m_mgr.GetSafeHwnd() == NULL || !::IsWindow(m_mgr.GetSafeHwnd()));
    CSymbolListRef ref;
    ref.Set(4, "");
    CStockList* pList = NULL;
    EXPECT_FALSE(m_mgr.CreateSymbolList(&ref, &pList));
    CNewsList* pNews = NULL;
    EXPECT_FALSE(m_mgr.NewNewsReader(&pNews));
    CString str;
    EXPECT_FALSE(m_mgr.GetNewsLastDate(str));
    EXPECT_TRUE(m_mgr.GetSymbolTable() == NULL);
    EXPECT_EQ(0, m_mgr.ShowSymbolListDialog(NULL));
    EXPECT_FALSE(m_mgr.HasTitle("T1"));
}

// The program's manager is set once: a second one is refused until the first is cleared.
TEST(QuoteDataMgrAccess, ASecondManagerIsRefusedUntilTheFirstIsCleared)
{
    CQuoteDataMgr first;
    CQuoteDataMgr second;
    // Takes out whatever manager the process has and keeps it, so that the test starts from none
    // whichever tests ran before it.
    CQuoteDataMgr* pSaved = SwapQuoteDataMgr(NULL);
    EXPECT_TRUE(GetQuoteDataMgr() == NULL);
    EXPECT_TRUE(SetQuoteDataMgr(&first));
    EXPECT_FALSE(SetQuoteDataMgr(&second));
    EXPECT_EQ(GetQuoteDataMgr(), &first);
    // Setting the manager that is already set counts as success; a different one is what gets
    // refused.
    EXPECT_TRUE(SetQuoteDataMgr(&first));
    EXPECT_TRUE(SetQuoteDataMgr(NULL));
    EXPECT_TRUE(GetQuoteDataMgr() == NULL);
    EXPECT_TRUE(SetQuoteDataMgr(&second));
    EXPECT_EQ(GetQuoteDataMgr(), &second);
    // Both managers are local objects, so the global pointer must leave them before they go out of
    // scope. Swap is used because SetQuoteDataMgr would refuse to replace second with another
    // manager.
    SwapQuoteDataMgr(pSaved);
}
