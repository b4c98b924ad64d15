// CDealMgr: the order road through the services' trading objects.
#include "ovTrade.h"

#include <KRProxy2.h>
#include <ovCommon.h>

namespace {

// Waits for a request's answer; the result (counted) or null. *pbCalled (when given) tells
// whether the request went on its way: a null result after that is a wait that timed out.
ITSResult* DealMgrRunRequest(ITSRequest* pRequest, DWORD dwTimeout, BOOL* pbCalled = NULL)
{
    // Cleared before anything can fail, so an event that cannot be created reads as a request that
    // never went out.
    if (pbCalled != NULL)
        *pbCalled = FALSE;
    HANDLE hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    if (hEvent == NULL)
        return NULL;
    // This record is local and its address goes along with the request, so it and the event must
    // stay until the wait has ended. The wait blocks the calling thread for up to dwTimeout.
    RequestNotify notify;
    notify.hEvent = hEvent;
    ITSResult* pResult = NULL;
    const BOOL bCalled = pRequest->Call((LPARAM)&notify) == 0;
    if (pbCalled != NULL)
        *pbCalled = bCalled;
    // The other branch serves both a failed call and a time-out; *pbCalled is what tells the
    // caller which it was.
    if (bCalled && ::WaitForSingleObject(hEvent, dwTimeout) == WAIT_OBJECT_0)
        pRequest->GetResult(&pResult);
    else
        pRequest->Cancel();
    ::CloseHandle(hEvent);
    return pResult;
}

// Why the outcome of a sent order is unknown (CDealMgr::OUTCOME_...), 0 when the answer says
// what became of it. bCalled: the request went out; pResult: its answer, null after a time-out.
int DealMgrUnknownOutcome(BOOL bCalled, ITSResult* pResult, const COrder& order, int nOption)
{
    // Without a result, only bCalled separates a time-out, after which the order may have arrived,
    // from a request that never left.
    if (pResult == NULL)
        return bCalled ? CDealMgr::OUTCOME_TIMEOUT : 0;
    // The codes listed first leave open whether the host acted on the order. Others, such as
    // KRP_ERR_NOTSENT, fall to the default and are treated as a plain refusal.
    switch (pResult->GetResultCode())
    {
    case KRP_CODE_TRANSPORT:
    case KRP_ERR_NOANSWER:
    case KRP_ERR_HTTP:
    case KRP_ERR_REPLY:
        return CDealMgr::OUTCOME_CONNECTION;
    case 0:
    case KRP_CODE_FOLLOWUP:
        // A good answer names the order it took.
        if (order.nResult == 0 || (nOption == AUTH_NEW && order.strOrderNo.IsEmpty()))
            return CDealMgr::OUTCOME_NOORDERNO;
        return 0;
    default:
        return 0;
    }
}

// The domestic securities' trading date (market 0) of the object's securities accounts; 0 when
// it has none.
int DealMgrTradeDate(IKRTradeObj* pTS, DWORD dwTimeout)
{
    ITSRequest* pRequest = NULL;
    if (pTS == NULL || !KRPRequest_TDate(pTS, &pRequest, 1) || pRequest == NULL)
        return 0;
    ITSResult* pResult = DealMgrRunRequest(pRequest, dwTimeout);
    pRequest->Release();
    if (pResult == NULL)
        return 0;
    int nDate = 0;
    ITSResultTDate* pTDate = NULL;
    if (pResult->GetResultCode() == 0 && KRPResult_TDate(pResult, &pTDate) && pTDate != NULL)
    {
        // Stops at the first non-zero date of market 0; a market 0 entry with date 0 does not end
        // the search.
        for (int i = 0; i < pTDate->GetCount() && nDate == 0; ++i)
        {
            int nMarket = -1;
            KRP_TDATE date = {};
            if (pTDate->GetItem(i, &nMarket, &date) && nMarket == 0)
                nDate = date.nDate;
        }
        pTDate->Release();
    }
    pResult->Release();
    return nDate;
}

CString DealMgrServiceKey(LPCSTR pszTSID)
{
    // Upper case makes the map lookup ignore case, in line with FindTradeService. A null TSID
    // becomes the empty key.
    CString strKey = pszTSID != NULL ? pszTSID : "";
    strKey.MakeUpper();
    return strKey;
}

} // namespace

void CDealMgr::SetServiceObject(LPCSTR pszTSID, IKRTradeObj* pTS)
{
    const CString strKey = DealMgrServiceKey(pszTSID);
    // The new reference is taken before the old one is released, so setting the same object again
    // cannot drop its last reference in between.
    if (pTS != NULL)
        pTS->AddRef();
    void* pOld = NULL;
    if (m_serviceObjects.Lookup(strKey, pOld) && pOld != NULL)
        static_cast<IKRTradeObj*>(pOld)->Release();
    // NULL removes the key, so the map holds no null entries; Term uses this to let go of every
    // object.
    if (pTS != NULL)
        m_serviceObjects.SetAt(strKey, pTS);
    else
        m_serviceObjects.RemoveKey(strKey);
}

IKRTradeObj* CDealMgr::GetServiceObject(LPCSTR pszTSID) const
{
    void* p = NULL;
    // The pointer is borrowed: no reference is added, and it is good only while the map keeps the
    // object. GetTSObject is the variant that adds one.
    return m_serviceObjects.Lookup(DealMgrServiceKey(pszTSID), p) ? static_cast<IKRTradeObj*>(p) : NULL;
}

BOOL CDealMgr::BuildRequestAccInfo(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock) const
{
    // Uses the active service's object and, unlike SendOrder, does not check m_nConnState.
    IKRTradeObj* pTS = GetServiceObject(m_strActTSID);
    return pTS != NULL && pBlock != NULL && pTS->GetAccountBlock(pszAccountID, pBlock);
}

BOOL CDealMgr::SyncTradeState()
{
    IKRTradeObj* pTS = GetServiceObject(m_strActTSID);
    int nObjectState = 0;
    if (pTS == NULL || !pTS->GetState(&nObjectState))
        nObjectState = 0;
    // Only object state 2 counts as logged in; an object state of 1, a failed query and a missing
    // object all become 0. The return value says whether this differs from the last call.
    const int nState = nObjectState == 2 ? 2 : 0;
    if (nState == m_nConnState)
        return FALSE;
    m_nConnState = nState;
    // A trading date of the library's own comes with the login and goes with the logout.
    if (nState == 2 && m_nTradeDate == 0)
    {
        // This waits for an answer, up to m_dwOrderTimeout. A date set beforehand is not asked for
        // again, and because m_bOwnTradeDate stays FALSE it also survives the logout.
        m_nTradeDate = DealMgrTradeDate(pTS, m_dwOrderTimeout);
        m_bOwnTradeDate = m_nTradeDate != 0;
    }
    else if (nState == 0 && m_bOwnTradeDate)
    {
        m_nTradeDate = 0;
        m_bOwnTradeDate = FALSE;
    }
    if (m_pOwner != NULL && m_pOwner->GetSafeHwnd() != NULL)
        m_pOwner->PostMessage(0x537, (WPARAM)-5, 1);
    return TRUE;
}

int CDealMgr::GetOrderTDate(COrder* pOrder) const
{
    // Without a trading date the order's flags are left alone. Otherwise the paused flag is set or
    // cleared to match m_bPaused, so an order used again does not carry an old setting.
    if (pOrder == NULL || m_nTradeDate == 0)
        return 0;
    if (m_bPaused)
        pOrder->nFlags |= ORDER_OPT_PAUSED;
    else
        pOrder->nFlags &= ~ORDER_OPT_PAUSED;
    return m_nTradeDate;
}

int CDealMgr::SendOrder(CArray<COrder*, COrder*>& orders, int nOption, BOOL* pbShowQuery, CWnd* pOwner)
{
    if (pbShowQuery != NULL)
        *pbShowQuery = FALSE;
    // Logged before any check, so m_orderSends also holds orders that are refused below or never
    // leave.
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        if (orders[i] != NULL)
            m_orderSends.push_back({orders[i]->strSymbolID, orders[i]->strAccountID, orders[i]->strOrderNo,
                                    orders[i]->pRow, nOption});
    if (orders.GetSize() == 0 || (nOption != AUTH_NEW && nOption != AUTH_CANCEL && nOption != AUTH_CHANGEQTY &&
                                  nOption != AUTH_WITHDRAW && nOption != AUTH_DELRESERVED))
        return 0;
    // A missing object does not end the call: the loop still runs, so each order gets the not-sent
    // text.
    IKRTradeObj* pTS = m_nConnState >= 2 ? GetServiceObject(m_strActTSID) : NULL;
    CString strNotSent;
    XferErrorCode(KRP_ERR_NOTSENT, strNotSent);
    int nAccepted = 0;
    CArray<COrder*, COrder*> unknown;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
    {
        COrder* pOrder = orders[i];
        if (pOrder == NULL)
            continue;
        // Taken even if the request then cannot be built, so references rise but may have gaps.
        const int nReference = (int)::InterlockedIncrement(&m_nOrderRef);
        // A fresh outcome, not yet taken by the view that sends.
        pOrder->dwState =
            (pOrder->dwState & ~(ORDER_STATE_SENT | ORDER_STATE_ACCEPTED | ORDER_STATE_RESERVED | ORDER_STATE_UNKNOWN)) |
            ORDER_STATE_NEW;
        KRP_ACCOUNT_BLOCK block = {};
        ITSRequest* pRequest = NULL;
        BOOL bRequest = FALSE;
        if (nOption == AUTH_NEW)
        {
            pOrder->ResetNewOrderResData();
            KRP_ORDER_INFO info;
            KROrderInfoOf(*pOrder, nReference, info);
            bRequest = pTS != NULL && KRPRequest_Order(pTS, &pRequest, &info);
        }
        else
        {
            // A cancellation or change names the order by its number, which it keeps.
            pOrder->nResult = 0;
            pOrder->strResultText.Empty();
            KRP_ORDER_ACTION_INFO action;
            // An overseas order is cancelled on the Hong Kong batch-cancel page.
            const int nAction = nOption == AUTH_CHANGEQTY                ? KRP_ACTION_CHANGE
                                : pOrder->nDealKind == KR_DEAL_OVERSEA ? KRP_ACTION_CANCEL_HK
                                                                         : KRP_ACTION_CANCEL;
            KROrderActionInfoOf(*pOrder, nAction, nReference, action);
            // An order without a number cannot be named to the host, so no request is made and it
            // ends as not sent.
            bRequest = pTS != NULL && !pOrder->strOrderNo.IsEmpty() && KRPRequest_OrderAction(pTS, &pRequest, &action);
        }
        // The order of the tests matters: bRequest is true only with a non-null pTS, so the calls
        // after it may use the object. The account block is wiped on both paths once the request
        // has it or has failed.
        if (!bRequest || !pTS->GetAccountBlock(pOrder->strAccountID, &block) || !pRequest->SetAccountInfo(&block))
        {
            ::SecureZeroMemory(&block, sizeof(block));
            if (pRequest != NULL)
                pRequest->Release();
            pOrder->strResultText = strNotSent;
            continue;
        }
        ::SecureZeroMemory(&block, sizeof(block));
        BOOL bCalled = FALSE;
        // Orders go one after another, each with its own wait; three orders without an answer can
        // take three times m_dwOrderTimeout.
        ITSResult* pResult = DealMgrRunRequest(pRequest, m_dwOrderTimeout, &bCalled);
        pRequest->Release();
        // Kept because KROrderOutcome may leave the number empty; a cancelled or changed order
        // must keep the one it is known by.
        const CString strOrderNo = pOrder->strOrderNo;
        KROrderOutcome(pResult, *pOrder);
        if (nOption != AUTH_NEW && pOrder->strOrderNo.IsEmpty())
            pOrder->strOrderNo = strOrderNo;
        // Must follow KROrderOutcome, since it judges by the nResult and order number set there.
        // For example, a new order with code 0 and nResult 1 but no number comes out as
        // OUTCOME_NOORDERNO.
        const int nUnknown = DealMgrUnknownOutcome(bCalled, pResult, *pOrder, nOption);
        if (nUnknown != 0)
        {
            // Not sent again: the customer checks the order query.
            pOrder->nResult = 0;
            // Along with nResult 0 this keeps the order from passing as accepted; an existing
            // order keeps its number.
            if (nOption == AUTH_NEW)
                pOrder->strOrderNo.Empty();
            pOrder->strResultText = UnknownOutcomeText(nUnknown, nOption);
            pOrder->dwState |= ORDER_STATE_UNKNOWN;
            unknown.Add(pOrder);
        }
        else if (pResult == NULL)
            pOrder->strResultText = strNotSent;
        else if (pOrder->nResult == 0)
            pOrder->strResultText =
                RefusalText(pResult->GetResultCode(), pResult->GetErrorCode(), pResult->GetDescription());
        // A refused order is marked sent too, since its answer settles the matter. A time-out has
        // no result and carries only the unknown mark.
        if (pResult != NULL)
        {
            if (nUnknown == 0)
                pOrder->dwState |= ORDER_STATE_SENT;
            pResult->Release();
        }
        // Results 1 and 2 set different marks, but both count as accepted for the return value.
        if (pOrder->nResult == 1)
            pOrder->dwState |= ORDER_STATE_ACCEPTED;
        else if (pOrder->nResult == 2)
            pOrder->dwState |= ORDER_STATE_RESERVED;
        if (pOrder->nResult != 0)
            ++nAccepted;
    }
    if (unknown.GetSize() > 0)
    {
        // One box for the send, a line per order whose outcome is unknown.
        CString strMessage;
        for (INT_PTR i = 0; i < unknown.GetSize(); ++i)
        {
            if (!strMessage.IsEmpty())
                strMessage += "\r\n";
            strMessage += unknown[i]->GetCode() + " " + unknown[i]->strResultText;
        }
        // Falls back to the manager's owner when the given window is missing or already destroyed;
        // with neither, the box has no owner.
        CWnd* pBoxOwner = pOwner != NULL && pOwner->GetSafeHwnd() != NULL ? pOwner : m_pOwner;
        ovShowMessageStr(pBoxOwner != NULL ? pBoxOwner->GetSafeHwnd() : NULL, strMessage, MB_OK | MB_ICONWARNING);
        // An unknown outcome asks for the order query whatever m_bShowQuery says, and the call
        // returns 1 even if no order was accepted.
        if (pbShowQuery != NULL)
            *pbShowQuery = TRUE;
        return 1;
    }
    if (nAccepted > 0 && pbShowQuery != NULL)
        *pbShowQuery = m_bShowQuery;
    return nAccepted > 0 ? 1 : 0;
}

BOOL CDealMgr::BuildRequestAccInfo(KRP_ACCOUNT_BLOCK* pBlock, LPCSTR pszAccountID, LPCSTR pszID2) const
{
    // The second id is tried only when the first gives no block, and only if it is not empty.
    if (BuildRequestAccInfo(pszAccountID, pBlock))
        return TRUE;
    return pszID2 != NULL && *pszID2 != 0 && BuildRequestAccInfo(pszID2, pBlock);
}

IKRTradeObj* CDealMgr::GetTSObject() const
{
    IKRTradeObj* pTS = m_nConnState >= 2 ? GetServiceObject(m_strActTSID) : NULL;
    // The caller gets a reference of its own and must release it. Below connection state 2 the
    // result is NULL.
    if (pTS != NULL)
        pTS->AddRef();
    return pTS;
}

int CDealMgr::HandleRequest(ITSRequest* pRequest, ITSResult** ppResult, int nFlag)
{
    // Cleared first, so the caller never sees an old pointer after a failure. On success the
    // caller must release the result; the request itself is not released here and stays the
    // caller's.
    if (ppResult != NULL)
        *ppResult = NULL;
    if (pRequest == NULL || ppResult == NULL)
        return 0;
    // Only flag 1 brackets the wait with BeginRequest and EndRequest, and EndRequest runs after a
    // failed wait as well.
    if (nFlag == 1)
        BeginRequest("Query");
    *ppResult = DealMgrRunRequest(pRequest, m_dwOrderTimeout);
    if (nFlag == 1)
        EndRequest();
    return *ppResult != NULL ? 1 : 0;
}
