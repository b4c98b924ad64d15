// The colour dialogs of symbol names (403) and field names (404): items in and out, the
// restore, a colour chosen or cancelled in a cell's pop-up, run modally through messages.
#include "FieldColorDlg.h"
#include "SymbolColorDlg.h"

#include <MyXTColorPopup.h>

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "TestPump.h"

#include <ovTitle.h>
#include <MyXTColorPopup2.h>

#include <functional>
#include <string>

namespace {

// The dialog's result, run with the script on it.
template <class TDlg>
INT_PTR RunScripted(TDlg& dlg, LPCSTR pszTitle, const std::function<void(HWND)>& script)
{
    // Neither IDOK nor IDCANCEL, so a dialog that never ran cannot pass for one that was closed.
    INT_PTR nResult = -1;
    // DoModal returns only when the dialog is closed, so each script has to end with an IDOK or
    // IDCANCEL command.
    RunDialogScript(pszTitle, [&] { nResult = dlg.DoModal(); }, script);
    return nResult;
}

// Returns a copy of the text, which stays valid after the dialog and its list window are gone.
std::string CellText(CColorListCtrl& list, int nRow, int nColumn)
{
    return (LPCTSTR)list.GetItemText(nRow, nColumn);
}

const COLORREF kPalette[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

TEST(ColorItemsDlg, ItemsAndPalettesRefuseBadArguments)
{
    CSymbolColorDlg dlg;
    ColorItem item = {"上市", {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}, 0};
    // A count of zero and a null array are both refused; GetItems answers the null array below
    // with 0.
    EXPECT_FALSE(dlg.SetItems(0, &item));
    EXPECT_FALSE(dlg.SetItems(1, NULL));
    EXPECT_TRUE(dlg.SetItems(1, &item));
    ColorItem out[2] = {};
    EXPECT_EQ(dlg.GetItems(2, NULL), 0);
    // There is room for two but only one item is held: the result is the number copied, not the
    // number asked for.
    EXPECT_EQ(dlg.GetItems(2, out), 1);
    EXPECT_STREQ(out[0].name, "上市");
    EXPECT_EQ(out[0].colors[2], RGB(7, 8, 9));
    // Schemes run from 0 to 2, matching the three colours of an item, so 3 is out of range.
    EXPECT_FALSE(dlg.SetPalette(3, 3, kPalette, 0));
    EXPECT_FALSE(dlg.SetPalette(0, 0, kPalette, 0));
    EXPECT_FALSE(dlg.SetPalette(0, 3, NULL, 0));
    EXPECT_TRUE(dlg.SetPalette(0, 3, kPalette, 0));
    int nCount = 0;
    const COLORREF* pColors = NULL;
    LPARAM lDefault = 0;
    // Column 0 holds the name, so column 1 belongs to scheme 0. Its default is white, the colour
    // the restore gives that scheme.
    EXPECT_TRUE(dlg.GetColumnPalette(0, 1, nCount, pColors, lDefault));
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ((COLORREF)lDefault, RGB(255, 255, 255));
    EXPECT_FALSE(dlg.GetColumnPalette(0, 0, nCount, pColors, lDefault));   // the name column
    EXPECT_FALSE(dlg.GetColumnPalette(0, 2, nCount, pColors, lDefault));   // no palette given
}

// The restore gives white, black and (255, 244, 95); a colour chosen in a pop-up is in the
// item after OK, a cancelled pop-up changes nothing.
TEST(SymbolColorDlg, RestoreAndChosenColoursReachTheItems)
{
    CSymbolColorDlg dlg;
    // Every starting colour differs from the others and from the restored ones, so a value left
    // behind or put in the wrong place shows up.
    ColorItem items[2] = {{"上市", {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)}, 0},
                          {"上櫃", {RGB(4, 4, 4), RGB(5, 5, 5), RGB(6, 6, 6)}, 1}};
    ASSERT_TRUE(dlg.SetItems(2, items));
    for (int c = 0; c < 3; c++)
        dlg.SetPalette(c, 3, kPalette, 0);
    // The script copies what it sees into these locals; the comparisons wait until the dialog is
    // closed.
    std::string title, first, restored[3];
    int nWidth0 = 0, nWidth1 = 0;
    ASSERT_EQ(RunScripted(dlg, "商品名稱顏色設定", [&](HWND h) {
                  CColorListCtrl& list = dlg.GetList();
                  title = CellText(list, 1, 0);
                  first = CellText(list, 0, 1);
                  nWidth0 = list.GetColumnWidth(0);
                  nWidth1 = list.GetColumnWidth(1);
                  ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)::GetDlgItem(h, 1101));
                  // Reads row 1 straight after the restore, before the chosen colour below
                  // replaces one of its cells.
                  for (int c = 0; c < 3; c++)
                      restored[c] = CellText(list, 1, c + 1);
                  // row 1, scheme 2: a chosen colour
                  list.OpenColorPopup(1, 2);
                  ASSERT_NE(list.GetPopupWindow(), (HWND)NULL);
                  // The message is sent by the test in place of a click in the pop-up; wParam
                  // carries the colour.
                  list.SendMessage(OVUI_COLOR_CHOSEN, (WPARAM)RGB(0, 255, 0), 0);
                  // row 0, scheme 3: cancelled
                  list.OpenColorPopup(0, 3);
                  list.SendMessage(OVUI_COLOR_CANCELLED, 0, 0);
                  ::SendMessageA(h, WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_EQ(title, "上櫃");
    // Cells show six hex digits, red first: RGB(1, 1, 1) is 010101, and 255, 244, 95 below is
    // FFF45F.
    EXPECT_EQ(first, "010101");
    EXPECT_EQ(restored[0], "FFFFFF");
    EXPECT_EQ(restored[1], "000000");
    EXPECT_EQ(restored[2], "FFF45F");
    EXPECT_LE(nWidth1, 150);
    EXPECT_GT(nWidth0, 0);
    ColorItem out[2] = {};
    ASSERT_EQ(dlg.GetItems(2, out), 2);
    EXPECT_EQ(out[1].colors[0], RGB(255, 255, 255));
    // Column 2 is scheme index 1, so green replaced the restored black while the white beside it
    // stayed.
    EXPECT_EQ(out[1].colors[1], RGB(0, 255, 0));
    // The cancelled cell keeps the restored colour, not the RGB(3, 3, 3) it started with.
    EXPECT_EQ(out[0].colors[2], RGB(255, 244, 95));
}

// Field names: -1 and -2 show as such; the restore gives -1 everywhere; the colour columns
// share the width the name column leaves.
TEST(FieldColorDlg, RestoreGivesMinusOneInEveryCell)
{
    CFieldColorDlg dlg;
    // -1 and -2 are markers rather than colours. RGB leaves the top byte zero, so no real colour
    // can equal them.
    ColorItem items[2] = {{"成交價", {(COLORREF)-2, RGB(9, 9, 9), (COLORREF)-1}, 4},
                          {"漲跌", {RGB(1, 2, 3), (COLORREF)-1, RGB(3, 2, 1)}, 5}};
    ASSERT_TRUE(dlg.SetItems(2, items));
    std::string before[3], after[3];
    int nWidths[4] = {};
    int nClient = 0;
    ASSERT_EQ(RunScripted(dlg, "欄位名稱顏色設定", [&](HWND h) {
                  CColorListCtrl& list = dlg.GetList();
                  for (int c = 0; c < 3; c++)
                      before[c] = CellText(list, 0, c + 1);
                  for (int c = 0; c < 4; c++)
                      nWidths[c] = list.GetColumnWidth(c);
                  CRect rc;
                  list.GetClientRect(&rc);
                  // The client width has to be read while the list window still exists.
                  nClient = rc.Width();
                  ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)::GetDlgItem(h, 1101));
                  for (int c = 0; c < 3; c++)
                      after[c] = CellText(list, 1, c + 1);
                  ::SendMessageA(h, WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_EQ(before[0], "-2");
    EXPECT_EQ(before[1], "090909");
    EXPECT_EQ(before[2], "-1");
    for (const std::string& text : after)
        EXPECT_EQ(text, "-1");
    ColorItem out[2] = {};
    ASSERT_EQ(dlg.GetItems(2, out), 2);
    // The restore covers both items and all three schemes, and OK carries it back to the dialog's
    // items.
    for (const ColorItem& item : out)
        for (COLORREF clr : item.colors)
            EXPECT_EQ(clr, (COLORREF)-1);
    // the colour columns share what the name column leaves, at most 150 pixels each
    EXPECT_LE(nWidths[1], 150);
    EXPECT_GT(nWidths[1], 0);
    EXPECT_EQ(nWidths[2], nWidths[1]);
    EXPECT_EQ(nWidths[3], nWidths[1]);
    // The name column takes the exact remainder: with a client width of 480 and colour columns of
    // 100, it would be 180.
    EXPECT_EQ(nWidths[0], nClient - 3 * nWidths[1]);
}

// Field groups of a title manager: group 0 holds only fields that always take the text colour
// (1, 47, 80), group 1 fields 4, 99 and 5 (99 always takes the text colour).
class FieldColorGroupsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Key 1 becomes group 0 and key 2 group 1. After the name come the field numbers, whose
        // order sets the order of the rows.
        ASSERT_TRUE(m_folder.Write("Title.ini", "[FieldGroups]\r\n1=基本;1,47,80\r\n2=價格;5,99,4\r\n"));
        ASSERT_TRUE(m_titles.Init(m_folder.Path().c_str()));
        // The last number of each item is its field number, which links it to the groups above;
        // the items are in a different order from group 1.
        ColorItem items[5] = {{"代碼", {RGB(1, 1, 1), RGB(1, 1, 1), RGB(1, 1, 1)}, 1},
                              {"成交價", {RGB(2, 2, 2), RGB(2, 2, 2), RGB(2, 2, 2)}, 4},
                              {"漲跌", {RGB(3, 3, 3), RGB(3, 3, 3), RGB(3, 3, 3)}, 5},
                              {"總量", {RGB(4, 4, 4), RGB(4, 4, 4), RGB(4, 4, 4)}, 80},
                              {"時間", {RGB(5, 5, 5), RGB(5, 5, 5), RGB(5, 5, 5)}, 99}};
        m_dlg.SetItems(5, items);
        m_dlg.SetTitleMgr(&m_titles);
        for (int c = 0; c < 3; c++)
            m_dlg.SetPalette(c, 3, kPalette, 0);
    }
    void SelectGroup(HWND hDlg, int nGroup)
    {
        // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand;
        // without it the list would keep showing the old group.
        HWND hCombo = ::GetDlgItem(hDlg, CFieldColorDlg::IDC_GROUPS);
        ::SendMessageA(hCombo, CB_SETCURSEL, nGroup, 0);
        ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(CFieldColorDlg::IDC_GROUPS, CBN_SELCHANGE), (LPARAM)hCombo);
    }

    // The dialog is given a pointer to the title manager, so it is declared last and destroyed
    // first.
    CTestFolder m_folder{"fieldcolor"};
    COVTitleMgr m_titles;
    CFieldColorDlg m_dlg;
};

TEST_F(FieldColorGroupsTest, AGroupOfTextColouredFieldsShowsNoRowAndTheOthersShowInGroupOrder)
{
    // Starts at -1 because 0 is the expected count and must come from the list.
    int nGroups = 0, nRows0 = -1;
    std::string groupName, rows[3];
    int nRows1 = 0;
    ASSERT_EQ(RunScripted(m_dlg, "欄位名稱顏色設定", [&](HWND h) {
                  HWND hCombo = ::GetDlgItem(h, CFieldColorDlg::IDC_GROUPS);
                  nGroups = (int)::SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
                  char sz[64] = "";
                  ::SendMessageA(hCombo, CB_GETLBTEXT, 0, (LPARAM)sz);
                  groupName = sz;
                  nRows0 = m_dlg.GetList().GetItemCount();
                  SelectGroup(h, 1);
                  nRows1 = m_dlg.GetList().GetItemCount();
                  // The second bound protects rows, which has three places, should more rows than
                  // expected appear.
                  for (int r = 0; r < nRows1 && r < 3; r++)
                      rows[r] = CellText(m_dlg.GetList(), r, 0);
                  ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL);
    EXPECT_EQ(2, nGroups);
    EXPECT_EQ("基本", groupName);
    EXPECT_EQ(0, nRows0);
    // Group 1 names 5, 99 and 4; 99 is left out, so field 5 is row 0 and field 4 is row 1.
    ASSERT_EQ(2, nRows1);
    EXPECT_EQ("漲跌", rows[0]);
    EXPECT_EQ("成交價", rows[1]);
}

TEST_F(FieldColorGroupsTest, AColourChosenInAPopupReachesTheShownItemAndACancelChangesNothing)
{
    // Both start at the opposite of what is expected, so a script that stops early cannot pass.
    HWND hPopup = NULL, hNoPopup = (HWND)1;
    ASSERT_EQ(RunScripted(m_dlg, "欄位名稱顏色設定", [&](HWND h) {
                  SelectGroup(h, 1);
                  CColorListCtrl& list = m_dlg.GetList();
                  // row 1 ("成交價"), scheme 1 (column 2): chosen
                  list.OpenColorPopup(1, 2);
                  hPopup = list.GetPopupWindow();
                  list.SendMessage(OVUI_COLOR_CHOSEN, (WPARAM)RGB(0, 0, 255), 0);
                  // row 0 ("漲跌"), scheme 2: cancelled
                  list.OpenColorPopup(0, 3);
                  list.SendMessage(OVUI_COLOR_CANCELLED, 0, 0);
                  // a row that shows no item opens no pop-up
                  list.OpenColorPopup(5, 1);
                  hNoPopup = list.GetPopupWindow();
                  ::SendMessageA(h, WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_NE((HWND)NULL, hPopup);
    EXPECT_EQ((HWND)NULL, hNoPopup);
    ColorItem out[5] = {};
    ASSERT_EQ(5, m_dlg.GetItems(5, out));
    // Row 1 of the group is item 1 of the array, field 4. Column 2 is scheme index 1, and its
    // neighbour below stays as it was.
    EXPECT_EQ(RGB(0, 0, 255), out[1].colors[1]);
    EXPECT_EQ(RGB(2, 2, 2), out[1].colors[0]);
    // Row 0 is field 5, which is item 2 of the array; the cancel left all its colours alone.
    for (COLORREF clr : out[2].colors)
        EXPECT_EQ(RGB(3, 3, 3), clr);
}

TEST_F(FieldColorGroupsTest, TheRestoreGivesMinusOneToEveryItemAlsoOfOtherGroups)
{
    std::string cells[3];
    ASSERT_EQ(RunScripted(m_dlg, "欄位名稱顏色設定", [&](HWND h) {
                  // With group 1 selected just two of the five items have a row, so the check at
                  // the end also covers the hidden ones.
                  SelectGroup(h, 1);
                  ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)::GetDlgItem(h, 1101));
                  for (int c = 0; c < 3; c++)
                      cells[c] = CellText(m_dlg.GetList(), 0, c + 1);
                  ::SendMessageA(h, WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    for (const std::string& text : cells)
        EXPECT_EQ("-1", text);
    ColorItem out[5] = {};
    ASSERT_EQ(5, m_dlg.GetItems(5, out));
    // Fields 1, 80 and 99 had no row to show the change, yet they are restored as well.
    for (const ColorItem& item : out)
        for (COLORREF clr : item.colors)
            EXPECT_EQ((COLORREF)-1, clr);
}

TEST_F(FieldColorGroupsTest, AWideListKeepsTheColourColumnsAt150AndColumnZeroTakesTheRest)
{
    int nWidths[4] = {}, nClient = 0;
    BOOL bFrozen[4] = {};
    ASSERT_EQ(RunScripted(m_dlg, "欄位名稱顏色設定", [&](HWND h) {
                  CColorListCtrl& list = m_dlg.GetList();
                  // Wide enough that an equal share for each column would pass 150 pixels, so the
                  // limit takes effect.
                  list.SetWindowPos(NULL, 0, 0, 900, 200, SWP_NOMOVE | SWP_NOZORDER);
                  // Shares out the new width; the columns are measured only after this call.
                  m_dlg.SizeColumns();
                  for (int c = 0; c < 4; c++)
                  {
                      nWidths[c] = list.GetColumnWidth(c);
                      bFrozen[c] = m_dlg.GetHeader().IsColumnFrozen(c);
                  }
                  CRect rc;
                  list.GetClientRect(&rc);
                  nClient = rc.Width();
                  ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL);
    for (int c = 1; c <= 3; c++)
        EXPECT_EQ(150, nWidths[c]);
    // Three colour columns of 150 make 450, and the name column is not held to their limit.
    EXPECT_EQ(nClient - 450, nWidths[0]);
    EXPECT_GT(nWidths[0], 150);
    for (BOOL b : bFrozen)
        EXPECT_TRUE(b);
}

TEST_F(FieldColorGroupsTest, ThePopupsDefaultButtonGivesTheCellMinusOne)
{
    bool bSecondPopup = false;
    std::string cell;
    ASSERT_EQ(RunScripted(m_dlg, "欄位名稱顏色設定", [&](HWND h) {
                  SelectGroup(h, 1);
                  CColorListCtrl& list = m_dlg.GetList();
                  list.OpenColorPopup(0, 1);
                  // FromHandlePermanent finds only windows that already have a C++ object, and the
                  // cast then tells which pop-up class was opened.
                  CMyXTColorPopup2* pPopup =
                      dynamic_cast<CMyXTColorPopup2*>(CWnd::FromHandlePermanent(list.GetPopupWindow()));
                  bSecondPopup = pPopup != nullptr;
                  // Skipped when the cast fails, so that the script still reaches IDOK and the
                  // dialog closes.
                  if (pPopup != nullptr)
                  {
                      const CPoint pt = pPopup->GetDefaultRect().CenterPoint();
                      pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
                      // Lets messages posted by the click arrive before the cell is read.
                      PumpMessages();
                  }
                  cell = CellText(list, 0, 1);
                  ::SendMessageA(h, WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_TRUE(bSecondPopup);
    EXPECT_EQ("-1", cell);
    ColorItem out[5] = {};
    ASSERT_EQ(5, m_dlg.GetItems(5, out));
    // Row 0, column 1 of group 1 is field 5 in its first scheme, so the marker lands in item 2,
    // colour 0.
    EXPECT_EQ((COLORREF)-1, out[2].colors[0]);
}

} // namespace
