// The order sources of the quick-query panel.
#include "QuickAuthData.h"

#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <Order.h>
#include <ovTrade.h>

#include <algorithm>
#include <vector>

#include "OvtRecItems.h"
#include "OvtReportCtrl.h"
#include "QuickQueryCtrl.h"
#include "QuickStockAuthQuery.h"
#include "TradeInfoCache.h"

namespace {

const int kQueryKindDomestic = 4;
const int kQueryKindFutOpt = 8;
const int kQueryKindOverseas = 99;

// Holds a counted trading object for the length of a run.
struct CHeldTS
{
    explicit CHeldTS(IKRTradeObj* p) : pTS(p) {}
    ~CHeldTS()
    {
        if (pTS != NULL)
            pTS->Release();
    }
    IKRTradeObj* pTS;
};

} // namespace

// The caller owns the returned array. A status code of 0x09 gives 6901 and then 6906, or 6901
// alone with bFirstOnly; 0x08 gives 6906 either way. Without either bit the array is empty, not
// null.
CPtrArray* CQuickAuthData::MakeButtons(const COrder& order, BOOL bFirstOnly)
{
    CRecButtonsPtr pButtons(new CPtrArray);
    const int nIcon = (order.dwReportFlags & 0x02) != 0 ? 1 : 0;
    const int ids[][2] = {{0x01, 6901}, {0x08, 6906}};
    for (const auto& id : ids)
    {
        if ((order.nStatusCode & id[0]) == 0)
            continue;
        pButtons->Add(new OVT_REC_BUTTON{id[1], nIcon, TRUE, FALSE, CRect()});
        if (bFirstOnly)
            break;
    }
    return pButtons.release();
}

// Looks up the service and account, lets pfnMake build the request, attaches the account block and
// starts the call. TRUE says only that the call was started; the answer is announced later by the
// posted message and fetched by TakeResult.
BOOL CQuickAuthData::SendRequest(int nSlot, BOOL (*pfnMake)(IKRTradeObj*, ITSRequest**, int, int), int nValue,
                                 int nKind)
{
    CDealMgr* pDeal = m_pCtrl->GetDealMgr();
    const CQuickQueryCtrl::Account* pAccount = m_pCtrl->GetSelectedAccountInfo();
    if (pDeal == NULL || pAccount == NULL)
        return FALSE;
    const CString strService = pDeal->GetActServiceTSID();
    if (pDeal->GetTSObject(strService) == NULL)
        return FALSE;
    CHeldTS held(pDeal->GetTSObject());
    if (held.pTS == NULL)
        return FALSE;
    // Emptied first, so a failure further down leaves no earlier request in the slot for
    // TakeResult to read.
    m_pCtrl->SetRequest(nSlot, NULL);
    ITSRequest* pRequest = NULL;
    if (!pfnMake(held.pTS, &pRequest, nValue, nKind) || pRequest == NULL)
        return FALSE;
    KRP_ACCOUNT_BLOCK block = {};
    // The wipe below runs before the outcome is tested, so the account data leaves the stack block
    // on success and on failure alike.
    const BOOL bBlock = pDeal->BuildRequestAccInfo(&block, pAccount->strId, pAccount->strKey2) &&
                        pRequest->SetAccountInfo(&block);
    ::SecureZeroMemory(&block, sizeof(block));
    if (!bBlock)
    {
        pRequest->Release();
        return FALSE;
    }
    // SetRequest adds the slot's own reference. That one keeps pRequest alive for Call after the
    // local reference is released on the next line.
    m_pCtrl->SetRequest(nSlot, pRequest);
    pRequest->Release();
    RequestNotify notify;
    notify.hWnd = m_pCtrl->GetPanel()->GetSafeHwnd();
    notify.nMsg = WM_QQ_ORDERS_DONE;
    notify.lParam = nSlot;
    return pRequest->Call((LPARAM)&notify) >= 0;
}

// The caller must release the result; ReadResult does so. A non-zero result code counts as no
// answer, and that result is released here.
ITSResult* CQuickAuthData::TakeResult(int nSlot)
{
    ITSRequest* pRequest = m_pCtrl->GetRequest(nSlot);
    ITSResult* pResult = NULL;
    if (pRequest == NULL || !pRequest->GetResult(&pResult) || pResult == NULL)
        return NULL;
    if (pResult->GetResultCode() != 0)
    {
        pResult->Release();
        return NULL;
    }
    return pResult;
}

void CQuickAuthData::SortByTimeDescending()
{
    CXTPReportColumns* pColumns = m_pGrid->GetColumns();
    // Cleared first so that time is the only sort key; if the grid has no column for item 2, the
    // rows stay unsorted.
    pColumns->GetSortOrder()->Clear();
    if (CXTPReportColumn* pTime = pColumns->Find(2))
    {
        pTime->SetSortIncreasing(FALSE);
        pColumns->GetSortOrder()->Add(pTime);
    }
}

namespace {

// The typed records of a result (released here); FALSE without them.
template <class Result>
BOOL ReadResult(ITSResult* pResult, BOOL (*pfnRead)(ITSResult*, Result*), Result& out)
{
    if (pResult == NULL)
        return FALSE;
    const BOOL bRead = pfnRead(pResult, &out);
    pResult->Release();
    return bRead;
}

// Rows of each order of the answer; orders whose import fails are dropped. The panel reads an
// order's action bits in its status code and whether it is an order or a reserved one in its
// report flags.
template <class Row, class Record>
BOOL AddOrderRows(COvtReportCtrl* pGrid, const KRPQueryResult<Record>& orders, BOOL (COrder::*pfnImport)(const Record*),
                  DWORD dwReportFlags)
{
    for (int i = 0; i < orders.GetCount(); ++i)
    {
        // Owns the order until the row takes it, so a failed import frees it on continue.
        std::unique_ptr<COrder> pOrder(new COrder);
        if (!((*pOrder).*pfnImport)(orders.GetRecord(i)))
            continue;
        // Both fields must be set before MakeButtons, which picks the buttons from the status code
        // and the icon from the report flags.
        pOrder->nStatusCode = pOrder->nActionFlags;
        pOrder->dwReportFlags = dwReportFlags;
        CRecButtonsPtr pButtons(CQuickAuthData::MakeButtons(*pOrder, FALSE));
        pGrid->AddRecord(new Row(std::move(pButtons), std::move(pOrder)));
    }
    return TRUE;
}

BOOL MakeStockOrders(IKRTradeObj* pTS, ITSRequest** ppRequest, int nDate, int nKind)
{
    const KRP_QUERY_INFO info = {nDate, nKind};
    return KRPRequest_QueryOrder(pTS, ppRequest, &info);
}

BOOL MakeStockPreOrders(IKRTradeObj* pTS, ITSRequest** ppRequest, int nDate, int nKind)
{
    const KRP_QUERY_INFO info = {nDate, nKind};
    return KRPRequest_QueryPreOrder(pTS, ppRequest, &info);
}

BOOL MakeFutOptOrders(IKRTradeObj* pTS, ITSRequest** ppRequest, int nOrderKind, int nKind)
{
    const KRP_TFX_QUERY_INFO info = {nOrderKind, nKind};
    return KRPRequest_TFXQueryOrder(pTS, ppRequest, &info);
}

BOOL MakeOverseasOrders(IKRTradeObj* pTS, ITSRequest** ppRequest, int nDate, int nKind)
{
    const KRP_QUERY_INFO info = {nDate, nKind};
    return KRPRequest_HKQueryMergeOrder(pTS, ppRequest, &info);
}

} // namespace

BOOL CAuthStockData::Run()
{
    // Marked before sending: the rows present now are the old ones, and OnOrdersDone drops them
    // when the last answer is in.
    m_pCtrl->MarkOrderRowsStale();
    const int nDate = (int)KNGetServerDate();
    // The second request goes out only if the first was started. On FALSE, Query marks both slots
    // done, so a late answer to the first is ignored.
    return SendRequest(0, &MakeStockOrders, nDate, kQueryKindDomestic) &&
           SendRequest(1, &MakeStockPreOrders, nDate, kQueryKindDomestic);
}

BOOL CAuthStockData::Import(int nRequest)
{
    KRPQueryOrderResult orders;
    if (!ReadResult(TakeResult(nRequest), nRequest == 0 ? &KRPResult_QueryOrder : &KRPResult_QueryPreOrder, orders))
        return FALSE;
    return AddOrderRows<CQuickStockAuthQuery>(m_pGrid, orders, &COrder::ImportQueryResData,
                                              nRequest == 0 ? ORDER_FLAG_ORDER : ORDER_FLAG_RESERVED);
}

BOOL CAuthFutOptData::Run()
{
    m_pCtrl->MarkOrderRowsStale();
    return SendRequest(0, &MakeFutOptOrders, 0, kQueryKindFutOpt) &&
           SendRequest(1, &MakeFutOptOrders, 1, kQueryKindFutOpt);
}

BOOL CAuthFutOptData::Import(int nRequest)
{
    // Order kind 1 the orders, 0 the reserved ones.
    KRPTFXQueryOrderResult orders;
    if (!ReadResult(TakeResult(nRequest), &KRPResult_TFXQueryOrder, orders))
        return FALSE;
    return AddOrderRows<CQuickFutOptAuthQuery>(m_pGrid, orders, &COrder::ImportQueryFutOptData,
                                               nRequest == 1 ? ORDER_FLAG_ORDER : ORDER_FLAG_RESERVED);
}

BOOL CAuthOverseasData::Run()
{
    m_pCtrl->MarkOrderRowsStale();
    // One merged query serves this market, so slot 1 is done from the start; otherwise the run
    // would wait for a second answer that never comes.
    m_pCtrl->SetRequestDone(1);
    return SendRequest(0, &MakeOverseasOrders, (int)KNGetServerDate(), kQueryKindOverseas);
}

// Returns a place within rows, which may be rows.size() for the end. With a lasting row of 10:00
// and others of 11:00 and 9:00, a lasting order of 9:30 gets 1, before the first other row, and an
// ordinary one of 10:30 skips the lasting row and gets 2.
int CAuthOverseasData::FindPlace(const std::vector<CStockTradeRec*>& rows, const COrder& order)
{
    const BOOL bLasting = order.nPriceType == 5;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const COrder* pRow = rows[i]->GetOrder();
        if (pRow == NULL)
            continue;
        const BOOL bRowLasting = pRow->nPriceType == 5;
        if (bLasting && (!bRowLasting || pRow->tOrder < order.tOrder))
            return (int)i;
        if (!bLasting && !bRowLasting && pRow->tOrder < order.tOrder)
            return (int)i;
    }
    return (int)rows.size();
}

BOOL CAuthOverseasData::Import(int nRequest)
{
    if (nRequest != 0)
        return TRUE;
    KRPHKQueryOrderResult orders;
    if (!ReadResult(TakeResult(0), &KRPResult_HKQueryMergeOrder, orders))
        return FALSE;
    CTradeInfoCache* pCache = m_pCtrl->GetServiceCache();
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    for (int i = 0; i < orders.GetCount(); ++i)
    {
        std::unique_ptr<COrder> pOrder(new COrder);
        if (!pOrder->ImportHKQueryResData(orders.GetRecord(i)))
            continue;
        if (pCache != NULL)
        {
            pCache->ResolveMarketById(pOrder.get());
            pCache->LookupCurrency(pOrder.get());
        }
        // Only the rows of this run take part in the placement.
        std::vector<CStockTradeRec*> rows;
        // Collected anew for each order, since the previous insert added a row and may have
        // shifted the others.
        for (int n = 0; n < pRecords->GetCount(); ++n)
            if (m_pCtrl->IsOrderRowRefreshed(pRecords->GetAt(n)))
                if (CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(n)))
                    rows.push_back(pRow);
        const int nPlace = FindPlace(rows, *pOrder);
        // Turns the place among this run's rows into a grid index. With old rows at 0 and 1 and
        // new ones at 2 and 3, place 1 is index 3; a place past the end appends.
        const int nIndex = nPlace < (int)rows.size() ? rows[(size_t)nPlace]->GetIndex() : pRecords->GetCount();
        CRecButtonsPtr pButtons(MakeButtons(*pOrder, TRUE));
        pRecords->InsertAt(nIndex, new CQuickOverseasAuthQuery(std::move(pButtons), std::move(pOrder)));
    }
    return TRUE;
}

void CAuthOverseasData::ApplySort()
{
    // A sort key would reorder the rows and undo the placement made by Import.
    m_pGrid->GetColumns()->GetSortOrder()->Clear();
}
