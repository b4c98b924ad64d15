/*
 * Shows a web page in a pane by owning one browser child that fills the client area. OnCreate
 * builds the child, InitialUpdate loads the address from the mode settings, and OnSize keeps the
 * child at the pane's size. The scroll choice is fixed when the child is created, so a change to
 * it in the settings sheet replaces the child. Methods that use m_pHtml test it and its window
 * first, since both can be absent.
 */
#include "UserPaneWnd.h"

#include <new>

#include "PageCells.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "UserModeHtmlWnd.h"
#include "UserPaneModeSheet.h"
#include "XTPCommandBars.h"

IMPLEMENT_DYNCREATE(CUserPaneWnd, CPaneWnd)

namespace {
const UINT kRefresh = 0x605;
const UINT kSettings = 6115;
const UINT kRestoreSystem = 6121;
const UINT kRestoreSystemPages = 6122;
const int kMode = 13;
} // namespace

BEGIN_MESSAGE_MAP(CUserPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(kRefresh, OnRefresh)
    ON_COMMAND(kSettings, OnSettings)
    ON_COMMAND(kRestoreSystem, OnRestoreSystem)
END_MESSAGE_MAP()

CUserPaneWnd::CUserPaneWnd() : m_pHtml(NULL)
{
}

CUserPaneWnd::~CUserPaneWnd()
{
    DestroyHtmlView();
}

CUserPaneModeData* CUserPaneWnd::GetUserPaneModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CUserPaneModeData*>(pRecord->GetModeData(kMode)) : NULL;
}

// Leaves m_pHtml null, so the destructor's call after OnDestroy has nothing left to do.
void CUserPaneWnd::DestroyHtmlView()
{
    if (m_pHtml == NULL)
        return;
    if (m_pHtml->GetSafeHwnd() != NULL)
        m_pHtml->DestroyWindow();
    delete m_pHtml;
    m_pHtml = NULL;
}

BOOL CUserPaneWnd::CreateHtmlView()
{
    // The old view goes first, so after a failed creation m_pHtml is null rather than pointing at
    // the former control.
    DestroyHtmlView();
    CUserPaneModeData* pMode = GetUserPaneModeData();
    // A pane without mode settings gets a scrolling view.
    const BOOL bScroll = pMode == NULL || pMode->GetShowScroll() != 0;
    CUserModeHtmlWnd* pHtml = new (std::nothrow) CUserModeHtmlWnd;
    if (pHtml == NULL)
        return FALSE;
    if (!pHtml->CreateView(this, IDC_USERHTML, bScroll ? 0 : CUserModeHtmlWnd::kNoScroll, 0))
    {
        delete pHtml;
        return FALSE;
    }
    m_pHtml = pHtml;
    return TRUE;
}

void CUserPaneWnd::NavigateToLink()
{
    CUserPaneModeData* pMode = GetUserPaneModeData();
    if (pMode == NULL || m_pHtml == NULL || m_pHtml->GetSafeHwnd() == NULL)
        return;
    m_pHtml->Navigate2(pMode->GetLinkAddr());
}

int CUserPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The pane takes no market data: the base's creation step is left out.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // -1 makes the creation of the pane window fail when the browser cannot be created.
    return CreateHtmlView() ? 0 : -1;
}

void CUserPaneWnd::OnDestroy()
{
    DestroyHtmlView();
    CPaneWnd::OnDestroy();
}

void CUserPaneWnd::InitialUpdate()
{
    NavigateToLink();
}

int CUserPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    if (m_pHtml == NULL || m_pHtml->GetSafeHwnd() == NULL || pDC == NULL)
        return 0;
    m_pHtml->Printing(pDC, nScale);
    return 1;
}

void CUserPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // A minimized or empty pane leaves the browser at its last size.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    if (m_pHtml != NULL && m_pHtml->GetSafeHwnd() != NULL)
        m_pHtml->MoveWindow(0, 0, cx, cy);
}

void CUserPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (GetUserPaneModeData() == NULL)
        return;
    CMenu loaded;
    if (!loaded.LoadMenu(IDR_USERPANE_MENU) || loaded.GetSubMenu(0) == NULL)
        return;
    // The restore command stays in the menu only when the page record exists and its m_nSystem is
    // not 0.
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL || pPage->m_nSystem == 0)
        loaded.GetSubMenu(0)->DeleteMenu(kRestoreSystem, MF_BYCOMMAND);
    // The pane's frame is the active one while the menu is open.
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    CWnd* pOwner = GetPaneHostWnd(this);
    CXTPCommandBars::TrackPopupMenu(loaded.GetSubMenu(0), TPM_RIGHTBUTTON, point.x, point.y,
                                    pOwner != NULL ? pOwner : this, NULL, this);
    loaded.DestroyMenu();
}

LRESULT CUserPaneWnd::OnRefresh(WPARAM, LPARAM)
{
    if (m_pHtml != NULL && m_pHtml->GetSafeHwnd() != NULL)
        m_pHtml->Refresh();
    return 0;
}

void CUserPaneWnd::OnSettings()
{
    CUserPaneModeData* pMode = GetUserPaneModeData();
    CUserPaneModeData copy;
    // Read before CopyFrom overwrites it: with 1 here and 0 after the sheet, the view is created
    // again with kNoScroll.
    const int nOldScroll = pMode != NULL ? pMode->GetShowScroll() : 0;
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), pMode, copy, [this](CUserPaneModeData& c) {
            return RunModeSheetOnCopy<CUserPaneModeSheet>(this, c);
        }))
        return;
    pMode->CopyFrom(copy);
    if (pMode->GetShowScroll() != nOldScroll && CreateHtmlView())
    {
        // The new control starts with an empty rectangle and the pane itself does not change size,
        // so no WM_SIZE would give the control its area.
        CRect rc;
        GetClientRect(&rc);
        m_pHtml->MoveWindow(rc);
    }
    // Runs after every accepted sheet, as a replaced view has no page loaded yet.
    NavigateToLink();
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
}

void CUserPaneWnd::OnRestoreSystem()
{
    // Command 6121 is passed on to the host window as 6122, posted so that this handler returns
    // before it is carried out.
    if (CWnd* pMain = GetPaneHostWnd(this))
        pMain->PostMessage(WM_COMMAND, kRestoreSystemPages, 0);
}
