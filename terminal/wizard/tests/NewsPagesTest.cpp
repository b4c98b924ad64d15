// The news kind's pages, opened from a pane frame's menu (8486) over the default pane record's
// news settings (changed by the test and restored) and a quote-data manager offering two
// providers and a category with two subcategories, driven as the user does.
#include "WizardFixture.h"

#include "NewsFilterRecords.h"
#include "NewsModeData.h"
#include "NewsPages.h"
#include "SymbolListRef.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovSymbol.h"

#include <commctrl.h>

#include <memory>
#include <string>

namespace {

// The test takes the news wizard from its style page to its filter page and compares the saved
// settings with what was chosen. The fixture's quote-data manager supplies the providers and
// categories that fill the trees, and a queued answer takes the place of the list picker's dialog.
// Tree items are marked by key messages and their marks read back from the item state. The shared
// default record is copied in SetUp and restored in TearDown.
const UINT kNewsCommand = ID_PANE_WIZARD_FIRST + 10;

class CNewsQuoteData : public CQuoteDataMgr
{
public:
    std::vector<NewsProviderInfo> providers{NewsProviderRecord("CNA", "Central"), NewsProviderRecord("MNY", "Money")};
    // The first argument is the parent's id, empty for a top-level category: A1 and A2 belong
    // under A, while B has no children.
    std::vector<NewsCategoryInfo> categories{NewsCategoryRecord("", "A", "Stocks"), NewsCategoryRecord("", "B", "Bonds"),
                                             NewsCategoryRecord("A", "A1", "Listed"), NewsCategoryRecord("A", "A2", "OTC")};

    BOOL GetNewsFilter(CNewsFilter* pFilter) override
    {
        // The lists are public members, read anew at each call, so a changed list shows in the
        // next filter asked for.
        SetNewsFilterRecords(*pFilter, providers, categories);
        return TRUE;
    }
};

// The item of that text chosen and Space pressed on it, as a user marks it.
void PressSpaceOn(HWND hPage, int nTree, const char* pszText)
{
    HWND hTree = ::GetDlgItem(hPage, nTree);
    for (HTREEITEM h = TreeView_GetRoot(hTree); h != NULL; h = TreeView_GetNextSibling(hTree, h))
        for (HTREEITEM c = h; c != NULL; c = c == h ? TreeView_GetChild(hTree, h) : TreeView_GetNextSibling(hTree, c))
        {
            char sz[64] = "";
            TVITEMA item = {};
            item.mask = TVIF_TEXT;
            item.hItem = c;
            item.pszText = sz;
            item.cchTextMax = sizeof(sz);
            TreeView_GetItem(hTree, &item);
            if (std::string(sz) != pszText)
                continue;
            // The tree handles Space for its selected item, so the selection must come before the
            // keys.
            TreeView_SelectItem(hTree, c);
            ::SendMessageA(hTree, WM_KEYDOWN, VK_SPACE, 0);
            ::SendMessageA(hTree, WM_KEYUP, VK_SPACE, 0);
            return;
        }
    // Reached only when no item has the text, so a misspelt name fails here and not in a later,
    // less clear check.
    ADD_FAILURE() << pszText;
}

// The mark (picture 0, 1 or 2) of a top-level item.
int TopMark(HWND hPage, int nTree, int nIndex)
{
    HWND hTree = ::GetDlgItem(hPage, nTree);
    HTREEITEM h = TreeView_GetRoot(hTree);
    for (int i = 0; i < nIndex && h != NULL; ++i)
        h = TreeView_GetNextSibling(hTree, h);
    TVITEMA item = {};
    item.mask = TVIF_STATE;
    item.stateMask = TVIS_STATEIMAGEMASK;
    item.hItem = h;
    TreeView_GetItem(hTree, &item);
    // The state image number sits in bits 12 to 15 and counts from 1, with 0 for none. 0x3000
    // gives 3 and so picture 2; an item without a picture gives -1.
    return (int)(item.state >> 12) - 1;
}

std::vector<std::string> Strings(const CStringArray& arr)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        out.push_back((LPCSTR)arr[i]);
    return out;
}

class NewsPagesTest : public WizardFixture
{
protected:
    CTestFolder folder{"wizardnews"};
    CTestQuoteData data;
    std::unique_ptr<CNewsModeData> saved;

    void SetUp() override
    {
        WizardFixture::SetUp();
        saved.reset(new CNewsModeData);
        saved->CopyFrom(*Defaults());
        // L02 is the default list, so finding L01 at the end proves that the picker's answer was
        // used.
        ASSERT_TRUE(data.Start(folder, "[Lists]\r\n1=L01;Banks;2880.TW\r\n2=L02;Cement;1101.TW\r\n[Default]\r\nID=L02\r\n",
                               new CNewsQuoteData));
    }
    void TearDown() override
    {
        data.Stop();
        // An answer left in the queue would otherwise be handed to a later test's picker.
        COVSymbolListMgr::ClearSearchAnswers();
        Defaults()->CopyFrom(*saved);
        WizardFixture::TearDown();
    }
    static CNewsModeData* Defaults() { return dynamic_cast<CNewsModeData*>(GetDefaultPaneRecord().GetModeData(11)); }
    CNewsModeData* Frame() { return dynamic_cast<CNewsModeData*>(page.m_pPanes[0]->GetModeData(11)); }
    static void Tick(HWND hPage, int nID, bool bOn)
    {
        ::CheckDlgButton(hPage, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
        Click(hPage, nID);
    }
    // The list picker's next answer: the user list L01.
    static void AnswerListPicker()
    {
        // Clears first, so that the answer pushed below is the next one taken.
        COVSymbolListMgr::ClearSearchAnswers();
        COVSymbolListMgr::SearchAnswer answer;
        answer.nResult = IDOK;
        answer.strID = "L01";
        answer.nListType = 1;
        COVSymbolListMgr::PushSearchAnswer(answer);
    }
    static void ChooseRadio(HWND hPage, int nID)
    {
        // All three radios are set explicitly, as CheckDlgButton does not switch the others off;
        // the click then lets the page react.
        for (int n : {IDC_WIZ_NEWS_MARQUEE, IDC_WIZ_NEWS_TABLE, IDC_WIZ_NEWS_DETAIL})
            ::CheckDlgButton(hPage, n, n == nID ? BST_CHECKED : BST_UNCHECKED);
        Click(hPage, nID);
    }
};

// The table with the article saves type 2 with the detail window and the speed chosen while the
// list was disabled; a chosen symbol list switches its filter on; ticked switches without a
// chosen item show the providers' message only; a category with one of two subcategories is
// partly marked and saved with it.
TEST_F(NewsPagesTest, TheFormSpeedListAndPartlyChosenCategoryAreSavedAfterTheProvidersMessage)
{
    // Type 3 is the marquee, the form for which the speed list is enabled.
    Defaults()->SetType(3);
    Defaults()->SetSpeed(2);
    Defaults()->SetFilterSymbol(0);
    Defaults()->SetFilterProvider(0);
    Defaults()->SetFilterCat(0);
    Lay({0});
    bool speedOnForMarquee = false, speedOffForDetail = true, symbolTicked = false;
    CString listName;
    std::vector<CString> refusal;
    int activeAfterRefusal = -1, parentMark = -1;
    CWizardDriver driver({
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ASSERT_NE(Page<CNewsStylePage>(hSheet), nullptr);
            speedOnForMarquee = Enabled(hPage, IDC_WIZ_NEWS_SPEED);
            ChooseRadio(hPage, IDC_WIZ_NEWS_DETAIL);
            speedOffForDetail = !Enabled(hPage, IDC_WIZ_NEWS_SPEED);
            // Sent while the list is disabled. Item index 2 is saved as speed 3, which differs
            // from the 2 set above.
            Choose(hPage, IDC_WIZ_NEWS_SPEED, 2);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            // The answer must be waiting before the button is clicked, since the picker takes it
            // during that click.
            AnswerListPicker();
            Click(hPage, IDC_WIZ_NEWS_CHOOSELIST);
            symbolTicked = Checked(hPage, IDC_WIZ_NEWS_FILTERSYMBOL);
            listName = Text(hPage, IDC_WIZ_NEWS_LISTNAME);
            Tick(hPage, IDC_WIZ_NEWS_FILTERPROVIDER, true);
            Tick(hPage, IDC_WIZ_NEWS_FILTERCAT, true);
            // Both filters are on with nothing marked, but the check ends at the providers: 43513
            // is the only message.
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            PressSpaceOn(hPage, IDC_WIZ_NEWS_PROVIDERS, "Money");
            PressSpaceOn(hPage, IDC_WIZ_NEWS_CATEGORIES, "OTC");
            // Index 0 is Stocks. Of its two children only OTC is marked, which gives the parent
            // the partial mark, 2.
            parentMark = TopMark(hPage, IDC_WIZ_NEWS_CATEGORIES, 0);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kNewsCommand, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_TRUE(speedOnForMarquee);
    EXPECT_TRUE(speedOffForDetail);
    EXPECT_TRUE(symbolTicked);
    EXPECT_EQ(listName, "Banks");
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43513)});
    EXPECT_EQ(activeAfterRefusal, 2);
    EXPECT_EQ(parentMark, 2);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 11);
    CNewsModeData* pNews = Frame();
    EXPECT_EQ(pNews->GetType(), 2);
    // The table and the table with the article share type 2; this switch is what tells them apart.
    EXPECT_EQ(pNews->GetShowDetailWnd(), 1);
    EXPECT_EQ(pNews->GetSpeed(), 3);
    EXPECT_EQ(pNews->GetFilterSymbol(), 1);
    EXPECT_EQ(pNews->GetWatchListID().m_strID, "L01");
    EXPECT_EQ(pNews->GetFilterProvider(), 1);
    EXPECT_EQ(Strings(pNews->GetProviders()), (std::vector<std::string>{"MNY"}));
    EXPECT_EQ(pNews->GetFilterCat(), 1);
    // A partly marked parent is saved together with its marked child, while the unmarked A1 is
    // left out.
    EXPECT_EQ(Strings(pNews->GetCategories()), (std::vector<std::string>{"A", "A2"}));
}

} // namespace
