// COVSymbolListPicker: the symbol-list picker window behind COVSymbolListMgr::DoSelectUI: the
// user's lists and the holding lists in one list box, the starting list selected; OK (or a
// double click) takes the selected list.
#include "OVSymbolListPicker.h"

#include <string>

namespace {

enum { kList = 1001 };

// A dialog template in memory: caption, font, a list box and OK/Cancel.
class CPickerTemplate
{
public:
    CPickerTemplate()
    {
        Dword(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        Dword(0);
        m_words.push_back(4);
        for (short v : {0, 0, 200, 160})
            m_words.push_back((WORD)v);
        m_words.push_back(0);
        m_words.push_back(0);
        Text("\xBF\xEF\xBE\xDC\xB0\xD3\xAB\x7E\xB2\xD5\xA6\x58"); // 選擇商品組合
        m_words.push_back(9);
        Text("\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9"); // 新細明體
        Item(WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 186, 10, 0xFFFF, 0x0082, "\xB0\xD3\xAB\x7E\xB2\xD5\xA6\x58(&L):");
        Item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 7, 19, 186,
             114, kList, 0x0083, "");
        Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 139, 50, 14, IDOK, 0x0080,
             "\xBD\x54\xA9\x77"); // 確定
        Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 143, 139, 50, 14, IDCANCEL, 0x0080,
             "\xA8\xFA\xAE\xF8"); // 取消
    }
    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(m_words.data()); }

private:
    void Dword(DWORD v)
    {
        m_words.push_back(LOWORD(v));
        m_words.push_back(HIWORD(v));
    }
    void Text(const char* psz)
    {
        wchar_t wsz[128] = L"";
        ::MultiByteToWideChar(950, 0, psz, -1, wsz, 128);
        for (const wchar_t* p = wsz; *p != 0; ++p)
            m_words.push_back((WORD)*p);
        m_words.push_back(0);
    }
    void Item(DWORD dwStyle, short x, short y, short cx, short cy, WORD nID, WORD nClass, const char* pszText)
    {
        if (m_words.size() % 2 != 0)
            m_words.push_back(0);
        Dword(dwStyle);
        Dword(0);
        for (short v : {x, y, cx, cy})
            m_words.push_back((WORD)v);
        m_words.push_back(nID);
        m_words.push_back(0xFFFF);
        m_words.push_back(nClass);
        Text(pszText);
        m_words.push_back(0);
    }
    std::vector<WORD> m_words;
};

HWND g_hOpen = NULL;

} // namespace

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
        const int nStart = p->FindStart();
        ::SendMessageA(hList, LB_SETCURSEL, nStart >= 0 ? nStart : 0, 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (p == NULL)
            break;
        if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK))
        {
            const int n = (int)::SendDlgItemMessageA(hDlg, kList, LB_GETCURSEL, 0, 0);
            if (n < 0 || n >= (int)p->m_entries.size())
                return TRUE; // nothing chosen: the picker stays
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
        if (g_hOpen == hDlg)
            g_hOpen = NULL;
        break;
    default:
        break;
    }
    return FALSE;
}
