#include <gtest/gtest.h>

#include <Order.h>
#include <ovTrade.h>

#include <commctrl.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

class OvTradeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP,
                                     CRect(0, 0, 10, 10), NULL, 0));
    }
    void TearDown() override
    {
        StockMgr.Fini();
        DealMgr.Term();
        m_owner.DestroyWindow();
    }
    CWnd m_owner;
};

TEST_F(OvTradeTest, StockManagerWindowIsHiddenChildAndGoneAfterFini)
{
    ASSERT_TRUE(StockMgr.Create(&m_owner, 1));
    HWND hWnd = StockMgr.GetSafeHwnd();
    ASSERT_NE(hWnd, (HWND)NULL);
    EXPECT_EQ(::GetParent(hWnd), m_owner.GetSafeHwnd());
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    EXPECT_TRUE(StockMgr.Init("OVKTALOR", "", "", 1, NULL));
    EXPECT_STREQ(StockMgr.GetAppName(), "OVKTALOR");
    StockMgr.Fini();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_FALSE(StockMgr.IsInit());
    // Init needs the window.
    EXPECT_FALSE(StockMgr.Init("OVKTALOR", "", "", 1, NULL));
}

TEST_F(OvTradeTest, DealManagerNeedsAWindowAndForgetsOnTerm)
{
    EXPECT_FALSE(DealMgr.Init(NULL, 0, "", 1));
    ASSERT_TRUE(DealMgr.Init(&m_owner, 0, "", 1));
    DealMgr.SetActService(0);
    DealMgr.SetActServiceTSID("TS01");
    DealMgr.UpdateAccount(DealMgr.GetActServiceTSID(), 0);
    EXPECT_STREQ(DealMgr.GetUpdatedAccount(), "TS01");
    DealMgr.Term();
    EXPECT_FALSE(DealMgr.IsInit());
    EXPECT_EQ(DealMgr.TradeConnState(), 0);
}

TEST(OvTradeListTest, CleanEmptiesTheTradeBarLists)
{
    CTradeBar::arrOption.AddOptionSeries("TXO", "TF", 202612, 20261216, 9900, 10000, 100);
    CTradeBar::arrFutures.AddFutures("TXF", "TF", 202612, 20261216);
    EXPECT_EQ(CTradeBar::arrOption.GetCount(), 4);
    EXPECT_EQ(CTradeBar::arrFutures.GetCount(), 1);
    CTradeBar::arrOption.Clean();
    CTradeBar::arrFutures.Clean();
    EXPECT_EQ(CTradeBar::arrOption.GetCount(), 0);
    EXPECT_EQ(CTradeBar::arrFutures.GetCount(), 0);
}

} // namespace

namespace {

TEST_F(OvTradeTest, StockManagerWindowTakesMarketDataRecords)
{
    ASSERT_TRUE(StockMgr.Create(&m_owner, 1));
    int nBefore = StockMgr.GetRecordCount();
    int payload[4] = {100, 0, 0, 0};
    StockMgr.SendMessage(1124, 5, (LPARAM)payload);
    StockMgr.SendMessage(1124, 0, (LPARAM)payload);
    StockMgr.SendMessage(1124, 3, 0);           // no payload: not a record
    EXPECT_EQ(StockMgr.GetRecordCount(), nBefore + 2);
    EXPECT_EQ(StockMgr.GetLastRecordCode(), 0);
}

TEST(OrderHelperTest, FeeAndTaxRateTextsAreKept)
{
    COrderHelper::SetFeeSpec("0.001425");
    COrderHelper::SetTaxSpec(NULL);
    EXPECT_STREQ(COrderHelper::GetFeeSpec(), "0.001425");
    EXPECT_STREQ(COrderHelper::GetTaxSpec(), "");
}

// The trading colours come from the table text by number; a number the table lacks or cannot
// read gives the default.
TEST(TradeColorTest, ColoursAreReadFromTheTableByNumber)
{
    const CString strSaved = CDealMgr::oColor.GetColorText();
    CDealMgr::oColor.SetColor("<?xml version='1.0' encoding='big5'?>\n<colorset>\n"
                              "<color ID='4' Name='BuySellNullBase' Value='0xF0,0xF0,0xF0,0'/>\n"
                              "<color ID=\"39\" Name='BuyBase' Value=\"255, 192,192,0\"/>\n"
                              "<color ID='3' Name='Bad' Value='300,0,0,0'/>\n"
                              "<color ID='5' Name='Short' Value='1,2'/>\n</colorset>");
    const COLORREF crNone = RGB(1, 2, 3);
    struct { int nID; COLORREF cr; } cases[] = {
        {4, RGB(0xF0, 0xF0, 0xF0)}, {39, RGB(255, 192, 192)}, {3, crNone}, {5, crNone}, {40, crNone}, {9, crNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cr, CDealMgr::oColor.GetColor(c.nID, crNone)) << c.nID;
    EXPECT_EQ(RGB(255, 192, 192), GetColor(39));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), GetColor(40));
    CDealMgr::oColor.SetColor(strSaved);
}

} // namespace

// Every number of a table of distinct colours gets its own colour, whatever the order of the
// table and the form of its values; the numbers between and around give the default.
TEST(TradeColorTest, EachNumberOfATableOfDistinctColoursGetsItsOwn)
{
    const CString strSaved = CDealMgr::oColor.GetColorText();
    const struct
    {
        int nID;
        const char* value;
        COLORREF cr;
    } table[] = {
        {6, "10,20,30,0", RGB(10, 20, 30)},      {4, "0x28,0x32,0x3C,0", RGB(40, 50, 60)},
        {5, "70, 80, 90, 0", RGB(70, 80, 90)},   {1, "100,110,120,255", RGB(100, 110, 120)},
        {12, "130,140,150,0", RGB(130, 140, 150)}, {2, "160,170,180,0", RGB(160, 170, 180)},
    };
    CString strText = "<colorset>";
    for (const auto& row : table)
    {
        CString strRow;
        strRow.Format("<color ID='%d' Name='c%d' Value='%s'/>", row.nID, row.nID, row.value);
        strText += strRow;
    }
    strText += "</colorset>";
    CDealMgr::oColor.SetColor(strText);
    const COLORREF crNone = RGB(7, 7, 7);
    for (const auto& row : table)
    {
        EXPECT_EQ(row.cr, CDealMgr::oColor.GetColor(row.nID, crNone)) << row.nID;
        EXPECT_EQ(row.cr, GetColor(row.nID)) << row.nID;
    }
    for (int nID : {0, 3, 7, 11, 13, 40})
        EXPECT_EQ(crNone, CDealMgr::oColor.GetColor(nID, crNone)) << nID;
    CDealMgr::oColor.SetColor(strSaved);
}

TEST(DealMgrTest, XferErrorCodeGivesTheTradingLayersOwnCodesTheirTexts)
{
    struct Case
    {
        int nCode;
        int nResult;
        const char* pszText;
    };
    const Case cases[] = {
        {-1001, 1, "\xB5\x4C\xAA\x6B\xB3\x73\xBD\x75\xA6\xDC\xA5\xE6\xA9\xF6\xA5\x44\xBE\xF7"},
        {-1002, 1, "\xA5\xE6\xA9\xF6\xA5\x44\xBE\xF7\xA6\x5E\xC0\xB3\xBF\xF9\xBB\x7E"},
        {-1003, 1, "\xA5\xE6\xA9\xF6\xA5\x44\xBE\xF7\xA6\x5E\xC0\xB3\xAE\xE6\xA6\xA1\xA4\xA3\xB2\xC5"},
        {-1004, 1, "\xB5\x4C\xAA\x6B\xB0\x65\xA5\x58\xA5\xE6\xA9\xF6\xBD\xD0\xA8\x44"},
        // The gateway's transport failure: the connection dropped or the reply was cut or unreadable.
        {8100, 1, "\xBB\x50\xA5\xE6\xA9\xF6\xA5\x44\xBE\xF7\xAA\xBA\xB3\x73\xBD\x75\xA4\xA4\xC2\x5F"
                  "\xA9\xCE\xA6\x5E\xC0\xB3\xA4\xA3\xA7\xB9\xBE\xE3"},
        // A server's own code has no text here: the text stays (a page error carries its own).
        {7, 0, "kept"},
        {-1, 0, "kept"},
        {8200, 0, "kept"},
    };
    for (const Case& c : cases)
    {
        CString strText = "kept";
        EXPECT_EQ(c.nResult, CDealMgr::XferErrorCode(c.nCode, strText)) << c.nCode;
        EXPECT_STREQ(c.pszText, (LPCSTR)strText) << c.nCode;
    }
}

TEST(DealMgrTest, EveryRefusalHasAText)
{
    struct Case
    {
        int nCode;
        const char* pszErrorCode;
        const char* pszDescription;
        const char* pszText;
    };
    const Case cases[] = {
        // The broker's own message first.
        {8200, "O03", "委託數量錯誤", "委託數量錯誤"},
        {8200, "", "委託數量錯誤", "委託數量錯誤"},
        // A page error without message: its code.
        {8200, "O03", "", "交易主機拒絕此要求(O03)"},
        {8200, "", "", "交易主機拒絕此要求"},
        // The trading layer's and the gateway's own codes.
        {8100, "", "", "與交易主機的連線中斷或回應不完整"},
        {-1004, "", "", "無法送出交易請求"},
        {-1002, "503", "", "交易主機回應錯誤(503)"},
        // Any other code is named.
        {100, "", "", "交易主機回應錯誤(代碼 100)"},
        {7, "E7", "", "交易主機回應錯誤(代碼 7)(E7)"},
        {0, "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszText, (LPCSTR)CDealMgr::RefusalText(c.nCode, c.pszErrorCode, c.pszDescription)) << c.nCode;
    EXPECT_STREQ("交易主機拒絕此要求", (LPCSTR)CDealMgr::RefusalText(8200, NULL, NULL));
}

TEST(DealMgrTest, AnUnknownOutcomeSaysWhyWhatAndWhatToDo)
{
    struct Case
    {
        int nReason;
        int nOption;
        const char* pszText;
    };
    const Case cases[] = {
        {CDealMgr::OUTCOME_CONNECTION, AUTH_NEW,
         "與交易主機的連線中斷或回應不完整，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {CDealMgr::OUTCOME_TIMEOUT, AUTH_NEW, "等待交易主機回應逾時，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {CDealMgr::OUTCOME_NOORDERNO, AUTH_NEW,
         "交易主機未回覆委託書號，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {CDealMgr::OUTCOME_CONNECTION, AUTH_CANCEL,
         "與交易主機的連線中斷或回應不完整，刪單結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {CDealMgr::OUTCOME_TIMEOUT, AUTH_WITHDRAW, "等待交易主機回應逾時，刪單結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {CDealMgr::OUTCOME_CONNECTION, AUTH_CHANGEQTY,
         "與交易主機的連線中斷或回應不完整，改量結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszText, (LPCSTR)CDealMgr::UnknownOutcomeText(c.nReason, c.nOption)) << c.nReason << " " << c.nOption;
}

TEST(OrderNumberTextTest, AnOrdersNumbersKeepTheirDigits)
{
    struct Case
    {
        double dValue;
        const char* pszText;
    };
    const Case cases[] = {
        {1234.567, "1234.567"},
        {1234567, "1234567"},
        {0.0001, "0.0001"},
        {99999999.99, "99999999.99"},
        {12.5, "12.5"},
        {0, "0"},
        {-0.0, "0"},
        {-12.5, "-12.5"},
        {1080, "1080"},
        {0.00001, "0.00001"},
        {0.0000001, "0.0000001"},
        {1234.5678901, "1234.5678901"},
        {123456789012345.0, "123456789012345"},
        {1234567890123.45, "1234567890123.45"},
        {1e20, "100000000000000000000"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {105.5, "105.5"},
        {0.05, "0.05"},
        {1e-25, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszText, (LPCSTR)COrder::FormatOrderNumber(c.dValue)) << c.pszText;
    // A typed price read as a number comes back as typed.
    for (const char* pszTyped : {"1234.567", "99999999.99", "0.0001", "12.5", "580", "0.125", "36.45", "1.23456789"})
        EXPECT_STREQ(pszTyped, (LPCSTR)COrder::FormatOrderNumber(atof(pszTyped))) << pszTyped;
}

namespace {

// Group ids or popup captions of a builder answer, in order.
std::vector<std::string> Attributes(const CString& strXml, const char* pszElement, const char* pszAttribute)
{
    std::vector<std::string> out;
    std::string s = (LPCSTR)strXml;
    const std::string open = std::string("<") + pszElement + " ";
    for (size_t pos = s.find(open); pos != std::string::npos; pos = s.find(open, pos + 1))
    {
        const size_t end = s.find('>', pos);
        const std::string tag = s.substr(pos, end - pos);
        const std::string key = std::string(" ") + pszAttribute + "=";
        const size_t at = tag.find(key);
        if (at == std::string::npos)
        {
            out.push_back("-");
            continue;
        }
        const char quote = tag[at + key.size()];
        const size_t from = at + key.size() + 1;
        out.push_back(tag.substr(from, tag.find(quote, from) - from));
    }
    return out;
}

class LayoutBuilderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The documents are parsed by the system's XML parser.
        ::CoInitialize(NULL);
        CLayoutBuilder::SetDocumentText(
            "<?xml version='1.0' encoding='big5' ?><KWConfig><GroupDocs InitDoc='500'>"
            "<GroupDoc type='1' ID='500'/><GroupDoc type='14' ID='501'/><GroupDoc type='14' ID='502'/>"
            "<GroupDoc type='1' ID='503'/><GroupDoc type='16' ID='509'/><GroupDoc ID='511'/>"
            "<GroupDoc type='14' ID='507'/><GroupDoc type='16' ID='510'/></GroupDocs>"
            "<TradeMenu Text='m'><Trade Text='t'><PopupMenu Text='s' type='1'><MenuItem Text='a'/></PopupMenu>"
            "<PopupMenu Text='f' type='14'/><PopupMenu Text='o' type='16'/></Trade>"
            "<Other Text='c'><PopupMenu Text='cert'/></Other></TradeMenu></KWConfig>");
    }
    void TearDown() override
    {
        CLayoutBuilder::SetDocumentText(NULL);
        ::CoUninitialize();
    }
};

TEST_F(LayoutBuilderTest, KeepsGroupsAndPopupsThatShareABitWithTheMask)
{
    const struct
    {
        int nMask;
        std::vector<std::string> groups, popups;
    } cases[] = {
        {1, {"500", "503", "511"}, {"s", "cert"}},
        {14, {"501", "502", "511", "507"}, {"f", "cert"}},
        {4, {"501", "502", "511", "507"}, {"f", "cert"}},
        {16, {"509", "511", "510"}, {"o", "cert"}},
        {31, {"500", "501", "502", "503", "509", "511", "507", "510"}, {"s", "f", "o", "cert"}},
        {0, {"511"}, {"cert"}},
    };
    CLayoutBuilder builder;
    for (const auto& c : cases)
    {
        const CString strLayout = builder.GetLayoutXML(c.nMask, 144, NULL);
        const CString strMenu = builder.GetMenuXML(c.nMask, 144, NULL);
        EXPECT_EQ(0, strLayout.Find("<GroupDocs")) << c.nMask;
        EXPECT_EQ(0, strMenu.Find("<TradeMenu")) << c.nMask;
        EXPECT_EQ(c.groups, Attributes(strLayout, "GroupDoc", "ID")) << c.nMask;
        EXPECT_EQ(c.popups, Attributes(strMenu, "PopupMenu", "Text")) << c.nMask;
    }
}

TEST_F(LayoutBuilderTest, OtherRootsAndEmptyTextsGiveNothing)
{
    CLayoutBuilder builder;
    for (const char* pszText : {"", "<TradeView><GroupDocs/><TradeMenu/></TradeView>", "<KWConfig><GroupDocs/></KWConfig>"})
    {
        CLayoutBuilder::SetDocumentText(pszText);
        EXPECT_STREQ("", builder.GetMenuXML(1, 144, NULL)) << pszText;
    }
    CLayoutBuilder::SetDocumentText("<TradeView><GroupDocs/><TradeMenu/></TradeView>");
    EXPECT_STREQ("", builder.GetLayoutXML(1, 144, NULL));
}

TEST(DealMgrFooterTest, OwnFootersAndReplacedOnes)
{
    CDealMgr mgr;
    EXPECT_NE(-1, mgr.GetFooterText(5200).Find("5200"));
    EXPECT_EQ(24, mgr.GetFooterHeight(5200));
    EXPECT_EQ(24, mgr.GetFooterHeight(5399));
    for (UINT nId : {0u, 5000u, 5199u, 5400u, 7002u})
    {
        EXPECT_STREQ("", mgr.GetFooterText(nId)) << nId;
        EXPECT_EQ(0, mgr.GetFooterHeight(nId)) << nId;
    }
    mgr.SetFooter(5001, "<i>x</i>", 40);
    EXPECT_STREQ("<i>x</i>", mgr.GetFooterText(5001));
    EXPECT_EQ(40, mgr.GetFooterHeight(5001));
    mgr.SetFooter(5200, "", 0);
    EXPECT_STREQ("", mgr.GetFooterText(5200));
    EXPECT_EQ(0, mgr.GetFooterHeight(5200));
}

TEST(DealMgrRequestTest, CancelEndsTheRunningRequestOnce)
{
    CDealMgr mgr;
    EXPECT_FALSE(mgr.CancelRequest());
    mgr.BeginRequest("query");
    EXPECT_TRUE(mgr.IsRequestRunning());
    EXPECT_TRUE(mgr.CancelRequest());
    EXPECT_FALSE(mgr.IsRequestRunning());
    EXPECT_FALSE(mgr.CancelRequest());
}

// A service's reference tables come back as new records, in order; an unknown service gives none
// and a service whose tables cannot be read throws.
TEST(DealMgrTablesTest, StatusesMarketsCurrenciesAndViewSettingsOfAService)
{
    CDealMgr mgr;
    CTradeServiceOvt* pService = mgr.GetTradeService(mgr.AddTradeService("SVC", "Broker", 17));
    CActReportInfo status;
    status.m_nStatus = 3;
    status.m_dwAttr = 0x05;
    status.m_strText = "Filled";
    status.m_strAction = "[TSID]:[UID]";
    pService->m_reportInfos.Add(status);
    status.m_nStatus = 9;
    pService->m_reportInfos.Add(status);
    CCurrencyInfo currency;
    currency.m_strCode = "HKD";
    currency.m_strName = "HK$";
    pService->m_currencies.Add(currency);
    CMarketInfo market;
    market.m_strCode = "HK";
    market.m_strName = "Hong Kong";
    market.m_nDecimals = 3;
    market.m_nPriceFlag = 1;
    market.m_nMarketId = 7;
    pService->m_marketInfos.Add(market);
    pService->m_markets.Add("ignored");
    ViewSetting setting;
    setting.nField0 = 4;
    setting.strField2 = "link";
    pService->m_viewSettings.SetAt(31, setting);

    CArray<CActReportInfo*, CActReportInfo*> infos;
    EXPECT_EQ(2, mgr.GetActReportInfo("svc", infos));
    ASSERT_EQ(2, infos.GetSize());
    EXPECT_EQ(3, infos[0]->m_nStatus);
    EXPECT_EQ(0x05u, infos[0]->m_dwAttr);
    EXPECT_STREQ("[TSID]:[UID]", infos[0]->m_strAction);
    EXPECT_EQ(9, infos[1]->m_nStatus);
    CArray<CCurrencyInfo*, CCurrencyInfo*> currencies;
    EXPECT_EQ(1, mgr.GetSupportCurrency("SVC", currencies));
    EXPECT_STREQ("HK$", currencies[0]->m_strName);
    CArray<CMarketInfo*, CMarketInfo*> markets;
    EXPECT_EQ(1, mgr.GetSupportMarket("SVC", markets));
    EXPECT_STREQ("Hong Kong", markets[0]->m_strName);
    EXPECT_EQ(3, markets[0]->m_nDecimals);
    EXPECT_EQ(7, markets[0]->m_nMarketId);
    CMap<WORD, WORD, ViewSetting*, ViewSetting*> settings;
    EXPECT_EQ(1, mgr.GetViewSetting("SVC", settings));
    ViewSetting* pSetting = NULL;
    ASSERT_TRUE(settings.Lookup(31, pSetting));
    EXPECT_EQ(4, pSetting->nField0);
    EXPECT_STREQ("link", pSetting->strField2);

    CArray<CActReportInfo*, CActReportInfo*> none;
    EXPECT_EQ(0, mgr.GetActReportInfo("OTHER", none));
    EXPECT_EQ(0, none.GetSize());

    pService->m_bTablesFail = TRUE;
    BOOL bThrown = FALSE;
    try
    {
        mgr.GetSupportCurrency("SVC", currencies);
    }
    catch (CException* e)
    {
        e->Delete();
        bThrown = TRUE;
    }
    EXPECT_TRUE(bThrown);

    for (INT_PTR i = 0; i < infos.GetSize(); ++i)
        delete infos[i];
    for (INT_PTR i = 0; i < currencies.GetSize(); ++i)
        delete currencies[i];
    delete markets[0];
    delete pSetting;
}

// The header theme paints the face colour and each caption in the text colour.
TEST_F(OvTradeTest, QuoteHeaderThemePaintsFaceAndCaptions)
{
    const CString strSaved = CDealMgr::oColor.GetColorText();
    CDealMgr::oColor.SetColor("<colorset><color ID='6' Value='10,20,30,0'/><color ID='19' Value='250,250,0,0'/></colorset>");
    CQuoteHeaderTheme theme;
    ASSERT_EQ(RGB(10, 20, 30), theme.GetFaceColor());
    ASSERT_EQ(RGB(250, 250, 0), theme.GetTextColor());
    HWND hHeader = ::CreateWindowExA(0, WC_HEADERA, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 24, m_owner.GetSafeHwnd(),
                                     NULL, NULL, NULL);
    ASSERT_TRUE(hHeader != NULL);
    HDITEMA item = {};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.cxy = 100;
    item.fmt = HDF_LEFT;
    item.pszText = const_cast<char*>("WWWW");
    ::SendMessageA(hHeader, HDM_INSERTITEMA, 0, (LPARAM)&item);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bmp;
    HDC hScreen = ::GetDC(NULL);
    bmp.Attach(::CreateCompatibleBitmap(hScreen, 200, 24));
    ::ReleaseDC(NULL, hScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 200, 24, RGB(255, 255, 255));
    theme.DrawHeader(CWnd::FromHandle(hHeader), &dc);
    EXPECT_EQ(RGB(10, 20, 30), dc.GetPixel(150, 5));
    int nText = 0;
    for (int x = 0; x < 90; ++x)
        for (int y = 0; y < 24; ++y)
            nText += dc.GetPixel(x, y) == RGB(250, 250, 0);
    EXPECT_GT(nText, 0);
    // The sort mark: apex on top for ascending, at the bottom for descending.
    auto mark = [&](int y) { return dc.GetPixel(90, y) == RGB(250, 250, 0) ? 1 : 0; };
    EXPECT_EQ(0, mark(10) + mark(11) + mark(12) + mark(13));
    for (int fmt : {HDF_SORTUP, HDF_SORTDOWN})
    {
        item.mask = HDI_FORMAT;
        item.fmt = HDF_LEFT | fmt;
        ::SendMessageA(hHeader, HDM_SETITEMA, 0, (LPARAM)&item);
        dc.FillSolidRect(0, 0, 200, 24, RGB(255, 255, 255));
        theme.DrawHeader(CWnd::FromHandle(hHeader), &dc);
        // column x = 90: the triangle's middle; row widths 1, 3, 5, 7
        int nTop = 0, nBottom = 0;
        for (int x = 80; x < 100; ++x)
        {
            nTop += dc.GetPixel(x, 10) == RGB(250, 250, 0);
            nBottom += dc.GetPixel(x, 13) == RGB(250, 250, 0);
        }
        EXPECT_EQ(fmt == HDF_SORTUP ? 1 : 7, nTop) << fmt;
        EXPECT_EQ(fmt == HDF_SORTUP ? 7 : 1, nBottom) << fmt;
    }
    dc.SelectObject(pOld);
    ::DestroyWindow(hHeader);
    CDealMgr::oColor.SetColor(strSaved);
}

} // namespace

// The table is read when it is set: a new table replaces every colour, the first element of a
// number counts and a number whose value is no colour gives the default.
TEST(TradeColorTest, ANewTableReplacesTheColoursReadBefore)
{
    const CString strSaved = CDealMgr::oColor.GetColorText();
    CDealMgr::oColor.SetColor("<colorset><color ID='39' Value='1,2,3,0'/><color ID='39' Value='4,5,6,0'/>"
                              "<color ID='40' Value='x'/></colorset>");
    EXPECT_EQ(RGB(1, 2, 3), CDealMgr::oColor.GetColor(39, RGB(9, 9, 9)));
    EXPECT_EQ(RGB(9, 9, 9), CDealMgr::oColor.GetColor(40, RGB(9, 9, 9)));
    CDealMgr::oColor.SetColor("<colorset><color ID='40' Value='7,8,9,0'/></colorset>");
    EXPECT_EQ(RGB(9, 9, 9), CDealMgr::oColor.GetColor(39, RGB(9, 9, 9)));
    EXPECT_EQ(RGB(7, 8, 9), CDealMgr::oColor.GetColor(40, RGB(9, 9, 9)));
    CDealMgr::oColor.SetColor(NULL);
    EXPECT_EQ(RGB(9, 9, 9), CDealMgr::oColor.GetColor(40, RGB(9, 9, 9)));
    CDealMgr::oColor.SetColor(strSaved);
}
