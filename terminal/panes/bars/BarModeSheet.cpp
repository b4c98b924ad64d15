#include "BarModeSheet.h"

#include "BarPaneData.h"
#include "CheckListMove.h"
#include "PaneFontLists.h"
#include "ToolTipTools.h"

BEGIN_MESSAGE_MAP(CBarModeSheet, CDialog)
    ON_CBN_SELENDOK(IDC_BAR_CATEGORY, OnCategory)
    ON_BN_CLICKED(IDC_BAR_ADD, OnAdd)
    ON_LBN_DBLCLK(IDC_BAR_AVAILABLE, OnAdd)
    ON_BN_CLICKED(IDC_BAR_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_BAR_UP, OnUp)
    ON_BN_CLICKED(IDC_BAR_DOWN, OnDown)
    ON_LBN_SELCHANGE(IDC_BAR_CHOSEN, OnChosenSelected)
END_MESSAGE_MAP()

namespace {

// Categories: first light, count; the names are strings 43141 to 43146.
const int kCategories[6][2] = {{1, 13}, {101, 13}, {201, 11}, {301, 9}, {401, 9}, {601, 5}};
const UINT kCategoryNames = 43141;
const UINT kNothingSelected = 43500;
const UINT kNothingChosen = 43502;
const UINT kNothingTicked = 43503;
const UINT kMoveUpTip = 43615;
const UINT kMoveDownTip = 43616;

CString Caption(int nID)
{
    CString str;
    str.LoadString(GetBarCaptionID(nID));
    return str;
}

} // namespace

CBarModeSheet::CBarModeSheet(CWnd* pParent) : CDialog(IDD_BAR_GENERAL, pParent)
{
}

int CBarModeSheet::GetCategoryLights(int nCategory, int* pFirst)
{
    if (nCategory < 0 || nCategory >= 6)
        return 0;
    if (pFirst != NULL)
        *pFirst = kCategories[nCategory][0];
    return kCategories[nCategory][1];
}

BOOL CBarModeSheet::IsChosen(int nID) const
{
    for (int i = 0; i < m_chosen.GetCount(); ++i)
        if ((int)m_chosen.GetItemData(i) == nID)
            return TRUE;
    return FALSE;
}

BOOL CBarModeSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_chosen.SubclassDlgItem(IDC_BAR_CHOSEN, this);
    if (CWnd* pLine = GetDlgItem(IDC_BAR_LINE))
        pLine->ShowWindow(SW_HIDE);
    if (m_tips.Create(this)) {
        AddWindowTool(m_tips.GetSafeHwnd(), GetDlgItem(IDC_BAR_UP)->GetSafeHwnd(), MAKEINTRESOURCE(kMoveUpTip));
        AddWindowTool(m_tips.GetSafeHwnd(), GetDlgItem(IDC_BAR_DOWN)->GetSafeHwnd(), MAKEINTRESOURCE(kMoveDownTip));
    }
    LoadPaneFontLists(this, IDC_BAR_FONTSIZE, IDC_BAR_TEXTFACE, IDC_BAR_DIGITFACE, m_copy);
    CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_BAR_CATEGORY);
    for (int c = 0; c < 6; ++c)
    {
        CString str;
        str.LoadString(kCategoryNames + c);
        pCategory->AddString(str);
    }
    pCategory->SetCurSel(0);
    CUIntArray& ids = m_copy.GetBarIDs();
    CUIntArray& sel = m_copy.GetSelect();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    {
        if (GetBarKind((int)ids[i]) == 0)
            continue; // in no category: dropped by the next save
        const int n = m_chosen.AddString(Caption((int)ids[i]));
        m_chosen.SetItemData(n, ids[i]);
        for (INT_PTR j = 0; j < sel.GetSize(); ++j)
            if (sel[j] == ids[i])
                m_chosen.SetCheck(n, 1);
    }
    if (m_chosen.GetCount() > 0)
        m_chosen.SetCurSel(m_chosen.GetCount() - 1);
    UpdateUpDown(m_chosen.GetCurSel());
    CheckDlgButton(IDC_BAR_SHOWTITLE, m_copy.GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
    FillAvailable();
    return TRUE;
}

void CBarModeSheet::FillAvailable()
{
    CListBox* pList = (CListBox*)GetDlgItem(IDC_BAR_AVAILABLE);
    CComboBox* pCategory = (CComboBox*)GetDlgItem(IDC_BAR_CATEGORY);
    pList->ResetContent();
    int nFirst = 0;
    const int nCount = GetCategoryLights(pCategory->GetCurSel(), &nFirst);
    for (int i = 0; i < nCount; ++i)
    {
        if (IsChosen(nFirst + i))
            continue;
        const int n = pList->AddString(Caption(nFirst + i));
        pList->SetItemData(n, (DWORD_PTR)(nFirst + i));
    }
    if (pList->GetCount() > 0)
        pList->SetCurSel(0);
    GetDlgItem(IDC_BAR_ADD)->EnableWindow(pList->GetCount() > 0);
    GetDlgItem(IDC_BAR_REMOVE)->EnableWindow(m_chosen.GetCount() > 0);
}

void CBarModeSheet::OnCategory()
{
    FillAvailable();
}

void CBarModeSheet::OnAdd()
{
    CListBox* pList = (CListBox*)GetDlgItem(IDC_BAR_AVAILABLE);
    const int nSel = pList->GetCurSel();
    if (nSel < 0)
    {
        AfxMessageBox(kNothingSelected);
        return;
    }
    const int nID = (int)pList->GetItemData(nSel);
    if (IsChosen(nID))
        return;
    // Below the selected chosen light, at the top when none is selected; ticked.
    const int nAt = m_chosen.GetCurSel() + 1;
    const int n = m_chosen.InsertString(nAt, Caption(nID));
    m_chosen.SetItemData(n, (DWORD_PTR)nID);
    m_chosen.SetCheck(n, 1);
    m_chosen.SetCurSel(n);
    UpdateUpDown(n);
    FillAvailable();
    const int nCount = pList->GetCount();
    if (nCount > 0)
        pList->SetCurSel(nSel < nCount ? nSel : nCount - 1);
}

void CBarModeSheet::OnRemove()
{
    const int nSel = m_chosen.GetCurSel();
    if (nSel < 0)
    {
        AfxMessageBox(kNothingSelected);
        return;
    }
    m_chosen.DeleteString(nSel);
    const int nCount = m_chosen.GetCount();
    if (nCount > 0)
        m_chosen.SetCurSel(nSel < nCount ? nSel : nCount - 1);
    UpdateUpDown(m_chosen.GetCurSel());
    FillAvailable();
}

void CBarModeSheet::OnUp()
{
    MoveChosen(-1);
}

void CBarModeSheet::OnDown()
{
    MoveChosen(1);
}

void CBarModeSheet::OnChosenSelected()
{
    UpdateUpDown(m_chosen.GetCurSel());
}

void CBarModeSheet::MoveChosen(int nStep)
{
    const int nSel = m_chosen.GetCurSel();
    if (nSel < 0)
    {
        AfxMessageBox(kNothingSelected);
        return;
    }
    const int nTo = nSel + nStep;
    if (nTo < 0 || nTo >= m_chosen.GetCount())
        return;
    // The light keeps its name, number and tick at its new place.
    UpdateUpDown(MoveCheckListEntry(m_chosen, nSel, nTo));
}

void CBarModeSheet::UpdateUpDown(int i)
{
    const int nCount = m_chosen.GetCount();
    const BOOL bValid = i >= 0 && i < nCount;
    GetDlgItem(IDC_BAR_UP)->EnableWindow(bValid && i > 0);
    GetDlgItem(IDC_BAR_DOWN)->EnableWindow(bValid && i < nCount - 1);
    GetDlgItem(IDC_BAR_REMOVE)->EnableWindow(nCount > 0);
}

BOOL CBarModeSheet::SaveSettings()
{
    if (m_chosen.GetCount() == 0)
    {
        AfxMessageBox(kNothingChosen);
        return FALSE;
    }
    CUIntArray ids, sel;
    for (int i = 0; i < m_chosen.GetCount(); ++i)
    {
        ids.Add((UINT)m_chosen.GetItemData(i));
        if (m_chosen.GetCheck(i))
            sel.Add((UINT)m_chosen.GetItemData(i));
    }
    m_copy.SetBarIDs(ids);
    if (sel.GetSize() == 0)
    {
        AfxMessageBox(kNothingTicked);
        return FALSE;
    }
    m_copy.SetSelect(sel);
    m_copy.SetShowTitle(IsDlgButtonChecked(IDC_BAR_SHOWTITLE) ? 1 : 0);
    SavePaneFontLists(this, IDC_BAR_FONTSIZE, IDC_BAR_TEXTFACE, IDC_BAR_DIGITFACE, m_copy);
    return TRUE;
}

void CBarModeSheet::OnOK()
{
    if (SaveSettings())
        CDialog::OnOK();
}
