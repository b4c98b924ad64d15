/*
 * Asks for a symbol in a small modal dialog built in memory, or takes the next scripted answer
 * when one is queued. DoQuery gets a result code and a text from either source and puts both
 * through the same trimming and empty check. The dialog procedure writes the typed text straight
 * into DoQuery's local string, whose address it receives when the dialog is created.
 */
#include "ovFindSymbol.h"

#include <afxwin.h>

#include <deque>
#include <utility>

#include "MemDialogTemplate.h"

namespace {

enum { kQueryEdit = 1001 };

struct CQueryTemplate : CMemDialogTemplate
{
    CQueryTemplate()
        : CMemDialogTemplate(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 180, 62,
                             "\xB0\xD3\xAB\x7E\xAC\x64\xB8\xDF", // 商品查詢
                             9, "\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9") // 新細明體
    {
        // 請輸入商品代碼或名稱(&S):
        AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 166, 10, 0xFFFF, kStatic,
                "\xBD\xD0\xBF\xE9\xA4\x4A\xB0\xD3\xAB\x7E\xA5\x4E\xBD\x58\xA9\xCE\xA6\x57\xBA\xD9(&S):");
        AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 19, 166, 14, kQueryEdit, kEdit, "");
        AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 68, 41, 50, 14, IDOK, kButton,
                "\xBD\x54\xA9\x77"); // 確定
        AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 123, 41, 50, 14, IDCANCEL, kButton,
                "\xA8\xFA\xAE\xF8"); // 取消
    }
};

struct CQueryState
{
    std::deque<std::pair<int, CString>> answers;
    CString strLastKind;
    int nQueries = 0;
};

CQueryState& State()
{
    // Created on first use, so it is ready whichever function is called first.
    static CQueryState s;
    return s;
}

INT_PTR CALLBACK QueryProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // lParam is the address of DoQuery's string. It is stored with the dialog because WM_COMMAND
    // does not carry it.
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        ::SendDlgItemMessageA(hDlg, kQueryEdit, EM_LIMITTEXT, 64, 0);
        // TRUE lets the dialog manager set the focus, which goes to the edit box as the first
        // control with a tab stop.
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
        {
            CString* pText = reinterpret_cast<CString*>(::GetWindowLongPtrA(hDlg, DWLP_USER));
            char sz[80] = "";
            ::GetDlgItemTextA(hDlg, kQueryEdit, sz, sizeof(sz));
            *pText = sz;
            ::EndDialog(hDlg, IDOK);
            return TRUE;
        }
        // Esc and the close box arrive here as IDCANCEL too.
        if (LOWORD(wParam) == IDCANCEL)
        {
            ::EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

int DoQuery(HWND hOwner, LPCSTR pszKind, CString& strResult)
{
    // Kind and count are noted before the source is chosen, so scripted queries count as well.
    CQueryState& s = State();
    s.strLastKind = pszKind != NULL ? pszKind : "";
    s.nQueries++;
    int nResult = IDCANCEL;
    CString strText;
    // An answer is used up by one query; once the queue is empty, the next query opens the real
    // dialog.
    if (!s.answers.empty())
    {
        nResult = s.answers.front().first;
        strText = s.answers.front().second;
        s.answers.pop_front();
    }
    else
    {
        CQueryTemplate tmpl;
        // When the dialog cannot be created the result is not IDOK, so the caller sees a cancel.
        nResult = (int)::DialogBoxIndirectParamA(::GetModuleHandleA(NULL), tmpl.Get(), hOwner, QueryProc,
                                                 reinterpret_cast<LPARAM>(&strText));
    }
    // Trimming comes before the empty check, so three blanks count as nothing typed. strResult is
    // written only after both checks.
    strText.Trim();
    if (nResult != IDOK || strText.IsEmpty())
        return IDCANCEL;
    strResult = strText;
    return IDOK;
}

void ovFindSymbolPushAnswer(int nResult, LPCSTR pszText)
{
    State().answers.emplace_back(nResult, CString(pszText != NULL ? pszText : ""));
}

void ovFindSymbolClearAnswers()
{
    State().answers.clear();
}

CString ovFindSymbolLastKind()
{
    return State().strLastKind;
}

int ovFindSymbolQueryCount()
{
    return State().nQueries;
}
