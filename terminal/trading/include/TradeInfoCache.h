#pragma once
// CTradeInfoCache: the reference tables one trading service publishes (report statuses,
// markets, currencies, numbered view settings), through which report and grid code turns an
// order's raw codes into texts, and the price format of a number of decimals.
#include <afxwin.h>
#include <afxtempl.h>

#include <ovTrade.h>

class CTradeInfoCache
{
public:
    // Field 2 of a view setting overrides a trade-menu item's link, field 4 its handler class.
    enum { FieldLink = 2, FieldHandler = 4 };

    explicit CTradeInfoCache(LPCTSTR pszServiceId = NULL);
    ~CTradeInfoCache();
    CTradeInfoCache(const CTradeInfoCache&) = delete;
    CTradeInfoCache& operator=(const CTradeInfoCache&) = delete;

    // Deletes every record and empties the tables.
    void Clear();
    // Fills the tables from the deal manager: 1, also for an empty service id (nothing read);
    // 0 when the library failed, leaving the cache empty.
    BOOL Load();
    CString GetServiceId() const { return m_strServiceId; }

    // The status of the order's code gives its report flags, status text and action template;
    // an unknown code gives flags 0, the code as "%02d" and no template (0).
    BOOL LookupStatus(COrder* pOrder) const;
    // The market of the symbol's suffix (after its first '.'): name, decimals, price choice and
    // the market id into the trade type. No '.': decimals -1; unknown: the suffix as the name.
    BOOL ResolveMarketBySuffix(COrder* pOrder) const;
    // The same by the market id the order's trade type holds (the trade type stays).
    BOOL ResolveMarketById(COrder* pOrder) const;
    // The currency name of the order's currency id; unknown: the id itself.
    BOOL LookupCurrency(COrder* pOrder) const;

    // Fields 0, 1, 3, 5 as "%d", 2 and 4 as text; empty for an unknown key or field.
    CString GetViewSettingText(int nKey, int nField) const;
    // Fields 0, 1, 3, 5; -1 for an unknown key or another field.
    int GetViewSettingInt(int nKey, int nField) const;
    // Sets one view setting (fields 0, 1, 3, 5 read as numbers, 2 and 4 as texts; missing ones
    // 0 or empty), replacing what the key had.
    void SetViewSetting(int nKey, const CStringArray& arrFields);
    void RemoveAllViewSettings();

    // The value with that many decimals ("%f" for a negative count).
    static CString FormatPrice(double dValue, int nDecimals);

    int GetStatusCount() const { return (int)m_statuses.GetSize(); }
    int GetMarketCount() const { return (int)m_markets.GetSize(); }
    int GetCurrencyCount() const { return (int)m_currencies.GetSize(); }

private:
    const CMarketInfo* FindMarketByCode(const CString& strCode) const;

    CString m_strServiceId;
    CArray<CActReportInfo*, CActReportInfo*> m_statuses;
    CArray<CMarketInfo*, CMarketInfo*> m_markets;
    CArray<CCurrencyInfo*, CCurrencyInfo*> m_currencies;
    CMap<WORD, WORD, ViewSetting*, ViewSetting*> m_viewSettings;
};

// The printf format of a price with that many decimals: "%f" for a negative count, else
// "%.<n>f".
CString MakePriceFormat(int nDecimals);

// The cache of the active trading service: built and loaded on first use, and built and loaded
// anew whenever the deal manager's active service differs from the one it was made for. Never
// null.
CTradeInfoCache& GetTradeInfoCache();
