#pragma once
// The DDE link server of application "RIVIR": topic Quote (item "symbol-field,field,...", one
// row), Kline ("symbol-freq-N": N rows of date, open, high, low, close, volume) and Hist
// ("symbol-freq-N-DATE,field,...": N rows). Rows are separated by CR LF, columns by tab. The
// values are read from the market-data client of the process; the advise loops are re-read on a
// timer and a changed text is posted to its links.
#include <afx.h>
#include <afxcoll.h>
#include <ddeml.h>

#include <map>
#include <memory>
#include <vector>

class CStockKey;

class CRivirDdeServer
{
public:
    CRivirDdeServer();
    ~CRivirDdeServer();

    // Registers the service on the calling thread (its messages must be pumped); TRUE when it
    // runs, also when it ran already.
    BOOL Start();
    void Stop();
    BOOL IsRunning() const { return m_inst != 0; }
    // Period of the advise loops' re-reading, in ms (default 250).
    void SetPeriod(UINT nMs);
    // Re-reads every advise loop now and posts the changed ones.
    void Refresh();

    // The text of an item of a topic ("Quote", "Kline", "Hist"); FALSE when the item cannot be
    // read as that topic's item.
    BOOL ReadItem(LPCSTR pszTopic, LPCSTR pszItem, CString& strText);

    // Item parsing, from the right (a symbol may hold '-').
    static BOOL ParseQuoteItem(LPCSTR pszItem, CString& strSymbol, CStringArray& fields);
    static BOOL ParseKlineItem(LPCSTR pszItem, CString& strSymbol, int& nFreq, int& nCount);
    static BOOL ParseHistItem(LPCSTR pszItem, CString& strSymbol, int& nFreq, int& nCount, CStringArray& fields);
    // Frequency name of a link item to its code (1 to 16); 0 for an unknown name.
    static int FreqCode(LPCSTR pszName);

private:
    struct Advise
    {
        CString strTopic, strItem;
        HSZ hszTopic = 0, hszItem = 0;
        CString strLast;
        int nLinks = 0;
        HCONV conv = nullptr; // a loop known by its conversation only
    };
    static HDDEDATA CALLBACK Callback(UINT uType, UINT uFmt, HCONV hConv, HSZ hsz1, HSZ hsz2, HDDEDATA hData,
                                      ULONG_PTR dw1, ULONG_PTR dw2);
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    HDDEDATA OnCallback(UINT uType, UINT uFmt, HCONV hConv, HSZ hsz1, HSZ hsz2);
    CString ItemOf(HCONV hConv, HSZ hszItem);
    void DropAdvise(size_t i);
    CString HszText(HSZ hsz) const;
    Advise* FindAdvise(const CString& strTopic, const CString& strItem);
    CStockKey* Stock(const CString& strSymbol);
    CString QuoteValue(CStockKey* pKey, const CString& strSymbol, const CString& strField);
    CString BarRows(const CString& strSymbol, int nFreq, int nCount, const CStringArray* pFields);

    DWORD m_inst = 0;
    HSZ m_hszService = 0;
    UINT_PTR m_timer = 0;
    UINT m_nPeriod = 250;
    std::vector<std::unique_ptr<Advise>> m_advises;
    std::map<CString, std::unique_ptr<CStockKey>> m_stocks;
    std::map<CString, unsigned long> m_quoteKeys;
    std::map<HCONV, CString> m_lastItem; // the item last requested in each conversation
};

CRivirDdeServer& RivirDdeServer();
