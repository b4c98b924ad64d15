// The automatic page cycle's dialog 214 and its sheet page 215, run modally and driven through
// their controls' messages: sources and trees, choosing and ordering pages, the name checks,
// new, change, rename and delete with the saved file, and the view menu.
#include "AutoPlayDlg.h"
#include "AutoPlayPage.h"
#include "DialogSeparator.h"

#include <gtest/gtest.h>

#include <ovCommon.h>

#include <functional>
#include <string>
#include <vector>

#include "AppFolders.h"
#include "AutoPlayList.h"
#include "MenuNode.h"
#include "TestFolder.h"
#include "DialogClicks.h"
#include "TestPump.h"

namespace {

// A null argument leaves that property unset, which is different from passing "": the menu test
// uses both forms. The node comes from new and is not deleted here; callers hand it to a parent
// through AddChild.
CMenuNode* Item(const char* pszText, const char* pszUrl, const char* pszDesc, int nExtType = 0,
                const char* pszParam = nullptr)
{
    CMenuNode* p = new CMenuNode;
    p->SetText(pszText);
    if (pszUrl != nullptr)
        p->SetUrl(pszUrl);
    if (pszDesc != nullptr)
        p->SetDesc(pszDesc);
    if (nExtType != 0)
        p->SetExtType(nExtType);
    if (pszParam != nullptr)
        p->SetExtParam(pszParam);
    return p;
}

// Builds a node that has a caption and children but no address. Children are added in the order
// given, and the tree expectations rely on that order.
CMenuNode* Popup(const char* pszText, std::initializer_list<CMenuNode*> children)
{
    CMenuNode* p = new CMenuNode;
    p->SetText(pszText);
    for (CMenuNode* c : children)
        p->AddChild(c);
    return p;
}

// Top menus 0-2 and one symbol group "G1" of two members.
class CTestPage : public CAutoPlayPage
{
public:
    using CAutoPlayPage::CAutoPlayPage;
    // Public so that a test can fill the menus through m_fnMenus before the sheet appears.
    CTopMenu m_menus[3];

protected:
    // Combo rows 2 to 4 map to m_menus[0] to m_menus[2], so SetSource(hPage, 3) shows m_menus[1].
    // Rows 0 and 1 have no menu here; their trees come from the folders the fixture creates.
    const CMenuNode* GetSourceMenu(int nSource) override { return nSource >= 2 && nSource <= 4 ? &m_menus[nSource - 2] : nullptr; }
    BOOL GetGroupMembers(LPCTSTR pszGroup, CStringArray& arrCodes, CStringArray& arrNames) override
    {
        // An unknown group returns FALSE with both arrays untouched. For "G1" a code and its name
        // are added in pairs, so the same index in the two arrays must describe the same symbol.
        if (CString(pszGroup) != "G1")
            return FALSE;
        arrCodes.Add("2330");
        arrNames.Add("台積電");
        arrCodes.Add("2317");
        arrNames.Add("鴻海");
        return TRUE;
    }
};

// Replaces the sheet's page with CTestPage so that menus and symbol groups come from the test,
// while the rest of the dialog runs as it is.
class CTestAutoPlayDlg : public CAutoPlayDlg
{
public:
    using CAutoPlayDlg::CAutoPlayDlg;
    // Points to the page made by the latest CreatePage call and is not deleted here. The tests use
    // it just inside the sheet script, while that page is still up.
    CTestPage* m_pPage = nullptr;
    std::function<void(CTestPage*)> m_fnMenus;

protected:
    CAutoPlayPage* CreatePage(int nMode, const CAutoPlayList* pList) override
    {
        m_pPage = new CTestPage(this, nMode, pList, GetLists());
        // The menus are filled before the page is handed back, so they are complete by the time
        // the dialog can show it.
        if (m_fnMenus)
            m_fnMenus(m_pPage);
        return m_pPage;
    }
};

std::string WindowText(HWND hWnd)
{
    // Starts empty, so a missing control reads as "" instead of as garbage. Text beyond 511 bytes
    // is cut.
    char buf[512] = "";
    ::GetWindowTextA(hWnd, buf, sizeof(buf));
    return buf;
}

std::string ItemText(HWND hWnd, int nId)
{
    return WindowText(::GetDlgItem(hWnd, nId));
}

HWND PageOf(HWND hSheet)
{
    return (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
}

// The tree as "label" lines, children indented by two spaces.
void TreeLines(HWND hTree, HTREEITEM hParent, int nDepth, std::vector<std::string>& lines)
{
    for (HTREEITEM h = TreeView_GetChild(hTree, hParent); h != NULL; h = TreeView_GetNextSibling(hTree, h))
    {
        char buf[256] = "";
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = h;
        item.pszText = buf;
        item.cchTextMax = sizeof(buf);
        ::SendMessageA(hTree, TVM_GETITEMA, 0, (LPARAM)&item);
        // The parent's line is stored before the recursive call, so children follow their parent
        // directly. A leaf at depth 1 gives "  深", with two spaces in front.
        lines.push_back(std::string(nDepth * 2, ' ') + buf);
        TreeLines(hTree, h, nDepth + 1, lines);
    }
}

std::vector<std::string> Tree(HWND hPage)
{
    std::vector<std::string> lines;
    TreeLines(::GetDlgItem(hPage, CAutoPlayPage::IDC_TREE), TVI_ROOT, 0, lines);
    return lines;
}

// Selects the tree item of that label (searched through the whole tree).
bool SelectInTree(HWND hPage, const char* pszLabel)
{
    HWND hTree = ::GetDlgItem(hPage, CAutoPlayPage::IDC_TREE);
    // A lambda cannot name itself, so it is held in a std::function that it captures by reference
    // and calls for each child level.
    std::function<HTREEITEM(HTREEITEM)> find = [&](HTREEITEM hParent) -> HTREEITEM {
        for (HTREEITEM h = TreeView_GetChild(hTree, hParent); h != NULL; h = TreeView_GetNextSibling(hTree, h))
        {
            char buf[256] = "";
            TVITEMA item = {};
            item.mask = TVIF_TEXT;
            item.hItem = h;
            item.pszText = buf;
            item.cchTextMax = sizeof(buf);
            ::SendMessageA(hTree, TVM_GETITEMA, 0, (LPARAM)&item);
            // The search is depth first and stops at the first match, so a label that occurs twice
            // selects the upper one. Labels are compared in full and without the indentation that
            // Tree adds.
            if (lstrcmpA(buf, pszLabel) == 0)
                return h;
            if (HTREEITEM hFound = find(h))
                return hFound;
        }
        return NULL;
    };
    HTREEITEM h = find(TVI_ROOT);
    // False when the label is absent or the control refuses the selection. The tree control
    // notifies its parent about the change itself, so no message has to be sent by hand as in
    // SetSource.
    return h != NULL && TreeView_SelectItem(hTree, h);
}

void SetSource(HWND hPage, int nRow)
{
    // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent separately; without
    // it the page would not learn of the new source and the tree would stay as it was.
    HWND hCombo = ::GetDlgItem(hPage, CAutoPlayPage::IDC_SOURCE);
    ::SendMessageA(hCombo, CB_SETCURSEL, nRow, 0);
    ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(CAutoPlayPage::IDC_SOURCE, CBN_SELCHANGE), (LPARAM)hCombo);
}

std::vector<std::string> Chosen(HWND hPage)
{
    std::vector<std::string> texts;
    HWND hList = ::GetDlgItem(hPage, CAutoPlayPage::IDC_SELECTED);
    for (int i = 0; i < (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0); i++)
    {
        // LB_GETTEXT is given no buffer size, so a row's text has to fit in 255 bytes plus the
        // terminator.
        char buf[256] = "";
        ::SendMessageA(hList, LB_GETTEXT, i, (LPARAM)buf);
        texts.push_back(buf);
    }
    return texts;
}

void SelectChosen(HWND hPage, int nIndex)
{
    // As with the combo box, LB_SETCURSEL stays silent. The LBN_SELCHANGE sent afterwards gives
    // the page its chance to update the up, down and remove buttons.
    HWND hList = ::GetDlgItem(hPage, CAutoPlayPage::IDC_SELECTED);
    ::SendMessageA(hList, LB_SETCURSEL, nIndex, 0);
    ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(CAutoPlayPage::IDC_SELECTED, LBN_SELCHANGE), (LPARAM)hList);
}

// Reads the addresses from the page object, not from the list box. Tests compare them with Chosen
// to see that both stay in the same order when pages are added, moved or removed.
std::vector<std::string> Urls(const CAutoPlayPage* pPage)
{
    std::vector<std::string> urls;
    for (int i = 0; i < pPage->GetPageUrls().GetSize(); i++)
        urls.push_back((LPCTSTR)pPage->GetPageUrls()[i]);
    return urls;
}

std::vector<std::string> Names(HWND hDlg)
{
    std::vector<std::string> names;
    HWND hList = ::GetDlgItem(hDlg, CAutoPlayDlg::IDC_LISTS);
    for (int i = 0; i < ListView_GetItemCount(hList); i++)
    {
        char buf[256] = "";
        ListView_GetItemText(hList, i, 0, buf, sizeof(buf));
        names.push_back(buf);
    }
    return names;
}

// Returns -1 when no row is selected.
int SelectedName(HWND hDlg)
{
    return ListView_GetNextItem(::GetDlgItem(hDlg, CAutoPlayDlg::IDC_LISTS), -1, LVNI_SELECTED);
}

void SelectName(HWND hDlg, int nIndex)
{
    // The list view sends its own change notification for this, so the dialog's buttons can follow
    // without an extra message. Focus moves together with the selection.
    ListView_SetItemState(::GetDlgItem(hDlg, CAutoPlayDlg::IDC_LISTS), nIndex, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
}

// An index without a record gives "" and leaves *pType as it was, so callers set it to 0 first.
std::string MessageAt(int nIndex, UINT* pType = nullptr)
{
    OVMessageRecord record;
    if (!ovGetMessage(nIndex, &record))
        return "";
    if (pType != nullptr)
        *pType = record.nType;
    return (LPCTSTR)record.strText;
}

std::string LastMessage(UINT* pType = nullptr)
{
    // With an empty log this asks for index -1 and relies on ovGetMessage to refuse it. The
    // successful rename case depends on that: it expects "" right after the log was cleared.
    return MessageAt(ovGetMessageCount() - 1, pType);
}

// Gives each test its own folder tree and list collection and runs the two nested modal loops. Run
// shows the dialog and calls a script inside its loop; that script may call OpenSheet, which does
// the same for the sheet. Checks on m_lists and the saved file can follow either step, because the
// dialog works on the collection it is given by pointer.
class AutoPlayDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The application root is shared by the whole process, so it is kept here and put back in
        // TearDown.
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        // Parents come before their children, since CreateDirectoryA makes one level at a time.
        for (const char* sub : {"root", "root\\User", "root\\User\\Data", "root\\User\\Page", "root\\User\\Page\\sub",
                                "root\\User\\Page\\empty", "root\\User\\Page\\onlytext", "root\\User\\Favorite"})
            ::CreateDirectoryA(m_folder.File(sub).c_str(), NULL);
        for (const char* file : {"root\\User\\Page\\a.ovp", "root\\User\\Page\\b.ovp", "root\\User\\Page\\C.OVP",
                                 "root\\User\\Page\\note.txt", "root\\User\\Page\\sub\\深.ovl",
                                 "root\\User\\Page\\onlytext\\x.txt", "root\\User\\Favorite\\f.ovl"})
            ASSERT_TRUE(m_folder.Write(file, "x"));
        // The view mode outlives a dialog object, so a test that switched it would otherwise
        // change how the next test's list looks.
        CAutoPlayDlg::SetViewMode(0);
        // Sets the answer that message calls receive, so that a script is not held up waiting for
        // a person; the log then shows which message came.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // The message answer, the log, the view mode and the root are all process-wide, so each is
        // put back for whatever test runs next.
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        CAutoPlayDlg::SetViewMode(0);
        GetAppFolders().SetRootPath(m_strOldRoot);
    }
    std::string Root(const char* pszSub) const { return m_folder.File((std::string("root\\") + pszSub).c_str()); }
    // Reads the file from disk on each call, so it can be used while the dialog is still open to
    // check that a change was saved at once.
    std::string SavedFile() const { return m_folder.Read("root\\User\\Data\\AutoPlayList.xml"); }

    // Runs dialog 214 with the script; the script may open the sheet with OpenSheet.
    INT_PTR Run(CTestAutoPlayDlg& dlg, const std::function<void(HWND)>& script)
    {
        // Differs from IDOK and IDCANCEL, so a dialog that did not run cannot be mistaken for one
        // that ended normally.
        INT_PTR nResult = -1;
        EXPECT_TRUE(RunDialogScript("自動播放", [&] { nResult = dlg.DoModal(); }, script));
        return nResult;
    }
    // Presses the dialog's button and runs the script on the sheet of that title; whatever the
    // script leaves open is cancelled. Whether the sheet came.
    static bool OpenSheet(HWND hDlg, int nButton, const char* pszTitle, const std::function<void(HWND, HWND)>& script)
    {
        bool bShown = false;
        // Has to be armed before the button is pressed: the press opens a modal sheet and does not
        // come back until that sheet has closed, so the script must run from inside.
        AnswerThreadDialog(pszTitle, [&](HWND hSheet) {
            bShown = true;
            script(hSheet, PageOf(hSheet));
            // A script that ended with a successful Finish may already have destroyed the sheet.
            // Otherwise it is cancelled here, because a sheet left open would keep Press from
            // returning.
            if (::IsWindow(hSheet))
                ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        });
        Press(hDlg, nButton);
        PumpMessages();
        // Done even when no sheet came. The armed script refers to locals of this call and must
        // not be run by a later dialog.
        DisarmThreadDialog();
        return bShown;
    }
    // Presses the finish button, which is a request and not a guarantee: the page can refuse to
    // close over a bad name, and the sheet then stays open.
    static void Finish(HWND hSheet) { ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0); }

    CTestFolder m_folder{"ovkautoplay"};
    CString m_strOldRoot;
    // Shared by all dialogs of one test, so a second dialog sees what the first one changed.
    CAutoPlayCollection m_lists;
};

TEST_F(AutoPlayDialogsTest, TheNewSheetOffersFiveSourcesAndShowsPageFilesByTitle)
{
    CTestAutoPlayDlg dlg(&m_lists, 1, NULL);
    Run(dlg, [&](HWND h) {
        EXPECT_TRUE(IsEnabled(h, CAutoPlayDlg::IDC_NEW));
        // The collection is empty, so no list is selected and the commands that act on a list must
        // be off. The casts give the braces one common type.
        for (int nId : {(int)CAutoPlayDlg::IDC_CHANGE, (int)CAutoPlayDlg::IDC_DELETE, (int)CAutoPlayDlg::IDC_RENAME, (int)IDOK})
            EXPECT_FALSE(IsEnabled(h, nId)) << nId;
        EXPECT_TRUE(OpenSheet(h, CAutoPlayDlg::IDC_NEW, "新增自動播放", [&](HWND hSheet, HWND hPage) {
            ASSERT_NE(hPage, (HWND)NULL);
            EXPECT_EQ(WindowText(::GetDlgItem(hSheet, IDOK)), "完成(&K)");
            EXPECT_EQ(WindowText(::GetDlgItem(hSheet, IDCANCEL)), "取消(&C)");
            HWND hApply = ::GetDlgItem(hSheet, 0x3021);
            // Either form is accepted, a sheet without the button or one that hides it.
            EXPECT_TRUE(hApply == NULL || !::IsWindowVisible(hApply));
            HWND hCombo = ::GetDlgItem(hPage, CAutoPlayPage::IDC_SOURCE);
            std::vector<std::string> sources;
            for (int i = 0; i < (int)::SendMessageA(hCombo, CB_GETCOUNT, 0, 0); i++)
            {
                char buf[64] = "";
                ::SendMessageA(hCombo, CB_GETLBTEXT, i, (LPARAM)buf);
                sources.push_back(buf);
            }
            EXPECT_EQ(sources, (std::vector<std::string>{"自定頁面", "我的最愛", "大盤", "報價", "個股"}));
            // The first source is active from the start, so the tree can be checked next without
            // calling SetSource.
            EXPECT_EQ(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 0);
            // ".OVP", other files and folders without pages stay out.
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"sub", "  深", "a", "b"}));
            SetSource(hPage, 1);
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"f"}));
            // The time runs 5-120 and starts at 5.
            HWND hSpin = ::GetDlgItem(hPage, CAutoPlayPage::IDC_TIME_SPIN);
            int nLow = 0, nHigh = 0;
            ::SendMessageA(hSpin, UDM_GETRANGE32, (WPARAM)&nLow, (LPARAM)&nHigh);
            EXPECT_EQ(nLow, 5);
            EXPECT_EQ(nHigh, 120);
            EXPECT_EQ(ItemText(hPage, CAutoPlayPage::IDC_TIME), "5");
            EXPECT_FALSE(IsEnabled(hPage, CAutoPlayPage::IDC_ADD));
            EXPECT_FALSE(IsEnabled(hPage, CAutoPlayPage::IDC_REMOVE));
            // The line under the name: its placeholder is hidden, or it would paint over it.
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hPage, CAutoPlayPage::IDC_SEPARATOR)));
            CRect rcLine, rcName;
            EXPECT_TRUE(GetDialogSeparatorRect(CWnd::FromHandle(hPage), CAutoPlayPage::IDC_SEPARATOR, rcLine));
            ::GetWindowRect(::GetDlgItem(hPage, CAutoPlayPage::IDC_NAME), &rcName);
            // GetWindowRect answers in screen coordinates while the separator rectangle is
            // compared in the page's client coordinates, so the name box is converted before the
            // two are compared.
            CWnd::FromHandle(hPage)->ScreenToClient(&rcName);
            EXPECT_GE(rcLine.top, rcName.bottom);
        }));
    });
    EXPECT_EQ(m_lists.GetCount(), 0);   // cancelled
}

TEST_F(AutoPlayDialogsTest, MenuSourcesShowLeavesByDescriptionAndExpandSymbolGroups)
{
    CTestAutoPlayDlg dlg(&m_lists, 1, NULL);
    dlg.m_fnMenus = [](CTestPage* pPage) {
        // Three kinds of node in one popup: a real leaf, a blank one and a nested popup whose
        // single leaf has an empty address. The first alone may appear, as a line "加權指數" under
        // "大盤一".
        pPage->m_menus[0].AddChild(Popup("大盤一", {Item("加權", "page://twse", "加權指數"),
                                                    Item("", nullptr, nullptr),
                                                    Popup("空", {Item("無網址", "", "x")})}));
        pPage->m_menus[0].AddChild(Item("成交", "page://deal", "成交明細"));
        // The description "d" does not appear in the tree; the group's two members take the item's
        // place.
        pPage->m_menus[1].AddChild(Item("群組", "page://sym?%d,%s,%s", "d", 1, "G1"));
        pPage->m_menus[1].AddChild(Item("後", "page://after", "之後"));
        // A group that cannot be found ends its level.
        pPage->m_menus[2].AddChild(Item("前", "page://before", "之前"));
        // GetGroupMembers returns FALSE for "NONE", so the "後" that follows must not appear
        // although it is a valid leaf.
        pPage->m_menus[2].AddChild(Item("缺", "page://sym?%d,%s,%s", "d", 1, "NONE"));
        pPage->m_menus[2].AddChild(Item("後", "page://after", "之後"));
    };
    Run(dlg, [&](HWND h) {
        EXPECT_TRUE(OpenSheet(h, CAutoPlayDlg::IDC_NEW, "新增自動播放", [&](HWND, HWND hPage) {
            SetSource(hPage, 2);
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"大盤一", "  加權指數", "成交明細"}));
            SetSource(hPage, 3);
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"台積電", "鴻海", "之後"}));
            ASSERT_TRUE(SelectInTree(hPage, "鴻海"));
            EXPECT_TRUE(IsEnabled(hPage, CAutoPlayPage::IDC_ADD));
            Press(hPage, CAutoPlayPage::IDC_ADD);
            // The address pattern has been filled in with 2, the group name and the member's own
            // code, 2317 for "鴻海".
            EXPECT_EQ(Urls(dlg.m_pPage), (std::vector<std::string>{"page://sym?2,G1,2317"}));
            SetSource(hPage, 4);
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"之前"}));
            // A chosen page stays out of every source's tree.
            SetSource(hPage, 3);
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"台積電", "之後"}));
        }));
    });
}

TEST_F(AutoPlayDialogsTest, PagesAreAddedAfterTheSelectionRemovedAndMoved)
{
    CTestAutoPlayDlg dlg(&m_lists, 1, NULL);
    dlg.m_fnMenus = [](CTestPage* pPage) {
        // Text and description are equal, so the same name finds a page in the tree and in the
        // list of chosen pages.
        for (const char* name : {"p1", "p2", "p3", "p4", "p5", "p6"})
            pPage->m_menus[0].AddChild(Item(name, (std::string("page://") + name).c_str(), name));
    };
    Run(dlg, [&](HWND h) {
        EXPECT_TRUE(OpenSheet(h, CAutoPlayDlg::IDC_NEW, "新增自動播放", [&](HWND, HWND hPage) {
            SetSource(hPage, 2);
            for (const char* name : {"p1", "p2", "p3", "p4", "p5"})
            {
                // A failed ASSERT leaves just this script. OpenSheet then still cancels the sheet,
                // so the modal loops end and the test can report.
                ASSERT_TRUE(SelectInTree(hPage, name));
                Press(hPage, CAutoPlayPage::IDC_ADD);
            }
            // The five pages ended up in the order they were added because a new row becomes the
            // selected one, and the next page goes in behind it.
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"p6"}));
            // The second of five selected: the new page goes third, its address too.
            SelectChosen(hPage, 1);
            ASSERT_TRUE(SelectInTree(hPage, "p6"));
            Press(hPage, CAutoPlayPage::IDC_ADD);
            EXPECT_EQ(Chosen(hPage), (std::vector<std::string>{"p1", "p2", "p6", "p3", "p4", "p5"}));
            EXPECT_EQ(Urls(dlg.m_pPage), (std::vector<std::string>{"page://p1", "page://p2", "page://p6", "page://p3",
                                                                     "page://p4", "page://p5"}));
            // The selection follows the inserted page: row 1 was selected, p6 went to row 2 and
            // row 2 is now current.
            EXPECT_EQ(::SendMessageA(::GetDlgItem(hPage, CAutoPlayPage::IDC_SELECTED), LB_GETCURSEL, 0, 0), 2);
            EXPECT_TRUE(Tree(hPage).empty());
            EXPECT_FALSE(IsEnabled(hPage, CAutoPlayPage::IDC_ADD));

            // Up and down stop at the ends.
            SelectChosen(hPage, 0);
            EXPECT_FALSE(IsEnabled(hPage, CAutoPlayPage::IDC_UP));
            EXPECT_TRUE(IsEnabled(hPage, CAutoPlayPage::IDC_DOWN));
            // Swaps the first two rows, which gives p2, p1, p6, p3, p4, p5. The address list has
            // to make the same swap.
            Press(hPage, CAutoPlayPage::IDC_DOWN);
            EXPECT_EQ(Chosen(hPage)[0], "p2");
            EXPECT_EQ(Urls(dlg.m_pPage)[1], "page://p1");
            SelectChosen(hPage, 5);
            EXPECT_TRUE(IsEnabled(hPage, CAutoPlayPage::IDC_UP));
            EXPECT_FALSE(IsEnabled(hPage, CAutoPlayPage::IDC_DOWN));
            // p5 moves from row 5 to row 4 and p4 takes the last place, which makes p4 the page
            // that is removed below.
            Press(hPage, CAutoPlayPage::IDC_UP);
            EXPECT_EQ(Chosen(hPage), (std::vector<std::string>{"p2", "p1", "p6", "p3", "p5", "p4"}));
            EXPECT_EQ(Urls(dlg.m_pPage)[4], "page://p5");

            // The last one removed: the one before it is selected and the page is back in the tree.
            SelectChosen(hPage, 5);
            Press(hPage, CAutoPlayPage::IDC_REMOVE);
            EXPECT_EQ(Chosen(hPage), (std::vector<std::string>{"p2", "p1", "p6", "p3", "p5"}));
            EXPECT_EQ(Urls(dlg.m_pPage).size(), 5u);
            EXPECT_EQ(::SendMessageA(::GetDlgItem(hPage, CAutoPlayPage::IDC_SELECTED), LB_GETCURSEL, 0, 0), 4);
            EXPECT_EQ(Tree(hPage), (std::vector<std::string>{"p4"}));
            HWND hTree = ::GetDlgItem(hPage, CAutoPlayPage::IDC_TREE);
            // p4 is the tree's single item, so comparing with the root item shows that the page
            // which came back is also selected.
            EXPECT_EQ(TreeView_GetSelection(hTree), TreeView_GetRoot(hTree));
        }));
    });
}

TEST_F(AutoPlayDialogsTest, LeavingThePageChecksTheName)
{
    // Present so that the last case can collide with an existing name. The pointer goes to the
    // collection and is not deleted by the test.
    CAutoPlayList* pOld = new CAutoPlayList("早盤", CAutoPlayList::NewID());
    ASSERT_TRUE(m_lists.Add(pOld));
    CTestAutoPlayDlg dlg(&m_lists, 1, NULL);
    // Covers an empty name, a dot, a space, a colon, reserved device names in upper and lower
    // case, and a name already in use. The middle five must share one message.
    struct Case
    {
        const char* name;
        const char* message;
    } cases[] = {{"", "請輸入檔案名稱"},
                 {"a.b", "檔案名稱格式不正確"},
                 {"a b", "檔案名稱格式不正確"},
                 {"a:b", "檔案名稱格式不正確"},
                 {"CON", "檔案名稱格式不正確"},
                 {"lpt1", "檔案名稱格式不正確"},
                 {"早盤", "你輸入的檔案名稱已經存在"}};
    Run(dlg, [&](HWND h) {
        EXPECT_TRUE(OpenSheet(h, CAutoPlayDlg::IDC_NEW, "新增自動播放", [&](HWND hSheet, HWND hPage) {
            for (const Case& c : cases)
            {
                // Cleared for each case, since several cases expect the same text and an old
                // message would hide a missing one.
                ovClearMessageLog();
                ::SetDlgItemTextA(hPage, CAutoPlayPage::IDC_NAME, c.name);
                Finish(hSheet);
                PumpMessages();
                UINT nType = 0;
                EXPECT_EQ(LastMessage(&nType), c.message) << c.name;
                EXPECT_TRUE(nType & MB_ICONEXCLAMATION) << c.name;
                // A refused name must leave the sheet open. It is an ASSERT because the remaining
                // cases send messages to the same window.
                ASSERT_TRUE(::IsWindow(hSheet)) << c.name;
            }
        }));
    });
    // Just the list added at the start remains, so no refused name left a new entry behind.
    EXPECT_EQ(m_lists.GetCount(), 1);
}

TEST_F(AutoPlayDialogsTest, OkAppendsANewListSavesItAndChangeKeepsItsId)
{
    CAutoPlayList* pOld = new CAutoPlayList("早盤", CAutoPlayList::NewID());
    // The time of 7 differs from the starting value of 5, so the second half can tell a loaded
    // time from a default one.
    pOld->AddItem(CAutoPlayItem("x", "page://x", 7));
    ASSERT_TRUE(m_lists.Add(pOld));
    // Copied before any dialog runs. After the change the list is fetched again by index and
    // compared with this copy, not reached through pOld.
    const CString strOldID = pOld->GetID();
    CTestAutoPlayDlg dlg(&m_lists, 1, NULL);
    dlg.m_fnMenus = [](CTestPage* pPage) {
        // The ampersand is there on purpose: it must be escaped in the saved XML but stay plain in
        // the loaded item.
        for (const char* name : {"p1", "p2", "p3"})
            pPage->m_menus[0].AddChild(Item(name, (std::string("page://") + name + "?a=1&b=2").c_str(), name));
    };
    Run(dlg, [&](HWND h) {
        EXPECT_EQ(Names(h), (std::vector<std::string>{"早盤"}));
        EXPECT_TRUE(OpenSheet(h, CAutoPlayDlg::IDC_NEW, "新增自動播放", [&](HWND hSheet, HWND hPage) {
            SetSource(hPage, 2);
            for (const char* name : {"p1", "p2"})
            {
                ASSERT_TRUE(SelectInTree(hPage, name));
                Press(hPage, CAutoPlayPage::IDC_ADD);
            }
            ::SetDlgItemTextA(hPage, CAutoPlayPage::IDC_NAME, "午盤");
            ::SetDlgItemTextA(hPage, CAutoPlayPage::IDC_TIME, "30");
            Finish(hSheet);
        }));
        EXPECT_EQ(Names(h), (std::vector<std::string>{"早盤", "午盤"}));
        // The new list is appended at row 1, yet the selection stays on row 0.
        EXPECT_EQ(SelectedName(h), 0);
    });
    ASSERT_EQ(m_lists.GetCount(), 2);
    CAutoPlayList* pNew = nullptr;
    ASSERT_TRUE(m_lists.GetAt(1, pNew));
    EXPECT_STREQ((LPCTSTR)pNew->GetName(), "午盤");
    EXPECT_EQ(pNew->GetID().GetLength(), 36);
    EXPECT_NE(pNew->GetID(), strOldID);
    ASSERT_EQ(pNew->GetItemCount(), 2);
    for (int i = 0; i < 2; i++)
    {
        CAutoPlayItem item;
        ASSERT_TRUE(pNew->GetItem(i, item));
        // The time is typed once for the sheet, so both pages must carry 30.
        EXPECT_EQ(item.Time, 30);
    }
    // Saved at once, with the addresses escaped.
    EXPECT_NE(SavedFile().find("午盤"), std::string::npos);
    EXPECT_NE(SavedFile().find("page://p2?a=1&amp;b=2"), std::string::npos);
    const CString strNewID = pNew->GetID();

    // 修改 on the first list: same name and ID, the new pages and time.
    CTestAutoPlayDlg dlgChange(&m_lists, 1, NULL);
    // Reuses the same menu builder, which works on whatever page it is given, so p3 is on offer
    // here as well.
    dlgChange.m_fnMenus = dlg.m_fnMenus;
    Run(dlgChange, [&](HWND h) {
        SelectName(h, 0);
        EXPECT_TRUE(OpenSheet(h, CAutoPlayDlg::IDC_CHANGE, "修改自動播放", [&](HWND hSheet, HWND hPage) {
            EXPECT_FALSE(IsEnabled(hPage, CAutoPlayPage::IDC_NAME));
            EXPECT_EQ(ItemText(hPage, CAutoPlayPage::IDC_NAME), "早盤");
            EXPECT_EQ(ItemText(hPage, CAutoPlayPage::IDC_TIME), "7");
            EXPECT_EQ(Chosen(hPage), (std::vector<std::string>{"x"}));
            SetSource(hPage, 2);
            ASSERT_TRUE(SelectInTree(hPage, "p3"));
            // The list starts with "x" alone, so p3 becomes its second page, and finishing leaves
            // x and p3.
            Press(hPage, CAutoPlayPage::IDC_ADD);
            Finish(hSheet);
        }));
    });
    CAutoPlayList* pChanged = nullptr;
    ASSERT_TRUE(m_lists.GetAt(0, pChanged));
    EXPECT_EQ(pChanged->GetID(), strOldID);
    EXPECT_STREQ((LPCTSTR)pChanged->GetName(), "早盤");
    ASSERT_EQ(pChanged->GetItemCount(), 2);
    CAutoPlayItem item;
    ASSERT_TRUE(pChanged->GetItem(1, item));
    EXPECT_STREQ((LPCTSTR)item.Url, "page://p3?a=1&b=2");
    // The time box was loaded with 7 and not touched, so the added page takes 7 as well.
    EXPECT_EQ(item.Time, 7);
    // Changing the first list must not move or replace the second.
    EXPECT_EQ(m_lists.IndexOfId(strNewID), 1);
}

TEST_F(AutoPlayDialogsTest, RenameDeleteAndTheViewMenu)
{
    for (const char* name : {"早盤", "午盤"})
        ASSERT_TRUE(m_lists.Add(new CAutoPlayList(name, CAutoPlayList::NewID())));
    // Stays usable for the whole script because the list at index 0 is renamed but not deleted;
    // the deletions below act on index 1.
    CAutoPlayList* pFirst = nullptr;
    ASSERT_TRUE(m_lists.GetAt(0, pFirst));
    const CString strID = pFirst->GetID();
    CTestAutoPlayDlg dlg(&m_lists, 1, NULL);
    Run(dlg, [&](HWND h) {
        struct Case
        {
            const char* name;
            BOOL ok;
            const char* message;
        } cases[] = {{"午盤", FALSE, "你輸入的檔案名稱已經存在"},
                     {"a.b", FALSE, "檔案名稱格式不正確"},
                     {"nul", FALSE, "檔案名稱格式不正確"},
                     {"ok", TRUE, ""}};
        for (const Case& c : cases)
        {
            ovClearMessageLog();
            // Calls the rename directly instead of typing into the label, so the result and the
            // message can be checked for each name. The three refused names come first and must
            // leave the list as it was.
            EXPECT_EQ(dlg.RenameList(0, c.name), c.ok) << c.name;
            EXPECT_EQ(LastMessage(), c.message) << c.name;
        }
        EXPECT_EQ(m_lists.IndexOfId(strID), 0);
        EXPECT_STREQ((LPCTSTR)pFirst->GetName(), "ok");
        // The saved file writes the name in single quotes, so this matches a whole attribute value
        // and not a stray "ok".
        EXPECT_NE(SavedFile().find("'ok'"), std::string::npos);

        // 重新命名 starts editing the selected label.
        SelectName(h, 1);
        Press(h, CAutoPlayDlg::IDC_RENAME);
        EXPECT_NE(ListView_GetEditControl(::GetDlgItem(h, CAutoPlayDlg::IDC_LISTS)), (HWND)NULL);
        // Ends the label edit without a new name, so the delete steps start from a list that is
        // not being edited.
        ListView_CancelEditLabel(::GetDlgItem(h, CAutoPlayDlg::IDC_LISTS));

        // 刪除 asks first; No keeps the list.
        ovClearMessageLog();
        ovSetMessageAnswer(IDNO);
        SelectName(h, 1);
        Press(h, CAutoPlayDlg::IDC_DELETE);
        UINT nType = 0;
        EXPECT_EQ(LastMessage(&nType), "是否確定刪除檔案");
        // The mask removes the icon and default-button bits, leaving the button set to compare.
        EXPECT_EQ(nType & MB_TYPEMASK, (UINT)MB_YESNO);
        EXPECT_EQ(m_lists.GetCount(), 2);
        ovSetMessageAnswer(IDYES);
        // Selected again so that the second attempt does not depend on what the refused one left
        // selected.
        SelectName(h, 1);
        Press(h, CAutoPlayDlg::IDC_DELETE);
        EXPECT_EQ(m_lists.GetCount(), 1);
        EXPECT_EQ(SavedFile().find("午盤"), std::string::npos);
        EXPECT_EQ(Names(h), (std::vector<std::string>{"ok"}));
        // Restores the fixture's answer, so that a later message in this script is not answered
        // with Yes.
        ovSetMessageAnswer(IDOK);

        // Menu 11: one column, kept for the next dialog.
        HWND hList = ::GetDlgItem(h, CAutoPlayDlg::IDC_LISTS);
        EXPECT_EQ(::GetWindowLongA(hList, GWL_STYLE) & LVS_TYPEMASK, LVS_LIST);
        ::SendMessageA(h, WM_COMMAND, CAutoPlayDlg::ID_SHOW_COLUMN, 0);
        // The style changes on the same window, so hList stays valid, and the checks that follow
        // make sure the rows and the selection survive the switch.
        EXPECT_EQ(::GetWindowLongA(hList, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
        EXPECT_EQ(Names(h), (std::vector<std::string>{"ok"}));
        EXPECT_EQ(SelectedName(h), 0);
    });
    EXPECT_EQ(CAutoPlayDlg::GetViewMode(), 1);
    // A new dialog object has to start in the column view left by the first, which shows that the
    // mode is not kept in the dialog itself.
    CTestAutoPlayDlg dlgAgain(&m_lists, 1, NULL);
    Run(dlgAgain, [&](HWND h) {
        HWND hList = ::GetDlgItem(h, CAutoPlayDlg::IDC_LISTS);
        EXPECT_EQ(::GetWindowLongA(hList, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
        ::SendMessageA(h, WM_COMMAND, CAutoPlayDlg::ID_SHOW_LIST, 0);
        EXPECT_EQ(::GetWindowLongA(hList, GWL_STYLE) & LVS_TYPEMASK, LVS_LIST);
    });
}

// The picture index of a command in a toolbar resource (RT_TOOLBAR: version, width, height,
// count, the commands); -1 when absent.
int ToolbarImageOf(UINT nToolbar, UINT nCommand)
{
    // A null module means the running executable, so the toolbar has to be linked into the test
    // program itself.
    HRSRC hRes = ::FindResourceA(NULL, MAKEINTRESOURCEA(nToolbar), MAKEINTRESOURCEA(241));
    HGLOBAL hData = hRes != NULL ? ::LoadResource(NULL, hRes) : NULL;
    const WORD* p = hData != NULL ? (const WORD*)::LockResource(hData) : NULL;
    if (p == NULL)
        return -1;
    int nImage = 0;
    for (int i = 0; i < p[3]; ++i)
    {
        if (p[4 + i] == nCommand)
            return nImage;
        // A zero entry is a separator and takes no picture, so position and picture index drift
        // apart. For the commands 10, 0, 20 the last is at position 2 but has picture 1.
        if (p[4 + i] != 0)
            ++nImage;
    }
    return -1;
}

TEST_F(AutoPlayDialogsTest, OpenStoresThePlayIndexOfTheOwner)
{
    for (const char* name : {"早盤", "午盤"})
    {
        CAutoPlayList* pList = new CAutoPlayList(name, CAutoPlayList::NewID());
        pList->AddItem(CAutoPlayItem("a", "page://a", 5));
        ASSERT_TRUE(m_lists.Add(pList));
    }
    std::vector<std::string> names;
    std::vector<int> images;
    // The 3 is the owner under which the chosen play index is stored; the checks after the run
    // read it back with GetPlayIndex(3).
    CTestAutoPlayDlg dlg(&m_lists, 3, NULL);
    EXPECT_EQ(Run(dlg, [&](HWND h) {
                  names = Names(h);
                  HWND hList = ::GetDlgItem(h, CAutoPlayDlg::IDC_LISTS);
                  for (int i = 0; i < (int)::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0); ++i)
                  {
                      LVITEMA item = {};
                      item.mask = LVIF_IMAGE;
                      item.iItem = i;
                      ::SendMessageA(hList, LVM_GETITEMA, 0, (LPARAM)&item);
                      images.push_back(item.iImage);
                  }
                  // The first list is selected on opening, which is why OK is enabled before the
                  // script selects anything.
                  EXPECT_EQ(SelectedName(h), 0);
                  EXPECT_TRUE(IsEnabled(h, IDOK));
                  SelectName(h, 1);
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_EQ(names, (std::vector<std::string>{"早盤", "午盤"}));
    // Both lists must show the same picture, looked up in the toolbar resource so that the test
    // holds when the buttons are reordered.
    EXPECT_EQ(images, (std::vector<int>(2, ToolbarImageOf(1001, 6017)))) << "the auto-play command's picture";
    EXPECT_EQ(m_lists.GetPlayIndex(3), 1);
    // Another owner must not be affected by the choice; -1 means that nothing was stored.
    EXPECT_EQ(m_lists.GetPlayIndex(4), -1);

    // With no list to play, OK is off, and pressing it anyway must neither return IDOK nor store
    // an index.
    CAutoPlayCollection empty;
    CTestAutoPlayDlg dlgEmpty(&empty, 3, NULL);
    EXPECT_EQ(Run(dlgEmpty, [&](HWND h) {
                  EXPECT_FALSE(IsEnabled(h, IDOK));
                  Press(h, IDOK);
              }),
              IDCANCEL);
    EXPECT_EQ(empty.GetPlayIndex(3), -1);
}

}  // namespace
