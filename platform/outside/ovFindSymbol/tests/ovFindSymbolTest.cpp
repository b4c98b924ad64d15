// The symbol query dialog: scripted answers and the dialog itself, typed into and confirmed.
#include "ovFindSymbol.h"

#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

TEST(ovFindSymbol, ScriptedAnswersGiveTheTrimmedTextOrCancel)
{
    ovFindSymbolClearAnswers();
    struct Case { int answer; const char* text; int result; const char* out; } cases[] = {
        {IDOK, " 2330 ", IDOK, "2330"},
        {IDCANCEL, "2317", IDCANCEL, "kept"},
        {IDOK, "   ", IDCANCEL, "kept"},   // nothing typed
    };
    for (const auto& c : cases)
    {
        ovFindSymbolPushAnswer(c.answer, c.text);
        CString strResult = "kept";
        EXPECT_EQ(c.result, DoQuery(NULL, "1", strResult)) << c.text;
        EXPECT_STREQ(c.out, strResult) << c.text;
    }
    EXPECT_STREQ("1", ovFindSymbolLastKind());
}

// Without a scripted answer the dialog opens; the text typed into it comes back on OK.
UINT_PTR g_timer = 0;
void CALLBACK TypeAndConfirm(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hDlg = ::FindWindowA("#32770", NULL);
    if (hDlg == NULL || ::GetWindowThreadProcessId(hDlg, NULL) != ::GetCurrentThreadId())
        return;
    ::KillTimer(NULL, g_timer);
    ::SetDlgItemTextA(hDlg, 1001, "TXF ");
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

TEST(ovFindSymbol, TheDialogGivesWhatWasTyped)
{
    ovFindSymbolClearAnswers();
    const int nBefore = ovFindSymbolQueryCount();
    g_timer = ::SetTimer(NULL, 0, 20, TypeAndConfirm);
    CString strResult;
    EXPECT_EQ(IDOK, DoQuery(NULL, "2", strResult));
    EXPECT_STREQ("TXF", strResult);
    EXPECT_EQ(nBefore + 1, ovFindSymbolQueryCount());
}

} // namespace
