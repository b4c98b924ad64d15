/*
 * Moves the news pane's settings between a working copy and the controls of two dialog pages. Each
 * page fills its controls from the copy when its dialog opens and writes them back in
 * StoreToSettings; a page whose window does not exist leaves the copy alone. The filter page also
 * holds its own list reference, a filter from the quote-data manager and two check trees. The
 * trees use records of that filter, so they must release them before the filter is reset and when
 * the page closes.
 */
#include "NewsModeSheet.h"

#include "AppMessages.h"
#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "SheetListName.h"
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
    // This number is the same as kFilterCat. The two controls sit on different dialogs, and each
    // page looks up only its own.
    kShowTitle = 1182,
    kFilterSymbol = 1183,
    kListName = 1122,
    kChooseList = 1102,
    // The provider and category boxes need adjacent IDs, because the filter page's message map
    // handles them as one range.
    kFilterProvider = 1181,
    kFilterCat = 1182,
    kProviders = 1201,
    kCategories = 1202,
};

COVSymbolListMgr* ListMgr()
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL ? pData->GetSymbolListMgr() : NULL;
}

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
    LoadFromSettings();
    return TRUE;
}

void CNewsGeneralPage::EnableSpeed()
{
    // Marquee enables the speed list and either table type disables it. With no button ticked the
    // list stays as it is.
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
    {
        // Loading can run more than once on the same dialog, so old entries go first; otherwise
        // the three speeds would pile up.
        pCombo->ResetContent();
        for (const char* psz : {"快", "中", "慢"})
            pCombo->AddString(psz);
        // Speed 1 selects entry 0 and speed 3 selects entry 2. Any other value falls on the middle
        // entry.
        pCombo->SetCurSel(m_pData->GetSpeed() == 1 ? 0 : m_pData->GetSpeed() == 3 ? 2 : 1);
    }
    // The digit face is not the page's.
    LoadPaneFontLists(this, kFontSize, kTextFace, 0, *m_pData);
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle() != 0);
    EnableSpeed();
}

void CNewsGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    // The detail flag follows the type: only type 2 sets it. If no button is ticked, both keep
    // their old values.
    if (GetBoxCheck(this, kTypeTable))
    {
        m_pData->SetType(1);
        m_pData->SetShowDetailWnd(0);
    }
    else if (GetBoxCheck(this, kTypeDetail))
    {
        m_pData->SetType(2);
        m_pData->SetShowDetailWnd(1);
    }
    else if (GetBoxCheck(this, kTypeMarquee))
    {
        m_pData->SetType(3);
        m_pData->SetShowDetailWnd(0);
    }
    const int nSel = (int)SendDlgItemMessage(kSpeed, CB_GETCURSEL);
    // This reverses the mapping used on loading: entry 0 stores 1 and entry 1 stores 2. Anything
    // else stores 3, including -1 for no selection.
    m_pData->SetSpeed(nSel == 0 ? 1 : nSel == 1 ? 2 : 3);
    SavePaneFontLists(this, kFontSize, kTextFace, 0, *m_pData);
    m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
}

void CNewsGeneralPage::OnType()
{
    EnableSpeed();
}

// The filter page.

BEGIN_MESSAGE_MAP(CNewsFilterPage, CModePropertyPage)
    ON_BN_CLICKED(kChooseList, OnChooseList)
    ON_CONTROL_RANGE(BN_CLICKED, kFilterProvider, kFilterCat, OnFilterBox)
    ON_MESSAGE(CTN_CHECKCHANGED, OnTreeChecked)
END_MESSAGE_MAP()

CNewsFilterPage::CNewsFilterPage(CNewsModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CNewsFilterPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The trees must know their controls before LoadFromSettings fills them.
    m_trees.Attach(this, kProviders, kCategories, kFilterProvider, kFilterCat);
    LoadFromSettings();
    return TRUE;
}

void CNewsFilterPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    SetBoxCheck(this, kFilterSymbol, m_pData->GetFilterSymbol() != 0);
    // The reference is edited in m_ref and reaches the settings only through StoreToSettings.
    m_ref = m_pData->GetWatchListID();
    SetDlgItemText(kListName, GetFilterListName(ListMgr(), m_ref));
    // The trees let go of the copies of the old filter before it is filled again.
    m_trees.Release();
    m_filter.Reset();
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->GetNewsFilter(&m_filter);
    SetBoxCheck(this, kFilterProvider, m_pData->GetFilterProvider() != 0);
    m_trees.FillProviders(m_filter, m_pData->GetProviders());
    SetBoxCheck(this, kFilterCat, m_pData->GetFilterCat() != 0);
    m_trees.FillCategories(m_filter, m_pData->GetCategories());
}

BOOL CNewsFilterPage::ValidatePage()
{
    if (!GetSafeHwnd())
        return TRUE;
    // CheckChosen answers with the ID of a message to show, or 0 when the choice is complete.
    const UINT nMessage = m_trees.CheckChosen();
    if (nMessage == 0)
        return TRUE;
    ShowMessageId(this, nMessage);
    // The failing page may be hidden behind the other one, so it is brought to the front.
    if (CPropertySheet* pSheet = dynamic_cast<CPropertySheet*>(GetParentSheet()))
        pSheet->SetActivePage(this);
    return FALSE;
}

void CNewsFilterPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetFilterSymbol(GetBoxCheck(this, kFilterSymbol));
    m_pData->SetWatchList(m_ref);
    m_pData->SetFilterProvider(GetBoxCheck(this, kFilterProvider));
    CStringArray ids;
    m_trees.GetChosenProviders(ids);
    m_pData->SetProviders(ids);
    m_pData->SetFilterCat(GetBoxCheck(this, kFilterCat));
    m_trees.GetChosenCategories(ids);
    m_pData->SetCategories(ids);
}

BOOL CNewsFilterPage::OnApply()
{
    // If the base class refuses, the page stays open and still needs its tree records, so they are
    // kept.
    if (!CModePropertyPage::OnApply())
        return FALSE;
    m_trees.Release();
    return TRUE;
}

void CNewsFilterPage::OnCancel()
{
    m_trees.Release();
    CModePropertyPage::OnCancel();
}

void CNewsFilterPage::OnChooseList()
{
    // A cancelled picker leaves the reference, the name and the box untouched.
    if (!PickSheetList(this, ListMgr(), 0, m_ref))
        return;
    SetDlgItemText(kListName, GetFilterListName(ListMgr(), m_ref));
    // Picking a list implies filtering by it, so the box is ticked for the user.
    SetBoxCheck(this, kFilterSymbol, 1);
}

void CNewsFilterPage::OnFilterBox(UINT nID)
{
    m_trees.OnFilterBoxClicked(nID);
}

LRESULT CNewsFilterPage::OnTreeChecked(WPARAM wParam, LPARAM lParam)
{
    m_trees.OnTreeChecked(wParam, lParam);
    return 0;
}

// The sheet.

CNewsModeSheet::CNewsModeSheet(CWnd* pParent)
    : CModeSheetOf("0C61C97E-AFA5-45a1-81C1-86AAB17840AC", pParent, 11), m_general(&m_data), m_filter(&m_data)
{
    // Both pages point at the sheet's m_data, which is a base class member and so outlives them.
    // The order of the pages must match the order of the keys below.
    AddPage(&m_general);
    AddPage(&m_filter);
    SetPageKeys({"(&G)", "(&R)"});
}
