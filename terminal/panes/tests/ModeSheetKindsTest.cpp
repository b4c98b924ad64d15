// The settings sheets of the pane modes on their common frame: each kind's caption, its
// one-open-sheet mutex named by the kind's identifier, and Alt with a page's letter.
#include "AdvModeSheet.h"
#include "BarModeSheet.h"
#include "AppGlobals.h"
#include "BidAskModeSheet.h"
#include "KChartModeSheet.h"
#include "ModeSheetRun.h"
#include "MultiChartModeSheet.h"
#include "NewsModeSheet.h"
#include "OptionModeSheet.h"
#include "QuoteModeSheet.h"
#include "SectorModeSheet.h"
#include "SignalModeSheet.h"
#include "TSModeSheet.h"
#include "TickModeSheet.h"
#include "UserPaneModeSheet.h"

#include <functional>
#include <memory>
#include <string>

namespace kinds {

// One row of the test's table, holding what a sheet of one mode must show from construction to
// deletion.
struct SheetKind
{
    int nMode;
    const char* pszCaption;
    // Passed unchanged to OpenMutexA, so it must match the mutex name exactly, with no prefix
    // added.
    const char* pszKind;
    const char* pszLetters; // the pages' letters in order; empty for a sheet of one page
    // Returns a heap object that the caller owns; the test puts it straight into a unique_ptr.
    std::function<CModePropertySheet*(CWnd*)> make;
};

// Gives every sheet class the same function signature, so that one table can hold the constructors
// of unrelated kinds.
template <class TSheet> CModePropertySheet* Make(CWnd* pParent)
{
    return new TSheet(pParent);
}

// Opens the mutex by name without waiting on it or taking it, so the check leaves its state alone.
// The handle must be closed again: a named mutex exists while any handle to it is open, and a
// leaked one would make the later "gone with the sheet" check fail.
bool MutexExists(const char* pszName)
{
    HANDLE h = ::OpenMutexA(SYNCHRONIZE, FALSE, pszName);
    if (h == NULL)
        return false;
    ::CloseHandle(h);
    return true;
}

// Alt with the letter, as the sheet's message loop hands it to the dialog manager.
void PressAlt(HWND hSheet, char chLetter)
{
    // In the LPARAM the low 1 is the repeat count and bit 29 says that Alt is held down. The cast
    // through unsigned char keeps the character from being sign-extended.
    MSG msg = {hSheet, WM_SYSCHAR, (WPARAM)(unsigned char)chLetter, (LPARAM)(1 | (1 << 29)), 0, {0, 0}};
    ::IsDialogMessageA(hSheet, &msg);
    PumpMessages();
}

// A test pane: the parent of the sheets.
class CKindsParent : public CWnd
{
public:
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "pane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), NULL, 0); }
};

class ModeSheetKindsTest : public ModeSheetTest
{
protected:
    CKindsParent parent;
    void SetUp() override
    {
        LoadPaneModeNames();
        ModeSheetTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs, which is why it tests
        // the handle first.
        ASSERT_TRUE(parent.Make());
    }
    void TearDown() override
    {
        if (parent.GetSafeHwnd() != NULL)
            parent.DestroyWindow();
        ModeSheetTest::TearDown();
    }
};

} // namespace kinds

using namespace kinds;

TEST_F(ModeSheetKindsTest, EachKindHasItsCaptionItsLockWhileOpenAndItsPageLetters)
{
    const SheetKind table[] = {
        {1, "商品盤勢設定", "11547113-A908-4e8f-AF01-2F454F5898B0", "DPT", Make<CTickModeSheet>},
        {2, "市場指示燈設定", "262B7523-E397-4573-9811-B45578A90449", "", Make<CBarModeSheet>},
        {3, "領先指標設定", "ACEA367F-CC39-4df6-B2A6-B5912269885E", "", Make<CAdvModeSheet>},
        {4, "報價組合設定", "29F9FFB3-CEEA-47b3-8B4F-E1BC7A5F57EE", "", Make<CQuoteModeSheet>},
        {5, "成交跑馬燈設定", "D1BFAC37-51B6-4d57-A79A-69FC5EF07F99", "GQ", Make<CTSModeSheet>},
        {6, "選擇權報價設定", "90509C04-73F6-4620-A16A-05F2FEE41C07", "DQ", Make<COptionModeSheet>},
        {7, "江波分析設定", "C7ACBC65-0FE9-4031-889D-62EA06D65AC0", "JT", Make<CBidAskModeSheet>},
        {8, "即時選股設定", "A02525CC-0C58-487b-B3C6-62344183FE66", "GFN", Make<CSignalModeSheet>},
        {9, "資金流向設定", "FA7BF1CA-48C2-4475-9638-0D18DA89F87A", "", Make<CSectorModeSheet>},
        {10, "技術分析設定", "A6E715F1-89A3-44e6-939F-A30771894DA9", "", Make<CKChartModeSheet>},
        {11, "即時新聞設定", "0C61C97E-AFA5-45a1-81C1-86AAB17840AC", "GR", Make<CNewsModeSheet>},
        {12, "多圖比較設定", "CD3C1079-3857-46b2-98AD-192CD19086D0", "", Make<CMultiChartModeSheet>},
        {13, "自訂內容設定", "72FF4F47-5057-44bd-A237-E13515492216", "", Make<CUserPaneModeSheet>},
    };
    for (const SheetKind& k : table)
    {
        SCOPED_TRACE(k.nMode);
        // Fatal, because a mutex left over from elsewhere would make the checks below pass without
        // the sheet having created it.
        ASSERT_FALSE(MutexExists(k.pszKind)) << "no sheet of the kind yet";
        {
            // The inner block ends the sheet's life before the last mutex check, and the
            // unique_ptr also frees it when an ASSERT returns early.
            std::unique_ptr<CModePropertySheet> pSheet(k.make(&parent));
            EXPECT_EQ(k.nMode, pSheet->GetMode());
            EXPECT_EQ(CString(k.pszCaption), pSheet->GetTitle());
            // Checked before Create, so the constructor alone must have taken the lock.
            EXPECT_TRUE(MutexExists(k.pszKind)) << "the lock is named by the kind";
            // A sheet without pages is not shown.
            if (pSheet->GetPageCount() == 0)
                continue;
            ASSERT_TRUE(pSheet->Create(&parent));
            CString strCaption;
            pSheet->GetWindowText(strCaption);
            EXPECT_EQ(CString(k.pszCaption), strCaption);
            const std::string letters = k.pszLetters;
            if (letters.empty())
            {
                EXPECT_EQ(1, pSheet->GetPageCount());
                EXPECT_TRUE(pSheet->GetDlgItem(ID_MODESHEET_FIRST_PAGE_KEY) == NULL) << "one page: no key";
            }
            else
            {
                // Fatal, since the loop below uses each letter's position as its page index.
                ASSERT_EQ((int)letters.size(), pSheet->GetPageCount());
                // Backwards, so that each letter moves to another page.
                for (int i = (int)letters.size() - 1; i >= 0; --i)
                {
                    // Key controls have consecutive IDs in page order. With "DPT", i = 2 looks up
                    // the first ID + 2, expects the text "(&T)", sends Alt+t and expects page 2 to
                    // be active.
                    CWnd* pKey = pSheet->GetDlgItem(ID_MODESHEET_FIRST_PAGE_KEY + i);
                    ASSERT_TRUE(pKey != NULL) << i;
                    CString strKey;
                    pKey->GetWindowText(strKey);
                    EXPECT_EQ(CString("(&") + letters[i] + ")", strKey);
                    // Alt without Shift yields a lower-case character, so 'T' is sent as 't'; the
                    // arithmetic holds for the letters A to Z only.
                    PressAlt(pSheet->GetSafeHwnd(), (char)(letters[i] - 'A' + 'a'));
                    EXPECT_EQ(i, pSheet->GetActiveIndex()) << "Alt+" << letters[i];
                }
            }
            // Ends the window only; the C++ object stays with the unique_ptr, and so does its
            // lock.
            pSheet->DestroyWindow();
            EXPECT_TRUE(MutexExists(k.pszKind)) << "the lock lives with the sheet object";
        }
        EXPECT_FALSE(MutexExists(k.pszKind)) << "gone with the sheet";
    }
}
