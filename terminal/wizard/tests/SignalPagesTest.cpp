// The signal kind's pages opened from a signal frame's wizard over condition markets of Taiwan
// and Hong Kong (none of the mainland), their conditions of kinds 0 to 3 and an exchange table
// with the Taiwan code 1, driven as the user does.
#include "WizardKindFixture.h"

#include "SignalModeData.h"
#include "SignalPages.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovStock.h"

namespace wizard_signal {

const char kLists[] = "[Lists]\r\n1=L01;自選一;2330.TW\r\n[Default]\r\nID=L01\r\n"
                      "[Group12]\r\n"
                      "1=台灣市場;P1:技術面;AL000001.TW,AL000002.TW,AL000003.TW,AL000009.TW\r\n"
                      "2=台灣市場;P2:籌碼面;AL000002.TW,AL000004.TW\r\n"
                      "3=香港市場;H1:強勢股;AL000001.HK,AL000002.TW\r\n"
                      "[BaseAttr1.21]\r\n1=AL000001.TW;突破季線;2\r\n2=AL000002.TW;量增價漲;1\r\n"
                      "3=AL000003.TW;低本益比;0\r\n4=AL000004.TW;外資買超;0\r\n5=AL000009.TW;未分類;3\r\n"
                      "[BaseAttr7.21]\r\n1=AL000001.HK;港股強勢;0\r\n2=AL000002.TW;量增價漲;1\r\n";

void SetTexts(CStringArray& arr, std::initializer_list<const char*> texts)
{
    arr.RemoveAll();
    for (const char* psz : texts)
        arr.Add(psz);
}

std::vector<CString> TextsOf(const CStringArray& arr)
{
    std::vector<CString> texts;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        texts.push_back(arr[i]);
    return texts;
}

class SignalPagesTest : public WizardKindFixture
{
protected:
    CTestFolder folder{"wizardsignal"};
    CTestQuoteData data;

    void SetUp() override
    {
        WizardKindFixture::SetUp();
        ASSERT_TRUE(data.Start(folder, kLists));
        const OVExchEntry entries[] = {{1, {}, "台灣"}, {2, {}, "香港交易所"}};
        ovStockSetExchEntries(entries, 2);
        Lay({8});
    }
    void TearDown() override
    {
        ovStockSetExchEntries(NULL, 0);
        data.Stop();
        WizardKindFixture::TearDown();
    }
    CSignalModeData* Signal() { return dynamic_cast<CSignalModeData*>(page.m_pPanes[0]->GetModeData(8)); }
};

// A stored condition of the Hong Kong market comes back with its suffix; the available
// conditions are grouped by kind and one of kind 3 is never listed; finishing needs a chosen and
// a ticked condition, each time it is tried.
TEST_F(SignalPagesTest, TheConditionsComeBackAndNeedATickedOne)
{
    SetTexts(Signal()->GetAlertSelectIDs(), {"AL000001.HK"});
    SetTexts(Signal()->GetAlertIDs(), {"AL000001.HK"});
    std::vector<CString> chosenAtOpen, available, refusals;
    RunOnFrame({
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            chosenAtOpen = ListTexts(hPage, IDC_WIZ_SIGNAL_CHOSEN);
            available = ListTexts(hPage, IDC_WIZ_SIGNAL_AVAILABLE);
            Page<CWizSignalConditionPage>(hSheet)->GetChosen().SetCheck(0, 0);
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) { Press(hSheet, PSBTN_FINISH); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            SelectIn(hPage, IDC_WIZ_SIGNAL_CHOSEN, 0);
            Click(hPage, IDC_WIZ_SIGNAL_REMOVE);
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusals = Messages();
            HWND hPage = PageWnd(hSheet);
            SelectIn(hPage, IDC_WIZ_SIGNAL_AVAILABLE, 0);
            Click(hPage, IDC_WIZ_SIGNAL_ADD);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(chosenAtOpen, std::vector<CString>{"港股強勢" + LoadResText(47341)});
    EXPECT_EQ(available, (std::vector<CString>{"低本益比", "量增價漲", "突破季線"}));
    EXPECT_EQ(refusals, (std::vector<CString>{LoadResText(43509), LoadResText(43509), LoadResText(43523)}));
    EXPECT_EQ(TextsOf(Signal()->GetAlertSelectIDs()), std::vector<CString>{"AL000003.TW"});
    EXPECT_EQ(TextsOf(Signal()->GetAlertIDs()), std::vector<CString>{"AL000003.TW"});
    EXPECT_EQ(Messages(), AskedOnly());
}

// Without a mainland market the four mainland rows stay disabled and keep their flags and
// limits; the exchange filter needs an exchange; both Taiwan entries store code 1 twice with
// TSE and OTC.
TEST_F(SignalPagesTest, TheFilterKeepsAbsentMarketsAndStoresBothTaiwanEntries)
{
    SetTexts(Signal()->GetAlertSelectIDs(), {"AL000001.TW"});
    SetTexts(Signal()->GetAlertIDs(), {"AL000001.TW"});
    Signal()->SetFilterByPrice(1, 0);
    Signal()->SetPriceLimit(12345, 0);
    Signal()->SetFilterByAvgVol(1, 2);
    Signal()->SetAvgVolLimit(77, 2);
    Signal()->SetFilterByExch(0);
    std::vector<bool> enabled;
    std::vector<CString> refusal;
    int active = -1;
    RunOnFrame({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            for (int nID : {IDC_WIZ_SIGNAL_FIRSTPRICEBOX, IDC_WIZ_SIGNAL_FIRSTVOLUMEBOX + 3,
                            IDC_WIZ_SIGNAL_FIRSTPRICEBOX + 4, IDC_WIZ_SIGNAL_FIRSTVOLUMEBOX + 5})
                enabled.push_back(Enabled(hPage, nID));
            ::CheckDlgButton(hPage, IDC_WIZ_SIGNAL_BYEXCH, BST_CHECKED);
            Click(hPage, IDC_WIZ_SIGNAL_BYEXCH);
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            active = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            CCheckListBox& exchanges = Page<CWizSignalFilterPage>(hSheet)->GetExchanges();
            EXPECT_EQ(exchanges.GetCount(), 3);
            for (int i : {0, 1})
            {
                exchanges.SetCheck(i, 1);
                ::SendMessage(hPage, WM_COMMAND, MAKEWPARAM(IDC_WIZ_SIGNAL_EXCHANGES, CLBN_CHKCHANGE),
                              (LPARAM)exchanges.GetSafeHwnd());
            }
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43512)});
    EXPECT_EQ(active, 2);
    EXPECT_EQ(IdsOf(Signal()->GetExchIDs()), (std::vector<UINT>{1, 1}));
    EXPECT_EQ(Signal()->GetTSE(), 1);
    EXPECT_EQ(Signal()->GetOTC(), 1);
    EXPECT_EQ(Signal()->GetFilterByExch(), 1);
    EXPECT_EQ(Signal()->GetFilterByPrice(0), 1);
    EXPECT_EQ(Signal()->GetPriceLimit(0), 12345);
    EXPECT_EQ(Signal()->GetFilterByAvgVol(2), 1);
    EXPECT_EQ(Signal()->GetAvgVolLimit(2), 77);
    EXPECT_EQ(Messages(), AskedOnly());
}

// A ticked row's threshold is checked (prices with two decimals from 1 to 999999) and stored in
// hundredths; the page shows the stored limit again when it is opened a second time.
TEST_F(SignalPagesTest, ATickedThresholdIsCheckedAndStored)
{
    SetTexts(Signal()->GetAlertSelectIDs(), {"AL000001.TW"});
    SetTexts(Signal()->GetAlertIDs(), {"AL000001.TW"});
    Signal()->SetFilterByPrice(1, 5);
    Signal()->SetPriceLimit(1050, 5);
    CString shown;
    size_t refusals = 0;
    RunOnFrame({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            shown = Text(hPage, IDC_WIZ_SIGNAL_FIRSTPRICE + 5);
            ::SetDlgItemTextA(hPage, IDC_WIZ_SIGNAL_FIRSTPRICE + 5, "0");
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusals = Messages().size();
            ::SetDlgItemTextA(PageWnd(hSheet), IDC_WIZ_SIGNAL_FIRSTPRICE + 5, "12.5");
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(shown, "10.50");
    EXPECT_EQ(refusals, 1u);
    EXPECT_EQ(Signal()->GetFilterByPrice(5), 1);
    EXPECT_EQ(Signal()->GetPriceLimit(5), 1250);
    EXPECT_EQ(Messages(), AskedOnly());
}

// Back on the chooser and Next again the pages are made anew: their windows come back with the
// working copy's values and finish as before.
TEST_F(SignalPagesTest, ThePagesComeBackAfterTheChooser)
{
    SetTexts(Signal()->GetAlertSelectIDs(), {"AL000001.TW"});
    SetTexts(Signal()->GetAlertIDs(), {"AL000001.TW"});
    Signal()->SetFilterByPrice(1, 5);
    Signal()->SetPriceLimit(1050, 5);
    Signal()->SetRotate(1);
    Signal()->SetCycleTime(9);
    std::vector<CString> chosen;
    CString price, seconds;
    RunOnFrame({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Sheet(hSheet)->SetActivePage(0); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            chosen = ListTexts(PageWnd(hSheet), IDC_WIZ_SIGNAL_CHOSEN);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            price = Text(PageWnd(hSheet), IDC_WIZ_SIGNAL_FIRSTPRICE + 5);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            seconds = Text(PageWnd(hSheet), IDC_WIZ_SIGNAL_SECONDS);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(chosen, std::vector<CString>{"突破季線" + LoadResText(47340)});
    EXPECT_EQ(price, "10.50");
    EXPECT_EQ(seconds, "9");
    EXPECT_EQ(TextsOf(Signal()->GetAlertIDs()), std::vector<CString>{"AL000001.TW"});
    EXPECT_EQ(Signal()->GetPriceLimit(5), 1050);
    EXPECT_EQ(Signal()->GetCycleTime(), 9);
    EXPECT_EQ(Messages(), AskedOnly());
}

// The seconds are checked only while rotating: 2 refuses, and without rotation it passes and
// the stored seconds stay.
TEST_F(SignalPagesTest, TheSecondsAreCheckedOnlyWhileRotating)
{
    SetTexts(Signal()->GetAlertSelectIDs(), {"AL000001.TW"});
    SetTexts(Signal()->GetAlertIDs(), {"AL000001.TW"});
    Signal()->SetType(1);
    Signal()->SetRotate(1);
    Signal()->SetCycleTime(7);
    size_t refusals = 0;
    int active = -1;
    RunOnFrame({
        [&](HWND hSheet) { Sheet(hSheet)->SetActivePage(3); },
        [&](HWND hSheet) {
            ::SetDlgItemTextA(PageWnd(hSheet), IDC_WIZ_SIGNAL_SECONDS, "2");
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusals = Messages().size();
            active = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_SIGNAL_ROTATE, BST_UNCHECKED);
            Click(hPage, IDC_WIZ_SIGNAL_ROTATE);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(refusals, 1u);
    EXPECT_EQ(active, 3);
    EXPECT_EQ(Signal()->GetRotate(), 0);
    EXPECT_EQ(Signal()->GetCycleTime(), 7);
    EXPECT_EQ(Messages(), AskedOnly());
}

} // namespace wizard_signal
