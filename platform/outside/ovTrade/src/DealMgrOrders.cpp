// CDealMgr: the order road through the services' trading objects.
#include "ovTrade.h"

#include <KRProxy2.h>

namespace {

// Waits for a request's answer; the result (counted) or null.
ITSResult* DealMgrRunRequest(ITSRequest* pRequest, DWORD dwTimeout)
{
    HANDLE hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    if (hEvent == NULL)
        return NULL;
    RequestNotify notify;
    notify.hEvent = hEvent;
    ITSResult* pResult = NULL;
    if (pRequest->Call((LPARAM)&notify) == 0 && ::WaitForSingleObject(hEvent, dwTimeout) == WAIT_OBJECT_0)
        pRequest->GetResult(&pResult);
    else
        pRequest->Cancel();
    ::CloseHandle(hEvent);
    return pResult;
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
    CString strKey = pszTSID != NULL ? pszTSID : "";
    strKey.MakeUpper();
    return strKey;
}

} // namespace

void CDealMgr::SetServiceObject(LPCSTR pszTSID, IKRTradeObj* pTS)
{
    const CString strKey = DealMgrServiceKey(pszTSID);
    if (pTS != NULL)
        pTS->AddRef();
    void* pOld = NULL;
    if (m_serviceObjects.Lookup(strKey, pOld) && pOld != NULL)
        static_cast<IKRTradeObj*>(pOld)->Release();
    if (pTS != NULL)
        m_serviceObjects.SetAt(strKey, pTS);
    else
        m_serviceObjects.RemoveKey(strKey);
}

IKRTradeObj* CDealMgr::GetServiceObject(LPCSTR pszTSID) const
{
    void* p = NULL;
    return m_serviceObjects.Lookup(DealMgrServiceKey(pszTSID), p) ? static_cast<IKRTradeObj*>(p) : NULL;
}

BOOL CDealMgr::BuildRequestAccInfo(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock) const
{
    IKRTradeObj* pTS = GetServiceObject(m_strActTSID);
    return pTS != NULL && pBlock != NULL && pTS->GetAccountBlock(pszAccountID, pBlock);
}

BOOL CDealMgr::SyncTradeState()
{
    IKRTradeObj* pTS = GetServiceObject(m_strActTSID);
    int nObjectState = 0;
    if (pTS == NULL || !pTS->GetState(&nObjectState))
        nObjectState = 0;
    const int nState = nObjectState == 2 ? 2 : 0;
    if (nState == m_nConnState)
        return FALSE;
    m_nConnState = nState;
    // A trading date of the library's own comes with the login and goes with the logout.
    if (nState == 2 && m_nTradeDate == 0)
    {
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
    if (pOrder == NULL || m_nTradeDate == 0)
        return 0;
    if (m_bPaused)
        pOrder->nFlags |= ORDER_OPT_PAUSED;
    else
        pOrder->nFlags &= ~ORDER_OPT_PAUSED;
    return m_nTradeDate;
}

int CDealMgr::SendOrder(CArray<COrder*, COrder*>& orders, int nOption, BOOL* pbShowQuery, CWnd* /*pOwner*/)
{
    if (pbShowQuery != NULL)
        *pbShowQuery = FALSE;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        if (orders[i] != NULL)
            m_orderSends.push_back({orders[i]->strSymbolID, orders[i]->strAccountID, orders[i]->strOrderNo,
                                    orders[i]->pRow, nOption});
    if (orders.GetSize() == 0 || (nOption != AUTH_NEW && nOption != AUTH_CANCEL && nOption != AUTH_CHANGEQTY &&
                                  nOption != AUTH_WITHDRAW && nOption != AUTH_DELRESERVED))
        return 0;
    IKRTradeObj* pTS = m_nConnState >= 2 ? GetServiceObject(m_strActTSID) : NULL;
    CString strNotSent;
    XferErrorCode(KRP_ERR_NOTSENT, strNotSent);
    int nAccepted = 0;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
    {
        COrder* pOrder = orders[i];
        if (pOrder == NULL)
            continue;
        const int nReference = (int)::InterlockedIncrement(&m_nOrderRef);
        // A fresh outcome, not yet taken by the view that sends.
        pOrder->dwState = (pOrder->dwState & ~(ORDER_STATE_SENT | ORDER_STATE_ACCEPTED | ORDER_STATE_RESERVED)) |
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
            bRequest = pTS != NULL && !pOrder->strOrderNo.IsEmpty() && KRPRequest_OrderAction(pTS, &pRequest, &action);
        }
        if (!bRequest || !pTS->GetAccountBlock(pOrder->strAccountID, &block) || !pRequest->SetAccountInfo(&block))
        {
            ::SecureZeroMemory(&block, sizeof(block));
            if (pRequest != NULL)
                pRequest->Release();
            pOrder->strResultText = strNotSent;
            continue;
        }
        ::SecureZeroMemory(&block, sizeof(block));
        ITSResult* pResult = DealMgrRunRequest(pRequest, m_dwOrderTimeout);
        pRequest->Release();
        const CString strOrderNo = pOrder->strOrderNo;
        KROrderOutcome(pResult, *pOrder);
        if (nOption != AUTH_NEW && pOrder->strOrderNo.IsEmpty())
            pOrder->strOrderNo = strOrderNo;
        if (pResult == NULL)
            pOrder->strResultText = strNotSent;
        else
        {
            CString strText;
            if (pOrder->nResult == 0 && XferErrorCode(pResult->GetResultCode(), strText))
                pOrder->strResultText = strText;
            pResult->Release();
        }
        if (pResult != NULL)
            pOrder->dwState |= ORDER_STATE_SENT;
        if (pOrder->nResult == 1)
            pOrder->dwState |= ORDER_STATE_ACCEPTED;
        else if (pOrder->nResult == 2)
            pOrder->dwState |= ORDER_STATE_RESERVED;
        if (pOrder->nResult != 0)
            ++nAccepted;
    }
    if (nAccepted > 0 && pbShowQuery != NULL)
        *pbShowQuery = m_bShowQuery;
    return nAccepted > 0 ? 1 : 0;
}

BOOL CDealMgr::BuildRequestAccInfo(KRP_ACCOUNT_BLOCK* pBlock, LPCSTR pszAccountID, LPCSTR pszID2) const
{
    if (BuildRequestAccInfo(pszAccountID, pBlock))
        return TRUE;
    return pszID2 != NULL && *pszID2 != 0 && BuildRequestAccInfo(pszID2, pBlock);
}

IKRTradeObj* CDealMgr::GetTSObject() const
{
    IKRTradeObj* pTS = m_nConnState >= 2 ? GetServiceObject(m_strActTSID) : NULL;
    if (pTS != NULL)
        pTS->AddRef();
    return pTS;
}

int CDealMgr::HandleRequest(ITSRequest* pRequest, ITSResult** ppResult, int nFlag)
{
    if (ppResult != NULL)
        *ppResult = NULL;
    if (pRequest == NULL || ppResult == NULL)
        return 0;
    if (nFlag == 1)
        BeginRequest("Query");
    *ppResult = DealMgrRunRequest(pRequest, m_dwOrderTimeout);
    if (nFlag == 1)
        EndRequest();
    return *ppResult != NULL ? 1 : 0;
}
