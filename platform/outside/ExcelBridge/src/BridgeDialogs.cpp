// The choice dialogs: symbol edit, frequency list, count edit and the two field lists (the
// feed's fields and those chosen, in order), confirmed by the dialog's own OK handler.
#include "BridgeDialogs.h"
#include "BridgeRes.h"
#include "ExcelBridgeState.h"

#include <stdlib.h>

#include <vector>

namespace
{
// Indexed by frequency code minus one, so the order is part of the meaning: code 8 is entry 7, the
// day bars.
const char* const kFreqLabels[] = {"分筆", "1分", "5分", "10分", "15分", "30分", "60分", "日線",
                                   "週線", "月線", "還原日線", "還原週線", "還原月線", "季線", "半年線", "年線"};

struct CDialogRun
{
    // 'q' for quote, 'k' for K-line and 'h' for history. It decides which controls are filled and
    // read.
    char chKind;
    // Null when a user answers. Otherwise the script's words after the dialog's name.
    const CStringArray* pAnswer;
    CBridgeChoice* pChoice;
};

// Looks itself up by its own address, so templates and strings come from the module holding this
// code and not from the host program. The load count is unchanged, so nothing has to be released.
HINSTANCE BridgeModule()
{
    HMODULE h = NULL;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&BridgeModule), &h);
    return h;
}

void SplitCommas(const CString& strList, CStringArray& items)
{
    items.RemoveAll();
    int start = 0;
    // Runs once more when start equals the length, which handles the piece after the last comma.
    // Blank pieces are dropped, so "A, ,B" gives A and B.
    while (start <= strList.GetLength()) {
        int n = strList.Find(',', start);
        if (n < 0) n = strList.GetLength();
        CString item = strList.Mid(start, n - start);
        item.Trim();
        if (!item.IsEmpty()) items.Add(item);
        start = n + 1;
    }
}

// The whole trimmed text must be one decimal number within the limits: "12" passes for 1 to 16,
// "12x" and "17" do not. On failure nValue is left as it was.
BOOL ParseNumber(const CString& strText, long nMin, long nMax, long& nValue)
{
    CString t = strText;
    t.Trim();
    char* end = nullptr;
    long v = strtol(t, &end, 10);
    if (t.IsEmpty() || end == (LPCSTR)t || *end != '\0' || v < nMin || v > nMax) return FALSE;
    nValue = v;
    return TRUE;
}

BOOL HasFieldLists(char chKind) { return chKind == 'q' || chKind == 'h'; }
BOOL HasFreqAndCount(char chKind) { return chKind == 'k' || chKind == 'h'; }

void AddField(HWND hList, int nField)
{
    const CString strTitle = BridgeFieldTitle(nField);
    const LRESULT i = SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)strTitle);
    // The field number travels as item data, since the title is just for display. The index
    // returned by the insertion is used, so the number lands on the right entry wherever the list
    // put it.
    if (i >= 0) SendMessageA(hList, LB_SETITEMDATA, (WPARAM)i, (LPARAM)nField);
}

// Moves the selected entry of one list to the end of the other.
void MoveSelected(HWND hDlg, int nFrom, int nTo)
{
    HWND hFrom = GetDlgItem(hDlg, nFrom), hTo = GetDlgItem(hDlg, nTo);
    const LRESULT i = SendMessageA(hFrom, LB_GETCURSEL, 0, 0);
    if (i < 0) return;
    // Read before the entry is deleted, as its item data goes with it.
    const int nField = (int)SendMessageA(hFrom, LB_GETITEMDATA, (WPARAM)i, 0);
    SendMessageA(hFrom, LB_DELETESTRING, (WPARAM)i, 0);
    AddField(hTo, nField);
    const LRESULT n = SendMessageA(hFrom, LB_GETCOUNT, 0, 0);
    // Keeps a selection so that Add can be pressed repeatedly: the entry that moved up is
    // selected, or the last one. Removing index 2 of three entries leaves n = 2 and selects index
    // 1.
    if (n > 0) SendMessageA(hFrom, LB_SETCURSEL, (WPARAM)(i < n ? i : n - 1), 0);
}

void Fill(HWND hDlg, char chKind)
{
    if (HasFreqAndCount(chKind)) {
        HWND hFreq = GetDlgItem(hDlg, IDC_BRIDGE_FREQ);
        for (int code = 1; code <= 16; code++) {
            const LRESULT i = SendMessageA(hFreq, CB_ADDSTRING, 0, (LPARAM)BridgeFreqLabel(code));
            SendMessageA(hFreq, CB_SETITEMDATA, (WPARAM)i, (LPARAM)code);
        }
        // Index 7 is code 8. This and Preset count on the list keeping the order of insertion.
        SendMessageA(hFreq, CB_SETCURSEL, 7, 0); // day bars
        SetDlgItemTextA(hDlg, IDC_BRIDGE_COUNT, "100");
    }
    if (HasFieldLists(chKind)) {
        std::vector<int> fields;
        BridgeFieldNumbers(fields);
        HWND hFields = GetDlgItem(hDlg, IDC_BRIDGE_FIELDS);
        for (int nField : fields) AddField(hFields, nField);
    }
}

// The script's words into the controls (the words' order of the script line); FALSE when they
// are too few for the dialog.
BOOL Preset(HWND hDlg, char chKind, const CStringArray& words)
{
    // Symbols and fields for a quote; symbol, frequency and count for K-line data; all four for
    // history. The field list is the last word where there is one, hence nNeed - 1 below.
    const int nNeed = chKind == 'q' ? 2 : chKind == 'k' ? 3 : 4;
    if (words.GetSize() != nNeed) return FALSE;
    SetDlgItemTextA(hDlg, IDC_BRIDGE_SYMBOL, words[0]);
    if (HasFreqAndCount(chKind)) {
        long nFreq = 0;
        HWND hFreq = GetDlgItem(hDlg, IDC_BRIDGE_FREQ);
        // The default is cleared first, so a code outside 1 to 16 leaves nothing selected and
        // Collect rejects the answer instead of quietly using day bars.
        SendMessageA(hFreq, CB_SETCURSEL, (WPARAM)-1, 0);
        if (ParseNumber(words[1], 1, 16, nFreq)) SendMessageA(hFreq, CB_SETCURSEL, (WPARAM)(nFreq - 1), 0);
        SetDlgItemTextA(hDlg, IDC_BRIDGE_COUNT, words[2]);
    }
    if (HasFieldLists(chKind)) {
        CStringArray ids;
        SplitCommas(words[nNeed - 1], ids);
        HWND hChosen = GetDlgItem(hDlg, IDC_BRIDGE_CHOSEN);
        for (int i = 0; i < ids.GetSize(); i++) {
            long nField = 0;
            if (!ParseNumber(ids[i], 1, 0xFFFF, nField)) return FALSE;
            // Added straight to the chosen list in the script's order. The list of available
            // fields is left unchanged, unlike a move by the buttons.
            AddField(hChosen, (int)nField);
        }
    }
    return TRUE;
}

// The controls into the choice; 0 with the message id of what is missing.
UINT Collect(HWND hDlg, char chKind, CBridgeChoice& choice)
{
    char szText[1024] = {0};
    GetDlgItemTextA(hDlg, IDC_BRIDGE_SYMBOL, szText, sizeof(szText));
    SplitCommas(szText, choice.symbols);
    // A quote takes one or more symbols, the other kinds exactly one, so "2330.TW,2317.TW" is
    // refused for K-line data.
    if (choice.symbols.GetSize() == 0 || (chKind != 'q' && choice.symbols.GetSize() != 1)) return IDS_BRIDGE_NOSYMBOL;
    if (HasFreqAndCount(chKind)) {
        HWND hFreq = GetDlgItem(hDlg, IDC_BRIDGE_FREQ);
        const LRESULT i = SendMessageA(hFreq, CB_GETCURSEL, 0, 0);
        if (i < 0) return IDS_BRIDGE_NOFREQ;
        choice.nFreq = (int)SendMessageA(hFreq, CB_GETITEMDATA, (WPARAM)i, 0);
        GetDlgItemTextA(hDlg, IDC_BRIDGE_COUNT, szText, sizeof(szText));
        long nCount = 0;
        // Negative counts and 0 pass here. What must hold is that the text is a number.
        if (!ParseNumber(szText, -0x7FFFFFFF, 0x7FFFFFFF, nCount)) return IDS_BRIDGE_NOCOUNT;
        choice.nCount = (int)nCount;
    }
    choice.fields.RemoveAll();
    if (HasFieldLists(chKind)) {
        HWND hChosen = GetDlgItem(hDlg, IDC_BRIDGE_CHOSEN);
        const LRESULT n = SendMessageA(hChosen, LB_GETCOUNT, 0, 0);
        // Read from top to bottom, so the result keeps the order shown in the chosen list.
        for (LRESULT i = 0; i < n; i++) choice.fields.Add((UINT)SendMessageA(hChosen, LB_GETITEMDATA, (WPARAM)i, 0));
        if (choice.fields.GetSize() == 0) return IDS_BRIDGE_NOFIELD;
    }
    return 0;
}

INT_PTR CALLBACK ChoiceProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores it, and some messages come earlier, which is why WM_COMMAND
    // checks it.
    CDialogRun* pRun = reinterpret_cast<CDialogRun*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        pRun = reinterpret_cast<CDialogRun*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, (LONG_PTR)pRun);
        Fill(hDlg, pRun->chKind);
        if (pRun->pAnswer != nullptr) {
            // A script presses the dialog's own buttons once its words are in the controls.
            const BOOL bCancel = pRun->pAnswer->GetSize() == 1 && pRun->pAnswer->GetAt(0) == "cancel";
            const BOOL bPreset = !bCancel && Preset(hDlg, pRun->chKind, *pRun->pAnswer);
            // Posted and not sent, so the button is handled after initialisation has finished. An
            // empty answer fails Preset and ends as a cancel.
            PostMessageA(hDlg, WM_COMMAND, bPreset ? IDOK : IDCANCEL, 0);
        }
        return TRUE;
    case WM_COMMAND:
        if (pRun == nullptr) return FALSE;
        switch (LOWORD(wParam)) {
        case IDOK: {
            // Collected into a local first: Collect may stop halfway, and the caller's choice must
            // change only when the whole answer is valid.
            CBridgeChoice choice;
            const UINT nMissing = Collect(hDlg, pRun->chKind, choice);
            if (nMissing == 0) {
                pRun->pChoice->symbols.Copy(choice.symbols);
                pRun->pChoice->nFreq = choice.nFreq;
                pRun->pChoice->nCount = choice.nCount;
                pRun->pChoice->fields.Copy(choice.fields);
                EndDialog(hDlg, 1);
            } else if (pRun->pAnswer != nullptr) {
                // A message box would wait for a user who is not there, so a script's run ends as
                // cancelled.
                EndDialog(hDlg, 0); // a script's answer that makes no choice
            } else {
                // With a user the dialog stays open after the message, so the missing entry can be
                // corrected.
                char szText[128] = {0}, szCaption[128] = {0};
                LoadStringA(BridgeModule(), nMissing, szText, sizeof(szText));
                GetWindowTextA(hDlg, szCaption, sizeof(szCaption));
                MessageBoxA(hDlg, szText, szCaption, MB_OK | MB_ICONWARNING);
            }
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(hDlg, 0);
            return TRUE;
        case IDC_BRIDGE_ADD:
            MoveSelected(hDlg, IDC_BRIDGE_FIELDS, IDC_BRIDGE_CHOSEN);
            return TRUE;
        case IDC_BRIDGE_REMOVE:
            MoveSelected(hDlg, IDC_BRIDGE_CHOSEN, IDC_BRIDGE_FIELDS);
            return TRUE;
        case IDC_BRIDGE_FIELDS:
        case IDC_BRIDGE_CHOSEN:
            if (HIWORD(wParam) == LBN_DBLCLK) {
                const BOOL bAdd = LOWORD(wParam) == IDC_BRIDGE_FIELDS;
                MoveSelected(hDlg, bAdd ? IDC_BRIDGE_FIELDS : IDC_BRIDGE_CHOSEN,
                             bAdd ? IDC_BRIDGE_CHOSEN : IDC_BRIDGE_FIELDS);
                return TRUE;
            }
            return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}
} // namespace

LPCSTR BridgeFreqLabel(int nCode)
{
    // Codes outside 1 to 16 give null, which callers must expect.
    return nCode >= 1 && nCode <= 16 ? kFreqLabels[nCode - 1] : nullptr;
}

int RunBridgeDialog(char chKind, const CStringArray* pAnswer, CBridgeChoice& choice)
{
    const UINT nTemplate = chKind == 'q' ? IDD_BRIDGE_QUOTE : chKind == 'k' ? IDD_BRIDGE_KDATA : IDD_BRIDGE_HIST;
    // May live on the stack because the dialog is modal: DialogBoxParamA returns only after the
    // dialog has ended.
    CDialogRun run = {chKind, pAnswer, &choice};
    const INT_PTR n = DialogBoxParamA(BridgeModule(), MAKEINTRESOURCEA(nTemplate), GetActiveWindow(), ChoiceProc,
                                      (LPARAM)&run);
    // Only the OK path ends with 1. Cancelling and a dialog that could not be created both give 0,
    // with choice untouched.
    return n == 1 ? 1 : 0;
}
