#pragma once
// The trade bar's contract tables: the futures and option contracts of the service, grouped by
// strike month (CTradeBar::arrOption, CTradeBar::arrFutures). A month holds its contracts in
// the order they were added (ascending strikes, calls and puts together).
#include <afxwin.h>
#include <afxtempl.h>

// The symbol kind codes of a contract record.
#define FUTOPT_KIND_FUTURES 6
#define FUTOPT_KIND_OPTION 9

// One futures or option contract.
class CSymbolInfoFutOpt
{
public:
    CString m_strSymbol;     // symbol id ("TXO9900L6.TF")
    CString m_strName;       // display name
    int m_nKind = FUTOPT_KIND_FUTURES;
    int m_nCallPut = 0;      // options: 1 call, 2 put; futures 0
    CString m_strStrike;     // options: the strike as text ("9900"); futures empty
    CString m_strMonthKey1;  // the two keys of its month
    CString m_strMonthKey2;
    int m_nExpiryDate = 0;   // last trading day, yyyymmdd
    int m_nYear = 0;         // contract year and month
    int m_nMonth = 0;
    BOOL IsOption() const { return m_nKind == FUTOPT_KIND_OPTION; }
    BOOL IsCall() const { return m_nCallPut == 1; }
};

// The contracts of one month (not owned).
class COptSymbolList : public CTypedPtrArray<CPtrArray, CSymbolInfoFutOpt*>
{
public:
    // The option of that strike text (identical text) or strike (as a number) and kind; a year
    // and month of 0 take any month. Null when none.
    CSymbolInfoFutOpt* GetOptSymbolInfo(LPCSTR pszStrike, BOOL bCall, int nYear = 0, int nMonth = 0) const;
    CSymbolInfoFutOpt* GetOptSymbolInfo(double dStrike, BOOL bCall, int nYear = 0, int nMonth = 0) const;
};

class CFutOptSymbolArray;

// One strike month of a product: its keys, its number (yyyymm) and its contracts (owned).
class CStrikeMonth
{
public:
    CStrikeMonth() = default;
    CStrikeMonth(const CStrikeMonth&) = delete;
    CStrikeMonth& operator=(const CStrikeMonth&) = delete;
    ~CStrikeMonth();

    CString m_strKey1;      // product and month ("TXO202612")
    CString m_strKey2;      // the month's code ("L6")
    int m_nMonth = 0;       // yyyymm
    // Takes the contract over.
    void AddSymbol(CSymbolInfoFutOpt* pInfo) { m_list.Add(pInfo); }
    // The month's contracts when both keys are this month's; null otherwise.
    COptSymbolList* GetStrikeListOnMonth(LPCSTR pszKey1, LPCSTR pszKey2);
    const COptSymbolList& GetList() const { return m_list; }

private:
    COptSymbolList m_list;

public:
    // The series of the month's product: its target ("TXO00.TF"), the table it belongs to.
    CString m_strTargetID;
    CFutOptSymbolArray* m_pOwner = NULL;
    // The month lists of the product, nearest month first; their count.
    int GetMonthLists(CTypedPtrArray<CPtrArray, COptSymbolList*>& lists) const;
    // The list of the product's month of that contract year and month; null when none.
    COptSymbolList* GetStrikeListOnMonth(int nYear, int nMonth) const;
    // The product's options at the strike nearest to dPrice (lower strike on a tie), month by
    // month, call before put; null when the product has no option. Valid to the next call.
    COptSymbolList* GetNearestStrikeList(double dPrice);
    // The lowest and highest strike of the product's month of that year and month; FALSE when
    // the month has no option.
    BOOL GetStrikeDimension(int nYear, int nMonth, double& dLow, double& dHigh) const;

private:
    COptSymbolList m_nearest;
};

// The contracts of one kind by month (owned).
class CFutOptSymbolArray
{
public:
    CFutOptSymbolArray() = default;
    CFutOptSymbolArray(const CFutOptSymbolArray&) = delete;
    CFutOptSymbolArray& operator=(const CFutOptSymbolArray&) = delete;
    ~CFutOptSymbolArray() { Clean(); }

    // The month of those keys, made when missing.
    CStrikeMonth* AddMonth(LPCSTR pszKey1, LPCSTR pszKey2, int nMonth);
    // The month a symbol belongs to and its contract record; null when the symbol is unknown.
    CStrikeMonth* GetStrikeMonth(LPCSTR pszSymbol, CSymbolInfoFutOpt** ppInfo = NULL) const;
    // The contract record of a symbol (ignoring case); null when unknown.
    CSymbolInfoFutOpt* GetFutOptSymbolInfo(LPCSTR pszSymbol) const;
    int GetMonthCount() const { return (int)m_months.GetSize(); }
    CStrikeMonth* GetMonth(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_months.GetSize() ? m_months[nIndex] : NULL;
    }
    // Contracts over all months.
    int GetCount() const;
    // Deletes every month and contract.
    void Clean();

    // A month of option contracts: a call and a put (in that order) per strike from nLow to nHigh
    // in steps of nStep, named "<product><strike><code>.<suffix>" with the month code letter
    // (calls A to L, puts M to X by month) and the year's last digit. The month made.
    CStrikeMonth* AddOptionSeries(LPCSTR pszProduct, LPCSTR pszSuffix, int nMonth, int nExpiryDate, int nLow,
                                  int nHigh, int nStep);
    // One futures contract of a month ("<product><code>.<suffix>").
    CSymbolInfoFutOpt* AddFutures(LPCSTR pszProduct, LPCSTR pszSuffix, int nMonth, int nExpiryDate);

private:
    CTypedPtrArray<CPtrArray, CStrikeMonth*> m_months;

public:
    // The nearest month of the product of a target ("TXO00.TF"): the series; null when none.
    CStrikeMonth* LookupFromTargetID(LPCSTR pszTarget) const;
};
