/*
 * Gives the chart windows of a pane their common ground: default operations that mostly do
 * nothing, access to the pane's settings, stock key and newest bars, and the drawing and repaint
 * plumbing. Pane lookups go through the parent window on each call and give null or a fallback
 * outside a suitable pane, so callers must test the result. Screen and print output both pass
 * through the virtual DrawChart. A repaint held back during a splitter drag is remembered by
 * OweRepaint and made by RepaintOwed.
 */
#include "TABaseWnd.h"

#include <algorithm>

#include "ColorSet.h"
#include "FontSetting.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageCells.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "TAObj.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTABaseWnd, CToolPaneBase)

BEGIN_MESSAGE_MAP(CTABaseWnd, CToolPaneBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKChartModeData* GetKChartModeData(const CWnd* pWnd)
{
    if (pWnd == NULL)
        return NULL;
    const CPaneWnd* pPane = dynamic_cast<const CPaneWnd*>(pWnd);
    if (pPane == NULL)
        pPane = dynamic_cast<const CPaneWnd*>(GetParentWnd(pWnd));
    CPaneRecord* pRecord = pPane != NULL ? pPane->GetRecord() : NULL;
    CModeData* pMode = pRecord != NULL ? pRecord->GetActiveModeData() : NULL;
    // The cast also gives null for a null pMode, so a missing record and a mode of another kind
    // end alike.
    return dynamic_cast<CKChartModeData*>(pMode);
}

CTABaseWnd::CTABaseWnd() : m_nInitialised(0), m_nRedrawPending(0)
{
    m_rcTitle.SetRectEmpty();
}

CTABaseWnd::~CTABaseWnd()
{
}

void CTABaseWnd::PostNcDestroy()
{
    // The window object owns itself: it must be created with new, and destroying the window frees
    // it, so no pointer to it may be used afterwards.
    delete this;
}

int CTABaseWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return CToolPaneBase::OnCreate(lpcs) == -1 ? -1 : 0;
}

void CTABaseWnd::OnDestroy()
{
    CToolPaneBase::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// The pane's operations: what a chart that does not override them does.

void CTABaseWnd::InitChart()
{
    m_nInitialised = 1;
}

CKChartModeData* CTABaseWnd::GetModeData()
{
    return GetKChartModeData(GetParentPane());
}

void CTABaseWnd::OnDataNotify(const CQuoteNotice&, int)
{
}

void CTABaseWnd::OnSymbolChange()
{
}

void CTABaseWnd::OnWatchListChange()
{
}

void CTABaseWnd::ReloadData()
{
}

void CTABaseWnd::OnServiceNotify(int)
{
}

void CTABaseWnd::OnFontChange()
{
}

void CTABaseWnd::OnTitleChange()
{
}

void CTABaseWnd::OnFreqChange()
{
}

void CTABaseWnd::OnIndicatorChange()
{
}

void CTABaseWnd::ApplySettings(CKChartModeData*, int)
{
}

void CTABaseWnd::OnHScroll(UINT, UINT, CWnd*)
{
}

void CTABaseWnd::OnVScroll(UINT, UINT, CWnd*)
{
}

void CTABaseWnd::OnKey(UINT, UINT, UINT)
{
}

void CTABaseWnd::Redraw()
{
    if (m_hWnd != NULL)
        Invalidate(TRUE);
}

void CTABaseWnd::PrintTo(CDC* pDC, int nOffset)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CPoint ptOffset(0, 0);
    // A window at (40, 60) in its pane shifts the origin by (40, 60), so a chart drawn from its
    // own (0, 0) lands in its place on the pane.
    if (nOffset)
    {
        CRect rcWnd;
        GetWindowRect(&rcWnd);
        GetParent()->ScreenToClient(&rcWnd);
        ptOffset = rcWnd.TopLeft();
    }
    const CPoint ptOld = pDC->OffsetViewportOrg(ptOffset.x, ptOffset.y);
    DrawChart(pDC, rc);
    pDC->SetViewportOrg(ptOld);
}

void CTABaseWnd::DrawChart(CDC*, const CRect&)
{
}

void CTABaseWnd::PaintBuffered(CDC* pPaintDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (pPaintDC == NULL || rc.IsRectEmpty())
        return;
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(pPaintDC) || !bmp.CreateCompatibleBitmap(pPaintDC, rc.Width(), rc.Height()))
        return;
    CBitmap* pOld = mem.SelectObject(&bmp);
    // Only the part to repaint is drawn and copied.
    CRect rcUpdate;
    // An empty clip box gives no usable update area, so the whole client area is drawn instead.
    if (pPaintDC->GetClipBox(&rcUpdate) == NULLREGION || rcUpdate.IsRectEmpty())
        rcUpdate = rc;
    mem.IntersectClipRect(&rcUpdate);
    // DrawChart gets the full client rectangle although its output is clipped, so the layout does
    // not depend on the update area and the same coordinates serve source and target of the copy.
    DrawChart(&mem, rc);
    pPaintDC->BitBlt(rcUpdate.left, rcUpdate.top, rcUpdate.Width(), rcUpdate.Height(), &mem, rcUpdate.left,
                     rcUpdate.top, SRCCOPY);
    // The bitmap must leave the DC before both are destroyed at the end of the scope, since GDI
    // does not delete a bitmap that is still selected.
    mem.SelectObject(pOld);
}

void CTABaseWnd::FillBackground(CDC* pDC, const CRect& rc)
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (pDC != NULL && pColors != NULL)
        pDC->FillSolidRect(&rc, pColors->GetColor(20));
}

void CTABaseWnd::OnZoomCommand(UINT)
{
}

int CTABaseWnd::WantsChar(const MSG*)
{
    return 1;
}

int CTABaseWnd::HasVScrollBar()
{
    return 1;
}

void CTABaseWnd::MeasureTitle(RECT*)
{
}

int CTABaseWnd::SetStockKey(CStockKey*)
{
    return 1;
}

void CTABaseWnd::OnInspectorMode(BOOL)
{
}

void CTABaseWnd::LayoutChart(int, int, int, int)
{
}

void CTABaseWnd::GetPanelRect(int, RECT*)
{
}

void CTABaseWnd::ClearPanelHeights(CKChartModeData*)
{
}

void CTABaseWnd::GetTitleRect(RECT* pRect)
{
    if (pRect != NULL)
        *pRect = m_rcTitle;
}

void CTABaseWnd::GetSecondTitleRect(RECT*)
{
}

CStockKey* CTABaseWnd::GetSecondStockKey()
{
    return NULL;
}

int CTABaseWnd::UpdateHighLowMarks()
{
    return 1;
}

RECT* CTABaseWnd::GetPlotRect(RECT* pRect)
{
    if (pRect != NULL)
        ::SetRectEmpty(pRect);
    return pRect;
}

int CTABaseWnd::Rescale(int, int*)
{
    return 1;
}

void CTABaseWnd::OnMouseHover(int, int)
{
}

// ---------------------------------------------------------------------------------------------
// The pane and its objects

CWnd* CTABaseWnd::GetParentPane() const
{
    // Without a window there is no parent to ask, so the lookups built on this give null before
    // creation.
    return m_hWnd != NULL ? ::GetParentWnd(this) : NULL;
}

CKChartPaneWnd* CTABaseWnd::GetKChartPane() const
{
    return dynamic_cast<CKChartPaneWnd*>(GetParentPane());
}

CStockKey* CTABaseWnd::GetStockKey() const
{
    CKChartPaneWnd* pPane = GetKChartPane();
    return pPane != NULL ? pPane->GetStockKey() : NULL;
}

OVHistData* CTABaseWnd::GetLatestBars() const
{
    CKChartPaneWnd* pPane = GetKChartPane();
    return pPane != NULL ? pPane->GetLatestBars() : NULL;
}

int CTABaseWnd::GetDataFreq(CStockKey* pKey, CKChartModeData* pMode) const
{
    if (GetParentPane() == NULL)
        return KCHART_FREQ_DAY;
    return CTAObj::GetDataFreq(pKey, pMode);
}

BOOL CTABaseWnd::GetPaneScrollInfo(SCROLLINFO& si) const
{
    CKChartPaneWnd* pPane = GetKChartPane();
    si.cbSize = sizeof(si);
    // A zeroed structure asks for everything; a caller that set a mask keeps it.
    if (si.fMask == 0)
        si.fMask = SIF_ALL;
    return pPane != NULL && pPane->GetScrollInfo(&si);
}

BOOL CTABaseWnd::SetPaneScrollInfo(SCROLLINFO& si) const
{
    CKChartPaneWnd* pPane = GetKChartPane();
    si.cbSize = sizeof(si);
    return pPane != NULL && pPane->SetScrollInfo(&si);
}

int CTABaseWnd::SyncFreq(CKChartModeData* pOther)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || pOther == NULL)
        return 0;
    CStockKey* pKey = GetStockKey();
    // Compares the frequencies as resolved for this window's stock key, not the stored ones: two
    // settings that lead to the same data frequency count as equal and are left alone. The result
    // 1 means that a change was made.
    if (CTAObj::GetDataFreq(pKey, pOther) == CTAObj::GetDataFreq(pKey, pMode))
        return 0;
    pMode->SetFreq(pOther->GetFreq());
    return 1;
}

int CTABaseWnd::SyncTitleFlag(CKChartModeData* pOther)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || pOther == NULL || pMode->GetShowTitle() == pOther->GetShowTitle())
        return 0;
    pMode->SetShowTitle(pOther->GetShowTitle());
    return 1;
}

int CTABaseWnd::SyncFontSize(CKChartModeData* pOther)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode != NULL && pOther != NULL && pMode->GetFontSize() != pOther->GetFontSize())
        pMode->SetFontSize(pOther->GetFontSize());
    // The result is 1 even when no size was copied.
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Repaints held back while the page's splitter is dragged

BOOL CTABaseWnd::IsSplitterDragging() const
{
    CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(GetParentPane());
    IPageCells* pCells = pPane != NULL ? pPane->GetPageCells() : NULL;
    return pCells != NULL && pCells->IsSplitterDragging();
}

void CTABaseWnd::OweRepaint()
{
    m_nRedrawPending = 1;
    if (CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(GetParentPane()))
        pPane->SetRedrawPending(1);
}

// Does not look at the splitter itself; callers choose between this and OweRepaint. With bUpdate
// the paint is done before the call returns.
void CTABaseWnd::RepaintNow(BOOL bUpdate)
{
    if (m_hWnd == NULL)
        return;
    Invalidate(FALSE);
    if (bUpdate)
        UpdateWindow();
}

BOOL CTABaseWnd::RepaintOwed()
{
    if (!m_nRedrawPending)
        return FALSE;
    // Cleared before painting, because RepaintNow paints synchronously and a repaint that becomes
    // owed meanwhile must not be lost.
    m_nRedrawPending = 0;
    RepaintNow(TRUE);
    return TRUE;
}

void CTABaseWnd::SetupChartFontSetting(CFontSetting& setting)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
    {
        CToolPaneBase::SetupFontSetting(setting);
        return;
    }
    setting.SetSize(pMode->GetFontSize());
    for (int i = 0; i < 4 && setting.CanShrink(); ++i)
        setting.Shrink();
}

void CTABaseWnd::AppendInspectRows(const TALegendRow* pRows, int nCount, int nSkip, std::vector<InspectItem>& items)
{
    // A negative nSkip starts at row 0; with five rows and nSkip 2, rows 2 to 4 are appended after
    // what items already holds.
    for (int i = std::max(0, nSkip); i < nCount; ++i)
    {
        InspectItem item;
        item.label = pRows[i].strName;
        item.text = pRows[i].strValue;
        item.colour = pRows[i].crColor;
        items.push_back(item);
    }
}
