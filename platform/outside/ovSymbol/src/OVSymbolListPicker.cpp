// COVSymbolListPicker: the symbol-list picker window behind COVSymbolListMgr::DoSelectUI: the
// user's lists and the holding lists in one list box, the starting list selected; OK (or a
// double click) takes the selected list.
#include "OVSymbolListPicker.h"

#include <string>

#include "MemDialogTemplate.h"

namespace {

enum { kList = 1001 };

// The picker's template: caption, font, a list box and OK/Cancel.
struct CPickerTemplate : CMemDialogTemplate
{
    // Captions are Big5 bytes written as escapes, so they do not depend on the encoding of the
    // source file. Positions and sizes are in dialog units.
    CPickerTemplate()
        : CMemDialogTemplate(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 160,
                             "\xBF\xEF\xBE\xDC\xB0\xD3\xAB\x7E\xB2\xD5\xA6\x58", // 選擇商品組合
                             9, "\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9") // 新細明體
    {
        AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 186, 10, 0xFFFF, kStatic, "\xB0\xD3\xAB\x7E\xB2\xD5\xA6\x58(&L):");
        // LBS_SORT must stay out of these styles: a row number is used directly as an index into
        // m_entries.
        AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 7, 19,
                186, 114, kList, kListBox, "");
        AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 139, 50, 14, IDOK, kButton,
                "\xBD\x54\xA9\x77"); // 確定
        AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 143, 139, 50, 14, IDCANCEL, kButton,
                "\xA8\xFA\xAE\xF8"); // 取消
    }
};

// Set in WM_INITDIALOG and cleared in WM_DESTROY, so it is NULL while no picker is open.
HWND g_hOpen = NULL;

} // namespace

// Copies the lists once, so later changes in the manager do not show in this picker. A null
// manager gives an empty one.
COVSymbolListPicker::COVSymbolListPicker(COVSymbolListMgr* pMgr, int nType, const CString& strID)
    : m_nType(nType), m_strID(strID)
{
    // the user's lists (kind 1), then the holding lists (kind 6)
    for (int nKind : {1, 6})
    {
        const int nCount = pMgr != NULL ? pMgr->GetOVSymbolListCount(nKind) : 0;
        for (int i = 0; i < nCount; ++i)
        {
            OVSymbolListInfo info;
            memset(&info, 0, sizeof(info));
            if (!pMgr->GetOVSymbolListInfo(i, &info, nKind))
                continue;
            // A list without a name is shown by its ID, so no row is blank.
            Entry e = {nKind, info.szID, info.szName[0] != '\0' ? info.szName : info.szID};
            m_entries.push_back(e);
        }
    }
}

int COVSymbolListPicker::FindStart() const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].nType == m_nType && m_entries[i].strID.CompareNoCase(m_strID) == 0)
            return (int)i;
    return -1;
}

// The call blocks until the dialog closes, so the template and this object outlive the window that
// uses them. A dialog that cannot be created also returns 0, and type and ID then keep their
// starting values.
int COVSymbolListPicker::Run(HWND hOwner)
{
    CPickerTemplate dlg;
    const INT_PTR n = ::DialogBoxIndirectParamA(::GetModuleHandleA(NULL), dlg.Get(), hOwner, Proc, (LPARAM)this);
    return n == IDOK ? 1 : 0;
}

HWND COVSymbolListPicker::GetOpenWindow()
{
    return g_hOpen;
}

INT_PTR CALLBACK COVSymbolListPicker::Proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Some messages arrive before WM_INITDIALOG has stored the pointer, so p can be NULL here.
    COVSymbolListPicker* p = reinterpret_cast<COVSymbolListPicker*>(::GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (message)
    {
    case WM_INITDIALOG:
    {
        p = reinterpret_cast<COVSymbolListPicker*>(lParam);
        ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        g_hOpen = hDlg;
        HWND hList = ::GetDlgItem(hDlg, kList);
        for (const Entry& e : p->m_entries)
            ::SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)e.strName);
        // When the starting list is not among the entries, the first row is selected.
        const int nStart = p->FindStart();
        ::SendMessageA(hList, LB_SETCURSEL, nStart >= 0 ? nStart : 0, 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (p == NULL)
            break;
        if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK))
        {
            // LB_GETCURSEL gives -1 when no row is selected, as in an empty list.
            const int n = (int)::SendDlgItemMessageA(hDlg, kList, LB_GETCURSEL, 0, 0);
            if (n < 0 || n >= (int)p->m_entries.size())
                return TRUE; // nothing chosen: the picker stays
            // The choice must be stored before the dialog ends, since GetType and GetID are read
            // after Run returns.
            p->m_nType = p->m_entries[n].nType;
            p->m_strID = p->m_entries[n].strID;
            ::EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
        {
            ::EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    case WM_DESTROY:
        // The comparison keeps one picker's end from clearing the handle of another.
        if (g_hOpen == hDlg)
            g_hOpen = NULL;
        break;
    default:
        break;
    }
    return FALSE;
}
