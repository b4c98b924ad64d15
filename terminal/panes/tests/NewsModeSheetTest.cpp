// The news pane's settings sheet run modally and driven through its controls: the display form of
// the general page, and the filter page's symbol list, provider and category trees and checks.
#include "NewsModeSheet.h"

#include "ModeSheetRun.h"
#include "NewsFilterRecords.h"
#include "SymbolListRef.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int kTypeMarquee = 1161, kTypeTable = 1162, kTypeDetail = 1163, kSpeed = 1243;
const int kFilterSymbol = 1183, kListName = 1122, kChooseList = 1102, kFilterProvider = 1181, kFilterCat = 1182;
const int kProviders = 1201, kCategories = 1202;

// The news filter as the market-data service offers it: two providers, a category with two
// subcategories and one without.
class CNewsQuoteData : public CQuoteDataMgr
{
public:
    std::vector<NewsProviderInfo> providers{NewsProviderRecord("CNA", "Central"), NewsProviderRecord("MNY", "Money")};
    std::vector<NewsCategoryInfo> categories{NewsCategoryRecord("", "A", "Stocks"), NewsCategoryRecord("", "B", "Bonds"),
                                             NewsCategoryRecord("A", "A1", "Listed"), NewsCategoryRecord("A", "A2", "OTC")};
    int nFills = 0;

    BOOL GetNewsFilter(CNewsFilter* pFilter) override
    {
        ++nFills;
        SetNewsFilterRecords(*pFilter, providers, categories);
        return TRUE;
    }
};

// Every item in tree order: each top-level item followed by its children.
std::vector<HTREEITEM> TreeItems(HWND hTree)
{
    std::vector<HTREEITEM> items;
    for (HTREEITEM h = TreeView_GetRoot(hTree); h != NULL; h = TreeView_GetNextSibling(hTree, h)) {
        items.push_back(h);
        for (HTREEITEM c = TreeView_GetChild(hTree, h); c != NULL; c = TreeView_GetNextSibling(hTree, c))
            items.push_back(c);
    }
    return items;
}

// An item's text, its mark (the picture 0, 1 or 2) and its data.
std::string ItemText(HWND hTree, HTREEITEM h, int* pMark = NULL, LPARAM* pData = NULL)
{
    char sz[64] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
    item.stateMask = TVIS_STATEIMAGEMASK;
    item.hItem = h;
    item.pszText = sz;
    item.cchTextMax = sizeof(sz);
    TreeView_GetItem(hTree, &item);
    if (pMark != NULL)
        *pMark = (int)(item.state >> 12) - 1;
    if (pData != NULL)
        *pData = item.lParam;
    return sz;
}

HTREEITEM FindTreeItem(HWND hTree, const char* pszText)
{
    for (HTREEITEM h : TreeItems(hTree))
        if (ItemText(hTree, h) == pszText)
            return h;
    return NULL;
}

// "text=mark" for every item in tree order, children indented by a blank.
std::vector<std::string> TreeMarks(HWND hPage, int nTree)
{
    HWND hTree = ::GetDlgItem(hPage, nTree);
    std::vector<std::string> out;
    for (HTREEITEM h : TreeItems(hTree)) {
        int nMark = -1;
        const std::string strText = ItemText(hTree, h, &nMark);
        out.push_back((TreeView_GetParent(hTree, h) != NULL ? " " : "") + strText + "=" + std::to_string(nMark));
    }
    return out;
}

// The item chosen and Space pressed on it, as a user marks or unmarks it.
void PressSpaceOn(HWND hPage, int nTree, const char* pszText)
{
    HWND hTree = ::GetDlgItem(hPage, nTree);
    HTREEITEM h = FindTreeItem(hTree, pszText);
    ASSERT_TRUE(h != NULL) << pszText;
    TreeView_SelectItem(hTree, h);
    ::SendMessageA(hTree, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageA(hTree, WM_KEYUP, VK_SPACE, 0);
}

std::string MessageText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return (LPCSTR)str;
}

class NewsModeSheetTest : public ModeSheetTest
{
protected:
    CTestFolder folder{"newssheet"};
    CTestQuoteData data;
    CNewsQuoteData* pNews = nullptr;

    void SetUp() override
    {
        ModeSheetTest::SetUp();
        pNews = new CNewsQuoteData;
        ASSERT_TRUE(data.Start(folder, "[Lists]\r\n1=L01;Banks;2880.TW\r\n2=L02;Cement;1101.TW\r\n[Default]\r\nID=L02\r\n",
                               pNews));
    }
    void TearDown() override
    {
        data.Stop();
        COVSymbolListMgr::ClearSearchAnswers();
        ModeSheetTest::TearDown();
    }
    static HWND ShowFilter(CNewsModeSheet& sheet)
    {
        sheet.SetActivePage(1);
        PumpMessages();
        return Page(sheet);
    }
};

} // namespace

// A ticked switch without a chosen item refuses OK with its message and shows the filter page,
// from whichever page OK was pressed; the providers' check comes first.
TEST_F(NewsModeSheetTest, ATickedSwitchWithNothingChosenRefusesOKAndShowsTheFilterPage)
{
    CNewsModeSheet sheet(NULL);
    CNewsModeData& d = sheet.GetData();
    d.SetFilterProvider(1);
    d.SetFilterCat(1);
    std::vector<std::vector<std::string>> shown;
    std::vector<int> pages;
    std::vector<bool> open;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        ShowFilter(sheet);
        sheet.SetActivePage(0);
        PumpMessages();
        auto press = [&] {
            ovClearMessageLog();
            open.push_back(PressOKStaysOpen(sheet));
            shown.push_back(Messages());
            pages.push_back(sheet.GetActiveIndex());
        };
        press();
        PressSpaceOn(Page(sheet), kProviders, "Money");
        sheet.SetActivePage(0);
        PumpMessages();
        press();
        PressSpaceOn(Page(sheet), kCategories, "Bonds");
        press();
    });
    EXPECT_EQ(IDOK, nResult);
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ((std::vector<std::string>{MessageText(43513)}), shown[0]);
    EXPECT_EQ((std::vector<std::string>{MessageText(43514)}), shown[1]);
    EXPECT_TRUE(shown[2].empty());
    EXPECT_EQ((std::vector<bool>{true, true, false}), open);
    EXPECT_EQ(1, pages[0]);
    EXPECT_EQ(1, pages[1]);
    EXPECT_EQ((std::vector<std::string>{"MNY"}), Strings(d.GetProviders()));
    EXPECT_EQ((std::vector<std::string>{"B"}), Strings(d.GetCategories()));
}

// Marking one subcategory of an unmarked category marks the category partly (image 2) and ticks
// the category switch; OK stores both codes. Unmarking it clears both and the switch again.
TEST_F(NewsModeSheetTest, ASubcategoryMarksItsParentPartlyAndBothCodesAreStored)
{
    CNewsModeSheet sheet(NULL);
    CNewsModeData& d = sheet.GetData();
    d.SetFilterCat(0);
    std::vector<std::string> before, marked, unmarked;
    bool bTickedByTree = false, bClearedByTree = true;
    RunSheet(sheet, [&] {
        HWND h = ShowFilter(sheet);
        before = TreeMarks(h, kCategories);
        PressSpaceOn(h, kCategories, "OTC");
        marked = TreeMarks(h, kCategories);
        bTickedByTree = Ticked(h, kFilterCat);
        PressSpaceOn(h, kCategories, "OTC");
        unmarked = TreeMarks(h, kCategories);
        bClearedByTree = !Ticked(h, kFilterCat);
        PressSpaceOn(h, kCategories, "OTC");
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ((std::vector<std::string>{"Stocks=0", " Listed=0", " OTC=0", "Bonds=0"}), before);
    EXPECT_EQ((std::vector<std::string>{"Stocks=2", " Listed=0", " OTC=1", "Bonds=0"}), marked);
    EXPECT_TRUE(bTickedByTree);
    EXPECT_EQ(before, unmarked);
    EXPECT_TRUE(bClearedByTree);
    EXPECT_EQ(1, d.GetFilterCat());
    EXPECT_EQ((std::vector<std::string>{"A", "A2"}), Strings(d.GetCategories()));
}

// Stored codes are matched without case: a category stored without its subcategories loads
// partly chosen, one without subcategories chosen; a provider no longer offered marks nothing and
// the next OK drops it.
TEST_F(NewsModeSheetTest, AStoredCategoryWithoutItsChildrenLoadsPartlyAndAnUnofferedProviderIsDropped)
{
    CNewsModeSheet sheet(NULL);
    CNewsModeData& d = sheet.GetData();
    d.SetFilterProvider(1);
    d.SetFilterCat(1);
    SetStrings(d.GetProviders(), {"GONE", "cna"});
    SetStrings(d.GetCategories(), {"a", "B"});
    std::vector<std::string> providers, categories;
    bool bProviderBox = false, bCatBox = false;
    RunSheet(sheet, [&] {
        HWND h = ShowFilter(sheet);
        providers = TreeMarks(h, kProviders);
        categories = TreeMarks(h, kCategories);
        bProviderBox = Ticked(h, kFilterProvider);
        bCatBox = Ticked(h, kFilterCat);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ((std::vector<std::string>{"Central=1", "Money=0"}), providers);
    EXPECT_EQ((std::vector<std::string>{"Stocks=2", " Listed=0", " OTC=0", "Bonds=1"}), categories);
    EXPECT_TRUE(bProviderBox);
    EXPECT_TRUE(bCatBox);
    EXPECT_EQ((std::vector<std::string>{"CNA"}), Strings(d.GetProviders()));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Strings(d.GetCategories()));
}

// Unticking a switch clears every mark of its tree; ticking it again restores none.
TEST_F(NewsModeSheetTest, UntickingAndTickingASwitchLeavesItsTreeUnmarked)
{
    CNewsModeSheet sheet(NULL);
    CNewsModeData& d = sheet.GetData();
    d.SetFilterProvider(1);
    d.SetFilterCat(1);
    SetStrings(d.GetProviders(), {"CNA", "MNY"});
    SetStrings(d.GetCategories(), {"A1"});
    std::vector<std::string> providers, categories;
    RunSheet(sheet, [&] {
        HWND h = ShowFilter(sheet);
        for (int nBox : {kFilterProvider, kFilterCat}) {
            ::CheckDlgButton(h, nBox, BST_UNCHECKED);
            Click(h, nBox);
            ::CheckDlgButton(h, nBox, BST_CHECKED);
            Click(h, nBox);
        }
        providers = TreeMarks(h, kProviders);
        categories = TreeMarks(h, kCategories);
    });
    EXPECT_EQ((std::vector<std::string>{"Central=0", "Money=0"}), providers);
    EXPECT_EQ((std::vector<std::string>{"Stocks=0", " Listed=0", " OTC=0", "Bonds=0"}), categories);
}

// The display form: Type 2 writes ShowDetailWnd 1, the others 0; the speed list only with the
// marquee; no selected speed saves as slow.
TEST_F(NewsModeSheetTest, TheDisplayFormWritesShowDetailWndAndTheSpeedFollowsTheMarquee)
{
    struct Case { int nStartType; int nRadio; int nType; int nDetail; bool bSpeedOn; } cases[] = {
        {3, kTypeDetail, 2, 1, false}, {2, kTypeMarquee, 3, 0, true}, {2, kTypeTable, 1, 0, false},
        {7, 0, 7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRadio);
        CNewsModeSheet sheet(NULL);
        CNewsModeData& d = sheet.GetData();
        d.SetType(c.nStartType);
        d.SetShowDetailWnd(c.nStartType == 2 ? 1 : 0);
        d.SetSpeed(1);
        bool bSpeedOn = !c.bSpeedOn, bNone = false;
        RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            bNone = !Ticked(h, kTypeMarquee) && !Ticked(h, kTypeTable) && !Ticked(h, kTypeDetail);
            if (c.nRadio != 0) {
                ::CheckRadioButton(h, kTypeMarquee, kTypeDetail, c.nRadio);
                Click(h, c.nRadio);
            }
            bSpeedOn = Enabled(h, kSpeed);
            ::SendDlgItemMessageA(h, kSpeed, CB_SETCURSEL, (WPARAM)-1, 0);
            sheet.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(c.nType, d.GetType());
        EXPECT_EQ(c.nDetail, d.GetShowDetailWnd());
        EXPECT_EQ(c.bSpeedOn, bSpeedOn);
        EXPECT_EQ(c.nRadio == 0, bNone) << "a type outside 1-3 checks no button";
        EXPECT_EQ(3, d.GetSpeed());
    }
}

// A list of kind 0 shows the default list's name and is written back as kind 0; the picker's
// list is shown by name, ticks the symbol switch and is stored; a cancelled pick changes nothing.
TEST_F(NewsModeSheetTest, AKindZeroListShowsTheDefaultListAndThePickerChoosesAnother)
{
    std::vector<std::string> names;
    bool bTicked = true;
    {
        CNewsModeSheet sheet(NULL);
        CNewsModeData& d = sheet.GetData();
        d.SetFilterSymbol(0);
        d.SetWatchList(CSymbolListRef());
        RunSheet(sheet, [&] {
            HWND h = ShowFilter(sheet);
            names.push_back(Text(h, kListName));
            bTicked = Ticked(h, kFilterSymbol);
            AnswerListPicker(IDCANCEL, "L01", 1);
            Click(h, kChooseList);
            names.push_back(Text(h, kListName));
            sheet.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(0, d.GetWatchListID().m_nType);
        EXPECT_EQ(0, d.GetFilterSymbol());
    }
    {
        CNewsModeSheet sheet(NULL);
        CNewsModeData& d = sheet.GetData();
        RunSheet(sheet, [&] {
            HWND h = ShowFilter(sheet);
            AnswerListPicker(IDOK, "L01", 1);
            Click(h, kChooseList);
            names.push_back(Text(h, kListName));
            bTicked = bTicked || !Ticked(h, kFilterSymbol);
            AnswerListPicker(IDOK, "", 4);
            Click(h, kChooseList);
            names.push_back(Text(h, kListName));
            AnswerListPicker(IDOK, "L01", 1);
            Click(h, kChooseList);
            sheet.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(1, d.GetWatchListID().m_nType);
        EXPECT_EQ(CString("L01"), d.GetWatchListID().m_strID);
        EXPECT_EQ(1, d.GetFilterSymbol());
    }
    EXPECT_FALSE(bTicked);
    EXPECT_EQ((std::vector<std::string>{"Cement", "Cement", "Banks", "全部商品"}), names);
}

// The trees' items point into the page's record copies of the latest fill: a reload (as after
// "使用預設值") takes the filter anew and the items follow the new copies; OK and Cancel release
// the copies together with the items.
TEST_F(NewsModeSheetTest, TheItemsPointIntoTheCopiesOfTheLatestFillAndClosingReleasesThem)
{
    for (int nButton : {PSBTN_OK, PSBTN_CANCEL}) {
        SCOPED_TRACE(nButton);
        CNewsModeSheet sheet(NULL);
        CNewsFilterPage& page = sheet.GetFilterPage();
        int nOwned[2] = {-1, -1}, nFillsBefore = 0, nFillsAfter = 0;
        RunSheet(sheet, [&] {
            HWND h = ShowFilter(sheet);
            nFillsBefore = pNews->nFills;
            pNews->providers.push_back(NewsProviderRecord("UDN", "United"));
            page.LoadFromSettings();
            nFillsAfter = pNews->nFills;
            CNewsFilterTrees& trees = page.GetTrees();
            for (int t = 0; t < 2; ++t) {
                HWND hTree = ::GetDlgItem(h, t == 0 ? kProviders : kCategories);
                const size_t nCopies = t == 0 ? trees.GetProviderCopies() : trees.GetCategoryCopies();
                int nOwnedNow = 0, nItems = 0;
                for (HTREEITEM x : TreeItems(hTree)) {
                    LPARAM lData = 0;
                    ItemText(hTree, x, NULL, &lData);
                    ++nItems;
                    for (size_t i = 0; i < nCopies; ++i) {
                        const void* p = t == 0 ? (const void*)trees.GetProviderCopy(i)->data
                                               : (const void*)trees.GetCategoryCopy(i)->data;
                        nOwnedNow += (const void*)lData == p;
                    }
                }
                nOwned[t] = nOwnedNow == nItems ? nItems : -nItems;
            }
            sheet.PressButton(nButton);
        });
        EXPECT_EQ(nFillsBefore + 1, nFillsAfter);
        EXPECT_EQ(3, nOwned[0]) << "every provider item on a copy of the latest fill";
        EXPECT_EQ(4, nOwned[1]);
        EXPECT_EQ(0u, page.GetTrees().GetProviderCopies());
        EXPECT_EQ(0u, page.GetTrees().GetCategoryCopies());
        pNews->providers.pop_back();
    }
}
