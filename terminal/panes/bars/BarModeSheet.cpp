/*
 * Edits which lights a bar pane shows by moving them between a list of one category's lights and a
 * list of chosen ones. m_lists handles the two list boxes and calls back into FillAvailable and
 * the refill test set in the constructor. LoadFromSettings fills the controls from the working
 * copy held by the sheet, and ValidatePage and StoreToSettings write back to it.
 */
#include "BarModeSheet.h"

#include "AppMessages.h"
#include "BarLightCatalogue.h"
#include "BarPaneData.h"
#include "PaneFontLists.h"
#include "SheetPageControls.h"
#include "Utility.h"

BEGIN_MESSAGE_MAP(CBarGeneralPage, CModePropertyPage)
    ON_CBN_SELENDOK(IDC_BAR_CATEGORY, OnCategory)
END_MESSAGE_MAP()

namespace {

const UINT kCategoryNames = IDS_BAR_CATEGORY_FIRST;
const UINT kNothingChosen = 43502;
const UINT kNothingTicked = 43503;

CString Caption(UINT nID)
{
    return LoadResText(GetBarCaptionID((int)nID));
}

} // namespace

CBarGeneralPage::CBarGeneralPage(CBarModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_hToolTip(NULL),
      m_lists(this, m_available, m_chosen, IDC_BAR_ADD, IDC_BAR_REMOVE, m_up, m_down, [this] { FillAvailable(); })
{
    SetSeparators({IDC_BAR_LINE});
    m_lists.SetInsertAtTop(TRUE);
    // A removed light comes back only into the list of its own category.
    m_lists.SetRefillOnRemove([this](DWORD_PTR nID) {
        CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_BAR_CATEGORY);
        int nFirst = 0;
        // With no category selected the count is 0, so the range is empty and the test below
        // fails.
        const int nCount = GetCategoryLights(pCategory != NULL ? pCategory->GetCurSel() : -1, &nFirst);
        return (int)nID >= nFirst && (int)nID < nFirst + nCount;
    });
}

int CBarGeneralPage::GetCategoryLights(int nCategory, int* pFirst)
{
    return GetBarCategoryLights(nCategory, pFirst);
}

BOOL CBarGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The controls are attached before LoadFromSettings, which fills them through these members.
    m_available.SubclassDlgItem(IDC_BAR_AVAILABLE, this);
    m_chosen.SubclassDlgItem(IDC_BAR_CHOSEN, this);
    m_up.SubclassDlgItem(IDC_BAR_UP, this);
    m_down.SubclassDlgItem(IDC_BAR_DOWN, this);
    m_hToolTip = SetUpMoveButtons(this, m_up, m_down);
    LoadFromSettings();
    return TRUE;
}

void CBarGeneralPage::FillAvailable()
{
    CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_BAR_CATEGORY);
    m_available.ResetContent();
    int nFirst = 0;
    const int nCount = GetCategoryLights(pCategory != NULL ? pCategory->GetCurSel() : -1, &nFirst);
    for (int i = 0; i < nCount; ++i)
    {
        const CString strName = Caption(nFirst + i);
        // Chosen lights are recognised by their full caption, not their number, so two lights with
        // the same caption would hide each other. The number travels as item data.
        if (m_chosen.FindStringExact(-1, strName) < 0)
            m_available.SetItemData(m_available.AddString(strName), (DWORD_PTR)(nFirst + i));
    }
}

void CBarGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd() || m_pData == NULL)
        return;
    if (CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_BAR_CATEGORY))
    {
        pCategory->ResetContent();
        for (int c = 0; c < 6; ++c)
            pCategory->AddString(LoadResText(kCategoryNames + c));
        pCategory->SetCurSel(0);
    }
    // A light in no category is not listed (and dropped by the next save).
    CUIntArray ids;
    const CUIntArray& stored = m_pData->GetBarIDs();
    for (INT_PTR i = 0; i < stored.GetSize(); ++i)
        if (GetBarKind((int)stored[i]) != 0)
            ids.Add(stored[i]);
    m_lists.Load(ids, m_pData->GetSelect(), Caption);
    if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
        m_chosen.SetCurSel(0);
    SetBoxCheck(this, IDC_BAR_SHOWTITLE, m_pData->GetShowTitle());
    LoadPaneFontLists(this, IDC_BAR_FONTSIZE, IDC_BAR_TEXTFACE, IDC_BAR_DIGITFACE, *m_pData);
}

void CBarGeneralPage::OnCategory()
{
    // Refilling empties the list and loses its selection, so the first light is selected again and
    // the add and remove buttons are updated last.
    FillAvailable();
    m_available.SetCurSel(m_available.GetCount() > 0 ? 0 : -1);
    if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
        m_chosen.SetCurSel(0);
    m_lists.SetAddRemoveButtons();
}

BOOL CBarGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The list pair sees the command first; the base page gets it only if the pair does not handle
    // it.
    return m_lists.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL CBarGeneralPage::ValidatePage()
{
    if (!GetSafeHwnd() || m_pData == NULL)
        return TRUE;
    if (m_chosen.GetCount() == 0)
    {
        ShowMessageId(this, kNothingChosen);
        return FALSE;
    }
    CUIntArray ids, ticks;
    m_lists.Store(ids, ticks);
    m_pData->SetBarIDs(ids);
    if (ticks.GetSize() == 0)
    {
        ShowMessageId(this, kNothingTicked);
        return FALSE;
    }
    return TRUE;
}

// Repeats the checks of ValidatePage without messages: with no light chosen or none ticked,
// nothing is written, so the stored ticks, title switch and fonts stay as they were.
void CBarGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd() || m_pData == NULL || m_chosen.GetCount() == 0)
        return;
    CUIntArray ids, ticks;
    m_lists.Store(ids, ticks);
    if (ticks.GetSize() == 0)
        return;
    m_pData->SetBarIDs(ids);
    m_pData->SetSelect(ticks);
    m_pData->SetShowTitle(GetBoxCheck(this, IDC_BAR_SHOWTITLE));
    SavePaneFontLists(this, IDC_BAR_FONTSIZE, IDC_BAR_TEXTFACE, IDC_BAR_DIGITFACE, *m_pData);
}

// m_data sits in the base class and is therefore built before m_general, so the page can take its
// address here.
CBarModeSheet::CBarModeSheet(CWnd* pParent)
    : CModeSheetOf("262B7523-E397-4573-9811-B45578A90449", pParent, 2), m_general(&m_data)
{
    AddPage(&m_general);
}
