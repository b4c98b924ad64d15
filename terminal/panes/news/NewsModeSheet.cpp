#include "NewsModeSheet.h"

#include "PaneFontLists.h"
#include "SheetPageControls.h"

namespace {

enum
{
    kLine1 = 1141,
    kLine2 = 1142,
    kTypeMarquee = 1161,
    kTypeTable = 1162,
    kTypeDetail = 1163,
    kTextFace = 1241,
    kFontSize = 1242,
    kSpeed = 1243,
    kDigitFace = 1245,  // hidden: the page edits the text face only
    kShowTitle = 1182,
    kFilterSymbol = 1183,
    kFilterProvider = 1181,
    kFilterCat = 1182,
};

} // namespace

// The general page.

BEGIN_MESSAGE_MAP(CNewsGeneralPage, CModePropertyPage)
    ON_BN_CLICKED(kTypeMarquee, OnType)
    ON_BN_CLICKED(kTypeTable, OnType)
    ON_BN_CLICKED(kTypeDetail, OnType)
END_MESSAGE_MAP()

CNewsGeneralPage::CNewsGeneralPage(CNewsModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kLine1, kLine2});
}

BOOL CNewsGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        for (const char* psz : {"快", "中", "慢"})
            pCombo->AddString(psz);
    LoadFromSettings();
    return TRUE;
}

void CNewsGeneralPage::EnableSpeed()
{
    if (GetBoxCheck(this, kTypeMarquee))
        EnableControl(this, kSpeed, TRUE);
    else if (GetBoxCheck(this, kTypeTable) || GetBoxCheck(this, kTypeDetail))
        EnableControl(this, kSpeed, FALSE);
}

void CNewsGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    const int nType = m_pData->GetType();
    SetBoxCheck(this, kTypeTable, nType == 1);
    SetBoxCheck(this, kTypeDetail, nType == 2);
    SetBoxCheck(this, kTypeMarquee, nType == 3);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        pCombo->SetCurSel(m_pData->GetSpeed() == 1 ? 0 : m_pData->GetSpeed() == 3 ? 2 : 1);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle() != 0);
    EnableSpeed();
}

void CNewsGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    if (GetBoxCheck(this, kTypeTable))
        m_pData->SetType(1);
    else if (GetBoxCheck(this, kTypeDetail))
        m_pData->SetType(2);
    else if (GetBoxCheck(this, kTypeMarquee))
        m_pData->SetType(3);
    m_pData->SetShowDetailWnd(m_pData->GetType() == 2 ? 1 : 0);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetSpeed(pCombo->GetCurSel() + 1);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
}

void CNewsGeneralPage::OnType()
{
    EnableSpeed();
}

// The filter page.

CNewsFilterPage::CNewsFilterPage(CNewsModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CNewsFilterPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    LoadFromSettings();
    return TRUE;
}

void CNewsFilterPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    SetBoxCheck(this, kFilterSymbol, m_pData->GetFilterSymbol() != 0);
    SetBoxCheck(this, kFilterProvider, m_pData->GetFilterProvider() != 0);
    SetBoxCheck(this, kFilterCat, m_pData->GetFilterCat() != 0);
}

void CNewsFilterPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetFilterSymbol(GetBoxCheck(this, kFilterSymbol));
    m_pData->SetFilterProvider(GetBoxCheck(this, kFilterProvider));
    m_pData->SetFilterCat(GetBoxCheck(this, kFilterCat));
}

// The sheet.

CNewsModeSheet::CNewsModeSheet(CWnd* pParent)
    : CModeSheetOf("0C61C97E-AFA5-45a1-81C1-86AAB17840AC", pParent, 11), m_general(&m_data), m_filter(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_filter);
    SetPageKeys({"(&G)", "(&R)"});
}
