// CViewOverseasReport: the shared steps of the overseas account views on their own forms.
#include "ViewOverseasReport.h"

// Drives an overseas view from its VIEW_OVERSEAS_FORM table: creation makes the CSV button, the
// initial update sets up the grid's columns, and a size message lays out the grid and the query
// bar. The query button passes its checks before QuerySelectedAccount runs. A null pBar turns off
// the button, the bar layout, the date check and the export, so these places test it first. The
// form is held by reference and must outlive the view.
BEGIN_TEMPLATE_MESSAGE_MAP(CViewOverseasReport, TBase, TBase)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_VIEW_CSV, OnExportCsv)
END_MESSAGE_MAP()

template <class TBase>
CViewOverseasReport<TBase>::CViewOverseasReport(UINT nIDTemplate, const VIEW_OVERSEAS_FORM& form)
    : TBase(nIDTemplate), m_form(form)
{
    this->SetAutoQuery(TRUE);
}

template <class TBase> void CViewOverseasReport<TBase>::SetViewData(int nTradeType)
{
    this->m_nViewData = nTradeType;
    this->SetTitle(ViewLoadText(m_form.nTitle));
}

template <class TBase> void CViewOverseasReport<TBase>::CreateTitleControls()
{
    this->CreateFormTitleControls(m_form.nTimeLabel);
}

template <class TBase> int CViewOverseasReport<TBase>::OnCreate(LPCREATESTRUCT lpcs)
{
    if (TBase::OnCreate(lpcs) == -1)
        return -1;
    if (m_form.pBar != NULL)
        m_csv.Create(this);
    return 0;
}

template <class TBase> void CViewOverseasReport<TBase>::OnInitialUpdate()
{
    // The report's own initial update: a query base's trade kinds and filter are not this form's.
    CViewTitleReport::OnInitialUpdate();
    if (this->m_pGrid->GetSafeHwnd() == NULL)
        return;
    this->ClearRows();
    this->SetupColumns(m_form.pColumns, m_form.nColumns);
    OnGridReady();
    if (m_form.pBar != NULL)
        m_csv.PlaceAtMarker(this);
}

template <class TBase> void CViewOverseasReport<TBase>::Relayout()
{
    ViewLayoutGrid(*this, this->m_pGrid);
}

template <class TBase> void CViewOverseasReport<TBase>::LayoutQueryBar(int cx)
{
    const VIEW_HISTORY_BAR* pBar = m_form.pBar;
    if (pBar == NULL)
        return;
    int nCount = 0;
    // The ids end at the first 0 or after four entries, so a full bar needs no closing 0; three
    // ids and a 0 give 3.
    while (nCount < 4 && pBar->ids[nCount] != 0)
        ++nCount;
    m_csv.LayoutQueryBar(this, cx, pBar->ids, nCount, pBar->nWithSecond);
}

template <class TBase> void CViewOverseasReport<TBase>::OnSize(UINT nType, int cx, int cy)
{
    TBase::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    Relayout();
    LayoutQueryBar(cx);
}

template <class TBase> void CViewOverseasReport<TBase>::OnDestroy()
{
    // The rows are cleared while the child windows still exist, before the base handles the
    // message.
    this->ClearRows();
    TBase::OnDestroy();
}

template <class TBase> void CViewOverseasReport<TBase>::OnQuery()
{
    if (!ViewIsQueryEnabled(*this))
        return;
    if (m_form.pBar != NULL && m_form.pBar->bDateRange && !ViewCheckDateRange(this))
        return;
    this->QuerySelectedAccount();
}

template <class TBase> void CViewOverseasReport<TBase>::OnExportCsv()
{
    if (m_form.pBar != NULL)
        ViewExportFirstColumns(this, this->m_pGrid, m_form.nColumns, m_form.pBar->nProductColumn);
}

// The member bodies are in this .cpp, so another base class needs its own instantiation here and
// an extern line in the header.
template class CViewOverseasReport<CViewTitleReport>;
template class CViewOverseasReport<CViewQuery>;
template class CViewOverseasReport<CViewQueryNext>;
