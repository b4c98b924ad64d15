// The option chain pane's settings sheet: the series list, arrangement, fonts and rotation of
// page 309; the field lists of page 310 with their marker; the page keys.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "AppGlobals.h"
#include "Lookups.h"
#include "OptionModeSheet.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "ovCommon.h"
#include "ovTitle.h"

namespace {

// Runs the sheet on test data from a temporary folder. Controls are driven by the notifications
// they would send to their page, and messages are read back from the log.
class OptionModeSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadPaneModeNames();
        ovClearMessageLog();
        // Messages the sheet raises are answered with IDOK, so a refused page does not hold up the
        // test.
        ovSetMessageAnswer(IDOK);
        // The series are TXO with one symbol, TEO with two and EMPTY with none, so the last one
        // can show that a series without symbols is dropped.
        ASSERT_TRUE(data.Start(folder, "[Group5]\r\n1=TAIEX;TXO;TXO\r\n2=TAIEX;TEO;TEO,TEO2\r\n3=TAIEX;EMPTY;\r\n"));
        // The line order here is the table's order, which differs from that of the IDs: Bid is 49,
        // Ask 50 and Last 48. Open (3) is in the file but in none of the field lists the tests
        // expect.
        ASSERT_TRUE(folder.Write("Title.ini", "[Titles]\r\n1=T1;Quotes\r\n[Fields]\r\n1=49;Bid\r\n2=50;Ask\r\n"
                                              "3=48;Last\r\n4=78;Chg\r\n5=79;Pct\r\n6=3;Open\r\n"));
        ASSERT_TRUE(data->GetTitleMgr()->Init(folder.Path().c_str()));
    }
    // The sheet is destroyed and the queue emptied before the quote data stops, so no window is
    // left that could still ask for it.
    void TearDown() override
    {
        if (sheet.GetSafeHwnd() != NULL)
            sheet.DestroyWindow();
        PumpMessages();
        data.Stop();
        ovSetMessageAnswer(0);
    }
    // Sends only the notification. It reaches the page even when the button is disabled and does
    // not change a check mark, so tests set the mark themselves before the call.
    void Click(CWnd& page, int nID)
    {
        CWnd* p = page.GetDlgItem(nID);
        ASSERT_TRUE(p != NULL);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)p->GetSafeHwnd());
    }
    // A list that does not exist gives an empty vector, so the comparison fails with its contents
    // shown.
    std::vector<CString> Entries(int nID)
    {
        std::vector<CString> v;
        CListBox* p = (CListBox*)sheet.GetFieldPage().GetDlgItem(nID);
        for (int i = 0; p != NULL && i < p->GetCount(); ++i)
        {
            CString s;
            p->GetText(i, s);
            v.push_back(s);
        }
        return v;
    }
    CListBox* List(int nID) { return (CListBox*)sheet.GetFieldPage().GetDlgItem(nID); }
    BOOL Enabled(int nID) { return sheet.GetFieldPage().GetDlgItem(nID)->IsWindowEnabled(); }

    CTestFolder folder{"optsheet"};
    CTestQuoteData data;
    // Declared last, so it is built after the folder and the data and destroyed before them.
    COptionModeSheet sheet{NULL};
};

} // namespace

TEST_F(OptionModeSheetTest, TheGeneralPageListsTheSeriesAndSetsArrangementAndRotation)
{
    COptionModeData& d = sheet.GetData();
    // TEO2 is the second symbol of its series, so the search has to look through the whole symbol
    // list and not just its first entry.
    d.ApplyParam("TEO2");
    d.SetType(3);
    d.SetCycleMode(0);
    d.SetCycleSec(10);
    ASSERT_TRUE(sheet.Create(NULL));
    COptionGeneralPage& pg = sheet.GetGeneralPage();
    CComboBox* pSeries = (CComboBox*)pg.GetDlgItem(1241);
    ASSERT_TRUE(pSeries != NULL);
    ASSERT_EQ(2, pSeries->GetCount()) << "a series without symbols is left out";
    CString s;
    pSeries->GetLBText(0, s);
    EXPECT_EQ(CString("TXO"), s);
    EXPECT_EQ(1, pSeries->GetCurSel()) << "the series holding the symbol";
    EXPECT_EQ(CString("TEO,TEO2"), pg.GetSeriesSymbols(1));

    pSeries->SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand.
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1241, CBN_SELCHANGE), (LPARAM)pSeries->GetSafeHwnd());
    EXPECT_EQ(CString("TXO"), d.GetSymbolID());

    EXPECT_EQ(BST_UNCHECKED, pg.IsDlgButtonChecked(1161)) << "Type 3 ticks neither";
    EXPECT_EQ(BST_UNCHECKED, pg.IsDlgButtonChecked(1162));
    pg.CheckRadioButton(1161, 1162, 1162);
    Click(pg, 1162);
    EXPECT_EQ(2, d.GetType());

    EXPECT_FALSE(pg.GetDlgItem(1121)->IsWindowEnabled()) << "rotation off";
    // Far out of range, to show that the value is neither checked nor stored while rotation is
    // off.
    pg.SetDlgItemText(1121, "999");
    EXPECT_TRUE(sheet.ValidatePages()) << "the period is not checked while rotation is off";
    pg.StoreToSettings();
    EXPECT_EQ(10, d.GetCycleSec()) << "nor written";
    pg.CheckDlgButton(1185, BST_CHECKED);
    Click(pg, 1185);
    EXPECT_EQ(1, d.GetCycleMode());
    EXPECT_TRUE(pg.GetDlgItem(1121)->IsWindowEnabled());
    // 2 is below the range, 181 above it and x is not a number.
    for (const char* psz : {"2", "181", "x"})
    {
        pg.SetDlgItemText(1121, psz);
        EXPECT_FALSE(sheet.ValidatePages()) << psz;
    }
    pg.SetDlgItemText(1121, "30");
    EXPECT_TRUE(sheet.ValidatePages());
    pg.StoreToSettings();
    EXPECT_EQ(30, d.GetCycleSec());
    // Each of the three refusals must have raised a message; the log was emptied in SetUp.
    EXPECT_GE(ovGetMessageCount(), 3);

    // the font lists: a size step chosen is taken at once
    CComboBox* pSize = (CComboBox*)pg.GetDlgItem(1242);
    ASSERT_TRUE(pSize != NULL);
    ASSERT_GT(pSize->GetCount(), 1);
    const int nBefore = d.GetFontSize();
    // Goes to the next entry, or from the last back to the first. With more than one entry this is
    // always another size.
    pSize->SetCurSel((pSize->GetCurSel() + 1) % pSize->GetCount());
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1242, CBN_SELCHANGE), (LPARAM)pSize->GetSafeHwnd());
    EXPECT_NE(nBefore, d.GetFontSize());
}

TEST_F(OptionModeSheetTest, AnUnknownSymbolSelectsNoSeries)
{
    sheet.GetData().ApplyParam("XYZ");
    ASSERT_TRUE(sheet.Create(NULL));
    CComboBox* pSeries = (CComboBox*)sheet.GetGeneralPage().GetDlgItem(1241);
    // The combo box stays without a selection and the symbol is kept, not replaced by the first
    // series.
    EXPECT_EQ(-1, pSeries->GetCurSel());
    EXPECT_EQ(CString("XYZ"), sheet.GetData().GetSymbolID());
}

TEST_F(OptionModeSheetTest, TheFieldPageChoosesFieldsKeepsItsMarkerAndEmptiesTheWidths)
{
    COptionModeData& d = sheet.GetData();
    CUIntArray ids, widths;
    ids.Add(48);
    ids.Add(49);
    // One width for each field: 50 belongs to Last and 60 to Bid.
    widths.Add(50);
    widths.Add(60);
    d.SetTitleIDList(ids);
    d.SetColumnWidths(widths);
    ASSERT_TRUE(sheet.Create(NULL));
    // The helpers Entries, List and Enabled all work on this page, so it is made active and its
    // window checked before they are used.
    sheet.SetActivePage(1);
    COptionQuoteFieldPage& pg = sheet.GetFieldPage();
    ASSERT_TRUE(pg.GetSafeHwnd() != NULL);
    // The chosen fields keep the order of the settings, Last before Bid, while the available ones
    // follow the table. The blank entry at the end is the marker where added fields go in.
    EXPECT_EQ((std::vector<CString>{"Last", "Bid", " "}), Entries(1202));
    EXPECT_EQ((std::vector<CString>{"Ask", "Chg", "Pct"}), Entries(1201)) << "the table's fields not chosen, in order";
    EXPECT_EQ(2, List(1202)->GetCurSel()) << "the marker";
    EXPECT_FALSE(Enabled(1102)) << "the marker cannot be removed";
    EXPECT_FALSE(Enabled(1103));
    EXPECT_FALSE(Enabled(1104));

    // added before the marker: at the end
    List(1201)->SetCurSel(0);
    Click(pg, 1101);
    EXPECT_EQ((std::vector<CString>{"Last", "Bid", "Ask", " "}), Entries(1202));
    EXPECT_EQ((std::vector<CString>{"Chg", "Pct"}), Entries(1201));
    // The button is disabled here, but the notification still arrives, so the handler itself has
    // to leave the marker alone.
    Click(pg, 1103);
    EXPECT_EQ((std::vector<CString>{"Last", "Bid", "Ask", " "}), Entries(1202)) << "the marker does not move";

    // up and down with their limits
    List(1202)->SetCurSel(0);
    // SetCurSel does not notify the page either; the page updates its buttons when this arrives.
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1202, LBN_SELCHANGE), (LPARAM)List(1202)->GetSafeHwnd());
    EXPECT_FALSE(Enabled(1103));
    EXPECT_TRUE(Enabled(1104));
    Click(pg, 1104);
    EXPECT_EQ((std::vector<CString>{"Bid", "Last", "Ask", " "}), Entries(1202));
    // The selection moves along with the field, so a second click would move the same field on.
    EXPECT_EQ(1, List(1202)->GetCurSel());
    List(1202)->SetCurSel(2);
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1202, LBN_SELCHANGE), (LPARAM)List(1202)->GetSafeHwnd());
    EXPECT_FALSE(Enabled(1104)) << "the last field does not go below the marker";

    // removing every field refuses the page
    while (List(1202)->GetCount() > 1)
    {
        // Takes the top field each time. The loop stops at one entry because the marker stays in
        // the list.
        List(1202)->SetCurSel(0);
        Click(pg, 1102);
    }
    // Compares only the number of entries; their order is checked in
    // RemovingTheOnlyFieldSelectsTheMarker.
    EXPECT_EQ((std::vector<CString>{"Bid", "Ask", "Last", "Chg", "Pct"}).size(), Entries(1201).size());
    // Emptied so that record 0 is the message of the validation that follows.
    ovClearMessageLog();
    EXPECT_FALSE(sheet.ValidatePages());
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_EQ(CString("尚未選取任一表格欄位,請至少選取一項"), rec.strText);

    // Entry 4 is Pct, the last of the five, so ID 79 must be stored.
    List(1201)->SetCurSel(4);
    Click(pg, 1101);
    EXPECT_TRUE(sheet.ValidatePages());
    pg.StoreToSettings();
    ASSERT_EQ(1, d.GetTitleIDs().GetSize());
    EXPECT_EQ(79u, d.GetTitleIDs()[0]);
    EXPECT_EQ(0, d.GetColumnWidths().GetSize()) << "the widths belonged to the old columns";

    // nothing chosen in the available list
    List(1201)->SetCurSel(-1);
    ovClearMessageLog();
    Click(pg, 1101);
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_EQ(CString("您尚未選取任一指示燈選項"), rec.strText);
}

TEST_F(OptionModeSheetTest, PageKeysSwitchThePagesThroughZeroSizeButtons)
{
    ASSERT_TRUE(sheet.Create(NULL));
    for (UINT nID : {1115u, 1116u})
    {
        CWnd* pKey = sheet.GetDlgItem(nID);
        ASSERT_TRUE(pKey != NULL) << nID;
        CRect rc;
        pKey->GetWindowRect(&rc);
        // The buttons take no room on the sheet and are there only for their access keys, such as
        // the &Q read below.
        EXPECT_TRUE(rc.IsRectEmpty()) << nID;
    }
    CString s;
    sheet.GetDlgItem(1116)->GetWindowText(s);
    EXPECT_EQ(CString("(&Q)"), s);
    sheet.SendMessage(WM_COMMAND, 1116, 0);
    EXPECT_EQ(1, sheet.GetActiveIndex());
    sheet.SendMessage(WM_COMMAND, 1115, 0);
    EXPECT_EQ(0, sheet.GetActiveIndex());
    CString strCaption;
    sheet.GetWindowText(strCaption);
    EXPECT_EQ(2, sheet.GetPageCount());
}

// Removing the only field leaves the marker selected, "<-移除(&R)" and the move buttons off and
// the field back in the available list in the table's order.
TEST_F(OptionModeSheetTest, RemovingTheOnlyFieldSelectsTheMarker)
{
    CUIntArray ids;
    // 78 is Chg in the Title.ini written by SetUp.
    ids.Add(78);
    sheet.GetData().SetTitleIDList(ids);
    ASSERT_TRUE(sheet.Create(NULL));
    sheet.SetActivePage(1);
    COptionQuoteFieldPage& pg = sheet.GetFieldPage();
    ASSERT_TRUE(pg.GetSafeHwnd() != NULL);
    List(1202)->SetCurSel(0);
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1202, LBN_SELCHANGE), (LPARAM)List(1202)->GetSafeHwnd());
    EXPECT_TRUE(Enabled(1102));
    Click(pg, 1102);
    EXPECT_EQ((std::vector<CString>{" "}), Entries(1202));
    EXPECT_EQ(0, List(1202)->GetCurSel()) << "the marker";
    EXPECT_FALSE(Enabled(1102));
    EXPECT_FALSE(Enabled(1103));
    EXPECT_FALSE(Enabled(1104));
    EXPECT_TRUE(Enabled(1101));
    // Chg comes back between Last and Pct, its place in the table, and not at the end.
    EXPECT_EQ((std::vector<CString>{"Bid", "Ask", "Last", "Chg", "Pct"}), Entries(1201));
    // The selection is on the first entry, not on the field just returned, so the add button has
    // something to act on.
    EXPECT_EQ(0, List(1201)->GetCurSel());
}
