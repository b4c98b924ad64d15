/*
 * Lets the user choose indicator-bar lights by category, order and tick them, and then set the
 * display options on a second page. The lights page copies the chosen and ticked IDs out of the
 * mode data, shows them through a pair of lists, and reads the lists back into its two arrays
 * after a handled list command, a tick, and before checking or saving. Mode data of another kind
 * is left untouched.
 */
#include "BarPages.h"

#include "AppMessages.h"
#include "BarLightCatalogue.h"
#include "Utility.h"

namespace {

const UINT kNothingChosen = 43502;
const UINT kNothingTicked = 43503;

CString LightName(UINT nID)
{
    return GetBarLightName((int)nID);
}

} // namespace

CBarLightsPage::CBarLightsPage()
    : CWizardStepPage(IDD_WIZ_BAR_LIGHTS, 2, 1, FALSE, TRUE),
      m_lists(this, m_available, m_chosen, IDC_WIZ_BAR_ADD, IDC_WIZ_BAR_REMOVE, m_up, m_down, [this] { FillAvailable(); })
{
    // Light 3 starts both chosen and ticked, which passes ValidatePage until LoadFrom replaces the
    // two arrays.
    m_barIDs.Add(3);
    m_select.Add(3);
    // A removed light comes back only into the list of the category shown.
    m_lists.SetRefillOnRemove([this](DWORD_PTR nID) {
        CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_WIZ_BAR_CATEGORY);
        return pCategory != NULL && GetBarLightCategory((int)nID) == pCategory->GetCurSel();
    });
}

void CBarLightsPage::LoadFrom(CModeData* pData)
{
    CBarModeData* pBar = dynamic_cast<CBarModeData*>(pData);
    if (pBar == NULL)
        return;
    m_barIDs.Copy(pBar->GetBarIDs());
    m_select.Copy(pBar->GetSelect());
}

void CBarLightsPage::SetUpPage()
{
    m_available.SubclassDlgItem(IDC_WIZ_BAR_AVAILABLE, this);
    m_chosen.SubclassDlgItem(IDC_WIZ_BAR_CHOSEN, this);
    m_up.SubclassDlgItem(IDC_WIZ_BAR_UP, this);
    m_down.SubclassDlgItem(IDC_WIZ_BAR_DOWN, this);
    SetUpMoveButtons(this, m_up, m_down);
}

void CBarLightsPage::FillAvailable()
{
    CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_WIZ_BAR_CATEGORY);
    m_available.ResetContent();
    int nFirst = 0;
    // A category's lights have consecutive IDs: with nFirst 10 and nCount 4 the loop offers 10 to
    // 13, less the chosen ones. Without the combo box the category asked for is -1.
    const int nCount = GetBarCategoryLights(pCategory != NULL ? pCategory->GetCurSel() : -1, &nFirst);
    for (int i = 0; i < nCount; ++i)
    {
        const CString strName = LightName(nFirst + i);
        // The match is by display name and ignores case, so light names have to be distinct.
        if (m_chosen.FindStringExact(-1, strName) < 0)
            m_available.SetItemData(m_available.AddString(strName), (DWORD_PTR)(nFirst + i));
    }
}

void CBarLightsPage::LoadFromSettings()
{
    if (CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_WIZ_BAR_CATEGORY))
    {
        pCategory->ResetContent();
        for (int c = 0; c < BAR_CATEGORY_COUNT; ++c)
            pCategory->AddString(LoadResText(IDS_BAR_CATEGORY_FIRST + c));
        pCategory->SetCurSel(0);
    }
    // A light in no category is not listed (and dropped at finishing).
    CUIntArray ids;
    for (INT_PTR i = 0; i < m_barIDs.GetSize(); ++i)
        if (GetBarLightCategory((int)m_barIDs[i]) >= 0)
            ids.Add(m_barIDs[i]);
    m_lists.Load(ids, m_select, LightName);
    if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
        m_chosen.SetCurSel(0);
    BuildStepTab();
}

BOOL CBarLightsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_WIZ_BAR_CATEGORY && HIWORD(wParam) == CBN_SELENDOK)
    {
        FillAvailable();
        m_available.SetCurSel(m_available.GetCount() > 0 ? 0 : -1);
        if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
            m_chosen.SetCurSel(0);
        // Runs last, after the refill and both selections, so the buttons are set from the final
        // state of the lists.
        m_lists.SetAddRemoveButtons();
        return TRUE;
    }
    if (m_lists.OnCommand(wParam))
    {
        ReadLists();
        return TRUE;
    }
    // No return here: the base class still gets the tick notification.
    if (LOWORD(wParam) == IDC_WIZ_BAR_CHOSEN && HIWORD(wParam) == CLBN_CHKCHANGE)
        ReadLists();
    return CWizardStepPage::OnCommand(wParam, lParam);
}

void CBarLightsPage::ReadLists()
{
    // A page that was never opened has no list window. The arrays then keep what LoadFrom copied,
    // and SaveTo writes them back unchanged.
    if (m_chosen.GetSafeHwnd() != NULL)
        m_lists.Store(m_barIDs, m_select);
}

BOOL CBarLightsPage::ValidatePage()
{
    ReadLists();
    // An empty chosen list is reported first, since it leaves nothing to tick either.
    if (m_barIDs.GetSize() == 0)
    {
        ShowMessageId(this, kNothingChosen);
        return FALSE;
    }
    if (m_select.GetSize() == 0)
    {
        ShowMessageId(this, kNothingTicked);
        return FALSE;
    }
    return TRUE;
}

void CBarLightsPage::SaveTo(CModeData* pData)
{
    CBarModeData* pBar = dynamic_cast<CBarModeData*>(pData);
    if (pBar == NULL)
        return;
    ReadLists();
    pBar->SetBarIDs(m_barIDs);
    pBar->SetSelect(m_select);
}

void CBarLightsPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

CBarDisplayPage::CBarDisplayPage() : CWizardDisplayPageOf(IDD_WIZ_BAR_DISPLAY, 2, 2, TRUE, 1242, 1241, 1243)
{
}
