/*
 * Three wizard pages edit the option settings of mode 6: the product, the display and the columns.
 * The first two copy the mode data into members in LoadFrom and write these back in SaveTo. The
 * column page keeps no copy: its lists are filled from the page's own mode data and read again on
 * saving. Validation guards the rotation seconds and asks for at least one field.
 */
#include "OptionPages.h"

#include "AppMessages.h"
#include "ChosenListPair.h"
#include "SheetPageControls.h"

#include <mbstring.h>

namespace {

const int kMinSeconds = 3, kMaxSeconds = 180;
const UINT kNoField = 43524;

// NULL for a null pointer and for data of another kind, so each caller tests the result before
// use.
COptionModeData* OptionData(CModeData* pData)
{
    return dynamic_cast<COptionModeData*>(pData);
}

} // namespace

// ---- 265: the option product.

COptionSymbolPage::COptionSymbolPage()
    : CWizardStepPage(IDD_WIZ_OPTION_SYMBOL, 6, 1, FALSE, TRUE), m_bKnown(FALSE)
{
}

void COptionSymbolPage::LoadFrom(CModeData* pData)
{
    // An empty symbol takes the first product's first member here.
    if (COptionModeData* pOption = OptionData(pData))
        m_bKnown = pOption->GetActiveSymbol(m_strSymbol);
}

void COptionSymbolPage::LoadFromSettings()
{
    // Kept parallel to the product box: entry i is the symbol that item i stands for. Both are
    // emptied and filled together.
    m_entries.clear();
    CComboBox* pProducts = (CComboBox*)GetDlgItem(IDC_WIZ_OPTION_PRODUCT);
    if (pProducts != NULL)
    {
        pProducts->ResetContent();
        // A lambda passed as a plain callback can't capture, so its state travels through the void
        // pointer. The -1 means no product holds the current symbol yet.
        struct Walk
        {
            COptionSymbolPage* pPage;
            CComboBox* pProducts;
            int nNoted;
        } walk = {this, pProducts, -1};
        // The callback answers FALSE on both of its paths: it reports no match and serves to
        // collect the sub-groups.
        CModeData::FindNamedSubGroup(COptionModeData::GetSymbolKind(), [](const CString& strName, const CString& strIDs, void* p) {
            Walk* w = static_cast<Walk*>(p);
            CString strMember, strLast;
            int nNoted = -1;
            // Tokenize sets nPos to -1 once nothing is left. For "A, ,B" the loop sees A, skips
            // the blank, sees B, and a last call ends it with strLast at B.
            for (int nPos = 0; nPos >= 0;)
            {
                strMember = strIDs.Tokenize(",", nPos);
                if (nPos < 0 || strMember.Trim().IsEmpty())
                    continue;
                strLast = strMember;
                // Any member of the sub-group may match, without regard to case. The size of
                // m_entries is the position this sub-group is about to get, as its entry is added
                // after the loop.
                if (w->pPage->m_bKnown &&
                    _mbsicmp((const unsigned char*)(LPCSTR)strMember, (const unsigned char*)(LPCSTR)w->pPage->m_strSymbol) == 0)
                    nNoted = (int)w->pPage->m_entries.size();
            }
            // A sub-group without members has no entry.
            if (strLast.IsEmpty())
                return FALSE;
            w->pProducts->AddString(strName);
            w->pPage->m_entries.push_back(strLast);
            // If several sub-groups hold the symbol, the last one is selected.
            if (nNoted >= 0)
                w->nNoted = nNoted;
            return FALSE;
        }, &walk);
        // With -1 the box shows no selection, and m_strSymbol stays as loaded.
        pProducts->SetCurSel(walk.nNoted);
    }
    BuildStepTab();
}

BOOL COptionSymbolPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_WIZ_OPTION_PRODUCT || HIWORD(wParam) != CBN_SELCHANGE)
        return CWizardStepPage::OnCommand(wParam, lParam);
    const int nEntry = (int)SendDlgItemMessage(IDC_WIZ_OPTION_PRODUCT, CB_GETCURSEL);
    // Picking a product takes its last member: for "A,B,C" that is C. A loaded A selects the same
    // product but stays A until the user picks.
    if (nEntry >= 0 && nEntry < (int)m_entries.size())
        m_strSymbol = m_entries[nEntry];
    return TRUE;
}

void COptionSymbolPage::SaveTo(CModeData* pData)
{
    // Taken only when it is one of the products' members.
    if (COptionModeData* pOption = OptionData(pData))
        pOption->SetActiveSymbol(m_strSymbol, TRUE, FALSE);
}

void COptionSymbolPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 266: order, rotation and fonts.

COptionDisplayPage::COptionDisplayPage()
    : CWizardStepPage(IDD_WIZ_OPTION_DISPLAY, 6, 2, FALSE, FALSE), m_nOrder(1),
      m_cycle(IDC_WIZ_OPTION_ROTATE, IDC_WIZ_OPTION_SECONDS, kMinSeconds, kMaxSeconds)
{
    SetFontRow(1242, 1241, 1243);
    // Until LoadFrom replaces them, rotation is on with 5 seconds.
    m_cycle.m_nOn = 1;
    m_cycle.m_nSeconds = 5;
}

void COptionDisplayPage::LoadFrom(CModeData* pData)
{
    if (COptionModeData* pOption = OptionData(pData))
    {
        LoadFontSet(*pOption);
        m_nOrder = pOption->GetType();
        m_cycle.m_nOn = pOption->GetCycleMode();
        m_cycle.m_nSeconds = pOption->GetCycleSec();
    }
}

void COptionDisplayPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardStepPage::DoDataExchange(pDX);
    m_cycle.Exchange(pDX);
}

void COptionDisplayPage::LoadFromSettings()
{
    FillFontRow();
    SetBoxCheck(this, IDC_WIZ_OPTION_BYMONTH, m_nOrder == 1);
    SetBoxCheck(this, IDC_WIZ_OPTION_BYSTRIKE, m_nOrder == 2);
    m_cycle.Fill(this);
    BuildStepTab();
}

BOOL COptionDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if ((nID == IDC_WIZ_OPTION_BYMONTH || nID == IDC_WIZ_OPTION_BYSTRIKE) && HIWORD(wParam) == BN_CLICKED)
    {
        // With neither radio checked the order falls back to 1.
        m_nOrder = GetBoxCheck(this, IDC_WIZ_OPTION_BYMONTH) ? 1 : GetBoxCheck(this, IDC_WIZ_OPTION_BYSTRIKE) ? 2 : 1;
        return TRUE;
    }
    // The rotation controls get the command first; the base class sees it if they did not handle
    // it.
    return m_cycle.OnCommand(this, wParam) || CWizardStepPage::OnCommand(wParam, lParam);
}

BOOL COptionDisplayPage::ValidatePage()
{
    // UpdateData runs DoDataExchange and returns FALSE when a check in it fails.
    return UpdateData(TRUE);
}

void COptionDisplayPage::SaveTo(CModeData* pData)
{
    COptionModeData* pOption = OptionData(pData);
    if (pOption == NULL)
        return;
    pOption->SetType(m_nOrder);
    pOption->SetCycleMode(m_cycle.m_nOn);
    int nSeconds = 0;
    // If the seconds can't be read, the time already in the mode data stays.
    if (m_cycle.ReadSeconds(this, nSeconds))
        pOption->SetCycleSec(nSeconds);
    SaveFontSet(*pOption);
}

void COptionDisplayPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 267: the columns.

COptionFieldPage::COptionFieldPage() : CWizardCheckedLastPage(IDD_WIZ_OPTION_FIELDS, 6, 3, TRUE, FALSE), m_lists(this)
{
}

void COptionFieldPage::LoadFrom(CModeData*)
{
    // The columns are read from the working copy when the page fills its lists.
}

void COptionFieldPage::SetUpPage()
{
    m_up.SubclassDlgItem(COptionFieldLists::kUp, this);
    m_down.SubclassDlgItem(COptionFieldLists::kDown, this);
    SetUpMoveButtons(this, m_up, m_down);
}

void COptionFieldPage::LoadFromSettings()
{
    // Read from the page's own mode data, not from the object given to LoadFrom.
    if (COptionModeData* pOption = OptionData(GetOwnModeData()))
        m_lists.Load(pOption->GetTitleIDs());
    BuildStepTab();
}

BOOL COptionFieldPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return m_lists.OnCommand(wParam) || CWizardCheckedLastPage::OnCommand(wParam, lParam);
}

BOOL COptionFieldPage::ValidatePage()
{
    if (m_lists.HasField())
        return TRUE;
    ShowMessageId(this, kNoField);
    return FALSE;
}

void COptionFieldPage::SaveTo(CModeData* pData)
{
    COptionModeData* pOption = OptionData(pData);
    // The chosen columns live in the list controls alone. Without a window there is nothing to
    // read, and the stored columns must stay as they are.
    if (pOption == NULL || GetSafeHwnd() == NULL)
        return;
    CUIntArray ids;
    m_lists.Store(ids);
    pOption->SetTitleIDList(ids);
}
