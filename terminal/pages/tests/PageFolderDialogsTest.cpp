// The page dialogs over the user's folders (open page 202, add to favourites 205, organise
// favourites 211, export pages 213) and the news bar's settings 460, each run modally and driven through its controls' messages.
#include "AddFavoriteDlg.h"
#include "ExportPagesDlg.h"
#include "NewsBarSettingsDlg.h"
#include "OpenPageDlg.h"
#include "OrganizeFavoritesDlg.h"
#include "PageArea.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <typeinfo>

#include <commctrl.h>
#include <ovCommon.h>

#include "AppFolders.h"
#include "AutoPlayList.h"
#include "ColorSet.h"
#include "QuickPageStore.h"
#include "DialogSeparator.h"
#include "DibCanvas.h"
#include "LayoutFile.h"
#include "MenuIconButton.h"
#include "NewPageDlg.h"
#include "QuickPageDlg.h"
#include "QuickPageListDlg.h"
#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "DialogClicks.h"
#include "TestPump.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kList = 1201, kUp = 1101, kName = 1121;

// The folder list of the dialog (folders shown as "[name]").
COVFolderListCtrl* FolderList(HWND hDlg)
{
    return dynamic_cast<COVFolderListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(hDlg, kList)));
}

std::vector<std::string> ListTexts(HWND hDlg)
{
    std::vector<std::string> texts;
    COVFolderListCtrl* pList = FolderList(hDlg);
    if (pList == nullptr)
    {
        // a list box (the page cycle's dialog)
        HWND hList = ::GetDlgItem(hDlg, kList);
        const int nCount = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < nCount; i++)
        {
            char buf[MAX_PATH] = "";
            ::SendMessageA(hList, LB_GETTEXT, i, (LPARAM)buf);
            texts.push_back(buf);
        }
        return texts;
    }
    for (int i = 0; i < pList->GetItemCount(); i++)
    {
        CString strPath, strName;
        BOOL bFolder = FALSE;
        pList->GetItemInfo(i, strPath, strName, bFolder);
        texts.push_back(bFolder ? "[" + std::string(strName) + "]" : std::string(strName));
    }
    return texts;
}

int IndexOf(HWND hDlg, const char* pszText)
{
    const std::vector<std::string> texts = ListTexts(hDlg);
    for (size_t i = 0; i < texts.size(); i++)
        if (texts[i] == pszText)
            return (int)i;
    return -1;
}

// Selects the item of that text (added to the selection of a multiple-selection list); the
// list tells the dialog.
void Select(HWND hDlg, const char* pszText)
{
    const int nIndex = IndexOf(hDlg, pszText);
    ASSERT_GE(nIndex, 0) << pszText;
    if (FolderList(hDlg) == nullptr)
    {
        HWND hList = ::GetDlgItem(hDlg, kList);
        ::SendMessageA(hList, LB_SETCURSEL, nIndex, 0);
        ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(kList, LBN_SELCHANGE), (LPARAM)hList);
        return;
    }
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(::GetDlgItem(hDlg, kList), LVM_SETITEMSTATE, nIndex, (LPARAM)&item);
}

// The list's double click on the item.
void DoubleClick(HWND hDlg, const char* pszText)
{
    Select(hDlg, pszText);
    NMITEMACTIVATE nm = {};
    nm.hdr.hwndFrom = ::GetDlgItem(hDlg, kList);
    nm.hdr.idFrom = kList;
    nm.hdr.code = NM_DBLCLK;
    nm.iItem = IndexOf(hDlg, pszText);
    ::SendMessageA(hDlg, WM_NOTIFY, kList, (LPARAM)&nm);
}

// The dialog's result, run with the script on it.
template <class TDlg>
INT_PTR RunScripted(TDlg& dlg, LPCSTR pszTitle, const std::function<void(HWND)>& script)
{
    INT_PTR nResult = -1;
    RunDialogScript(pszTitle, [&] { nResult = dlg.DoModal(); }, script);
    return nResult;
}

class PageFolderDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        for (const char* sub : {"root", "root\\User", "root\\User\\Recent", "root\\User\\Page", "root\\User\\Page\\sub",
                                "root\\User\\Favorite", "root\\User\\Favorite\\web"})
            ::CreateDirectoryA(m_folder.File(sub).c_str(), NULL);
        for (const char* file : {"root\\User\\Page\\a.ovp", "root\\User\\Page\\b.ovp", "root\\User\\Page\\c.ovp",
                                 "root\\User\\Page\\note.txt", "root\\User\\Page\\sub\\深.ovp",
                                 "root\\User\\Favorite\\f.ovl", "root\\User\\Recent\\r.ovl"})
            ASSERT_TRUE(m_folder.Write(file, "x"));
        COpenPageDlg::ResetRemembered();
        CSavePageAsDlg::ResetRemembered();
        CNewPageDlg::ResetRemembered();
        CSaveStyleDlg::ResetRemembered();
        CQuickPageDlg::ResetRemembered();
        CExportPagesDlg::ResetRemembered();
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        GetAppFolders().SetRootPath(m_strOldRoot);
    }
    std::string Root(const char* pszSub) const { return m_folder.File((std::string("root\\") + pszSub).c_str()); }
    static std::string LastMessage()
    {
        OVMessageRecord record;
        const int nCount = ovGetMessageCount();
        return nCount > 0 && ovGetMessage(nCount - 1, &record) ? (LPCTSTR)record.strText : "";
    }

    CTestFolder m_folder{"ovkpagedlgs"};
    CString m_strOldRoot;
};

TEST(PageFolderDlg, RememberedFoldersOutsideTheRootGiveTheRoot)
{
    const struct
    {
        const char* pszFolder;
        const char* pszShown;
    } cases[] = {
        {"C:\\r\\User\\Page", "C:\\r\\User\\Page"},
        {"c:\\R\\user\\page\\sub", "c:\\R\\user\\page\\sub"},
        {"", "C:\\r\\User\\Page"},
        {"C:\\r\\User", "C:\\r\\User\\Page"},
        {"C:\\r\\User\\Page2", "C:\\r\\User\\Page"},
        {"C:\\r\\User\\Page\\..\\..", "C:\\r\\User\\Page"},
        {"D:\\other", "C:\\r\\User\\Page"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CPageFolderDlg::FolderUnderRoot("C:\\r\\User\\Page", c.pszFolder), c.pszShown) << c.pszFolder;
}

// The custom pages at first: folders, then the pages by title; a folder is entered, a page is
// chosen, and the next opening shows the folder and kind shown last.
TEST_F(PageFolderDialogsTest, OpenPageEntersFoldersAndRemembersWhereItWas)
{
    std::vector<std::string> first, inside;
    bool bUpAtRoot = true, bOkWithout = true;
    COpenPageDlg dlg(NULL, FALSE);
    ASSERT_EQ(RunScripted(dlg, "開啟舊頁", [&](HWND h) {
                  first = ListTexts(h);
                  bUpAtRoot = IsEnabled(h, kUp);
                  bOkWithout = IsEnabled(h, IDOK);
                  // OK on a folder enters it and keeps the dialog
                  Select(h, "[sub]");
                  Press(h, IDOK);
                  inside = ListTexts(h);
                  DoubleClick(h, "深");
              }),
              IDOK);
    EXPECT_EQ(first, (std::vector<std::string>{"[sub]", "a", "b", "c"}));
    EXPECT_FALSE(bUpAtRoot);
    EXPECT_FALSE(bOkWithout);
    EXPECT_EQ(inside, (std::vector<std::string>{"深"}));
    EXPECT_EQ(std::string(dlg.GetPath()), Root("User\\Page\\sub\\深.ovp"));

    std::vector<std::string> again, favourites, recent, back;
    bool bUpInside = false;
    COpenPageDlg dlg2(NULL, FALSE);
    EXPECT_EQ(RunScripted(dlg2, "開啟舊頁", [&](HWND h) {
                  again = ListTexts(h);
                  bUpInside = IsEnabled(h, kUp);
                  Press(h, COpenPageDlg::IDC_FAVOURITES);
                  favourites = ListTexts(h);
                  Press(h, COpenPageDlg::IDC_RECENT);
                  recent = ListTexts(h);
                  Press(h, COpenPageDlg::IDC_CUSTOM);
                  back = ListTexts(h);
              }),
              IDCANCEL);
    EXPECT_EQ(again, inside);
    EXPECT_TRUE(bUpInside);
    EXPECT_EQ(favourites, (std::vector<std::string>{"[web]", "f"}));
    EXPECT_EQ(recent, (std::vector<std::string>{"r"}));
    EXPECT_EQ(back, inside);
    EXPECT_EQ(COpenPageDlg::GetRememberedKind(), COpenPageDlg::KindCustom);
}

TEST_F(PageFolderDialogsTest, CustomPagesOnlyDisablesTheOtherKinds)
{
    bool bRecent = true, bCustom = false, bFavourites = true;
    COpenPageDlg dlg(NULL, TRUE);
    RunScripted(dlg, "開啟舊頁", [&](HWND h) {
        bRecent = IsEnabled(h, COpenPageDlg::IDC_RECENT);
        bCustom = IsEnabled(h, COpenPageDlg::IDC_CUSTOM);
        bFavourites = IsEnabled(h, COpenPageDlg::IDC_FAVOURITES);
    });
    EXPECT_FALSE(bRecent);
    EXPECT_TRUE(bCustom);
    EXPECT_FALSE(bFavourites);
}

// A name with a full stop is refused with 35071; an existing link asks 35072 and No keeps the
// dialog; the link file's path is the folder shown, the name and ".ovl".
TEST_F(PageFolderDialogsTest, AddFavouriteChecksTheNameAndAsksBeforeReplacing)
{
    std::string afterBadName, afterNo;
    bool bOkEmpty = true, bStayed = false;
    CAddFavoriteDlg dlg("加權走勢", NULL);
    ASSERT_EQ(RunScripted(dlg, "加入我的最愛", [&](HWND h) {
                  char buf[64] = "";
                  ::GetDlgItemTextA(h, kName, buf, sizeof(buf));
                  EXPECT_STREQ(buf, "加權走勢");
                  ::SetDlgItemTextA(h, kName, "");
                  bOkEmpty = IsEnabled(h, IDOK);
                  ::SetDlgItemTextA(h, kName, "a.b");
                  Press(h, IDOK);
                  afterBadName = LastMessage();
                  ovSetMessageAnswer(IDNO);
                  ::SetDlgItemTextA(h, kName, "f");
                  Press(h, IDOK);
                  afterNo = LastMessage();
                  bStayed = ::IsWindow(h) && dlg.GetPath().IsEmpty();
                  DoubleClick(h, "[web]");
                  ::SetDlgItemTextA(h, kName, "  新的  ");
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_FALSE(bOkEmpty);
    EXPECT_EQ(afterBadName, "檔案名稱格式不正確");
    EXPECT_EQ(afterNo, "f已經存在。你要取代它嗎？");
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(std::string(dlg.GetPath()), Root("User\\Favorite\\web\\新的.ovl"));
}

// Box 1181 turns the number on; the ticked number is given to the link file's path.
TEST_F(PageFolderDialogsTest, AddFavouriteGivesTheTickedQuickPageNumber)
{
    GetQuickPageStore().SetUserPage(500, "C:\\taken.ovp");
    std::string strStart;
    bool bOffAtStart = false, bOnWhenTicked = false;
    CAddFavoriteDlg dlg("", NULL);
    ASSERT_EQ(RunScripted(dlg, "加入我的最愛", [&](HWND h) {
                  char buf[16] = "";
                  ::GetDlgItemTextA(h, 1122, buf, sizeof(buf));
                  strStart = buf;
                  bOffAtStart = !IsEnabled(h, 1122);
                  ::SendMessageA(::GetDlgItem(h, 1181), BM_CLICK, 0, 0);
                  bOnWhenTicked = IsEnabled(h, 1122);
                  ::SetDlgItemTextA(h, 1122, "801");
                  ::SetDlgItemTextA(h, kName, "號");
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_EQ(strStart, "501");
    EXPECT_TRUE(bOffAtStart);
    EXPECT_TRUE(bOnWhenTicked);
    EXPECT_EQ(dlg.GetPageCode(), 801);
    CString strAddress, strName;
    ASSERT_TRUE(GetQuickPageStore().Get(801, strAddress, strName));
    EXPECT_EQ(std::string((LPCTSTR)strAddress), Root("User\\Favorite\\號.ovl"));
    GetQuickPageStore().SetUserPage(500, "");
    GetQuickPageStore().SetUserPage(801, "");
}

TEST_F(PageFolderDialogsTest, OrganiseFavouritesWalksTheFolderAndCloses)
{
    std::vector<std::string> first, inside;
    bool bUp = false;
    COrganizeFavoritesDlg dlg(NULL);
    EXPECT_EQ(RunScripted(dlg, "組織我的最愛", [&](HWND h) {
                  first = ListTexts(h);
                  Select(h, "[web]");
                  Press(h, IDOK);   // "完成(&K)" on a folder enters it
                  inside = ListTexts(h);
                  bUp = IsEnabled(h, kUp);
                  Press(h, kUp);
                  // up again selects the folder left: cleared, OK closes
                  LVITEMA none = {};
                  none.stateMask = LVIS_SELECTED;
                  ::SendMessageA(::GetDlgItem(h, kList), LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&none);
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_EQ(first, (std::vector<std::string>{"[web]", "f"}));
    EXPECT_TRUE(inside.empty());
    EXPECT_TRUE(bUp);
}

// Three pages: the package is named after the last; No at 35078 keeps the dialog, Yes creates
// the folders ("//" read as "\") while the package path keeps the typed location; each chosen
// file once.
TEST_F(PageFolderDialogsTest, ExportNamesThePackageAfterTheLastPageAndCreatesTheLocation)
{
    const std::string location = m_folder.File("out//deep");
    std::string asked;
    bool bStayed = false;
    CExportPagesDlg dlg(NULL);
    ASSERT_EQ(RunScripted(dlg, "匯出頁面", [&](HWND h) {
                  char buf[MAX_PATH] = "";
                  ::GetDlgItemTextA(h, CExportPagesDlg::IDC_LOCATION, buf, sizeof(buf));
                  EXPECT_EQ(std::string(buf), Root("User\\Page"));
                  for (const char* name : {"a", "b", "c"})
                      Select(h, name);
                  ::SetDlgItemTextA(h, CExportPagesDlg::IDC_LOCATION, location.c_str());
                  ovSetMessageAnswer(IDNO);
                  Press(h, IDOK);
                  asked = LastMessage();
                  bStayed = ::IsWindow(h) != FALSE;
                  ovSetMessageAnswer(IDYES);
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_EQ(asked, "此 路徑/資料夾 不存在。\n是否要建立 路徑/資料夾 。");
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(std::string(dlg.GetPackagePath()), location + "\\c.ovo");
    EXPECT_TRUE(m_folder.Exists("out\\deep"));
    CStringArray files;
    dlg.GetFiles(files);
    ASSERT_EQ(files.GetSize(), 3);
    EXPECT_EQ(std::string(files[0]), Root("User\\Page\\a.ovp"));
    EXPECT_EQ(std::string(files[1]), Root("User\\Page\\b.ovp"));
    EXPECT_EQ(std::string(files[2]), Root("User\\Page\\c.ovp"));
}

TEST_F(PageFolderDialogsTest, ExportTakesFoldersAndFavourites)
{
    CExportPagesDlg dlg(NULL);
    ASSERT_EQ(RunScripted(dlg, "匯出頁面", [&](HWND h) {
                  EXPECT_FALSE(IsEnabled(h, IDOK));
                  Press(h, CExportPagesDlg::IDC_FAVOURITES);
                  EXPECT_EQ(ListTexts(h), (std::vector<std::string>{"[web]", "f"}));
                  Select(h, "[web]");
                  Select(h, "f");
                  Press(h, IDOK);
              }),
              IDOK);
    CStringArray files;
    dlg.GetFiles(files);
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_EQ(std::string(files[0]), Root("User\\Favorite\\web"));
    EXPECT_EQ(std::string(files[1]), Root("User\\Favorite\\f.ovl"));
    EXPECT_EQ(std::string(dlg.GetPackagePath()), Root("User\\Page") + "\\f.ovo");
}

// "開啟(&O)" makes the selected list the owner's; without lists it stays disabled.
// The display menu's choice: a missing value reads as 0; 10011 in the open page dialog writes
// "DisplayStyle" = 1 under the machine key, 10010 writes 0; the export dialog's choice is its own.
TEST_F(PageFolderDialogsTest, DisplayChoiceIsStoredUnderTheMachineKey)
{
    CTestAppRegistry registry;
    const std::string strKey = "Software\\" + registry.Company() + "\\VIVEDUR\\OVKTALOR\\Settings";
    auto stored = [&strKey]() -> long {
        DWORD dw = 0, cb = sizeof(dw);
        if (RegGetValueA(HKEY_LOCAL_MACHINE, strKey.c_str(), "DisplayStyle", RRF_RT_REG_DWORD, NULL, &dw, &cb) != ERROR_SUCCESS)
            return -1;
        return (long)dw;
    };
    EXPECT_EQ(stored(), -1);
    EXPECT_EQ(CPageFolderDlg::ReadDisplayChoice(), 0);

    COpenPageDlg open(NULL, FALSE);
    int nStyleBefore = -1, nStyleAfter = -1;
    bool bArrowButton = false;
    RunScripted(open, "開啟舊頁", [&](HWND h) {
        bArrowButton = open.GetDisplayButton().GetSafeHwnd() == ::GetDlgItem(h, 1108);
        nStyleBefore = open.GetDisplayStyle();
        ::SendMessageA(h, WM_COMMAND, CPageFolderDlg::ID_DISPLAY_SINGLE, 0);
        nStyleAfter = open.GetDisplayStyle();
        Press(h, IDCANCEL);
    });
    EXPECT_TRUE(bArrowButton);
    EXPECT_EQ(nStyleBefore, 1);
    EXPECT_EQ(nStyleAfter, 4);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(CPageFolderDlg::ReadDisplayChoice(), 1);

    // the next dialog starts with the stored choice; 10010 stores 0
    CAddFavoriteDlg add("", NULL);
    RunScripted(add, "加入我的最愛", [&](HWND h) {
        nStyleBefore = add.GetDisplayStyle();
        ::SendMessageA(h, WM_COMMAND, CPageFolderDlg::ID_DISPLAY_DEFAULT, 0);
        Press(h, IDCANCEL);
    });
    EXPECT_EQ(nStyleBefore, 4);
    EXPECT_EQ(stored(), 0);

    // export: the choice holds for the dialog only
    CExportPagesDlg exporter(NULL);
    RunScripted(exporter, "匯出頁面", [&](HWND h) {
        ::SendMessageA(h, WM_COMMAND, CPageFolderDlg::ID_DISPLAY_SINGLE, 0);
        nStyleAfter = exporter.GetDisplayStyle();
        Press(h, IDCANCEL);
    });
    EXPECT_EQ(nStyleAfter, 4);
    EXPECT_EQ(stored(), 0);
}

// The menu arrow: rows of 1, 3, 5 and 7 pixels in the window-text colour, centred in the
// button's rightmost 12 pixels, the single pixel at the vertical centre.
TEST(MenuIconButton, ArrowRowsAreCentredInTheRightTwelvePixels)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 100), NULL, 0));
    CMenuIconButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), &parent, 1105));
    button.SetStyle(COVIconButton::StyleFlat);   // no edges beside the arrow
    const int cx = 80, cy = 24;
    const COLORREF crText = ::GetSysColor(COLOR_WINDOWTEXT);
    CDibCanvas canvas(cx, cy, RGB(1, 2, 3));
    ASSERT_TRUE(canvas.IsValid());
    const RECT rc = {0, 0, cx, cy};
    button.Draw(canvas.Hdc(), rc);
    // the right 12 pixels: columns 68 to 79, centre column 74
    const int xTip = cx - 6, yTip = cy / 2;
    for (int nRow = 0; nRow < 4; ++nRow)
    {
        SCOPED_TRACE(nRow);
        const int y = yTip - nRow;
        int nFirst = -1, nLast = -1;
        for (int x = cx - 12; x < cx; ++x)
            if (canvas.Pixel(x, y) == crText)
            {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
            }
        EXPECT_EQ(nFirst, xTip - nRow);
        EXPECT_EQ(nLast, xTip + nRow);
        for (int x = nFirst; x <= nLast && nFirst >= 0; ++x)
            EXPECT_EQ(canvas.Pixel(x, y), crText) << x;
    }
    // nothing of the arrow below the tip or above the widest row
    for (int x = cx - 12; x < cx; ++x)
    {
        EXPECT_NE(canvas.Pixel(x, yTip + 1), crText) << x;
        EXPECT_NE(canvas.Pixel(x, yTip - 4), crText) << x;
    }
    ASSERT_NE(button.GetMenu(), (HMENU)NULL);
    button.DestroyWindow();
    parent.DestroyWindow();
}

// The headline count 1-10 and the two filter switches, edited on the dialog's copy.
TEST(NewsBarSettingsDlg, EditsACopyOfTheSettings)
{
    CNewsBarModeData settings;
    settings.SetRows(3);
    settings.SetFilterProvider(0);
    settings.SetFilterCat(1);
    CNewsBarSettingsDlg dlg;
    dlg.SetSettings(settings);
    std::string shown;
    int nCount = 0;
    ASSERT_EQ(RunScripted(dlg, "設定新聞列", [&](HWND h) {
                  HWND hCombo = ::GetDlgItem(h, CNewsBarSettingsDlg::IDC_ROWS);
                  nCount = (int)::SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
                  char buf[16] = "";
                  ::SendMessageA(hCombo, CB_GETLBTEXT, ::SendMessageA(hCombo, CB_GETCURSEL, 0, 0), (LPARAM)buf);
                  shown = buf;
                  EXPECT_FALSE(::IsDlgButtonChecked(h, CNewsBarSettingsDlg::IDC_FILTER_PROVIDER));
                  EXPECT_TRUE(::IsDlgButtonChecked(h, CNewsBarSettingsDlg::IDC_FILTER_CAT));
                  ::SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
                  // No category can be chosen here: the category filter is switched off.
                  ::CheckDlgButton(h, CNewsBarSettingsDlg::IDC_FILTER_CAT, BST_UNCHECKED);
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_EQ(nCount, 10);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(settings.GetRows(), 3);   // the caller's object is untouched
    CNewsBarModeData edited;
    dlg.GetSettings(edited);
    EXPECT_EQ(edited.GetRows(), 1);
    EXPECT_EQ(edited.GetFilterProvider(), 0);
    EXPECT_EQ(edited.GetFilterCat(), 0);
}

} // namespace

namespace {

int ListSelect(HWND hList, int nIndex, BOOL bSelect)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = bSelect ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    return (int)::SendMessageA(hList, LVM_SETITEMSTATE, nIndex, (LPARAM)&item);
}

std::string ItemText(HWND hList, int nRow, int nColumn)
{
    char buf[MAX_PATH] = "";
    LVITEMA item = {};
    item.iSubItem = nColumn;
    item.pszText = buf;
    item.cchTextMax = sizeof(buf);
    ::SendMessageA(hList, LVM_GETITEMTEXTA, nRow, (LPARAM)&item);
    return buf;
}

CRect ChildRect(HWND hDlg, int nId)
{
    CRect rc;
    HWND hItem = ::GetDlgItem(hDlg, nId);
    if (hItem == NULL)
    {
        // what the dialog held when a control was not found (a failure that comes only now and then)
        char szTitle[128] = "";
        ::GetWindowTextA(hDlg, szTitle, sizeof(szTitle));
        fprintf(stderr, "ChildRect %d: not in dialog %p \"%s\" (visible %d, alive %d)\n", nId, (void*)hDlg, szTitle,
                ::IsWindowVisible(hDlg), ::IsWindow(hDlg));
        for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            char szClass[64] = "";
            ::GetClassNameA(h, szClass, sizeof(szClass));
            fprintf(stderr, "  child %p id %ld class %s parent %p\n", (void*)h, (long)::GetWindowLongPtrA(h, GWLP_ID),
                    szClass, (void*)::GetParent(h));
        }
    }
    ::GetWindowRect(hItem, &rc);
    ::MapWindowPoints(NULL, hDlg, (POINT*)&rc, 2);
    return rc;
}

} // namespace

// The tool buttons: in the custom pages 1103 makes a folder, 1104 renames the selection in
// place, 1102 deletes it after the list's question; in the recent pages only delete works, and
// deleting the last item leaves OK disabled.
TEST_F(PageFolderDialogsTest, OpenPageToolButtonsDeleteCreateAndRename)
{
    bool bRenameEdit = false, bRecentNew = true, bRecentRename = true, bRecentDelete = false, bOkAfter = true;
    std::vector<std::string> afterNew, afterRename, recentAfter;
    COpenPageDlg dlg(NULL, FALSE);
    RunScripted(dlg, "開啟舊頁", [&](HWND h) {
        EXPECT_FALSE(IsEnabled(h, 1102));   // nothing selected
        EXPECT_TRUE(IsEnabled(h, 1103));
        Press(h, 1103);
        HWND hList = ::GetDlgItem(h, kList);
        // the new folder's name is being edited
        HWND hEdit = (HWND)::SendMessageA(hList, LVM_GETEDITCONTROL, 0, 0);
        if (hEdit != NULL)
            ::SendMessageA(hList, LVM_CANCELEDITLABEL, 0, 0);
        afterNew = ListTexts(h);
        Select(h, "b");
        EXPECT_TRUE(IsEnabled(h, 1102));
        EXPECT_TRUE(IsEnabled(h, 1104));
        Press(h, 1104);
        hEdit = (HWND)::SendMessageA(hList, LVM_GETEDITCONTROL, 0, 0);
        bRenameEdit = hEdit != NULL;
        if (hEdit != NULL)
            ::SendMessageA(hList, LVM_CANCELEDITLABEL, 0, 0);
        FolderList(h)->RenameItem(IndexOf(h, "b"), "乙");
        afterRename = ListTexts(h);
        Select(h, "c");
        Press(h, 1102);
        Press(h, COpenPageDlg::IDC_RECENT);
        Select(h, "r");
        bRecentNew = IsEnabled(h, 1103);
        bRecentRename = IsEnabled(h, 1104);
        bRecentDelete = IsEnabled(h, 1102);
        Press(h, 1104);   // does nothing here
        Press(h, 1102);
        recentAfter = ListTexts(h);
        bOkAfter = IsEnabled(h, IDOK);
    });
    EXPECT_EQ(afterNew, (std::vector<std::string>{"[sub]", "[新資料夾]", "a", "b", "c"}));
    EXPECT_TRUE(bRenameEdit);
    EXPECT_EQ(afterRename, (std::vector<std::string>{"[sub]", "[新資料夾]", "a", "c", "乙"}));
    EXPECT_TRUE(m_folder.Exists("root\\User\\Page\\乙.ovp"));
    EXPECT_FALSE(m_folder.Exists("root\\User\\Page\\c.ovp"));
    EXPECT_FALSE(bRecentNew);
    EXPECT_FALSE(bRecentRename);
    EXPECT_TRUE(bRecentDelete);
    EXPECT_TRUE(recentAfter.empty());
    EXPECT_FALSE(m_folder.Exists("root\\User\\Recent\\r.ovl"));
    EXPECT_FALSE(bOkAfter);
}

// Alt+I cycles recent, custom, favourites even when custom pages only disables two of them.
TEST_F(PageFolderDialogsTest, AltICyclesTheKindsEvenForCustomPagesOnly)
{
    std::vector<int> kinds;
    std::vector<std::vector<std::string>> lists;
    COpenPageDlg dlg(NULL, TRUE);
    RunScripted(dlg, "開啟舊頁", [&](HWND h) {
        for (int i = 0; i < 3; i++)
        {
            MSG msg = {h, WM_SYSKEYDOWN, 'I', 0};
            EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
            kinds.push_back(COpenPageDlg::GetRememberedKind());
            lists.push_back(ListTexts(h));
        }
    });
    EXPECT_EQ(kinds, (std::vector<int>{COpenPageDlg::KindFavourites, COpenPageDlg::KindRecent, COpenPageDlg::KindCustom}));
    EXPECT_EQ(lists[0], (std::vector<std::string>{"[web]", "f"}));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"r"}));
}

// The controls follow their anchors as the dialog grows, and the next opening takes the size
// it had when it closed.
TEST_F(PageFolderDialogsTest, OpenPageResizesByAnchorsAndKeepsItsSize)
{
    CRect list0, list1, ok0, ok1, up0, up1, folder0, folder1, rcClosed, rcNext;
    COpenPageDlg dlg(NULL, FALSE);
    RunScripted(dlg, "開啟舊頁", [&](HWND h) {
        list0 = ChildRect(h, kList);
        ok0 = ChildRect(h, IDOK);
        up0 = ChildRect(h, kUp);
        folder0 = ChildRect(h, COpenPageDlg::IDC_RECENT);
        CRect rc;
        ::GetWindowRect(h, &rc);
        ::SetWindowPos(h, NULL, 0, 0, rc.Width() + 80, rc.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
        list1 = ChildRect(h, kList);
        ok1 = ChildRect(h, IDOK);
        up1 = ChildRect(h, kUp);
        folder1 = ChildRect(h, COpenPageDlg::IDC_RECENT);
        ::GetWindowRect(h, &rcClosed);
    });
    EXPECT_EQ(list1, CRect(list0.left, list0.top, list0.right + 80, list0.bottom + 60));
    EXPECT_EQ(ok1, CRect(ok0.left + 80, ok0.top + 60, ok0.right + 80, ok0.bottom + 60));
    EXPECT_EQ(up1, CRect(up0.left + 80, up0.top, up0.right + 80, up0.bottom));
    EXPECT_EQ(folder1, folder0);
    COpenPageDlg next(NULL, FALSE);
    RunScripted(next, "開啟舊頁", [&](HWND h) { ::GetWindowRect(h, &rcNext); });
    EXPECT_EQ(rcNext.Size(), rcClosed.Size());
}

// Save page as, add to favourites and organise favourites move and stretch their controls by
// their anchors (fractions of the size change for left, top, right, bottom).
TEST_F(PageFolderDialogsTest, TheSaveAndFavouriteDialogsResizeByTheirAnchors)
{
    struct Anchor
    {
        int nId;
        float l, t, r, b;
    };
    const std::vector<Anchor> common = {{IDOK, 1, 1, 1, 1}, {kUp, 1, 0, 1, 0}, {1102, 1, 0, 1, 0}, {1103, 1, 0, 1, 0},
                                        {1104, 1, 0, 1, 0}, {kList, 0, 0, 1, 1}};
    const std::vector<Anchor> naming = {{IDCANCEL, 1, 1, 1, 1}, {1141, 0, 1, 0, 1}, {1181, 0, 1, 0, 1},
                                        {1122, 0, 1, 0, 1}, {1221, 0, 1, 0, 1}, {kName, 0, 1, 1, 1}};
    auto check = [&](HWND h, std::vector<Anchor> anchors) {
        std::vector<CRect> before;
        for (const Anchor& a : anchors)
            before.push_back(ChildRect(h, a.nId));
        CRect rc;
        ::GetWindowRect(h, &rc);
        const int dx = 60, dy = 40;
        ::SetWindowPos(h, NULL, 0, 0, rc.Width() + dx, rc.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        for (size_t i = 0; i < anchors.size(); ++i)
        {
            const Anchor& a = anchors[i];
            const CRect& b = before[i];
            const CRect want(b.left + (int)(a.l * dx), b.top + (int)(a.t * dy), b.right + (int)(a.r * dx),
                             b.bottom + (int)(a.b * dy));
            const CRect got = ChildRect(h, a.nId);
            EXPECT_TRUE(want == got) << a.nId << " from " << b.left << "," << b.top << "," << b.right << ","
                                     << b.bottom << " to " << got.left << "," << got.top << "," << got.right << ","
                                     << got.bottom;
        }
        // Back to its size: the next opening starts as the others expect.
        ::SetWindowPos(h, NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    };
    {
        SCOPED_TRACE("203");
        CSavePageAsDlg dlg(NULL);
        std::vector<Anchor> anchors = common;
        anchors.insert(anchors.end(), naming.begin(), naming.end());
        anchors.push_back({1105, 0, 0, 0, 0});
        anchors.push_back({1106, 1, 0, 1, 0});
        RunScripted(dlg, "另存新頁", [&](HWND h) { check(h, anchors); });
    }
    {
        SCOPED_TRACE("205");
        CAddFavoriteDlg dlg("", NULL);
        std::vector<Anchor> anchors = common;
        anchors.insert(anchors.end(), naming.begin(), naming.end());
        anchors.push_back({1105, 1, 0, 1, 0});
        RunScripted(dlg, "加入我的最愛", [&](HWND h) { check(h, anchors); });
    }
    {
        SCOPED_TRACE("211");
        COrganizeFavoritesDlg dlg(NULL);
        std::vector<Anchor> anchors = common;
        anchors.push_back({1105, 1, 0, 1, 0});
        anchors.push_back({1106, 1, 1, 1, 1});
        RunScripted(dlg, "組織我的最愛", [&](HWND h) { check(h, anchors); });
    }
}

// Export: delete, rename and new folder stay disabled and do nothing; F2 and Delete in the list
// change nothing.
TEST_F(PageFolderDialogsTest, ExportEditsNothing)
{
    CExportPagesDlg dlg(NULL);
    bool bEdit = true;
    std::vector<std::string> after;
    RunScripted(dlg, "匯出頁面", [&](HWND h) {
        Select(h, "a");
        for (int nId : {1102, 1103, 1104})
            EXPECT_FALSE(IsEnabled(h, nId)) << nId;
        for (int nId : {1102, 1103, 1104})
            Press(h, nId);
        HWND hList = ::GetDlgItem(h, kList);
        ::SendMessageA(hList, WM_KEYDOWN, VK_F2, 0);
        bEdit = ::SendMessageA(hList, LVM_GETEDITCONTROL, 0, 0) != 0;
        ::SendMessageA(hList, WM_KEYDOWN, VK_DELETE, 0);
        after = ListTexts(h);
    });
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(after, (std::vector<std::string>{"[sub]", "a", "b", "c"}));
    EXPECT_TRUE(m_folder.Exists("root\\User\\Page\\a.ovp"));
}

// New page 201: the system styles are the fifteen names of the string table; with them shown
// delete and rename stay disabled and do nothing; a style the store cannot load draws no
// picture and can still be chosen; it is looked up at the next opening, "Blank" is not.
TEST_F(PageFolderDialogsTest, NewPageOffersTheSystemStylesAndRemembersTheChoice)
{
    ::CreateDirectoryA(Root("System").c_str(), NULL);
    ::CreateDirectoryA(Root("System\\Layout").c_str(), NULL);
    ASSERT_TRUE(m_folder.Write("root\\System\\Layout\\keep.ovs", "x"));
    std::vector<std::string> names;
    int nPicture = -1;
    bool bDelete = true, bRename = true;
    CNewPageDlg dlg(NULL);
    ASSERT_EQ(RunScripted(dlg, "開啟新頁", [&](HWND h) {
                  names = ListTexts(h);
                  Select(h, "整頁");
                  bDelete = IsEnabled(h, 1102);
                  bRename = IsEnabled(h, 1104);
                  Press(h, 1102);
                  Press(h, 1104);
                  HDC hDC = ::CreateCompatibleDC(NULL);
                  OVFOLDERDRAWITEM draw = {IndexOf(h, "整頁"), hDC, {0, 0, 64, 48}};
                  nPicture = FolderList(h)->SendNotify(COVFolderListCtrl::NotifyDrawItem, (LPARAM)&draw);
                  ::DeleteDC(hDC);
                  Press(h, IDOK);
              }),
              IDOK);
    std::vector<std::string> expected = {"整頁", "2", "2_1", "3", "3_1", "3_2", "3_3", "3_4", "3_5", "4", "4_1", "5", "5_1", "5_2", "6"};
    std::sort(expected.begin(), expected.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(bDelete);
    EXPECT_FALSE(bRename);
    EXPECT_TRUE(m_folder.Exists("root\\System\\Layout\\keep.ovs"));
    EXPECT_EQ(nPicture, 0);
    EXPECT_EQ(std::string((LPCTSTR)dlg.GetTemplateName()), "整頁.ovs");
    EXPECT_TRUE(dlg.IsSystemStyle());

    // the next opening selects it; a blank page is remembered as "Blank", which is cleared
    std::string selected;
    CNewPageDlg again(NULL);
    ASSERT_EQ(RunScripted(again, "開啟新頁", [&](HWND h) {
                  CString strPath, strName;
                  BOOL bFolder = FALSE;
                  if (FolderList(h)->GetCurSelInfo(strPath, strName, bFolder))
                      selected = (LPCTSTR)strName;
                  Press(h, 1107);
              }),
              IDOK);
    EXPECT_EQ(selected, "整頁");
    EXPECT_EQ(std::string((LPCTSTR)again.GetTemplateName()), "Blank");
    EXPECT_EQ(std::string((LPCTSTR)CNewPageDlg::GetRememberedStyle()), "Blank");
    CNewPageDlg third(NULL);
    RunScripted(third, "開啟新頁", [](HWND) {});
    EXPECT_TRUE(CNewPageDlg::GetRememberedStyle().IsEmpty());
}

// My styles: the user's style files with their pictures; delete works there, and the result is
// the style's path.
TEST_F(PageFolderDialogsTest, NewPageMyStylesDrawTheirCells)
{
    ::CreateDirectoryA(Root("User\\Layout").c_str(), NULL);
    std::unique_ptr<CArea> pArea(CreatePageArea());
    SetSingleCell(*pArea, 400, 300);
    CString strText;
    ASSERT_TRUE(FormatLayoutText(*pArea, strText));
    ASSERT_TRUE(m_folder.Write("root\\User\\Layout\\一格.ovs", (LPCTSTR)strText));
    ASSERT_TRUE(m_folder.Write("root\\User\\Layout\\壞.ovs", "not a layout"));
    std::vector<std::string> names;
    int nGood = -1, nBad = -1;
    COLORREF crInside = 0, crEdge = 0;
    bool bDelete = false;
    CNewPageDlg dlg(NULL);
    ASSERT_EQ(RunScripted(dlg, "開啟新頁", [&](HWND h) {
                  Press(h, CNewPageDlg::IDC_MY_STYLES);
                  names = ListTexts(h);
                  CDibCanvas canvas(64, 48);
                  OVFOLDERDRAWITEM draw = {IndexOf(h, "一格"), canvas.Hdc(), {0, 0, 64, 48}};
                  nGood = FolderList(h)->SendNotify(COVFolderListCtrl::NotifyDrawItem, (LPARAM)&draw);
                  crInside = canvas.Pixel(32, 24);
                  crEdge = canvas.Pixel(0, 0);
                  draw.nIndex = IndexOf(h, "壞");
                  nBad = FolderList(h)->SendNotify(COVFolderListCtrl::NotifyDrawItem, (LPARAM)&draw);
                  Select(h, "壞");
                  bDelete = IsEnabled(h, 1102);
                  Press(h, 1102);
                  Select(h, "一格");
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_EQ(names, (std::vector<std::string>{"一格", "壞"}));
    EXPECT_EQ(nGood, 1);
    EXPECT_EQ(nBad, 0);
    EXPECT_NE(crInside, crEdge);
    EXPECT_TRUE(bDelete);
    EXPECT_FALSE(m_folder.Exists("root\\User\\Layout\\壞.ovs"));
    EXPECT_EQ(std::string((LPCTSTR)dlg.GetTemplateName()), Root("User\\Layout\\一格.ovs"));
    EXPECT_FALSE(dlg.IsSystemStyle());
}

// Quick numbers 206: with no row selected a page maps 500; a row showing a page is replaced;
// clearing several rows clears each and leaves 1102 disabled.
TEST_F(PageFolderDialogsTest, QuickPageNumbersAreMappedAndCleared)
{
    CQuickPageStore& store = GetQuickPageStore();
    store.SetUserPage(510, "C:\\p\\十.ovp");
    store.SetUserPage(511, "C:\\p\\十一.ovp");
    auto choose = [](const char* pszPage) {
        AnswerThreadDialog("開啟舊頁", [pszPage](HWND h2) {
            Select(h2, pszPage);
            Press(h2, IDOK);
        });
    };
    std::string row0First, row0Second;
    int nAfterFirst = -1, nAfterSecond = -1;
    bool bClearOn = false, bClearAfter = true, bClearAtStart = true;
    std::vector<std::string> cleared;
    CQuickPageDlg dlg(NULL);
    ASSERT_EQ(RunScripted(dlg, "快捷頁碼維護", [&](HWND h) {
                  HWND hList = ::GetDlgItem(h, kList);
                  EXPECT_EQ(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0), 500);
                  EXPECT_EQ(ItemText(hList, 10, 1), "十");
                  EXPECT_EQ(dlg.GetAssignedCount(), 2);
                  bClearAtStart = IsEnabled(h, 1102);
                  ListSelect(hList, -1, FALSE);
                  choose("a");
                  Press(h, 1101);
                  row0First = ItemText(hList, 0, 1);
                  nAfterFirst = dlg.GetAssignedCount();
                  ListSelect(hList, 0, TRUE);
                  choose("b");
                  Press(h, 1101);
                  row0Second = ItemText(hList, 0, 1);
                  nAfterSecond = dlg.GetAssignedCount();
                  bClearOn = IsEnabled(h, 1102);
                  for (int nRow : {10, 11})
                      ListSelect(hList, nRow, TRUE);
                  Press(h, 1102);
                  for (int nRow : {0, 10, 11})
                      cleared.push_back(ItemText(hList, nRow, 1));
                  bClearAfter = IsEnabled(h, 1102);
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_FALSE(bClearAtStart);
    EXPECT_EQ(row0First, "a");
    EXPECT_EQ(nAfterFirst, 3);
    EXPECT_EQ(row0Second, "b");
    EXPECT_EQ(nAfterSecond, 4);
    EXPECT_TRUE(bClearOn);
    EXPECT_EQ(cleared, (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(bClearAfter);
    EXPECT_TRUE(dlg.IsModified());
    for (int n : {500, 510, 511})
        EXPECT_FALSE(store.HasPage(n)) << n;
}

// A click on a row with a page enables 1102, on an empty row disables it.
TEST_F(PageFolderDialogsTest, QuickPageClearFollowsTheClickedRow)
{
    GetQuickPageStore().SetUserPage(503, "C:\\p\\三.ovp");
    std::vector<bool> enabled;
    CQuickPageDlg dlg(NULL);
    RunScripted(dlg, "快捷頁碼維護", [&](HWND h) {
        for (int nRow : {3, 4, 3})
        {
            NMITEMACTIVATE nm = {};
            nm.hdr.hwndFrom = ::GetDlgItem(h, kList);
            nm.hdr.idFrom = kList;
            nm.hdr.code = NM_CLICK;
            nm.iItem = nRow;
            ::SendMessageA(h, WM_NOTIFY, kList, (LPARAM)&nm);
            enabled.push_back(IsEnabled(h, 1102));
        }
    });
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(dlg.IsModified());
    GetQuickPageStore().SetUserPage(503, "");
}

// The overview 209: 0 and 1 in the first row, 998 and 999 in the last, names made safe for
// HTML; the dialog shows that page and 1101 asks the control to print it.
TEST_F(PageFolderDialogsTest, QuickPageOverviewListsEveryNumber)
{
    CQuickPageStore& store = GetQuickPageStore();
    store.SetMenuPage(1, "C:\\m.ovp", "選單<1>");
    store.SetUserPage(999, "C:\\p\\A&B.ovp");
    const CString strPage = CQuickPageListDlg::BuildPage(store, "新細明體", 9);
    const std::string page = (LPCTSTR)strPage;
    EXPECT_EQ(page.find("<STYLE type=\"text/css\">\n <!--BODY{\n FONT-FAMILY: 新細明體;\nFONT-SIZE: 9pt;\n"), 0u);
    const size_t nTable = page.find("<Table width=\"100%\" border=\"1\" cellpadding=2 cellspacing=2>");
    ASSERT_NE(nTable, std::string::npos);
    EXPECT_NE(page.find("<tr><td width=\"12%\">快捷頁碼</td><td width=\"24%\">對應頁面名稱</td>"), std::string::npos);
    EXPECT_NE(page.find("</tr><tr><td>0</td><td>&nbsp;</td><td>1</td><td>選單&lt;1&gt;</td></tr>"), std::string::npos);
    const std::string last = "<tr><td>998</td><td>&nbsp;</td><td>999</td><td>A&amp;B</td></tr></Table></body></html>";
    ASSERT_GE(page.size(), last.size());
    EXPECT_EQ(page.substr(page.size() - last.size()), last);
    EXPECT_EQ(CQuickPageListDlg::MakeHtmlSafe("a&\"<>"), CString("a&amp;&quot;&lt;&gt;"));

    CString strShown, strHeader, strFooter;
    int nPrints = -1;
    CQuickPageListDlg dlg(NULL);
    EXPECT_EQ(RunScripted(dlg, "快捷頁碼一覽表", [&](HWND h) {
                  strShown = dlg.GetHtmlCtrl().GetHtml();
                  Press(h, 1101);
                  nPrints = dlg.GetHtmlCtrl().GetPrintCount();
                  strHeader = dlg.GetHtmlCtrl().GetPrintHeader();
                  strFooter = dlg.GetHtmlCtrl().GetPrintFooter();
                  Press(h, 1102);
              }),
              IDCANCEL);
    EXPECT_NE(strShown.Find("A&amp;B"), -1);
    EXPECT_NE(strShown.Find("<html><body><Table"), -1);
    EXPECT_EQ(nPrints, 1);
    EXPECT_NE(dlg.GetPrintFooter().Find("&d"), -1);
    // The print carries the header with the page numbers and the footer with date and time.
    EXPECT_NE(strHeader.Find("&b 第&p頁,共&P頁"), -1) << (LPCSTR)strHeader;
    EXPECT_EQ(strFooter, CString("&b &d &t"));
    store.SetMenuPage(1, "", "");
    store.SetUserPage(999, "");
}

namespace {
// The export dialog with its lines painted into a canvas.
class CExportProbe : public CExportPagesDlg
{
public:
    using CExportPagesDlg::CExportPagesDlg;
    using CExportPagesDlg::PaintSeparators;
};
} // namespace

// Export: the etched lines above the location and above the buttons run from their hidden
// placeholders to 7 dialog units short of the right edge.
TEST_F(PageFolderDialogsTest, ExportDrawsItsTwoSeparatorLines)
{
    CExportProbe dlg(NULL);
    std::vector<std::pair<CRect, bool>> lines;
    std::vector<COLORREF> shadow, light, beyond;
    RunScripted(dlg, "匯出頁面", [&](HWND h) {
        CRect rcClient, rcUnits(0, 0, 7, 1);
        ::GetClientRect(h, &rcClient);
        ::MapDialogRect(h, &rcUnits);
        CDibCanvas canvas(rcClient.Width(), rcClient.Height());
        canvas.Fill(RGB(1, 2, 3));
        dlg.PaintSeparators(canvas.DC());
        for (UINT nID : {1146u, 1147u})
        {
            CRect rc;
            const bool bFound = GetDialogSeparatorRect(&dlg, nID, rc) != FALSE;
            lines.push_back({rc, ::IsWindowVisible(::GetDlgItem(h, nID)) != FALSE});
            if (!bFound)
                continue;
            EXPECT_EQ(rcClient.right - rcUnits.right, rc.right);
            shadow.push_back(canvas.Pixel(rc.left + 1, rc.top));
            light.push_back(canvas.Pixel(rc.right - 1, rc.top + 1));
            beyond.push_back(canvas.Pixel(rc.right + 1, rc.top));
        }
    });
    ASSERT_EQ(2u, lines.size());
    for (const auto& line : lines)
    {
        EXPECT_FALSE(line.first.IsRectEmpty());
        EXPECT_FALSE(line.second) << "the placeholder is hidden";
    }
    EXPECT_LT(lines[0].first.top, lines[1].first.top);
    EXPECT_EQ(std::vector<COLORREF>(2, ::GetSysColor(COLOR_BTNSHADOW)), shadow);
    EXPECT_EQ(std::vector<COLORREF>(2, ::GetSysColor(COLOR_BTNHIGHLIGHT)), light);
    EXPECT_EQ(std::vector<COLORREF>(2, RGB(1, 2, 3)), beyond);
}

namespace {

// The pixels of a picture cell of a bitmap resource that are not the mask grey, as offsets
// and colours.
struct CPicturePixel
{
    int x, y;
    COLORREF clr;
};
std::vector<CPicturePixel> PicturePixels(UINT nBitmap, int nSize, int nIndex)
{
    std::vector<CPicturePixel> pixels;
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(nBitmap), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (hBitmap == NULL)
        return pixels;
    CDibCanvas cell(nSize, nSize);
    HDC hMem = ::CreateCompatibleDC(cell.Hdc());
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(cell.Hdc(), 0, 0, nSize, nSize, hMem, nIndex * nSize, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hBitmap);
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
            if (cell.Pixel(x, y) != RGB(192, 192, 192))
                pixels.push_back({x, y, cell.Pixel(x, y)});
    return pixels;
}

// How the button shows the picture with its top-left corner at (x, y): "colours" when every
// picture pixel is there in its colour, "embossed" when every one is in the shadow grey or the
// light copy, else "missing".
std::string PictureShown(COVIconButton& button, const std::vector<CPicturePixel>& pixels, int x, int y)
{
    CRect rc;
    button.GetClientRect(&rc);
    CDibCanvas dib(rc.Width(), rc.Height());
    CDC dc;
    dc.Attach(dib.Hdc());
    button.Printing(&dc);
    dc.Detach();
    if (pixels.empty())
        return "no picture";
    int nSame = 0, nEmbossed = 0;
    for (const CPicturePixel& p : pixels)
    {
        const COLORREF clr = dib.Pixel(x + p.x, y + p.y);
        nSame += clr == p.clr ? 1 : 0;
        nEmbossed += clr == COVIconButton::GetPartColor(COVIconButton::PartShadow) ||
                             clr == COVIconButton::GetPartColor(COVIconButton::PartLight)
                         ? 1
                         : 0;
    }
    if (nSame == (int)pixels.size())
        return "colours";
    if (nEmbossed == (int)pixels.size() && nSame < (int)pixels.size() / 2)
        return "embossed";
    return "missing";
}

struct CButtonState
{
    bool bIcon = false;
    int nStyle = -1;
    bool bChecked = false;
    std::string shown;
};

// The state of an icon button of a page dialog: its style, check and how it shows its picture
// (a folder button's 32 x 32 picture above its caption, a tool button's 16 x 16 one at the left).
CButtonState ButtonState(HWND hDlg, UINT nID, int nPicture)
{
    CButtonState state;
    CWnd* pWnd = CWnd::FromHandlePermanent(hDlg);
    CPageFolderDlg* pDlg = dynamic_cast<CPageFolderDlg*>(pWnd);
    COVIconButton* pButton = pDlg != nullptr ? pDlg->GetIconButton(nID) : nullptr;
    if (pButton == nullptr || pButton->m_hWnd != ::GetDlgItem(hDlg, nID))
    {
        // what the script was given, for a failure that comes only now and then
        char szTitle[128] = "", szClass[64] = "";
        ::GetWindowTextA(hDlg, szTitle, sizeof(szTitle));
        ::GetClassNameA(hDlg, szClass, sizeof(szClass));
        fprintf(stderr, "ButtonState %u: window %p class %s title \"%s\" visible %d object %s dialog %p button %p "
                "(its window %p, the control %p)\n", nID, (void*)hDlg, szClass, szTitle, ::IsWindowVisible(hDlg),
                pWnd != nullptr ? typeid(*pWnd).name() : "none", (void*)pDlg, (void*)pButton,
                pButton != nullptr ? (void*)pButton->m_hWnd : nullptr, (void*)::GetDlgItem(hDlg, nID));
        if (pButton != nullptr && pButton->m_hWnd != NULL)
            fprintf(stderr, "  button window: alive %d parent %p id %ld\n", ::IsWindow(pButton->m_hWnd),
                    (void*)::GetParent(pButton->m_hWnd), (long)::GetWindowLongPtrA(pButton->m_hWnd, GWLP_ID));
        for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            fprintf(stderr, "  child %p id %ld\n", (void*)h, (long)::GetWindowLongPtrA(h, GWLP_ID));
        return state;
    }
    state.bIcon = true;
    state.nStyle = pButton->GetStyle();
    state.bChecked = pButton->GetCheck() != FALSE;
    CRect rc;
    pButton->GetClientRect(&rc);
    const int nShift = state.bChecked ? 1 : 0;
    if (nID >= CPageFolderDlg::IDC_UP && nID <= CPageFolderDlg::IDC_RENAME)
        state.shown = PictureShown(*pButton, PicturePixels(CPageFolderDlg::IDB_TOOLS, 16, nPicture), 4 + nShift,
                                   (rc.Height() - 16) / 2 + nShift);
    else
        state.shown = PictureShown(*pButton, PicturePixels(CPageFolderDlg::IDB_FOLDERS, 32, nPicture),
                                   (rc.Width() - 32) / 2 + nShift, 3 + nShift);
    return state;
}

} // namespace

// Tool buttons show images 0-3 of bitmap 51 (embossed while disabled), raised in 202 and flat
// until hovered in 204, 205 and 211; folder buttons show their picture of bitmap 52 and the
// kind shown is pressed.
TEST_F(PageFolderDialogsTest, FolderAndToolButtonsShowTheirPicturesAndStates)
{
    ASSERT_FALSE(PicturePixels(CPageFolderDlg::IDB_FOLDERS, 32, 4).empty()) << "bitmap 52 has five pictures";
    ASSERT_FALSE(PicturePixels(CPageFolderDlg::IDB_TOOLS, 16, 0).empty()) << "image 0 of bitmap 51 is drawn";
    ASSERT_FALSE(PicturePixels(CPageFolderDlg::IDB_TOOLS, 16, 2).empty()) << "image 2 of bitmap 51 is drawn";

    std::vector<CButtonState> tools, folders, afterFavourites, afterSelect;
    COpenPageDlg open(NULL, FALSE);
    RunScripted(open, "開啟舊頁", [&](HWND h) {
        for (UINT i = 0; i < 4; ++i)
            tools.push_back(ButtonState(h, CPageFolderDlg::IDC_UP + i, (int)i));
        const int pictures[] = {CPageFolderDlg::PictureRecent, CPageFolderDlg::PictureCustom,
                                CPageFolderDlg::PictureFavourites};
        for (UINT i = 0; i < 3; ++i)
            folders.push_back(ButtonState(h, COpenPageDlg::IDC_RECENT + i, pictures[i]));
        Press(h, COpenPageDlg::IDC_FAVOURITES);
        for (UINT i = 0; i < 3; ++i)
            afterFavourites.push_back(ButtonState(h, COpenPageDlg::IDC_RECENT + i, pictures[i]));
        Select(h, "f");
        for (UINT i = 0; i < 4; ++i)
            afterSelect.push_back(ButtonState(h, CPageFolderDlg::IDC_UP + i, (int)i));
    });
    ASSERT_EQ(4u, tools.size());
    for (const CButtonState& s : tools)
    {
        EXPECT_TRUE(s.bIcon);
        EXPECT_EQ(COVIconButton::StyleRaised, s.nStyle);
        EXPECT_FALSE(s.bChecked);
    }
    // At the root with nothing selected only "新資料夾" works.
    EXPECT_EQ("embossed", tools[0].shown);
    EXPECT_EQ("embossed", tools[1].shown);
    EXPECT_EQ("colours", tools[2].shown);
    EXPECT_EQ("embossed", tools[3].shown);
    ASSERT_EQ(3u, folders.size());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(folders[i].bIcon);
        EXPECT_EQ(COVIconButton::StyleHover, folders[i].nStyle);
        EXPECT_EQ(i == COpenPageDlg::KindCustom, folders[i].bChecked) << i;
        EXPECT_EQ("colours", folders[i].shown) << i;
        EXPECT_EQ(i == COpenPageDlg::KindFavourites, afterFavourites[i].bChecked) << i;
        EXPECT_EQ("colours", afterFavourites[i].shown) << i;
    }
    // A selected file: delete and rename work, up still does not.
    ASSERT_EQ(4u, afterSelect.size());
    EXPECT_EQ("embossed", afterSelect[0].shown);
    EXPECT_EQ("colours", afterSelect[1].shown);
    EXPECT_EQ("colours", afterSelect[3].shown);

    // 205 and 211: flat tool buttons, no folder buttons; 203 and 204: their one kind pressed.
    CButtonState favouriteTool, organiseTool, saveAsFolder, saveStyleFolder, saveStyleTool;
    CAddFavoriteDlg add("x", NULL);
    RunScripted(add, "加入我的最愛",
                [&](HWND h) { favouriteTool = ButtonState(h, CPageFolderDlg::IDC_NEW_FOLDER, 2); });
    COrganizeFavoritesDlg organise(NULL);
    RunScripted(organise, "組織我的最愛",
                [&](HWND h) { organiseTool = ButtonState(h, CPageFolderDlg::IDC_NEW_FOLDER, 2); });
    CSavePageAsDlg saveAs(NULL);
    RunScripted(saveAs, "另存新頁",
                [&](HWND h) { saveAsFolder = ButtonState(h, CSavePageAsDlg::IDC_CUSTOM, CPageFolderDlg::PictureCustom); });
    CSaveStyleDlg saveStyle(NULL);
    RunScripted(saveStyle, "另存式樣", [&](HWND h) {
        saveStyleFolder = ButtonState(h, CSaveStyleDlg::IDC_MY_STYLES, CPageFolderDlg::PictureMyStyles);
        saveStyleTool = ButtonState(h, CPageFolderDlg::IDC_NEW_FOLDER, 2);
    });
    for (const CButtonState* p : {&favouriteTool, &organiseTool, &saveStyleTool})
    {
        EXPECT_TRUE(p->bIcon);
        EXPECT_EQ(COVIconButton::StyleHover, p->nStyle);
    }
    EXPECT_EQ("colours", favouriteTool.shown);
    for (const CButtonState* p : {&saveAsFolder, &saveStyleFolder})
    {
        EXPECT_TRUE(p->bIcon);
        EXPECT_TRUE(p->bChecked);
        EXPECT_EQ("colours", p->shown);
    }
}

namespace {
CColorSet* g_pOverviewColors = nullptr;
CColorSet* OverviewColors(CWnd*)
{
    return g_pOverviewColors;
}
} // namespace

// The overview's HTML control takes neither the focus nor keys and shows no context menu; it
// has a 3D border and uses the host's UI handler. The focus stays on "關閉(&C)", so Esc closes.
TEST_F(PageFolderDialogsTest, QuickPageOverviewControlLeavesFocusAndKeysToTheDialog)
{
    CQuickPageListDlg dlg(NULL);
    bool bNoFocus = false, bNoKeys = false, bMenu = true, bHostUI = false, bEdge = false, bCloseFocused = false;
    EXPECT_EQ(RunScripted(dlg, "快捷頁碼一覽表", [&](HWND h) {
                  COVHtmlCtrl& html = dlg.GetHtmlCtrl();
                  bNoFocus = html.IsNoFocus() != FALSE;
                  bNoKeys = html.IsNoKeyDown() != FALSE;
                  bMenu = html.HasContextMenu() != FALSE;
                  bHostUI = html.IsHostUIHandler() != FALSE;
                  bEdge = (html.GetExStyle() & WS_EX_CLIENTEDGE) != 0;
                  // the click posted at start-up has been handled by now
                  MSG msg;
                  while (::PeekMessageA(&msg, html.m_hWnd, 0, 0, PM_REMOVE))
                      ::DispatchMessageA(&msg);
                  bCloseFocused = ::GetFocus() == ::GetDlgItem(h, 1102);
                  ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL);
    EXPECT_TRUE(bNoFocus);
    EXPECT_TRUE(bNoKeys);
    EXPECT_FALSE(bMenu);
    EXPECT_TRUE(bHostUI);
    EXPECT_TRUE(bEdge);
    EXPECT_TRUE(bCloseFocused);
}

// The overview's HTML control takes the colour style of the main frame's colours (light
// without a frame).
TEST_F(PageFolderDialogsTest, QuickPageOverviewTakesTheFramesColourStyle)
{
    CColorSet colors;
    colors.SetPresetIndex(2);
    ASSERT_EQ(2, colors.GetStyle());
    int nWithFrame = -1, nWithout = -1;
    g_pOverviewColors = &colors;
    SetFrameColorSetLookup(OverviewColors);
    CQuickPageListDlg dlg(NULL);
    RunScripted(dlg, "快捷頁碼一覽表", [&](HWND) { nWithFrame = dlg.GetHtmlCtrl().GetColorStyle(); });
    g_pOverviewColors = nullptr;
    CQuickPageListDlg dlg2(NULL);
    RunScripted(dlg2, "快捷頁碼一覽表", [&](HWND) { nWithout = dlg2.GetHtmlCtrl().GetColorStyle(); });
    SetFrameColorSetLookup(NULL);
    EXPECT_EQ(2, nWithFrame);
    EXPECT_EQ(0, nWithout);
}
