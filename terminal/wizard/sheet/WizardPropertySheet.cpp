/*
 * Keeps one editable settings object per mode while the sheet exists, so that pages can be edited
 * without touching the pane's record. AttachPane fills these objects through LoadWorkingCopies,
 * LoadPage and SavePage move values between a page and the copy that m_nKind selects, and
 * StoreWorkingCopy writes one copy back to the pane's record. Set m_nKind before AttachPane,
 * because the pane's own settings are read for that kind only.
 */
#include "WizardPropertySheet.h"

#include "ModeData.h"
#include "ModePropertyPage.h"
#include "PaneRecord.h"
#include "PaneWnd.h"

IMPLEMENT_DYNAMIC(CWizardPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CWizardPropertySheet, CPropertySheet)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CWizardPropertySheet::CWizardPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_nKind(-1), m_pPane(NULL)
{
    m_pCopies[0] = new CModeData;
    for (int nMode = 1; nMode <= WIZARD_KIND_COUNT; ++nMode)
    {
        // Every slot must hold an object, since the loading loop and StoreWorkingCopy dereference
        // it without a null check.
        m_pCopies[nMode] = CModeData::CreateForMode(nMode);
        if (m_pCopies[nMode] == NULL)
            m_pCopies[nMode] = new CModeData;
    }
}

CWizardPropertySheet::~CWizardPropertySheet()
{
    for (CModeData* pCopy : m_pCopies)
        delete pCopy;
}

CModeData* CWizardPropertySheet::GetModeData(int nMode)
{
    return m_pCopies[nMode >= 1 && nMode <= WIZARD_KIND_COUNT ? nMode : 0];
}

CModeData* CWizardPropertySheet::GetKindModeData(int nKind)
{
    return GetModeData(nKind >= 0 && nKind < WIZARD_KIND_COUNT ? nKind + 1 : 0);
}

void CWizardPropertySheet::LoadPage(CModePropertyPage* pPage)
{
    if (pPage != NULL)
        pPage->LoadFrom(GetKindModeData(m_nKind));
}

void CWizardPropertySheet::SavePage(CModePropertyPage* pPage)
{
    if (pPage != NULL)
        pPage->SaveTo(GetKindModeData(m_nKind));
}

void CWizardPropertySheet::AttachPane(CWnd* pPane)
{
    m_pPane = pPane;
    LoadWorkingCopies();
}

void CWizardPropertySheet::LoadWorkingCopies()
{
    CPaneRecord& defaults = GetDefaultPaneRecord();
    for (int nMode = 1; nMode <= WIZARD_KIND_COUNT; ++nMode)
    {
        CModeData* pCopy = m_pCopies[nMode];
        if (CModeData* pDefault = defaults.GetModeData(nMode))
            pCopy->CopyFrom(*pDefault);
        // The K-line settings are made whole before they take the default fonts.
        if (nMode == 10)
            pCopy->Validate();
        pCopy->ApplyDefaults();
    }
    CPaneRecord* pRecord = m_pPane != NULL ? GetPaneInfo(m_pPane) : NULL;
    CModeData* pFrame = pRecord != NULL && m_nKind >= 0 && m_nKind < WIZARD_KIND_COUNT
                            ? pRecord->GetModeData(m_nKind + 1)
                            : NULL;
    // Runs after the defaults so that the pane's own values win; with m_nKind 4 only slot 5 is
    // overwritten.
    if (pFrame != NULL)
        m_pCopies[m_nKind + 1]->CopyFrom(*pFrame);
}

void CWizardPropertySheet::StoreWorkingCopy(int nMode)
{
    if (nMode < 1 || nMode > WIZARD_KIND_COUNT)
        return;
    CPaneRecord* pRecord = m_pPane != NULL ? GetPaneInfo(m_pPane) : NULL;
    if (CModeData* pFrame = pRecord != NULL ? pRecord->GetModeData(nMode) : NULL)
        pFrame->CopyFrom(*m_pCopies[nMode]);
}

void CWizardPropertySheet::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A real left click carries MK_LBUTTON, so zero flags mark the step tab's message, whose x is
    // a header index.
    if (nFlags != 0)
    {
        Default();
        return;
    }
    const int nPage = point.x;
    // Header 0 stands for the chooser page; with two steps the pages are 0 to 2, so header 3
    // equals the page count and finishes.
    if (nPage == GetPageCount())
    {
        const HWND hFinish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), (LPARAM)hFinish);
    }
    else if (nPage != GetActiveIndex())
    {
        SetActivePage(nPage);
    }
}
