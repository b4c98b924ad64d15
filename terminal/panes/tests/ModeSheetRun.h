// Runs a pane settings sheet modally in a test: a script runs once the sheet is shown, whatever it
// leaves open is cancelled, and a watchdog cancels a sheet still open after 20 seconds (the test
// then fails); helpers that work the page's controls as a user would.
#pragma once

#include "DialogSeparator.h"
#include "DibCanvas.h"
#include "FontMgr.h"
#include "ModePropertySheet.h"
#include "RecordedMessages.h"
#include "TestPump.h"
#include "ovCommon.h"
#include "ovSymbol.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Makes the array hold the ids, in their order.
void SetIds(CUIntArray& arr, std::initializer_list<UINT> ids)
{
    arr.RemoveAll();
    for (UINT n : ids)
        arr.Add(n);
}

CModePropertySheet* g_pSheet = NULL;
std::function<void()> g_script;
bool g_bRan = false, g_bWatchdog = false;

void CALLBACK StartScript(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    if (g_pSheet == NULL || g_pSheet->GetSafeHwnd() == NULL || !::IsWindowVisible(g_pSheet->GetSafeHwnd()))
        return;
    ::KillTimer(NULL, nTimer);
    g_bRan = true;
    g_script();
    if (::IsWindow(g_pSheet->GetSafeHwnd()))
        g_pSheet->PostMessage(WM_COMMAND, IDCANCEL);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(NULL, nTimer);
    g_bWatchdog = true;
    if (g_pSheet != NULL && ::IsWindow(g_pSheet->GetSafeHwnd()))
        g_pSheet->PostMessage(WM_COMMAND, IDCANCEL);
}

// Runs the sheet modally with the script once it is shown; whatever the script leaves open is
// cancelled. The sheet's result.
inline INT_PTR RunSheet(CModePropertySheet& sheet, std::function<void()> script)
{
    g_pSheet = &sheet;
    g_script = std::move(script);
    g_bRan = g_bWatchdog = false;
    const UINT_PTR nStart = ::SetTimer(NULL, 0, 30, StartScript);
    const UINT_PTR nDog = ::SetTimer(NULL, 0, 20000, Watchdog);
    const INT_PTR nResult = sheet.DoModal();
    ::KillTimer(NULL, nStart);
    ::KillTimer(NULL, nDog);
    g_pSheet = NULL;
    EXPECT_TRUE(g_bRan) << "the sheet came up";
    EXPECT_FALSE(g_bWatchdog) << "the sheet ended by itself";
    return nResult;
}

// The sheet goes on after an OK press: it still has a current page (an accepted OK closes it).
inline bool SheetIsOpen(CPropertySheet& sheet)
{
    return ::IsWindow(sheet.GetSafeHwnd()) && sheet.SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}

// Presses OK; whether the sheet refused it and stays open.
inline bool PressOKStaysOpen(CPropertySheet& sheet)
{
    sheet.PressButton(PSBTN_OK);
    PumpMessages();
    return SheetIsOpen(sheet);
}

inline HWND Page(CPropertySheet& sheet)
{
    return sheet.GetActivePage() != NULL ? sheet.GetActivePage()->GetSafeHwnd() : NULL;
}

inline void Click(HWND hDlg, int nID)
{
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

// Selects an entry of a list box or combo box and tells the page, as a click does.
inline void Choose(HWND hDlg, int nID, int nIndex, bool bCombo)
{
    HWND h = ::GetDlgItem(hDlg, nID);
    ::SendMessageA(h, bCombo ? CB_SETCURSEL : LB_SETCURSEL, nIndex, 0);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, bCombo ? CBN_SELCHANGE : LBN_SELCHANGE), (LPARAM)h);
}

inline std::string Text(HWND hDlg, int nID)
{
    char sz[256] = "";
    ::GetDlgItemTextA(hDlg, nID, sz, sizeof(sz));
    return sz;
}

// The texts of a list box's entries, in order.
inline std::vector<std::string> ListTexts(HWND hDlg, int nID)
{
    std::vector<std::string> texts;
    const int n = (int)::SendDlgItemMessageA(hDlg, nID, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char sz[128] = "";
        ::SendDlgItemMessageA(hDlg, nID, LB_GETTEXT, i, (LPARAM)sz);
        texts.push_back(sz);
    }
    return texts;
}

// The list picker's next answer (its result, the list chosen), the earlier answers dropped.
inline void AnswerListPicker(int nResult, const char* pszID, int nType)
{
    COVSymbolListMgr::ClearSearchAnswers();
    COVSymbolListMgr::SearchAnswer answer;
    answer.nResult = nResult;
    answer.strID = pszID;
    answer.nListType = nType;
    COVSymbolListMgr::PushSearchAnswer(answer);
}

// The texts of a combo box's entries, in order.
inline std::vector<std::string> ComboTexts(HWND hDlg, int nID)
{
    std::vector<std::string> texts;
    const int n = (int)::SendDlgItemMessageA(hDlg, nID, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char sz[256] = "";
        ::SendDlgItemMessageA(hDlg, nID, CB_GETLBTEXT, i, (LPARAM)sz);
        texts.push_back(sz);
    }
    return texts;
}

// A string array's texts, and texts into one.
inline std::vector<std::string> Strings(const CStringArray& arr)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        v.push_back((LPCSTR)arr[i]);
    return v;
}

inline void SetStrings(CStringArray& arr, std::initializer_list<const char*> items)
{
    arr.RemoveAll();
    for (const char* psz : items)
        arr.Add(psz);
}

inline bool Ticked(HWND hDlg, int nID)
{
    return ::IsDlgButtonChecked(hDlg, nID) == BST_CHECKED;
}

inline bool Enabled(HWND hDlg, int nID)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, nID)) != FALSE;
}

inline int ComboSel(HWND hDlg, int nID)
{
    return (int)::SendDlgItemMessageA(hDlg, nID, CB_GETCURSEL, 0, 0);
}

// The page as it paints itself (PrintWindow) shows an etched line for each separator place: the
// shadow colour above the highlight colour from the place's left edge to 7 dialog units short
// of the right edge, and the page's own colour just past its end; the places stay hidden.
inline void ExpectSeparatorsPainted(HWND hPage, std::initializer_list<int> places)
{
    CRect rcClient, rcUnits(0, 0, 7, 1);
    ::GetClientRect(hPage, &rcClient);
    ::MapDialogRect(hPage, &rcUnits);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height(), RGB(255, 0, 255));
    ASSERT_TRUE(::PrintWindow(hPage, canvas.Hdc(), PW_CLIENTONLY));
    ::GdiFlush();
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW), crLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int nPlace : places) {
        HWND hPlace = ::GetDlgItem(hPage, nPlace);
        ASSERT_TRUE(hPlace != NULL) << nPlace;
        EXPECT_FALSE(::IsWindowVisible(hPlace)) << nPlace;
        CRect rcLine;
        ASSERT_TRUE(GetDialogSeparatorRect(CWnd::FromHandle(hPage), nPlace, rcLine)) << nPlace;
        EXPECT_EQ(rcClient.right - rcUnits.right, rcLine.right) << nPlace;
        for (int x : {(int)rcLine.left, (int)rcLine.CenterPoint().x, (int)rcLine.right - 1}) {
            EXPECT_EQ(crShadow, canvas.Pixel(x, rcLine.top)) << nPlace << " at " << x;
            EXPECT_EQ(crLight, canvas.Pixel(x, rcLine.top + 1)) << nPlace << " at " << x;
        }
        EXPECT_NE(crShadow, canvas.Pixel(rcLine.right + 1, rcLine.top)) << nPlace;
        EXPECT_NE(crShadow, canvas.Pixel(rcLine.left, rcLine.top - 2)) << nPlace;
    }
}

// The font manager's face names replaced by a test's map while it lives, then put back as they were.
class CTestFaceMap
{
public:
    explicit CTestFaceMap(const std::vector<const char*>& faces)
    {
        const CMapStringToString& now = GetFontMgr().GetFaceNames();
        for (POSITION pos = now.GetStartPosition(); pos != NULL;) {
            CString strKey, strValue;
            now.GetNextAssoc(pos, strKey, strValue);
            m_saved.SetAt(strKey, strValue);
        }
        CMapStringToString map;
        for (const char* psz : faces)
            map.SetAt(psz, psz);
        GetFontMgr().SetFaceNames(&map);
    }
    ~CTestFaceMap() { GetFontMgr().SetFaceNames(&m_saved); }

private:
    CMapStringToString m_saved;
};

// Message boxes are answered OK and recorded while a test runs.
class ModeSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // The texts of the boxes shown, in order.
    static std::vector<std::string> Messages() { return RecordedMessageTexts(); }
};

} // namespace
