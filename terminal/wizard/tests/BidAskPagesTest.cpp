// The bid/ask kind's pages opened from a bid/ask frame's wizard over market groups (two markets
// of two members each and one without members), driven as the user does.
#include "WizardKindFixture.h"

#include "BidAskModeData.h"
#include "BidAskPages.h"
#include "TestFolder.h"
#include "TestQuoteData.h"

namespace wizard_bidask {

const char kGroups[] = "[Group4]\r\n1=Index;TW:Taiwan;TSE.TW,OTC.TW\r\n2=Index;NONE:Nothing;\r\n"
                       "3=Index;HK:HongKong;HSI.HK,HHI.HK\r\n";

class BidAskPagesTest : public WizardKindFixture
{
protected:
    CTestFolder folder{"wizardbidask"};
    CTestQuoteData data;

    void SetUp() override
    {
        WizardKindFixture::SetUp();
        ASSERT_TRUE(data.Start(folder, kGroups));
        Lay({7});
    }
    void TearDown() override
    {
        data.Stop();
        WizardKindFixture::TearDown();
    }
    CBidAskModeData* BidAsk() { return dynamic_cast<CBidAskModeData*>(page.m_pPanes[0]->GetModeData(7)); }
};

// Each market entry keeps its own members: picking entry n stores its first member, and a stored
// symbol among an entry's members selects that entry; one of no market shows the first and stays.
TEST_F(BidAskPagesTest, EachMarketStoresItsOwnMember)
{
    struct Case
    {
        const char* stored;
        int choose;
        int shownSel;
        const char* saved;
    };
    const Case cases[] = {
        {"TSE.TW", 1, 0, "HSI.HK"},
        {"HHI.HK", -1, 1, "HHI.HK"},
        {"HHI.HK", 0, 1, "TSE.TW"},
        {"OTC.TW", -1, 0, "OTC.TW"},
        {"XXX", -1, 0, "XXX"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + "/" + std::to_string(c.choose));
        BidAsk()->SetID(c.stored);
        int count = -1, shownSel = -2;
        RunOnFrame({
            [&](HWND hSheet) {
                HWND hPage = PageWnd(hSheet);
                count = (int)::SendDlgItemMessage(hPage, IDC_WIZ_BIDASK_MARKET, CB_GETCOUNT, 0, 0);
                shownSel = CurSel(hPage, IDC_WIZ_BIDASK_MARKET);
                if (c.choose >= 0)
                    Choose(hPage, IDC_WIZ_BIDASK_MARKET, c.choose);
                Press(hSheet, PSBTN_FINISH);
            },
        });
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(shownSel, c.shownSel);
        EXPECT_EQ(BidAsk()->GetID(), c.saved);
        EXPECT_EQ(Messages(), AskedOnly());
    }
}

// Without chart and table the display page refuses with 43504; with the table and no column
// with 43524 (also after the first refusal); the page leaves the thirteenth column flag and
// writes an unknown frequency back as it was.
TEST_F(BidAskPagesTest, TheDisplayNeedsAChartOrATableWithAColumn)
{
    BidAsk()->SetShowCol(12, 0);
    BidAsk()->SetFreq(3);
    BidAsk()->SetShowChart(1);
    BidAsk()->SetShowTable(1);
    std::vector<CString> first, second;
    int activeFirst = -1, activeSecond = -1;
    bool fiveMinutes = false, oneMinute = true, statisticOn = true;
    int savedFreq = 0, savedLast = 0;
    RunOnFrame({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            fiveMinutes = Checked(hPage, IDC_WIZ_BIDASK_FREQ5);
            oneMinute = Checked(hPage, IDC_WIZ_BIDASK_FREQ1);
            for (int nID : {IDC_WIZ_BIDASK_CHART, IDC_WIZ_BIDASK_TABLE})
            {
                ::CheckDlgButton(hPage, nID, BST_UNCHECKED);
                Click(hPage, nID);
            }
            statisticOn = Enabled(hPage, IDC_WIZ_BIDASK_STATISTIC);
            for (int i = 0; i < BIDASK_WIZARD_COLUMNS; ++i)
            {
                ::CheckDlgButton(hPage, IDC_WIZ_BIDASK_FIRSTCOLUMN + i, BST_UNCHECKED);
                Click(hPage, IDC_WIZ_BIDASK_FIRSTCOLUMN + i);
            }
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            first = Messages();
            activeFirst = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_BIDASK_TABLE, BST_CHECKED);
            Click(hPage, IDC_WIZ_BIDASK_TABLE);
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            second = Messages();
            activeSecond = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_BIDASK_FIRSTCOLUMN + 2, BST_CHECKED);
            Click(hPage, IDC_WIZ_BIDASK_FIRSTCOLUMN + 2);
            // What the page hands back (the frame then makes the frequency one it shows).
            CBidAskModeData probe;
            probe.SetShowCol(12, 1);
            Page<CBidAskDisplayPage>(hSheet)->SaveTo(&probe);
            savedFreq = probe.GetFreq();
            savedLast = probe.GetShowCol(12);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(fiveMinutes);
    EXPECT_FALSE(oneMinute);
    EXPECT_FALSE(statisticOn);
    EXPECT_EQ(first, std::vector<CString>{LoadResText(43504)});
    EXPECT_EQ(activeFirst, 2);
    EXPECT_EQ(second, std::vector<CString>{LoadResText(43524)});
    EXPECT_EQ(activeSecond, 2);
    EXPECT_EQ(BidAsk()->GetShowChart(), 0);
    EXPECT_EQ(BidAsk()->GetShowTable(), 1);
    for (int i = 0; i < BIDASK_WIZARD_COLUMNS; ++i)
        EXPECT_EQ(BidAsk()->GetShowCol(i), i == 2 ? 1 : 0) << i;
    EXPECT_EQ(BidAsk()->GetShowCol(12), 0);
    EXPECT_EQ(savedFreq, 3);
    EXPECT_EQ(savedLast, 1);
    EXPECT_EQ(Messages(), AskedOnly());
}

// The rotation page opens empty whatever is stored; visited and left empty it stores no charts
// (the pane then rotates through all ten).
TEST_F(BidAskPagesTest, TheRotationPageVisitedWithoutChartsStoresNone)
{
    SetIdsOf(BidAsk()->GetChartIDs(), {1, 2});
    SetIdsOf(BidAsk()->GetSelectChartIDs(), {2});
    int chosen = -1, available = -1;
    RunOnFrame({
        [&](HWND hSheet) { Sheet(hSheet)->SetActivePage(3); },
        [&](HWND hSheet) {
            CBidAskRotationPage* pPage = Page<CBidAskRotationPage>(hSheet);
            chosen = pPage->GetChosen().GetCount();
            available = pPage->GetAvailable().GetCount();
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) { Press(hSheet, PSBTN_FINISH); },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(available, 10);
    EXPECT_TRUE(BidAsk()->GetChartIDs().IsEmpty());
    EXPECT_TRUE(BidAsk()->GetSelectChartIDs().IsEmpty());
    EXPECT_EQ(Messages(), AskedOnly());
}

} // namespace wizard_bidask
