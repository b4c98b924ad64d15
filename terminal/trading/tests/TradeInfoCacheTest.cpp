// The trade information cache: a service's tables from the deal manager, the lookups with their
// fallbacks, view settings, price formats and the process-wide cache of the active service.
#include "TradeInfoCache.h"

#include <gtest/gtest.h>

namespace {

// A service "SVC" with two statuses, two markets, a currency and a view setting; the deal
// manager's active service is restored afterwards.
class TradeInfoCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saved first, because some tests switch the active service and TearDown has to put it
        // back.
        m_strSavedActive = DealMgr.GetActServiceTSID();
        m_nIndex = DealMgr.AddTradeService("SVC", "Broker", 17);
        CTradeServiceOvt* pService = DealMgr.GetTradeService(m_nIndex);
        AddStatus(pService, 3, 0x05, "Filled", "[TSID]:[TYPE]");
        AddStatus(pService, 7, 0x01, "Queued", "");
        // A second entry with code 7 and other values shows which of the two a lookup takes.
        AddStatus(pService, 7, 0x80, "Second seven", "x");
        AddMarket(pService, "HK", "Hong Kong", 3, 1, 7);
        // The code contains a dot, so it can match only if the symbol is cut at its first dot.
        AddMarket(pService, "B.C", "Dotted", 2, 0, 9);
        CCurrencyInfo currency;
        currency.m_strCode = "HKD";
        currency.m_strName = "HK dollar";
        pService->m_currencies.Add(currency);
        ViewSetting setting;
        setting.nField0 = 10;
        setting.nField1 = 11;
        setting.strField2 = "https://trade/%s";
        setting.nField3 = 13;
        setting.strField4 = "CMyHandler";
        setting.nField5 = -15;
        // Key 12 is the only one with a setting; the lookups with key 13 use that as their missing
        // case.
        pService->m_viewSettings.SetAt(12, setting);
    }
    void TearDown() override
    {
        CTradeServiceOvt* pService = DealMgr.GetTradeService(m_nIndex);
        // The service is renamed, not removed. The next test adds a fresh "SVC", and a lookup by
        // that id must not find this one, which may have been altered, for instance by
        // m_bTablesFail.
        if (pService != NULL)
            pService->m_strTSID = "gone";
        DealMgr.SetActServiceTSID(m_strSavedActive);
    }
    // An order that matches nCode receives the other three values as its report flags, status text
    // and action template.
    static void AddStatus(CTradeServiceOvt* p, int nCode, DWORD dwAttr, LPCSTR pszText, LPCSTR pszAction)
    {
        CActReportInfo info;
        info.m_nStatus = nCode;
        info.m_dwAttr = dwAttr;
        info.m_strText = pszText;
        info.m_strAction = pszAction;
        p->m_reportInfos.Add(info);
    }
    // On a match the order takes nFlag as its price choice and nId as its trade type.
    static void AddMarket(CTradeServiceOvt* p, LPCSTR pszCode, LPCSTR pszName, int nDecimals, int nFlag, int nId)
    {
        CMarketInfo market;
        market.m_strCode = pszCode;
        market.m_strName = pszName;
        market.m_nDecimals = nDecimals;
        market.m_nPriceFlag = nFlag;
        market.m_nMarketId = nId;
        p->m_marketInfos.Add(market);
    }

    CString m_strSavedActive;
    int m_nIndex = -1;
};

TEST_F(TradeInfoCacheTest, LoadTakesTheServicesTablesAndAnEmptyIdLoadsNothing)
{
    CTradeInfoCache cache("SVC");
    EXPECT_STREQ("SVC", cache.GetServiceId());
    // The constructor only records the service id; the tables are filled by Load.
    EXPECT_TRUE(cache.Load());
    // Three, because both entries with code 7 are kept.
    EXPECT_EQ(3, cache.GetStatusCount());
    EXPECT_EQ(2, cache.GetMarketCount());
    EXPECT_EQ(1, cache.GetCurrencyCount());
    cache.Clear();
    EXPECT_EQ(0, cache.GetStatusCount());
    // Clear drops the view settings too, and a missing setting reads as an empty text.
    EXPECT_STREQ("", cache.GetViewSettingText(12, 2));

    CTradeInfoCache empty("");
    // Having no service is not an error: Load reports success and the tables stay empty.
    EXPECT_TRUE(empty.Load());
    EXPECT_EQ(0, empty.GetStatusCount());
}

TEST_F(TradeInfoCacheTest, ALibraryFailureLeavesTheCacheEmpty)
{
    // Makes the service's table calls fail, so Load must return FALSE and keep no partial tables.
    DealMgr.GetTradeService(m_nIndex)->m_bTablesFail = TRUE;
    CTradeInfoCache cache("SVC");
    EXPECT_FALSE(cache.Load());
    EXPECT_EQ(0, cache.GetStatusCount());
    EXPECT_EQ(0, cache.GetMarketCount());
    COrder order;
    order.nStatusCode = 3;
    EXPECT_FALSE(cache.LookupStatus(&order));
    // Even on an empty cache the order gets a displayable text, its code with at least two digits.
    EXPECT_STREQ("03", order.strStatusText);
}

TEST_F(TradeInfoCacheTest, StatusLookupTakesTheFirstMatchOrFallsBack)
{
    CTradeInfoCache cache("SVC");
    cache.Load();
    // A match copies all three values. A miss gives the code padded to two digits (8 becomes "08",
    // 123 stays "123"), flags 0 and an empty template. Code 7 yields "Queued", the first of its
    // two entries.
    const struct
    {
        int nCode;
        BOOL bFound;
        DWORD dwFlags;
        const char* pszText;
        const char* pszAction;
    } cases[] = {
        {3, TRUE, 0x05, "Filled", "[TSID]:[TYPE]"},
        {7, TRUE, 0x01, "Queued", ""},
        {8, FALSE, 0, "08", ""},
        {123, FALSE, 0, "123", ""},
        {0, FALSE, 0, "00", ""},
    };
    for (const auto& c : cases)
    {
        COrder order;
        order.nStatusCode = c.nCode;
        // The flags and the template start with stale values, so the zero and the empty text
        // expected on a miss prove that the lookup overwrites them.
        order.dwReportFlags = 0xFFFF;
        order.strActionTemplate = "old";
        EXPECT_EQ(c.bFound, cache.LookupStatus(&order)) << c.nCode;
        EXPECT_EQ(c.dwFlags, order.dwReportFlags) << c.nCode;
        EXPECT_STREQ(c.pszText, order.strStatusText) << c.nCode;
        EXPECT_STREQ(c.pszAction, order.strActionTemplate) << c.nCode;
    }
    EXPECT_FALSE(cache.LookupStatus(NULL));

    // A service that lists no code 7: "07", flags 0, no template.
    CTradeInfoCache other("OTHER");
    other.Load();
    COrder order;
    order.nStatusCode = 7;
    EXPECT_FALSE(other.LookupStatus(&order));
    EXPECT_STREQ("07", order.strStatusText);
    EXPECT_EQ(0u, order.dwReportFlags);
    EXPECT_STREQ("", order.strActionTemplate);
}

TEST_F(TradeInfoCacheTest, MarketsBySuffixAndById)
{
    CTradeInfoCache cache("SVC");
    cache.Load();
    // By suffix, "A.B.C" is cut after its first dot to "B.C" and found, and the trade type changes
    // from 0 to the market's 9. By id, trade type 7 finds Hong Kong although the suffix is XX. A
    // miss sets the decimals to -1, leaves the trade type alone and shows the suffix as the name.
    const struct
    {
        const char* pszSymbol;
        int nTradeType;
        BOOL bBySuffix;
        BOOL bFound;
        const char* pszName;
        int nDecimals;
        int nTradeTypeAfter;
    } cases[] = {
        {"00700.HK", 0, TRUE, TRUE, "Hong Kong", 3, 7},
        {"A.B.C", 0, TRUE, TRUE, "Dotted", 2, 9},          // suffix after the first dot
        {"X.hk", 0, TRUE, FALSE, "hk", -1, 0},             // case counts
        {"2330", 5, TRUE, FALSE, "kept", -1, 5},           // no dot: name untouched
        {"00700.XX", 7, FALSE, TRUE, "Hong Kong", 3, 7},
        {"00700.XX", 8, FALSE, FALSE, "XX", -1, 8},
        {"2330", 7, FALSE, FALSE, "kept", -1, 7},
    };
    for (const auto& c : cases)
    {
        COrder order;
        order.strSymbolID = c.pszSymbol;
        order.nTradeType = c.nTradeType;
        // "kept" survives only when the symbol has no dot and no market is found. The 5 decimals
        // never survive: they become the market's value or -1.
        order.strMarketName = "kept";
        order.nPriceDecimals = 5;
        const BOOL bFound = c.bBySuffix ? cache.ResolveMarketBySuffix(&order) : cache.ResolveMarketById(&order);
        EXPECT_EQ(c.bFound, bFound) << c.pszSymbol;
        EXPECT_STREQ(c.pszName, order.strMarketName) << c.pszSymbol;
        EXPECT_EQ(c.nDecimals, order.nPriceDecimals) << c.pszSymbol;
        EXPECT_EQ(c.nTradeTypeAfter, order.nTradeType) << c.pszSymbol;
        if (c.bFound && strcmp(c.pszName, "Hong Kong") == 0)
            EXPECT_EQ(1, order.nPriceChoice);
    }
}

TEST_F(TradeInfoCacheTest, CurrencyNameOrTheIdItself)
{
    CTradeInfoCache cache("SVC");
    cache.Load();
    COrder order;
    order.strCurrencyID = "HKD";
    EXPECT_TRUE(cache.LookupCurrency(&order));
    EXPECT_STREQ("HK dollar", order.strCurrencyName);
    // The comparison is case-sensitive, so "hkd" misses and the id itself becomes the name,
    // replacing the one from the lookup before.
    order.strCurrencyID = "hkd";
    EXPECT_FALSE(cache.LookupCurrency(&order));
    EXPECT_STREQ("hkd", order.strCurrencyName);
}

TEST_F(TradeInfoCacheTest, ViewSettingsByFieldNumber)
{
    CTradeInfoCache cache("SVC");
    cache.Load();
    // Fields 0, 1, 3 and 5 are numbers and can be read as text too. Fields 2 and 4 are texts, so
    // reading them as a number gives -1. An unknown key or field number gives "" and -1.
    const struct
    {
        int nKey;
        int nField;
        const char* pszText;
        int nInt;
    } cases[] = {
        {12, 0, "10", 10}, {12, 1, "11", 11}, {12, 2, "https://trade/%s", -1}, {12, 3, "13", 13},
        {12, 4, "CMyHandler", -1}, {12, 5, "-15", -15}, {12, 6, "", -1}, {12, -1, "", -1},
        {13, 2, "", -1}, {13, 0, "", -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.pszText, cache.GetViewSettingText(c.nKey, c.nField)) << c.nKey << "," << c.nField;
        EXPECT_EQ(c.nInt, cache.GetViewSettingInt(c.nKey, c.nField)) << c.nKey << "," << c.nField;
    }
    // A setting given as texts replaces the key's; missing fields are 0 or empty.
    CStringArray fields;
    // The position in the array is the field number, so these three texts fill fields 0 to 2 and
    // leave 3 to 5 missing.
    for (const char* text : {"1", "2", "https://a/%s"})
        fields.Add(text);
    cache.SetViewSetting(12, fields);
    EXPECT_STREQ("https://a/%s", cache.GetViewSettingText(12, CTradeInfoCache::FieldLink));
    EXPECT_STREQ("", cache.GetViewSettingText(12, CTradeInfoCache::FieldHandler));
    EXPECT_EQ(2, cache.GetViewSettingInt(12, 1));
    // 0 and not -1, because the key exists and only this field is missing. The earlier value 13 is
    // gone, so the setting was replaced as a whole and not merged.
    EXPECT_EQ(0, cache.GetViewSettingInt(12, 3));
    cache.RemoveAllViewSettings();
    EXPECT_STREQ("", cache.GetViewSettingText(12, CTradeInfoCache::FieldLink));
}

TEST(TradeInfoCachePriceTest, FormatsByDecimals)
{
    // Any negative number of decimals, -7 as well as -1, selects plain "%f" with its six digits.
    // With 0 decimals 12.25 prints as "12", without a point.
    const struct
    {
        double d;
        int nDecimals;
        const char* pszFormat;
        const char* pszText;
    } cases[] = {
        {12.5, -1, "%f", "12.500000"}, {12.5, 2, "%.2f", "12.50"}, {12.25, 0, "%.0f", "12"},
        {123.45, 2, "%.2f", "123.45"}, {1080.0, 6, "%.6f", "1080.000000"}, {12.5, -7, "%f", "12.500000"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.pszFormat, MakePriceFormat(c.nDecimals)) << c.nDecimals;
        EXPECT_STREQ(c.pszText, CTradeInfoCache::FormatPrice(c.d, c.nDecimals)) << c.d << "," << c.nDecimals;
    }
}

// The process-wide cache follows the active service, also from none to one: a cache made while
// no service was active does not keep answering with fallbacks once one is.
TEST_F(TradeInfoCacheTest, TheProcessWideCacheIsRebuiltWhenTheActiveServiceChanges)
{
    DealMgr.SetActServiceTSID("");
    CTradeInfoCache& none = GetTradeInfoCache();
    EXPECT_STREQ("", none.GetServiceId());
    EXPECT_EQ(0, none.GetStatusCount());
    // While the active service stays the same, each call must return the same object, so a
    // reference can be used across calls.
    EXPECT_EQ(&none, &GetTradeInfoCache());

    DealMgr.SetActServiceTSID("SVC");
    // The reference is fetched again after the switch, and the earlier one is not used from here
    // on.
    CTradeInfoCache& svc = GetTradeInfoCache();
    EXPECT_STREQ("SVC", svc.GetServiceId());
    EXPECT_EQ(3, svc.GetStatusCount());
    COrder order;
    order.nStatusCode = 3;
    EXPECT_TRUE(svc.LookupStatus(&order));
    EXPECT_EQ(&svc, &GetTradeInfoCache());

    DealMgr.SetActServiceTSID("OTHER");
    EXPECT_STREQ("OTHER", GetTradeInfoCache().GetServiceId());
    // The rows of "SVC" must not remain under the new id, so the count drops from 3 to 0.
    EXPECT_EQ(0, GetTradeInfoCache().GetStatusCount());
}

} // namespace
