/*
 * Lets the user give each quote field a colour, with the rows filtered by field group.
 * InitControls has to run before FillRows, because it fills the group box and the map from field
 * id to item index that FillRows reads. The values -1 and -2 are not colours but markers; the list
 * writes them into its cells as plain numbers and reads them back the same way.
 */
#include "FieldColorDlg.h"

#include <MyXTColorPopup2.h>
#include <ovTitle.h>

#include "FieldColor.h"
#include "QuoteDataMgr.h"

IMPLEMENT_DYNAMIC(CFieldColorDlg, CColorItemsDlg)

BEGIN_MESSAGE_MAP(CFieldColorDlg, CColorItemsDlg)
    ON_CBN_SELCHANGE(IDC_GROUPS, OnGroupChanged)
END_MESSAGE_MAP()

BOOL CFieldColorListCtrl::GetPopupColors(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lExtra)
{
    return m_pDlg != nullptr && m_pDlg->GetColumnPalette(nRow, nColumn, nCount, pColors, lExtra);
}

HWND CFieldColorListCtrl::CreateColorPopup(const CRect& rcScreen, int nCount, const COLORREF* pColors,
                                          COLORREF clrCurrent, LPARAM lExtra)
{
    // The popup is deleted here only if Create fails, since no window handle is then returned
    // through which it could be reached.
    CMyXTColorPopup2* pPopup = new CMyXTColorPopup2(1, 0);
    if (!pPopup->Create(rcScreen, this, nCount, pColors, clrCurrent, (COLORREF)lExtra, 1))
    {
        delete pPopup;
        return NULL;
    }
    return pPopup->GetSafeHwnd();
}

void CFieldColorListCtrl::FormatColor(CString& strText, COLORREF clr)
{
    // Both markers have the top byte set and so are not RGB colours; they are written as signed
    // numbers.
    if (clr == (COLORREF)-1 || clr == (COLORREF)-2)
        strText.Format("%d", (int)clr);
    else
        CColorListCtrl::FormatColor(strText, clr);
}

BOOL CFieldColorListCtrl::GetCellColor(int nRow, int nColumn, COLORREF& clr)
{
    if (IsColorColumn(nColumn))
    {
        const CString strText = GetItemText(nRow, nColumn);
        // Counterpart of FormatColor: just the two exact marker texts are converted here, and any
        // other text is left to the base class.
        if (strText == "-1" || strText == "-2")
        {
            clr = (COLORREF)atoi(strText);
            return TRUE;
        }
    }
    return CColorListCtrl::GetCellColor(nRow, nColumn, clr);
}

CFieldColorDlg::CFieldColorDlg(CWnd* pParent) : CColorItemsDlg(IDD, 37025, m_fieldList, pParent), m_fieldList(this)
{
}

COLORREF CFieldColorDlg::GetDefaultColor(int /*nScheme*/) const
{
    // GetFieldColor treats -1 as no stored colour and goes on to FieldRule.
    return (COLORREF)-1;
}

COVTitleMgr* CFieldColorDlg::GetTitleMgr() const
{
    // Once a manager has been set it is used even if it is NULL; the shared one is asked for only
    // when none was set.
    if (m_bTitleMgrSet)
        return m_pTitleMgr;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL ? pData->GetTitleMgr() : NULL;
}

BOOL CFieldColorDlg::GetColumnPalette(int nRow, int nColumn, int& nCount, const COLORREF*& pColors,
                                      LPARAM& lDefault) const
{
    // A row with no item behind it gets no palette, and the output arguments are then left
    // untouched.
    return GetShownItem(nRow) >= 0 && CColorItemsDlg::GetColumnPalette(nRow, nColumn, nCount, pColors, lDefault);
}

int CFieldColorDlg::GetNameColumnWidth()
{
    // Measured from six wide characters and a percent sign, so the width follows the list's font.
    return m_list.GetStringWidth("國國國國國國%");
}

void CFieldColorDlg::InitControls()
{
    CComboBox* pGroups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUPS));
    if (pGroups != NULL)
    {
        // Emptied first, so that a repeated call does not list the groups twice.
        pGroups->ResetContent();
        CStringArray names;
        if (COVTitleMgr* pTitles = GetTitleMgr())
            pTitles->GetFieldGroupNames(names);
        for (INT_PTR i = 0; i < names.GetSize(); i++)
            pGroups->AddString(names[i]);
        pGroups->SetCurSel(0);
    }
    // The map holds positions in the item array, so it has to be rebuilt whenever that array
    // changes.
    m_fieldItems.clear();
    const std::vector<ColorItem>& items = GetItemArray();
    for (int i = 0; i < (int)items.size(); i++)
        m_fieldItems.emplace(items[i].id, i);
}

void CFieldColorDlg::FillRows()
{
    CComboBox* pGroups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUPS));
    COVTitleMgr* pTitles = GetTitleMgr();
    // Holds indexes into the item array, not field ids.
    std::vector<int> shown;
    if (pTitles == NULL || pGroups == NULL || pGroups->GetCount() == 0)
    {
        // Without field groups every item that takes a colour of its own is shown.
        const std::vector<ColorItem>& items = GetItemArray();
        for (int i = 0; i < (int)items.size(); i++)
            if (!IsFixedTextColorField(items[i].id))
                shown.push_back(i);
        ShowItems(shown);
        return;
    }
    CArray<int, int> fields;
    // The position in the box serves as the group number, so the box must keep the order in which
    // GetFieldGroupNames delivered the names.
    pTitles->GetFieldGroupContent(pGroups->GetCurSel(), fields);
    for (INT_PTR i = 0; i < fields.GetSize(); i++)
    {
        const auto it = m_fieldItems.find(fields[i]);
        // Ids without an item are skipped, as are fields whose colour is fixed; the rows keep the
        // order of the group.
        if (it != m_fieldItems.end() && !IsFixedTextColorField(fields[i]))
            shown.push_back(it->second);
    }
    ShowItems(shown);
}

void CFieldColorDlg::OnGroupChanged()
{
    FillRows();
    // The selection belonged to rows of the previous group, so it is dropped once the new rows are
    // in.
    m_list.ResetSelection();
    m_list.Invalidate();
}
