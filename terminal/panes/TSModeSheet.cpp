/*
 * Edits the mode settings of the TS pane on two property pages, one for layout, speed and fonts
 * and one for the symbol ID and name fields. Both pages point at the sheet's single m_data, so
 * what either one stores lands in the same object. Each page fills its lists, loads the settings
 * into its controls and writes them back in OnOK. A file-wide hook can replace the modal loop.
 */
#include "TSModeSheet.h"

#include "PaneFontLists.h"
#include "Utility.h"

namespace
{
CTSModeSheet::ModalHook g_pfnHook = NULL;

// Controls of page 307.
enum
{
    kLockSymbol = 1181,
    kShowTitle = 1182,
    kShowHeader = 1183,
    kShowUpDown = 1184,
    kMarquee = 1161,
    kTable = 1162,
    kTextFace = 1241,
    kSpeed = 1242,
    kFontSize = 1243,
    kColumns = 1244,
    kDigitFace = 1245
};
// Controls of page 308.
enum
{
    // These numbers repeat IDs of page 307. That works because each page looks up controls among
    // its own children only.
    kShowID = 1181,
    kShowName = 1182,
    kNameKind = 1241
};
const char* const kSpeeds[] = {"快", "中", "慢"};
// The name kinds' captions: 商品, 中文簡稱, 中文全名, 英文簡稱, 英文全名.
const UINT kNameCaptions[] = {42003, 42014, 42015, 42016, 42017};

void Check(CWnd* pPage, int nID, int nValue)
{
    ((CButton*)pPage->GetDlgItem(nID))->SetCheck(nValue ? BST_CHECKED : BST_UNCHECKED);
}

int Checked(CWnd* pPage, int nID)
{
    CButton* pButton = (CButton*)pPage->GetDlgItem(nID);
    // A control missing from the page reads as unchecked.
    return pButton != NULL && pButton->GetCheck() == BST_CHECKED ? 1 : 0;
}
}

CTSGeneralPage::CTSGeneralPage(CTSModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CTSGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        for (const char* psz : kSpeeds)
            pCombo->AddString(psz);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        for (int i = 1; i <= 5; ++i)
        {
            CString s;
            s.Format("%d", i);
            pCombo->AddString(s);
        }
    // Loading comes last because it selects entries in the lists filled above.
    LoadFromSettings();
    return TRUE;
}

void CTSGeneralPage::LoadFromSettings()
{
    // Settings can be loaded while the page has no window; OnInitDialog then brings them into the
    // controls later.
    if (!GetSafeHwnd())
        return;
    Check(this, kLockSymbol, m_pData->GetLockSymbol());
    Check(this, kShowTitle, m_pData->GetShowTitle());
    Check(this, kShowHeader, m_pData->GetShowHeader());
    Check(this, kShowUpDown, m_pData->GetShowUpDownSymbol());
    CheckRadioButton(kMarquee, kTable, m_pData->GetType() == 2 ? kMarquee : kTable);
    // The stored number is sorted into three bands: up to 1 selects the first entry, 2 to 4 the
    // second, 5 and above the third.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        pCombo->SetCurSel(m_pData->GetMarqueeData() <= 1 ? 0 : m_pData->GetMarqueeData() >= 5 ? 2 : 1);
    // Column counts 1 to 5 sit at positions 0 to 4; a count outside that range shows as 1.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        pCombo->SetCurSel(m_pData->GetColumn() >= 1 && m_pData->GetColumn() <= 5 ? m_pData->GetColumn() - 1 : 0);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CTSGeneralPage::StoreToSettings()
{
    // MFC creates a property page's window when the page is first shown. Without a window there
    // are no controls to read, and the settings stay as they were.
    if (!GetSafeHwnd())
        return;
    m_pData->SetLockSymbol(Checked(this, kLockSymbol));
    m_pData->SetShowTitle(Checked(this, kShowTitle));
    m_pData->SetShowHeader(Checked(this, kShowHeader));
    m_pData->SetShowUpDownSymbol(Checked(this, kShowUpDown));
    m_pData->SetType(Checked(this, kMarquee) ? 2 : 1);
    // Positions 0, 1 and 2 are stored as 0, 3 and 6, one value inside each band used for loading,
    // so a saved choice comes back as the same entry. A stored 4 is shown as the second entry and
    // becomes 3 on saving. With nothing selected the old value remains.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetMarqueeData(pCombo->GetCurSel() * 3);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetColumn(pCombo->GetCurSel() + 1);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CTSGeneralPage::OnOK()
{
    StoreToSettings();
    CModePropertyPage::OnOK();
}

CTSQuoteFieldPage::CTSQuoteFieldPage(CTSModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CTSQuoteFieldPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kNameKind))
        for (UINT nCaption : kNameCaptions)
            pCombo->AddString(LoadResText(nCaption));
    LoadFromSettings();
    return TRUE;
}

void CTSQuoteFieldPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    Check(this, kShowID, m_pData->GetShowSymbolIDField());
    Check(this, kShowName, m_pData->GetShowSymbolnNameField());
    // Positions and stored values are equal here; a number outside 0 to 4 falls back to the first
    // caption.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kNameKind))
        pCombo->SetCurSel(m_pData->GetNameField() >= 0 && m_pData->GetNameField() <= 4 ? m_pData->GetNameField() : 0);
}

void CTSQuoteFieldPage::StoreToSettings()
{
    // This page is the second one, so the user may press OK without having opened it; its fields
    // must then keep their values.
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowSymbolIDField(Checked(this, kShowID));
    m_pData->SetShowSymbolnNameField(Checked(this, kShowName));
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kNameKind))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetNameField(pCombo->GetCurSel());
}

void CTSQuoteFieldPage::OnOK()
{
    StoreToSettings();
    CModePropertyPage::OnOK();
}

CTSModeSheet::CTSModeSheet(CWnd* pParent)
    : CModePropertySheet("D1BFAC37-51B6-4d57-A79A-69FC5EF07F99", pParent, 5), m_general(&m_data), m_fields(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_fields);
}

CTSModeSheet::ModalHook CTSModeSheet::SetModalHook(ModalHook pfn)
{
    // The caller receives the hook it replaces and can put it back when finished.
    ModalHook pOld = g_pfnHook;
    g_pfnHook = pfn;
    return pOld;
}

INT_PTR CTSModeSheet::DoModal()
{
    // The hook gets the sheet itself, and its return value is passed on as the dialog result.
    if (g_pfnHook)
        return g_pfnHook(*this);
    return CModePropertySheet::DoModal();
}
