// What the general pages of the quote table, time-and-sales, bid/ask and option chain sheets share:
// the rotation period boxes are spin boxes that keep 3 to 180 seconds (a stored period past the
// range shows its end, the arrow keys step inside the range, OK stores the value shown while
// rotating); a font size is taken where it is chosen, and OK stores only the faces.
#include "BidAskModeSheet.h"
#include "ModeSheetRun.h"
#include "OptionModeSheet.h"
#include "OVSpinBox.h"
#include "QuoteModeSheet.h"
#include "TSModeSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row for each sheet that rotates. The callbacks hide the concrete sheet class, so one test
// body runs over all of them; make returns a new sheet that the caller must delete.
struct PeriodSheet
{
    const char* pszName;
    int nBox;
    int nTextFace;
    std::function<CModePropertySheet*(int)> make;
    std::function<int(CModePropertySheet&)> period;
    std::function<CModeData&(CModePropertySheet&)> data;
};

// Sends the key straight to the edit's window procedure, so the step is done when this returns and
// the focus does not matter.
void PressArrow(HWND hEdit, UINT nKey)
{
    ::SendMessageA(hEdit, WM_KEYDOWN, nKey, 0);
    ::SendMessageA(hEdit, WM_KEYUP, nKey, 0);
}

// The three sheets, rotating with the stored period.
const std::vector<PeriodSheet>& Sheets()
{
    // The callbacks capture nothing, so one static table can serve several tests; each call of
    // make still builds a fresh sheet.
    static const std::vector<PeriodSheet> sheets = {
        {"quote 306", 1122, 1242,
         [](int n) {
             CQuoteModeSheet* p = new CQuoteModeSheet(NULL);
             // Rotation is on before the page opens, as the test expects the period box to be
             // enabled from the start.
             p->GetData().SetCycleMode(1);
             p->GetData().SetCycleTime(n);
             return (CModePropertySheet*)p;
         },
         [](CModePropertySheet& s) { return static_cast<CQuoteModeSheet&>(s).GetData().GetCycleTime(); },
         [](CModePropertySheet& s) -> CModeData& { return static_cast<CQuoteModeSheet&>(s).GetData(); }},
        {"bid/ask 311", 1121, 1245,
         [](int n) {
             CBidAskModeSheet* p = new CBidAskModeSheet(NULL);
             // This sheet is given two flags, the chart and the rotation, where the others are
             // given only a cycle mode.
             p->GetData().SetShowChart(1);
             p->GetData().SetRotate(1);
             p->GetData().SetCycleTime(n);
             return (CModePropertySheet*)p;
         },
         [](CModePropertySheet& s) { return static_cast<CBidAskModeSheet&>(s).GetData().GetCycleTime(); },
         [](CModePropertySheet& s) -> CModeData& { return static_cast<CBidAskModeSheet&>(s).GetData(); }},
        {"option 309", 1121, 1243,
         [](int n) {
             COptionModeSheet* p = new COptionModeSheet(NULL);
             p->GetData().SetCycleMode(1);
             p->GetData().SetCycleSec(n);
             return (CModePropertySheet*)p;
         },
         [](CModePropertySheet& s) { return static_cast<COptionModeSheet&>(s).GetData().GetCycleSec(); },
         [](CModePropertySheet& s) -> CModeData& { return static_cast<COptionModeSheet&>(s).GetData(); }},
    };
    return sheets;
}

class SheetGeneralPagesTest : public ModeSheetTest
{
};

} // namespace

TEST_F(SheetGeneralPagesTest, ThePeriodBoxKeepsThreeTo180AndItsArrowsStepInside)
{
    for (const PeriodSheet& s : Sheets()) {
        // The number saved at OK goes with the text after the key. A stored 200 shows 180 and Up
        // cannot pass it; a stored 1 shows 3 and Down cannot go below it; 180 steps down to 179
        // and 3 up to 4.
        struct Case
        {
            int nStored;
            UINT nKey;
            const char* pszShown;
            const char* pszAfterKey;
            int nAtOK;
        } cases[] = {{200, VK_UP, "180", "180", 180}, {180, VK_DOWN, "180", "179", 179}, {1, VK_DOWN, "3", "3", 3},
                     {3, VK_UP, "3", "4", 4}};
        for (const Case& c : cases) {
            // A new sheet for each case, so no period saved by an earlier OK is carried over.
            std::unique_ptr<CModePropertySheet> pSheet(s.make(c.nStored));
            std::string strShown, strAfterKey;
            bool bSpinBox = false, bOn = false;
            // The controls can be read only while the sheet runs, so the script copies what it
            // sees into locals and the checks follow once RunSheet has returned.
            const INT_PTR nResult = RunSheet(*pSheet, [&] {
                HWND h = Page(*pSheet);
                HWND hEdit = ::GetDlgItem(h, s.nBox);
                // FromHandlePermanent finds only a window object already attached to the handle
                // and makes no temporary one, so a plain edit control gives NULL here and fails
                // the check.
                bSpinBox = DYNAMIC_DOWNCAST(COVSpinBox, CWnd::FromHandlePermanent(hEdit)) != NULL;
                bOn = Enabled(h, s.nBox) && Enabled(h, 1221);
                strShown = Text(h, s.nBox);
                PressArrow(hEdit, c.nKey);
                strAfterKey = Text(h, s.nBox);
                pSheet->PressButton(PSBTN_OK);
            });
            EXPECT_TRUE(bSpinBox) << s.pszName;
            EXPECT_TRUE(bOn) << s.pszName;
            EXPECT_EQ(c.pszShown, strShown) << s.pszName << " " << c.nStored;
            EXPECT_EQ(c.pszAfterKey, strAfterKey) << s.pszName << " " << c.nStored;
            EXPECT_EQ(IDOK, nResult) << s.pszName << " " << c.nStored;
            // The settings are part of the sheet object, not of its window, so they can still be
            // read after the sheet has closed.
            EXPECT_EQ(c.nAtOK, s.period(*pSheet)) << s.pszName << " " << c.nStored;
            EXPECT_EQ(std::vector<std::string>{}, Messages()) << s.pszName;
        }
    }
}

// Rotating with 181 typed, OK shows the box's message and the sheet stays open; the faces are
// stored all the same and the period is not.
TEST_F(SheetGeneralPagesTest, ARefusedPeriodKeepsTheSheetOpenAndStoresTheFacesAllTheSame)
{
    CTestFaceMap faces({"Arial", "Verdana", "新細明體"});
    for (const PeriodSheet& s : Sheets()) {
        // Each sheet is checked for exactly one message, so what the sheet before it logged must
        // go first.
        ovClearMessageLog();
        // 20 lies inside the range and differs from both ends and from 181, so any write to the
        // period would show.
        std::unique_ptr<CModePropertySheet> pSheet(s.make(20));
        bool bOpen = false;
        const INT_PTR nResult = RunSheet(*pSheet, [&] {
            HWND h = Page(*pSheet);
            ::SetDlgItemTextA(h, s.nBox, "181");
            // The search from -1 covers the whole list and gives the entry's index, so the face is
            // found by name and not by a fixed position.
            Choose(h, s.nTextFace, (int)::SendDlgItemMessageA(h, s.nTextFace, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Arial"), true);
            bOpen = PressOKStaysOpen(*pSheet);
        });
        EXPECT_TRUE(bOpen) << s.pszName;
        // The sheet ends by cancelling, so the face checked below was stored earlier, while the
        // sheet was still open.
        EXPECT_EQ(IDCANCEL, nResult) << s.pszName;
        EXPECT_EQ(std::vector<std::string>{"請輸入介於 3 與 180 之間的數值。"}, Messages()) << s.pszName;
        EXPECT_EQ(20, s.period(*pSheet)) << s.pszName;
        EXPECT_EQ(CString("Arial"), s.data(*pSheet).GetTextFontFace()) << s.pszName;
    }
}

// The stored size 7 is on no entry of the size list: OK keeps it; an entry chosen is taken at once.
TEST_F(SheetGeneralPagesTest, TheFontSizeIsTakenWhereItIsChosenAndNotAtOK)
{
    // The control IDs are not shared between sheets: 1242 is the size list of the option sheet but
    // the text face list of the quote sheet, so each row names its own.
    struct SizeSheet
    {
        const char* pszName;
        int nSize;
        std::function<CModePropertySheet*()> make;
        std::function<CModeData&(CModePropertySheet&)> data;
    };
    const SizeSheet sheets[] = {
        {"quote 306", 1244, [] { return (CModePropertySheet*)new CQuoteModeSheet(NULL); },
         [](CModePropertySheet& s) -> CModeData& { return static_cast<CQuoteModeSheet&>(s).GetData(); }},
        {"time-and-sales 307", 1243, [] { return (CModePropertySheet*)new CTSModeSheet(NULL); },
         [](CModePropertySheet& s) -> CModeData& { return static_cast<CTSModeSheet&>(s).GetData(); }},
        {"option 309", 1242, [] { return (CModePropertySheet*)new COptionModeSheet(NULL); },
         [](CModePropertySheet& s) -> CModeData& { return static_cast<COptionModeSheet&>(s).GetData(); }},
        {"bid/ask 311", 1243, [] { return (CModePropertySheet*)new CBidAskModeSheet(NULL); },
         [](CModePropertySheet& s) -> CModeData& { return static_cast<CBidAskModeSheet&>(s).GetData(); }},
    };
    for (const SizeSheet& s : sheets) {
        // Each sheet runs twice: left alone, where the 7 must survive OK, and with an entry
        // chosen.
        for (bool bChoose : {false, true}) {
            std::unique_ptr<CModePropertySheet> pSheet(s.make());
            s.data(*pSheet).SetFontSize(7);
            int nEntry = -1, nAtOnce = -1;
            const INT_PTR nResult = RunSheet(*pSheet, [&] {
                HWND h = Page(*pSheet);
                if (bChoose) {
                    Choose(h, s.nSize, 1, true);
                    // The entry's item data is the size it stands for, so the test needs no copy
                    // of the size list.
                    nEntry = (int)::SendDlgItemMessageA(h, s.nSize, CB_GETITEMDATA, 1, 0);
                    // Read before OK is pressed; this is what tells a size taken on choosing from
                    // one stored by OK.
                    nAtOnce = s.data(*pSheet).GetFontSize();
                }
                pSheet->PressButton(PSBTN_OK);
            });
            EXPECT_EQ(IDOK, nResult) << s.pszName;
            EXPECT_EQ(bChoose ? nEntry : 7, s.data(*pSheet).GetFontSize()) << s.pszName << " " << bChoose;
            if (bChoose) {
                // Were the entry itself 7, the checks on the size would pass without anything
                // having changed.
                EXPECT_NE(7, nEntry) << s.pszName;
                EXPECT_EQ(nEntry, nAtOnce) << s.pszName;
            }
        }
    }
}
