// The option chain kind's pages opened from an option frame's wizard over option groups (a
// sub-group without members, one of one member, one of two) and a title manager that names five
// of the catalogue's fields, driven as the user does.
#include "WizardKindFixture.h"

#include "OptionModeData.h"
#include "OptionPages.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

namespace wizard_option {

const char kGroups[] = "[Group5]\r\n1=TAIEX;EMPTY;\r\n2=TAIEX;TXO;TXO\r\n3=TAIEX;TEO;TEO1,TEO2\r\n";
const char kTitles[] = "[Titles]\r\n1=S;System;5;49,50\r\n[Default]\r\nID=S\r\n"
                       "[Fields]\r\n1=49;Bid\r\n2=50;Ask\r\n3=48;Last\r\n4=78;Strike\r\n5=51;Volume\r\n";

class OptionPagesTest : public WizardKindFixture
{
protected:
    CTestFolder folder{"wizardoption"};
    CTestQuoteData data;

    void SetUp() override
    {
        WizardKindFixture::SetUp();
        ASSERT_TRUE(data.Start(folder, kGroups));
        ASSERT_TRUE(folder.Write("Title.ini", kTitles));
        ASSERT_TRUE(data->GetTitleMgr()->Init(folder.Path().c_str()));
        Lay({6});
    }
    void TearDown() override
    {
        data.Stop();
        WizardKindFixture::TearDown();
    }
    COptionModeData* Option() { return dynamic_cast<COptionModeData*>(page.m_pPanes[0]->GetModeData(6)); }
};

// One entry per sub-group with members, standing for its last member; an empty symbol is the
// first product's first member, preselected; a symbol of no product selects nothing and stays.
TEST_F(OptionPagesTest, EachProductIsOneEntryAndAnUnknownSymbolIsKept)
{
    struct Case
    {
        const char* stored;
        int choose;        // entry picked, -1 for none
        int shownSel;
        const char* saved;
    };
    const Case cases[] = {
        {"", -1, 0, "TXO"},
        {"", 1, 0, "TEO2"},
        {"TEO1", -1, 1, "TEO1"},
        {"ZZZ", -1, -1, "ZZZ"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + "/" + std::to_string(c.choose));
        Option()->ApplyParam(c.stored);
        int count = -1, shownSel = -2;
        std::vector<CString> entries;
        RunOnFrame({
            [&](HWND hSheet) {
                HWND hPage = PageWnd(hSheet);
                count = (int)::SendDlgItemMessage(hPage, IDC_WIZ_OPTION_PRODUCT, CB_GETCOUNT, 0, 0);
                shownSel = CurSel(hPage, IDC_WIZ_OPTION_PRODUCT);
                entries = Page<COptionSymbolPage>(hSheet)->GetEntrySymbols();
                if (c.choose >= 0)
                    Choose(hPage, IDC_WIZ_OPTION_PRODUCT, c.choose);
                Press(hSheet, PSBTN_FINISH);
            },
        });
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(entries, (std::vector<CString>{"TXO", "TEO2"}));
        EXPECT_EQ(shownSel, c.shownSel);
        EXPECT_EQ(Option()->GetSymbolID(), c.saved);
        EXPECT_EQ(Messages(), AskedOnly());
    }
}

// The columns: fields without a name are not shown and are dropped; Add appends with the end
// marker selected and goes to the top without a selection; the marker neither moves nor goes.
TEST_F(OptionPagesTest, TheColumnsEndWithAMarkerThatStaysLast)
{
    SetIdsOf(Option()->GetTitleIDs(), {49, 79, 50});
    std::vector<CString> shown, afterAppend, afterTop, afterMarkerMoves;
    RunOnFrame({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            shown = ListTexts(hPage, COptionFieldLists::kChosen);
            EXPECT_EQ(ListSel(hPage, COptionFieldLists::kChosen), 2);
            EXPECT_EQ(ListTexts(hPage, COptionFieldLists::kAvailable), (std::vector<CString>{"Last", "Strike", "Volume"}));
            Click(hPage, COptionFieldLists::kAdd);
            afterAppend = ListTexts(hPage, COptionFieldLists::kChosen);
            ::SendDlgItemMessage(hPage, COptionFieldLists::kChosen, LB_SETCURSEL, (WPARAM)-1, 0);
            Click(hPage, COptionFieldLists::kAdd);
            afterTop = ListTexts(hPage, COptionFieldLists::kChosen);
            SelectIn(hPage, COptionFieldLists::kChosen, 4);
            EXPECT_FALSE(Enabled(hPage, COptionFieldLists::kRemove));
            EXPECT_FALSE(Enabled(hPage, COptionFieldLists::kUp));
            Click(hPage, COptionFieldLists::kUp);
            Click(hPage, COptionFieldLists::kRemove);
            SelectIn(hPage, COptionFieldLists::kChosen, 3);
            EXPECT_FALSE(Enabled(hPage, COptionFieldLists::kDown));
            Click(hPage, COptionFieldLists::kDown);
            afterMarkerMoves = ListTexts(hPage, COptionFieldLists::kChosen);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(shown, (std::vector<CString>{"Bid", "Ask", " "}));
    EXPECT_EQ(afterAppend, (std::vector<CString>{"Bid", "Ask", "Last", " "}));
    EXPECT_EQ(afterTop, (std::vector<CString>{"Strike", "Bid", "Ask", "Last", " "}));
    EXPECT_EQ(afterMarkerMoves, afterTop);
    EXPECT_EQ(IdsOf(Option()->GetTitleIDs()), (std::vector<UINT>{78, 49, 50, 48}));
    EXPECT_EQ(Messages(), AskedOnly());
}

// Removing every column leaves the marker alone: finishing is refused on the column page and the
// stored columns stay.
TEST_F(OptionPagesTest, FinishingWithoutAColumnIsRefused)
{
    SetIdsOf(Option()->GetTitleIDs(), {49, 50});
    std::vector<CString> refusal;
    int active = -1;
    RunOnFrame({
        [&](HWND hSheet) { Sheet(hSheet)->SetActivePage(3); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            for (int i = 0; i < 2; ++i)
            {
                SelectIn(hPage, COptionFieldLists::kChosen, 0);
                Click(hPage, COptionFieldLists::kRemove);
            }
            Sheet(hSheet)->SetActivePage(1);
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            active = Sheet(hSheet)->GetActiveIndex();
        },
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43524)});
    EXPECT_EQ(active, 3);
    EXPECT_EQ(IdsOf(Option()->GetTitleIDs()), (std::vector<UINT>{49, 50}));
}

// An order other than month or strike ticks no radio and stays; without rotation any seconds pass
// and the stored ones stay.
TEST_F(OptionPagesTest, TheDisplayKeepsAnUnknownOrderAndTheSecondsWithoutRotation)
{
    Option()->SetType(3);
    Option()->SetCycleMode(0);
    Option()->SetCycleSec(7);
    bool month = true, strike = true, secondsOn = true;
    RunOnFrame({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            month = Checked(hPage, IDC_WIZ_OPTION_BYMONTH);
            strike = Checked(hPage, IDC_WIZ_OPTION_BYSTRIKE);
            secondsOn = Enabled(hPage, IDC_WIZ_OPTION_SECONDS);
            ::SetDlgItemTextA(hPage, IDC_WIZ_OPTION_SECONDS, "999");
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(month);
    EXPECT_FALSE(strike);
    EXPECT_FALSE(secondsOn);
    EXPECT_EQ(Option()->GetType(), 3);
    EXPECT_EQ(Option()->GetCycleMode(), 0);
    EXPECT_EQ(Option()->GetCycleSec(), 7);
    EXPECT_EQ(Messages(), AskedOnly());
}

} // namespace wizard_option
