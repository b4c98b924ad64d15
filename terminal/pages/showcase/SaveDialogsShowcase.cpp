// Shows dialog 203 with a proposed page and then dialog 204 (for screenshots) over sample
// folders. With the argument "204" only dialog 204 is shown, with "206" the quick page number
// maintenance, with "209" their overview, with "201" the new page dialog.
#include <afxwin.h>

#include <string>

#include "AppFolders.h"
#include "LayoutFile.h"
#include "NewPageDlg.h"
#include "PageArea.h"
#include "QuickPageDlg.h"
#include "QuickPageListDlg.h"
#include "QuickPageStore.h"
#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"
#include "ShowcaseApp.h"
#include "ovRcFile.h"

namespace {
// Replaces the file with the text, without its terminating zero. The byte count is not used
// afterwards, but WriteFile requires the pointer when no OVERLAPPED is given.
void WriteText(const std::string& path, const char* pszText)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD cb = 0;
    ::WriteFile(h, pszText, (DWORD)strlen(pszText), &cb, NULL);
    ::CloseHandle(h);
}

std::string MakeSampleRoot()
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(sizeof(temp), temp);
    const std::string root = std::string(temp) + "ovksavedlg_showcase";
    // Parents first, as CreateDirectoryA makes one level at a time.
    for (const char* sub : {"", "\\User", "\\User\\Page", "\\User\\Page\\期貨", "\\User\\Layout", "\\User\\Recent"})
        ::CreateDirectoryA((root + sub).c_str(), NULL);
    for (const char* file : {"\\User\\Page\\加權指數走勢.ovp", "\\User\\Page\\自選股報價.ovp", "\\User\\Page\\電子類股.ovp"})
        WriteText(root + file, "<Page/>");
    // two styles of the user's: one cell, and two side by side
    CArea* pArea = CreatePageArea();
    // One area serves both styles, so the single-cell text must be written before the area is
    // changed to two cells.
    SetSingleCell(*pArea, 400, 300);
    CString strText;
    if (FormatLayoutText(*pArea, strText))
        WriteText(root + "\\User\\Layout\\一格.ovs", strText);
    // Cell 0 is cut to end at 199 and then copied, which gives cell 1 the same top and bottom;
    // only its left and right are set anew. The cells meet around 200, the middle of the 400
    // width, with 199 and 201 as their facing edges.
    pArea->m_nCount = 2;
    pArea->m_rcCell[0].right = 199;
    pArea->m_rcCell[1] = pArea->m_rcCell[0];
    pArea->m_rcCell[1].left = 201;
    pArea->m_rcCell[1].right = 399;
    if (FormatLayoutText(*pArea, strText))
        WriteText(root + "\\User\\Layout\\左右.ovs", strText);
    delete pArea;
    return root;
}

// OLE: the sample styles are written through MSXML.
class CSaveDialogsShowcaseApp : public CShowcaseApp
{
public:
    CSaveDialogsShowcaseApp() : CShowcaseApp("ovksavedlg_showcase", START_OLE) {}

protected:
    // Runs its dialogs modally, one after the other, so all are closed on return and there is no
    // main window to hand back.
    CWnd* CreateShowcase() override
    {
        // the system styles shipped beside the program
        char szModule[MAX_PATH] = "";
        ::GetModuleFileNameA(NULL, szModule, MAX_PATH);
        std::string strLayouts(szModule);
        // Cuts the program's file name off: C:\App\x.exe gives C:\App\System\Layout.
        strLayouts = strLayouts.substr(0, strLayouts.find_last_of('\\')) + "\\System\\Layout";
        ovRcAddFolder(strLayouts.c_str());
        const std::string root = MakeSampleRoot();
        GetAppFolders().SetRootPath(root.c_str());
        const char* pszArgs = m_lpCmdLine != NULL ? m_lpCmdLine : "";
        if (strstr(pszArgs, "206") != NULL || strstr(pszArgs, "209") != NULL)
        {
            // The store is filled before the dialogs open, since they are passed nothing but a
            // NULL parent. Number 502 is skipped, which leaves a gap between 501 and 503.
            CQuickPageStore& store = GetQuickPageStore();
            store.SetMenuPage(1, "page://1", "大盤走勢");
            store.SetUserPage(500, (root + "\\User\\Page\\加權指數走勢.ovp").c_str());
            store.SetUserPage(501, (root + "\\User\\Page\\自選股報價.ovp").c_str());
            store.SetUserPage(503, (root + "\\User\\Page\\電子類股.ovp").c_str());
            // With both numbers in the arguments, 206 wins.
            if (strstr(pszArgs, "206") != NULL)
            {
                CQuickPageDlg dlg(NULL);
                dlg.DoModal();
            }
            else
            {
                CQuickPageListDlg dlg(NULL);
                dlg.DoModal();
            }
            return NULL;
        }
        if (strstr(pszArgs, "201") != NULL)
        {
            CNewPageDlg dlg(NULL);
            dlg.DoModal();
            return NULL;
        }
        // Dialog 203 comes first unless 204 is asked for; the style dialog follows once it is
        // closed, whatever its result.
        if (strstr(pszArgs, "204") == NULL)
        {
            CSavePageAsDlg page;
            page.SetPath((root + "\\User\\Page\\加權指數走勢.ovp").c_str());
            page.DoModal();
        }
        CSaveStyleDlg style;
        style.DoModal();
        return NULL;
    }
};

CSaveDialogsShowcaseApp theApp;
}
