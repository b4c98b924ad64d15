// The rotation period boxes of the quote table, bid/ask and option chain sheets are spin boxes
// that keep 3 to 180 seconds: a stored period past the range shows its end, the arrow keys step
// inside the range, and OK stores the value shown while rotating.
#include "BidAskModeSheet.h"
#include "ModeSheetRun.h"
#include "OptionModeSheet.h"
#include "OVSpinBox.h"
#include "QuoteModeSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ties a sheet to its period box and to callbacks that build it and read its period back, so the
// test needs no code for a single sheet class. The sheet from make belongs to the caller.
struct PeriodSheet
{
    const char* pszName;
    int nBox;
    // A sheet rotating with the stored period.
    std::function<CModePropertySheet*(int)> make;
    std::function<int(CModePropertySheet&)> period;
};

// Both messages are sent, not posted, so the box has handled the key before its text is read
// again.
void PressArrow(HWND hEdit, UINT nKey)
{
    ::SendMessageA(hEdit, WM_KEYDOWN, nKey, 0);
    ::SendMessageA(hEdit, WM_KEYUP, nKey, 0);
}

class SheetPeriodBoxTest : public ModeSheetTest
{
};

} // namespace

TEST_F(SheetPeriodBoxTest, ThePeriodBoxKeepsThreeTo180AndItsArrowsStepInside)
{
    const PeriodSheet sheets[] = {
        {"quote 306", 1122,
         [](int n) {
             CQuoteModeSheet* p = new CQuoteModeSheet(NULL);
             p->GetData().SetCycleMode(1);
             p->GetData().SetCycleTime(n);
             return (CModePropertySheet*)p;
         },
         [](CModePropertySheet& s) { return static_cast<CQuoteModeSheet&>(s).GetData().GetCycleTime(); }},
        {"bid/ask 311", 1121,
         [](int n) {
             CBidAskModeSheet* p = new CBidAskModeSheet(NULL);
             // The chart flag is set along with the rotation flag before the period box is
             // expected to be enabled.
             p->GetData().SetShowChart(1);
             p->GetData().SetRotate(1);
             p->GetData().SetCycleTime(n);
             return (CModePropertySheet*)p;
         },
         [](CModePropertySheet& s) { return static_cast<CBidAskModeSheet&>(s).GetData().GetCycleTime(); }},
        {"option 309", 1121,
         [](int n) {
             COptionModeSheet* p = new COptionModeSheet(NULL);
             p->GetData().SetCycleMode(1);
             p->GetData().SetCycleSec(n);
             return (CModePropertySheet*)p;
         },
         [](CModePropertySheet& s) { return static_cast<COptionModeSheet&>(s).GetData().GetCycleSec(); }},
    };
    for (const PeriodSheet& s : sheets) {
        // Each end is tried from outside and from inside the range: 200 is shown as 180 and stays
        // there on Up, 180 goes down to 179, 1 is shown as 3 and stays there on Down, 3 goes up to
        // 4.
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
            // OK writes into the sheet's own settings, so each case starts from a new sheet.
            std::unique_ptr<CModePropertySheet> pSheet(s.make(c.nStored));
            std::string strShown, strAfterKey;
            bool bSpinBox = false, bOn = false;
            const INT_PTR nResult = RunSheet(*pSheet, [&] {
                HWND h = Page(*pSheet);
                HWND hEdit = ::GetDlgItem(h, s.nBox);
                // Only a window object attached to the handle is found, so this is true just when
                // the page has put a COVSpinBox on the control.
                bSpinBox = DYNAMIC_DOWNCAST(COVSpinBox, CWnd::FromHandlePermanent(hEdit)) != NULL;
                bOn = Enabled(h, s.nBox) && Enabled(h, 1221);
                strShown = Text(h, s.nBox);
                PressArrow(hEdit, c.nKey);
                // Read before OK, so the text shows what the key alone did.
                strAfterKey = Text(h, s.nBox);
                pSheet->PressButton(PSBTN_OK);
            });
            EXPECT_TRUE(bSpinBox) << s.pszName;
            EXPECT_TRUE(bOn) << s.pszName;
            EXPECT_EQ(c.pszShown, strShown) << s.pszName << " " << c.nStored;
            EXPECT_EQ(c.pszAfterKey, strAfterKey) << s.pszName << " " << c.nStored;
            EXPECT_EQ(IDOK, nResult) << s.pszName << " " << c.nStored;
            // For a stored 200 this expects 180: OK replaces the value out of range even though
            // the key changed nothing.
            EXPECT_EQ(c.nAtOK, s.period(*pSheet)) << s.pszName << " " << c.nStored;
            // Bringing a stored period into the range is silent; no message may be shown for it.
            EXPECT_EQ(std::vector<std::string>{}, Messages()) << s.pszName;
        }
    }
}
