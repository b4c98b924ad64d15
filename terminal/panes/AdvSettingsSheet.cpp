/*
 * Builds a settings dialog in memory rather than from a dialog resource and runs it modally.
 * DoModal first offers the call to RunModalHook, then lays out the template with AddItem and
 * passes itself to DialogProc. DialogProc fills the controls from m_data at start and writes them
 * back only on OK.
 */
#include "AdvSettingsSheet.h"

#include "AdvPaneData.h"
#include "PaneFontLists.h"

#include <vector>

namespace {

enum { kIdView = 1001, kIdTitle = 1002, kIdType = 1003 };

// Appends a DLGITEMTEMPLATE of a predefined class (atom) with its text, DWORD aligned.
void AddItem(std::vector<WORD>& t, DWORD dwStyle, short x, short y, short cx, short cy, WORD nId, WORD nAtom,
             const wchar_t* pszText)
{
    // Windows expects every item on a DWORD boundary. The header and its two-character title take
    // 9 + 1 + 1 + 2 + 1 = 14 words, so the first item needs no padding; that item takes 13,
    // leaving 27, so the second gets one filler word.
    if (t.size() % 2)
        t.push_back(0);
    DLGITEMTEMPLATE item = {dwStyle | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, nId};
    const WORD* p = reinterpret_cast<const WORD*>(&item);
    t.insert(t.end(), p, p + sizeof(item) / 2);
    // 0xFFFF says that a class atom follows in place of a class name: 0x0080 is a button, 0x0082 a
    // static and 0x0085 a combo box.
    t.push_back(0xFFFF);
    t.push_back(nAtom);
    for (; *pszText; ++pszText)
        t.push_back(*pszText);
    t.push_back(0);
    // A zero count of creation data closes the item.
    t.push_back(0);
}

} // namespace

INT_PTR CAdvSettingsSheet::DoModal()
{
    INT_PTR nResult = IDCANCEL;
    if (RunModalHook(*this, nResult))
        return nResult;
    std::vector<WORD> t;
    // The 11 is the item count and must equal the number of AddItem calls below.
    DLGTEMPLATE dlg = {DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 11, 0, 0, 230, 118};
    const WORD* p = reinterpret_cast<const WORD*>(&dlg);
    t.insert(t.end(), p, p + sizeof(dlg) / 2);
    t.push_back(0); // menu
    t.push_back(0); // class
    for (const wchar_t* s = L"\x4e00\x822c"; *s; ++s) // "一般"
        t.push_back(*s);
    t.push_back(0);
    AddItem(t, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 8, 8, 184, 120, kIdView, 0x0085, L"");
    AddItem(t, BS_AUTOCHECKBOX | WS_TABSTOP, 8, 28, 184, 12, kIdTitle, 0x0080, L"Title");
    AddItem(t, BS_AUTOCHECKBOX | WS_TABSTOP, 8, 44, 184, 12, kIdType, 0x0080, L"Day + live");
    // Font size, text face and digit face.
    AddItem(t, SS_LEFT, 8, 64, 38, 8, 0xFFFF, 0x0082, L"\x5b57\x578b\x5927\x5c0f:"); // "字型大小:"
    AddItem(t, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 48, 62, 38, 80, IDC_ADV_FONTSIZE, 0x0085, L"");
    AddItem(t, SS_LEFT, 90, 64, 22, 8, 0xFFFF, 0x0082, L"\x6587\x5b57:"); // "文字:"
    AddItem(t, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 112, 62, 50, 73, IDC_ADV_TEXTFACE, 0x0085, L"");
    AddItem(t, SS_LEFT, 166, 64, 22, 8, 0xFFFF, 0x0082, L"\x6578\x5b57:"); // "數字:"
    AddItem(t, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 188, 62, 36, 75, IDC_ADV_DIGITFACE, 0x0085, L"");
    AddItem(t, BS_DEFPUSHBUTTON | WS_TABSTOP, 116, 96, 50, 14, IDOK, 0x0080, L"OK");
    AddItem(t, BS_PUSHBUTTON | WS_TABSTOP, 172, 96, 50, 14, IDCANCEL, 0x0080, L"Cancel");
    HWND hOwner = m_pParent != NULL ? m_pParent->GetSafeHwnd() : NULL;
    // The call returns only when the dialog closes, so the local template and this object outlive
    // it.
    return ::DialogBoxIndirectParam(AfxGetResourceHandle(), reinterpret_cast<LPCDLGTEMPLATE>(t.data()), hOwner,
                                    DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CAdvSettingsSheet::DialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, because some messages arrive earlier.
    CAdvSettingsSheet* pThis = reinterpret_cast<CAdvSettingsSheet*>(::GetWindowLongPtr(hDlg, DWLP_USER));
    switch (nMsg) {
    case WM_INITDIALOG: {
        pThis = reinterpret_cast<CAdvSettingsSheet*>(lParam);
        ::SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        HWND hCombo = ::GetDlgItem(hDlg, kIdView);
        // Position 0 stands for id 1 and position 11 for id 12. This holds because the combo box
        // is created without CBS_SORT.
        for (int nView = 1; nView <= 12; ++nView) {
            CString s;
            s.LoadString(IDS_ADV_CAPTION_BASE + nView);
            ::SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCSTR)s));
        }
        ::SendMessage(hCombo, CB_SETCURSEL, pThis->m_data.GetAdvID() - 1, 0);
        ::CheckDlgButton(hDlg, kIdTitle, pThis->m_data.GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(hDlg, kIdType, pThis->m_data.GetType() == 2 ? BST_CHECKED : BST_UNCHECKED);
        LoadPaneFontLists(CWnd::FromHandle(hDlg), IDC_ADV_FONTSIZE, IDC_ADV_TEXTFACE, IDC_ADV_DIGITFACE, pThis->m_data);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && pThis != NULL) {
            const int nSel = (int)::SendDlgItemMessage(hDlg, kIdView, CB_GETCURSEL, 0, 0);
            // With nothing selected the result is negative and the stored id is kept.
            if (nSel >= 0)
                pThis->m_data.SetAdvID(nSel + 1);
            pThis->m_data.SetShowTitle(::IsDlgButtonChecked(hDlg, kIdTitle) == BST_CHECKED ? 1 : 0);
            pThis->m_data.SetType(::IsDlgButtonChecked(hDlg, kIdType) == BST_CHECKED ? 2 : 1);
            SavePaneFontLists(CWnd::FromHandle(hDlg), IDC_ADV_FONTSIZE, IDC_ADV_TEXTFACE, IDC_ADV_DIGITFACE,
                              pThis->m_data);
            ::EndDialog(hDlg, IDOK);
            return TRUE;
        }
        // Closing the dialog from its caption also arrives here as IDCANCEL, and m_data stays
        // untouched.
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
