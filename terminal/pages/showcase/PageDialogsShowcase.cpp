// The page dialogs over a sample user folder, shown side by side (for screenshots): with the
// argument "folders" dialogs 202, 205, 211 and 213, with "cycle" dialog 214, its sheet with page
// 215 and dialog 409, with "news" dialog 460 with providers and categories and 404 by field
// group, otherwise 214, 403, 404 and 460.
#include <afxwin.h>

#include <afxdlgs.h>

#include <algorithm>
#include <time.h>
#include <string>

#include "AddFavoriteDlg.h"
#include "AppFolders.h"
#include "AutoPlayDlg.h"
#include "AutoPlayList.h"
#include "AutoPlayPage.h"
#include "CommStatusDlg.h"
#include <OvsRecords.h>
#include "ExportPagesDlg.h"
#include "FieldColorDlg.h"
#include "FontMgr.h"
#include "NewsBarSettingsDlg.h"

#include <ovTitle.h>
#include "OpenPageDlg.h"
#include "OrganizeFavoritesDlg.h"
#include "QuoteColumnSetDlg.h"
#include "QuoteDataMgr.h"
#include "ShowcaseApp.h"
#include "SymbolColorDlg.h"

namespace {

// Dialog 460 with sample providers and categories.
class CShowcaseNewsBarDlg : public CNewsBarSettingsDlg
{
protected:
    BOOL FillNewsFilter(CNewsFilter& filter) override
    {
        const char* providers[][2] = {{"CNA", "中央社"}, {"MNY", "財訊快報"}, {"ETN", "東森新聞"}};
        // The trailing parentheses zero the records, so bytes the copies below do not reach stay
        // 0. The array sizes here and for the categories are written by hand and must grow with
        // their tables, as the loops fill one record for each row.
        NewsProviderInfo* pProviders = new NewsProviderInfo[3]();
        int nProviders = 0;
        for (const auto& p : providers)
        {
            NewsProviderInfo& record = pProviders[nProviders++];
            // An id and its terminator must fit before ProviderNameAt, because the name is copied
            // second: "CNA" needs 4 bytes.
            strcpy((char*)record.data, p[0]);
            strcpy((char*)record.data + ProviderNameAt, p[1]);
        }
        // The first column is the id of the category above, the second the category's own id: A1
        // and A2 carry A, while B1 and B2 carry B.
        const char* categories[][3] = {{"", "A", "台股"}, {"", "B", "國際"}, {"A", "A1", "上市"},
                                       {"A", "A2", "上櫃"}, {"B", "B1", "美股"}, {"B", "B2", "歐股"}};
        NewsCategoryInfo* pCategories = new NewsCategoryInfo[6]();
        int nCategories = 0;
        for (const auto& c : categories)
        {
            NewsCategoryInfo& record = pCategories[nCategories++];
            strcpy((char*)record.data, c[0]);
            strcpy((char*)record.data + CategoryIdAt, c[1]);
            strcpy((char*)record.data + CategoryNameAt, c[2]);
        }
        // The arrays are passed on as pointers with their counts and are not freed here, so they
        // outlast this call.
        filter.SetRecords(pProviders, nProviders, pCategories, nCategories);
        return TRUE;
    }
};

// Dialog 409 with fixed servers, counters and a finished check.
class CShowcaseCommStatusDlg : public CCommStatusDlg
{
protected:
    void ReadFrameSummary(long& lBytes, long& lFrames, long& lErrors, long& lLastTime) override
    {
        lBytes = 1843200;
        lFrames = 5120;
        lErrors = 2;
        // The clock is read at the call, so this value differs from run to run while the other
        // three are constants.
        lLastTime = (long)time(NULL);
    }
    BOOL ReadServerInfo(OVSKNSInfo& info) override
    {
        lstrcpyA(info.szHtmlServer, "html.demo.local");
        lstrcpyA(info.szKNDBServer, "db.demo.local");
        lstrcpyA(info.szKNRTServer, "127.0.0.1");
        lstrcpyA(info.szRTPullServer, "127.0.0.1");
        return TRUE;
    }
    BOOL ReadLoginServer(CString& strHost, CString& strPath) override
    {
        strHost = "127.0.0.1";
        strPath = "ovssvr";
        return TRUE;
    }
    BOOL OnInitDialog() override
    {
        // The base set-up runs first, so the state and output text set after it are what stay on
        // screen.
        CCommStatusDlg::OnInitDialog();
        SetConnectionState(2, "已連線");
        SetDlgItemText(IDC_OUTPUT, "即時資訊伺服器A\r\n檢查執行中...\r\n"
                                   "Pinging 127.0.0.1 with 32 bytes of data:\r\n"
                                   "Reply from 127.0.0.1: bytes=32 time<1ms TTL=128\r\n");
        return TRUE;
    }
};

// Leaves an empty file at the path, cutting an existing one to zero length. If the file can't be
// opened, nothing is reported and the sample is simply absent.
void WriteSample(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f != NULL)
        fclose(f);
}

// Builds the sample user folder below the temp directory and returns its path without a trailing
// backslash. Nothing is removed afterwards; a later run finds the folders there, and the failing
// CreateDirectoryA calls are ignored.
std::string MakeSampleRoot()
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(sizeof(temp), temp);
    const std::string root = std::string(temp) + "ovkpagedlg_showcase";
    // A parent stands before its children, since CreateDirectoryA makes only the last level of a
    // path. The empty entry makes the root itself.
    for (const char* sub : {"", "\\User", "\\User\\Page", "\\User\\Page\\期貨", "\\User\\Favorite",
                            "\\User\\Favorite\\新聞", "\\User\\Recent"})
        ::CreateDirectoryA((root + sub).c_str(), NULL);
    for (const char* file : {"\\User\\Page\\加權指數走勢.ovp", "\\User\\Page\\自選股報價.ovp", "\\User\\Page\\電子類股.ovp",
                             "\\User\\Favorite\\台積電技術分析.ovl", "\\User\\Recent\\最近頁面.ovl"})
        WriteSample(root + file);
    return root;
}

// Shows one set of dialogs chosen by the command line. The dialogs are modeless and still open
// after CreateShowcase returns, so the lists, titles and quote data they work on are members of
// the application, not locals.
class CPageDialogsShowcaseApp : public CShowcaseApp
{
public:
    CPageDialogsShowcaseApp() : CShowcaseApp("ovkpagedlg_showcase", 0) {}

protected:
    // The dialogs shown modeless; the first is the main window.
    CWnd* CreateShowcase() override
    {
        // The root comes before the branches, because they build paths from GetRoot,
        // GetUserPageDir and GetUserFavoriteDir.
        GetAppFolders().SetRootPath(MakeSampleRoot().c_str());
        // Arguments are found as substrings and tested in the order news, colset, cycle, folders;
        // the first match wins, so "news folders" shows the news set.
        const bool bFolders = m_lpCmdLine != NULL && strstr(m_lpCmdLine, "folders") != NULL;
        m_x = 10;
        m_y = 10;
        m_nRowHeight = 0;
        if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "news") != NULL)
        {
            GetFontMgr().Init();   // the installed faces, as the program loads them at start
            CShowcaseNewsBarDlg* pNews = new CShowcaseNewsBarDlg;
            CNewsBarModeData settings;
            settings.SetRows(5);
            settings.SetFilterProvider(1);
            settings.SetFilterCat(1);
            CStringArray providers, categories;
            // The lists hold a part of what CShowcaseNewsBarDlg supplies: provider MNY and
            // category A2 are left out.
            providers.Add("CNA");
            providers.Add("ETN");
            categories.Add("A");
            categories.Add("A1");
            categories.Add("B");
            categories.Add("B1");
            categories.Add("B2");
            settings.SetProviders(providers);
            settings.SetCategories(categories);
            // Settings go in before Show, because Create sends WM_INITDIALOG before it returns.
            pNews->SetSettings(settings);
            Show(pNews, CNewsBarSettingsDlg::IDD);
            const std::string titles = std::string((LPCTSTR)GetAppFolders().GetRoot()) + "\\Title.ini";
            // The file must be complete before m_titles.Init is given its folder. The colset
            // branch writes other content to the same path, so each of the two replaces the file
            // on every run.
            FILE* f = fopen(titles.c_str(), "wb");
            if (f != NULL)
            {
                // A group is a name and its field numbers, which match the last value of the items
                // below: group 1 takes 4, 5, 6 and 1, group 2 takes 7. Number 80 has no item in
                // this sample.
                fputs("[FieldGroups]\r\n1=價格;4,5,6,1\r\n2=成交量;80,7\r\n", f);
                fclose(f);
            }
            m_titles.Init(GetAppFolders().GetRoot());
            const COLORREF palette[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 192, 0), RGB(255, 244, 95)};
            // An item is a name, three colours and a field number. The values -1 and -2 can't be
            // mistaken for a colour, since RGB leaves the top byte 0 and these set it.
            ColorItem fields[] = {{"代碼", {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1}, 1},
                                  {"成交價", {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1}, 4},
                                  {"買進", {RGB(255, 0, 0), RGB(255, 0, 0), RGB(192, 0, 0)}, 5},
                                  {"賣出", {RGB(0, 192, 0), (COLORREF)-2, RGB(0, 128, 0)}, 6},
                                  {"單量", {RGB(255, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255)}, 7}};
            CFieldColorDlg* pFields = new CFieldColorDlg;
            // The 5 is the length of the array and must follow it when a row is added or removed.
            pFields->SetItems(5, fields);
            pFields->SetTitleMgr(&m_titles);
            // Each of the three colours gets the same palette; the 4 is its number of entries.
            for (int c = 0; c < 3; c++)
                pFields->SetPalette(c, 4, palette, 0);
            Show(pFields, CFieldColorDlg::IDD);
        }
        else if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "colset") != NULL)
        {
            // The quote column-set dialog over a system set and two of the user's, the first of
            // them chosen; its preview wraps.
            const std::string titles = std::string((LPCTSTR)GetAppFolders().GetRoot()) + "\\Title.ini";
            FILE* f = fopen(titles.c_str(), "wb");
            if (f != NULL)
            {
                // The numbers under Fields are what the column sets refer to. The set U2 added
                // below, "1,3,6,7", is therefore 代碼, 成交價, 買進價 and 賣出價, while U1 takes all twelve.
                fputs("[Titles]\r\n1=S;系統報價;5;1,2,3\r\n[Default]\r\nID=S\r\n[Fields]\r\n1=1;代碼\r\n2=2;名稱\r\n"
                      "3=3;成交價\r\n4=4;漲跌\r\n5=5;漲跌幅\r\n6=6;買進價\r\n7=7;賣出價\r\n8=8;單量\r\n9=9;總量\r\n"
                      "10=10;最高價\r\n11=11;最低價\r\n12=12;昨收價\r\n",
                      f);
                fclose(f);
            }
            // The parent is a 1 by 1 popup without WS_VISIBLE, there only to own the data window.
            // The second Create runs only if the first succeeded; if either fails, the dialog is
            // still shown, without the sets prepared here.
            if (m_quoteParent.CreateEx(0, AfxRegisterWndClass(0), "quote data", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) &&
                m_quoteData.Create(&m_quoteParent, 1001))
            {
                m_quoteData.Init();
                SetQuoteDataMgr(&m_quoteData);
                if (COVTitleMgr* pTitles = m_quoteData.GetTitleMgr())
                {
                    // The title manager is initialised from the folder first, and the user's two
                    // sets are added to it afterwards.
                    pTitles->Init(GetAppFolders().GetRoot());
                    pTitles->AddNewTitle("U1", "自選欄位", 5, "1,2,3,4,5,6,7,8,9,10,11,12");
                    pTitles->AddNewTitle("U2", "當沖欄位", 5, "1,3,6,7");
                }
            }
            CQuoteModeData settings;
            // This must be the id of a set added above; U1 is the long one, whose twelve columns
            // make the preview wrap.
            settings.SetTitleListID("U1");
            Show(new CQuoteColumnSetDlg(NULL, &settings), CQuoteColumnSetDlg::IDD);
        }
        else if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "cycle") != NULL)
        {
            CAutoPlayList* pList = new CAutoPlayList("早盤輪播", CAutoPlayList::NewID());
            // The file names repeat those written by MakeSampleRoot, so a rename there has to be
            // made here too.
            pList->AddItem(CAutoPlayItem("自選股報價", GetAppFolders().GetUserPageDir() + "\\自選股報價.ovp", 15));
            pList->AddItem(CAutoPlayItem("台積電技術分析", GetAppFolders().GetUserFavoriteDir() + "\\台積電技術分析.ovl", 15));
            // The collection and the property page below get the same list object, so both windows
            // work on one list.
            m_lists.Add(pList);
            m_lists.Add(new CAutoPlayList("盤後檢視", CAutoPlayList::NewID()));
            m_lists.Add(new CAutoPlayList("期貨夜盤", CAutoPlayList::NewID()));
            Show(new CAutoPlayDlg(&m_lists, 0, NULL), CAutoPlayDlg::IDD);
            CPropertySheet* pSheet = new CPropertySheet("修改自動播放");
            pSheet->m_psh.dwFlags |= PSH_NOAPPLYNOW; // as the list dialog runs it
            pSheet->AddPage(new CAutoPlayPage(NULL, CAutoPlayPage::ModeChange, pList, &m_lists));
            // Show takes a CDialog with a template id and a property sheet is neither, so its
            // placing is repeated here. This copy does not wrap to a new row and does not set the
            // main window, which the Show call before it has done.
            if (pSheet->Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE))
            {
                CRect rc;
                pSheet->GetWindowRect(&rc);
                pSheet->SetWindowPos(NULL, m_x, m_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                m_x += rc.Width() + 10;
                m_nRowHeight = std::max(m_nRowHeight, (int)rc.Height());
            }
            Show(new CShowcaseCommStatusDlg, CCommStatusDlg::IDD);
        }
        else if (bFolders)
        {
            Show(new COpenPageDlg(NULL, FALSE), COpenPageDlg::IDD);
            Show(new CAddFavoriteDlg("台積電走勢", NULL), CAddFavoriteDlg::IDD);
            Show(new COrganizeFavoritesDlg(NULL), COrganizeFavoritesDlg::IDD);
            Show(new CExportPagesDlg(NULL), CExportPagesDlg::IDD);
        }
        else
        {
            CAutoPlayList* pList = new CAutoPlayList("早盤輪播", CAutoPlayList::NewID());
            pList->AddItem(CAutoPlayItem("加權指數走勢", "page://a", 10));
            m_lists.Add(pList);
            m_lists.Add(new CAutoPlayList("盤後檢視", CAutoPlayList::NewID()));
            Show(new CAutoPlayDlg(&m_lists, 0, NULL), CAutoPlayDlg::IDD);
            // The plain dialog, not CShowcaseNewsBarDlg, so none of the sample providers and
            // categories are supplied.
            CNewsBarSettingsDlg* pNews = new CNewsBarSettingsDlg;
            CNewsBarModeData settings;
            settings.SetRows(5);
            settings.SetFilterProvider(1);
            pNews->SetSettings(settings);
            Show(pNews, CNewsBarSettingsDlg::IDD);
            const COLORREF palette[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 192, 0), RGB(255, 244, 95)};
            ColorItem symbols[] = {{"上市", {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 244, 95)}, 0},
                                   {"上櫃", {RGB(255, 0, 0), RGB(0, 0, 128), RGB(0, 192, 0)}, 1},
                                   {"興櫃", {RGB(255, 255, 0), RGB(0, 0, 0), RGB(0, 0, 255)}, 2}};
            CSymbolColorDlg* pSymbols = new CSymbolColorDlg;
            pSymbols->SetItems(3, symbols);
            for (int c = 0; c < 3; c++)
                pSymbols->SetPalette(c, 4, palette, 0);
            Show(pSymbols, CSymbolColorDlg::IDD);
            ColorItem fields[] = {{"成交價", {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1}, 4},
                                  {"買進", {RGB(255, 0, 0), RGB(255, 0, 0), RGB(192, 0, 0)}, 5},
                                  {"賣出", {RGB(0, 192, 0), (COLORREF)-2, RGB(0, 128, 0)}, 6}};
            // Unlike in the news branch, this dialog gets neither a title manager nor palettes.
            CFieldColorDlg* pFields = new CFieldColorDlg;
            pFields->SetItems(3, fields);
            Show(pFields, CFieldColorDlg::IDD);
        }
        // The first dialog that Show could create.
        return m_pMainWnd;
    }

private:
    // Declared before m_quoteData so that it is destroyed after it: members go in reverse order,
    // and the data window is a child of this one.
    CWnd m_quoteParent;
    CQuoteDataMgr m_quoteData;

    // Modeless, placed left to right and then in the next row.
    void Show(CDialog* pDlg, UINT nIDD)
    {
        // A dialog that can't be created is deleted here, as no one else holds it, and takes no
        // place in the row; the next one gets its position.
        if (!pDlg->Create(nIDD, NULL))
        {
            delete pDlg;
            return;
        }
        CRect rc;
        pDlg->GetWindowRect(&rc);
        // For example, at x 900 a dialog 400 wide would end at 1300, so it starts a new row at x
        // 10. With y 10 and a tallest dialog of 300 in the old row, the new row is at y 320. The
        // height restarts at 0 so that each row is measured alone.
        if (m_x + rc.Width() > 1270) // the screenshot screen is 1280 wide
        {
            m_x = 10;
            m_y += m_nRowHeight + 10;
            m_nRowHeight = 0;
        }
        pDlg->SetWindowPos(NULL, m_x, m_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        pDlg->ShowWindow(SW_SHOW);
        m_x += rc.Width() + 10;
        m_nRowHeight = std::max(m_nRowHeight, (int)rc.Height());
        if (m_pMainWnd == NULL)
            m_pMainWnd = pDlg;
    }
    CAutoPlayCollection m_lists;
    COVTitleMgr m_titles;
    int m_x = 10, m_y = 10, m_nRowHeight = 0;
};

// MFC needs its application object constructed before WinMain runs, hence the global.
CPageDialogsShowcaseApp theApp;
}
