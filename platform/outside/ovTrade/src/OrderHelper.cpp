// COrderHelper: the fee and tax rate texts of the login service, and a report window's message
// data merged into orders with their fills.
#include "ovTrade.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace {
// Holds the fee and tax texts for the whole process and merges a report's message lines into
// orders with their fills. SetMsgData sends order lines to TakeOrderLine and fill lines to
// TakeFillLine; a fill whose order is not yet known waits in m_waiting until that order arrives.
// The helper owns the objects in m_orders and m_fills, while m_layout only borrows pointers to
// them. Both order views rebuild that one m_layout, so a view's result lasts until the next view
// call or CleanMsgData.
CString g_strFeeSpec;
CString g_strTaxSpec;
}

// NULL is stored as an empty text. The text belongs to the file and not to an object, so all
// helpers see the same one.
void COrderHelper::SetFeeSpec(LPCSTR pszSpec)
{
    g_strFeeSpec = pszSpec != NULL ? pszSpec : "";
}

void COrderHelper::SetTaxSpec(LPCSTR pszSpec)
{
    g_strTaxSpec = pszSpec != NULL ? pszSpec : "";
}

CString COrderHelper::GetFeeSpec()
{
    return g_strFeeSpec;
}

CString COrderHelper::GetTaxSpec()
{
    return g_strTaxSpec;
}

namespace {

// Tab-separated fields of a message line.
std::vector<CString> SplitTabs(const CString& strLine)
{
    std::vector<CString> fields;
    int nStart = 0;
    for (;;)
    {
        const int nTab = strLine.Find('\t', nStart);
        // The last field has no tab after it, and empty fields are kept: "a", tab, tab, "b" gives
        // three fields. An empty line still gives one empty field, so f[0] always exists for the
        // callers.
        if (nTab < 0)
        {
            fields.push_back(strLine.Mid(nStart));
            break;
        }
        fields.push_back(strLine.Mid(nStart, nTab - nStart));
        nStart = nTab + 1;
    }
    return fields;
}

// Today at hhmmss (local time).
time_t TimeOfDay(const CString& strTime)
{
    const int n = atoi(strTime);
    time_t now = time(NULL);
    // Copies the struct, because localtime returns storage that later calls reuse.
    struct tm tmDay = *localtime(&now);
    // 93005 splits into 9, 30 and 5; a leading zero in the text makes no difference to atoi.
    tmDay.tm_hour = n / 10000;
    tmDay.tm_min = (n / 100) % 100;
    tmDay.tm_sec = n % 100;
    tmDay.tm_isdst = -1;
    return mktime(&tmDay);
}

} // namespace

// Returns FALSE for an index out of range and leaves the output values alone.
BOOL CGroupOrder::GetMatchInfo(int i, double& dPrice, int& nQuantity) const
{
    if (i < 0 || i >= GetMatchCount())
        return FALSE;
    dPrice = m_matches[(size_t)i].dPrice;
    nQuantity = m_matches[(size_t)i].nQuantity;
    return TRUE;
}

BOOL CGroupOrder::GetMatchInfo(int i, CGroupMatchInfo& info) const
{
    if (i < 0 || i >= GetMatchCount())
        return FALSE;
    info = m_matches[(size_t)i];
    return TRUE;
}

// Replaces the caller's cumulative quantity with the running total: fills of 2000 and then 3000
// store 2000 and 5000. Fills must therefore be added in the order they are to be counted.
void CGroupOrder::AddMatch(const CGroupMatchInfo& info)
{
    CGroupMatchInfo match = info;
    match.nCumQuantity = (m_matches.empty() ? 0 : m_matches.back().nCumQuantity) + info.nQuantity;
    m_matches.push_back(match);
}

COrderHelper::COrderHelper()
{
    memset(m_status, 0, sizeof(m_status));
}

COrderHelper::~COrderHelper()
{
    CleanMsgData();
}

// There are two status slots: kind 1 uses the second, and any other value uses the first. The
// setter and CleanMsgStatus map kinds the same way.
void COrderHelper::GetMsgStatus(CMsgStatus& status, int nKind) const
{
    status = m_status[nKind == 1 ? 1 : 0];
}

void COrderHelper::SetMsgStatus(CMsgStatus status, int nKind)
{
    m_status[nKind == 1 ? 1 : 0] = status;
}

void COrderHelper::CleanMsgStatus(int nKind)
{
    memset(&m_status[nKind == 1 ? 1 : 0], 0, sizeof(CMsgStatus));
}

// Empties the layout first, since it points at the objects deleted next. Status, credit and
// holding data are not touched.
void COrderHelper::CleanMsgData()
{
    m_layout.clear();
    for (CGroupOrder* pFill : m_fills)
        delete pFill;
    m_fills.clear();
    for (CGroupOrder* pOrder : m_orders)
        delete pOrder;
    m_orders.clear();
    m_waiting.clear();
}

void COrderHelper::CleanMsgDataFutOpt()
{
    // A futures and options report's helper holds only its own orders.
    CleanMsgData();
}

// Searches in arrival order for an exact match and returns NULL when there is none. The helper
// still owns the returned order.
CGroupOrder* COrderHelper::FindOrder(const CString& strOrderNo) const
{
    for (CGroupOrder* pOrder : m_orders)
        if (pOrder->strOrderNo == strOrderNo)
            return pOrder;
    return NULL;
}

// Moves the waiting fills of this order into it in arrival order, which keeps the cumulative
// quantities right. After an erase the next entry slides into position i, so i advances only when
// nothing was removed.
void COrderHelper::JoinWaitingFills(CGroupOrder* pOrder)
{
    for (size_t i = 0; i < m_waiting.size();)
    {
        if (m_waiting[i].first == pOrder->strOrderNo)
        {
            pOrder->AddMatch(m_waiting[i].second);
            m_waiting.erase(m_waiting.begin() + (ptrdiff_t)i);
        }
        else
        {
            ++i;
        }
    }
}

void COrderHelper::TakeOrderLine(const CString& strLine)
{
    std::vector<CString> f = SplitTabs(strLine);
    // Lines with fewer than 11 fields or no order number are dropped.
    if (f.size() < 11 || f[0].IsEmpty())
        return;
    // A second line for a known order updates the same object, so its fills and the pointers to it
    // stay valid.
    CGroupOrder* pOrder = FindOrder(f[0]);
    const BOOL bNew = pOrder == NULL;
    if (bNew)
        pOrder = new CGroupOrder;
    pOrder->strOrderNo = f[0];
    pOrder->tOrder = TimeOfDay(f[1]);
    pOrder->strSymbolID = f[2];
    pOrder->nTradeType = atoi(f[3]);
    pOrder->cSide = f[4].IsEmpty() ? 'N' : f[4][0];
    pOrder->nOddLot = atoi(f[5]);
    pOrder->nVolume = atoi(f[6]);
    pOrder->dPrice = atof(f[7]);
    pOrder->nStatusCode = atoi(f[8]);
    pOrder->nNote = atoi(f[9]);
    pOrder->strSource = f[10];
    // Futures and options orders carry four more fields.
    if (f.size() > 11)
        pOrder->nOpenClose = atoi(f[11]);
    // Each further field is optional; when it is missing, the order keeps its current value.
    if (f.size() > 12)
        pOrder->nPriceType = atoi(f[12]);
    if (f.size() > 13)
        pOrder->strLeg2Symbol = f[13];
    if (f.size() > 14 && !f[14].IsEmpty())
        pOrder->cLeg2Side = f[14][0];
    if (bNew)
        m_orders.push_back(pOrder);
    // Must come after strOrderNo is set, since waiting fills are matched by it.
    JoinWaitingFills(pOrder);
}

// Needs five fields, with the side as an optional sixth. Fills are not compared with earlier ones,
// so each accepted line adds one.
void COrderHelper::TakeFillLine(const CString& strLine)
{
    std::vector<CString> f = SplitTabs(strLine);
    if (f.size() < 5 || f[0].IsEmpty())
        return;
    CGroupMatchInfo info;
    info.tTime = TimeOfDay(f[1]);
    info.dPrice = atof(f[2]);
    info.nQuantity = atoi(f[3]);
    info.dAmount = atof(f[4]);
    if (f.size() > 5 && !f[5].IsEmpty())
        info.cSide = f[5][0];
    CGroupOrder* pOrder = FindOrder(f[0]);
    if (pOrder != NULL)
        pOrder->AddMatch(info);
    else
        m_waiting.push_back(std::make_pair(f[0], info));
}

// Each record is a type letter, a tab and the line itself, hence the offset of 2 below. Records of
// another shape are skipped and the result is still TRUE; only a NULL or failed message gives
// FALSE.
BOOL COrderHelper::SetMsgData(IMSGData* pData)
{
    if (pData == NULL || pData->GetError() != 0)
        return FALSE;
    const int nCount = pData->GetRecordCount();
    for (int i = 0; i < nCount; ++i)
    {
        const char* pszRecord = pData->GetRecord(i);
        if (pszRecord == NULL || pszRecord[0] == 0 || pszRecord[1] != '\t')
            continue;
        if (pszRecord[0] == 'O')
            TakeOrderLine(pszRecord + 2);
        else if (pszRecord[0] == 'F')
            TakeFillLine(pszRecord + 2);
    }
    return TRUE;
}

// Flag 3 sorts by time and then order number, 6 by symbol and then time, 8 by order number; other
// flags keep arrival order. The sorts are stable, so equal entries stay in arrival order too.
CGroupOrderVector* COrderHelper::ViewLayoutAuthMatch(int nSortFlag, int /*nReserved1*/, int /*nReserved2*/)
{
    m_layout.assign(m_orders.begin(), m_orders.end());
    auto byTime = [](const CGroupOrder* a, const CGroupOrder* b) {
        return a->tOrder != b->tOrder ? a->tOrder < b->tOrder : a->strOrderNo < b->strOrderNo;
    };
    if (nSortFlag == 3)
        std::stable_sort(m_layout.begin(), m_layout.end(), byTime);
    else if (nSortFlag == 6)
        std::stable_sort(m_layout.begin(), m_layout.end(), [](const CGroupOrder* a, const CGroupOrder* b) {
            return a->strSymbolID != b->strSymbolID ? a->strSymbolID < b->strSymbolID : a->tOrder < b->tOrder;
        });
    else if (nSortFlag == 8)
        std::stable_sort(m_layout.begin(), m_layout.end(),
                         [](const CGroupOrder* a, const CGroupOrder* b) { return a->strOrderNo < b->strOrderNo; });
    return &m_layout;
}

CGroupOrderVector* COrderHelper::ViewLayoutMatch(int nSortFlag)
{
    // The layout is emptied before the old fill copies are deleted; pointers taken from an earlier
    // call end here.
    m_layout.clear();
    for (CGroupOrder* pFill : m_fills)
        delete pFill;
    m_fills.clear();
    for (const CGroupOrder* pOrder : m_orders)
    {
        for (int i = 0; i < pOrder->GetMatchCount(); ++i)
        {
            CGroupMatchInfo info;
            pOrder->GetMatchInfo(i, info);
            // Copies the order to carry its symbol, side and number, then replaces time, price and
            // volume with those of the one fill. An order with three fills gives three entries.
            CGroupOrder* pFill = new CGroupOrder(*pOrder);
            pFill->ClearMatches();
            pFill->tOrder = info.tTime;
            pFill->dPrice = info.dPrice;
            pFill->nVolume = info.nQuantity;
            pFill->dFillAmount = info.dAmount;
            m_fills.push_back(pFill);
        }
    }
    m_layout.assign(m_fills.begin(), m_fills.end());
    if (nSortFlag == 3)
        std::stable_sort(m_layout.begin(), m_layout.end(), [](const CGroupOrder* a, const CGroupOrder* b) {
            // tOrder holds the fill's time in these copies, so this sorts by fill time.
            return a->tOrder != b->tOrder ? a->tOrder < b->tOrder : a->strOrderNo < b->strOrderNo;
        });
    return &m_layout;
}

// Returns FALSE when there are no fills. For a buy of 50,000 and a sale of 52,100, the fees are 71
// + 74 = 145 and the tax is 156, so the net in dAmount[4] is 52,100 - 50,000 - 145 - 156 = 1,799.
BOOL COrderHelper::AuthMatchCalcSummary(CAuthMatchSummary& summary)
{
    summary = CAuthMatchSummary();
    BOOL bAny = FALSE;
    for (const CGroupOrder* pOrder : m_orders)
    {
        for (int i = 0; i < pOrder->GetMatchCount(); ++i)
        {
            CGroupMatchInfo info;
            pOrder->GetMatchInfo(i, info);
            bAny = TRUE;
            // The fee is rounded down for each fill, not on the total, and is charged whatever the
            // side.
            summary.dAmount[0] += floor(info.dAmount * 0.001425);
            summary.nCount[5] += 1;
            if (pOrder->cSide == 'B')
            {
                summary.nCount[0] += 1;
                summary.nCount[1] += info.nQuantity;
                summary.dAmount[1] += info.dAmount;
            }
            else if (pOrder->cSide == 'S')
            {
                summary.nCount[2] += 1;
                summary.nCount[3] += info.nQuantity;
                summary.dAmount[3] += info.dAmount;
                // The 0.3% tax applies to sales only and is also rounded down per fill.
                summary.dAmount[2] += floor(info.dAmount * 0.003);
            }
        }
    }
    summary.nCount[4] = summary.nCount[1] - summary.nCount[3];
    summary.dAmount[4] = summary.dAmount[3] - summary.dAmount[1] - summary.dAmount[0] - summary.dAmount[2];
    summary.dAmount[5] = summary.dAmount[1] + summary.dAmount[3];
    return bAny;
}
