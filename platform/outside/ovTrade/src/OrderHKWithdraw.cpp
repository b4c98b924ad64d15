// COrder's imports of the Hong Kong withdrawals: an application of the current list and a past
// withdrawal of the history.
#include "Order.h"

#include <KRProxy2.h>

BOOL OrderReadStamp(const char* pszStamp, size_t nField, time_t& tValue);

namespace {

template <size_t N>
CString RecordText(const char (&field)[N])
{
    return CString(KRGetText(field).c_str());
}

// The fields both imports take: deal kind 4, the application's time, account, amount, currency,
// status, message, OID, the integer field (the OID's number) and the first reference text.
BOOL ImportWithdraw(COrder& o, const KRP_HKQueryWithdrawInfo* p)
{
    time_t tStamp = 0;
    if (p == NULL || !OrderReadStamp(p->szTime, sizeof(p->szTime), tStamp))
        return FALSE;
    o.nDealKind = KR_DEAL_OVERSEA;
    o.tOrder = tStamp;
    o.tReport = tStamp;
    o.strAccountID = RecordText(p->szAccount);
    o.strAccountText = o.strAccountID;
    o.dPrice = p->dAmount;
    o.strPrice.Format("%.2f", p->dAmount);
    o.strCurrencyID = RecordText(p->szCurrency);
    o.strSymbolID = o.strCurrencyID;
    o.strStatusText = RecordText(p->szStatus);
    o.strErrorText = RecordText(p->szMessage);
    o.strOrderNo = RecordText(p->szOID);
    o.nVolume = p->nOrderNo;
    o.strNetworkNo = RecordText(p->szFuncID);
    return TRUE;
}

} // namespace

BOOL COrder::ImportHistWithdrawApplyResData(const KRP_HKQueryWithdrawInfo* p)
{
    COrder o(*this);
    if (!ImportWithdraw(o, p))
        return FALSE;
    o.nActionFlags = p->nActions;
    o.strReference = RecordText(p->szWebID);
    *this = o;
    return TRUE;
}

BOOL COrder::ImportHistWithdrawQueResData(const KRP_HKQueryWithdrawInfo* p)
{
    COrder o(*this);
    if (!ImportWithdraw(o, p))
        return FALSE;
    o.nActionFlags = 0;
    *this = o;
    return TRUE;
}
