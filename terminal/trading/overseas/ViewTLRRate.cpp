// The reference exchange rates view.
#include "ViewTLRRate.h"

#include <new>

#include "OvtReportCol.h"
#include "TLRReferenceRateRec.h"
#include "ViewHistory.h"

IMPLEMENT_DYNCREATE(CViewTLRRate, CViewQuery)

BEGIN_MESSAGE_MAP(CViewTLRRate, CViewQuery)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_VIEW_CSV, OnExportCsv)
END_MESSAGE_MAP()

const VIEW_GRID_COLUMN g_viewTLRRateColumns[3] = {
    {RUNTIME_CLASS(COvtReportCol), 0, 57925, 76, -1, TRUE, 1, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 1, 57926, 76, -1, TRUE, 1, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 2, 57927, 76, -1, TRUE, 1, FALSE, TRUE, TRUE},
};

namespace {

BOOL RateRequest(IKRTradeObj* pTS, ITSRequest** ppRequest, const void*)
{
    return KRPRequest_HKQueryCurrencyRate(pTS, ppRequest);
}

} // namespace

CViewTLRRate::CViewTLRRate() : CViewQuery(IDD_VIEW_TLRRATE)
{
    SetAutoQuery(TRUE);
}

void CViewTLRRate::SetViewData(int nTradeType)
{
    m_nViewData = nTradeType;
    SetTitle(ViewLoadText(57928));
}

void CViewTLRRate::CreateTitleControls()
{
    CreateFormTitleControls(IDC_VIEW_UPDATE_TIME);
}

int CViewTLRRate::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewQuery::OnCreate(lpcs) == -1)
        return -1;
    m_csv.Create(this);
    return 0;
}

void CViewTLRRate::OnInitialUpdate()
{
    CViewTitleReport::OnInitialUpdate();
    if (m_pGrid->GetSafeHwnd() == NULL)
        return;
    ClearRows();
    SetupColumns(g_viewTLRRateColumns, 3);
    m_csv.PlaceAtMarker(this);
}

void CViewTLRRate::OnQuery()
{
    if (ViewIsQueryEnabled(*this))
        QuerySelectedAccount();
}

int CViewTLRRate::RunQuery()
{
    ITSResultHKQueryCurrencyRate typed;
    if (!ViewAskAccountQuery<void, ITSResultHKQueryCurrencyRate>(*this, RateRequest, NULL, KRPResult_HKQueryCurrencyRate,
                                                                 typed))
        return 0;
    ViewShowQueryTime(*this, 57750, typed.GetTime());
    const int nResult = FillRows(typed);
    if (nResult == 1)
        Relayout();
    return nResult;
}

int CViewTLRRate::FillRows(const ITSResultHKQueryCurrencyRate& result)
{
    ClearRows();
    for (int i = 0; i < result.GetCount(); ++i)
    {
        const KRP_CURRENCYRATE_REC_HK* pRecord = result.GetRecord(i);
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

void CViewTLRRate::Relayout()
{
    ViewLayoutGrid(*this, m_pGrid);
}

void CViewTLRRate::LayoutQueryBar(int cx)
{
    m_csv.LayoutQueryBar(this, cx, {IDC_VIEW_ACCOUNTS, IDC_VIEW_QUERY, IDC_VIEW_UPDATE_TIME});
}

void CViewTLRRate::OnExportCsv()
{
    ViewExportFirstColumns(this, m_pGrid, 3, -1);
}

void CViewTLRRate::OnSize(UINT nType, int cx, int cy)
{
    CViewTitleReport::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    Relayout();
    LayoutQueryBar(cx);
}

void CViewTLRRate::OnDestroy()
{
    ClearRows();
    CViewQuery::OnDestroy();
}
