#pragma once
// CStockMgr2: the quote pool of the trading windows. Every symbol an order grid shows is pooled
// once per user (counted) as a stock data object of the stock library; the pool answers the
// current price, price scale, valid prices, limits and lot sizes of a pooled symbol. Reached
// through StockMgr().
#include <afxwin.h>

#include <map>
#include <string>
#include <vector>

class CStockKey;
class CSymbolTableMgr;

class CStockMgr2
{
public:
    CStockMgr2();
    ~CStockMgr2();
    CStockMgr2(const CStockMgr2&) = delete;
    CStockMgr2& operator=(const CStockMgr2&) = delete;

    // Pools a symbol (one more user); FALSE for an empty id or one the stock library refuses.
    BOOL AddPoolStockKey(LPCSTR pszSymbol);
    // The pooled stock data object of a symbol; null when the symbol is not pooled.
    CStockKey* GetPoolStockKey(LPCSTR pszSymbol) const;
    // One user less; the object goes with the last. FALSE for a symbol not pooled.
    BOOL DelPoolStockKey(LPCSTR pszSymbol);
    int GetPoolCount() const { return (int)m_pool.size(); }
    // Empties the pool and the product table.
    void RemoveAll();

    // The current price: the last trade (field 48), else the previous close (field 6); 0 without
    // either. Without a key the symbol's pooled key is used. pstrPrice gets the price text.
    double GetPriceNow(CStockKey* pKey, CString* pstrPrice = NULL, LPCSTR pszSymbol = NULL) const;
    // 10 to the symbol's decimal places: prices as ticks are price x base. 1 without a key.
    INT32 GetDecimalBase(CStockKey* pKey, int nOption) const;
    // The valid price (on the symbol's tick ladder) nearest to a price in ticks; the price
    // itself without a key or for a price of 0 or below.
    INT32 FindNearestPrice(CStockKey* pKey, INT32 nPrice) const;
    // The day's limit prices in ticks; FALSE when the symbol has none.
    BOOL GetProdUpDowmLimit(CStockKey* pKey, INT32& nUp, INT32& nDown) const;
    // The symbol's lot size and whether its volume may be any number of shares (free volume).
    // The service's product table first, else the quote's lot size (field 128) or the base
    // attributes'; FALSE without a key.
    BOOL GetProdLotSize(CStockKey* pKey, int& nLotSize, int& nFreeVol) const;
    // The service's product table: lot size and free-volume flag of a symbol.
    void SetProdLotSize(LPCSTR pszSymbol, int nLotSize, BOOL bFreeVol);

    // A number of a text: leading blanks and thousands separators are skipped; 0 when none.
    static double Str2Dbl(LPCSTR pszText);
    // Calendar days from today to a yyyymmdd date (0 when past or invalid).
    int RemainDay(int nDate) const;
    // The date that counts as today (yyyymmdd); 0 takes the system's date.
    void SetToday(int nDate) { m_nToday = nDate; }
    int GetToday() const;
    // A quote field as a number (its text read); 0 without a key or field.
    static double StkFieldDouble(CStockKey* pKey, int nField);

    // The symbol tables the pickers look texts up in (not owned).
    void SetSymbolTableMgr(CSymbolTableMgr* pMgr) { m_pSymbolTableMgr = pMgr; }
    CSymbolTableMgr* GetSymbolTableMgr() const { return m_pSymbolTableMgr; }
    // Windows told of quote events: message 0x464, wParam the event code, lParam the symbol text
    // (valid during the call). A window is registered once; a destroyed one is skipped.
    void AddNotifyWnd(CWnd* pWnd);
    void RemoveNotifyWnd(CWnd* pWnd);
    BOOL IsNotifyWnd(CWnd* pWnd) const;
    // Sends the event to every registered window.
    void NotifyWnds(int nEvent, LPCSTR pszSymbol);
    // A market-data record (event code, payload valid during the call) from the stock manager's
    // window: every pooled object the record concerns takes it; for a quote event (3 to 6, 25)
    // the object's quote is taken anew and the registered windows are told with the symbol.
    // The number of pooled symbols told about.
    int OnDataNotify(int nEvent, LPARAM lPayload);
    // The pooled symbols are subscribed at the service as one quote subscription, renewed as
    // symbols join and leave; its key (0 when none is held) and its end.
    unsigned long GetQuoteKey() const { return m_nQuoteKey; }
    void StopQuotes();
    // How many windows are registered.
    int GetNotifyWndCount() const { return (int)m_notify.size(); }

    // The application name the pooled objects are set up with.
    void SetAppName(LPCSTR pszName) { m_strApp = pszName != NULL ? pszName : ""; }

private:
    struct Entry
    {
        CStockKey* pKey;
        int nRefs;
    };
    struct Product
    {
        int nLotSize;
        BOOL bFreeVol;
    };
    std::map<std::string, Entry> m_pool;
    std::map<std::string, Product> m_products;
    CSymbolTableMgr* m_pSymbolTableMgr;
    CString m_strApp;
    // Renews the quote subscription to the pooled symbols.
    void Subscribe();

    std::vector<HWND> m_notify;
    int m_nToday = 0;
    unsigned long m_nQuoteKey = 0;
};
