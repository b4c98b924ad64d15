/*
 * Wizard pages for the indicator mode: one edits the indicator, its span, overlay and line width,
 * the other sets up the display page through its base class. LoadFrom copies the mode data into
 * members, LoadFromSettings shows them in the controls, and OnCommand keeps the members in step
 * with the user's choices. SaveTo writes the members back without reading the controls, so a
 * change to a control must also reach its member.
 */
#include "AdvPages.h"

#include "SheetPageControls.h"
#include "Utility.h"

namespace {

// Indicator IDs run from 1 to 12, and each name is the string resource 44004 plus the ID, so ID 1
// is 44005 and ID 12 is 44016.
const int kIndicators = 12;
const UINT kIndicatorNames = 44004;

// The leading indicators of Shanghai and Shenzhen draw from the open, without the overlay.
BOOL IsLeadingIndicator(int nAdvID)
{
    return nAdvID == 11 || nAdvID == 12;
}

} // namespace

CAdvIndicatorPage::CAdvIndicatorPage()
    : CWizardStepPage(IDD_WIZ_ADV_INDICATOR, 3, 1, FALSE, TRUE), m_nAdvID(0), m_nType(2), m_nOverlap(0),
      m_nLineWidth(2)
{
}

void CAdvIndicatorPage::LoadFrom(CModeData* pData)
{
    // Mode data of another type makes the cast NULL, and the page keeps its values.
    CAdvModeData* pAdv = dynamic_cast<CAdvModeData*>(pData);
    if (pAdv == NULL)
        return;
    m_nAdvID = pAdv->GetAdvID();
    m_nType = pAdv->GetType();
    m_nLineWidth = pAdv->GetLineWidth();
    m_nOverlap = pAdv->GetOverlap();
}

void CAdvIndicatorPage::SetUpPage()
{
    // Subclassing must happen once per window; a second call while the control is attached would
    // fail MFC's checks.
    if (m_lineWidth.GetSafeHwnd() == NULL)
        m_lineWidth.SubclassDlgItem(IDC_WIZ_ADV_LINEWIDTH, this);
}

void CAdvIndicatorPage::LoadFromSettings()
{
    // 1. The indicators; one the list does not hold shows the first, and the page takes it, so
    // that finishing stores what was shown.
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_WIZ_ADV_INDICATOR);
    pList->ResetContent();
    // Selection 0 is the fallback for an ID outside the list.
    int nSel = 0;
    for (int nID = 1; nID <= kIndicators; ++nID)
    {
        const int n = pList->AddString(LoadResText(kIndicatorNames + nID));
        // The ID travels as item data, so reading it back does not depend on the position in the
        // list.
        pList->SetItemData(n, (DWORD_PTR)nID);
        if (nID == m_nAdvID)
            nSel = n;
    }
    pList->SetCurSel(nSel);
    m_nAdvID = (int)pList->GetItemData(nSel);
    // The overlay can be chosen for indicator 1 alone.
    EnableControl(this, IDC_WIZ_ADV_OVERLAP, m_nAdvID == 1);
    // 2. The span.
    const BOOL bLeading = IsLeadingIndicator(m_nAdvID);
    // A leading indicator overrides a stored span before the boxes are set, so the page shows what
    // will be saved.
    if (bLeading)
        m_nType = 2;
    EnableControl(this, IDC_WIZ_ADV_LATEST, !bLeading);
    EnableControl(this, IDC_WIZ_ADV_FROMOPEN, !bLeading);
    SetBoxCheck(this, IDC_WIZ_ADV_LATEST, m_nType == 1);
    SetBoxCheck(this, IDC_WIZ_ADV_FROMOPEN, m_nType == 2);
    // 3. The overlay.
    if (bLeading)
        m_nOverlap = 0;
    SetBoxCheck(this, IDC_WIZ_ADV_OVERLAP, m_nOverlap != 0);
    // 4. The line width.
    LoadLineWidthList(m_lineWidth, m_nLineWidth);
    BuildStepTab();
}

// Applies the same rules as LoadFromSettings after a new selection. GetCurSel is negative without
// a selection, and then nothing changes.
void CAdvIndicatorPage::OnIndicator()
{
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_WIZ_ADV_INDICATOR);
    const int nSel = pList->GetCurSel();
    if (nSel < 0)
        return;
    m_nAdvID = (int)pList->GetItemData(nSel);
    const BOOL bLeading = IsLeadingIndicator(m_nAdvID);
    EnableControl(this, IDC_WIZ_ADV_LATEST, !bLeading);
    EnableControl(this, IDC_WIZ_ADV_FROMOPEN, !bLeading);
    if (bLeading)
    {
        if (!GetBoxCheck(this, IDC_WIZ_ADV_FROMOPEN))
        {
            SetBoxCheck(this, IDC_WIZ_ADV_FROMOPEN, 1);
            SetBoxCheck(this, IDC_WIZ_ADV_LATEST, 0);
        }
        // The members are set along with the boxes, because SaveTo reads just the members.
        m_nType = 2;
        SetBoxCheck(this, IDC_WIZ_ADV_OVERLAP, 0);
        m_nOverlap = 0;
    }
    EnableControl(this, IDC_WIZ_ADV_OVERLAP, m_nAdvID == 1);
}

// Handles the page's own controls and passes other commands to the base class. If neither span box
// is checked, the type falls back to 2. Line widths start at 1 while list positions start at 0, so
// the first entry stores 1.
BOOL CAdvIndicatorPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_WIZ_ADV_INDICATOR && nCode == CBN_SELCHANGE)
        OnIndicator();
    else if (nID == IDC_WIZ_ADV_OVERLAP && nCode == BN_CLICKED)
        m_nOverlap = GetBoxCheck(this, IDC_WIZ_ADV_OVERLAP);
    else if ((nID == IDC_WIZ_ADV_LATEST || nID == IDC_WIZ_ADV_FROMOPEN) && nCode == BN_CLICKED)
        m_nType = GetBoxCheck(this, IDC_WIZ_ADV_FROMOPEN) ? 2 : GetBoxCheck(this, IDC_WIZ_ADV_LATEST) ? 1 : 2;
    else if (nID == IDC_WIZ_ADV_LINEWIDTH && nCode == CBN_SELCHANGE)
        m_nLineWidth = m_lineWidth.GetCurSel() + 1;
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

void CAdvIndicatorPage::SaveTo(CModeData* pData)
{
    CAdvModeData* pAdv = dynamic_cast<CAdvModeData*>(pData);
    if (pAdv == NULL)
        return;
    pAdv->SetAdvID(m_nAdvID);
    pAdv->SetOverlap(m_nOverlap);
    pAdv->SetType(m_nType);
    pAdv->SetLineWidth(m_nLineWidth);
}

void CAdvIndicatorPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// This page adds no behaviour of its own; the arguments configure CWizardDisplayPageOf.
CAdvDisplayPage::CAdvDisplayPage() : CWizardDisplayPageOf(IDD_WIZ_ADV_DISPLAY, 3, 2, TRUE, 1242, 1241, 1243)
{
}
