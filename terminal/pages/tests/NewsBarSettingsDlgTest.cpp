// The news bar's settings dialog (460) over a news filter the test fills: the headline count,
// the provider and category check trees with their check boxes, the checks of OK.
#include "NewsBarSettingsDlg.h"

#include <gtest/gtest.h>

#include <ovCommon.h>

#include <functional>
#include <string>
#include <algorithm>
#include <vector>

#include "AppGlobals.h"
#include "DialogClicks.h"
#include "NewsFilterRecords.h"
#include "TestPump.h"

namespace {

class CTestNewsBarDlg : public CNewsBarSettingsDlg
{
public:
    // Read when the dialog asks for its filter, so a test may still change the lists after SetUp
    // as long as it does so before Run.
    std::vector<NewsProviderInfo> m_providers;
    std::vector<NewsCategoryInfo> m_categories;

protected:
    // Takes the place of the dialog's own way of getting the records, so the trees hold just what
    // the test supplies.
    BOOL FillNewsFilter(CNewsFilter& filter) override
    {
        SetNewsFilterRecords(filter, m_providers, m_categories);
        return TRUE;
    }
};

// Clicks an item's check box with mouse messages.
void ClickBox(CCheckTreeCtrl& tree, HTREEITEM hItem)
{
    CRect rc;
    // TRUE asks for the rectangle of the text alone. The check box lies outside it, so the point
    // is worked out from the text's left edge: 3 pixels further left plus half a picture.
    tree.GetItemRect(hItem, &rc, TRUE);
    // The state picture lies left of the text.
    const CPoint pt(rc.left - 3 - CCheckTreeCtrl::ImageSize / 2, rc.CenterPoint().y);
    UINT uFlags = 0;
    tree.HitTest(pt, &uFlags);
    // Makes sure the computed point hits the state picture. A click beside it would select the
    // item without touching its check, and the test would fail for a misleading reason.
    ASSERT_TRUE((uFlags & TVHT_ONITEMSTATEICON) != 0) << std::hex << uFlags;
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// Searches one level only: the children of hParent, or the top level when it is NULL. A category
// below another one is not found without its parent.
HTREEITEM FindText(CCheckTreeCtrl& tree, const char* pszText, HTREEITEM hParent = NULL)
{
    for (HTREEITEM h = hParent != NULL ? tree.GetChildItem(hParent) : tree.GetRootItem(); h != NULL;
         h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == pszText)
            return h;
    return NULL;
}

// Keeps the order of the array, so the comparisons in the tests also fix the order in which the
// ids are stored.
std::vector<std::string> Ids(const CStringArray& arr)
{
    std::vector<std::string> ids;
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        ids.push_back((LPCTSTR)arr[i]);
    return ids;
}

class NewsBarSettingsDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Message boxes are answered with OK on their own, as nobody is there to close them.
        ovSetMessageAnswer(IDOK);
        // The log outlives a test, and boxes left over from an earlier one would spoil the
        // comparisons.
        ovClearMessageLog();
        m_dlg.m_providers = {NewsProviderRecord("CNA", "中央社"), NewsProviderRecord("MNY", "財訊")};
        // A category record takes the parent's id, its own id and its text. A has two children and
        // B just one, which the tests on partly checked parents rely on.
        m_dlg.m_categories = {NewsCategoryRecord("", "A", "台股"), NewsCategoryRecord("", "B", "國際"),
                              NewsCategoryRecord("A", "A1", "上市"), NewsCategoryRecord("A", "A2", "上櫃"),
                              NewsCategoryRecord("B", "B1", "美股")};
        m_settings.SetRows(3);
    }
    void TearDown() override { ovSetMessageAnswer(0); }
    // Settings go in before the dialog opens, and the script works on it while it is open. The
    // script has to end with OK or Cancel, because DoModal does not return before that; its return
    // value is the result.
    INT_PTR Run(const std::function<void(HWND)>& script)
    {
        m_dlg.SetSettings(m_settings);
        INT_PTR nResult = -1;
        RunDialogScript("設定新聞列", [&] { nResult = m_dlg.DoModal(); }, script);
        return nResult;
    }
    // Fetches the dialog's settings anew on each call into the same member, so a reference kept
    // from an earlier call shows the newer values.
    const CNewsBarModeData& Result()
    {
        m_dlg.GetSettings(m_result);
        return m_result;
    }

    CTestNewsBarDlg m_dlg;
    CNewsBarModeData m_settings;
    CNewsBarModeData m_result;
};

TEST_F(NewsBarSettingsDlgTest, TheCountComboShowsTheRowsAndStoresTheChoice)
{
    std::string shown;
    ASSERT_EQ(IDOK, Run([&](HWND h) {
                  HWND hCombo = ::GetDlgItem(h, CNewsBarSettingsDlg::IDC_ROWS);
                  char buf[16] = "";
                  ::SendMessageA(hCombo, CB_GETLBTEXT, ::SendMessageA(hCombo, CB_GETCURSEL, 0, 0), (LPARAM)buf);
                  // Captured as text inside the script, since the combo box no longer exists once
                  // Run has returned.
                  shown = buf;
                  ::SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
                  // CB_SETCURSEL sends no change notification, so the dialog must read the
                  // selection itself when OK is pressed. Index 0 stands for one row, as the stored
                  // count is the index plus one.
                  Press(h, IDOK);
              }));
    EXPECT_EQ("3", shown);
    EXPECT_EQ(1, Result().GetRows());
}

TEST_F(NewsBarSettingsDlgTest, ClearingTheProviderBoxClearsEveryCheckAndCheckingAProviderSetsIt)
{
    m_settings.SetFilterProvider(1);
    CStringArray ids;
    ids.Add("cna");   // compared without case
    ids.Add("MNY");
    ids.Add("GONE");  // no item: nothing
    m_settings.SetProviders(ids);
    // Picture 0 is an unchecked item, 1 a checked one and 2 a partly checked one.
    int nImagesBefore[2] = {}, nImagesAfter[2] = {};
    BOOL bBoxAfterClear = TRUE, bBoxAfterCheck = FALSE, bCheckedAfter = FALSE;
    ASSERT_EQ(IDOK, Run([&](HWND h) {
                  CCheckTreeCtrl& tree = m_dlg.GetProviderTree();
                  HTREEITEM hCna = FindText(tree, "中央社"), hMny = FindText(tree, "財訊");
                  nImagesBefore[0] = tree.GetItemImageState(hCna);
                  nImagesBefore[1] = tree.GetItemImageState(hMny);
                  ::CheckDlgButton(h, CNewsBarSettingsDlg::IDC_FILTER_PROVIDER, BST_UNCHECKED);
                  // Setting the box by CheckDlgButton does not notify the dialog. It is the press
                  // that makes the dialog clear the checks in the tree.
                  Press(h, CNewsBarSettingsDlg::IDC_FILTER_PROVIDER);
                  nImagesAfter[0] = tree.GetItemImageState(hCna);
                  nImagesAfter[1] = tree.GetItemImageState(hMny);
                  bBoxAfterClear = ::IsDlgButtonChecked(h, CNewsBarSettingsDlg::IDC_FILTER_PROVIDER);
                  // Works in the other direction: a check in the tree switches the box above it on
                  // again.
                  ClickBox(tree, hMny);
                  bBoxAfterCheck = ::IsDlgButtonChecked(h, CNewsBarSettingsDlg::IDC_FILTER_PROVIDER);
                  bCheckedAfter = tree.GetItemCheckState(hMny);
                  Press(h, IDOK);
              }));
    EXPECT_EQ(1, nImagesBefore[0]);
    EXPECT_EQ(1, nImagesBefore[1]);
    EXPECT_EQ(0, nImagesAfter[0]);
    EXPECT_EQ(0, nImagesAfter[1]);
    EXPECT_FALSE(bBoxAfterClear);
    EXPECT_TRUE(bBoxAfterCheck);
    EXPECT_TRUE(bCheckedAfter);
    const CNewsBarModeData& out = Result();
    EXPECT_EQ(1, out.GetFilterProvider());
    // CNA lost its check with the box and was not checked again, and GONE had no item to keep it,
    // so only MNY is left of the three saved ids.
    EXPECT_EQ(std::vector<std::string>({"MNY"}), Ids(const_cast<CNewsBarModeData&>(out).GetProviders()));
}

TEST_F(NewsBarSettingsDlgTest, OneCheckedChildMakesItsParentPartlyCheckedAndBothIdsAreStored)
{
    // Starts at a value that is no picture, so a script that ends early cannot look like a result.
    int nParentImage = -1;
    BOOL bBox = FALSE;
    ASSERT_EQ(IDOK, Run([&](HWND h) {
                  CCheckTreeCtrl& tree = m_dlg.GetCategoryTree();
                  HTREEITEM hA = FindText(tree, "台股");
                  ASSERT_TRUE(hA != NULL);
                  // The search starts at the parent, because this category is not on the top
                  // level.
                  HTREEITEM hA2 = FindText(tree, "上櫃", hA);
                  ASSERT_TRUE(hA2 != NULL);
                  ClickBox(tree, hA2);
                  nParentImage = tree.GetItemImageState(hA);
                  // The click on a child also switches on the category box, which OK needs in
                  // order to store the filter.
                  bBox = ::IsDlgButtonChecked(h, CNewsBarSettingsDlg::IDC_FILTER_CAT);
                  Press(h, IDOK);
              }));
    EXPECT_EQ(2, nParentImage);
    EXPECT_TRUE(bBox);
    const CNewsBarModeData& out = Result();
    EXPECT_EQ(1, out.GetFilterCat());
    // A partly checked parent is stored along with its checked child, parent first as in the tree.
    // A2 alone would not be enough.
    EXPECT_EQ(std::vector<std::string>({"A", "A2"}), Ids(const_cast<CNewsBarModeData&>(out).GetCategories()));
}

TEST_F(NewsBarSettingsDlgTest, SavedCategoriesGiveAPartlyCheckedParentWhenNotAllChildrenAreChosen)
{
    m_settings.SetFilterCat(1);
    CStringArray ids;
    // Two ids are in the wrong case on purpose: they must still find their items, and what OK
    // stores has the spelling of the records, A and B1.
    ids.Add("a");
    ids.Add("A1");
    ids.Add("B");
    ids.Add("b1");
    m_settings.SetCategories(ids);
    int nA = -1, nB = -1;
    ASSERT_EQ(IDOK, Run([&](HWND h) {
                  CCheckTreeCtrl& tree = m_dlg.GetCategoryTree();
                  nA = tree.GetItemImageState(FindText(tree, "台股"));
                  // B1 is the only child of B, so one saved child already makes the parent fully
                  // checked.
                  nB = tree.GetItemImageState(FindText(tree, "國際"));
                  Press(h, IDOK);
              }));
    EXPECT_EQ(2, nA);   // A2 is not chosen
    EXPECT_EQ(1, nB);
    EXPECT_EQ(std::vector<std::string>({"A", "A1", "B", "B1"}), Ids(const_cast<CNewsBarModeData&>(Result()).GetCategories()));
}

TEST_F(NewsBarSettingsDlgTest, OKWithTheCategoryBoxButNoCategoryShowsTheMessageAndStaysOpen)
{
    // Noted in the script between OK and Cancel. After Run the window is gone in either case, so
    // it would prove nothing then.
    bool bOpenAfterOK = false;
    std::vector<std::string> boxes;
    EXPECT_EQ(IDCANCEL, Run([&](HWND h) {
                  ::CheckDlgButton(h, CNewsBarSettingsDlg::IDC_FILTER_CAT, BST_CHECKED);
                  ::SendDlgItemMessageA(h, CNewsBarSettingsDlg::IDC_ROWS, CB_SETCURSEL, 6, 0);
                  Press(h, IDOK);
                  bOpenAfterOK = ::IsWindow(h) != FALSE;
                  // By now the box has been shown and answered, since Press returns only after the
                  // dialog has dealt with OK.
                  for (int i = 0; i < ovGetMessageCount(); i++)
                  {
                      OVMessageRecord record;
                      ovGetMessage(i, &record);
                      boxes.push_back((LPCTSTR)record.strText);
                  }
                  // Needed to end the dialog, as the refused OK left it open. This is also why Run
                  // returns IDCANCEL.
                  Press(h, IDCANCEL);
              }));
    EXPECT_TRUE(bOpenAfterOK);
    EXPECT_EQ(std::vector<std::string>({"尚未勾選任一新聞類別,請至少勾選一項"}), boxes);
    // The filters were not taken; the count taken before the check stays in the copy.
    EXPECT_EQ(0, Result().GetFilterCat());
    // Index 6 of the combo box gives 7 rows. It can be read from the dialog even though the dialog
    // was cancelled.
    EXPECT_EQ(7, Result().GetRows());
}

TEST_F(NewsBarSettingsDlgTest, OKWithTheProviderBoxAndAnEmptyProviderTreeIsRefused)
{
    // Done before Run, so the provider tree is built empty and there is no item that could be
    // checked.
    m_dlg.m_providers.clear();
    std::vector<std::string> boxes;
    EXPECT_EQ(IDCANCEL, Run([&](HWND h) {
                  ::CheckDlgButton(h, CNewsBarSettingsDlg::IDC_FILTER_PROVIDER, BST_CHECKED);
                  ::CheckDlgButton(h, CNewsBarSettingsDlg::IDC_FILTER_CAT, BST_CHECKED);
                  // Both boxes are on and neither tree has a check, so both conditions for a
                  // refusal hold, but a single message is expected: the first refusal ends the
                  // handling of OK.
                  Press(h, IDOK);
                  for (int i = 0; i < ovGetMessageCount(); i++)
                  {
                      OVMessageRecord record;
                      ovGetMessage(i, &record);
                      boxes.push_back((LPCTSTR)record.strText);
                  }
                  Press(h, IDCANCEL);
              }));
    // The provider check comes first.
    EXPECT_EQ(std::vector<std::string>({"尚未勾選任一新聞來源,請至少勾選一項"}), boxes);
}

TEST_F(NewsBarSettingsDlgTest, AChildListedAfterALaterParentsChildrenGoesToTheTopLevel)
{
    // B1 (of B) comes before A3 (of A): the search for A starts after B and fails.
    m_dlg.m_categories = {NewsCategoryRecord("", "A", "台股"), NewsCategoryRecord("", "B", "國際"),
                          NewsCategoryRecord("A", "A1", "上市"), NewsCategoryRecord("B", "B1", "美股"),
                          NewsCategoryRecord("A", "A3", "興櫃"), NewsCategoryRecord("B", "B2", "歐股")};
    std::vector<std::string> top, childrenOfA, childrenOfB;
    ASSERT_EQ(IDOK, Run([&](HWND h) {
                  CCheckTreeCtrl& tree = m_dlg.GetCategoryTree();
                  // Walks the top level in display order, since the position of the items that
                  // ended up there matters as well.
                  for (HTREEITEM t = tree.GetRootItem(); t != NULL; t = tree.GetNextSiblingItem(t))
                      top.push_back((LPCTSTR)tree.GetItemText(t));
                  HTREEITEM hA = FindText(tree, "台股"), hB = FindText(tree, "國際");
                  for (HTREEITEM c = tree.GetChildItem(hA); c != NULL; c = tree.GetNextSiblingItem(c))
                      childrenOfA.push_back((LPCTSTR)tree.GetItemText(c));
                  for (HTREEITEM c = tree.GetChildItem(hB); c != NULL; c = tree.GetNextSiblingItem(c))
                      childrenOfB.push_back((LPCTSTR)tree.GetItemText(c));
                  Press(h, IDOK);
              }));
    // A1 and B1 find their parents. A3 does not, as A lies before the place where the search goes
    // on, and B2 after it fares no better, so both are appended to the top level in the order of
    // the list.
    EXPECT_EQ(std::vector<std::string>({"台股", "國際", "興櫃", "歐股"}), top);
    EXPECT_EQ(std::vector<std::string>({"上市"}), childrenOfA);
    EXPECT_EQ(std::vector<std::string>({"美股"}), childrenOfB);
}

TEST_F(NewsBarSettingsDlgTest, AMissingFaceFallsBackToTheDefaultFace)
{
    m_settings.SetTextFontFace("No Such Face");
    // The name of the default face comes from the program's string table, so the test does not
    // depend on its wording.
    const CString strDefault = LoadAppString(36021);
    int nSel = -2, nDefault = -2;
    ASSERT_EQ(IDOK, Run([&](HWND h) {
                  HWND hFace = ::GetDlgItem(h, CNewsBarSettingsDlg::IDC_FONT_FACE);
                  nSel = (int)::SendMessageA(hFace, CB_GETCURSEL, 0, 0);
                  // The start index -1 searches the whole list. If the face is missing the result
                  // is CB_ERR, which is -1, the same value CB_GETCURSEL gives for no selection, so
                  // the comparison below holds in both cases.
                  nDefault = (int)::SendMessageA(hFace, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)strDefault);
                  Press(h, IDOK);
              }));
    // The default face's entry (none when it is not installed either).
    EXPECT_EQ(nDefault, nSel);
    // Which face is stored depends on the machine: the default one if it is installed, else the
    // saved name stays, because nothing was selected to replace it.
    EXPECT_EQ(nDefault >= 0 ? strDefault : CString("No Such Face"), Result().GetTextFontFace());
    EXPECT_GT(Result().GetFontSize(), 0);
}

}  // namespace
