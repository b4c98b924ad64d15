// A main window as the terminal shows it: the menu bar "OVK Menu" from menu 2, a toolbar, and
// the status bar with page tabs, the order-bar toggles, the mode icons, the connection icon
// and the clock, with the notice shown. For screenshots (tools/screenshot.sh); not a test.
// "menu=N" opens the menu bar's item N with a click once the window shows.
#include <afxwin.h>

#include "MainFrame.h"
#include "MainStatusBar.h"
#include "OrderBarDock.h"
#include "ShowcaseApp.h"

#include <XTPCommandBars.h>
#include <XTPMDIFrameWnd.h>

namespace {

class CShowcaseFrame : public CXTPMDIFrameWnd
{
public:
    CMainStatusBar m_statusBar;
    COrderBarDockManager m_panes;

    BOOL Build()
    {
        if (!InitCommandBars())
            return FALSE;
        CXTPCommandBars* pBars = GetCommandBars();
        pBars->EnableDocking();
        CMainFrame::SetRegularBarFont(pBars);
        if (pBars->SetMenu("OVK Menu", 2) == nullptr)
            return FALSE;
        CXTPToolBar* pToolBar = pBars->Add("一般", xtpBarTop);
        const UINT buttons[] = {5062, 5063, 5064, 0, 5065};
        if (pToolBar == nullptr || !pToolBar->SetButtons(buttons, 5))
            return FALSE;
        CXTPImageManager* pImages = pBars->GetImageManager();
        const UINT icons[] = {151, 153, 155, 157};
        const UINT ids[] = {5062, 5063, 5064, 5065};
        const char* captions[] = {"同步", "全畫面", "鎖定", "連線"};
        for (int i = 0; i < 4; ++i)
        {
            pImages->SetIcon(icons[i], ids[i]);
            pToolBar->GetControls()->FindControl((int)ids[i])->SetCaption(captions[i]);
            pToolBar->GetControls()->FindControl((int)ids[i])->SetStyle(3);
        }
        pToolBar->LayoutControls();

        if (!m_statusBar.Create(this, 4, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393))
            return FALSE;
        m_statusBar.SetCommandBars(pBars);
        m_statusBar.SetMinHeight(22);
        m_statusBar.SetTradingEnabled(TRUE);
        m_statusBar.AddReportTab();
        m_statusBar.SetConnectionIcon(1);
        m_statusBar.SetClock(0);
        m_panes.InstallDockingPanes(this);
        m_panes.AddPane(6600, 1, "下單列(元大)", CRect(0, 0, 800, 96), xtpPaneDockBottom);
        m_panes.AddPane(6601, 1, "下單列(群益)", CRect(0, 0, 800, 96), xtpPaneDockBottom);
        m_panes.AddPane(6703, 2, "快速查詢", CRect(0, 0, 320, 400), xtpPaneDockRight);
        m_statusBar.CreateOrderBarPane(&m_panes);
        m_statusBar.FindPane(5062)->SetEnabled(TRUE);
        RecalcLayout();
        return TRUE;
    }

protected:
    // The page's sync mode is on, full screen and lock are off; the toolbar's buttons work.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && pInfo == NULL && nID >= 5062 && nID <= 5065)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(nID == 5062 || static_cast<CCmdUI*>(pExtra)->m_pOther != &m_statusBar);
            return TRUE;
        }
        return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

class CMainWindowShowcaseApp : public CShowcaseApp
{
public:
    CMainWindowShowcaseApp() : CShowcaseApp("MainWindowShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CShowcaseFrame* pFrame = NewFrame<CShowcaseFrame>("泰洛環宇通 [登入成功][1]", CRect(20, 20, 1020, 620));
        if (pFrame == NULL || !pFrame->Build())
            return NULL;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        Settle(); // the first layout first: a resize ends a notice
        pFrame->m_statusBar.ShowNotice("系統設計：諾萬資訊，本系統資訊僅供參考，所有資訊以各交易所公告為準。");
        const char* pszMenu = strstr(::GetCommandLineA(), "menu=");
        CXTPMenuBar* pMenuBar = pFrame->GetCommandBars()->GetMenuBar();
        CXTPControl* pItem = pszMenu != nullptr ? pMenuBar->GetControls()->GetAt(atoi(pszMenu + 5)) : nullptr;
        if (pItem != nullptr)
        {
            const CPoint pt = pItem->GetRect().CenterPoint();
            pMenuBar->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        }
        return pFrame;
    }
};

CMainWindowShowcaseApp theApp;

} // namespace
