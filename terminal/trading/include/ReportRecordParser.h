#pragma once
// CReportRecordParser: turns the fixed-width report records of the message service (order and
// fill reports of the trade accounts) into report orders. Every record starts with its market
// kind (0 domestic, 1 Hong Kong, 2 overseas); a domestic record has its type at 8-9 ("00"
// order report, "01" fill). A field past the end of a short record reads as blanks.
#include <afxwin.h>

#include <ovTrade.h>

class CTradeInfoCache;

class CReportRecordParser
{
public:
    enum { MAX_RECORD = 258 };
    enum Kind { KIND_NONE = -1, KIND_DOMESTIC_ORDER = 0, KIND_DOMESTIC_FILL = 1, KIND_HONG_KONG = 2, KIND_OVERSEAS = 3 };

    // The kind of a record; KIND_NONE for an empty one, one over MAX_RECORD characters or an
    // unknown market kind or domestic type.
    static int GetKind(const CString& strRecord);

    // Each fills a report order whose owner subscription is set and returns TRUE; FALSE for a
    // null order or one without an owner. The overseas and Hong Kong parsers look the status,
    // market and currency up in the service's cache when one is given.
    static BOOL ParseDomesticOrder(const CString& strRecord, COrder* pOrder);
    static BOOL ParseDomesticFill(const CString& strRecord, COrder* pOrder);
    static BOOL ParseHongKong(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache);
    static BOOL ParseOverseas(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache);
    // By the record's kind; FALSE for KIND_NONE.
    static BOOL Parse(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache);

    // Order, cancelled, filled and fourth quantity of a Hong Kong or overseas report from its
    // quantities A to D: cancelled = B - D unless B < D, D < C, B < 1 or an error report that is
    // no cancellation or reduction.
    static void SplitQuantities(DWORD dwFlags, LONGLONG nA, LONGLONG nB, LONGLONG nC, LONGLONG nD, COrder* pOrder);

    // A numeric field: leading blanks skipped, digits up to the first other character; 0 when
    // none. The value never wraps.
    static LONGLONG ReadNumber(const CString& strRecord, int nAt, int nWidth);
    // A text field, as many characters as the record has there.
    static CString ReadText(const CString& strRecord, int nAt, int nWidth);
    // A date yyyymmdd and time hhmmss as local time; 0 for no date.
    static time_t MakeTime(LONGLONG nDate, LONGLONG nTime);
    // Hundredths as a price: exactly n / 100.
    static double HundredthsToPrice(LONGLONG n) { return (double)n / 100.0; }

    // The program's symbol id of an exchange code (the code itself when the market-data service
    // has none) and the symbol's name (empty when unknown). Tests replace the two look-ups; null
    // restores the market-data service's.
    typedef BOOL (*SymbolIdFn)(LPCTSTR pszCode, CString& strId);
    typedef BOOL (*SymbolNameFn)(LPCTSTR pszId, CString& strName);
    static void SetSymbolLookups(SymbolIdFn pfnId, SymbolNameFn pfnName);
    static CString ConvertSymbol(LPCTSTR pszCode);
    static CString LookupSymbolName(LPCTSTR pszId);

private:
    static BOOL ParseForeign(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache, BOOL bOverseas);
    static void ReadDomesticCommon(const CString& strRecord, COrder* pOrder);
};
