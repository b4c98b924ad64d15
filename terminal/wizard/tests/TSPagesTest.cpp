// The time-and-sales kind's pages opened from a time-and-sales frame's wizard over a quote-data
// manager with two user lists (the default "Cement"), driven as the user does.
#include "WizardKindFixture.h"

#include "SymbolListRef.h"
#include "TSModeData.h"
#include "TSPages.h"
#include "TestFolder.h"
#include "TestQuoteData.h"

namespace wizard_ts {

const char kLists[] = "[Lists]\r\n1=L01;Banks;2880.TW\r\n2=L02;Cement;1101.TW\r\n[Default]\r\nID=L02\r\n";

class TSPagesTest : public WizardKindFixture
{
protected:
    CTestFolder folder{"wizardts"};
    CTestQuoteData data;

    void SetUp() override
    {
        WizardKindFixture::SetUp();
        ASSERT_TRUE(data.Start(folder, kLists));
    }
    void TearDown() override
    {
        data.Stop();
        WizardKindFixture::TearDown();
    }
    CTSModeData* TS() { return dynamic_cast<CTSModeData*>(page.m_pPanes[0]->GetModeData(5)); }
};

// The field page opens empty whatever is stored; finishing without the code and the name column
// is refused on that page, and what the user built there is stored: new fields ticked, an
// unticked one in SelectField only.
TEST_F(TSPagesTest, TheFieldPageStoresWhatTheUserBuiltAndNeedsTheCodeOrTheName)
{
    Lay({5});
    SetIdsOf(TS()->GetSelectFields(), {4, 7, 9});
    SetIdsOf(TS()->GetCheckField(), {4});
    TS()->SetNameField(2);
    CSymbolListRef ref;
    ref.Set(5, "");
    TS()->SetWatchList(ref);
    CString listName;
    int chosenAtOpen = -1, availableAtOpen = -1;
    bool kindEnabled = true;
    std::vector<CString> refusal;
    int activeAfterRefusal = -1;
    RunOnFrame({
        [&](HWND hSheet) {
            listName = Text(PageWnd(hSheet), IDC_WIZ_TS_LISTNAME);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            CTSFieldPage* pPage = Page<CTSFieldPage>(hSheet);
            chosenAtOpen = pPage->GetChosen().GetCount();
            availableAtOpen = pPage->GetAvailable().GetCount();
            ::CheckDlgButton(hPage, IDC_WIZ_TS_SHOWID, BST_UNCHECKED);
            Click(hPage, IDC_WIZ_TS_SHOWID);
            ::CheckDlgButton(hPage, IDC_WIZ_TS_SHOWNAME, BST_UNCHECKED);
            Click(hPage, IDC_WIZ_TS_SHOWNAME);
            kindEnabled = Enabled(hPage, IDC_WIZ_TS_NAMEKIND);
            // "時間" (2) then "成交" (3), the second left unticked.
            pPage->GetAvailable().SetCurSel(0);
            Click(hPage, IDC_WIZ_TS_ADD);
            Click(hPage, IDC_WIZ_TS_ADD);
            pPage->GetChosen().SetCheck(1, 0);
            // Back on the first page, from where Finish checks every page shown.
            Sheet(hSheet)->SetActivePage(1);
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_TS_SHOWID, BST_CHECKED);
            Click(hPage, IDC_WIZ_TS_SHOWID);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(listName, "預設(Cement)");
    EXPECT_EQ(chosenAtOpen, 0);
    EXPECT_EQ(availableAtOpen, 9);
    EXPECT_FALSE(kindEnabled);
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43521)});
    EXPECT_EQ(activeAfterRefusal, 3);
    EXPECT_EQ(IdsOf(TS()->GetSelectFields()), (std::vector<UINT>{2, 3}));
    EXPECT_EQ(IdsOf(TS()->GetCheckField()), (std::vector<UINT>{2}));
    EXPECT_EQ(TS()->GetShowSymbolIDField(), 1);
    EXPECT_EQ(TS()->GetShowSymbolnNameField(), 0);
    EXPECT_EQ(TS()->GetNameField(), 2);
}

// A page never shown is neither checked nor saved: the stored fields, and code and name both
// off, stay.
TEST_F(TSPagesTest, NeverVisitingTheFieldPageKeepsTheStoredFields)
{
    Lay({5});
    SetIdsOf(TS()->GetSelectFields(), {4, 7});
    SetIdsOf(TS()->GetCheckField(), {7});
    TS()->SetShowSymbolIDField(0);
    TS()->SetShowSymbolnNameField(0);
    TS()->SetLockSymbol(0);
    RunOnFrame({
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_TS_LOCK, BST_CHECKED);
            Click(hPage, IDC_WIZ_TS_LOCK);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_EQ(Messages(), AskedOnly());
    EXPECT_EQ(TS()->GetLockSymbol(), 1);
    EXPECT_EQ(IdsOf(TS()->GetSelectFields()), (std::vector<UINT>{4, 7}));
    EXPECT_EQ(IdsOf(TS()->GetCheckField()), (std::vector<UINT>{7}));
    EXPECT_EQ(TS()->GetShowSymbolIDField(), 0);
}

// The display page: a speed between the list's levels shows the level below and is stored as it
// was unless an entry is picked; a column count outside 1-5 selects nothing and stays; a type
// other than table and marquee ticks no radio and disables the four controls that depend on it.
TEST_F(TSPagesTest, TheDisplayPageKeepsWhatTheUserDoesNotChange)
{
    struct Case
    {
        int type, speed, column;
        int pickSpeed;    // entry picked, -1 for none
        bool clickTable;
        int wantType, wantSpeed, wantColumn;
    };
    const Case cases[] = {
        {3, 1, 6, -1, false, 3, 1, 6},
        {2, 1, 0, 1, false, 2, 3, 0},
        {3, 5, 4, -1, true, 1, 5, 4},
    };
    Lay({5});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type * 100 + c.speed * 10 + c.column);
        TS()->SetType(c.type);
        TS()->SetMarqueeData(c.speed);
        TS()->SetColumn(c.column);
        CString speedShown;
        int columnSel = 0;
        bool marquee = true, table = true;
        std::vector<bool> enabled;
        RunOnFrame({
            [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
            [&](HWND hSheet) {
                HWND hPage = PageWnd(hSheet);
                speedShown = Text(hPage, IDC_WIZ_TS_SPEED);
                columnSel = CurSel(hPage, IDC_WIZ_TS_COLUMNS);
                marquee = Checked(hPage, IDC_WIZ_TS_MARQUEE);
                table = Checked(hPage, IDC_WIZ_TS_TABLE);
                for (int nID : {IDC_WIZ_TS_SPEED, IDC_WIZ_TS_COLUMNS, IDC_WIZ_TS_HEADER, IDC_WIZ_TS_UPDOWN})
                    enabled.push_back(Enabled(hPage, nID));
                if (c.pickSpeed >= 0)
                    Choose(hPage, IDC_WIZ_TS_SPEED, c.pickSpeed);
                if (c.clickTable)
                {
                    ::CheckDlgButton(hPage, IDC_WIZ_TS_TABLE, BST_CHECKED);
                    Click(hPage, IDC_WIZ_TS_TABLE);
                    EXPECT_TRUE(Enabled(hPage, IDC_WIZ_TS_COLUMNS));
                    EXPECT_FALSE(Enabled(hPage, IDC_WIZ_TS_SPEED));
                }
                Press(hSheet, PSBTN_FINISH);
            },
        });
        EXPECT_EQ(speedShown, c.speed < 3 ? "快" : "中");
        EXPECT_EQ(columnSel, c.column >= 1 && c.column <= 5 ? c.column - 1 : -1);
        EXPECT_EQ(marquee, c.type == 2);
        EXPECT_EQ(table, c.type == 1);
        const bool bMarquee = c.type == 2, bTable = c.type == 1;
        EXPECT_EQ(enabled, (std::vector<bool>{bMarquee, bTable, bTable, bTable}));
        EXPECT_EQ(TS()->GetType(), c.wantType);
        EXPECT_EQ(TS()->GetMarqueeData(), c.wantSpeed);
        EXPECT_EQ(TS()->GetColumn(), c.wantColumn);
        EXPECT_EQ(Messages(), AskedOnly());
    }
}

} // namespace wizard_ts
