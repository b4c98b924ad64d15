// The reference exchange rates view.
#include "ViewTLRRate.h"

#include <new>

#include "OvtReportCol.h"
#include "TLRReferenceRateRec.h"
#include "ViewHistory.h"

// Fetches the exchange rates and lists them one row per record. RunQuery gives QueryAndFill two
// steps: a call that sends RateRequest and receives the typed result, and FillRows, which replaces
// the grid's rows from it. kRateForm hands the columns and the bar to the base class constructor.
IMPLEMENT_DYNCREATE(CViewTLRRate, CViewQuery)

const VIEW_GRID_COLUMN g_viewTLRRateColumns[3] = {
    {RUNTIME_CLASS(COvtReportCol), 0, 57925, 76, -1, TRUE, 1, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 1, 57926, 76, -1, TRUE, 1, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 2, 57927, 76, -1, TRUE, 1, FALSE, TRUE, TRUE},
};

namespace {

const VIEW_HISTORY_BAR kRateBar = {-1, {IDC_VIEW_ACCOUNTS, IDC_VIEW_QUERY, IDC_VIEW_UPDATE_TIME}, 0, FALSE};
const VIEW_OVERSEAS_FORM kRateForm = {57928, IDC_VIEW_UPDATE_TIME, g_viewTLRRateColumns, 3, &kRateBar};

// The last parameter stays unused because this request needs nothing beyond the trade object;
// RunQuery supplies void and NULL in its place.
BOOL RateRequest(IKRTradeObj* pTS, ITSRequest** ppRequest, const void*)
{
    return KRPRequest_HKQueryCurrencyRate(pTS, ppRequest);
}

} // namespace

CViewTLRRate::CViewTLRRate() : CViewOverseasReport<CViewQuery>(IDD_VIEW_TLRRATE, kRateForm) {}

int CViewTLRRate::RunQuery()
{
    return QueryAndFill(
        [this](ITSResultHKQueryCurrencyRate& typed) {
            return ViewAskAccountQuery<void, ITSResultHKQueryCurrencyRate>(*this, RateRequest, NULL,
                                                                           KRPResult_HKQueryCurrencyRate, typed);
        },
        &CViewTLRRate::FillRows);
}

int CViewTLRRate::FillRows(const ITSResultHKQueryCurrencyRate& result)
{
    ClearRows();
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_CURRENCYRATE_REC_HK* pRecord = result.GetRecord(i);
        // A missing record is skipped, so the grid can show fewer rows than GetCount reports.
        if (pRecord == NULL)
            continue;
        CTLRReferenceRateRec* pRow = new (std::nothrow) CTLRReferenceRateRec(*pRecord);
        if (pRow == NULL)
            return 0;
        m_pGrid->AddRecord(pRow);
    }
    m_pGrid->Populate();
    m_pGrid->FitColumns(TRUE, 0, 60);
    return 1;
}
