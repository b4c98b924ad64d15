/*
 * Hosts one chart grid that fills the pane and turns window messages, keys, wheel steps and menu
 * commands into calls on it. The settings live outside the pane and are looked up afresh for each
 * use, so handlers cope with there being none. A change goes into those settings first and the
 * grid is told afterwards, and user changes also mark the page as modified. The grid window is
 * created empty in OnCreate and gets its size and content in InitialUpdate; OnSize does nothing
 * before that. The settings sheet edits a copy, which ApplyMultiChartSettings then compares with
 * the live settings field by field.
 */
#include "MultiChartPaneWnd.h"

#include <XTPCommandBars.h>

#include "ColorSet.h"
#include "DialogGuard.h"
#include "Lookups.h"
#include "ModeData.h"
#include "MultiChartModeData.h"
#include "MultiChartModeSheet.h"
#include "PageCells.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneHost.h"
#include "PageRecord.h"
#include "PaneRecord.h"
#include "PaneSymbolMenu.h"
#include "QuoteNotice.h"
#include "StockList.h"

IMPLEMENT_DYNCREATE(CMultiChartPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CMultiChartPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(0x46E, OnLoginNotify)
    ON_MESSAGE(0x601, OnGoToSymbol)
    ON_MESSAGE(0x602, OnListSwitch)
    ON_MESSAGE(0x604, OnColorSetChange)
    ON_MESSAGE(0x605, OnReload)
    ON_COMMAND_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnFontSize)
    ON_COMMAND(6115, OnSettings)
    ON_COMMAND(6120, OnAddToWatchList)
    ON_COMMAND(6121, OnRestoreDefaults)
END_MESSAGE_MAP()

CMultiChartPaneWnd::CMultiChartPaneWnd() : m_pSettings(NULL)
{
    m_grid.SetLineWidth(1);
}

CMultiChartPaneWnd::~CMultiChartPaneWnd()
{
    // On a normal teardown OnDestroy has already made this call, so FreeKeys has to stand being
    // run twice. The call here covers a pane object whose window was never created.
    m_grid.FreeKeys();
}

CMultiChartModeData* CMultiChartPaneWnd::GetMultiChartModeData() const
{
    // Settings handed in through SetSettings win over the cell record. Without them the result is
    // NULL when there is no record or its data is of another class, so callers must test it.
    if (m_pSettings != NULL)
        return m_pSettings;
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CMultiChartModeData*>(pRecord->GetModeData(kMode)) : NULL;
}

BOOL CMultiChartPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(0);
    return CPaneWnd::PreCreateWindow(cs);
}

int CMultiChartPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // The grid starts with an empty rectangle, since InitialUpdate gives it the client area.
    // Returning -1 makes the creation of the pane fail as a whole.
    if (!m_grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                       IDC_MULTICHART_GRID))
        return -1;
    return 0;
}

void CMultiChartPaneWnd::OnDestroy()
{
    m_grid.FreeKeys();
    CPaneWnd::OnDestroy();
}

BOOL CMultiChartPaneWnd::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. The grid covers the client area, so erasing
    // beneath it would only add flicker.
    return TRUE;
}

void CMultiChartPaneWnd::InitialUpdate()
{
    CMultiChartModeData* pMode = GetMultiChartModeData();
    // The first layout has to happen here because OnSize ignores every size that arrives before
    // m_nInitialised is set.
    if (!m_nInitialised && m_grid.GetSafeHwnd() != NULL)
    {
        CRect rc;
        GetClientRect(&rc);
        m_grid.MoveWindow(&rc);
        m_grid.Rebuild();
    }
    if (pMode != NULL)
    {
        // Unlike the layout above, this runs on each call, so the list and the line width are
        // taken from the settings again.
        pMode->SyncWatchList();
        m_grid.SetLineWidth(pMode->GetLineWidth());
    }
    CPaneWnd::InitialUpdate();
}

int CMultiChartPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), 20));
    if (m_nInitialised)
        m_grid.PrintDraw(pDC, nScale);
    return 1;
}

LRESULT CMultiChartPaneWnd::AcceptSymbol(LPCTSTR pszSymbol)
{
    if (pszSymbol == NULL || *pszSymbol == '\0')
        return FALSE;
    // A symbol is accepted only when the grid already holds it. Index 0 is a hit, hence the test
    // against zero rather than for a nonzero value.
    return m_grid.FindSymbolIndex(pszSymbol) >= 0;
}

void CMultiChartPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // A minimised window reports a size of zero, and passing that on would collapse the grid.
    if (cx > 0 && cy > 0 && m_nInitialised && m_grid.GetSafeHwnd() != NULL)
    {
        m_grid.MoveWindow(0, 0, cx, cy);
        m_grid.OnResize();
    }
}

void CMultiChartPaneWnd::OnSysColorChange()
{
    Invalidate(FALSE);
}

void CMultiChartPaneWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        m_grid.SendMessage(WM_KEYDOWN, nChar, 0);
        break;
    case VK_SCROLL:
    {
        CPaneFrame* pFrame = DYNAMIC_DOWNCAST(CPaneFrame, GetParent());
        // Scroll Lock reaches every pane it is sent to, so only the one in the active frame
        // toggles its rotation. Outside a CPaneFrame the cast gives NULL and the key does nothing.
        if (pFrame != NULL && CPaneFrame::IsActiveFrame(pFrame))
            m_grid.ToggleRotation();
        break;
    }
    default:
        break;
    }
}

BOOL CMultiChartPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Only whole wheel notches count. A delta of 60 is left unhandled, -120 becomes one Page Down,
    // and 240 is still a single Page Up.
    if (zDelta == 0 || zDelta % WHEEL_DELTA != 0)
        return FALSE;
    m_grid.SendMessage(WM_KEYDOWN, zDelta < 0 ? VK_NEXT : VK_PRIOR, 0);
    return TRUE;
}

void CMultiChartPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (GetMultiChartModeData() == NULL)
        return;
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    // A menu the grid builds for the clicked point takes precedence; the general pane menu is the
    // fallback when it returns NULL.
    CMenu* pMenu = m_grid.BuildContextMenu(point);
    if (pMenu != NULL)
    {
        TrackPaneSymbolMenu(this, pMenu, point.x, point.y);
        return;
    }
    HMENU hLoaded = NULL;
    HMENU hPopup = BuildPaneMenu(&hLoaded);
    if (hPopup != NULL)
    {
        CMenu menu;
        menu.Attach(hPopup);
        CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, point.x, point.y, GetPaneHostWnd(this));
        // The popup belongs to the loaded menu. Without Detach the CMenu destructor would destroy
        // it, and the DestroyMenu below would then meet a dead submenu.
        menu.Detach();
    }
    if (hLoaded != NULL)
        ::DestroyMenu(hLoaded);
}

HMENU CMultiChartPaneWnd::BuildPaneMenu(HMENU* phLoaded)
{
    *phLoaded = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MULTICHART_MENU));
    HMENU hPopup = *phLoaded != NULL ? ::GetSubMenu(*phLoaded, 0) : NULL;
    CPageRecord* pPage = GetPageRecord();
    if (hPopup != NULL && (pPage == NULL || pPage->m_nSystem == 0))
        ::DeleteMenu(hPopup, 6121, MF_BYCOMMAND);
    return hPopup;
}

LRESULT CMultiChartPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    m_grid.OnMarketDataNotify(CQuoteNotice(wParam, lParam));
    return 0;
}

LRESULT CMultiChartPaneWnd::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    m_grid.OnLoginNotify(wParam, lParam);
    return 0;
}

LRESULT CMultiChartPaneWnd::OnGoToSymbol(WPARAM wParam, LPARAM)
{
    LPCTSTR pszSymbol = reinterpret_cast<LPCTSTR>(wParam);
    if (GetMultiChartModeData() == NULL || pszSymbol == NULL || *pszSymbol == '\0')
        return 0;
    CString strSymbol;
    strSymbol.Format("%s", pszSymbol);
    return m_grid.GoToSymbol(strSymbol);
}

LRESULT CMultiChartPaneWnd::OnListSwitch(WPARAM wParam, LPARAM)
{
    CSymbolListRef* pRef = reinterpret_cast<CSymbolListRef*>(wParam);
    CMultiChartModeData* pMode = GetMultiChartModeData();
    // A pane with a locked symbol keeps its list when the page switches lists.
    if (pRef == NULL || pMode == NULL || pMode->GetLockSymbol())
        return 0;
    // Both the ID and the type must match for the list to count as the same. Stopping here avoids
    // a needless rebind and keeps the page from being marked as modified.
    if (pRef->m_strID == pMode->GetListID().m_strID && pRef->m_nType == pMode->GetListID().m_nType)
        return 0;
    pMode->SetWatchList(*pRef);
    pMode->SyncWatchList();
    m_grid.RebindAll(FALSE);
    m_grid.Invalidate(FALSE);
    MarkModified(1);
    return 0;
}

LRESULT CMultiChartPaneWnd::OnColorSetChange(WPARAM, LPARAM)
{
    m_grid.OnColorSetChange();
    return 0;
}

LRESULT CMultiChartPaneWnd::OnReload(WPARAM, LPARAM)
{
    m_grid.ReloadAllData();
    return 0;
}

void CMultiChartPaneWnd::MarkModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

void CMultiChartPaneWnd::OnFontSize(UINT nID)
{
    CMultiChartModeData* pMode = GetMultiChartModeData();
    if (pMode == NULL)
        return;
    BOOL bChanged;
    if (nID == ID_FONT_LARGER)
        bChanged = pMode->IncreaseFontSize();
    else if (nID == ID_FONT_SMALLER)
        bChanged = pMode->DecreaseFontSize();
    else
        bChanged = pMode->ResetFontSize();
    // When the settings report no change in size, the page stays unmarked and the grid is not laid
    // out again.
    if (!bChanged)
        return;
    MarkModified(2);
    m_grid.OnFontChanged();
}

BOOL CMultiChartPaneWnd::RunSettingsSheet(CMultiChartModeData& copy)
{
    return RunModeSheetOnCopy<CMultiChartModeSheet>(this, copy);
}

void CMultiChartPaneWnd::OnSettings()
{
    CMultiChartModeData copy;
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), GetMultiChartModeData(), copy,
                                [this](CMultiChartModeData& c) { return RunSettingsSheet(c); }))
        return;
    ApplyMultiChartSettings(copy);
    Invalidate(FALSE);
}

void CMultiChartPaneWnd::OnAddToWatchList()
{
    m_grid.AddToWatchList();
}

void CMultiChartPaneWnd::OnRestoreDefaults()
{
    // The command is posted, not sent, so this handler has returned before the host acts on it.
    if (CWnd* pHost = GetPaneHostWnd(this))
        pHost->PostMessage(WM_COMMAND, ID_PAGE_RESTORE, 0);
}

BOOL CMultiChartPaneWnd::ApplyMultiChartSettings(const CMultiChartModeData& n)
{
    CMultiChartModeData* m = GetMultiChartModeData();
    if (m == NULL)
        return FALSE;
    // The page is marked before anything is compared, so accepting the sheet without a change
    // marks it too.
    MarkModified(2);
    if (n.GetListID().m_strID != m->GetListID().m_strID)
    {
        m->SetWatchList(n.GetListID());
        m->SyncWatchList();
        m_grid.RebindAll(FALSE);
        Invalidate(FALSE);
    }
    // Columns and rows are both stored before the grid is told, so going from 2x2 to 3x3 causes
    // one size change and not two.
    BOOL bSize = FALSE;
    if (n.GetCols() != m->GetCols())
        m->SetCols(n.GetCols()), bSize = TRUE;
    if (n.GetRows() != m->GetRows())
        m->SetRows(n.GetRows()), bSize = TRUE;
    if (n.GetFontSize() != m->GetFontSize())
        m->SetFontSize(n.GetFontSize()), m_grid.OnFontChanged();
    if (n.GetTextFontFace() != m->GetTextFontFace())
        m->SetTextFontFace(n.GetTextFontFace()), m_grid.OnFontChanged();
    if (n.GetDigitFontFace() != m->GetDigitFontFace())
        m->SetDigitFontFace(n.GetDigitFontFace()), m_grid.OnFontChanged();
    if (bSize)
        m_grid.OnGridSizeChanged();
    // A new grid size also runs the volume step, even when the volume setting itself is unchanged.
    if (n.GetVolChart() != m->GetVolChart() || bSize)
        m->SetVolChart(n.GetVolChart()), m_grid.OnVolChartChanged();
    if (n.GetMark() != m->GetMark())
    {
        // The flag and the ID are both stored before the grid is called. Switching the Mark off
        // drops it; switching it on, or changing its ID while it stays on, goes through
        // OnMarkChanged.
        m->SetMark(n.GetMark());
        m->SetMarkID(n.GetMarkID());
        if (m->GetMark())
            m_grid.OnMarkChanged();
        else
        {
            m_grid.DropMark();
            m_grid.OnMarkRemoved();
            Invalidate(FALSE);
        }
    }
    else if (n.GetMark() && m->GetMark() && n.GetMarkID() != m->GetMarkID())
    {
        m->SetMarkID(n.GetMarkID());
        m_grid.OnMarkChanged();
    }
    if (n.GetLockSymbol() != m->GetLockSymbol())
        m->SetLockSymbol(n.GetLockSymbol());
    if (n.GetCycleMode() != m->GetCycleMode())
        m->SetCycleMode(n.GetCycleMode()), m_grid.ApplyRotationState();
    if (n.GetCycleTime() != m->GetCycleTime())
        m->SetCycleTime(n.GetCycleTime()), m_grid.ApplyRotationState();
    if (n.GetLineWidth() != m->GetLineWidth())
    {
        m->SetLineWidth(n.GetLineWidth());
        m_grid.SetLineWidth(n.GetLineWidth());
        Invalidate(FALSE);
    }
    if (n.GetShowSymbolID() != m->GetShowSymbolID())
    {
        m->SetShowSymbolID(n.GetShowSymbolID());
        // Showing or hiding the codes takes the same route through the grid as a font change.
        m_grid.OnFontChanged();
        Invalidate(FALSE);
    }
    // The frame's list selectors follow the pane's list.
    if (IPageCells* pCells = GetPageCells())
        pCells->PublishActiveMode(kMode, m->GetWatchList());
    return TRUE;
}
