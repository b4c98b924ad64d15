// The main frame's bottom news bar over the market-data service served in this process: created
// hidden and docked at the bottom only, initialised from the frame's settings when the frame
// restores its bars (its height from the rows), shown by the frame's setting, and new settings
// applied after the news-bar settings dialog.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <memory>
#include <string>

#include <KNProxyApi.h>
#include <ovCommon.h>

#include "AppContext.h"
#include "AppFolders.h"
#include "AppGlobals.h"
#include "AppRegConfig.h"
#include "BottomNewsBar.h"
#include "MainFrame.h"
#include "NewsCage.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrInProcess.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "resource.h"

namespace bottomnewsbar_test {

// A key of the test's own under HKEY_CURRENT_USER\\Software. It is deleted before and after each
// test, so a layout saved by one run cannot change the next.
const char kBottomBarKey[] = "ovkTests\\BottomNewsBar";

// Gives each test a real main frame with five known headlines behind it, and puts the global state
// it replaced back afterwards.
class BottomNewsBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDOK);
        CWinApp* pApp = AfxGetApp();
        // A std::string cannot be built from a null pointer, so an empty string stands for "no
        // key" and TearDown turns it back into NULL.
        m_strOldKey = pApp->m_pszRegistryKey != NULL ? pApp->m_pszRegistryKey : "";
        pApp->SetRegistryKey(kBottomBarKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kBottomBarKey).c_str());
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        // Parents come first, because CreateDirectory makes one level at a time.
        for (const char* psz : {"root", "root\\User", "root\\User\\Recent"})
            ::CreateDirectoryA(m_folder.File(psz).c_str(), NULL);

        // The service runs and holds its headlines before the frame is made, so the news bar finds
        // them when it is initialised.
        ASSERT_TRUE(m_service.Start()) << m_service.GetFailure();
        m_pCage = m_service.GetCage();
        m_pCage->ReloadProviders(NULL);
        // Emptied first, so the five headlines added next are the whole content that the tests
        // count.
        m_pCage->ClearItems();
        for (int i = 0; i < 5; ++i)
            AddHeadline("CNA", i);

        m_pFrame = new CMainFrame(1, NULL);   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        // A fixed size and a shown window let the tests measure the docked bar in pixels.
        m_pFrame->MoveWindow(0, 0, 800, 600);
        m_pFrame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no frame yet.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        // Stopped after the frame is gone, so the news bar's windows are destroyed while the
        // service is still there.
        m_service.Stop();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kBottomBarKey).c_str());
        CWinApp* pApp = AfxGetApp();
        pApp->SetRegistryKey(m_strOldKey.empty() ? NULL : m_strOldKey.c_str());
        GetAppFolders().SetRootPath(m_strOldRoot);
        ovSetMessageAnswer(0);
        SetAppContext(m_pOldContext);
    }
    // Writes a headline record by byte offset: provider at 0, date at 5, time at 14 and a 2-byte
    // number at 56. For i = 3 the time is "090300", the number 4 and the key "CNA,20261211,4". Two
    // digits are kept for i, so it must stay between 0 and 59 to give a valid minute.
    void AddHeadline(const char* pszProvider, int i)
    {
        NewsHeadline record;
        memset(&record, 0, sizeof(record));
        char time[8];
        sprintf(time, "09%02d00", i);
        memcpy(record.data, pszProvider, strlen(pszProvider));
        memcpy(record.data + 5, "20261211", 8);
        memcpy(record.data + 14, time, 6);
        const INT16 n = (INT16)(i + 1);
        memcpy(record.data + 56, &n, 2);
        sprintf(reinterpret_cast<char*>(record.rest), "\xb7\x73\xbb\x44 %d", i);
        CString strKey;
        strKey.Format("%s,20261211,%d", pszProvider, i + 1);
        ASSERT_TRUE(m_pCage->GetStore().AddOrUpdate(0, MakeNewsTime("20261211", time), strKey, record));
    }
    CBottomNewsBar& Bar() { return m_pFrame->GetBottomNewsBar(); }
    CNewsBarWnd& NewsBar() { return Bar().GetNewsBar(); }
    int Listed() { return NewsBar().GetList() != NULL ? NewsBar().GetList()->GetCount() : 0; }
    // The window's rectangle in the frame's client coordinates, so that it can be compared with
    // the frame's client area.
    CRect InFrame(CWnd& wnd)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
        return rc;
    }
    // The frame's setting on, its bars restored.
    void ShowBar(int nRows)
    {
        m_pFrame->GetNewsBarSettings().SetRows(nRows);
        // The command toggles the setting, so it is sent only when the setting is off; sent
        // blindly it could hide the bar.
        if (!m_pFrame->IsBottomNewsBarShown())
            m_pFrame->SendMessage(WM_COMMAND, 6253, 0);
        // The rows must be set by now, since this is the step that initialises the bar from the
        // settings.
        m_pFrame->RestoreBarLayout();
    }

    // Members are destroyed in reverse order, so the folder and the context outlive the service.
    CTestFolder m_folder{"ovkbottomnewsbar"};
    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    std::string m_strOldKey;
    CString m_strOldRoot;
    CQuoteDataMgrInProcess m_service;
    CNewsCage* m_pCage = NULL;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(BottomNewsBarTest, TheBarIsMadeHiddenDockedAtTheBottomOnlyAroundItsNewsBar)
{
    CBottomNewsBar& bar = Bar();
    ASSERT_TRUE(::IsWindow(bar.GetSafeHwnd()));
    EXPECT_EQ(59431, bar.GetDlgCtrlID());
    CString strCaption;
    bar.GetWindowText(strCaption);
    EXPECT_STREQ(LoadAppString(44302), strCaption);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ((DWORD)CBRS_ALIGN_BOTTOM, bar.GetDockStyle());
    EXPECT_EQ((DWORD)CBRS_ALIGN_BOTTOM, bar.GetBarStyle() & CBRS_ALIGN_ANY);
    // The whole extended style is compared, so one more bit set on the bar fails the check.
    EXPECT_EQ((DWORD)WS_EX_TRANSPARENT, (DWORD)::GetWindowLongA(bar.m_hWnd, GWL_EXSTYLE));
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetParent(NewsBar().GetSafeHwnd()));
    EXPECT_EQ(9230, NewsBar().GetDlgCtrlID());
    EXPECT_STREQ("CNewsBarWnd", NewsBar().GetRuntimeClass()->m_lpszClassName);
    // Floating size from the monitor's work area: its width, a fifth of its height.
    MONITORINFO mi = {sizeof(mi)};
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_pFrame->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi));
    // A work area of 1920 by 1040 gives a floating size of 1920 by 208.
    EXPECT_EQ(CSize(mi.rcWork.right - mi.rcWork.left, (mi.rcWork.bottom - mi.rcWork.top) / 5), bar.GetFloatSize());
    // No bars have been restored yet: the window exists, but its settings have not been taken
    // over.
    EXPECT_FALSE(bar.IsInitialised());
    EXPECT_TRUE(bar.SaveState());
}

TEST_F(BottomNewsBarTest, RestoringTheBarsShowsTheBarRowsHighWithTheHeadlines)
{
    ShowBar(3);
    CBottomNewsBar& bar = Bar();
    ASSERT_TRUE(bar.IsInitialised());
    EXPECT_TRUE(bar.IsVisible());
    // The bar is 6 pixels higher than its rows. The news bar starts 2 pixels down and reaches the
    // bottom edge, which leaves it the rows' height plus 4.
    const int nHeight = NewsBar().GetHeightForRows(3) + 6;
    EXPECT_EQ(nHeight, bar.GetDockedSize().cy);
    CRect rcBar = InFrame(bar);
    EXPECT_EQ(nHeight, rcBar.Height());
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Width(), rcBar.Width());
    // The news bar at (2, 2) over the rest of the bar.
    CRect rcNews;
    NewsBar().GetWindowRect(&rcNews);
    bar.ScreenToClient(&rcNews);
    EXPECT_EQ(CRect(2, 2, rcBar.Width() - 2, rcBar.Height()), rcNews);
    EXPECT_EQ(5, Listed());
    // Five headlines are listed but three rows fit, so the height follows the setting and not the
    // number of items.
    EXPECT_EQ(3, NewsBar().GetTitle().GetGrid().GetVisibleRowCount(0));

    // The setting off hides it; on shows it again.
    m_pFrame->SendMessage(WM_COMMAND, 6253, 0);
    EXPECT_FALSE(bar.IsVisible());
    m_pFrame->SendMessage(WM_COMMAND, 6253, 0);
    EXPECT_TRUE(bar.IsVisible());
}

TEST_F(BottomNewsBarTest, NewSettingsBeforeTheFirstInitialisationAreNotApplied)
{
    CNewsBarModeData settings;
    settings.SetRows(5);
    // FALSE comes back both with the bar's own settings as the old ones and with none.
    EXPECT_FALSE(Bar().UpdateNewsBar(NewsBar().GetSettings(), &settings));
    EXPECT_FALSE(Bar().UpdateNewsBar(NULL, &settings));
    Bar().ApplySettings(&settings);
    EXPECT_FALSE(Bar().IsInitialised());
    // Holds because the news bar does not start with 5 rows; a default of 5 would make this check
    // fail.
    EXPECT_NE(5, NewsBar().GetSettings()->GetRows());
}

TEST_F(BottomNewsBarTest, AnotherProviderChoiceReloadsTheListAndKeepsTheHeight)
{
    ShowBar(3);
    const int nHeight = InFrame(Bar()).Height();
    AddHeadline("UDN", 40);
    ASSERT_EQ(5, Listed());   // the new one comes with the next reload
    CNewsBarModeData settings;
    // Starting from a copy leaves rows and font equal, so the provider choice is the one
    // difference.
    settings.CopyFrom(*NewsBar().GetSettings());
    settings.SetFilterProvider(1);
    CStringArray providers;
    providers.Add("UDN");
    settings.SetProviders(providers);
    EXPECT_FALSE(Bar().UpdateNewsBar(NewsBar().GetSettings(), &settings));   // no height or font change
    Bar().ApplySettings(&settings);
    EXPECT_EQ(nHeight, InFrame(Bar()).Height());
    ASSERT_EQ(1, NewsBar().GetSettings()->GetFilterProvider());
    // Reloaded: by provider only when the service offers it; either way the UDN headline is there.
    EXPECT_GE(Listed(), 1);
    // The new headline's time is 09:40 and the others run from 09:00 to 09:04. It comes first if
    // the list is filtered to its provider, and also in an unfiltered list sorted newest first.
    const CNewsItem* pFirst = NewsBar().GetList()->GetItem(0);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_STREQ("UDN", pFirst->GetProviderID());
}

TEST_F(BottomNewsBarTest, AnotherFaceAtTheSameSizeLaysTheBarOutAndSetsItsHeightAgain)
{
    ShowBar(3);
    CNewsBarModeData settings;
    settings.CopyFrom(*NewsBar().GetSettings());
    // Picks a face that differs from the current one, whichever that is, so there is a real change
    // to report.
    settings.SetTextFontFace(settings.GetTextFontFace() == "Arial" ? "Courier New" : "Arial");
    ASSERT_EQ(NewsBar().GetSettings()->GetFontSize(), settings.GetFontSize());
    EXPECT_TRUE(Bar().UpdateNewsBar(NewsBar().GetSettings(), &settings));
    EXPECT_STREQ(settings.GetTextFontFace(), NewsBar().GetSettings()->GetTextFontFace());
    // UpdateNewsBar has already taken the first face over, so another is needed for ApplySettings
    // to see a change. Starting from Arial, the faces go to Courier New and back to Arial.
    settings.SetTextFontFace(settings.GetTextFontFace() == "Arial" ? "Courier New" : "Arial");
    Bar().ApplySettings(&settings);
    // The grid measured the new face: the height is the rows in it, plus 6.
    CFontEntry* pFont = NewsBar().GetTextFont();
    ASSERT_NE(nullptr, pFont);
    EXPECT_EQ(NewsBar().GetHeightForRows(3) + 6, InFrame(Bar()).Height());
    EXPECT_EQ(NewsBar().GetHeightForRows(3) + 6, Bar().GetDockedSize().cy);
}

TEST_F(BottomNewsBarTest, NewRowsFromTheSettingsDialogChangeTheHeight)
{
    ShowBar(3);
    ASSERT_EQ(NewsBar().GetHeightForRows(3) + 6, InFrame(Bar()).Height());
    // The first function opens the settings dialog through the frame's command, the second works
    // its controls. Index 4 is the fifth entry, for 5 rows. CB_SETCURSEL sends the dialog no
    // change notice, so the choice has to be read when OK arrives.
    ASSERT_TRUE(RunDialogScript("\xb3\x5d\xa9\x77\xb7\x73\xbb\x44\xa6\x43",
                                [this] { m_pFrame->SendMessage(WM_COMMAND, 6254, 0); },
                                [](HWND h) {
                                    ::SendMessageA(::GetDlgItem(h, 1241), CB_SETCURSEL, 4, 0);
                                    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                                   (LPARAM)::GetDlgItem(h, IDOK));
                                }));
    // The frame's settings and the news bar's own are checked apart, because the dialog's result
    // has to reach both.
    EXPECT_EQ(5, m_pFrame->GetNewsBarSettings().GetRows());
    EXPECT_EQ(5, NewsBar().GetSettings()->GetRows());
    EXPECT_EQ(NewsBar().GetHeightForRows(5) + 6, InFrame(Bar()).Height());
    EXPECT_EQ(5, NewsBar().GetTitle().GetGrid().GetVisibleRowCount(0));
}

} // namespace bottomnewsbar_test
