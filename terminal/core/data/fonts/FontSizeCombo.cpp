/*
 * Fills and reads the combo boxes for font size and face. Each size item carries its size as item
 * data, and reading or selecting goes by that number, so neither the wording nor the order of the
 * items matters.
 */
#include "FontSizeCombo.h"

#include "FontMgr.h"
#include "SysParam.h"


namespace {

const UINT IDS_FONT_SIZE_ITEM = 44193;

} // namespace

void FillFontSizeCombo(CComboBox* pCombo)
{
    if (pCombo == NULL || pCombo->GetSafeHwnd() == NULL)
        return;
    CString strFormat;
    strFormat.LoadString(IDS_FONT_SIZE_ITEM);
    // The text is a format taking one int; the fallback shows size 12 as "12點".
    if (strFormat.IsEmpty())
        strFormat = "%d點";
    pCombo->ResetContent();
    for (int nSize = CFontMgr::GetMinSize(); nSize != 0; nSize = CFontMgr::NextSize(nSize, TRUE))
    {
        CString strItem;
        strItem.Format(strFormat, nSize);
        int nItem = pCombo->AddString(strItem);
        // AddString reports failure with a negative value, and such an item has no index to attach
        // data to.
        if (nItem >= 0)
            pCombo->SetItemData(nItem, (DWORD_PTR)nSize);
    }
}

int GetComboFontSize(CComboBox* pCombo)
{
    if (pCombo != NULL && pCombo->GetSafeHwnd() != NULL)
    {
        int nItem = pCombo->GetCurSel();
        if (nItem != CB_ERR)
        {
            DWORD_PTR dwData = pCombo->GetItemData(nItem);
            // CB_ERR means the data could not be read, so the system's default size is returned
            // instead.
            if (dwData != (DWORD_PTR)CB_ERR)
                return (int)dwData;
        }
    }
    return GetSysParam().m_nDefaultFont;
}

void SelectComboFontSize(CComboBox* pCombo, int nSize)
{
    if (pCombo == NULL || pCombo->GetSafeHwnd() == NULL)
        return;
    int nCount = pCombo->GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        if ((int)pCombo->GetItemData(i) == nSize)
        {
            pCombo->SetCurSel(i);
            return;
        }
    }
    // A size not in the list selects the first item.
    pCombo->SetCurSel(0);
}

void FillFaceNameCombos(CComboBox* pText, CComboBox* pDigit)
{
    pText->ResetContent();
    pDigit->ResetContent();
    const CMapStringToString& faces = GetFontMgr().GetFaceNames();
    for (POSITION pos = faces.GetStartPosition(); pos != NULL;)
    {
        CString strKey, strValue;
        faces.GetNextAssoc(pos, strKey, strValue);
        pText->AddString(strKey);
        pDigit->AddString(strKey);
    }
}
