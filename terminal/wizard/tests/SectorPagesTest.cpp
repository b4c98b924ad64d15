// The sector kind's pages opened from a sector frame's wizard over industry groups in two
// top-level groups, driven as the user does.
#include "WizardKindFixture.h"

#include "SectorModeData.h"
#include "SectorPages.h"
#include "TestFolder.h"
#include "TestQuoteData.h"

namespace wizard_sector {

// The three groups become entries 0 to 2 in this order, across both top-level names: S01 is 0, S02
// is 1 and C07 is 2.
const char kGroups[] = "[Group2]\r\n1=Industry;S01:Cement;1101.TW,1102.TW\r\n2=Industry;S02:Food;1102.TW\r\n"
                       "3=Concept;C07:Drinks;1103.TW\r\n";

// The pane is laid out with mode 9 only after the data manager has started on the groups. TearDown
// goes the other way: the manager stops before the base fixture is taken down.
class SectorPagesTest : public WizardKindFixture
{
protected:
    CTestFolder folder{"wizardsector"};
    CTestQuoteData data;

    void SetUp() override
    {
        WizardKindFixture::SetUp();
        ASSERT_TRUE(data.Start(folder, kGroups));
        Lay({9});
    }
    void TearDown() override
    {
        data.Stop();
        WizardKindFixture::TearDown();
    }
    // Gives null if the pane's data for mode 9 is of another type; the tests use the result
    // unchecked.
    CSectorModeData* Sector() { return dynamic_cast<CSectorModeData*>(page.m_pPanes[0]->GetModeData(9)); }
};

// The stored group is selected wherever it stands; one of no entry shows entry 0 and is written
// back unless an entry is picked.
TEST_F(SectorPagesTest, TheStoredGroupIsSelectedOrKept)
{
    struct Case
    {
        const char* stored;
        int choose;
        int shownSel;
        const char* saved;
    };
    // The last two cases both open on entry 0 because S99 matches nothing. Without a pick S99 is
    // saved again; picking entry 1 saves S02.
    const Case cases[] = {{"C07", -1, 2, "C07"}, {"S99", -1, 0, "S99"}, {"S99", 1, 0, "S02"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + "/" + std::to_string(c.choose));
        // Set anew in each round, because finishing the previous one wrote to the same mode data.
        Sector()->SetGroupID(c.stored);
        // -2 cannot be mistaken for CB_ERR (-1), the combo's answer when nothing is selected, so a
        // step that never ran is told apart.
        int shownSel = -2;
        RunOnFrame({
            [&](HWND hSheet) {
                HWND hPage = PageWnd(hSheet);
                shownSel = CurSel(hPage, IDC_WIZ_SECTOR_GROUPS);
                // With -1 the combo is left untouched, which is what separates a group merely
                // shown from one that was picked.
                if (c.choose >= 0)
                    Choose(hPage, IDC_WIZ_SECTOR_GROUPS, c.choose);
                Press(hSheet, PSBTN_FINISH);
            },
        });
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(shownSel, c.shownSel);
        EXPECT_EQ(Sector()->GetGroupID(), c.saved);
        EXPECT_EQ(Messages(), AskedOnly());
    }
}

// Without table and chart 43504 comes before the field test; without a field 43522 even with the
// table off; each rotation's seconds are stored only while it is on. A layout other than 1 or 2
// shows the vertical one.
TEST_F(SectorPagesTest, TheDisplayNeedsAViewAndAFieldAndKeepsTheSecondsOfAnOffRotation)
{
    // Layout 3 and type 5 match no radio button: the layout falls back to vertical, while the type
    // ticks none of its three items.
    Sector()->SetLayout(3);
    Sector()->SetType(5);
    Sector()->SetShowTable(1);
    Sector()->SetShowChart(1);
    Sector()->SetCycleMode(0);
    // The stored 7 and 9 differ from the 50 and 60 typed later, so the final checks show which
    // rotation was written.
    Sector()->SetCycleSec(7);
    Sector()->SetChartRotate(1);
    Sector()->SetChartCycleTime(9);
    std::vector<CString> first, second;
    bool vertical = false, anyItem = true;
    int active = -1;
    RunOnFrame({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            vertical = Checked(hPage, IDC_WIZ_SECTOR_VERTICAL);
            anyItem = Checked(hPage, IDC_WIZ_SECTOR_FIRSTITEM) || Checked(hPage, IDC_WIZ_SECTOR_FIRSTITEM + 1) ||
                      Checked(hPage, IDC_WIZ_SECTOR_FIRSTITEM + 2);
            // The fields are cleared along with both views, so the first finish breaks both rules
            // at once and shows which one is tested first.
            for (int i = 0; i < SECTOR_WIZARD_FIELDS; ++i)
            {
                ::CheckDlgButton(hPage, IDC_WIZ_SECTOR_FIRSTFIELD + i, BST_UNCHECKED);
                // CheckDlgButton does not notify the page, so each change is followed by a click
                // that does.
                Click(hPage, IDC_WIZ_SECTOR_FIRSTFIELD + i);
            }
            for (int nID : {IDC_WIZ_SECTOR_TABLE, IDC_WIZ_SECTOR_CHART})
            {
                ::CheckDlgButton(hPage, nID, BST_UNCHECKED);
                Click(hPage, nID);
            }
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            // Reading the messages also empties the list, as the second read is expected to hold
            // 43522 alone. Each refusal can therefore be checked by itself.
            first = Messages();
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_SECTOR_CHART, BST_CHECKED);
            Click(hPage, IDC_WIZ_SECTOR_CHART);
            // The chart alone satisfies the view rule, so this finish gets as far as the missing
            // field.
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            second = Messages();
            active = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_SECTOR_FIRSTFIELD + 3, BST_CHECKED);
            // One field is enough to pass. Index 3 is neither the first nor a default left over,
            // so the loop at the end also proves that each box maps to its own field.
            Click(hPage, IDC_WIZ_SECTOR_FIRSTFIELD + 3);
            ::SetDlgItemTextA(hPage, IDC_WIZ_SECTOR_TABLESECONDS, "50");
            ::SetDlgItemTextA(hPage, IDC_WIZ_SECTOR_CHARTSECONDS, "60");
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(vertical);
    EXPECT_FALSE(anyItem);
    EXPECT_EQ(first, std::vector<CString>{LoadResText(43504)});
    EXPECT_EQ(second, std::vector<CString>{LoadResText(43522)});
    EXPECT_EQ(active, 2);
    EXPECT_EQ(Sector()->GetShowTable(), 0);
    EXPECT_EQ(Sector()->GetShowChart(), 1);
    for (int i = 0; i < SECTOR_WIZARD_FIELDS; ++i)
        EXPECT_EQ(Sector()->GetShowField(i), i == 3 ? 1 : 0) << i;
    // The table's rotation is off, so the 50 is dropped and 7 stays; the chart's is on, so 60
    // replaces 9.
    EXPECT_EQ(Sector()->GetCycleSec(), 7);
    EXPECT_EQ(Sector()->GetChartCycleTime(), 60);
    EXPECT_EQ(Messages(), AskedOnly());
}

} // namespace wizard_sector
