// The page dialogs over the user's folders (open page 202, add to favourites 205, organise
// favourites 211, export pages 213) and the news bar's settings 460, each run modally and driven through its controls' messages.
#include "AddFavoriteDlg.h"
#include "ExportPagesDlg.h"
#include "NewsBarSettingsDlg.h"
#include "OpenPageDlg.h"
#include "OrganizeFavoritesDlg.h"

#include <gtest/gtest.h>

#include <ovCommon.h>

#include "AppFolders.h"
#include "AutoPlayList.h"
#include "QuickPageStore.h"
#include "DibCanvas.h"
#include "MenuIconButton.h"
#include "TestFolder.h"
#include "TestPump.h"

#include <string>
#include <vector>

namespace {

const int kList = 1201, kUp = 1101, kName = 1121;

void Press(HWND hDlg, int nId)
{
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nId));
}

std::vector<std::string> ListTexts(HWND hDlg)
{
    std::vector<std::string> texts;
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

// Selects the item of that text (added to the selection of a multiple-selection list).
void Select(HWND hDlg, const char* pszText)
{
    HWND hList = ::GetDlgItem(hDlg, kList);
    const int nIndex = (int)::SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText);
    ASSERT_GE(nIndex, 0) << pszText;
    if (::GetWindowLongA(hList, GWL_STYLE) & LBS_EXTENDEDSEL)
        ::SendMessageA(hList, LB_SETSEL, TRUE, nIndex);
    else
        ::SendMessageA(hList, LB_SETCURSEL, nIndex, 0);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(kList, LBN_SELCHANGE), (LPARAM)hList);
}

void DoubleClick(HWND hDlg, const char* pszText)
{
    Select(hDlg, pszText);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(kList, LBN_DBLCLK), (LPARAM)::GetDlgItem(hDlg, kList));
}

bool IsEnabled(HWND hDlg, int nId)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, nId)) != FALSE;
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
                  ::CheckDlgButton(h, CNewsBarSettingsDlg::IDC_FILTER_PROVIDER, BST_CHECKED);
                  Press(h, IDOK);
              }),
              IDOK);
    EXPECT_EQ(nCount, 10);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(settings.GetRows(), 3);   // the caller's object is untouched
    CNewsBarModeData edited;
    dlg.GetSettings(edited);
    EXPECT_EQ(edited.GetRows(), 1);
    EXPECT_EQ(edited.GetFilterProvider(), 1);
    EXPECT_EQ(edited.GetFilterCat(), 1);
}

} // namespace
