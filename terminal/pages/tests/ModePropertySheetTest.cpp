// The settings sheet base: caption, button row, default-value buttons and the taller tab row;
// the commands and checks the sheets build on; one open sheet of a kind, in this process and
// in another.
#include "ModeSheetTestPages.h"

#include "DibCanvas.h"
#include "ovCommon.h"

#include <afxcmn.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

// Both corners of the screen rectangle are mapped in one call (the count of 2 covers left/top and
// right/bottom), so the result is relative to the sheet's client area. That lets positions in two
// sheets be compared even when they open at different places on the screen.
CRect ClientRectOf(CWnd& sheet, HWND hChild)
{
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(NULL, sheet.GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

std::string TextOf(HWND hWnd)
{
    // The buffer starts empty, so a handle without a window gives "". A text longer than 127
    // characters is cut.
    char sz[128] = "";
    ::GetWindowTextA(hWnd, sz, sizeof(sz));
    return sz;
}

// What a plain property sheet with the same pages shows, to measure the base's changes by.
struct Reference
{
    CRect rcOK, rcCancel, rcTab, rcPage, rcSheet;
    // Stays 0 when the plain sheet can't be created. The layout test asserts on it first, so it
    // never compares against unset rectangles.
    int nItemHeight = 0;
};

Reference MeasurePlainSheet()
{
    Reference ref;
    // Same captions and labels as the pages of CTestModeSheet, so the plain sheet gets the same
    // page size and the differences measured later come from the base class alone.
    CTestModePage general("一般(&G)", "商品組合:"), columns("欄位(&F)", "欄數:");
    CPropertySheet plain("報價組合設定", NULL, 0);
    plain.AddPage(&general);
    plain.AddPage(&columns);
    if (!plain.Create(NULL))
        return ref;
    ref.rcOK = ClientRectOf(plain, ::GetDlgItem(plain.m_hWnd, IDOK));
    ref.rcCancel = ClientRectOf(plain, ::GetDlgItem(plain.m_hWnd, IDCANCEL));
    ref.rcTab = ClientRectOf(plain, plain.GetTabControl()->GetSafeHwnd());
    // The first page is the active one after Create, so its window exists and can be measured.
    ref.rcPage = ClientRectOf(plain, general.GetSafeHwnd());
    plain.GetWindowRect(&ref.rcSheet);
    CRect rcItem;
    plain.GetTabControl()->GetItemRect(0, &rcItem);
    ref.nItemHeight = rcItem.Height();
    plain.DestroyWindow();
    return ref;
}

// The size the default-value buttons take in the sheet's font.
CSize ButtonSize(CWnd& sheet)
{
    HDC hDC = ::GetDC(sheet.m_hWnd);
    // A fresh DC holds the system font. The sheet's own font has to be selected first, or the
    // extents would not match what the buttons draw.
    HGDIOBJ hOld = ::SelectObject(hDC, (HGDIOBJ)sheet.SendMessage(WM_GETFONT));
    CSize size(0, 0);
    for (const char* psz : {"使用預設值", "設為預設值"}) {
        SIZE ext;
        ::GetTextExtentPoint32A(hDC, psz, (int)strlen(psz), &ext);
        // Width and height are the larger of the two captions, so both buttons share one size. If
        // the larger text were 60 by 12, the result would be 86 by 22.
        size.cx = std::max(size.cx, ext.cx);
        size.cy = std::max(size.cy, ext.cy);
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(sheet.m_hWnd, hDC);
    return CSize(size.cx + 26, size.cy + 10);
}

// Pixel (x, y) of cell nCell of bitmap 55.
COLORREF StripPixel(int nCell, int x, int y)
{
    HBITMAP hStrip = (HBITMAP)::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(55), IMAGE_BITMAP, 0, 0,
                                           LR_CREATEDIBSECTION);
    // CLR_INVALID stands for a bitmap that could not be loaded. Both cells would then read the
    // same, and the check that they differ fails.
    if (hStrip == NULL)
        return CLR_INVALID;
    HDC hMem = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hMem, hStrip);
    // The cells lie side by side, 16 pixels wide: x = 6 in cell 1 is column 22 of the bitmap.
    const COLORREF clr = ::GetPixel(hMem, nCell * 16 + x, y);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hStrip);
    return clr;
}

// A button's pixel as it paints itself.
COLORREF ButtonPixel(CWnd* pButton, int x, int y)
{
    CRect rc;
    pButton->GetClientRect(&rc);
    CDibCanvas dib(rc.Width(), rc.Height());
    CDC dc;
    dc.Attach(dib.Hdc());
    // The cast is unchecked, so the pointer must be the sheet's own COVIconButton object and not a
    // temporary CWnd that GetDlgItem makes for an unknown handle.
    static_cast<COVIconButton*>(pButton)->Printing(&dc);
    // CDC's destructor deletes a DC that is still attached. Detaching leaves the canvas's DC
    // alone, and the canvas is still read on the next line.
    dc.Detach();
    return dib.Pixel(x, y);
}

class ModePropertySheetTest : public testing::Test
{
protected:
    // Starts each test with an empty log, so message 0 is the test's own.
    void SetUp() override { ovClearMessageLog(); }
    // Keeps an answer set by one test from carrying over into the next.
    void TearDown() override { ovSetMessageAnswer(0); }
};

TEST_F(ModePropertySheetTest, LayoutOfTheButtonRowTheDefaultButtonsAndTheTallerTabRow)
{
    const Reference ref = MeasurePlainSheet();
    ASSERT_GT(ref.nItemHeight, 0);
    // The checks before the nShow branch run on both passes: the tab row grows by the button
    // height even when the buttons are left out.
    for (int nShow : {1, 0}) {
        SCOPED_TRACE(nShow);
        CTestModeSheet sheet("", NULL);
        sheet.SetShowDefaultButtons(nShow);
        ASSERT_TRUE(sheet.Create(NULL));
        EXPECT_EQ("報價組合設定", TextOf(sheet.m_hWnd));
        EXPECT_EQ(NULL, ::GetDlgItem(sheet.m_hWnd, 12321));
        EXPECT_EQ(NULL, ::GetDlgItem(sheet.m_hWnd, 9));
        HWND hOK = ::GetDlgItem(sheet.m_hWnd, IDOK), hCancel = ::GetDlgItem(sheet.m_hWnd, IDCANCEL);
        ASSERT_TRUE(hOK != NULL && hCancel != NULL);
        EXPECT_EQ("完成(&K)", TextOf(hOK));
        EXPECT_EQ("取消(&C)", TextOf(hCancel));

        const CSize size = ButtonSize(sheet);
        // The growth that the vertical checks below share. With buttons 22 high and plain tab
        // items 18 high it is 4, so the tab control, page area and sheet must each account for
        // exactly 4 pixels.
        const int nExtra = size.cy - ref.nItemHeight;
        // With no growth, the shifted positions would equal the plain ones and the checks below
        // would prove nothing.
        ASSERT_GT(nExtra, 0) << "the buttons are taller than a tab item";
        CTabCtrl* pTab = sheet.GetTabControl();
        const CRect rcTab = ClientRectOf(sheet, pTab->GetSafeHwnd());
        CRect rcItem;
        pTab->GetItemRect(0, &rcItem);
        EXPECT_EQ(size.cy, rcItem.Height()) << "tab items as tall as the buttons";
        EXPECT_EQ(ref.rcTab.top, rcTab.top);
        EXPECT_EQ(ref.rcTab.Height() + nExtra, rcTab.Height());

        // Cancel on the tab control's right edge, OK left of it with the old gap; both moved
        // down by the growth.
        const CRect rcOK = ClientRectOf(sheet, hOK), rcCancel = ClientRectOf(sheet, hCancel);
        EXPECT_EQ(rcTab.right, rcCancel.right);
        EXPECT_EQ(ref.rcCancel.Size(), rcCancel.Size());
        EXPECT_EQ(ref.rcCancel.left - ref.rcOK.right, rcCancel.left - rcOK.right);
        EXPECT_EQ(ref.rcOK.Size(), rcOK.Size());
        EXPECT_EQ(ref.rcOK.top + nExtra, rcOK.top);
        EXPECT_EQ(ref.rcCancel.top + nExtra, rcCancel.top);
        EXPECT_EQ(ref.rcPage.top + nExtra, ClientRectOf(sheet, sheet.m_general.GetSafeHwnd()).top);
        CRect rcSheet;
        sheet.GetWindowRect(&rcSheet);
        EXPECT_EQ(ref.rcSheet.Height() + nExtra, rcSheet.Height());

        CWnd* pStore = sheet.GetDlgItem(5051);
        CWnd* pUse = sheet.GetDlgItem(5052);
        if (nShow == 0) {
            EXPECT_EQ(nullptr, pStore);
            EXPECT_EQ(nullptr, pUse);
        } else {
            ASSERT_TRUE(pStore != nullptr && pUse != nullptr);
            const CRect rcStore = ClientRectOf(sheet, pStore->m_hWnd), rcUse = ClientRectOf(sheet, pUse->m_hWnd);
            // The row is filled from the right. With a tab control ending at 300 and buttons 86
            // wide, 5051 starts at 214 and 5052 at 214 - 6 - 86 = 122.
            EXPECT_EQ(CRect(CPoint(rcTab.right - size.cx, rcTab.top), size), rcStore);
            EXPECT_EQ(CRect(CPoint(rcStore.left - 6 - size.cx, rcTab.top), size), rcUse);
            EXPECT_TRUE(pStore->IsWindowVisible());
            EXPECT_EQ("設為預設值", TextOf(pStore->m_hWnd));
            EXPECT_EQ("使用預設值", TextOf(pUse->m_hWnd));
            EXPECT_EQ(sheet.SendMessage(WM_GETFONT), pStore->SendMessage(WM_GETFONT));
            // Cells 0 and 1 of bitmap 55, 4 pixels from the left edge, centred vertically.
            const int nTop = (size.cy - 16) / 2;
            // Four sample points for each cell. For a button 22 high nTop is 3, so point (6, 7) of
            // the cell is expected at (10, 10) of the button.
            for (int x : {6, 8})
                for (int y : {4, 7}) {
                    EXPECT_EQ(StripPixel(0, x, y), ButtonPixel(pUse, 4 + x, nTop + y)) << x << "," << y;
                    EXPECT_EQ(StripPixel(1, x, y), ButtonPixel(pStore, 4 + x, nTop + y)) << x << "," << y;
                }
            EXPECT_NE(StripPixel(0, 6, 7), StripPixel(1, 6, 7)) << "two different cells";
            EXPECT_EQ(COVIconButton::GetPartColor(COVIconButton::PartFace), ButtonPixel(pUse, 4, nTop + 7))
                << "light grey is transparent";
        }
        sheet.DestroyWindow();
    }
}

TEST_F(ModePropertySheetTest, CommandsChecksAndTheInitialisedFlag)
{
    CTestModeSheet sheet("", NULL);
    EXPECT_EQ(0, sheet.m_general.IsInitialized());
    ASSERT_TRUE(sheet.Create(NULL));
    EXPECT_EQ(1, sheet.m_general.IsInitialized());
    // A property sheet creates a page's window when the page is first shown, so the second page
    // has none yet.
    EXPECT_EQ(0, sheet.m_columns.IsInitialized()) << "never shown";
    EXPECT_EQ(&sheet, sheet.m_general.GetParentSheet());

    // 5052 and 5051 reach the sheet's operations, by command and by a click on the button.
    sheet.SendMessage(WM_COMMAND, 5052);
    sheet.SendMessage(WM_COMMAND, 5051);
    EXPECT_EQ(1, sheet.m_nUse);
    EXPECT_EQ(1, sheet.m_nStore);
    CWnd* pStore = sheet.GetDlgItem(5051);
    ASSERT_TRUE(pStore != nullptr);
    // Press and release at the same point inside the button make one click, which must arrive at
    // the same operation as the command: m_nStore goes from 1 to 2.
    pStore->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    pStore->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(2, sheet.m_nStore);
    EXPECT_EQ(1, sheet.m_nUse);

    // 36041 on a page reaches its OnOK, which stores the page.
    sheet.m_general.SendMessage(WM_COMMAND, 36041);
    EXPECT_EQ(1, sheet.m_general.m_nOK);
    EXPECT_EQ(1, sheet.m_general.m_nStored);

    // A page never shown is not validated; a shown page that refuses fails the check.
    sheet.m_columns.m_bValid = FALSE;
    EXPECT_TRUE(sheet.ValidatePages());
    EXPECT_EQ(0, sheet.m_columns.m_nValidated);
    // One call in total, so the 36041 command above stored the page without validating it.
    EXPECT_EQ(1, sheet.m_general.m_nValidated);
    sheet.m_general.m_bValid = FALSE;
    EXPECT_FALSE(sheet.ValidatePages());
    // Restored so that only the second page can cause the next refusal.
    sheet.m_general.m_bValid = TRUE;
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(1, sheet.m_columns.IsInitialized());
    EXPECT_FALSE(sheet.ValidatePages());
    EXPECT_EQ(1, sheet.m_columns.m_nValidated);
    sheet.m_columns.m_bValid = TRUE;
    EXPECT_TRUE(sheet.ValidatePages());

    sheet.DestroyWindow();
    EXPECT_EQ(0, sheet.m_general.IsInitialized());
    EXPECT_EQ(0, sheet.m_columns.IsInitialized());
}

// OK and Apply store a shown page once it accepts its values; a refused OK stores nothing unless
// the page is set to store refused values, and keeps the sheet open either way.
TEST_F(ModePropertySheetTest, OKStoresAPageThatAcceptsItsValuesAndARefusingOneOnlyWhenSetTo)
{
    CTestModeSheet sheet("", NULL);
    ASSERT_TRUE(sheet.Create(NULL));
    CTestModePage& page = sheet.m_general;
    page.m_bValid = FALSE;
    EXPECT_FALSE(page.OnApply());
    EXPECT_EQ(1, page.m_nValidated);
    EXPECT_EQ(0, page.m_nStored) << "refused: nothing stored";
    EXPECT_EQ(0, page.m_nOK);

    page.SetStoreRefusedValues(TRUE);
    EXPECT_FALSE(page.OnApply());
    EXPECT_EQ(1, page.m_nStored) << "refused, but set to store all the same";
    EXPECT_EQ(0, page.m_nOK);

    page.m_bValid = TRUE;
    EXPECT_TRUE(page.OnApply());
    // One validation for each of the three OnApply calls, refused or not.
    EXPECT_EQ(3, page.m_nValidated);
    EXPECT_EQ(2, page.m_nStored) << "accepted: stored once";
    // OnOK ran only for the accepted call. The refused values were stored without passing through
    // it, which is why m_nStored is one ahead.
    EXPECT_EQ(1, page.m_nOK);
    sheet.DestroyWindow();
}

TEST_F(ModePropertySheetTest, ConfirmStoreDefaultsIsFalseOnlyForNo)
{
    CTestModeSheet sheet("", NULL);
    ASSERT_TRUE(sheet.Create(NULL));
    struct
    {
        // IDCANCEL and IDOK can't come from a Yes/No box, but they pin the rule: only IDNO means
        // no.
        int nAnswer;
        BOOL bResult;
    } cases[] = {{IDYES, TRUE}, {IDNO, FALSE}, {IDCANCEL, TRUE}, {IDOK, TRUE}};
    for (const auto& c : cases) {
        ovClearMessageLog();
        ovSetMessageAnswer(c.nAnswer);
        EXPECT_EQ(c.bResult, sheet.ConfirmStoreDefaults()) << c.nAnswer;
        OVMessageRecord rec;
        ASSERT_TRUE(ovGetMessage(0, &rec));
        EXPECT_STREQ("確定設為預設值嗎?", (LPCTSTR)rec.strText);
        // The mask drops the icon and default-button bits, so only the set of buttons is compared.
        EXPECT_EQ((UINT)MB_YESNO, rec.nType & MB_TYPEMASK);
    }
    sheet.DestroyWindow();
}

// ---- One sheet of a kind

std::string KindName(const char* pszTag)
{
    // The process id keeps test runs going on at the same time from closing each other's sheets,
    // for example "ovk-test-sheet-a-1234".
    return std::string("ovk-test-sheet-") + pszTag + "-" + std::to_string(::GetCurrentProcessId());
}

BOOL IsOpen(CPropertySheet& sheet)
{
    // A modeless sheet that was cancelled keeps its window until DestroyWindow, so the handle
    // alone says nothing. The current page handle turns NULL once the sheet is due to be
    // destroyed.
    return sheet.GetSafeHwnd() != NULL && sheet.SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}

TEST_F(ModePropertySheetTest, ASecondSheetOfAKindCancelsTheFirst)
{
    const std::string kind = KindName("a");
    CTestModeSheet first(kind.c_str(), NULL);
    ASSERT_TRUE(first.Create(NULL));
    EXPECT_NE(0u, first.GetGuardMessage());
    EXPECT_EQ((LRESULT)first.GetGuardMessage(), first.SendMessage(first.GetGuardMessage(), 0, 0));

    // Another kind and an empty identifier close nothing.
    {
        // Neither sheet is created as a window: the constructor alone looks for an open sheet of
        // its kind.
        CTestModeSheet other(KindName("b").c_str(), NULL);
        CTestModeSheet unnamed("", NULL);
        EXPECT_EQ(0u, unnamed.GetGuardMessage());
        EXPECT_EQ(nullptr, unnamed.GetGuard());
        EXPECT_TRUE(IsOpen(first));
    }
    // Constructing the second sheet is enough to cancel the first, before Create is called.
    CTestModeSheet second(kind.c_str(), NULL);
    EXPECT_EQ((DWORD)ERROR_ALREADY_EXISTS, second.GetGuard()->GetError());
    EXPECT_FALSE(IsOpen(first)) << "closed as if cancelled";
    ASSERT_TRUE(second.Create(NULL)) << "the new sheet opens";
    EXPECT_TRUE(IsOpen(second));
    second.DestroyWindow();
    first.DestroyWindow();
}

// The message box the first sheet shows when the second is made.
CTestModeSheet* g_pSecond = NULL;
// A timer callback takes no context argument, so the kind goes in and the new sheet comes out
// through globals.
std::string g_secondKind;

// Runs on the test's own thread, dispatched by the message box's loop. The timer would repeat
// every 50 ms, so it is stopped before the sheet is made and only one is allocated.
void CALLBACK OpenSecondSheet(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(NULL, nTimer);
    g_pSecond = new CTestModeSheet(g_secondKind.c_str(), NULL);
}

TEST_F(ModePropertySheetTest, TheMessageBoxTheFirstSheetOwnsClosesWithIt)
{
    g_secondKind = KindName("box");
    CTestModeSheet first(g_secondKind.c_str(), NULL);
    ASSERT_TRUE(first.Create(NULL));
    ::SetTimer(NULL, 0, 50, OpenSecondSheet);
    // Blocks until the box closes, while its loop still delivers the timer. The Cancel button
    // matters: with only OK, closing the box would return IDOK and look like a press.
    const int nAnswer = ::MessageBoxA(first.m_hWnd, "test", "box", MB_OKCANCEL);
    EXPECT_EQ(IDCANCEL, nAnswer) << "closed by WM_CLOSE";
    ASSERT_TRUE(g_pSecond != NULL);
    EXPECT_FALSE(IsOpen(first));
    // The callback allocated it and its window was never created, so deleting the object is all
    // the cleanup it needs.
    delete g_pSecond;
    g_pSecond = NULL;
    first.DestroyWindow();
}

TEST_F(ModePropertySheetTest, ASheetOfTheKindInAnotherProcessIsCancelled)
{
    char szModule[MAX_PATH];
    ::GetModuleFileNameA(NULL, szModule, MAX_PATH);
    std::string folder(szModule);
    // The helper program is expected in the same folder as the test program.
    folder = folder.substr(0, folder.rfind('\\'));
    const std::string kind = KindName("proc");
    const std::string event = kind + "-ready";
    // Created before the process starts, so the name already exists when the helper signals it.
    // Manual reset keeps it signalled.
    HANDLE hReady = ::CreateEventA(NULL, TRUE, FALSE, event.c_str());
    ASSERT_TRUE(hReady != NULL);
    // The path is quoted because the folder may contain spaces.
    std::string cmd = "\"" + folder + "\\ovkmodesheet_showcase.exe\" hold " + kind + " " + event;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) << cmd;
    // Without this wait the second sheet could be constructed before the other one is open, and
    // there would be nothing to cancel.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hReady, 20000)) << "the other process opened its sheet";
    {
        CTestModeSheet second(kind.c_str(), NULL);
        EXPECT_EQ((DWORD)ERROR_ALREADY_EXISTS, second.GetGuard()->GetError());
    }
    // The exit code is final only after the process has ended; read earlier it would be
    // STILL_ACTIVE.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 20000));
    DWORD dwExit = 0;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    EXPECT_EQ(2u, dwExit) << "its sheet closed as if cancelled";
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(hReady);
}

} // namespace
