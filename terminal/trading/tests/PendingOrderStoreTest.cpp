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
        m_strFile.Format("%sOvtOrders-%lu", szTemp, ::GetCurrentProcessId());
        ::DeleteFileA(m_strFile);
        SetPendingOrderFile(m_strFile);
    }
    void TearDown() override
    {
        SetPendingOrderFile(NULL);
        ::DeleteFileA(m_strFile);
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
