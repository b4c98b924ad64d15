// The local pending-order store: the batch views' lists written at a disconnection and read
// back at a connection, through the main window's registry value or the program folder's file.
#include "PendingOrderStore.h"

#include <gtest/gtest.h>
#include <Order.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>
#include <ovkXml.h>

#include <memory>
#include <string>
#include <vector>

#include "TradeLayoutConfig.h"

namespace {

// Groups 500 and 509 with their batch views at index 1; group 501's batch view has no list.
const char kStoreGroups[] =
    "<KWConfig><GroupDocs>"
    "<GroupDoc type='1' ID='500' ViewCount='2'>"
    "<View-0 Class='CViewTrade'><TradeBar><TradeStock><Order ID='2330.TW' BS='S' Vol='1000' Price='600' OT='0' "
    "PT='0' DealType='0'/></TradeStock></TradeBar></View-0>"
    "<View-1 Class='CViewTradeM'><TradeBar><TradeStock><Order ID='2317.TW' BS='B' Vol='0' Price='0'/></TradeStock>"
    "</TradeBar><Orders>"
    "<Order ID='2330.TW' BS='B' Vol='2000' Price='600' OT='5' PT='0' DealType='0' DealAcc='ab12'/>"
    "<Order ID='2317.TW' BS='S' Vol='1000' Price='100' OT='0' PT='0' DealType='0' DealAcc='ZZ99'/>"
    "</Orders></View-1></GroupDoc>"
    "<GroupDoc type='2' ID='501' ViewCount='1'><View-0 Class='CViewTradeMFutOpt'/></GroupDoc>"
    "<GroupDoc type='16' ID='509' ViewCount='2'>"
    "<View-0 Class='CViewHKTrade'/>"
    "<View-1 Class='CViewTLRTradeM'><Orders><Order ID='0005.HK' BS='B' Vol='400' Price='60' DealType='4' "
    "DealAcc='AB12'/></Orders></View-1></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

// The main window's registry value, kept in memory; a refusing one fails every write.
class CMemoryTradeAppProp : public ITradeAppProp
{
public:
    BOOL SaveTradeAppProp(LPCTSTR pszText) override
    {
        ++m_nWrites;
        if (m_bRefuse)
            return FALSE;
        m_strText = pszText;
        return TRUE;
    }
    void LoadTradeAppProp(CString& strText) override { strText = m_strText; }
    CString m_strText;
    BOOL m_bRefuse = FALSE;
    int m_nWrites = 0;
};

class PendingOrderStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.AddTradeService("TS01", "Broker", 31);
        DealMgr.GetTradeService(0)->m_accounts.Add("AB12");
        DealMgr.GetTradeService(0)->m_accounts.Add("CD34");
        DealMgr.SetActService("TS01");
        CLayoutBuilder::SetDocumentText(kStoreGroups);
        m_pConfig.reset(new CTradeLayoutConfig);
        ASSERT_TRUE(m_pConfig->Load(31));
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, szTemp);
        // A folder of its own: a killed save may leave its temporary file beside the document.
        m_strFolder.Format("%sPendingOrders-%lu", szTemp, ::GetCurrentProcessId());
        ::CreateDirectoryA(m_strFolder, NULL);
        m_strFile = m_strFolder + "\\OvtOrders";
        ::DeleteFileA(m_strFile);
        SetPendingOrderFile(m_strFile);
    }
    void TearDown() override
    {
        SetPendingOrderFile(NULL);
        WIN32_FIND_DATAA found;
        HANDLE hFind = ::FindFirstFileA(m_strFolder + "\\*", &found);
        if (hFind != INVALID_HANDLE_VALUE)
        {
            do
            {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ::DeleteFileA(m_strFolder + "\\" + found.cFileName);
            } while (::FindNextFileA(hFind, &found));
            ::FindClose(hFind);
        }
        ::RemoveDirectoryA(m_strFolder);
        m_pConfig.reset();
        CLayoutBuilder::SetDocumentText(NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeDefault('S', 'N');
        ::CoUninitialize();
    }
    // A view element of the configuration as text.
    CString ViewXml(int nGroup, int nView)
    {
        std::unique_ptr<CXTPPropExchangeXMLNode> group(m_pConfig->FindGroup(nGroup));
        if (group == nullptr)
            return CString();
        CString strName;
        strName.Format("View-%d", nView);
        group->SetLoading(TRUE);
        std::unique_ptr<CXTPPropExchangeXMLNode> view(group->GetSection(strName));
        CString strXml;
        if (view != nullptr)
            view->GetXML(strXml);
        return strXml;
    }
    // The orders of a view element's "Orders".
    std::vector<COrder> ViewOrders(int nGroup, int nView)
    {
        std::vector<COrder> orders;
        CXTPPropExchangeXMLNode view(TRUE, NULL, ViewName(nView));
        if (!view.LoadFromString(ViewXml(nGroup, nView)))
            return orders;
        std::unique_ptr<CXTPPropExchangeXMLNode> list(view.GetSection("Orders"));
        if (list == nullptr)
            return orders;
        list->ForEachSection("Order", [&](CXTPPropExchangeXMLNode* pNode) {
            COrder order;
            order.DoPropExchange(pNode);
            orders.push_back(order);
            return TRUE;
        });
        return orders;
    }
    static CString ViewName(int nView)
    {
        CString s;
        s.Format("View-%d", nView);
        return s;
    }
    // The configuration again as it ships.
    void ReloadConfig()
    {
        m_pConfig.reset(new CTradeLayoutConfig);
        ASSERT_TRUE(m_pConfig->Load(31));
    }
    void EmptyOrders(int nGroup, int nView)
    {
        std::unique_ptr<CXTPPropExchangeXMLNode> group(m_pConfig->FindGroup(nGroup));
        ASSERT_NE(nullptr, group);
        group->SetLoading(TRUE);
        std::unique_ptr<CXTPPropExchangeXMLNode> view(group->GetSection(ViewName(nView)));
        ASSERT_NE(nullptr, view);
        ViewRemoveSections(view.get(), "Orders");
        view->SetLoading(FALSE);
        std::unique_ptr<CXTPPropExchangeXMLNode> orders(view->GetSection("Orders"));
    }

    std::unique_ptr<CTradeLayoutConfig> m_pConfig;
    CString m_strFolder;
    CString m_strFile;
};

} // namespace

TEST_F(PendingOrderStoreTest, ASaveWritesBig5XmlWithAChildPerBatchViewInGroupOrder)
{
    CMemoryTradeAppProp frame;
    ASSERT_TRUE(ExchangePendingOrders(m_pConfig.get(), FALSE, &frame));
    EXPECT_EQ(1, frame.m_nWrites) << "the value is written in one call";
    const CString& strText = frame.m_strText;
    EXPECT_EQ(0, strText.Find("<?xml")) << (LPCSTR)strText;
    EXPECT_NE(-1, strText.Find("encoding=\"big5\""));
    const int nRoot = strText.Find("<KWConfig>");
    const int n500 = strText.Find("<View-1-500>");
    const int n509 = strText.Find("<View-1-509>");
    ASSERT_NE(-1, nRoot);
    ASSERT_NE(-1, n500);
    ASSERT_NE(-1, n509);
    EXPECT_LT(n500, n509);
    EXPECT_EQ(-1, strText.Find("View-0-")) << "views without a list are not stored";
    EXPECT_EQ(-1, strText.Find("View-0-501"));
    // The quick-order templates were blanked to side 'N'.
    const CString strQuick = ViewXml(500, 0);
    EXPECT_NE(-1, strQuick.Find("BS=\"N\"")) << (LPCSTR)strQuick;
    EXPECT_EQ(-1, strQuick.Find("2330.TW"));
}

TEST_F(PendingOrderStoreTest, ARestoreKeepsTheListedAccountsOrdersClearedOnce)
{
    CMemoryTradeAppProp frame;
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
    // The service lists its account twice and in other letter case; the view's list changed since.
    DealMgr.GetTradeService(0)->m_accounts.Add("ab12");
    EmptyOrders(500, 1);
    ASSERT_TRUE(RestorePendingOrders(m_pConfig.get(), &frame));
    const std::vector<COrder> orders = ViewOrders(500, 1);
    ASSERT_EQ(1u, orders.size()) << (LPCSTR)ViewXml(500, 1);
    EXPECT_STREQ("2330.TW", orders[0].strSymbolID);
    EXPECT_STREQ("ab12", orders[0].strAccountID);
    EXPECT_EQ('N', orders[0].cSide);
    EXPECT_EQ(0, orders[0].nOrderType);
    EXPECT_DOUBLE_EQ(0, orders[0].dPrice);
    EXPECT_EQ(0, orders[0].nVolume);
    const std::vector<COrder> overseas = ViewOrders(509, 1);
    ASSERT_EQ(1u, overseas.size());
    EXPECT_STREQ("0005.HK", overseas[0].strSymbolID);
    // The templates take the user's default side.
}

TEST_F(PendingOrderStoreTest, AnUnlistedAccountsOrderIsNotShownAndSurvivesTheNextSave)
{
    CMemoryTradeAppProp frame;
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
    ASSERT_NE(-1, frame.m_strText.Find("ZZ99"));
    ASSERT_TRUE(RestorePendingOrders(m_pConfig.get(), &frame));
    for (const COrder& order : ViewOrders(500, 1))
        EXPECT_STRNE("ZZ99", order.strAccountID);
    // The next save writes the view's list, and ZZ99's order is still in the store.
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
    EXPECT_NE(-1, frame.m_strText.Find("ZZ99")) << (LPCSTR)frame.m_strText;
    // Another service that lists ZZ99 gets it back.
    DealMgr.AddTradeService("TS02", "Other", 31);
    DealMgr.GetTradeService(1)->m_accounts.Add("ZZ99");
    ASSERT_TRUE(DealMgr.SetActService("TS02"));
    ReloadConfig();
    ASSERT_TRUE(RestorePendingOrders(m_pConfig.get(), &frame));
    const std::vector<COrder> orders = ViewOrders(500, 1);
    ASSERT_EQ(1u, orders.size());
    EXPECT_STREQ("2317.TW", orders[0].strSymbolID);
}

TEST_F(PendingOrderStoreTest, NoServiceNoAccountsOrNoDocumentChangeNothing)
{
    CMemoryTradeAppProp frame;
    // Nothing stored yet: the restore leaves the configuration as it was.
    const CString strBefore = ViewXml(500, 1);
    EXPECT_FALSE(RestorePendingOrders(m_pConfig.get(), &frame));
    EXPECT_EQ(strBefore, ViewXml(500, 1));
    frame.m_strText = "<KWConfig><View-1-500>";   // not XML
    EXPECT_FALSE(RestorePendingOrders(m_pConfig.get(), &frame));
    EXPECT_EQ(strBefore, ViewXml(500, 1));
    // No accounts: no save.
    DealMgr.GetTradeService(0)->m_accounts.RemoveAll();
    frame.m_strText = "kept";
    EXPECT_FALSE(SavePendingOrders(m_pConfig.get(), &frame));
    EXPECT_STREQ("kept", frame.m_strText);
    DealMgr.SetActServiceTSID("");
    EXPECT_FALSE(ExchangePendingOrders(m_pConfig.get(), TRUE, &frame));
}

TEST_F(PendingOrderStoreTest, ASaveThatCannotWriteReportsFailure)
{
    CMemoryTradeAppProp frame;
    frame.m_bRefuse = TRUE;
    EXPECT_FALSE(SavePendingOrders(m_pConfig.get(), &frame));
    // Without a main window, a file that cannot be written: 0, and no file appears.
    CString strMissing = m_strFile + "-missing\\OvtOrders";
    SetPendingOrderFile(strMissing);
    EXPECT_FALSE(SavePendingOrders(m_pConfig.get(), NULL));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(strMissing));
}

TEST_F(PendingOrderStoreTest, WithoutAMainWindowTheFileKeepsTheListsAcrossARestart)
{
    EXPECT_STREQ(m_strFile, GetPendingOrderFile());
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), NULL));
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(m_strFile, status));
    // Formatted: one tag a line.
    CFile file(m_strFile, CFile::modeRead);
    std::string text((size_t)file.GetLength(), '\0');
    file.Read(&text[0], (UINT)text.size());
    file.Close();
    const size_t nChild = text.find("<View-1-500>");
    ASSERT_NE(std::string::npos, nChild) << text;
    EXPECT_NE(std::string::npos, text.find_last_of('\n', nChild)) << text;
    // A new run: the shipped configuration, the lists read back from the file.
    ReloadConfig();
    EmptyOrders(500, 1);
    ASSERT_TRUE(RestorePendingOrders(m_pConfig.get(), NULL));
    ASSERT_EQ(1u, ViewOrders(500, 1).size());
    // The default file is the program folder's "OvtOrders".
    SetPendingOrderFile(NULL);
    const CString strDefault = GetPendingOrderFile();
    EXPECT_EQ(strDefault.GetLength() - 10, strDefault.Find("\\OvtOrders"));
}

TEST_F(PendingOrderStoreTest, AnEmptyStoredListEmptiesTheViewsList)
{
    CMemoryTradeAppProp frame;
    frame.m_strText = "<?xml version=\"1.0\" encoding=\"big5\"?><KWConfig><View-1-500><Orders/></View-1-500></KWConfig>";
    DealMgr.SetTradeDefault('S', 'B');
    ASSERT_TRUE(RestorePendingOrders(m_pConfig.get(), &frame));
    EXPECT_TRUE(ViewOrders(500, 1).empty()) << (LPCSTR)ViewXml(500, 1);
    // 509 has no stored child: its list stays.
    EXPECT_EQ(1u, ViewOrders(509, 1).size());
    // The templates took the user's default side.
    EXPECT_NE(-1, ViewXml(500, 0).Find("BS=\"B\"")) << (LPCSTR)ViewXml(500, 0);
}

// Orders a customer queued twice on purpose stay two: in the view's list through a save and a
// restore, and as stored orders of an account the service does not list through later saves,
// also when the view's list holds them already.
TEST_F(PendingOrderStoreTest, IdenticalOrdersStayTwo)
{
    const char kTwice[] =
        "<Order ID='2330.TW' BS='B' Vol='2000' Price='600' OT='5' PT='0' DealType='0' DealAcc='ab12'/>"
        "<Order ID='2317.TW' BS='S' Vol='1000' Price='100' OT='0' PT='0' DealType='0' DealAcc='ZZ99'/>"
        "<Order ID='2317.TW' BS='S' Vol='1000' Price='100' OT='0' PT='0' DealType='0' DealAcc='ZZ99'/>";
    CString strGroups(kStoreGroups);
    strGroups.Replace("<Order ID='2317.TW' BS='S' Vol='1000' Price='100' OT='0' PT='0' DealType='0' DealAcc='ZZ99'/>",
                      kTwice);
    CLayoutBuilder::SetDocumentText(strGroups);
    ReloadConfig();
    ASSERT_EQ(4u, ViewOrders(500, 1).size());
    CMemoryTradeAppProp frame;
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
    auto count = [&](const char* pszAccount) {
        int n = 0;
        for (int at = frame.m_strText.Find(pszAccount); at >= 0; at = frame.m_strText.Find(pszAccount, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(2, count("ab12")) << (LPCSTR)frame.m_strText;
    EXPECT_EQ(2, count("ZZ99"));

    // Restored: the listed account's two, not ZZ99's.
    EmptyOrders(500, 1);
    ASSERT_TRUE(RestorePendingOrders(m_pConfig.get(), &frame));
    std::vector<COrder> orders = ViewOrders(500, 1);
    ASSERT_EQ(2u, orders.size()) << (LPCSTR)ViewXml(500, 1);
    EXPECT_STREQ("2330.TW", orders[0].strSymbolID);
    EXPECT_STREQ("2330.TW", orders[1].strSymbolID);
    // Saved again and again: ZZ99's two stay two.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
        EXPECT_EQ(2, count("ab12")) << i << (LPCSTR)frame.m_strText;
        EXPECT_EQ(2, count("ZZ99")) << i;
    }
    // A list that holds ZZ99's two already (as when its account was listed at the restore): the
    // store adds none.
    ReloadConfig();
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
    EXPECT_EQ(2, count("ZZ99")) << (LPCSTR)frame.m_strText;
    EXPECT_EQ(2, count("ab12"));
}

// The stored list of a view the configuration does not hold (another service's trade kinds)
// stays whole, the orders of listed accounts too; a view without a list leaves its stored
// child alone.
TEST_F(PendingOrderStoreTest, StoredListsOfViewsTheConfigurationDoesNotHoldStayWhole)
{
    CMemoryTradeAppProp frame;
    frame.m_strText =
        "<?xml version=\"1.0\" encoding=\"big5\"?><KWConfig>"
        "<View-1-502><Orders><Order ID=\"2330.TW\" BS=\"B\" DealAcc=\"AB12\"/>"
        "<Order ID=\"2330.TW\" BS=\"B\" DealAcc=\"AB12\"/><Order ID=\"1101.TW\" DealAcc=\"QQ11\"/></Orders></View-1-502>"
        "<View-0-501><Orders><Order ID=\"TXFA7.TF\" DealAcc=\"CD34\"/></Orders></View-0-501>"
        "</KWConfig>";
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
    CXTPPropExchangeXMLNode doc(TRUE, NULL, "KWConfig");
    ASSERT_TRUE(doc.LoadFromString(frame.m_strText)) << (LPCSTR)frame.m_strText;
    struct Case
    {
        const char* view;
        size_t orders;
    };
    const Case cases[] = {{"View-1-500", 2}, {"View-1-509", 1}, {"View-1-502", 3}, {"View-0-501", 1}};
    for (const Case& c : cases)
    {
        std::unique_ptr<CXTPPropExchangeXMLNode> view(doc.GetSection(c.view));
        ASSERT_NE(nullptr, view) << c.view << "\n" << (LPCSTR)frame.m_strText;
        std::unique_ptr<CXTPPropExchangeXMLNode> list(view->GetSection("Orders"));
        ASSERT_NE(nullptr, list) << c.view;
        size_t n = 0;
        list->ForEachSection("Order", [&](CXTPPropExchangeXMLNode*) {
            ++n;
            return TRUE;
        });
        EXPECT_EQ(c.orders, n) << c.view;
    }
    // The views of the configuration come first, in its order.
    EXPECT_LT(frame.m_strText.Find("<View-1-509>"), frame.m_strText.Find("<View-1-502>"));
}

// A stored text that is not a document is logged and replaced by the views' lists at the next
// save; a restore of it leaves the configuration alone.
TEST_F(PendingOrderStoreTest, AnUnreadableStoredTextIsReplacedByTheNextSave)
{
    CMemoryTradeAppProp frame;
    frame.m_strText = "<KWConfig><View-1-500>";
    const CString strBefore = ViewXml(500, 1);
    EXPECT_FALSE(RestorePendingOrders(m_pConfig.get(), &frame));
    EXPECT_EQ(strBefore, ViewXml(500, 1));
    ASSERT_TRUE(SavePendingOrders(m_pConfig.get(), &frame));
    CXTPPropExchangeXMLNode doc(TRUE, NULL, "KWConfig");
    EXPECT_TRUE(doc.LoadFromString(frame.m_strText)) << (LPCSTR)frame.m_strText;
}

namespace {

const char kChildFileVar[] = "OVK_PENDING_STORE_FILE";

// The two configurations a saving process writes in turn: the same lists with other quantities.
CString StoreGroupsWithVolume(int nVolume)
{
    CString strText(kStoreGroups);
    CString strVolume;
    strVolume.Format("Vol='%d' Price='600' OT='5'", nVolume);
    strText.Replace("Vol='2000' Price='600' OT='5'", strVolume);
    return strText;
}

std::unique_ptr<CTradeLayoutConfig> LoadStoreConfig(int nVolume)
{
    const CString strText = StoreGroupsWithVolume(nVolume);
    CLayoutBuilder::SetDocumentText(strText);
    std::unique_ptr<CTradeLayoutConfig> pConfig(new CTradeLayoutConfig);
    if (!pConfig->Load(31))
        pConfig.reset();
    CLayoutBuilder::SetDocumentText(NULL);
    return pConfig;
}

std::string ReadWholeFile(const CString& strPath)
{
    std::string text;
    HANDLE h = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                             OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return text;
    char buf[4096];
    DWORD n = 0;
    while (::ReadFile(h, buf, sizeof(buf), &n, NULL) && n > 0)
        text.append(buf, n);
    ::CloseHandle(h);
    return text;
}

} // namespace

// Run only as the child of the test below: saves the two documents in turn until it is killed.
TEST(PendingOrderStoreChild, DISABLED_SavesUntilKilled)
{
    char szFile[MAX_PATH] = "";
    ASSERT_NE(0u, ::GetEnvironmentVariableA(kChildFileVar, szFile, MAX_PATH));
    ::CoInitialize(NULL);
    DealMgr.RemoveTradeServices();
    DealMgr.AddTradeService("TS01", "Broker", 31);
    DealMgr.GetTradeService(0)->m_accounts.Add("AB12");
    DealMgr.SetActService("TS01");
    SetPendingOrderFile(szFile);
    std::unique_ptr<CTradeLayoutConfig> a = LoadStoreConfig(2000), b = LoadStoreConfig(4000);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    for (;;)
    {
        SavePendingOrders(a.get(), NULL);
        SavePendingOrders(b.get(), NULL);
    }
}

TEST_F(PendingOrderStoreTest, ASavingProcessKilledAtAnyMomentLeavesAWholeDocument)
{
    // The two documents as the saving process writes them.
    DealMgr.GetTradeService(0)->m_accounts.RemoveAll();
    DealMgr.GetTradeService(0)->m_accounts.Add("AB12");
    std::unique_ptr<CTradeLayoutConfig> a = LoadStoreConfig(2000), b = LoadStoreConfig(4000);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    ASSERT_TRUE(SavePendingOrders(a.get(), NULL));
    const std::string textA = ReadWholeFile(m_strFile);
    ASSERT_TRUE(SavePendingOrders(b.get(), NULL));
    const std::string textB = ReadWholeFile(m_strFile);
    ASSERT_TRUE(SavePendingOrders(a.get(), NULL));
    ASSERT_EQ(textA, ReadWholeFile(m_strFile)) << "each document is the same at every save";
    ASSERT_NE(textA, textB);

    char szExe[MAX_PATH] = "";
    ASSERT_NE(0u, ::GetModuleFileNameA(NULL, szExe, MAX_PATH));
    CString strCommand;
    strCommand.Format("\"%s\" --gtest_also_run_disabled_tests --gtest_filter=PendingOrderStoreChild.DISABLED_SavesUntilKilled",
                      szExe);
    ::SetEnvironmentVariableA(kChildFileVar, m_strFile);
    srand(20261217);
    for (int nRound = 0; nRound < 6; ++nRound)
    {
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        std::string command((LPCSTR)strCommand);
        ASSERT_TRUE(::CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, CREATE_NO_WINDOW, NULL, NULL, &si, &pi));
        // Wait until the child has replaced the document at least twice (the content changes).
        std::string last = ReadWholeFile(m_strFile);
        int nChanges = 0;
        for (int nPolls = 0; nChanges < 2 && nPolls < 600000; ++nPolls)
        {
            if (::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
                break;
            const std::string now = ReadWholeFile(m_strFile);
            if (now != last)
            {
                ++nChanges;
                last = now;
            }
        }
        EXPECT_EQ(2, nChanges) << "round " << nRound << ": the child saves";
        // Then at a random moment within a few saves.
        const DWORD nSpins = (DWORD)(rand() % 200000);
        for (volatile DWORD i = 0; i < nSpins; ++i)
        {
        }
        ::TerminateProcess(pi.hProcess, 9);
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        const std::string text = ReadWholeFile(m_strFile);
        EXPECT_TRUE(text == textA || text == textB) << "round " << nRound << ":\n" << text;
        CXTPPropExchangeXMLNode doc(TRUE, NULL, "KWConfig");
        EXPECT_TRUE(doc.LoadFromString(text.c_str())) << "round " << nRound;
    }
    ::SetEnvironmentVariableA(kChildFileVar, NULL);
}
