// The main frame's settings in its registry store (defaults, custom bars, the bar layout across
// a restart, the old product key's move) and the recent pages recorded through the page
// document and shown in the file menu.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include <ovCommon.h>
#include <XTPCommandBars.h>

#include "AppConfig.h"
#include "AppContext.h"
#include "AppFolders.h"
#include "AppRegConfig.h"
#include "ColorSet.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "ovDoc.h"
#include "resource.h"

namespace {

const char kRegistryKey[] = "ovkTests\\FrameSettings";

class MainFrameSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDNO);
        CWinApp* pApp = AfxGetApp();
        m_strOldKey = pApp->m_pszRegistryKey != NULL ? pApp->m_pszRegistryKey : "";
        pApp->SetRegistryKey(kRegistryKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        for (const char* psz : {"root", "root\\User", "root\\User\\Recent"})
            ::CreateDirectoryA(m_folder.File(psz).c_str(), NULL);
    }
    void TearDown() override
    {
        DestroyFrame();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
        CWinApp* pApp = AfxGetApp();
        pApp->SetRegistryKey(m_strOldKey.empty() ? NULL : m_strOldKey.c_str());
        GetAppFolders().SetRootPath(m_strOldRoot);
        ovSetMessageAnswer(0);
        SetAppContext(m_pOldContext);
    }
    CMainFrame* MakeFrame()
    {
        m_pFrame = new CMainFrame(1, NULL);
        EXPECT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_pFrame->MoveWindow(0, 0, 800, 600);
        return m_pFrame;
    }
    void DestroyFrame()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
    // The frame's own key, "Software\<key>\<internal name>\1".
    std::string FrameKey() const
    {
        return std::string("Software\\") + kRegistryKey + "\\" + AfxGetApp()->m_pszProfileName + "\\1";
    }
    std::string PageFile(const char* pszName)
    {
        CPageRecord page;
        std::unique_ptr<CArea> pArea(CreatePageArea());
        SetSingleCell(*pArea, 1000, 1000);
        page.InitFromArea(*pArea);
        const std::string path = m_folder.File(pszName);
        EXPECT_TRUE(page.SaveFile(path.c_str()));
        return path;
    }
    std::vector<std::string> RecentFiles() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA(m_folder.File("root\\User\\Recent\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    names.push_back(fd.cFileName);
            while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
        return names;
    }

    CTestFolder m_folder{"ovkframesettings"};
    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    std::string m_strOldKey;
    CString m_strOldRoot;
    CMainFrame* m_pFrame = nullptr;
};

// Without stored values every setting takes its default; saved values come back in a new frame.
TEST_F(MainFrameSettingsTest, FrameSettingsWithTheirDefaults)
{
    CMainFrame* pFrame = MakeFrame();
    pFrame->SetSyncShown(TRUE);
    pFrame->LoadFrameSettings();
    EXPECT_FALSE(pFrame->IsSyncShown());   // "ShowSync" reads with 0 whatever the frame began with
    EXPECT_EQ(1, pFrame->GetShowTickPane());
    EXPECT_EQ(0, pFrame->GetMatchPage());
    EXPECT_EQ(0, pFrame->GetMatchColorSet());
    EXPECT_EQ(0, pFrame->GetColorSet()->GetStyle());
    EXPECT_FALSE(pFrame->IsBottomNewsBarShown());
    EXPECT_FALSE(pFrame->RestoreBarLayout());   // no layout saved

    pFrame->SetSyncShown(TRUE);
    pFrame->SetMatchColorSet(1);
    pFrame->SendMessage(WM_COMMAND, ID_COLORSCHEME_FIRST + 2);
    pFrame->SaveFrameSettings();
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(1));
    EXPECT_EQ(1, store.LoadInt("Setting", "ShowSync", -1));
    EXPECT_EQ(2, store.LoadInt("Setting", "ColorSet", -1));
    EXPECT_EQ(1, store.LoadInt("Setting", "ShowTickPane", -1));
    EXPECT_EQ(1, store.LoadInt("Setting", "MatchColorSet", -1));
    EXPECT_EQ(0, store.LoadInt("Setting", "Count", -1));   // the recent pages, empty
    DestroyFrame();

    pFrame = MakeFrame();
    pFrame->LoadFrameSettings();
    EXPECT_TRUE(pFrame->IsSyncShown());
    EXPECT_EQ(2, pFrame->GetColorSet()->GetStyle());
    EXPECT_EQ(1, pFrame->GetMatchColorSet());
}

// Custom bars: ids as a counted list and the text option; a text that announces more values than
// it holds leaves the definition as it was.
TEST_F(MainFrameSettingsTest, CustomBarsAndAShortDataText)
{
    CMainFrame* pFrame = MakeFrame();
    pFrame->GetCustomBar(0).ids.Add(6001);
    pFrame->GetCustomBar(0).ids.Add(6002);
    pFrame->GetCustomBar(0).ids.Add(6203);
    pFrame->GetCustomBar(0).nTextOpt = 2;
    pFrame->SaveCustomBars();
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(1));
    EXPECT_STREQ("3,6001,6002,6203", (LPCTSTR)store.LoadString("CustomBar0", "Data", ""));
    EXPECT_EQ(2, store.LoadInt("CustomBar0", "TextOpt", -1));
    EXPECT_STREQ("0", (LPCTSTR)store.LoadString("CustomBar1", "Data", ""));
    DestroyFrame();

    pFrame = MakeFrame();
    pFrame->LoadCustomBars();
    ASSERT_EQ(3, (int)pFrame->GetCustomBar(0).ids.GetSize());
    EXPECT_EQ(6203u, pFrame->GetCustomBar(0).ids[2]);
    EXPECT_EQ(2, pFrame->GetCustomBar(0).nTextOpt);
    EXPECT_EQ(0, (int)pFrame->GetCustomBar(1).ids.GetSize());

    // "2,6001": the bar stays as it was (three ids; the empty one stays empty).
    store.SaveString("CustomBar0", "Data", "2,6001");
    store.SaveString("CustomBar1", "Data", "2,6001");
    pFrame->LoadCustomBars();
    EXPECT_EQ(3, (int)pFrame->GetCustomBar(0).ids.GetSize());
    EXPECT_EQ(0, (int)pFrame->GetCustomBar(1).ids.GetSize());
    store.SaveString("CustomBar0", "Data", "-1");
    pFrame->LoadCustomBars();
    EXPECT_EQ(3, (int)pFrame->GetCustomBar(0).ids.GetSize());
}

// Toolbar visibility survives a restart through the saved bar state.
TEST_F(MainFrameSettingsTest, BarLayoutSurvivesARestart)
{
    CMainFrame* pFrame = MakeFrame();
    CXTPToolBar* pBar = pFrame->GetToolBar(0);
    ASSERT_NE(nullptr, pBar);
    pFrame->GetCommandBars()->ShowCommandBar(pBar, FALSE);
    pFrame->SaveBarLayout();
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(1));
    EXPECT_EQ(1, store.LoadInt("Setting", "BarSaved", 0));
    DestroyFrame();

    pFrame = MakeFrame();
    ASSERT_TRUE(pFrame->GetToolBar(0)->IsVisible());
    EXPECT_TRUE(pFrame->RestoreBarLayout());
    EXPECT_FALSE(pFrame->GetToolBar(0)->IsVisible());
    // The state lies below the frame's own key.
    HKEY hKey = NULL;
    EXPECT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, (FrameKey() + "\\BarState-Summary").c_str(), 0,
                                             KEY_READ, &hKey));
    if (hKey != NULL)
        ::RegCloseKey(hKey);
}

// The old "TL2005" key: only the values of leaf keys (not below "Setting", only strings and
// numbers) reach the program's key, and the whole old key is deleted.
TEST_F(MainFrameSettingsTest, OldKeyMigratesLeafValuesOnly)
{
    const std::string strOld = std::string("Software\\") + kRegistryKey + "\\TL2005\\1";
    auto put = [](const std::string& key, const char* name, DWORD type, const void* data, DWORD cb) {
        HKEY h = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, NULL, 0, KEY_WRITE, NULL, &h, NULL));
        ::RegSetValueExA(h, name, 0, type, (const BYTE*)data, cb);
        ::RegCloseKey(h);
    };
    const DWORD one = 1, id = 6993;
    put(strOld, "Own", REG_DWORD, &one, 4);                       // a key with sub-keys: not copied
    put(strOld + "\\Setting", "ShowSync", REG_DWORD, &one, 4);   // excluded
    put(strOld + "\\BarState-Bar0", "BarID", REG_DWORD, &id, 4);
    put(strOld + "\\BarState-Bar0", "Title", REG_SZ, "一般", 5);
    put(strOld + "\\BarState-Bar0", "Blob", REG_BINARY, "xy", 2);
    put(strOld + "\\Deep\\Leaf", "Text", REG_SZ, "v", 2);

    CMainFrame* pFrame = MakeFrame();
    EXPECT_FALSE(pFrame->RestoreBarLayout());   // no "BarSaved" came with it

    HKEY hOld = NULL;
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey + "\\TL2005\\1").c_str(),
                                             0, KEY_READ, &hOld));
    const std::string strNew = FrameKey();
    DWORD dw = 0, cb = sizeof(dw);
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, (strNew + "\\BarState-Bar0").c_str(), "BarID",
                                            RRF_RT_REG_DWORD, NULL, &dw, &cb));
    EXPECT_EQ(6993u, dw);
    char sz[64] = "";
    cb = sizeof(sz);
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, (strNew + "\\BarState-Bar0").c_str(), "Title",
                                            RRF_RT_REG_SZ, NULL, sz, &cb));
    EXPECT_STREQ("一般", sz);
    cb = sizeof(sz);
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, (strNew + "\\Deep\\Leaf").c_str(), "Text",
                                            RRF_RT_REG_SZ, NULL, sz, &cb));
    EXPECT_STREQ("v", sz);
    cb = sizeof(sz);
    EXPECT_NE(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, (strNew + "\\BarState-Bar0").c_str(), "Blob",
                                            RRF_RT_ANY, NULL, sz, &cb));
    cb = sizeof(dw);
    EXPECT_NE(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, strNew.c_str(), "Own", RRF_RT_ANY, NULL, &dw, &cb));
    cb = sizeof(dw);
    EXPECT_NE(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, (strNew + "\\Setting").c_str(), "ShowSync",
                                            RRF_RT_ANY, NULL, &dw, &cb));
}

// Recent pages through the page document and the main frame: A, B, A leaves A first, once, with
// one copy; pages that are not recorded; a failed save; the list across a restart.
TEST_F(MainFrameSettingsTest, RecentPagesThroughThePageDocument)
{
    CMainFrame* pFrame = MakeFrame();
    EXPECT_EQ(8, pFrame->GetRecentPages().GetMaxCount());
    const std::string a = PageFile("A.ovp"), b = PageFile("B.ovp");
    ASSERT_NE(nullptr, pFrame->OpenInChild(("page://" + a).c_str(), 0, 0));
    ASSERT_NE(nullptr, pFrame->OpenInChild(("page://" + b).c_str(), 0, 0));
    ASSERT_NE(nullptr, pFrame->OpenInChild(("page://" + a).c_str(), 0, 0));
    CRecentPageList& list = pFrame->GetRecentPages();
    EXPECT_EQ(2, list.GetCount());
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\A.ovl").c_str(), (LPCTSTR)list.GetAt(0));
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\B.ovl").c_str(), (LPCTSTR)list.GetAt(1));
    EXPECT_EQ((std::vector<std::string>{"A.ovl", "B.ovl"}), RecentFiles());

    // Not recorded: a never-saved page, the loading caption, no document.
    CovDoc* pNew = pFrame->OpenInChild(NULL, 1, 0);
    ASSERT_NE(nullptr, pNew);
    EXPECT_FALSE(pFrame->AddRecentPage(pNew));
    CovDoc* pDoc = pFrame->OpenInChild(("page://" + b).c_str(), 2, 0);   // B shown again: first
    ASSERT_NE(nullptr, pDoc);
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\B.ovl").c_str(), (LPCTSTR)list.GetAt(0));
    pDoc->SetTitle(CString("資料讀取中.."));
    EXPECT_FALSE(pFrame->AddRecentPage(pDoc));
    EXPECT_FALSE(pFrame->AddRecentPage(NULL));
    EXPECT_EQ(2, list.GetCount());
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\B.ovl").c_str(), (LPCTSTR)list.GetAt(0));

    // A save that fails (the recent folder is a file now) changes neither list nor folder.
    pDoc->SetTitle(CString("C"));
    const std::vector<std::string> before = {list.GetAt(0).GetString(), list.GetAt(1).GetString()};
    ASSERT_TRUE(::MoveFileA(m_folder.File("root\\User\\Recent").c_str(), m_folder.File("root\\User\\Kept").c_str()));
    ASSERT_TRUE(m_folder.Write("root\\User\\Recent", "not a folder"));
    EXPECT_FALSE(pFrame->AddRecentPage(pDoc));
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ(before[0], std::string((LPCTSTR)list.GetAt(0)));
    ::DeleteFileA(m_folder.File("root\\User\\Recent").c_str());
    ASSERT_TRUE(::MoveFileA(m_folder.File("root\\User\\Kept").c_str(), m_folder.File("root\\User\\Recent").c_str()));
    EXPECT_EQ((std::vector<std::string>{"A.ovl", "B.ovl"}), RecentFiles());

    // On a full list the next page pushes the oldest out: 8 places, 9 after SetMaxCount(9).
    for (int i = 0; i < 8; i++)
    {
        pDoc->SetTitle(CString(("P" + std::to_string(i)).c_str()));
        ASSERT_TRUE(pFrame->AddRecentPage(pDoc));
    }
    EXPECT_EQ(8, list.GetCount());
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\P7.ovl").c_str(), (LPCTSTR)list.GetAt(0));
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\P0.ovl").c_str(), (LPCTSTR)list.GetAt(7));   // A and B are out

    // The list is kept with the frame's settings and read by the next frame.
    pFrame->SaveFrameSettings();
    DestroyFrame();
    pFrame = MakeFrame();
    EXPECT_EQ(8, pFrame->GetRecentPages().GetCount());
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\P7.ovl").c_str(), (LPCTSTR)pFrame->GetRecentPages().GetAt(0));
    ASSERT_TRUE(pFrame->GetRecentPages().SetMaxCount(9));
    pDoc = pFrame->OpenInChild(("page://" + b).c_str(), 0, 0);
    for (int i = 0; i < 10; i++)
    {
        pDoc->SetTitle(CString(("Q" + std::to_string(i)).c_str()));
        ASSERT_TRUE(pFrame->AddRecentPage(pDoc));
    }
    EXPECT_EQ(9, pFrame->GetRecentPages().GetCount());
    EXPECT_STREQ(m_folder.File("root\\User\\Recent\\Q1.ovl").c_str(), (LPCTSTR)pFrame->GetRecentPages().GetAt(8));
}

// The file menu opened after three pages were shown lists them after its placeholder.
TEST_F(MainFrameSettingsTest, FileMenuListsTheRecentPages)
{
    CMainFrame* pFrame = MakeFrame();
    for (const char* psz : {"甲.ovp", "乙.ovp", "丙&丁.ovp"})
        ASSERT_NE(nullptr, pFrame->OpenInChild(("page://" + PageFile(psz)).c_str(), 0, 0)) << psz;
    CXTPCommandBars* pBars = pFrame->GetCommandBars();
    ASSERT_NE(nullptr, pBars->GetMenuBar());
    std::unique_ptr<CXTPPopupBar> pPopup(pBars->CreatePopupBar(pBars->GetMenuBar()->GetPopupMenu(0)));
    CXTPControls* pControls = pPopup->GetControls();
    CXTPControl* pPlaceholder = pControls->FindControl(ID_RECENT_FILE_FIRST);
    ASSERT_NE(nullptr, pPlaceholder);
    EXPECT_FALSE(pPlaceholder->IsVisible());
    const int nAt = pControls->IndexOf(pPlaceholder);
    const char* expected[] = {"&1 丙&&丁", "&2 乙", "&3 甲"};
    for (int i = 0; i < 3; i++)
    {
        CXTPControl* pItem = pControls->GetAt(nAt + 1 + i);
        ASSERT_NE(nullptr, pItem);
        EXPECT_EQ(ID_RECENT_FILE_FIRST + i, pItem->GetID());
        EXPECT_STREQ(expected[i], (LPCTSTR)pItem->GetCaption());
    }
    EXPECT_NE(ID_RECENT_FILE_FIRST + 3, pControls->GetAt(nAt + 4)->GetID());
    // Choosing the second opens that copy.
    HMENU hMenu = pPopup->BuildMenu();
    char sz[64] = "";
    ::GetMenuStringA(hMenu, ID_RECENT_FILE_FIRST + 1, sz, sizeof(sz), MF_BYCOMMAND);
    EXPECT_STREQ("&2 乙", sz);
    ::DestroyMenu(hMenu);
}

// A click on the menu bar's file menu opens it as a popup bar of the kit, which the frame's hook
// fills with the recent pages; the entry chosen by its key reaches the frame, which opens it.
std::vector<std::string> g_shownItems;

void CALLBACK ChooseSecondRecentPage(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hMenuWnd = FindThreadWindow("#32768", "");
    if (hMenuWnd == NULL || !::IsWindowVisible(hMenuWnd))
        return;
    ::KillTimer(NULL, nTimer);
    HMENU hMenu = (HMENU)::SendMessageA(hMenuWnd, 0x01E1 /* MN_GETHMENU */, 0, 0);
    g_shownItems.clear();
    for (int i = 0; hMenu != NULL && i < ::GetMenuItemCount(hMenu); i++)
    {
        char sz[128] = "";
        ::GetMenuStringA(hMenu, i, sz, sizeof(sz), MF_BYPOSITION);
        if (sz[0] != '\0')
            g_shownItems.push_back(sz);
    }
    ::PostMessageA(hMenuWnd, WM_CHAR, '2', 0);   // the entry's mnemonic
}

TEST_F(MainFrameSettingsTest, AClickOnTheFileMenuShowsTheRecentPagesAndOpensTheOneChosen)
{
    CMainFrame* pFrame = MakeFrame();
    for (const char* psz : {"甲.ovp", "乙.ovp", "丙&丁.ovp"})
        ASSERT_NE(nullptr, pFrame->OpenInChild(("page://" + PageFile(psz)).c_str(), 0, 0)) << psz;
    const CString strSecond = pFrame->GetRecentPages().GetAt(1);
    CXTPMenuBar* pMenuBar = pFrame->GetCommandBars()->GetMenuBar();
    ASSERT_NE(nullptr, pMenuBar);
    const CRect rc = pMenuBar->GetControls()->GetAt(0)->GetRect();
    g_shownItems.clear();
    ovClearMessageLog();
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, ChooseSecondRecentPage);
    pMenuBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    ::KillTimer(NULL, nTimer);
    PumpMessages();
    for (const char* psz : {"&1 丙&&丁", "&2 乙", "&3 甲"})
        EXPECT_NE(g_shownItems.end(), std::find(g_shownItems.begin(), g_shownItems.end(), psz)) << psz;
    // The placeholder itself is not shown.
    EXPECT_EQ(g_shownItems.end(), std::find(g_shownItems.begin(), g_shownItems.end(), "最近瀏覽頁面"));
    // The chosen entry reached the frame, which opened that copy: no error, and it is the most
    // recent page now.
    EXPECT_EQ(0, ovGetMessageCount());
    EXPECT_STREQ((LPCTSTR)strSecond, (LPCTSTR)pFrame->GetRecentPages().GetAt(0));
}

} // namespace
