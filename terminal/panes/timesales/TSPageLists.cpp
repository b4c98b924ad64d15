/*
 * Fills the lists on the settings pages and decides which field numbers may appear in them. The
 * same numbers serve as list items, as offsets to the caption texts and as the pane's column
 * items, so they must agree in all three places.
 */
#include "TSPageLists.h"

#include "ChosenListPair.h"
#include "SheetPageControls.h"
#include "Utility.h"

namespace
{
// The name kinds' captions: 商品, 中文簡稱, 中文全名, 英文簡稱, 英文全名.
const UINT kNameCaptions[] = {42003, 42014, 42015, 42016, 42017};
const char* const kSpeeds[] = {"快", "中", "慢"};
const UINT kNote = 10;

bool IsTableField(UINT nField)
{
    // Fields 0 and 1 are the code and name columns, which have their own boxes. Field 10 is left
    // out because the pane adds it by itself.
    return nField >= 2 && nField <= 11 && nField != kNote;
}
} // namespace

CString GetTSFieldCaption(UINT nField)
{
    // Field 3 loads text 42005. The percent signs are dropped for the lists; the table headers
    // load the same texts unchanged.
    CString str = LoadResText(42002 + nField);
    str.Remove('%');
    return str;
}

void FillTSAvailableFields(CListBox& available, const CListBox& chosen)
{
    // Must name the same fields as IsTableField accepts.
    const UINT fields[] = {2, 3, 4, 5, 6, 7, 8, 9, 11};
    FillUnchosenItems(available, chosen, fields, (int)(sizeof(fields) / sizeof(fields[0])), GetTSFieldCaption);
}

void KeepTSTableFields(const CUIntArray& fields, CUIntArray& kept)
{
    kept.RemoveAll();
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (IsTableField(fields[i]))
            kept.Add(fields[i]);
}

void FillTSNameKinds(CComboBox& list)
{
    list.ResetContent();
    for (int i = 0; i < 5; ++i)
        list.SetItemData(list.AddString(LoadResText(kNameCaptions[i])), (DWORD_PTR)i);
}

void FillTSSpeedList(CComboBox& list, int nLevel)
{
    list.ResetContent();
    for (const char* psz : kSpeeds)
        list.AddString(psz);
    // Levels 0 to 2 give entry 0 and 6 to 8 entry 2, while 9 clears the selection. The sign is
    // tested on nLevel because -1 / 3 is 0.
    const int nEntry = nLevel / 3;
    list.SetCurSel(nLevel >= 0 && nEntry <= 2 ? nEntry : -1);
}

void ShowTSDisplayForm(CWnd* pPage, int nType, int nMarquee, int nTable, int nSpeed,
                       std::initializer_list<int> tableControls)
{
    pPage->CheckDlgButton(nMarquee, nType == 2 ? BST_CHECKED : BST_UNCHECKED);
    pPage->CheckDlgButton(nTable, nType == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (nType != 1 && nType != 2)
        return;
    EnableControl(pPage, nSpeed, nType == 2);
    for (int nID : tableControls)
        EnableControl(pPage, nID, nType == 1);
}
