/*
 * Builds and searches a two-level table of futures and option symbols: months, told apart by a
 * pair of text keys, and the symbols listed under each month. AddOptionSeries and AddFutures form
 * the keys from product and month, get the month from AddMonth and then hand it new symbols.
 * Lookups scan month by month for a symbol text. Clean deletes the months and a month deletes its
 * symbols, so pointers from earlier lookups stop being valid then.
 */
#include "FutOptSymbol.h"

CStrikeMonth::~CStrikeMonth()
{
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
        delete m_list[i];
}

// Both keys must match exactly, case included. The returned list still belongs to the month.
COptSymbolList* CStrikeMonth::GetStrikeListOnMonth(LPCSTR pszKey1, LPCSTR pszKey2)
{
    if (pszKey1 == NULL || pszKey2 == NULL || m_strKey1 != pszKey1 || m_strKey2 != pszKey2)
        return NULL;
    return &m_list;
}

// Searches before it creates, so futures and options with the same product and month share one
// entry. The month number and owner are set only on a new entry.
CStrikeMonth* CFutOptSymbolArray::AddMonth(LPCSTR pszKey1, LPCSTR pszKey2, int nMonth)
{
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
    {
        if (m_months[i]->m_strKey1 == pszKey1 && m_months[i]->m_strKey2 == pszKey2)
            return m_months[i];
    }
    CStrikeMonth* pMonth = new CStrikeMonth;
    pMonth->m_strKey1 = pszKey1;
    pMonth->m_strKey2 = pszKey2;
    pMonth->m_nMonth = nMonth;
    pMonth->m_pOwner = this;
    m_months.Add(pMonth);
    return pMonth;
}

CStrikeMonth* CFutOptSymbolArray::GetStrikeMonth(LPCSTR pszSymbol, CSymbolInfoFutOpt** ppInfo) const
{
    // Cleared ahead of the early returns, because GetFutOptSymbolInfo relies on NULL here to
    // report a miss.
    if (ppInfo != NULL)
        *ppInfo = NULL;
    if (pszSymbol == NULL || *pszSymbol == 0)
        return NULL;
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
    {
        const COptSymbolList& list = m_months[i]->GetList();
        for (INT_PTR j = 0; j < list.GetSize(); ++j)
        {
            if (list[j]->m_strSymbol.CompareNoCase(pszSymbol) == 0)
            {
                if (ppInfo != NULL)
                    *ppInfo = list[j];
                return m_months[i];
            }
        }
    }
    return NULL;
}

CSymbolInfoFutOpt* CFutOptSymbolArray::GetFutOptSymbolInfo(LPCSTR pszSymbol) const
{
    CSymbolInfoFutOpt* pInfo = NULL;
    GetStrikeMonth(pszSymbol, &pInfo);
    return pInfo;
}

int CFutOptSymbolArray::GetCount() const
{
    int n = 0;
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
        n += (int)m_months[i]->GetList().GetSize();
    return n;
}

void CFutOptSymbolArray::Clean()
{
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
        delete m_months[i];
    m_months.RemoveAll();
}

namespace {
// The letter carries month and side, the digit the last figure of the year: 202503 gives C5, or O5
// for a put. Years ten apart give the same code, so the first month key holds all six digits.
CString MonthCode(int nMonth, BOOL bPut)
{
    const int m = nMonth % 100;
    CString str;
    str.Format("%c%d", (bPut ? 'M' : 'A') + (m >= 1 && m <= 12 ? m - 1 : 0), (nMonth / 100) % 10);
    return str;
}
} // namespace

CStrikeMonth* CFutOptSymbolArray::AddOptionSeries(LPCSTR pszProduct, LPCSTR pszSuffix, int nMonth, int nExpiryDate,
                                                  int nLow, int nHigh, int nStep)
{
    CString strKey1;
    strKey1.Format("%s%06d", pszProduct, nMonth);
    const CString strCode = MonthCode(nMonth, FALSE);
    CStrikeMonth* pMonth = AddMonth(strKey1, strCode, nMonth);
    pMonth->m_strTargetID.Format("%s00.%s", pszProduct, pszSuffix);
    // A step of zero would never move the strike loop on, so the month is returned with no symbols
    // added.
    if (nStep <= 0)
        return pMonth;
    for (int k = nLow; k <= nHigh; k += nStep)
    {
        for (int cp = 1; cp <= 2; ++cp)
        {
            CSymbolInfoFutOpt* p = new CSymbolInfoFutOpt;
            p->m_nKind = FUTOPT_KIND_OPTION;
            p->m_nCallPut = cp;
            p->m_strStrike.Format("%d", k);
            // Product AB, suffix X, month 202503 and strike 100 give AB100C5.X for the call and
            // AB100O5.X for the put.
            p->m_strSymbol.Format("%s%d%s.%s", pszProduct, k, (LPCSTR)MonthCode(nMonth, cp == 2), pszSuffix);
            p->m_strName.Format("%s%02d月%d%s", pszProduct, nMonth % 100, k, cp == 1 ? "買權" : "賣權");
            p->m_strMonthKey1 = pMonth->m_strKey1;
            p->m_strMonthKey2 = pMonth->m_strKey2;
            p->m_nExpiryDate = nExpiryDate;
            p->m_nYear = nMonth / 100;
            p->m_nMonth = nMonth % 100;
            pMonth->AddSymbol(p);
        }
    }
    return pMonth;
}

CSymbolInfoFutOpt* CFutOptSymbolArray::AddFutures(LPCSTR pszProduct, LPCSTR pszSuffix, int nMonth, int nExpiryDate)
{
    CString strKey1;
    strKey1.Format("%s%06d", pszProduct, nMonth);
    const CString strCode = MonthCode(nMonth, FALSE);
    CStrikeMonth* pMonth = AddMonth(strKey1, strCode, nMonth);
    pMonth->m_strTargetID.Format("%s00.%s", pszProduct, pszSuffix);
    CSymbolInfoFutOpt* p = new CSymbolInfoFutOpt;
    p->m_nKind = FUTOPT_KIND_FUTURES;
    p->m_strSymbol.Format("%s%s.%s", pszProduct, (LPCSTR)strCode, pszSuffix);
    p->m_strName.Format("%s%02d月", pszProduct, nMonth % 100);
    p->m_strMonthKey1 = pMonth->m_strKey1;
    p->m_strMonthKey2 = pMonth->m_strKey2;
    p->m_nExpiryDate = nExpiryDate;
    p->m_nYear = nMonth / 100;
    p->m_nMonth = nMonth % 100;
    pMonth->AddSymbol(p);
    return p;
}
