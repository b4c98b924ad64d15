/*
 * Runs the chart settings sheet, whose four pages all edit the one m_data, and decides which of
 * them appear. m_nPageShown holds 0 or 1 for each page, and AddShownPages turns these flags into
 * real pages, so the flags must be set before it runs. The page keys use fixed page numbers, which
 * have to be turned into positions among the shown pages. Defaults are validated when taken and
 * lose their Y values and zoom index when stored.
 */
#include "KChartModeSheet.h"

namespace {
const int kPaneMode = 10;
const UINT kPageIDs[KCHART_SHEET_PAGE_COUNT] = {CKChartGeneralPage::IDD, CKChartMainChartPage::IDD,
                                                CKChartMainIndicatorPage::IDD, CKChartSubChartPage::IDD};
} // namespace

CKChartModeSheet::CKChartModeSheet(CWnd* pParent)
    : CModeSheetOf("A6E715F1-89A3-44e6-939F-A30771894DA9", pParent, kPaneMode), m_nKind(0), m_general(&m_data),
      m_mainChart(&m_data), m_mainIndicators(&m_data), m_subCharts(&m_data)
{
    for (int& n : m_nPageShown)
        n = 0;
    SetPageKeys({"(&G)", "(&M)", "(&I)", "(&B)"});
}

CKChartModeSheet::CKChartModeSheet(CWnd* pParent, int nKind, const CKChartModeData* pCopy) : CKChartModeSheet(pParent)
{
    m_nKind = nKind;
    if (pCopy != NULL)
    {
        m_data.CopyFrom(*pCopy);
    }
    // The flags for pages 0 to 3 become 0,0,1,1 for KCHART_SHEET_INDICATOR_PAGES, 0,0,1,0 for
    // KCHART_SHEET_MAIN_INDICATORS and 1,1,1,1 for other kinds.
    for (int n = 0; n < KCHART_SHEET_PAGE_COUNT; ++n)
        m_nPageShown[n] = nKind == KCHART_SHEET_INDICATOR_PAGES ? n >= 2
                          : nKind == KCHART_SHEET_MAIN_INDICATORS ? n == 2
                                                                  : 1;
    AddShownPages();
}

void CKChartModeSheet::AddShownPages()
{
    CPropertyPage* pages[KCHART_SHEET_PAGE_COUNT] = {&m_general, &m_mainChart, &m_mainIndicators, &m_subCharts};
    m_panelPages.clear();
    for (int n = 0; n < KCHART_SHEET_PAGE_COUNT; ++n)
        if (m_nPageShown[n])
        {
            AddPage(pages[n]);
            m_panelPages.push_back(kPageIDs[n]);
        }
}

// m_data must be filled first, since its GetShowPan answers are the starting flags. nStart can
// only take pages away: 0 leaves at most page 1, and 1 at most pages 2 and 3. AddPage appends, so
// the sheet should have no pages yet.
void CKChartModeSheet::SelectPages(int nStart)
{
    for (int n = 0; n < KCHART_SHEET_PAGE_COUNT; ++n)
        m_nPageShown[n] = m_data.GetShowPan(n) ? 1 : 0;
    if (nStart == 0)
        m_nPageShown[0] = m_nPageShown[2] = m_nPageShown[3] = 0;
    else if (nStart == 1)
        m_nPageShown[0] = m_nPageShown[1] = 0;
    AddShownPages();
}

BOOL CKChartModeSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (nID >= ID_MODESHEET_FIRST_PAGE_KEY && nID < ID_MODESHEET_FIRST_PAGE_KEY + KCHART_SHEET_PAGE_COUNT)
    {
        // A key of a page not in the sheet does nothing; the others count the pages before.
        const int n = (int)(nID - ID_MODESHEET_FIRST_PAGE_KEY);
        if (!m_nPageShown[n])
            return TRUE;
        // With flags 0,0,1,1 the key of page 3 gives -1 + 0 + 0 + 1 + 1 = 1, the second tab.
        int nIndex = -1;
        for (int i = 0; i <= n; ++i)
            nIndex += m_nPageShown[i];
        SetActivePage(nIndex);
        return TRUE;
    }
    return CModeSheetOf::OnCommand(wParam, lParam);
}

INT_PTR CKChartModeSheet::DoModal()
{
    INT_PTR nResult = IDCANCEL;
    if (RunModalHook(*this, nResult))
        return nResult;
    // SelectPages can leave no page at all; that counts as a cancel.
    if (GetPageCount() == 0)
        return IDCANCEL;
    return CModePropertySheet::DoModal();
}

void CKChartModeSheet::OnDefaultsTaken(CModeData& copy)
{
    if (CKChartModeData* pCopy = dynamic_cast<CKChartModeData*>(&copy))
        pCopy->Validate();
}

void CKChartModeSheet::OnDefaultsStoring(CModeData& defaults)
{
    CKChartModeData* pDefaults = dynamic_cast<CKChartModeData*>(&defaults);
    if (pDefaults == NULL)
        return;
    // Only the current frequency has its Y values cleared.
    const int nFreq = pDefaults->GetFreq();
    if (CChartPanelSetting* pPanel = pDefaults->GetPanel(nFreq))
        pPanel->SetY(0);
    for (int e = 0; e < KCHART_ENTRY_COUNT; ++e)
        if (CIndicatorSetting* pEntry = pDefaults->GetIndicator(nFreq, e))
            pEntry->SetY(0);
    pDefaults->ResetZoomIndex();
}
