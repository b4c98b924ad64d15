// The fill sources of the quick-query panel.
#include "QuickMatchData.h"

#include <Order.h>

#include <memory>
#include <vector>

#include "MgrKR.h"
#include "MsgSymbol.h"
#include "OvcMgr.h"
#include "OvtReportCtrl.h"
#include "QuickQueryCtrl.h"
#include "QuickStockAuthQuery.h"
#include "QuoteDataMgr.h"
#include "ReportRecordParser.h"

namespace {

// Longest record a notice may carry.
const int kMaxRecord = 258;

} // namespace

BOOL CQuickMatchData::Run()
{
    const CQuickQueryCtrl::Account* pAccount = m_pCtrl->GetSelectedAccountInfo();
    if (pAccount == NULL)
        return TRUE;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL)
        return FALSE;
    // Released and taken again: the service delivers the account's records anew.
    const BOOL bReleased = pQuotes->SetMsgSymbolSubscription(pAccount->strSubKey, pAccount->strId, FALSE);
    // Both calls are made before the results are combined, so a refused release does not keep the
    // account from being subscribed again.
    const BOOL bAdded = pQuotes->SetMsgSymbolSubscription(pAccount->strSubKey, pAccount->strId, TRUE);
    return bReleased && bAdded;
}

BOOL CQuickMatchData::IsSameFill(const COrder& row, const COrder& fill) const
{
    return row.nOwnerIndex == fill.nOwnerIndex && row.strOrderNo == fill.strOrderNo;
}

// Collects record indexes, turns each record into a row unless its fill is shown already, then
// sorts, redraws and marks the grid. OnReportNotify has removed the rows of re-sent records before
// this, so they pass the duplicate test.
BOOL CQuickMatchData::Import(const CMsgSymbol& msg)
{
    // The new records, and the re-sent ones whose old rows the panel took out.
    std::vector<int> records;
    const int nFirst = msg.GetFirstNewIndex();
    // Updated indexes inside the new range are left to the loop below, so a new record is not
    // taken twice. With first new index 5, two new records and updates 3 and 5, the list becomes
    // 3, 5, 6.
    for (int i = 0; i < msg.GetUpdatedCount(); ++i)
        if (msg.GetUpdatedIndex(i) < nFirst || msg.GetUpdatedIndex(i) >= nFirst + msg.GetNewCount())
            records.push_back(msg.GetUpdatedIndex(i));
    // A negative first index means no new records; the i >= 0 test ends the loop at once.
    for (int i = nFirst; i >= 0 && i < nFirst + msg.GetNewCount(); ++i)
        records.push_back(i);
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    for (int nIndex : records)
    {
        const CString strRecord = msg.GetLine(nIndex);
        if (strRecord.IsEmpty())
            continue;
        if (strRecord.GetLength() > kMaxRecord)
            return FALSE;
        // Holds the row until the grid takes it; a record of another kind gives null and is
        // skipped.
        std::unique_ptr<CStockTradeRec> pRow(MakeRow(strRecord, msg, nIndex));
        if (!pRow || pRow->GetOrder() == NULL)
            continue;
        BOOL bShown = FALSE;
        // Rows added earlier in this pass are in pRecords too, so a repeated record is caught
        // within one batch as well.
        for (int n = 0; n < pRecords->GetCount() && !bShown; ++n)
        {
            const CStockTradeRec* pShown = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(n));
            bShown = pShown != NULL && pShown->GetOrder() != NULL && IsSameFill(*pShown->GetOrder(), *pRow->GetOrder());
        }
        if (!bShown)
            m_pGrid->AddRecord(pRow.release());
    }
    // The account's fills change its holdings: the service's worker asks for them now.
    if (COvcMgr* pHub = GetOvcMgr())
        pHub->GetMgrKR()->SignalService(msg.GetServiceIndex());
    // The order counts: the sort key is set before Populate builds the rows, and HighlightNewRows
    // walks those rows and returns the time to compare with at the next import.
    ApplySort();
    m_pGrid->Populate();
    m_pGrid->FitColumns(TRUE, GetFitColumn(), 60);
    m_pCtrl->SetNewestFillTime(m_pCtrl->HighlightNewRows(*m_pGrid, m_pCtrl->GetNewestFillTime(), TRUE));
    return TRUE;
}

void CQuickMatchData::ApplySort()
{
    CXTPReportColumns* pColumns = m_pGrid->GetColumns();
    pColumns->GetSortOrder()->Clear();
    if (CXTPReportColumn* pTime = pColumns->Find(1))
    {
        pTime->SetSortIncreasing(FALSE);
        pColumns->GetSortOrder()->Add(pTime);
    }
}

CStockTradeRec* CMatchStockData::MakeRow(const CString& strRecord, const CMsgSymbol& msg, int nIndex)
{
    if (CReportRecordParser::GetKind(strRecord) != CReportRecordParser::KIND_DOMESTIC_FILL)
        return nullptr;
    std::unique_ptr<COrder> pOrder(new COrder);
    // OnReportNotify uses these two to find the row again when its record is re-sent.
    pOrder->pOwner = &msg;
    pOrder->nOwnerIndex = nIndex;
    if (!CReportRecordParser::ParseDomesticFill(strRecord, pOrder.get()))
        return nullptr;
    // A fill report's quantity is the quantity of this fill.
    pOrder->nFourthVolume = pOrder->nFilledVolume;
    return new CQuickStockMatchQuery(std::move(pOrder));
}

CStockTradeRec* CMatchOverseasData::MakeRow(const CString& strRecord, const CMsgSymbol& msg, int nIndex)
{
    // The first two characters must read as 2, in addition to the parser's own kind test.
    if (CReportRecordParser::ReadNumber(strRecord, 0, 2) != 2 ||
        CReportRecordParser::GetKind(strRecord) != CReportRecordParser::KIND_OVERSEAS)
        return nullptr;
    std::unique_ptr<COrder> pOrder(new COrder);
    pOrder->pOwner = &msg;
    pOrder->nOwnerIndex = nIndex;
    if (!CReportRecordParser::ParseOverseas(strRecord, pOrder.get(), m_pCtrl->GetServiceCache()))
        return nullptr;
    return new CQuickOverseasMatchQuery(std::move(pOrder));
}

BOOL CMatchOverseasData::IsSameFill(const COrder& row, const COrder& fill) const
{
    return CQuickMatchData::IsSameFill(row, fill) && row.tOrder == fill.tOrder;
}
