/*
 * Moves a pane's font size, text face and digit face between a settings page's combo boxes and the
 * mode data. Loading fills the lists first and then selects the stored values, because a face is
 * looked up among the entries. Saving reads the selections back.
 */
#include "PaneFontLists.h"

#include "FontMgr.h"
#include "FontSizeCombo.h"
#include "ModeData.h"

namespace {

// The entry the face starts with, ignoring case; else the fallback's; else none.
void SelectFace(CComboBox* pCombo, const CString& strFace, const CString& strFallback)
{
    // FindString matches by prefix, so a stored face can select a longer name that starts with it.
    int n = strFace.IsEmpty() ? CB_ERR : pCombo->FindString(-1, strFace);
    if (n == CB_ERR)
        n = pCombo->FindString(-1, strFallback);
    // When neither face is found, n is CB_ERR, which is -1 and clears the selection; SaveFace then
    // stores an empty face.
    pCombo->SetCurSel(n);
}

void SaveFace(CComboBox* pCombo, CModeData& data, BOOL bText)
{
    // no entry selected (neither the face nor the built-in one installed): the empty face
    const int n = pCombo->GetCurSel();
    CString str;
    if (n != CB_ERR)
        pCombo->GetLBText(n, str);
    if (bText)
        data.SetTextFontFace(str);
    else
        data.SetDigitFontFace(str);
}

} // namespace

// A digit id of 0 means the page has no digit combo. Any other id that finds no control stops the
// load before a list is touched.
void LoadPaneFontLists(CWnd* pPage, UINT nSize, UINT nTextFace, UINT nDigitFace, const CModeData& data)
{
    CComboBox* pText = (CComboBox*)pPage->GetDlgItem(nTextFace);
    CComboBox* pDigit = nDigitFace != 0 ? (CComboBox*)pPage->GetDlgItem(nDigitFace) : NULL;
    CComboBox* pSize = (CComboBox*)pPage->GetDlgItem(nSize);
    if (pText == NULL || (pDigit == NULL && nDigitFace != 0) || pSize == NULL)
        return;
    pText->ResetContent();
    if (pDigit != NULL)
        pDigit->ResetContent();
    const CMapStringToString& faces = GetFontMgr().GetFaceNames();
    // The map has no defined order, so the order of the names on screen rests on the combo's own
    // sorting. Only the keys are listed.
    for (POSITION pos = faces.GetStartPosition(); pos != NULL;) {
        CString strKey, strValue;
        faces.GetNextAssoc(pos, strKey, strValue);
        pText->AddString(strKey);
        if (pDigit != NULL)
            pDigit->AddString(strKey);
    }
    FillFontSizeCombo(pSize);
    SelectComboFontSize(pSize, data.GetFontSize());
    SelectFace(pText, data.GetTextFontFace(), CFontMgr::GetBuiltInTextFace());
    if (pDigit != NULL)
        SelectFace(pDigit, data.GetDigitFontFace(), CFontMgr::GetBuiltInDigitFace());
}

// Stores nothing when an expected combo is missing, so the size is not saved without its faces
// being reachable.
void SavePaneFontLists(CWnd* pPage, UINT nSize, UINT nTextFace, UINT nDigitFace, CModeData& data)
{
    CComboBox* pText = (CComboBox*)pPage->GetDlgItem(nTextFace);
    CComboBox* pDigit = nDigitFace != 0 ? (CComboBox*)pPage->GetDlgItem(nDigitFace) : NULL;
    CComboBox* pSize = (CComboBox*)pPage->GetDlgItem(nSize);
    if (pText == NULL || (pDigit == NULL && nDigitFace != 0) || pSize == NULL)
        return;
    data.SetFontSize(GetComboFontSize(pSize));
    SavePaneFaceLists(pPage, nTextFace, nDigitFace, data);
}

void SavePaneFaceLists(CWnd* pPage, UINT nTextFace, UINT nDigitFace, CModeData& data)
{
    CComboBox* pText = (CComboBox*)pPage->GetDlgItem(nTextFace);
    CComboBox* pDigit = (CComboBox*)pPage->GetDlgItem(nDigitFace);
    if (pText == NULL || pDigit == NULL)
        return;
    SaveFace(pText, data, TRUE);
    if (pDigit != NULL)
        SaveFace(pDigit, data, FALSE);
}

// Stores the size alone and leaves both faces in the data as they are.
void TakeChosenFontSize(CWnd* pPage, UINT nSize, CModeData& data)
{
    if (CComboBox* pSize = (CComboBox*)pPage->GetDlgItem(nSize))
        data.SetFontSize(GetComboFontSize(pSize));
}
