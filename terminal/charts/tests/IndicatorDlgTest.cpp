// The indicator dialogs of the K-line chart: the parameter dialog (342) and the indicator dialog
// (341) with its numbered list, driven through their controls.
#include "IndicatorParamDlg.h"
#include "IndicatorSelectDlg.h"
#include "KChartModeData.h"
#include "KnownSymbolInput.h"
#include "NumberedListBox.h"
#include "SymbolInputResolver.h"

#include <gtest/gtest.h>

#include <ovCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A symbol look-up that knows "2330" and an indicator search that answers a fixed code.
class CIndicatorDlgSymbolInput : public CKnownSymbolInput
{
public:
    // Presets the answer so that an indicator search succeeds at once; a test can blank
    // indicatorCode later to play an empty answer.
    CIndicatorDlgSymbolInput() { indicatorCode = "GDP01"; }
};

// Holds one settings object and at most one modeless dialog per test. The working order is
// SetFreq, SetEntry, OpenParam or OpenSelect, then input through the controls, PressOK, ApplyEntry
// and a look at Entry. SetFreq has to come first because Entry looks its slot up under the
// frequency current at that moment.
class IndicatorDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitIndicatorDefaults();
        ovSetMessageAnswer(IDOK);
        // Tests compare the message count with exact numbers, so each starts from an empty log.
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // The resolver a test installs is a local of its body and is already gone here, so the
        // pointer is dropped before any window is torn down.
        SetSymbolInputResolver(NULL);
        // The dialog may have been reset by the test or have lost its window, hence both checks.
        // The window is destroyed while its C++ object is still whole.
        if (param && param->m_hWnd != NULL)
            param->DestroyWindow();
        if (select && select->m_hWnd != NULL)
            select->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // Dereferences without a null check, so nIndex must exist for the current frequency. After a
    // SetFreq the same index can name another entry.
    CIndicatorSetting& Entry(int nIndex) { return *settings.GetIndicator(settings.GetFreq(), nIndex); }
    // ID slot 0 takes the group code and slot 1 the indicator id. bShown decides which caption the
    // select dialog gets: TRUE leads to the modify caption, FALSE to the one for a new entry. The
    // text parameter is left as it was.
    void SetEntry(int nIndex, int nCode, int nID, int p1, int p2, int p3, BOOL bShown = TRUE)
    {
        CIndicatorSetting& e = Entry(nIndex);
        e.SetID(0, nCode);
        e.SetID(1, nID);
        e.SetParam(0, p1);
        e.SetParam(1, p2);
        e.SetParam(2, p3);
        e.SetSubChart(bShown ? 1 : 0);
    }
    // The parameter dialog wins when both exist, so a test that means the select dialog must leave
    // param empty. The cast gives the two unrelated pointer types a common base.
    CDialog* Dlg() { return param ? static_cast<CDialog*>(param.get()) : select.get(); }
    // The entry is handed over before Create, because Create runs OnInitDialog, which fills the
    // controls. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    void OpenParam(int nIndex)
    {
        param.reset(new CIndicatorParamDlg(NULL));
        param->SetEntry(settings, nIndex);
        ASSERT_TRUE(param->Create(CIndicatorParamDlg::IDD, NULL));
    }
    void OpenSelect(int nIndex)
    {
        select.reset(new CIndicatorSelectDlg(NULL));
        select->SetEntry(settings, nIndex);
        // The lambda reads now at each call, so a test moves the list's time by changing that
        // field instead of waiting.
        select->GetList().SetClock([this] { return now; });
        ASSERT_TRUE(select->Create(CIndicatorSelectDlg::IDD, NULL));
    }
    CString Text(int nID)
    {
        CString s;
        Dlg()->GetDlgItemText(nID, s);
        return s;
    }
    bool Shown(int nID)
    {
        CWnd* p = Dlg()->GetDlgItem(nID);
        // Tests the control's own style bit. IsWindowVisible would also require a visible parent,
        // and most of these tests never show the dialog. A control that does not exist counts as
        // not shown.
        return p != NULL && (p->GetStyle() & WS_VISIBLE) != 0;
    }
    // Whether row i shows its label, edit and spin box, all three.
    bool RowShown(int i)
    {
        // i runs from 0 to 2: row 2 is label 1143, edit 1123 and spin box 1223. An i of 3 would
        // run into 1144 and 1124, which belong to the symbol row.
        return Shown(1141 + i) && Shown(1121 + i) && Shown(1221 + i);
    }
    // Not the opposite of RowShown: a row with just some of its controls visible fails both
    // checks.
    bool RowHidden(int i) { return !Shown(1141 + i) && !Shown(1121 + i) && !Shown(1221 + i); }
    bool SymbolRowShown() { return Shown(1144) && Shown(1124) && Shown(1104) && Shown(1146); }
    bool SymbolRowHidden() { return !Shown(1144) && !Shown(1124) && !Shown(1104) && !Shown(1146); }
    void SpinRange(int i, int& nMin, int& nMax)
    {
        CIndicatorEditorDlg* p = param ? static_cast<CIndicatorEditorDlg*>(param.get()) : select.get();
        int nDP = 0;
        p->GetSpin(i).GetRange(nMin, nMax, nDP);
    }
    // SendMessage returns after the OK handler has run, so ApplyEntry can follow on the next line.
    void PressOK() { Dlg()->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    CListBox& List() { return select->GetList(); }
    // The user picks a list item: the list's own selection notification.
    void Pick(int nItem)
    {
        // SetCurSel changes the selection without notifying the parent, so the notification is
        // sent by hand below. An nItem of -1 clears the selection.
        List().SetCurSel(nItem);
        select->SendMessage(WM_COMMAND, MAKEWPARAM(CIndicatorSelectDlg::IDC_LIST, LBN_SELCHANGE),
                            (LPARAM)List().m_hWnd);
    }
    // Searches by the id kept as item data and returns the row index. An id that is not listed
    // gives -1, which Pick would take as clearing the selection.
    int FindItem(int nID)
    {
        for (int i = 0; i < List().GetCount(); i++)
            if ((int)List().GetItemData(i) == nID)
                return i;
        return -1;
    }
    void Type(char c)
    {
        List().SendMessage(WM_CHAR, (WPARAM)c, 1);
        // The list posts its choice to the dialog.
        MSG msg;
        // No message loop runs in a modeless test, so the posted choice is pumped here. Without
        // this the dialog would still show the rows of the previous item.
        while (::PeekMessage(&msg, select->m_hWnd, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }

    // Declared before the dialogs and therefore destroyed after them.
    CKChartModeData settings;
    std::unique_ptr<CIndicatorParamDlg> param;
    std::unique_ptr<CIndicatorSelectDlg> select;
    time_t now = 1000;
};

} // namespace

// With no rows to read, OK writes 2 into each parameter, replacing 5, 6 and 7, while the group
// code, id and text parameter stay.
TEST_F(IndicatorDlgTest, AnIndicatorWithoutParametersSaysSoAndOKStoresTwos)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(1, 1000, 1017, 5, 6, 7);
    Entry(1).SetTextParam("x");
    OpenParam(1);
    EXPECT_STREQ("無任何參數", Text(1141));
    // The notice borrows row 0's label and stands without edit and spin box. Neither RowShown(0)
    // nor RowHidden(0) holds, so the controls are checked one by one.
    EXPECT_TRUE(Shown(1141));
    for (int i = 0; i < 3; i++)
    {
        EXPECT_FALSE(Shown(1121 + i)) << i;
        EXPECT_FALSE(Shown(1221 + i)) << i;
    }
    EXPECT_TRUE(RowHidden(1));
    EXPECT_TRUE(RowHidden(2));
    EXPECT_TRUE(SymbolRowHidden());
    EXPECT_STREQ("A/D-Osc副圖指標參數", Text(1145));
    CString strCaption;
    param->GetWindowText(strCaption);
    EXPECT_STREQ("技術指標", strCaption);

    PressOK();
    param->ApplyEntry(settings);
    const CIndicatorSetting& e = Entry(1);
    EXPECT_EQ(2, e.GetParam(0));
    EXPECT_EQ(2, e.GetParam(1));
    EXPECT_EQ(2, e.GetParam(2));
    EXPECT_EQ(1000, e.GetID(0));
    EXPECT_EQ(1017, e.GetID(1));
    EXPECT_STREQ("x", e.GetTextParam());
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(IndicatorDlgTest, MacdShowsItsThreeRowsWithTheirOwnRangesAndTheEntrysValues)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 1000, 1004, 10, 20, 8);
    OpenParam(0);
    CString strCaption;
    param->GetWindowText(strCaption);
    EXPECT_STREQ("技術指標", strCaption);
    EXPECT_STREQ("MACD副圖指標參數", Text(1145));
    struct Row
    {
        const char* pszLabel;
        int nMin, nMax;
        const char* pszValue;
    } rows[] = {{"DIF短天數:", 1, 30, "10"}, {"DIF長天數:", 1, 60, "20"}, {"MACD天數:", 1, 20, "8"}};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(RowShown(i)) << i;
        EXPECT_STREQ(rows[i].pszLabel, Text(1141 + i)) << i;
        int nMin = 0, nMax = 0;
        SpinRange(i, nMin, nMax);
        EXPECT_EQ(rows[i].nMin, nMin) << i;
        EXPECT_EQ(rows[i].nMax, nMax) << i;
        EXPECT_STREQ(rows[i].pszValue, Text(1121 + i)) << i;
        EXPECT_TRUE(param->GetSpin(i).GetUseInnerMinMax()) << i;
    }
    EXPECT_TRUE(SymbolRowHidden());

    // 30 is the upper end of the first row's range and 55 lies inside the second row's 1-60. The
    // third row is not touched and must come back as 8.
    param->SetDlgItemText(1121, "30");
    param->SetDlgItemText(1122, "55");
    PressOK();
    param->ApplyEntry(settings);
    EXPECT_EQ(30, Entry(0).GetParam(0));
    EXPECT_EQ(55, Entry(0).GetParam(1));
    EXPECT_EQ(8, Entry(0).GetParam(2));
}

TEST_F(IndicatorDlgTest, TheRowsOwnRangesHoldOnOK)
{
    struct Case
    {
        int nCode, nID;
        int nRow;
        const char* pszTyped;
        bool bTaken;
    } cases[] = {
        {1000, 1007, 0, "120", true},  // bias: 2-180, beyond the fixed 1-90
        {1000, 1007, 2, "181", false},
        {2000, 2001, 0, "0", true},    // volume averages: 0-360
        {2000, 2001, 1, "360", true},
        {1000, 1001, 0, "91", false},  // RSI: 1-90
        {1000, 1002, 0, "1", false},   // KD: 2-90
        {1000, 1020, 0, "11", false},  // tower line: 1-10
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nID);
        ovClearMessageLog();
        settings.SetFreq(KCHART_FREQ_DAY);
        // The starting values 5, 10 and 20 differ from the text typed into their row in each case,
        // so the comparisons below can tell a stored value from an old one.
        SetEntry(0, c.nCode, c.nID, 5, 10, 20);
        OpenParam(0);
        param->SetDlgItemText(1121 + c.nRow, c.pszTyped);
        PressOK();
        // Called after a refused OK as well, to show that applying then does not carry the typed
        // number into the entry.
        param->ApplyEntry(settings);
        if (c.bTaken)
        {
            EXPECT_EQ(0, ovGetMessageCount());
            EXPECT_EQ(atoi(c.pszTyped), Entry(0).GetParam(c.nRow));
        }
        else
        {
            EXPECT_EQ(1, ovGetMessageCount());
            // The dialog stayed open: the entry got nothing.
            EXPECT_NE(atoi(c.pszTyped), Entry(0).GetParam(c.nRow));
        }
        // A refused OK leaves the window open, so it is closed here before the next case creates
        // its own dialog.
        param->DestroyWindow();
        param.reset();
    }
}

TEST_F(IndicatorDlgTest, AnIdTheGroupDoesNotOfferRunsTheGroupsFirstEditorWithoutAName)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    // Id 101 is not among the indicators offered. The caption still comes from group 100, the
    // frame title lacks the indicator's name, and the editor used is one without parameters. OK
    // keeps 101 but stores twos.
    SetEntry(2, 100, 101, 3, 4, 5);
    OpenParam(2);
    CString strCaption;
    param->GetWindowText(strCaption);
    EXPECT_STREQ("市場指標", strCaption);
    EXPECT_STREQ("副圖指標參數", Text(1145));
    EXPECT_STREQ("無任何參數", Text(1141));
    EXPECT_TRUE(SymbolRowHidden());
    PressOK();
    param->ApplyEntry(settings);
    EXPECT_EQ(101, Entry(2).GetID(1));
    EXPECT_EQ(2, Entry(2).GetParam(0));
}

TEST_F(IndicatorDlgTest, TheListNumbersEveryOfferedIndicatorGroupAfterGroup)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 1000, 1001, 6, 12, 2);
    OpenSelect(0);
    // An assertion that stops the test, since the index look-ups below make sense only with the
    // full list.
    ASSERT_EQ(79, List().GetCount());
    struct Item
    {
        // The number shown is nIndex + 1, padded so that names start in the sixth column: index 14
        // reads 15 and three spaces. The id is independent of the position; id 10 sits at index
        // 54, right after id 40.
        int nIndex, nID;
        const char* pszText;
    } items[] = {{0, 1001, "1    RSI"},         {14, 1015, "15   心理線"},    {19, 1020, "20   寶塔線"},
                 {20, 2001, "21   成交量"},       {25, 2006, "26   TAPI"},      {26, 1, "27   融資"},
                 {50, 37, "51   比較商品"},       {53, 40, "54   國際期貨"},   {54, 10, "55   申報轉讓"},
                 {62, 35, "63   散戶賣出指標"},   {63, 31, "64   未平倉"},     {66, 201, "67   時間價值"},
                 {78, 213, "79   倉 P/C"}};
    for (const Item& it : items)
    {
        CString s;
        List().GetText(it.nIndex, s);
        EXPECT_STREQ(it.pszText, s) << it.nIndex;
        EXPECT_EQ(it.nID, (int)List().GetItemData(it.nIndex)) << it.nIndex;
    }
    // Ids that are not offered have no row at all.
    EXPECT_EQ(-1, FindItem(101));
    EXPECT_EQ(-1, FindItem(214));
    CString strCaption;
    select->GetWindowText(strCaption);
    EXPECT_STREQ("修改副圖指標參數設定", strCaption);
    EXPECT_EQ(0, List().GetCurSel());
    EXPECT_STREQ("天數一:", Text(1141));
    EXPECT_STREQ("6", Text(1121));
    EXPECT_STREQ("12", Text(1122));
}

TEST_F(IndicatorDlgTest, ANewEntryGetsTheNewCaptionAndAnUnlistedIdStartsOnRsiWithItsDefaults)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    // 30 and 40 differ from RSI's defaults 6 and 12, so a value leaking from the unlisted id 103
    // would show in the edits below.
    SetEntry(3, 100, 103, 30, 40, 50, FALSE);
    OpenSelect(3);
    CString strCaption;
    select->GetWindowText(strCaption);
    EXPECT_STREQ("新增副圖指標設定", strCaption);
    EXPECT_EQ(0, List().GetCurSel());
    // Nothing of the entry's values went to RSI.
    EXPECT_STREQ("6", Text(1121));
    EXPECT_STREQ("12", Text(1122));
    EXPECT_TRUE(RowHidden(2));
}

TEST_F(IndicatorDlgTest, TypedNumbersWithinTwoSecondsSelectTheirItem)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 1000, 1001, 6, 12, 2);
    OpenSelect(0);
    // At second 1000 the digit 1 picks item 1, index 0. The 5 one second later extends it to 15,
    // which is index 14 and id 1015.
    Type('1');
    EXPECT_EQ(0, List().GetCurSel());
    now += 1;
    Type('5');
    EXPECT_EQ(14, List().GetCurSel());
    EXPECT_EQ(1015, select->GetSelectedID());
    EXPECT_STREQ("天數一:", Text(1141));
    EXPECT_STREQ("天數二:", Text(1142));
    EXPECT_TRUE(RowShown(0));
    EXPECT_TRUE(RowShown(1));
    EXPECT_TRUE(RowHidden(2));
    for (int i = 0; i < 2; i++)
    {
        int nMin = 0, nMax = 0;
        SpinRange(i, nMin, nMax);
        EXPECT_EQ(2, nMin);
        EXPECT_EQ(90, nMax);
    }
    // The defaults of id 1015, not the 6 and 12 of the entry, which belong to RSI.
    EXPECT_STREQ("12", Text(1121));
    EXPECT_STREQ("24", Text(1122));

    // Two seconds after the number began still counts; a later digit starts a new number.
    now += 10;
    // At 1011 the earlier number has expired, so 2 stands alone. The 1 at 1013 extends it to 21,
    // index 20. The 4 at 1016 comes five seconds after the start and gives item 4, index 3, which
    // is MACD.
    Type('2');
    now += 2;
    Type('1');
    EXPECT_EQ(20, List().GetCurSel());
    now += 3;
    Type('4');
    EXPECT_EQ(3, List().GetCurSel());
    EXPECT_STREQ("DIF短天數:", Text(1141));
    // A letter does nothing.
    Type('a');
    EXPECT_EQ(3, List().GetCurSel());
}

// The clock stands still throughout, so all the digits belong to one number and only the length of
// the list cuts it down.
TEST_F(IndicatorDlgTest, ANumberPastTheListDropsItsFirstDigits)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 1000, 1004, 12, 26, 9);
    OpenSelect(0);
    Type('8');
    EXPECT_EQ(7, List().GetCurSel());
    // 80 exceeds the 79 items, so the 8 is dropped and 0 remains. There is no item 0: the
    // selection is cleared, the selected id becomes -1 and all rows disappear.
    Type('0');
    EXPECT_EQ(LB_ERR, List().GetCurSel());
    EXPECT_EQ(-1, select->GetSelectedID());
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(RowHidden(i)) << i;
    EXPECT_TRUE(SymbolRowHidden());
    // 0 then 5: item 5.
    Type('5');
    // The 0 was kept as the start of the number, so 05 means item 5, index 4.
    EXPECT_EQ(4, List().GetCurSel());
    // 56 is an item; 567 is past the list and loses its 5.
    Type('6');
    EXPECT_EQ(55, List().GetCurSel());
    Type('7');
    // 567 shortens to 67, which is index 66.
    EXPECT_EQ(66, List().GetCurSel());
}

TEST_F(IndicatorDlgTest, OKWithoutASelectedItemKeepsTheEntry)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(1, 1000, 1001, 7, 14, 2);
    Entry(1).SetTextParam("t");
    OpenSelect(1);
    // Clears the selection through the same notification a real pick sends, so the dialog hides
    // its rows.
    Pick(-1);
    EXPECT_TRUE(RowHidden(0));
    PressOK();
    select->ApplyEntry(settings);
    const CIndicatorSetting& e = Entry(1);
    EXPECT_EQ(1000, e.GetID(0));
    EXPECT_EQ(1001, e.GetID(1));
    EXPECT_EQ(7, e.GetParam(0));
    EXPECT_EQ(14, e.GetParam(1));
    EXPECT_STREQ("t", e.GetTextParam());
}

TEST_F(IndicatorDlgTest, MacdOfANewEntryTakesTheFrequencysDefaults)
{
    struct Case
    {
        int nFreq;
        const char* v[3];
    } cases[] = {{KCHART_FREQ_DAY, {"12", "26", "9"}}, {2, {"18", "32", "12"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nFreq);
        // The frequency is set before SetEntry, since it decides both which entry is written and
        // which MACD defaults apply.
        settings.SetFreq(c.nFreq);
        // Emptied for each case, so that nothing left by the previous one can stand in for the
        // frequency's defaults.
        settings.GetParamSet().Clear();
        // The entry starts as RSI and MACD is picked in the dialog, so the numbers expected below
        // cannot come from the entry itself.
        SetEntry(4, 1000, 1001, 6, 12, 2, FALSE);
        OpenSelect(4);
        Pick(FindItem(1004));
        for (int i = 0; i < 3; i++)
            EXPECT_STREQ(c.v[i], Text(1121 + i)) << i;
        PressOK();
        select->ApplyEntry(settings);
        EXPECT_EQ(1000, Entry(4).GetID(0));
        EXPECT_EQ(1004, Entry(4).GetID(1));
        EXPECT_EQ(atoi(c.v[0]), Entry(4).GetParam(0));
        EXPECT_EQ(atoi(c.v[2]), Entry(4).GetParam(2));
        select->DestroyWindow();
        select.reset();
    }
}

// The dialog keeps edited values per indicator while it is open: 7 and 14 typed for RSI return
// after KD has used the same edit controls for its own 9.
TEST_F(IndicatorDlgTest, RsiEditsSurviveAVisitToKd)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 1000, 1001, 6, 12, 2);
    OpenSelect(0);
    select->SetDlgItemText(1121, "7");
    select->SetDlgItemText(1122, "14");
    Pick(FindItem(1002));
    EXPECT_STREQ("天數:", Text(1141));
    EXPECT_STREQ("9", Text(1121));
    EXPECT_TRUE(RowHidden(1));
    Pick(FindItem(1001));
    EXPECT_STREQ("7", Text(1121));
    EXPECT_STREQ("14", Text(1122));
    // OK stores the group code and id of the item with the rows.
    Pick(FindItem(2001));
    EXPECT_STREQ("MA1:", Text(1141));
    // 0 is within the volume averages' range of 0-360, so OK accepts it, unlike for RSI, whose
    // range starts at 1.
    select->SetDlgItemText(1121, "0");
    PressOK();
    select->ApplyEntry(settings);
    // The group code changes with the item: 2000 replaces the entry's 1000.
    EXPECT_EQ(2000, Entry(0).GetID(0));
    EXPECT_EQ(2001, Entry(0).GetID(1));
    EXPECT_EQ(0, Entry(0).GetParam(0));
    EXPECT_EQ(2, Entry(0).GetParam(2));
}

TEST_F(IndicatorDlgTest, TheComparisonSymbolRowResolvesOnEnterInsteadOfClosing)
{
    CIndicatorDlgSymbolInput input;
    SetSymbolInputResolver(&input);
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 1000, 1001, 6, 12, 2);
    OpenSelect(0);
    Pick(FindItem(37));
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(RowHidden(i)) << i;
    EXPECT_TRUE(SymbolRowShown());
    CEdit* pEdit = static_cast<CEdit*>(select->GetDlgItem(1124));
    // For id 37 the user types the symbol, so the edit must be writable; the search-driven id 38
    // has it read-only.
    EXPECT_EQ(0u, pEdit->GetStyle() & ES_READONLY);
    // The entry has no symbol of its own here, so the row starts on the default index.
    EXPECT_STREQ("TSE 加權指數", Text(1124));
    EXPECT_STREQ("TSE.TW", select->GetTextParam());

    pEdit->SetWindowText("2330");
    // The key goes straight to PreTranslateMessage, where a dialog sees Enter before it would
    // press the default button. A result of TRUE means the key was consumed, so it does not become
    // an OK.
    MSG msg = {};
    msg.hwnd = pEdit->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(select->PreTranslateMessage(&msg));
    EXPECT_STREQ("2330 台積電", Text(1124));
    EXPECT_STREQ("2330.TW", select->GetTextParam());
    EXPECT_TRUE(::IsWindow(select->m_hWnd));

    // A symbol that does not resolve changes nothing.
    pEdit->SetWindowText("zzz");
    EXPECT_TRUE(select->PreTranslateMessage(&msg));
    EXPECT_STREQ("zzz", Text(1124));
    // The edit text and the stored symbol are separate: the rejected text stays visible while the
    // last resolved code is kept.
    EXPECT_STREQ("2330.TW", select->GetTextParam());

    // Replaces the rejected text, so that OK finds a symbol that resolves.
    pEdit->SetWindowText("2330");
    select->PreTranslateMessage(&msg);
    PressOK();
    select->ApplyEntry(settings);
    // The comparison item belongs to group code 0, so the entry's 1000 is replaced along with its
    // id.
    EXPECT_EQ(0, Entry(0).GetID(0));
    EXPECT_EQ(37, Entry(0).GetID(1));
    EXPECT_STREQ("2330.TW", Entry(0).GetTextParam());
}

TEST_F(IndicatorDlgTest, LeavingTheComparisonSymbolRowResolvesItUnlessTheFocusGoesToCancel)
{
    CIndicatorDlgSymbolInput input;
    SetSymbolInputResolver(&input);
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 1000, 1001, 6, 12, 2);
    OpenSelect(0);
    // This test moves the real focus between controls, so the dialog is shown.
    select->ShowWindow(SW_SHOW);
    Pick(FindItem(37));
    ASSERT_TRUE(SymbolRowShown());
    CWnd* pEdit = select->GetDlgItem(1124);
    CWnd* pOK = select->GetDlgItem(IDOK);
    CWnd* pCancel = select->GetDlgItem(IDCANCEL);
    // The focus moves on from a button, then the edit tells the dialog it lost it.
    auto leave = [&](CWnd* pTo) {
        // The focus moves first because the dialog's reaction to EN_KILLFOCUS depends on which
        // control has it by then.
        pTo->SetFocus();
        select->SendMessage(WM_COMMAND, MAKEWPARAM(1124, EN_KILLFOCUS), (LPARAM)pEdit->m_hWnd);
    };
    // Parks the focus outside the edit, so that the first notification is the one sent by hand.
    pOK->SetFocus();
    // Drops look-ups recorded while the item was being picked, so that later checks count from
    // zero.
    input.texts.clear();
    pEdit->SetWindowText("2330");
    leave(pCancel);
    EXPECT_TRUE(input.texts.empty()) << "nothing looked up on the way to Cancel";
    EXPECT_STREQ("2330", Text(1124));
    EXPECT_STREQ("TSE.TW", select->GetTextParam());

    leave(pOK);
    // Exactly one look-up, with the text as typed; the edit then shows code and name.
    EXPECT_EQ(std::vector<std::string>({"2330"}), input.texts);
    EXPECT_STREQ("2330 台積電", Text(1124));
    EXPECT_STREQ("2330.TW", select->GetTextParam());

    // A text that names no symbol keeps the focus in the edit and the last symbol.
    pEdit->SetWindowText("zzz");
    leave(pOK);
    EXPECT_EQ(pEdit->m_hWnd, ::GetFocus());
    EXPECT_STREQ("2330.TW", select->GetTextParam());
    // An empty edit is left alone.
    input.texts.clear();
    pEdit->SetWindowText("");
    // The failed look-up put the focus back into the edit. Neither way out may look up an empty
    // text, not even the one to OK.
    leave(pCancel);
    leave(pOK);
    EXPECT_TRUE(input.texts.empty());
}

TEST_F(IndicatorDlgTest, TheIndicatorSearchesFillTheReadOnlySymbolRow)
{
    CIndicatorDlgSymbolInput input;
    SetSymbolInputResolver(&input);
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(0, 0, 38, 0, 0, 0);
    OpenParam(0);
    EXPECT_TRUE(SymbolRowShown());
    CWnd* pEdit = param->GetDlgItem(1124);
    // Typing is ruled out for id 38; its code comes from the search.
    EXPECT_NE(0u, pEdit->GetStyle() & ES_READONLY);
    EXPECT_STREQ("經濟指標副圖指標參數", Text(1145));
    EXPECT_STREQ("商品指標", [&] { CString s; param->GetWindowText(s); return s; }());

    MSG msg = {};
    msg.hwnd = param->m_hWnd;
    // Alt+X arrives as WM_SYSKEYDOWN and starts the same search as button 1104. The resolver
    // records one kind per search, which is how the test counts them.
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = 'X';
    EXPECT_TRUE(param->PreTranslateMessage(&msg));
    ASSERT_EQ(1u, input.kinds.size());
    EXPECT_EQ(0, input.kinds[0]);
    EXPECT_STREQ("GDP01", param->GetTextParam());

    // An empty answer changes nothing.
    input.indicatorCode = "";
    // The second recorded kind proves that the search did run, so the unchanged code is due to the
    // empty answer and not to a dead button.
    param->SendMessage(WM_COMMAND, MAKEWPARAM(1104, BN_CLICKED), 0);
    EXPECT_EQ(2u, input.kinds.size());
    EXPECT_STREQ("GDP01", param->GetTextParam());
    PressOK();
    param->ApplyEntry(settings);
    EXPECT_STREQ("GDP01", Entry(0).GetTextParam());
}

namespace {

// The dialogs run modally; each answers itself through its controls once it is up.
class CAnsweredParamDlg : public CIndicatorParamDlg
{
protected:
    BOOL OnInitDialog() override
    {
        const BOOL bFocus = CIndicatorParamDlg::OnInitDialog();
        // Comes after the base call, which fills the edits from the entry and would overwrite the
        // 25.
        SetDlgItemText(1121, "25");
        // Posted, not sent: OnInitDialog runs before the modal loop, and the command has to wait
        // until that loop picks it up.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return bFocus;
    }
};

class CAnsweredSelectDlg : public CIndicatorSelectDlg
{
protected:
    BOOL OnInitDialog() override
    {
        const BOOL bFocus = CIndicatorSelectDlg::OnInitDialog();
        // 1 then 6: CCI.
        GetList().SetClock([] { return (time_t)50; });
        // With the clock fixed at 50 both digits form one number, 16, which is index 15.
        GetList().SendMessage(WM_CHAR, '1', 1);
        GetList().SendMessage(WM_CHAR, '6', 1);
        // Queued behind the choice the list posted for the digits, so the dialog takes over item
        // 16 before Cancel ends it.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return bFocus;
    }
};

} // namespace

TEST_F(IndicatorDlgTest, ModalRunsEndWithTheButtonPressedAndOnlyOKGivesTheEntryBack)
{
    settings.SetFreq(KCHART_FREQ_DAY);
    SetEntry(1, 1000, 1001, 6, 12, 2);
    CAnsweredParamDlg dlgParam;
    dlgParam.SetEntry(settings, 1);
    ASSERT_EQ(IDOK, dlgParam.DoModal());
    dlgParam.ApplyEntry(settings);
    // 25 lies within RSI's 1-90 and is stored; the second row was not edited and keeps 12.
    EXPECT_EQ(25, Entry(1).GetParam(0));
    EXPECT_EQ(12, Entry(1).GetParam(1));

    CAnsweredSelectDlg dlgSelect;
    dlgSelect.SetEntry(settings, 1);
    ASSERT_EQ(IDCANCEL, dlgSelect.DoModal());
    // Read after DoModal has returned and the list window is gone, so the index has to come from
    // the dialog object itself.
    EXPECT_EQ(15, dlgSelect.GetSelectedIndex());
    // Cancel: the caller applies nothing, and the entry is as it was.
    EXPECT_EQ(1001, Entry(1).GetID(1));
}
