/*
 * Ties the controls of the breadth settings page to a working copy of the pane's settings.
 * LoadFromSettings fills the controls from the copy, and the click and selection handlers write
 * single values back as the user changes them. The line width has no handler and reaches the copy
 * in StoreToSettings. Indicators 11 and 12 force the type to 2 and the overlay off, and the
 * overlay can be chosen for indicator 1 alone. The sheet passes the address of its inherited
 * m_data to the page, so both work on one object.
 */
#include "AdvModeSheet.h"

#include "AdvPaneData.h"
#include "FontSizeCombo.h"
#include "PaneFontLists.h"
#include "SheetPageControls.h"

BEGIN_MESSAGE_MAP(CAdvGeneralPage, CModePropertyPage)
    ON_CBN_SELCHANGE(IDC_ADV_INDICATOR, OnIndicator)
    ON_BN_CLICKED(IDC_ADV_LATEST, OnType)
    ON_BN_CLICKED(IDC_ADV_FROMOPEN, OnType)
    ON_BN_CLICKED(IDC_ADV_OVERLAP, OnOverlap)
    ON_BN_CLICKED(IDC_ADV_SHOWTITLE, OnShowTitle)
    ON_CBN_SELCHANGE(IDC_ADV_FONTSIZE, OnFontSize)
END_MESSAGE_MAP()

namespace {

// IDs run from 1 to this number without gaps: it bounds the list, the caption string IDs and the
// check in OnDefaultsTaken.
const int kIndicators = 12;

// The leading indicators of Shanghai and Shenzhen have neither a drawing type nor an overlay.
BOOL IsLeadingIndicator(int nAdvID)
{
    return nAdvID == 11 || nAdvID == 12;
}

} // namespace

// Keeps the pointer without owning it; when it is null, loading, storing and each handler return
// without touching the settings.
CAdvGeneralPage::CAdvGeneralPage(CAdvModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({IDC_ADV_LINE});
}

void CAdvGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CModePropertyPage::DoDataExchange(pDX);
    // DoDataExchange runs again at each UpdateData, but the combo box can be subclassed just once.
    if (m_lineWidth.GetSafeHwnd() == NULL)
        DDX_Control(pDX, IDC_ADV_LINEWIDTH, m_lineWidth);
}

BOOL CAdvGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // Comes after the base call, whose data exchange attaches m_lineWidth; the load then fills
    // that combo box.
    LoadFromSettings();
    return TRUE;
}

void CAdvGeneralPage::LoadFromSettings()
{
    // A property page gets its window when it is first shown. A call before that finds no
    // controls, and OnInitDialog loads them later.
    if (GetSafeHwnd() == NULL || m_pData == NULL)
        return;
    // 1. and 5. The font lists.
    LoadPaneFontLists(this, IDC_ADV_FONTSIZE, IDC_ADV_TEXTFACE, IDC_ADV_DIGITFACE, *m_pData);
    // 2. The indicators, the one shown selected (the first when none is).
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_ADV_INDICATOR);
    pList->ResetContent();
    int nSel = 0;
    for (int nID = 1; nID <= kIndicators; ++nID)
    {
        CString strName;
        strName.LoadString(IDS_ADV_CAPTION_BASE + nID);
        const int n = pList->AddString(strName);
        // The ID is stored with the row, so OnIndicator need not derive it from the row's
        // position.
        pList->SetItemData(n, (DWORD_PTR)nID);
        if (nID == m_pData->GetAdvID())
            nSel = n;
    }
    pList->SetCurSel(nSel);
    GetDlgItem(IDC_ADV_OVERLAP)->EnableWindow(pList->GetItemData(nSel) == 1);
    // 3. The drawing type.
    int nType = m_pData->GetType();
    const BOOL bLeading = IsLeadingIndicator(m_pData->GetAdvID());
    if (bLeading)
    {
        // The forced type 2 stays in the local variable and sets the radio buttons, while the
        // overlay is cleared in the copy itself.
        nType = 2;
        m_pData->SetOverlap(0);
    }
    GetDlgItem(IDC_ADV_LATEST)->EnableWindow(!bLeading);
    GetDlgItem(IDC_ADV_FROMOPEN)->EnableWindow(!bLeading);
    CheckDlgButton(IDC_ADV_LATEST, nType == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ADV_FROMOPEN, nType == 2 ? BST_CHECKED : BST_UNCHECKED);
    // 4. Title and overlay.
    CheckDlgButton(IDC_ADV_SHOWTITLE, m_pData->GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ADV_OVERLAP, m_pData->GetOverlap() ? BST_CHECKED : BST_UNCHECKED);
    // 6. The line widths.
    LoadLineWidthList(m_lineWidth, m_pData->GetLineWidth());
}

void CAdvGeneralPage::OnIndicator()
{
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_ADV_INDICATOR);
    const int nSel = pList->GetCurSel();
    if (nSel < 0 || m_pData == NULL)
        return;
    const int nID = (int)pList->GetItemData(nSel);
    m_pData->SetAdvID(nID);
    if (IsLeadingIndicator(nID))
    {
        for (UINT n : {IDC_ADV_LATEST, IDC_ADV_FROMOPEN, IDC_ADV_OVERLAP})
            GetDlgItem(n)->EnableWindow(FALSE);
        if (!IsDlgButtonChecked(IDC_ADV_FROMOPEN))
        {
            CheckDlgButton(IDC_ADV_FROMOPEN, BST_CHECKED);
            CheckDlgButton(IDC_ADV_LATEST, BST_UNCHECKED);
            // CheckDlgButton sends no BN_CLICKED, so the handler is called directly to write type
            // 2.
            OnType();
        }
        if (IsDlgButtonChecked(IDC_ADV_OVERLAP))
        {
            CheckDlgButton(IDC_ADV_OVERLAP, BST_UNCHECKED);
            m_pData->SetOverlap(0);
        }
    }
    else
    {
        for (UINT n : {IDC_ADV_LATEST, IDC_ADV_FROMOPEN, IDC_ADV_OVERLAP})
            GetDlgItem(n)->EnableWindow(TRUE);
    }
    // Narrows what the loop above enabled: for indicator 5 the type buttons stay enabled and the
    // overlay box is disabled again.
    GetDlgItem(IDC_ADV_OVERLAP)->EnableWindow(nID == 1);
}

void CAdvGeneralPage::OnType()
{
    if (m_pData == NULL)
        return;
    if (IsDlgButtonChecked(IDC_ADV_FROMOPEN))
        m_pData->SetType(2);
    else if (IsDlgButtonChecked(IDC_ADV_LATEST))
        m_pData->SetType(1);
}

void CAdvGeneralPage::OnOverlap()
{
    if (m_pData != NULL)
        m_pData->SetOverlap(IsDlgButtonChecked(IDC_ADV_OVERLAP) ? 1 : 0);
}

void CAdvGeneralPage::OnShowTitle()
{
    if (m_pData != NULL)
        m_pData->SetShowTitle(IsDlgButtonChecked(IDC_ADV_SHOWTITLE) ? 1 : 0);
}

void CAdvGeneralPage::OnFontSize()
{
    if (m_pData != NULL)
        m_pData->SetFontSize(GetComboFontSize((CComboBox*)GetDlgItem(IDC_ADV_FONTSIZE)));
}

void CAdvGeneralPage::StoreToSettings()
{
    if (GetSafeHwnd() == NULL || m_pData == NULL)
        return;
    // Row 0 stands for width 1, so row 2 stores 3; without a selection the stored width stays.
    if (m_lineWidth.GetSafeHwnd() != NULL && m_lineWidth.GetCurSel() >= 0)
        m_pData->SetLineWidth(m_lineWidth.GetCurSel() + 1);
    SavePaneFontLists(this, IDC_ADV_FONTSIZE, IDC_ADV_TEXTFACE, IDC_ADV_DIGITFACE, *m_pData);
}

// m_data belongs to the base class and is constructed before m_general takes its address.
CAdvModeSheet::CAdvModeSheet(CWnd* pParent)
    : CModeSheetOf("ACEA367F-CC39-4df6-B2A6-B5912269885E", pParent, 3), m_general(&m_data)
{
    AddPage(&m_general);
}

void CAdvModeSheet::OnDefaultsTaken(CModeData& copy)
{
    CAdvModeData* pData = dynamic_cast<CAdvModeData*>(&copy);
    // IDs 0 and 13 are replaced, 1 and 12 are kept; settings of another class fail the cast and
    // stay as they are.
    if (pData != NULL && (pData->GetAdvID() < 1 || pData->GetAdvID() > kIndicators))
    {
        pData->SetAdvID(1);
        pData->SetType(1);
    }
}
