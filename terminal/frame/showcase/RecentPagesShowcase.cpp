// Shows a main frame after three pages were shown, with its file menu open: the recent pages
// follow the placeholder as "&1 ", "&2 ", "&3 " and the page names. For screenshots; not a test.
#include <afxwin.h>

#include <memory>
#include <string>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "ovDoc.h"
#include "resource.h"

#include <XTPCommandBars.h>

namespace {

CMainFrame* g_pFrame = NULL;
CColorSet* ShowcaseScheme(CWnd*)
{
    return g_pFrame != NULL ? g_pFrame->GetColorSet() : NULL;
}

// A page file of one cell in the folder.
std::string SavePage(const std::string& folder, const char* pszName)
{
    CPageRecord page;
    std::unique_ptr<CArea> pArea(CreatePageArea());
    SetSingleCell(*pArea, 1000, 1000);
    page.InitFromArea(*pArea);
    const std::string path = folder + "\\" + pszName + ".ovp";
    page.SaveFile(path.c_str());
    return path;
}

void CALLBACK OpenFileMenu(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(NULL, nTimer);
    CXTPCommandBars* pBars = g_pFrame != NULL ? g_pFrame->GetCommandBars() : NULL;
    CXTPMenuBar* pMenuBar = pBars != NULL ? pBars->GetMenuBar() : NULL;
    CXTPControl* pItem = pMenuBar != NULL ? pMenuBar->GetControls()->GetAt(0) : NULL;
    if (pItem == NULL)
        return;
    CRect rc = pItem->GetRect();
    pMenuBar->ClientToScreen(&rc);
    pBars->TrackMenuBarPopup(0, TPM_LEFTALIGN, rc.left, rc.bottom);
}

class CRecentPagesShowcaseApp : public CWinApp
{
public:
    CRecentPagesShowcaseApp() : CWinApp("ovkrecentpages_showcase") {}
    BOOL InitInstance() override
    {
        LoadPaneModeNames();
        ::OleInitialize(NULL);
        // A program root of its own under the temporary folder.
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(sizeof(szTemp), szTemp);
        const std::string root = std::string(szTemp) + "ovkrecentshow";
        for (const char* psz : {"", "\\User", "\\User\\Recent", "\\Pages"})
            ::CreateDirectoryA((root + psz).c_str(), NULL);
        GetAppFolders().SetRootPath(root.c_str());

        CMainFrame* pFrame = new CMainFrame(1, NULL);
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return FALSE;
        m_pMainWnd = pFrame;
        g_pFrame = pFrame;
        SetFrameColorSetLookup(ShowcaseScheme);
        pFrame->SetWindowText("泰洛環宇通 [已連線][1]");
        pFrame->MoveWindow(40, 30, 1000, 680);
        pFrame->ShowWindow(SW_SHOW);
        for (const char* psz : {"大盤走勢", "電子&金融", "自選報價"})
            pFrame->OpenInChild(("page://" + SavePage(root + "\\Pages", psz)).c_str(), 0, 0);
        pFrame->UpdateWindow();
        // The file menu opens as the kit's popup bar, as the command bars track it.
        ::SetTimer(NULL, 0, 500, OpenFileMenu);
        return TRUE;
    }
};

CRecentPagesShowcaseApp theApp;

} // namespace
