/*
 * Two wizard pages edit the settings of mode 11: the form, speed, fonts and title on one, the
 * symbol list and the provider and category filters on the other. LoadFrom copies mode data into
 * members, LoadFromSettings shows these in the controls, OnCommand follows the user and SaveTo
 * writes back; StoreToSettings is SaveTo on the page's own data. Data of another kind fails the
 * dynamic_cast and is left alone. The provider and category switches are read from their boxes in
 * ValidatePage, so it must run before SaveTo for a changed box to count.
 */
#include "NewsPages.h"

#include "AppMessages.h"
#include "CheckTreeCtrl.h"
#include "QuoteDataMgr.h"
#include "SheetListName.h"
#include "SheetPageControls.h"

namespace {

const int kMode = 11;
const UINT kSeparator = 1142;

} // namespace

// ---- 283: the display form, fonts and title.

CNewsStylePage::CNewsStylePage()
    : CWizardStepPage(IDD_WIZ_NEWS_STYLE, kMode, 1, FALSE, TRUE), m_nType(1), m_nDetail(0), m_nSpeed(2),
      m_nShowTitle(1)
{
    SetFontRow(1242, 1241, 0);
    SetSeparators({kSeparator});
}

void CNewsStylePage::LoadFrom(CModeData* pData)
{
    CNewsModeData* pNews = dynamic_cast<CNewsModeData*>(pData);
    if (pNews == NULL)
        return;
    LoadFontSet(*pNews);
    m_nSpeed = pNews->GetSpeed();
    m_nType = pNews->GetType();
    m_nDetail = pNews->GetShowDetailWnd();
    m_nShowTitle = pNews->GetShowTitle();
}

void CNewsStylePage::ApplyRadios()
{
    // Type and detail switch change together, so detail is 1 with type 2 and 0 with types 1 and 3.
    // With no radio checked, as after loading a type outside 1-3, both keep their loaded values.
    if (GetBoxCheck(this, IDC_WIZ_NEWS_TABLE))
        m_nType = 1, m_nDetail = 0;
    else if (GetBoxCheck(this, IDC_WIZ_NEWS_DETAIL))
        m_nType = 2, m_nDetail = 1;
    else if (GetBoxCheck(this, IDC_WIZ_NEWS_MARQUEE))
        m_nType = 3, m_nDetail = 0;
    else
        return;
    EnableControl(this, IDC_WIZ_NEWS_SPEED, m_nType == 3);
}

void CNewsStylePage::LoadFromSettings()
{
    FillFontRow();
    SetBoxCheck(this, IDC_WIZ_NEWS_TABLE, m_nType == 1);
    SetBoxCheck(this, IDC_WIZ_NEWS_DETAIL, m_nType == 2);
    SetBoxCheck(this, IDC_WIZ_NEWS_MARQUEE, m_nType == 3);
    if (CComboBox* pSpeed = (CComboBox*)GetDlgItem(IDC_WIZ_NEWS_SPEED))
    {
        // Emptied first, as a second fill would double the entries. Their order matters: OnCommand
        // stores the position plus 1 as the speed.
        pSpeed->ResetContent();
        for (const char* psz : {"快", "中", "慢"})
            pSpeed->AddString(psz);
        // A speed outside 1-3 shows as the middle one and stays as it is.
        pSpeed->SetCurSel(m_nSpeed == 1 ? 0 : m_nSpeed == 3 ? 2 : 1);
    }
    SetBoxCheck(this, IDC_WIZ_NEWS_TITLE, m_nShowTitle != 0);
    BuildStepTab();
    // Runs after the radios are set, since it reads them. It also brings a loaded detail switch in
    // line with the type: type 2 with detail 0 becomes detail 1.
    ApplyRadios();
}

BOOL CNewsStylePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == BN_CLICKED && (nID == IDC_WIZ_NEWS_TABLE || nID == IDC_WIZ_NEWS_DETAIL || nID == IDC_WIZ_NEWS_MARQUEE))
    {
        ApplyRadios();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDC_WIZ_NEWS_TITLE)
    {
        m_nShowTitle = GetBoxCheck(this, nID);
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nID == IDC_WIZ_NEWS_SPEED)
    {
        const int n = (int)SendDlgItemMessage(nID, CB_GETCURSEL);
        // CB_GETCURSEL gives -1 without a selection; the speed then stays.
        if (n >= 0 && n <= 2)
            m_nSpeed = n + 1;
        return TRUE;
    }
    return CWizardStepPage::OnCommand(wParam, lParam);
}

void CNewsStylePage::SaveTo(CModeData* pData)
{
    CNewsModeData* pNews = dynamic_cast<CNewsModeData*>(pData);
    if (pNews == NULL)
        return;
    pNews->SetType(m_nType);
    pNews->SetShowDetailWnd(m_nDetail);
    pNews->SetSpeed(m_nSpeed);
    SaveFontSet(*pNews);
    pNews->SetShowTitle(m_nShowTitle);
}

void CNewsStylePage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 284: the symbol list, providers and categories.

BEGIN_MESSAGE_MAP(CNewsSourcePage, CWizardStepPage)
    ON_MESSAGE(CTN_CHECKCHANGED, OnTreeOrTab)
END_MESSAGE_MAP()

CNewsSourcePage::CNewsSourcePage()
    : CWizardStepPage(IDD_WIZ_NEWS_SOURCE, kMode, 2, TRUE, FALSE), m_nFilterSymbol(0), m_nFilterProvider(0),
      m_nFilterCat(0)
{
}

void CNewsSourcePage::LoadFrom(CModeData* pData)
{
    CNewsModeData* pNews = dynamic_cast<CNewsModeData*>(pData);
    if (pNews == NULL)
        return;
    // The arrays are copied, so changes on the page reach the mode data through SaveTo and not
    // before.
    m_ref = pNews->GetWatchListID();
    m_providers.Copy(pNews->GetProviders());
    m_categories.Copy(pNews->GetCategories());
    m_nFilterSymbol = pNews->GetFilterSymbol();
    m_nFilterProvider = pNews->GetFilterProvider();
    m_nFilterCat = pNews->GetFilterCat();
}

void CNewsSourcePage::SetUpPage()
{
    m_trees.Attach(this, IDC_WIZ_NEWS_PROVIDERS, IDC_WIZ_NEWS_CATEGORIES, IDC_WIZ_NEWS_FILTERPROVIDER,
                   IDC_WIZ_NEWS_FILTERCAT);
}

void CNewsSourcePage::LoadFromSettings()
{
    // The trees let go of the copies of the old filter before it is filled again.
    m_trees.Release();
    SetBoxCheck(this, IDC_WIZ_NEWS_FILTERSYMBOL, m_nFilterSymbol != 0);
    SetDlgItemText(IDC_WIZ_NEWS_LISTNAME, GetFilterListName(GetSheetListMgr(), m_ref));
    // Without a quote data manager the trees are filled from the filter as Reset leaves it.
    m_filter.Reset();
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->GetNewsFilter(&m_filter);
    SetBoxCheck(this, IDC_WIZ_NEWS_FILTERPROVIDER, m_nFilterProvider != 0);
    m_trees.FillProviders(m_filter, m_providers);
    SetBoxCheck(this, IDC_WIZ_NEWS_FILTERCAT, m_nFilterCat != 0);
    m_trees.FillCategories(m_filter, m_categories);
    BuildStepTab();
}

LRESULT CNewsSourcePage::OnTreeOrTab(WPARAM wParam, LPARAM lParam)
{
    // For a tree wParam is its control ID. Otherwise the message is passed on as a mouse click,
    // with x in the low word of lParam and y in the high word.
    if (wParam == IDC_WIZ_NEWS_PROVIDERS || wParam == IDC_WIZ_NEWS_CATEGORIES)
        m_trees.OnTreeChecked(wParam, lParam);
    else
        OnLButtonDown((UINT)wParam, CPoint((DWORD)lParam));
    return 0;
}

BOOL CNewsSourcePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    switch (nID)
    {
    case IDC_WIZ_NEWS_CHOOSELIST:
        // A chosen list also switches the symbol filter on.
        if (PickSheetList(this, GetSheetListMgr(), 0, m_ref))
        {
            SetDlgItemText(IDC_WIZ_NEWS_LISTNAME, GetFilterListName(GetSheetListMgr(), m_ref));
            SetBoxCheck(this, IDC_WIZ_NEWS_FILTERSYMBOL, 1);
            // SaveTo reads this member and not the box, so both are set.
            m_nFilterSymbol = 1;
        }
        return TRUE;
    case IDC_WIZ_NEWS_FILTERSYMBOL:
        m_nFilterSymbol = GetBoxCheck(this, nID);
        return TRUE;
    case IDC_WIZ_NEWS_FILTERPROVIDER:
    case IDC_WIZ_NEWS_FILTERCAT:
        // The two switch members are not touched here; ValidatePage takes them from the boxes.
        m_trees.OnFilterBoxClicked(nID);
        return TRUE;
    default:
        return CWizardStepPage::OnCommand(wParam, lParam);
    }
}

BOOL CNewsSourcePage::ValidatePage()
{
    const UINT nMessage = m_trees.CheckChosen();
    // With a message to show, both switches become 0 while the boxes stay as they are; the next
    // call that passes reads them again.
    m_nFilterProvider = nMessage == 0 && GetBoxCheck(this, IDC_WIZ_NEWS_FILTERPROVIDER);
    m_nFilterCat = nMessage == 0 && GetBoxCheck(this, IDC_WIZ_NEWS_FILTERCAT);
    if (nMessage == 0)
        return TRUE;
    ShowMessageId(this, nMessage);
    return FALSE;
}

void CNewsSourcePage::SaveTo(CModeData* pData)
{
    CNewsModeData* pNews = dynamic_cast<CNewsModeData*>(pData);
    if (pNews == NULL)
        return;
    pNews->SetFilterSymbol(m_nFilterSymbol);
    pNews->SetWatchList(m_ref);
    pNews->SetFilterProvider(m_nFilterProvider);
    CStringArray ids;
    // Without a window there are no trees to read, so a page that was never created writes back
    // the codes it loaded.
    if (GetSafeHwnd() != NULL)
    {
        m_trees.GetChosenProviders(ids);
        m_providers.Copy(ids);
        m_trees.GetChosenCategories(ids);
        m_categories.Copy(ids);
    }
    pNews->SetProviders(m_providers);
    pNews->SetFilterCat(m_nFilterCat);
    pNews->SetCategories(m_categories);
}

void CNewsSourcePage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}
