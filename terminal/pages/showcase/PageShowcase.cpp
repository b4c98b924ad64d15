// A page of four cells on screen (for screenshots): two cells in sync group 0 and one in group 4
// with the groups shown, every cell unassigned so the blinking caption shows. With the argument
// "207" the sync dialog opens over it, with "wizard" the pane-kind chooser of the active cell.
// Not run by ctest.
#include <afxwin.h>
#include <ole2.h>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "PageFrame.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "ToolMgr.h"

namespace {

CColorSet g_scheme;
CColorSet* ShowcaseScheme(CWnd*)
{
    return &g_scheme;
}

// The page view over a page record of its own.
class CShowcasePageView : public CPageViewWnd
{
public:
    CPageRecord m_page;
    CPageRecord* GetPageRecord() const override { return const_cast<CPageRecord*>(&m_page); }
    void SetModifiedLevel(int) override {}

protected:
    BOOL IsPageLink() const override { return TRUE; }
    void PostNcDestroy() override {}
};

class CShowcaseFrame : public CWnd, public IPaneHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "頁面 - 四個欄框與同步群組",
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40, 40, 820, 620, NULL, NULL))
            return FALSE;
        CRect client;
        GetClientRect(&client);
        CPageRecord& page = m_view.m_page;
        page.m_cx = client.Width();
        page.m_cy = client.Height();
        const int midX = client.Width() / 2, midY = client.Height() / 2;
        const RECT cells[4] = {{1, 1, midX - 1, midY - 1},
                               {midX + 1, 1, client.Width() - 1, midY - 1},
                               {1, midY + 1, midX - 1, client.Height() - 1},
                               {midX + 1, midY + 1, client.Width() - 1, client.Height() - 1}};
        const int groups[4] = {0, 0, 4, -1};
        for (int i = 0; i < 4; ++i)
        {
            CPaneRecord* pPane = new CPaneRecord;
            pPane->m_rect = cells[i];
            pPane->m_nSyncID = groups[i];
            page.AddPane(-1, pPane);
        }
        page.m_nActive = 2;
        if (!m_view.Create(NULL, "", WS_CHILD | WS_VISIBLE, client, this, 1))
            return FALSE;
        m_view.OnInitView();
        return TRUE;
    }
    // Opens the sync dialog or the active cell's wizard once the page is on screen.
    void OpenAfterShow(const char* pszWhat)
    {
        if (strstr(pszWhat, "207") != NULL)
            m_view.PostMessage(WM_COMMAND, ID_PAGE_SYNC, 0);
        else if (strstr(pszWhat, "wizard") != NULL && m_view.GetActiveCellFrame() != NULL)
            m_view.GetActiveCellFrame()->PostMessage(WM_COMMAND, 6102, 0);
    }

    BOOL IsSyncShown() const override { return TRUE; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return FALSE; }
    void HideInspectBar(int) override {}
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return &m_tools; }
    void SetSymbolContextText(LPCTSTR) override {}

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        if (m_view.m_hWnd != NULL && cx > 0 && cy > 0)
            m_view.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    DECLARE_MESSAGE_MAP()

private:
    CShowcasePageView m_view;
    CToolMgr m_tools;
};

BEGIN_MESSAGE_MAP(CShowcaseFrame, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CShowcaseApp : public CWinApp
{
public:
    CShowcaseApp() : CWinApp("ovkpage_showcase") {}

    BOOL InitInstance() override
    {
        LoadPaneModeNames();
        // The colour presets are read through MSXML.
        ::OleInitialize(NULL);
        CAppFolders::LoadDefaultColorSet(&g_scheme);
        g_scheme.SelectPreset(0);
        SetFrameColorSetLookup(ShowcaseScheme);
        m_pWindow = new CShowcaseFrame;
        if (!m_pWindow->CreateShowcase())
            return FALSE;
        m_pMainWnd = m_pWindow;
        if (m_lpCmdLine != NULL)
            m_pWindow->OpenAfterShow(m_lpCmdLine);
        return TRUE;
    }
    int ExitInstance() override
    {
        delete m_pWindow;
        m_pWindow = NULL;
        ::OleUninitialize();
        return CWinApp::ExitInstance();
    }

private:
    CShowcaseFrame* m_pWindow = NULL;
};

CShowcaseApp theApp;

} // namespace
