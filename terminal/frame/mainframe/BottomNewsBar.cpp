/*
 * Hosts a news list child window in a bar docked at the bottom of the main frame. Create builds,
 * docks and hides it with a provisional height; Init then hands over the frame's settings, loads
 * the list and takes the docked height from the row count. ApplySettings has an effect only once
 * Init has finished. OnSize and the floating branch of CalcDynamicLayout fit the child to the bar
 * through LayoutContent.
 */
#include "BottomNewsBar.h"

#include "MainFrame.h"
#include "NewsBarModeData.h"

BEGIN_MESSAGE_MAP(CBottomNewsBar, CFloatingBar)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_UPDATE_COMMAND_UI(IDC_NEWSBAR, OnUpdateNewsBar)
END_MESSAGE_MAP()

namespace {

// Without the monitor's work area the floating size is 800 x 120.
const int kFallbackWidth = 800;
const int kFallbackHeight = 600;

} // namespace

CBottomNewsBar::CBottomNewsBar()
    : CFloatingBar(TemplateID, BarStyle), m_bInitialised(FALSE), m_pFrame(NULL)
{
}

CBottomNewsBar::~CBottomNewsBar()
{
}

CFrameWnd* CBottomNewsBar::GetFrame() const
{
    return m_pFrame != NULL ? m_pFrame : GetDockingFrame();
}

BOOL CBottomNewsBar::Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting)
{
    if (pFrame == NULL || !CFrameDialogBar::Create(pFrame, nTitleID, nBarID, pFontSetting))
        return FALSE;
    m_pFrame = pFrame;
    if (!m_newsBar.Create(WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_NEWSBAR))
        return FALSE;
    EnableDocking(CBRS_ALIGN_BOTTOM);
    pFrame->DockControlBar(this, AFX_IDW_DOCKBAR_BOTTOM);
    pFrame->ShowControlBar(this, FALSE, FALSE);
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, WS_EX_TRANSPARENT);

    CRect rcWork(0, 0, kFallbackWidth, kFallbackHeight);
    // GetWorkArea leaves rcWork untouched when it fails; an empty area is replaced too, as it
    // would give a bar without size.
    if (!GetWorkArea(pFrame, rcWork) || rcWork.IsRectEmpty())
        rcWork.SetRect(0, 0, kFallbackWidth, kFallbackHeight);
    // A fifth of the height by integer division: a work area 1040 high gives 208. Init replaces
    // the docked height later.
    m_sizeFloat = CSize(rcWork.Width(), rcWork.Height() / 5);
    m_sizeDefault = m_sizeFloat;
    m_sizeDocked = m_sizeFloat;

    if (pFontSetting != NULL)
        m_fontSetting = *pFontSetting;
    m_newsBar.EnableWindow(TRUE);
    return TRUE;
}

void CBottomNewsBar::Init()
{
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetFrame());
    if (m_newsBar.GetSafeHwnd() == NULL || pFrame == NULL)
        return;
    CNewsBarModeData& settings = pFrame->GetNewsBarSettings();
    m_newsBar.SetSettings(&settings);
    m_newsBar.Reload();
    pFrame->ShowControlBar(this, pFrame->IsBottomNewsBarShown(), FALSE);
    m_sizeDocked.cy = m_newsBar.GetHeightForRows(settings.GetRows()) + HeightMargin;
    m_bInitialised = TRUE;
    pFrame->RecalcLayout();
}

void CBottomNewsBar::ApplySettings(CNewsBarModeData* pNew)
{
    // FALSE does not mean the settings were refused: a change of filter alone is already applied
    // by then and needs no new height.
    if (pNew == NULL || !UpdateNewsBar(m_newsBar.GetSettings(), pNew))
        return;
    m_sizeDocked.cy = m_newsBar.GetHeightForRows(pNew->GetRows()) + HeightMargin;
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetFrame()))
    {
        pFrame->ShowControlBar(this, pFrame->IsBottomNewsBarShown(), FALSE);
        pFrame->RecalcLayout();
    }
    LayoutContent(m_sizeDocked.cx, m_sizeDocked.cy);
}

BOOL CBottomNewsBar::UpdateNewsBar(CNewsBarModeData* pCurrent, CNewsBarModeData* pNew)
{
    if (pCurrent == NULL || pNew == NULL || !m_bInitialised)
        return FALSE;
    // Differences are taken before SetSettings puts pNew in place. pNew must be another object
    // than pCurrent, or changed rows and fonts compare equal.
    const BOOL bRows = pCurrent->GetRows() != pNew->GetRows();
    const BOOL bLists = pCurrent->IsFilterDifferent(pNew);
    const BOOL bFont = pCurrent->GetFontSize() != pNew->GetFontSize() ||
                       pCurrent->GetTextFontFace() != pNew->GetTextFontFace();
    m_newsBar.SetSettings(pNew);
    if (bLists)
        m_newsBar.Reload();
    if (bFont)
        m_newsBar.Relayout();
    return bRows || bFont;
}

void CBottomNewsBar::SetFloatSize(int cx, int cy)
{
    m_sizeFloat = CSize(cx, cy);
}

CSize CBottomNewsBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    const CSize size = CFloatingBar::CalcDynamicLayout(nLength, dwMode);
    if (!(dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        LayoutContent(size.cx, size.cy);
    return size;
}

CSize CBottomNewsBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Both values of bHorz set a dock flag, so the base class answers from the docked size and
    // ignores the length of -1.
    return CalcDynamicLayout(-1, (bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK));
}

void CBottomNewsBar::LayoutContent(int cx, int cy)
{
    if (m_newsBar.GetSafeHwnd() == NULL || cx <= 0 || cy <= 0)
        return;
    // Leaves 2 pixels free at the left, top and right and none at the bottom: a bar of 800 x 120
    // gives a child of 796 x 118. SWP_SHOWWINDOW is needed because the child is created without
    // WS_VISIBLE.
    m_newsBar.SetWindowPos(NULL, 2, 2, cx - 4, cy - 2, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CBottomNewsBar::OnSize(UINT nType, int cx, int cy)
{
    CFloatingBar::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    LayoutContent(cx, cy);
}

void CBottomNewsBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CFloatingBar::OnLButtonDown(nFlags, point);
}

void CBottomNewsBar::OnUpdateNewsBar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
