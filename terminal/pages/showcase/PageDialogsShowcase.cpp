// The page dialogs over a sample user folder, shown side by side (for screenshots): with the
// argument "folders" dialogs 202, 205, 211 and 213, otherwise 214, 403, 404 and 460.
#include <afxwin.h>

#include <algorithm>
#include <string>

#include "AddFavoriteDlg.h"
#include "AppFolders.h"
#include "AutoPlayDlg.h"
#include "AutoPlayList.h"
#include "ExportPagesDlg.h"
#include "FieldColorDlg.h"
#include "NewsBarSettingsDlg.h"
#include "OpenPageDlg.h"
#include "OrganizeFavoritesDlg.h"
#include "SymbolColorDlg.h"

namespace {

void WriteSample(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f != NULL)
        fclose(f);
}

std::string MakeSampleRoot()
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(sizeof(temp), temp);
    const std::string root = std::string(temp) + "ovkpagedlg_showcase";
    for (const char* sub : {"", "\\User", "\\User\\Page", "\\User\\Page\\期貨", "\\User\\Favorite",
                            "\\User\\Favorite\\新聞", "\\User\\Recent"})
        ::CreateDirectoryA((root + sub).c_str(), NULL);
    for (const char* file : {"\\User\\Page\\加權指數走勢.ovp", "\\User\\Page\\自選股報價.ovp", "\\User\\Page\\電子類股.ovp",
                             "\\User\\Favorite\\台積電技術分析.ovl", "\\User\\Recent\\最近頁面.ovl"})
        WriteSample(root + file);
    return root;
}

class CPageDialogsShowcaseApp : public CWinApp
{
public:
    CPageDialogsShowcaseApp() : CWinApp("ovkpagedlg_showcase") {}
    BOOL InitInstance() override
    {
        GetAppFolders().SetRootPath(MakeSampleRoot().c_str());
        const bool bFolders = m_lpCmdLine != NULL && strstr(m_lpCmdLine, "folders") != NULL;
        m_x = 10;
        m_y = 10;
        m_nRowHeight = 0;
        if (bFolders)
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
            CFieldColorDlg* pFields = new CFieldColorDlg;
            pFields->SetItems(3, fields);
            Show(pFields, CFieldColorDlg::IDD);
        }
        return m_pMainWnd != NULL;
    }

private:
    // Modeless, placed left to right and then in the next row.
    void Show(CDialog* pDlg, UINT nIDD)
    {
        if (!pDlg->Create(nIDD, NULL))
        {
            delete pDlg;
            return;
        }
        CRect rc;
        pDlg->GetWindowRect(&rc);
        if (m_x + rc.Width() > 1590)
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
    int m_x = 10, m_y = 10, m_nRowHeight = 0;
};

CPageDialogsShowcaseApp theApp;
}
