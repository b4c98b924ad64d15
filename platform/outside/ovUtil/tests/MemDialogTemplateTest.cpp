// CMemDialogTemplate: a window made from the template has the caption, font, controls and
// texts the template was given.
#include "MemDialogTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// TRUE for WM_INITDIALOG lets the dialog manager set the focus; FALSE leaves every other message
// to its default handling.
INT_PTR CALLBACK NoProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

std::string ClassOf(HWND hWnd)
{
    // Starts empty, so a failed call yields an empty text.
    char sz[64] = "";
    ::GetClassNameA(hWnd, sz, sizeof(sz));
    return sz;
}

std::string TextOf(HWND hWnd)
{
    char sz[128] = "";
    ::GetWindowTextA(hWnd, sz, sizeof(sz));
    return sz;
}
} // namespace

TEST(MemDialogTemplate, TheWindowHasTheCaptionAndEveryControlWithItsClassAndText)
{
    CMemDialogTemplate dlg(WS_POPUP | WS_CAPTION, 200, 100, "\xBF\xEF\xBE\xDC", 9, "Tahoma"); // 選擇
    EXPECT_EQ(0, dlg.GetItemCount());
    // One row per control class, with the window class name that the created control must report.
    struct
    {
        WORD nID;
        WORD nClass;
        const char* pszText;
        const char* pszClass;
    } items[] = {
        {1001, CMemDialogTemplate::kStatic, "\xB0\xD3\xAB\x7E:", "Static"}, // 商品:
        {1002, CMemDialogTemplate::kEdit, "ab", "Edit"},
        {1003, CMemDialogTemplate::kListBox, "", "ListBox"},
        {IDOK, CMemDialogTemplate::kButton, "OK", "Button"},
    };
    short y = 5;
    for (const auto& item : items) {
        dlg.AddItem(WS_CHILD | WS_VISIBLE, 5, y, 80, 12, item.nID, item.nClass, item.pszText);
        // Rows stand 16 units apart: y is 5, 21, 37 and 53.
        y += 16;
    }
    EXPECT_EQ(4, dlg.GetItemCount());

    HWND hDlg = ::CreateDialogIndirectParamA(::GetModuleHandleA(NULL), dlg.Get(), NULL, NoProc, 0);
    // The checks below need a window, so a rejected template ends the test here.
    ASSERT_TRUE(hDlg != NULL);
    EXPECT_EQ("\xBF\xEF\xBE\xDC", TextOf(hDlg));
    for (const auto& item : items) {
        HWND hItem = ::GetDlgItem(hDlg, item.nID);
        ASSERT_TRUE(hItem != NULL) << item.nID;
        EXPECT_EQ(item.pszClass, ClassOf(hItem)) << item.nID;
        // The list box was given an empty text, so only its class is checked.
        if (item.nClass != CMemDialogTemplate::kListBox) {
            EXPECT_EQ(item.pszText, TextOf(hItem)) << item.nID;
        }
    }
    // the items stand where they were placed, one under the other, in dialog units
    RECT rc1 = {5, 5, 85, 17}, rc2 = {5, 21, 85, 33};
    ::MapDialogRect(hDlg, &rc1);
    ::MapDialogRect(hDlg, &rc2);
    // rc2 is the second item, y 21 and height 12, turned into pixels. The control's screen
    // rectangle is converted to client coordinates to compare with it.
    RECT rcItem;
    ::GetWindowRect(::GetDlgItem(hDlg, 1002), &rcItem);
    ::MapWindowPoints(NULL, hDlg, reinterpret_cast<POINT*>(&rcItem), 2);
    EXPECT_EQ(rc2.top, rcItem.top);
    EXPECT_EQ(rc2.right - rc2.left, rcItem.right - rcItem.left);
    EXPECT_LT(rc1.top, rc2.top);
    // WM_GETFONT returns null when a dialog uses the system font.
    HFONT hFont = (HFONT)::SendMessageA(hDlg, WM_GETFONT, 0, 0);
    LOGFONTA lf = {};
    ASSERT_TRUE(hFont != NULL) << "the font was set";
    ::GetObjectA(hFont, sizeof(lf), &lf);
    EXPECT_STREQ("Tahoma", lf.lfFaceName);
    ::DestroyWindow(hDlg);
}
