/*
 * Holds the bid/ask chart and the quote table as one or two stacked cells, the chart on top, and
 * passes data, symbol, color and font changes on to them. CreateCells builds the cells from the
 * mode data, and SetLayout later adds or merges them. The refresh methods find their targets
 * through GetChart and GetTable, which go by the show flags and the pane order and return NULL for
 * an absent cell, so flags and panes have to agree. Data-driven repaints go through RepaintCell,
 * which holds them back while a page splitter is being dragged.
 */
#include "BidAskSplitWnd.h"

#include "BidAskChart.h"
#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "BidAskQuoteTable.h"
#include "ColorSet.h"
#include "KNProxyApi.h"
#include "PageCells.h"
#include "PaneSplitArea.h"

namespace {
const int kColorBG = 20;
}

IMPLEMENT_DYNCREATE(CBidAskSplitWnd, CPaneSplitWnd)

BEGIN_MESSAGE_MAP(CBidAskSplitWnd, CPaneSplitWnd)
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBidAskSplitWnd::CBidAskSplitWnd()
{
}

CBidAskSplitWnd::~CBidAskSplitWnd()
{
}

BOOL CBidAskSplitWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without this style the fill in OnEraseBkgnd would paint over the cells and make them
    // flicker.
    cs.style |= WS_CLIPCHILDREN;
    return CPaneSplitWnd::PreCreateWindow(cs);
}

CBidAskPaneWnd* CBidAskSplitWnd::GetOwnerPane() const
{
    return dynamic_cast<CBidAskPaneWnd*>(GetParentWnd());
}

CBidAskModeData* CBidAskSplitWnd::GetModeData() const
{
    CBidAskPaneWnd* pPane = GetOwnerPane();
    return pPane != NULL ? pPane->GetBidAskModeData() : NULL;
}

// Runs only on a window that has no panes yet; a second call returns FALSE and changes nothing.
BOOL CBidAskSplitWnd::CreateCells()
{
    CBidAskModeData* pMode = GetModeData();
    if (pMode == NULL || m_hWnd == NULL || GetPaneCount() != 0)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    CPaneSplitArea area;
    // A window not yet sized has an empty client area, so 200 takes the place of a side of 2
    // pixels or less.
    area.SizeArea(rc.Width() > 2 ? rc.Width() : 200, rc.Height() > 2 ? rc.Height() : 200);
    int nTop = 0, nDown = 0;
    pMode->GetSizes(nTop, nDown);
    // The table is also used when neither cell is switched on, so there is at least one cell to
    // create.
    const BOOL bChart = pMode->GetShowChart() != 0, bTable = pMode->GetShowTable() != 0 || !bChart;
    area.SplitStacked(bChart, bTable, &nTop, &nDown);
    // The first class belongs to the top cell, which is the table when the chart is off; the
    // second is meant for the lower cell of a full layout.
    CRuntimeClass* classes[2] = {CBidAskPaneWnd::GetCellClass(bChart ? 0 : 1), CBidAskPaneWnd::GetCellClass(1)};
    return CreatePanesFromArea(area, pMode, classes, 2);
}

CBidAskChart* CBidAskSplitWnd::GetChart() const
{
    CBidAskModeData* pMode = GetModeData();
    if (pMode == NULL || !pMode->GetShowChart())
        return NULL;
    return dynamic_cast<CBidAskChart*>(GetPane(0));
}

// The table is pane 1 below a chart and pane 0 when alone. If the flags ask for both but only one
// pane exists, the result is NULL even if that pane is the table.
CBidAskQuoteTable* CBidAskSplitWnd::GetTable() const
{
    CBidAskModeData* pMode = GetModeData();
    if (pMode == NULL || !pMode->GetShowTable())
        return NULL;
    if (pMode->GetShowChart())
        return GetPaneCount() < 2 ? NULL : dynamic_cast<CBidAskQuoteTable*>(GetPane(1));
    return dynamic_cast<CBidAskQuoteTable*>(GetPane(0));
}

BOOL CBidAskSplitWnd::AddCell(int nExisting, BOOL bChart)
{
    CWnd* pOld = GetPane(nExisting);
    if (pOld == NULL || !CanSplit(pOld, 0))
        return FALSE;
    // The rectangle is taken before the split shrinks the pane, and grown by the pixel of border
    // drawn around it, so the repaint at the end covers the whole former area.
    CRect rcOld = GetPaneRect(nExisting);
    rcOld.InflateRect(1, 1);
    SetPaneClass(CBidAskPaneWnd::GetCellClass(bChart ? 0 : 1));
    if (!Split(pOld, 0, GetModeData()))
        return FALSE;
    // The chart stays above the table.
    if (GetPaneCount() == 2 && dynamic_cast<CBidAskQuoteTable*>(m_pPanes[0]) != NULL)
    {
        CWnd* p = m_pPanes[0];
        m_pPanes[0] = m_pPanes[1];
        m_pPanes[1] = p;
        PlacePanes();
    }
    for (int i = 0; i < GetPaneCount(); ++i)
        m_pPanes[i]->ShowWindow(SW_SHOW);
    InvalidateRect(&rcOld, TRUE);
    return TRUE;
}

void CBidAskSplitWnd::MergeInto(int nKeep)
{
    // The other cell gives its area to the kept one and is destroyed.
    if (GetPaneCount() != 2 || nKeep < 0 || nKeep > 1)
        return;
    // Index 0 is the chart and 1 the table, so keeping 0 drops the table and keeping 1 drops the
    // chart.
    CWnd* pGone = GetPane(1 - nKeep);
    MergedBy(pGone, nKeep == 0 ? 0 : 1);
}

// The pair nOperation, nSelector picks the result: 1, 0 leaves the chart alone, 1, 1 shows both,
// 0, 1 leaves the table alone, and other pairs do nothing. bChart and bTable describe the single
// cell on screen, not the wanted one: turning a table into a chart needs bChart FALSE, or bMatch
// fails.
void CBidAskSplitWnd::SetLayout(int nOperation, int nSelector, BOOL bChart, BOOL bTable)
{
    const int n = GetPaneCount();
    BOOL bMatch = FALSE;
    if (n == 1)
    {
        if (bChart)
            bMatch = dynamic_cast<CBidAskChart*>(GetPane(0)) != NULL;
        else if (bTable)
            bMatch = dynamic_cast<CBidAskQuoteTable*>(GetPane(0)) != NULL;
        else
            bMatch = nSelector == 1;
    }
    if (nOperation == 1 && nSelector == 0)
    {
        if (n == 2)
            MergeInto(0);
        else if (n == 1 && bMatch && dynamic_cast<CBidAskChart*>(GetPane(0)) == NULL)
        {
            // A lone cell is replaced by adding the other kind and then merging the old one away,
            // so the window is not left empty and a failed split keeps the old cell.
            if (AddCell(0, TRUE))
                MergeInto(0);
        }
    }
    else if (nOperation == 1 && nSelector == 1)
    {
        if (n == 1)
            AddCell(0, dynamic_cast<CBidAskChart*>(GetPane(0)) == NULL);
    }
    else if (nOperation == 0 && nSelector == 1)
    {
        if (n == 2)
            MergeInto(1);
        else if (n == 1 && bMatch && dynamic_cast<CBidAskQuoteTable*>(GetPane(0)) == NULL)
        {
            if (AddCell(0, FALSE))
                MergeInto(1);
        }
    }
    else
        return;
    RefreshAll();
    // This loop goes by the panes themselves, so a cell is repainted even where the show flags do
    // not name it.
    for (int i = 0; i < GetPaneCount(); ++i)
        GetPane(i)->Invalidate(FALSE);
}

BOOL CBidAskSplitWnd::IsDragHeld() const
{
    CBidAskPaneWnd* pPane = GetOwnerPane();
    IPageCells* pCells = pPane != NULL ? pPane->GetPageCells() : NULL;
    return pCells != NULL && pCells->IsSplitterDragging();
}

// Paints at once instead of waiting for the next paint message; a NULL rectangle means the whole
// cell. During a drag the rectangle is dropped and just a pending mark is left on the owner pane.
void CBidAskSplitWnd::RepaintCell(CWnd* pWnd, const CRect* pRect)
{
    if (pWnd == NULL)
        return;
    if (IsDragHeld())
    {
        if (CBidAskPaneWnd* pPane = GetOwnerPane())
            pPane->SetRedrawPending(1);
        return;
    }
    pWnd->InvalidateRect(pRect, FALSE);
    pWnd->UpdateWindow();
}

// Exchange change, sunrise and a new tick list send the table back to the newest row and repaint
// it whole. Symbol and tick changes repaint only the rectangle the table reports, which is empty
// while the user has scrolled back.
void CBidAskSplitWnd::OnDataNotify(int nCode)
{
    CBidAskModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    CBidAskChart* pChart = GetChart();
    CBidAskQuoteTable* pTable = GetTable();
    switch (nCode)
    {
    case KNN_EXCHANGECHANGE:
    case KNN_SUNRISE:
        if (pTable != NULL)
        {
            pTable->FollowNewest();
            RepaintCell(pTable, NULL);
        }
        if (pChart != NULL)
        {
            pChart->Recalc();
            RepaintCell(pChart, NULL);
        }
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        if (pTable != NULL)
        {
            if (nCode == KNN_SYMBOLTICKLISTCHANGE)
            {
                pTable->FollowNewest();
                RepaintCell(pTable, NULL);
            }
            else
            {
                CRect rc;
                pTable->OnNewEntry(rc);
                if (!rc.IsRectEmpty())
                    RepaintCell(pTable, &rc);
            }
        }
        if (pChart != NULL)
        {
            CRect rc;
            pChart->OnNewData(nCode, rc);
            if (!rc.IsRectEmpty())
                RepaintCell(pChart, &rc);
        }
        break;
    default:
        break;
    }
}

// The chart is recalculated before its inspector is attached again, so the inspector meets the new
// symbol's series. Invalidate is called directly, so a splitter drag does not hold this repaint
// back.
void CBidAskSplitWnd::OnSymbolChanged()
{
    if (CBidAskQuoteTable* pTable = GetTable())
    {
        pTable->ResetToNewest();
        pTable->Invalidate(FALSE);
    }
    if (CBidAskChart* pChart = GetChart())
    {
        pChart->Recalc();
        pChart->ReattachInspector();
        pChart->Invalidate(FALSE);
    }
}

void CBidAskSplitWnd::ResetCharts()
{
    if (CBidAskChart* pChart = GetChart())
    {
        pChart->ToolValueChanged(0, 0, 0, 0, 0);
        pChart->Recalc();
        pChart->Invalidate(FALSE);
        pChart->ToolNotify(0, 0);
    }
}

void CBidAskSplitWnd::RefreshAndFollow()
{
    if (CBidAskQuoteTable* pTable = GetTable())
    {
        pTable->FollowNewest();
        RepaintCell(pTable, NULL);
    }
    if (CBidAskChart* pChart = GetChart())
    {
        pChart->Recalc();
        pChart->FollowNewest(TRUE);
        RepaintCell(pChart, NULL);
    }
}

// Differs from RefreshAndFollow in keeping the user's place: a table that is scrolled back is
// repainted where it stands, and the chart is not moved to the newest bar.
void CBidAskSplitWnd::RefreshUnlessScrolled()
{
    if (CBidAskQuoteTable* pTable = GetTable())
    {
        if (!pTable->IsScrolledBack())
            pTable->FollowNewest();
        RepaintCell(pTable, NULL);
    }
    if (CBidAskChart* pChart = GetChart())
    {
        pChart->Recalc();
        RepaintCell(pChart, NULL);
    }
}

void CBidAskSplitWnd::OnColorChange()
{
    if (CBidAskChart* pChart = GetChart())
        pChart->OnColorChange();
    if (CBidAskQuoteTable* pTable = GetTable())
        pTable->OnColorChange();
    // The cells are clipped out of this window's own painting, so this covers only the frame and
    // the borders; the cells are told separately above.
    Invalidate(TRUE);
}

void CBidAskSplitWnd::OnFontChange()
{
    if (CBidAskChart* pChart = GetChart())
        pChart->OnFontChange();
    if (CBidAskQuoteTable* pTable = GetTable())
        pTable->OnFontChange();
    Invalidate(TRUE);
}

// Does nothing unless the flag is set and the chart holds the tool. The tool is ended before it is
// announced again, and then the chart moves to the newest bar, a step ReattachTools leaves out.
void CBidAskSplitWnd::OnInspect(int nFlag)
{
    CBidAskChart* pChart = GetChart();
    if (nFlag == 0 || pChart == NULL || !pChart->IsToolHere())
        return;
    pChart->EndTool();
    pChart->NotifyTool(1);
    pChart->FollowNewest(TRUE);
}

void CBidAskSplitWnd::ReattachTools()
{
    CBidAskChart* pChart = GetChart();
    if (pChart == NULL || !pChart->IsToolHere())
        return;
    pChart->EndTool();
    pChart->NotifyTool(1);
}

void CBidAskSplitWnd::RefreshAll()
{
    if (CBidAskQuoteTable* pTable = GetTable())
    {
        pTable->FollowNewest();
        pTable->Invalidate(FALSE);
    }
    if (CBidAskChart* pChart = GetChart())
    {
        pChart->Recalc();
        pChart->Invalidate(FALSE);
    }
}

void CBidAskSplitWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The base class finishes the drag first, so the heights read below are the final ones. They
    // are stored only for two panes, because a lone cell's full height would overwrite the split
    // that CreateCells reads back.
    CPaneSplitWnd::OnLButtonUp(nFlags, point);
    CBidAskModeData* pMode = GetModeData();
    if (pMode != NULL && GetPaneCount() == 2)
        pMode->SetSizes(GetPaneRect(0).Height(), GetPaneRect(1).Height());
}

void CBidAskSplitWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (GetTrackingState() != 0 && GetPaneCount() == 2)
    {
        CRect rc;
        GetClientRect(&rc);
        // Moves are ignored during a drag when too little room is left: a bar width of 4 takes 16
        // pixels off each dimension, so a client height of 20 leaves 4, below the limit of 5.
        rc.DeflateRect(2 * GetBarWidth(), 2 * GetBarWidth());
        if (rc.Width() < 5 || rc.Height() < 5)
            return;
    }
    CPaneSplitWnd::OnMouseMove(nFlags, point);
}

BOOL CBidAskSplitWnd::OnEraseBkgnd(CDC* pDC)
{
    if (GetPaneCount() < 1)
        return CPaneSplitWnd::OnEraseBkgnd(pDC);
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    // Filling everything and then the inside, one pixel smaller, leaves a one-pixel frame in the
    // background color. Black stands in when the frame has no color set.
    pDC->FillSolidRect(&rc, pColors != NULL ? pColors->GetColor(kColorBG) : RGB(0, 0, 0));
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CBidAskSplitWnd::OnDrawPaneBorder(CDC* pDC, CWnd* /*pWnd*/, const CRect& rect)
{
    CColorSet* pColors = GetFrameColorSet(this);
    const COLORREF clrBG = pColors != NULL ? pColors->GetColor(kColorBG) : RGB(0, 0, 0);
    CRect rc = rect;
    rc.InflateRect(1, 1);
    pDC->Draw3dRect(&rc, clrBG, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen pen(PS_SOLID, 3, clrBG);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Only a pane that reaches the window's lower edge gets a bottom line: with a client bottom of
    // 400, a pane ending at 398 does and one ending at 190 does not.
    if (rect.bottom + 2 >= rcClient.bottom)
    {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
    }
    // The old pen has to go back before the local one is destroyed, as a GDI object must not be
    // deleted while selected into a DC.
    pDC->SelectObject(pOld);
}
