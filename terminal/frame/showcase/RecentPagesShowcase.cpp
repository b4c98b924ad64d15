// Shows a main frame after three pages were shown, with its file menu open: the recent pages
// follow the placeholder as "&1 ", "&2 ", "&3 " and the page names. For screenshots; not a test.
#include <afxwin.h>

#include <memory>
#include <string>

#include "AppFolders.h"
#include "PageRecord.h"
#include "ShowcaseFrame.h"

#include <XTPCommandBars.h>

namespace {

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
    CMainFrame* pFrame = CFrameShowcaseApp::Frame();
    CXTPCommandBars* pBars = pFrame != NULL ? pFrame->GetCommandBars() : NULL;
    CXTPMenuBar* pMenuBar = pBars != NULL ? pBars->GetMenuBar() : NULL;
    CXTPControl* pItem = pMenuBar != NULL ? pMenuBar->GetControls()->GetAt(0) : NULL;
    if (pItem == NULL)
        return;
    CRect rc = pItem->GetRect();
    pMenuBar->ClientToScreen(&rc);
    pBars->TrackMenuBarPopup(0, TPM_LEFTALIGN, rc.left, rc.bottom);
}

class CRecentPagesShowcaseApp : public CFrameShowcaseApp
{
public:
    CRecentPagesShowcaseApp() : CFrameShowcaseApp("ovkrecentpages_showcase") {}

protected:
    CWnd* CreateShowcase() override
    {
        // A program root of its own under the temporary folder.
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(sizeof(szTemp), szTemp);
        const std::string root = std::string(szTemp) + "ovkrecentshow";
        for (const char* psz : {"", "\\User", "\\User\\Recent", "\\Pages"})
            ::CreateDirectoryA((root + psz).c_str(), NULL);
        GetAppFolders().SetRootPath(root.c_str());

        CMainFrame* pFrame = CreateMainFrame("泰洛環宇通 [已連線][1]");
        if (pFrame == NULL)
            return NULL;
        UseFrameScheme(pFrame);
        pFrame->MoveWindow(40, 30, 1000, 680);
        pFrame->ShowWindow(SW_SHOW);
        for (const char* psz : {"大盤走勢", "電子&金融", "自選報價"})
            pFrame->OpenInChild(("page://" + SavePage(root + "\\Pages", psz)).c_str(), 0, 0);
        pFrame->UpdateWindow();
        // The file menu opens as the kit's popup bar, as the command bars track it.
        ::SetTimer(NULL, 0, 500, OpenFileMenu);
        return pFrame;
    }
};

CRecentPagesShowcaseApp theApp;

} // namespace
