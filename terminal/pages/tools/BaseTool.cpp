/*
 * Turns mouse and keyboard input on a chart pane into chart positions, shows tracking marks and
 * read-outs, and carries drawing tools from the first click to a stored object. LocateChartPoint
 * resolves a client point, TrackPoint builds on it to move the marks, and the one-click and
 * two-point machines build on both, keeping the unfinished object in m_template until it goes to
 * the pane's record. The mouse machines return 2 when a shape starts, 1 while it is dragged, 3
 * when it ends and 0 when nothing was taken. The pane's m_nCapture tells a start from a
 * continuation. Two cached positions and the snap state are shared by these paths, so the order of
 * lookups matters.
 */
#include "BaseTool.h"

#include <afxpriv.h>

#include <cmath>
#include <cstdlib>

#include "BkMode.h"
#include "ClipRgn.h"
#include "ColorSet.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "ROP2.h"
#include "ToolInput.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CBaseTool, CTool)

namespace {

// Stands for "no position". Both coordinates must carry the marker, as IsNone tests them together.
const CPoint kNoPoint(TOOL_NO_POINT, TOOL_NO_POINT);

bool IsNone(CPoint pt)
{
    return pt.x == TOOL_NO_POINT && pt.y == TOOL_NO_POINT;
}

bool IsArrowKey(UINT nKey)
{
    return nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN;
}

// The range includes WM_CHAR, so typed characters count as key messages just like key presses.
bool IsKeyMessage(UINT nMsg)
{
    return nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST;
}

// Only value, date and time survive; the bar index and the bar's prices are dropped. A stored
// point therefore has to be located again by date and time before it can be drawn.
void CopyToPoint(const ChartPos& pos, ToolPoint& tp)
{
    tp.m_dPrice = pos.value;
    tp.m_nDate = pos.date;
    tp.m_nTime = pos.time;
}

// Selects a pen for the guard's lifetime.
class CPenSelect
{
public:
    CPenSelect(CDC* pDC, int nStyle, COLORREF clr) : m_pDC(pDC), m_pen(nStyle, 1, clr)
    {
        m_pOld = pDC->SelectObject(&m_pen);
    }
    // The old pen goes back here because m_pen is destroyed right after this body, and a pen must
    // not be deleted while it is selected. The device context has to outlive the guard.
    ~CPenSelect()
    {
        if (m_pOld != NULL)
            m_pDC->SelectObject(m_pOld);
    }

private:
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_pOld;
};

} // namespace

CBaseTool::CBaseTool() : m_bSnapped(0), m_ptSnap(kNoPoint)
{
}

CBaseTool::~CBaseTool()
{
}

int CBaseTool::GetId()
{
    return 0x3417;
}

// Type 0 is the plain pointer: OnKey, Cancel and Activate do nothing for it, and SetCursor shows
// the arrow. A drawing tool must return a non-zero type.
int CBaseTool::GetType()
{
    return 0;
}

int CBaseTool::Reset()
{
    // With the read-out off, UpdateTrackingMarks draws no cross, only the text.
    m_nReadout = 0;
    ClearSnap();
    return 1;
}

void CBaseTool::ClearSnap()
{
    m_bSnapped = 0;
    m_ptSnap = kNoPoint;
}

int CBaseTool::OnMouse(CToolPaneBase*, UINT nMsg, UINT, int x, int y)
{
    // The pane argument is not needed, since TrackPoint works on the tracking window. The result
    // stays 0 because a plain move is not consumed.
    if (nMsg == WM_MOUSEMOVE)
        TrackPoint(x, y, NULL, NULL, 0, 0, 0);
    return 0;
}

// Gives client coordinates only when the pane has a window; otherwise the screen position is
// returned unconverted.
CPoint CBaseTool::GetCursorClientPos(CToolPaneBase* pPane)
{
    CPoint pt(0, 0);
    GetInput().GetCursorPos(pt);
    if (pPane != NULL && pPane->m_hWnd != NULL)
        pPane->ScreenToClient(&pt);
    return pt;
}

void CBaseTool::MovePointerTo(CToolPaneBase* pPane, CPoint ptClient)
{
    POINT pt = ptClient;
    ::ClientToScreen(pPane->m_hWnd, &pt);
    GetInput().SetCursorPos(pt.x, pt.y);
}

// Arrow and snap keys move the pointer. LocateChartPoint changes pt to the new place and the
// pointer is then put there. A key that is neither makes the lookup fail, so 0 is returned and the
// pointer stays. Escape acts on key-up, and only during a capture.
int CBaseTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT, UINT)
{
    if (GetType() == 0 || pPane == NULL)
        return 0;
    if (nMsg == WM_KEYUP && nKey == VK_ESCAPE && pPane->m_nCapture)
    {
        pPane->SendMessage(WM_CANCELMODE);
        return 1;
    }
    if (nMsg == WM_KEYDOWN || nMsg == WM_CHAR)
    {
        CPoint pt = GetCursorClientPos(pPane);
        ChartPos pos = {};
        if (LocateChartPoint(pPane, pt, pos, NULL, nMsg, nKey))
        {
            MovePointerTo(pPane, pt);
            return 1;
        }
    }
    return 0;
}

void CBaseTool::Cancel(CToolPaneBase* pPane)
{
    if (GetType() == 0)
        return;
    if (pPane != NULL && pPane->m_hWnd != NULL)
    {
        CClientDC dc(pPane);
        // The erase flag also sets m_nTrackingSuppressed, so TrackPoint draws nothing more until
        // the flag is cleared, for example by EnterWnd.
        DrawTracking(pPane, &dc, 1);
    }
    m_nLabelHidden = 0;
    // While this is set, DrawTracking throws away the cached points around its lookup.
    m_nCancelled = 1;
    ClearSnap();
    // NULL frees the pointer from any clipping rectangle.
    GetInput().ClipCursor(NULL);
}

int CBaseTool::SetCursor(CToolPaneBase* pPane, UINT, UINT)
{
    const int t = GetType();
    HCURSOR hCursor = NULL;
    if (t != 0 && pPane != NULL)
    {
        CPoint pt = GetCursorClientPos(pPane);
        CRect rcPlot;
        BOOL bInPlot = pPane->GetPlotRect(rcPlot, -1);
        // Without capture the pointer must be over a panel; during a drag a valid plot rectangle
        // is enough. Either way it must also lie inside the plot to get the tool cursor.
        if (!pPane->m_nCapture)
            bInPlot = pPane->HitTestPanel(pt, NULL, 0) >= 0;
        CColorSet* pColors = GetFrameColorSet(pPane);
        // Tool cursors have consecutive resource ids: type 1 uses the base id itself, type 3 the
        // base plus 2. If loading fails, the arrow below takes over.
        if (bInPlot && rcPlot.PtInRect(pt) && pColors != NULL)
            hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(pColors->GetToolCursorId() + t - 1));
    }
    if (hCursor == NULL)
        hCursor = ::LoadCursor(NULL, IDC_ARROW);
    if (hCursor != NULL)
        ::SetCursor(hCursor);
    return 1;
}

int CBaseTool::ShowValueTip(CToolPaneBase* pPane, const ChartPos& pos)
{
    if (pPane == NULL)
        return 0;
    CString strText;
    pPane->FormatPositionText(m_nPanel, pos, strText);
    ShowMessageText(strText);
    return 1;
}

// Repeats the read-out for the last known pointer position, or shows the idle text when there is
// none, the lookup misses, or this is an erase. The erase flag is kept as the suppression state,
// so a later call with 0 turns tracking on again.
void CBaseTool::DrawTracking(CToolPaneBase* pPane, CDC*, BOOL bErase)
{
    m_nTrackingSuppressed = bErase;
    if (pPane != NULL && pPane == GetTrackingWnd() && pPane->m_hWnd != NULL && !IsNone(m_ptLastScreen))
    {
        // The last position is kept in screen coordinates and must be converted before the lookup.
        CPoint pt = m_ptLastScreen;
        pPane->ScreenToClient(&pt);
        if (m_nCancelled)
            ResetCachedPoints();
        int nMissed = 0;
        ChartPos pos = {};
        int bOk = LocateChartPoint(pPane, pt, pos, &nMissed, WM_MOUSEMOVE, 0);
        // Cleared a second time because the lookup itself has just filled the caches.
        if (m_nCancelled)
            ResetCachedPoints();
        if (bOk && !nMissed && !bErase)
        {
            ShowValueTip(pPane, pos);
            return;
        }
    }
    ShowIdleMessage();
}

void CBaseTool::OnHover(CToolPaneBase*, CPoint)
{
}

void CBaseTool::Activate(BOOL bActivate)
{
    CToolPaneBase* pPane = GetTrackingWnd();
    if (GetType() != 0 && !bActivate && pPane != NULL)
    {
        // Outstanding painting is finished first. The marks are removed by drawing them a second
        // time, which only works on the pixels they were drawn over.
        if (pPane->m_hWnd != NULL)
            pPane->UpdateWindow();
        // "No point" as the new position erases the old marks, shows the idle text and forgets the
        // last position.
        TrackPoint(TOOL_NO_POINT, TOOL_NO_POINT, NULL, NULL, 0, 0, 0);
    }
}

void CBaseTool::EnterWnd(CToolPaneBase* pPane, BOOL bEnter)
{
    if (!bEnter)
        return;
    m_nTrackingSuppressed = 0;
    // Forgetting the position keeps the next move from erasing marks at a place where this visit
    // has drawn none.
    if (pPane != NULL)
        m_ptLastScreen = kNoPoint;
}

int CBaseTool::GetPanelIndex(CToolPaneBase*)
{
    return m_nPanel;
}

void CBaseTool::ValueChanged(CToolPaneBase*, int, double, int, int)
{
}

// Gives up the current action: cancel first, then go back to tool 0, then release the mouse, but
// only if this pane's window holds it.
void CBaseTool::Notify(CToolPaneBase* pPane, int)
{
    Cancel(pPane);
    if (pPane == NULL)
        return;
    CToolMgr* pMgr = pPane->GetToolMgr();
    if (pMgr != NULL)
        pMgr->SetCurrentTool(0);
    if (pPane->m_hWnd != NULL && ::GetCapture() == pPane->m_hWnd)
        ::ReleaseCapture();
}

void CBaseTool::RefreshInspector(CToolPaneBase*)
{
}

// Hook for the two-point machine. Returning 0 makes TwoPointFinish end the action without storing
// anything.
int CBaseTool::CanFinish(CToolPaneBase*)
{
    return 1;
}

void CBaseTool::OnReleaseCapture()
{
}

COLORREF CBaseTool::GetColor(CToolPaneBase* pPane, int nEntry)
{
    // Without a pane or colour set the result is 0, which is black as a COLORREF.
    CColorSet* pColors = pPane != NULL ? GetFrameColorSet(pPane) : NULL;
    return pColors != NULL ? pColors->GetColor(nEntry) : 0;
}

int CBaseTool::IsTrackingWnd(CToolPaneBase* pPane)
{
    return GetTrackingWnd() != NULL && GetTrackingWnd() == pPane;
}

// Hook asked by OneClickMouse before it stores an object; the base accepts each one.
// HasObjectAtBar offers a comparison by bar.
int CBaseTool::IsDuplicate(CToolPaneBase*, const CToolObject&)
{
    return 0;
}

// Does nothing here; tools override it. The machines pass 1 as the last argument for the temporary
// shape and 0 for the finished one.
int CBaseTool::DrawShape(CToolPaneBase*, const CToolObject&, CDC*, int, int, int, int, const CRect&, int)
{
    return 1;
}

// ---- point location ----

int CBaseTool::LocateChartPoint(CToolPaneBase* pPane, CPoint& pt, ChartPos& pos, int* pMissed, UINT nMsg, UINT nKey)
{
    // pt is input and output: after a key it holds the point the pointer should move to. The final
    // 0 allows one arrow step.
    return LocateStep(pPane, pt, pos, pMissed, nMsg, nKey, 0);
}

// Resolves pt to a chart position, applying an arrow step or a snap on the way. pos is written
// only on success, and a failure empties the caches. m_nPanel, m_nCurFreq and the snap state are
// updated as side effects that the machines rely on afterwards.
int CBaseTool::LocateStep(CToolPaneBase* pPane, CPoint& pt, ChartPos& pos, int* pMissed, UINT nMsg, UINT nKey,
                          int bStepDone)
{
    if (pPane == NULL)
        return 0;
    // The incoming point is needed again as the cache key and as the fallback after a step that
    // cannot be shown.
    const CPoint ptIn = pt;
    const int bCapture = pPane->m_nCapture != 0;
    const int nPrevPanel = m_nPanel;
    int nResult = 0;

    // 1. the panel: a drag stays in the panel it started in
    int nPanel = pPane->HitTestPanel(pt, NULL, 0);
    if (bCapture)
    {
        nPanel = nPrevPanel < 0 ? 0 : nPrevPanel;
        // The inspector is the exception: it may follow the pointer into another panel during a
        // drag, as long as the hit test finds one.
        if (GetType() == TOOL_INSPECTOR)
        {
            const int nY = pPane->HitTestPanel(pt, NULL, 1);
            if (nY >= 0)
                nPanel = nY;
        }
    }
    // Declared before the first goto, because C++ does not allow a jump forward past an
    // initialised variable. The later locals sit in their own block for the same reason.
    PanelInfo info = {};
    ChartPos posWork = pos;
    const bool bArrow = nMsg == WM_KEYDOWN && IsArrowKey(nKey);
    if (nPanel < 0)
    {
        m_nPanel = nPrevPanel;
        goto done;
    }
    m_nPanel = nPanel;

    // 2. the inspector reads the panel's key
    if (GetType() == TOOL_INSPECTOR)
    {
        CString strKey;
        pPane->GetPanelKey(nPanel, strKey);
        SetTemplateKey(strKey);
    }

    // 3. the panel's frequency
    if (!pPane->GetPanelInfo(nPanel, info))
        goto done;
    m_nCurFreq = info.freq;

    // 4. the caches
    if (!m_nLocateNoCache && pt == m_ptFirst)
        posWork = m_posFirst;
    else if (m_nLocateNoCache && pt == m_ptSecond)
        posWork = m_posSecond;
    else if (!pPane->PointToChart(nPanel, pt, posWork))
    {
        // Outside a drag a miss ends the lookup. During a drag it is only reported, and the work
        // goes on with what posWork holds.
        if (pMissed != NULL)
            *pMissed = 1;
        if (!bCapture)
            goto done;
    }

    {
        bool bMoved = false;
        // 5. arrow keys
        if (bArrow && !bStepDone)
        {
            // Ctrl wins over Shift: Ctrl+Left moves 20 bars back, Shift+Down moves 3 pixels down,
            // and a bare arrow moves by 1.
            const int nStep = GetInput().IsKeyDown(VK_CONTROL) ? 20 : (GetInput().IsKeyDown(VK_SHIFT) ? 3 : 1);
            int nBarStep = 0, nPixelStep = 0;
            if (nKey == VK_LEFT)
                nBarStep = -nStep;
            else if (nKey == VK_RIGHT)
                nBarStep = nStep;
            else if (nKey == VK_UP)
                nPixelStep = -nStep;
            else
                nPixelStep = nStep;
            // An arrow leaves the snapped price, so the snap no longer holds.
            ClearSnap();
            ChartPos posNew = posWork;
            int nNewPanel = nPanel, bAbove = 0, bBelow = 0;
            if (!pPane->StepPosition(nPanel, posWork, posNew, nBarStep, nPixelStep, nNewPanel, bAbove, bBelow))
                goto done;
            // A step inside the panel is taken as it is. One that crosses into a neighbour is
            // followed only without capture; during a drag the position stays unchanged.
            if (nNewPanel < 0 || nNewPanel == nPanel || !(bAbove || bBelow))
                posWork = posNew;
            else if (!bCapture)
            {
                CRect rcNew;
                if (!pPane->GetPlotRect(rcNew, nNewPanel))
                    goto done;
                // Enters the neighbour at its near edge. If its top is 200, a plain Down lands on
                // 201; if its bottom is 199, a plain Up lands on 198.
                CPoint ptNew(pt.x, (bAbove ? rcNew.top : rcNew.bottom) + nPixelStep);
                if (pPane->HitTestPanel(ptNew, NULL, 0) != nNewPanel)
                    goto done;
                m_nPanel = nNewPanel;
                ChartPos posOther = {};
                // The 1 stops the nested call from stepping again; it only resolves the point in
                // the new panel.
                if (!LocateStep(pPane, ptNew, posOther, pMissed, nMsg, nKey, 1))
                    return 0;
                pos = posOther;
                pt = ptNew;
                return 1;
            }
            bMoved = true;
        }
        // 6. snapping
        else
        {
            // A key message snaps with its own key, a mouse lookup with the key still held down.
            // Lookups of the old position (m_nLocateNoCache) do not snap with the held key.
            UINT nSnapKey = 0;
            bool bSnap = false;
            if (nMsg == WM_CHAR || (nMsg == WM_KEYDOWN && !bArrow))
            {
                nSnapKey = nKey;
                bSnap = true;
            }
            else if (!IsKeyMessage(nMsg) && !m_nLocateNoCache && m_nHeldKey != 0)
            {
                nSnapKey = (UINT)m_nHeldKey;
                bSnap = true;
            }
            if (bSnap)
            {
                // Snapping exists only in panel 0. With a snap key in play, a lookup in another
                // panel fails instead of returning an unsnapped value.
                if (nPanel != 0)
                    goto done;
                // Without a capture the letter keys need Ctrl; during a drag they work alone.
                const int bNeedCtrl = bCapture ? 0 : 1;
                const int nFlags = pPane->GetToolFlags();
                int nKind = 0;
                for (int k = 1; k <= 3 && nKind == 0; ++k)
                    if (IsSnapKey(k, nMsg, nSnapKey, bNeedCtrl))
                        nKind = k;
                if (nKind == 0)
                    goto done;
                // Flag 0x02 offers high, low and close by kind. With only 0x01 each kind gives the
                // close, and with neither there is nothing to snap to and the lookup fails.
                if (nFlags & 0x02)
                    posWork.value = nKind == 1 ? posWork.high : (nKind == 2 ? posWork.low : posWork.close);
                else if (nFlags & 0x01)
                    posWork.value = posWork.close;
                else
                    goto done;
                // TwoPointFinish reads this to keep the snapped value instead of the one under the
                // pointer.
                m_bSnapped = 1;
                bMoved = true;
            }
        }
        // 7. the pointer warp must not bring stale moves
        if (bMoved && pPane->m_hWnd != NULL)
        {
            MSG msg;
            while (::PeekMessage(&msg, pPane->m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
                ;
        }
        // 8. back to a client point
        if (!pPane->ChartToPoint(nPanel, posWork, pt))
        {
            // Left or Right in panel 0 may lead to a bar that has no point on screen. The starting
            // point is then read again, so the pointer stays put and the key still counts as
            // handled.
            bool bReread = false;
            if (bArrow && (nKey == VK_LEFT || nKey == VK_RIGHT) && nPanel == 0)
            {
                pt = ptIn;
                bReread = pPane->PointToChart(0, pt, posWork) != 0;
            }
            if (!bReread)
            {
                if (pMissed != NULL)
                    *pMissed = 1;
                if (!bCapture)
                    goto done;
            }
        }
        // 9.
        if (m_bSnapped)
            m_ptSnap = pt;
        // 10.
        if (!m_nLocateNoCache)
        {
            // After a key the pointer is moved to pt, so the result is stored under pt and the
            // mouse move that follows finds the exact position, snap included. A mouse lookup is
            // stored under its own point in both caches; the second serves later lookups of the
            // old position.
            if (IsKeyMessage(nMsg))
            {
                m_ptFirst = pt;
                m_posFirst = posWork;
            }
            else
            {
                m_ptFirst = m_ptSecond = ptIn;
                m_posFirst = m_posSecond = posWork;
            }
        }
        pos = posWork;
        nResult = 1;
    }

done:
    if (m_nPanel >= 0)
        m_nPanelHit = 1;
    // A position left from before a failed lookup must not answer the next one.
    if (!nResult)
        ResetCachedPoints();
    return nResult;
}

// Kind 1 is the high, 2 the low and 3 the close. Only the letters depend on Ctrl; the other keys
// work without it.
int CBaseTool::IsSnapKey(int nKind, UINT nMsg, UINT nKey, int bNeedCtrl)
{
    // Needed because 0x27 is both VK_RIGHT and the apostrophe character; an arrow press must not
    // be taken for the low.
    if (nMsg == WM_KEYDOWN && IsArrowKey(nKey))
        return 0;
    const bool bCtrlOk = !bNeedCtrl || GetInput().IsKeyDown(VK_CONTROL);
    switch (nKind)
    {
    case 1:
        return nKey == 0x21 || nKey == ']' || ((nKey == 'Q' || nKey == 'q') && bCtrlOk);
    case 2:
        return nKey == 0x27 || nKey == 0x22 || ((nKey == 'A' || nKey == 'a') && bCtrlOk);
    case 3:
        return nKey == '[' || ((nKey == 'W' || nKey == 'w') && bCtrlOk);
    }
    return 0;
}

// Tells keys that change only the price from those that change the bar. TwoPointKey uses it to
// move both ends together while the shape has no length. Up and Down count in each panel, snap
// keys in panel 0 only.
int CBaseTool::IsValueKey(CToolPaneBase*, UINT nMsg, UINT nKey)
{
    if (nMsg == WM_KEYDOWN && (nKey == VK_UP || nKey == VK_DOWN))
        return 1;
    if (m_nPanel != 0)
        return 0;
    for (int k = 1; k <= 3; ++k)
        if (IsSnapKey(k, nMsg, nKey, 0))
            return 1;
    return 0;
}

// ---- tracking marks ----

int CBaseTool::TrackPoint(int x, int y, CPoint* pOut, ToolPoint* pObjPoint, int bFromObject, int bReset,
                          int bHideAfter)
{
    // Moves the marks from the last pointer position to (x, y) and returns whether the new
    // position is valid. Both coordinates set to TOOL_NO_POINT mean the pointer is gone. The last
    // position is updated even when tracking is suppressed and nothing is drawn.
    CToolPaneBase* pPane = GetTrackingWnd();
    if (pPane == NULL || pPane->m_hWnd == NULL)
        return 0;
    // 2.
    CPoint ptPrev = m_ptLastScreen;
    if (!IsNone(ptPrev))
        pPane->ScreenToClient(&ptPrev);
    CPoint ptNew(x, y);
    if (x == TOOL_NO_POINT && y == TOOL_NO_POINT)
        m_ptLastScreen = kNoPoint;
    else
    {
        CPoint ptScreen = ptNew;
        pPane->ClientToScreen(&ptScreen);
        m_ptLastScreen = ptScreen;
    }
    // The raw point goes out first, so the caller has one even on an early return; a successful
    // lookup replaces it later.
    if (pOut != NULL)
        *pOut = ptNew;
    // 3.
    if (m_nTrackingSuppressed)
        return 0;
    CRect rcPlot;
    if (!pPane->GetPlotRect(rcPlot, -1))
        return 0;
    // 4. the old position
    int bOldValid = 0, bOldVisible = 0;
    ChartPos posOld = {};
    // For a shape being dragged, the old place is worked out from the object's own values, and
    // ptPrev is overwritten with it.
    if (bFromObject && pObjPoint != NULL)
        bOldValid = ValueToPoint(pPane, m_template, *pObjPoint, ptPrev, bOldVisible, 1);
    else if (!IsNone(ptPrev))
    {
        // Makes the lookup read the second cache and write neither, so the old position cannot
        // displace the new one. It has to be cleared straight after, or the next lookup would skip
        // the caches too.
        m_nLocateNoCache = 1;
        bOldValid = LocateChartPoint(pPane, ptPrev, posOld, NULL, 0, 0);
        m_nLocateNoCache = 0;
        bOldVisible = 1;
    }
    // 5. the new position
    if (bReset)
        ResetCachedPoints();
    int nMissed = 0;
    ChartPos posNew = {};
    int bNewValid = 0;
    if (!IsNone(ptNew))
        bNewValid = LocateChartPoint(pPane, ptNew, posNew, bReset ? &nMissed : NULL, WM_MOUSEMOVE, 0);
    if (bNewValid && pOut != NULL)
        *pOut = ptNew;
    // 6.
    if (bReset)
    {
        if (nMissed)
            ResetCachedPoints();
    }
    else
    {
        if (!bOldValid && !bNewValid)
        {
            return 0;
        }
        // The pointer has not moved, so only the text and the object's values are refreshed. A
        // request to hide the label must still go on, because it has to erase the marks.
        if (ptNew == ptPrev && (!bHideAfter || !bNewValid))
        {
            if (bNewValid)
                ShowValueTip(pPane, posNew);
            if (pObjPoint != NULL && bNewValid)
                CopyToPoint(posNew, *pObjPoint);
            return bNewValid;
        }
    }
    return UpdateTrackingMarks(pPane, rcPlot, ptPrev, bOldValid, bOldVisible, posOld, ptNew, posNew, bNewValid,
                               nMissed, pObjPoint, bFromObject, bReset, bHideAfter);
}

// Erases the old marks, updates the hidden state and draws the new marks, in that order. The erase
// has to see the hidden flag as it was when the marks were drawn.
int CBaseTool::UpdateTrackingMarks(CToolPaneBase* pPane, const CRect& rcPlot, CPoint ptPrev, int bOldValid,
                                   int bOldVisible, const ChartPos& posOld, CPoint ptNew, const ChartPos& posNew,
                                   int bNewValid, int bMissed, ToolPoint* pObjPoint, int bFromObject, int bReset,
                                   int bHideAfter)
{
    CClientDC dc(pPane);
    // The cross is drawn only with the read-out switched on and during a capture; otherwise only
    // the text changes.
    const int bMarks = m_nReadout && pPane->m_nCapture;
    // 1. erase the old marks
    if (bOldValid && bOldVisible && !m_nLabelHidden && bMarks)
    {
        ToolPoint tp;
        // *pObjPoint still holds the old values here. It is overwritten at the very end for that
        // reason.
        if (bFromObject && pObjPoint != NULL)
            tp = *pObjPoint;
        else
            CopyToPoint(posOld, tp);
        DrawCrossMarker(&dc, rcPlot, ptPrev.x, ptPrev.y, pPane, &m_template, &tp, 1);
    }
    // 2.
    if (bHideAfter && bNewValid)
        m_nLabelHidden = 1;
    if (bReset)
        m_nLabelHidden = 0;
    // 3. the new marks and the read-out
    if (!bMissed)
    {
        if (bNewValid && !m_nLabelHidden)
        {
            if (bMarks && !bReset)
            {
                ToolPoint tp;
                CopyToPoint(posNew, tp);
                DrawCrossMarker(&dc, rcPlot, ptNew.x, ptNew.y, pPane, &m_template, &tp, 0);
            }
            ShowValueTip(pPane, posNew);
        }
        else
            ShowIdleMessage();
    }
    else
    {
        // The point lies off the chart's data, so it is forgotten and the next move does not try
        // to erase marks there.
        if (bNewValid && !m_nLabelHidden)
            m_ptLastScreen = kNoPoint;
        ShowIdleMessage();
    }
    // 4.
    if (pObjPoint != NULL && bNewValid)
        CopyToPoint(posNew, *pObjPoint);
    return bNewValid;
}

// Draws with XOR, so the same call at the same place removes the lines again. bErase matters only
// for the label, which is shown or hidden accordingly. Points outside the rectangle are ignored.
void CBaseTool::DrawCrossMarker(CDC* pDC, const CRect& rc, int x, int y, CToolPaneBase* pPane,
                                const CToolObject* pObj, const ToolPoint* pPoint, int bErase)
{
    if (pDC == NULL || !rc.PtInRect(CPoint(x, y)))
        return;
    {
        // The block puts drawing mode and pen back before the label is drawn.
        CROP2 rop(pDC, R2_XORPEN);
        CPenSelect pen(pDC, PS_SOLID, GetColor(pPane, 251));
        pDC->MoveTo(x, rc.top);
        pDC->LineTo(x, rc.bottom);
        pDC->MoveTo(rc.left, y);
        pDC->LineTo(rc.right, y);
    }
    if (pPane != NULL && pObj != NULL && pPoint != NULL)
        DrawValueLabel(pPane, *pObj, *pPoint, bErase);
}

// Toggles the cross without a label. Callers use it in pairs, once at the old point and once at
// the new.
void CBaseTool::DrawCrosshairAt(CToolPaneBase* pPane, CDC* pDC, CPoint pt)
{
    CRect rc;
    if (pPane != NULL && pPane->GetPlotRect(rc, -1))
        DrawCrossMarker(pDC, rc, pt.x, pt.y, pPane, NULL, NULL, 0);
}

void CBaseTool::DrawValueLabel(CToolPaneBase* pPane, const CToolObject& obj, const ToolPoint& tp, int bErase)
{
    // A ToolPoint carries no bar index, so the label's position is looked up from date and time at
    // the object's frequency.
    const int nPanel = pPane->FindPanel(obj.GetSymbolID());
    ChartPos pos = {};
    int bVisible = 0;
    pPane->LocateByDateTime(nPanel, obj.m_nFreq, tp.m_nDate, tp.m_nTime, tp.m_dPrice, pos, bVisible);
    pPane->ShowValueLabel(tp.m_dPrice, nPanel, pos, GetColor(pPane, 21), !bErase);
}

void CBaseTool::HideValueLabel(CToolPaneBase* pPane)
{
    if (pPane != NULL)
        pPane->ShowValueLabel(-1.0, -1, ChartPos(), GetColor(pPane, 21), 0);
}

// The way back from stored values to pixels. Returns 0 with bVisible 0 when the object's symbol
// has no panel in this pane; bClamp is handed on to the pane.
int CBaseTool::ValueToPoint(CToolPaneBase* pPane, const CToolObject& obj, const ToolPoint& tp, CPoint& out,
                            int& bVisible, int bClamp)
{
    bVisible = 0;
    const int nPanel = pPane->FindPanel(obj.GetSymbolID());
    if (nPanel < 0)
        return 0;
    ChartPos pos = {};
    if (!pPane->LocateByDateTime(nPanel, obj.m_nFreq, tp.m_nDate, tp.m_nTime, tp.m_dPrice, pos, bVisible))
        return 0;
    return pPane->ChartToPointEx(nPanel, out, pos, bClamp, bVisible);
}

int CBaseTool::StoreObject(CToolPaneBase* pPane, const CToolObject& obj)
{
    CPaneRecord* pRecord = pPane != NULL ? pPane->GetPaneRecord() : NULL;
    if (pRecord == NULL)
        return 0;
    return pRecord->AddToolObject(obj);
}

// The list belongs to the pane's record and must not be freed or kept beyond it. NULL means the
// pane has no record.
const CToolList* CBaseTool::GetToolList(CToolPaneBase* pPane)
{
    CPaneRecord* pRecord = pPane != NULL ? pPane->GetPaneRecord() : NULL;
    return pRecord != NULL ? &pRecord->GetToolData() : NULL;
}

// ---- machines ----

CRect CBaseTool::GetToolPanelRect(CToolPaneBase* pPane)
{
    PanelInfo info = {};
    if (m_nPanel >= 0 && pPane->GetPanelInfo(m_nPanel, info))
        return info.rect;
    return CRect(0, 0, 0, 0);
}

// Binds the template to the panel of the last successful lookup, so TrackPoint has to run first.
// Type and frequency are set only after the key was accepted.
BOOL CBaseTool::FillTemplate(CToolPaneBase* pPane, int nAllPanels, int nFreq)
{
    CString strKey;
    if (pPane->GetPanelKey(m_nPanel, strKey) < 0 || !SetTemplateKey(strKey))
        return FALSE;
    m_template.m_nType = (INT16)GetType();
    m_template.m_nAllSymbols = nAllPanels;
    m_template.m_nFreq = nFreq;
    return TRUE;
}

BOOL CBaseTool::NormalizeTemplateKey(CToolPaneBase* pPane)
{
    CString strKey = m_template.GetSymbolID();
    pPane->NormalizeKey(strKey);
    return SetTemplateKey(strKey);
}

int CBaseTool::TwoPointStart(CToolPaneBase* pPane, CPoint t, CPoint& p1, CPoint& p2)
{
    if (!FillTemplate(pPane, 0, m_nCurFreq))
        return 0;
    // Both ends begin at the same place. As long as p1 equals p2 the shape has no length, which
    // TwoPointKey and TwoPointFinish test for.
    m_template.m_points[1] = m_template.m_points[0];
    p1 = p2 = t;
    CClientDC dc(pPane);
    DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, GetToolPanelRect(pPane), 1);
    DrawCrosshairAt(pPane, &dc, p2);
    return 2;
}

// Ends the shape and returns 3 on each path, also when nothing is stored.
int CBaseTool::TwoPointFinish(CToolPaneBase* pPane, int x, int y, CPoint& p1, CPoint& p2)
{
    if (!CanFinish(pPane))
    {
        HideValueLabel(pPane);
        return 3;
    }
    CPoint t;
    // TrackPoint overwrites the second point with what lies under the pointer. After a snap the
    // kept value is put back and its pixel worked out again.
    ToolPoint keep = m_template.m_points[1];
    TrackPoint(x, y, &t, &m_template.m_points[1], 1, 1, 0);
    if (m_bSnapped)
    {
        m_template.m_points[1] = keep;
        int bVisible = 0;
        ValueToPoint(pPane, m_template, keep, t, bVisible, 1);
    }
    CClientDC dc(pPane);
    const CRect rcClip = GetToolPanelRect(pPane);
    // Repeats the temporary shape at its old ends. A tool that hands the flag to DrawSegment
    // inverts pixels, so the second drawing removes the first; p2 must not change before this.
    DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, rcClip, 1);
    p2 = t;
    // Ending on the starting point is taken as no shape: nothing is drawn or stored.
    if (p2 == p1)
    {
        ClearSnap();
        return 3;
    }
    DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, rcClip, 0);
    StoreTemplate(pPane);
    pPane->InvalidatePanel(m_nPanel, m_template.GetSymbolID());
    ClearSnap();
    return 3;
}

int CBaseTool::TwoPointMouse(CToolPaneBase* pPane, UINT nMsg, UINT, int x, int y, CPoint& p1, CPoint& p2)
{
    const int bCapture = pPane->m_nCapture != 0;
    CPoint t;
    if (nMsg == WM_LBUTTONDOWN && !bCapture)
    {
        if (!TrackPoint(x, y, &t, &m_template.m_points[0], 0, 0, 0))
            return 0;
        return TwoPointStart(pPane, t, p1, p2);
    }
    if (nMsg == WM_MOUSEMOVE && !bCapture)
    {
        TrackPoint(x, y, &t, NULL, 0, 0, 0);
        return 0;
    }
    if (nMsg == WM_MOUSEMOVE)
    {
        if (!CanFinish(pPane))
        {
            // The tool has refused to go on, so both ends are marked as absent and the dates made
            // invalid.
            p1 = p2 = kNoPoint;
            m_template.m_points[0].m_nDate = -1;
            m_template.m_points[1].m_nDate = -1;
            HideValueLabel(pPane);
            return 1;
        }
        // A snap holds only while the pointer stays exactly on the snapped point; the first real
        // move ends it.
        if (m_bSnapped && CPoint(x, y) != m_ptSnap)
            ClearSnap();
        TrackPoint(x, y, &t, &m_template.m_points[1], 1, 0, 0);
        CClientDC dc(pPane);
        const CRect rcClip = GetToolPanelRect(pPane);
        DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, rcClip, 1);
        p2 = t;
        DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, rcClip, 1);
        return 1;
    }
    // A release or a second press ends the shape, so it can be drawn by dragging or by two clicks.
    if ((nMsg == WM_LBUTTONUP || nMsg == WM_LBUTTONDOWN) && bCapture)
        return TwoPointFinish(pPane, x, y, p1, p2);
    return 0;
}

int CBaseTool::TwoPointKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, CPoint& p1,
                           CPoint& p2)
{
    // Runs first because it moves the pointer and leaves the new position in m_posFirst, which is
    // used below.
    const int nBase = CBaseTool::OnKey(pPane, nMsg, nKey, nRepeat, nFlags);
    // Read after the base call, since Escape is handled there and can end the capture.
    const int bCapture = pPane->m_nCapture != 0;
    if (nKey == VK_SPACE || nKey == VK_RETURN)
    {
        // Only the key press acts; the character and key-up that belong to the same stroke must
        // not start or end a second shape.
        if (nMsg != WM_KEYDOWN)
            return nBase;
        CPoint c = GetCursorClientPos(pPane);
        if (!bCapture)
        {
            CPoint t;
            if (!TrackPoint(c.x, c.y, &t, &m_template.m_points[0], 0, 0, 0))
                return nBase;
            return TwoPointStart(pPane, t, p1, p2);
        }
        return TwoPointFinish(pPane, c.x, c.y, p1, p2);
    }
    if (nBase == 1 && bCapture)
    {
        CClientDC dc(pPane);
        const CRect rcClip = GetToolPanelRect(pPane);
        CPoint pt;
        // While the shape has no length, a price key shifts the starting point, so both ends
        // follow. Otherwise only the second end moves.
        if (p1 == p2 && IsValueKey(pPane, nMsg, nKey))
        {
            DrawCrosshairAt(pPane, &dc, p2);
            DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, rcClip, 1);
            CopyToPoint(m_posFirst, m_template.m_points[0]);
            CopyToPoint(m_posFirst, m_template.m_points[1]);
            pPane->ChartToPoint(m_nPanel, m_posFirst, pt);
            p1 = p2 = pt;
        }
        else
        {
            // Cross and shape are removed at the old place before the point changes, and drawn
            // again at the new place below.
            DrawCrosshairAt(pPane, &dc, p2);
            DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, rcClip, 1);
            CopyToPoint(m_posFirst, m_template.m_points[1]);
            pPane->ChartToPoint(m_nPanel, m_posFirst, pt);
            p2 = pt;
        }
        DrawShape(pPane, m_template, &dc, p1.x, p1.y, p2.x, p2.y, rcClip, 1);
        DrawCrosshairAt(pPane, &dc, p2);
        FillTemplate(pPane, 0, m_nCurFreq);
        return 1;
    }
    return nBase;
}

// Press, drag and release of a tool with a single point. Shapes are drawn against the whole plot,
// not one panel, so p1 is the only pixel that has to be remembered.
int CBaseTool::OneClickMouse(CToolPaneBase* pPane, UINT nMsg, UINT, int x, int y, CPoint& p1, int bAllPanels)
{
    const int bCapture = pPane->m_nCapture != 0;
    const int nType = GetType();
    CRect rcPlot;
    pPane->GetPlotRect(rcPlot, -1);
    CPoint t;
    // The vertical line and the time sections keep the bar's close as their value.
    auto closeValue = [&]() {
        // m_posFirst is the position TrackPoint has just resolved, so this must run after it.
        if (nType == 2 || nType == 9)
            m_template.m_points[0].m_dPrice = m_posFirst.close;
    };
    if (nMsg == WM_LBUTTONDOWN && !bCapture)
    {
        // The final 1 hides the label while dragging; the release passes bReset, which brings it
        // back.
        if (!TrackPoint(x, y, &t, &m_template.m_points[0], 0, 0, 1))
            return 0;
        closeValue();
        if (!FillTemplate(pPane, bAllPanels, m_nCurFreq))
            return 0;
        p1 = t;
        CClientDC dc(pPane);
        DrawShape(pPane, m_template, &dc, p1.x, p1.y, 0, 0, rcPlot, 1);
        return 2;
    }
    if (nMsg == WM_MOUSEMOVE)
    {
        if (!bCapture)
        {
            TrackPoint(x, y, &t, NULL, 0, 0, 0);
            return 0;
        }
        TrackPoint(x, y, &t, &m_template.m_points[0], 1, 0, 0);
        closeValue();
        CClientDC dc(pPane);
        DrawShape(pPane, m_template, &dc, p1.x, p1.y, 0, 0, rcPlot, 1);
        p1 = t;
        DrawShape(pPane, m_template, &dc, p1.x, p1.y, 0, 0, rcPlot, 1);
        return 1;
    }
    if (nMsg == WM_LBUTTONUP && bCapture)
    {
        TrackPoint(x, y, &t, &m_template.m_points[0], 1, 1, 0);
        closeValue();
        CClientDC dc(pPane);
        DrawShape(pPane, m_template, &dc, p1.x, p1.y, 0, 0, rcPlot, 1);
        PanelInfo info = {};
        m_template.m_nFreq = pPane->GetPanelInfo(m_nPanel, info) ? info.freq : m_nCurFreq;
        m_template.m_nAllSymbols = bAllPanels;
        // The temporary shape is already gone at this point, so a duplicate or a rejected key
        // leaves nothing on screen and nothing in the record.
        if (NormalizeTemplateKey(pPane) && !IsDuplicate(pPane, m_template))
        {
            p1 = t;
            DrawShape(pPane, m_template, &dc, p1.x, p1.y, 0, 0, rcPlot, 0);
            StoreObject(pPane, m_template);
        }
        ClearSnap();
        return 3;
    }
    return 0;
}

// From the keyboard there is no drag: Space or Enter places the finished object at the pointer in
// one step. Other keys go to the base.
int CBaseTool::OneClickKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, CPoint& p1,
                           int bAllPanels)
{
    const bool bSpace = nKey == VK_SPACE || nKey == VK_RETURN;
    if (!bSpace)
        return CBaseTool::OnKey(pPane, nMsg, nKey, nRepeat, nFlags);
    // The character that follows the key press, and Space during a capture, are swallowed so they
    // have no further effect.
    if (nMsg == WM_CHAR || pPane->m_nCapture)
        return 1;
    if (nMsg != WM_KEYDOWN)
        return 0;
    const CPoint c = GetCursorClientPos(pPane);
    CPoint t;
    if (!TrackPoint(c.x, c.y, &t, &m_template.m_points[0], 0, 0, 0))
        return 0;
    if (GetType() == 2 || GetType() == 9)
        m_template.m_points[0].m_dPrice = m_posFirst.close;
    PanelInfo info = {};
    if (!FillTemplate(pPane, bAllPanels, pPane->GetPanelInfo(m_nPanel, info) ? info.freq : m_nCurFreq))
        return 0;
    p1 = t;
    CRect rcPlot;
    pPane->GetPlotRect(rcPlot, -1);
    CClientDC dc(pPane);
    DrawShape(pPane, m_template, &dc, p1.x, p1.y, 0, 0, rcPlot, 0);
    if (NormalizeTemplateKey(pPane))
        StoreObject(pPane, m_template);
    return 1;
}

// ---- drawing and geometry ----

void CBaseTool::DrawSegment(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr, int bXor, CRgn* pClip,
                            int nPenStyle)
{
    if (pDC == NULL)
        return;
    CClipRgn clip(pDC, pClip);
    if (bXor)
    {
        // R2_NOT inverts whatever is there, so the pen's colour plays no part and drawing the same
        // segment twice restores the picture. clr and nPenStyle apply only to the other branch.
        CROP2 rop(pDC, R2_NOT);
        CPenSelect pen(pDC, PS_SOLID, RGB(0, 0, 0));
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    }
    else
    {
        CBkMode bk(pDC, TRANSPARENT);
        CPenSelect pen(pDC, nPenStyle, clr);
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    }
}

// Extends the line through (x2, y2) with direction (dx, dy) to the edges of rc; the incoming x1
// and y1 are ignored. With rc 0,0,100,50, point (50,25) and direction (1,1), the left end is first
// (0,-25) and becomes (25,0), the right end (100,75) becomes (75,50).
void CBaseTool::ExtendToRect(int& x1, int& y1, int& x2, int& y2, int dx, int dy, const CRect& rc)
{
    // Both flat cases are taken out first, since MulDiv cannot divide by zero.
    if (dy == 0)
    {
        y1 = y2;
        x1 = rc.left;
        x2 = rc.right;
        return;
    }
    if (dx == 0)
    {
        x1 = x2;
        y1 = rc.top;
        y2 = rc.bottom;
        return;
    }
    // The anchor is saved because x2 and y2 are overwritten before clampEnd needs it.
    const int x0 = x2, y0 = y2;
    x1 = rc.left;
    y1 = y0 + MulDiv(rc.left - x0, dy, dx);
    x2 = rc.right;
    y2 = y0 + MulDiv(rc.right - x0, dy, dx);
    // Clamped at the top or bottom edge where the line leaves the rectangle.
    auto clampEnd = [&](int& x, int& y) {
        if (y < rc.top)
        {
            y = rc.top;
            x = x0 + MulDiv(rc.top - y0, dx, dy);
        }
        else if (y > rc.bottom)
        {
            y = rc.bottom;
            x = x0 + MulDiv(rc.bottom - y0, dx, dy);
        }
    };
    clampEnd(x1, y1);
    clampEnd(x2, y2);
}

// Tests against the endless line through (x0, y0), not a segment, with 2 pixels of tolerance.
// Callers must check the ends themselves if they matter.
int CBaseTool::IsNearLine(int dx, int dy, int x0, int y0, int px, int py)
{
    if (std::abs(px - x0) <= 2 && std::abs(py - y0) <= 2)
        return 1;
    if (dx == 0)
        return std::abs(px - x0) <= 2;
    if (dy == 0)
        return std::abs(py - y0) <= 2;
    // Between the two parallels shifted by 2 pixels (vertically for flat lines).
    const long long ddx = dx, ddy = dy;
    // A flat line is shifted vertically and a steep one horizontally, so the band stays wide
    // enough at each slope. At exactly 45 degrees the horizontal shift is used.
    int sx = 0, sy = 0;
    if (std::abs(dy) < std::abs(dx))
        sy = 2;
    else
        sx = 2;
    // The point lies in the band when the two products differ in sign or one is zero. For
    // direction (10,5) from (0,0), point (10,6) gives -10 and 30, a hit; (10,8) gives 10 and 50, a
    // miss. The 64-bit type keeps the products from overflowing.
    const long long c1 = ddx * (py - (y0 + sy)) - ddy * (px - (x0 + sx));
    const long long c2 = ddx * (py - (y0 - sy)) - ddy * (px - (x0 - sx));
    return (c1 <= 0 && c2 >= 0) || (c1 >= 0 && c2 <= 0);
}

void CBaseTool::LineHitRegion(CDC* pDC, int x1, int y1, int x2, int y2, CRgn& rgn)
{
    // An existing region is kept, so the caller must pass an empty one to get a new result.
    if (rgn.GetSafeHandle() != NULL)
        return;
    POINT pts[4];
    // The line is widened by a pixel across its main direction: (10,20) to (50,30) gives the
    // corners (9,19), (9,21), (51,31) and (51,29).
    if (std::abs(y2 - y1) < std::abs(x2 - x1))
    {
        pts[0] = {x1 - 1, y1 - 1};
        pts[1] = {x1 - 1, y1 + 1};
        pts[2] = {x2 + 1, y2 + 1};
        pts[3] = {x2 + 1, y2 - 1};
    }
    else
    {
        pts[0] = {x1 - 1, y1 + 1};
        pts[1] = {x1 + 1, y1 + 1};
        pts[2] = {x2 + 1, y2 - 1};
        pts[3] = {x2 - 1, y2 - 1};
    }
    if (pDC == NULL)
    {
        rgn.Attach(::CreatePolygonRgn(pts, 4, ALTERNATE));
        return;
    }
    ::BeginPath(pDC->m_hDC);
    ::Polygon(pDC->m_hDC, pts, 4);
    ::EndPath(pDC->m_hDC);
    // The path route yields a region in device coordinates, converted by the context's mapping.
    // rgn owns the handle after Attach.
    rgn.Attach(::PathToRegion(pDC->m_hDC));
}

void CBaseTool::DrawExtendedLine(CDC* pDC, int dirX, int dirY, int x, int y, const CRect& rcClip, COLORREF clr)
{
    // A direction of (0, 0) must stop here, or ExtendToRect would treat it as a horizontal line.
    if (pDC == NULL || rcClip.IsRectEmpty() || (dirX == 0 && dirY == 0))
        return;
    int x1 = x, y1 = y, x2 = x, y2 = y;
    ExtendToRect(x1, y1, x2, y2, dirX, dirY, rcClip);
    DrawSegment(pDC, x1, y1, x2, y2, clr, 0, NULL);
}

void CBaseTool::DrawAcrossPlot(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip)
{
    CPoint pt;
    int bVisible = 0;
    if (!ValueToPoint(pPane, obj, obj.m_points[0], pt, bVisible, 1) || !bVisible)
        return;
    CRect rcPlot;
    if (pPane->FindPanel(obj.GetSymbolID()) < 0 || !pPane->GetPlotRect(rcPlot, -1))
        return;
    // pClip only decides whether to clip at all; the region used is built here from the plot
    // rectangle.
    if (pClip == NULL)
    {
        DrawShape(pPane, obj, pDC, pt.x, pt.y, 0, 0, rcPlot, 0);
        return;
    }
    CRgn rgn;
    // Regions leave out their right and bottom edge, so one is added to keep the last column and
    // row of the plot.
    rgn.CreateRectRgn(rcPlot.left, rcPlot.top, rcPlot.right + 1, rcPlot.bottom + 1);
    CClipRgn clip(pDC, &rgn);
    DrawShape(pPane, obj, pDC, pt.x, pt.y, 0, 0, rcPlot, 0);
}

// During a drag the point is worked out again from the template's values, since its pixel may have
// changed, and p1 is updated to match. Without a capture the base shows the text.
void CBaseTool::DrawTrackingAcrossPlot(CToolPaneBase* pPane, CDC* pDC, BOOL bErase, CPoint& p1)
{
    if (pPane == NULL || !pPane->m_nCapture)
    {
        CBaseTool::DrawTracking(pPane, pDC, bErase);
        return;
    }
    int bVisible = 0;
    CRect rcPlot;
    if (ValueToPoint(pPane, m_template, m_template.m_points[0], p1, bVisible, 1) && bVisible &&
        pPane->GetPlotRect(rcPlot, -1))
        DrawShape(pPane, m_template, pDC, p1.x, p1.y, 0, 0, rcPlot, 1);
}

// Two objects match on type, frequency, date and time of the first point. The price is not
// compared, so lines at one bar match whatever their value.
int CBaseTool::HasObjectAtBar(CToolPaneBase* pPane, const CToolObject& obj, int nType)
{
    const CToolList* pList = GetToolList(pPane);
    if (pList == NULL)
        return 0;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        const CToolObject& other = pList->GetNext(pos);
        if (other.m_nType == nType && other.m_nFreq == obj.m_nFreq && other.m_points[0].m_nDate == obj.m_points[0].m_nDate &&
            other.m_points[0].m_nTime == obj.m_points[0].m_nTime)
            return 1;
    }
    return 0;
}

int CBaseTool::RedrawObjectClipped(CToolPaneBase* pPane, const CToolObject& obj, const CRect& rc, int bFullWidth)
{
    CRect rcPlot;
    if (pPane == NULL || pPane->m_hWnd == NULL || !pPane->GetPlotRect(rcPlot, -1))
        return 0;
    // Top, left and bottom come from rc, but its right edge is replaced in both branches: by the
    // client's edge for objects that reach beyond the plot, otherwise by the plot's.
    CRect rcClip = rc;
    rcClip.bottom += 1;
    if (bFullWidth)
    {
        CRect rcClient;
        pPane->GetClientRect(&rcClient);
        rcClip.right = rcClient.right + 1;
    }
    else
        rcClip.right = rcPlot.right + 1;
    CClientDC dc(pPane);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcClip);
    CClipRgn clip(&dc, &rgn);
    DrawObject(pPane, &dc, obj, &rgn);
    return 1;
}

// ---- series ----

int CBaseTool::SampleSeries(CToolPaneBase* pPane, CPoint ptLeft, CPoint ptRight, int xLimit,
                            std::vector<double>& closes, std::vector<double>& highs, std::vector<double>& lows)
{
    // Fills the three lists with pixel heights, not prices, one entry per bar from left to right,
    // and returns their number. The lists are emptied first, so a failure leaves them empty.
    closes.clear();
    highs.clear();
    lows.clear();
    if (ptRight.x < ptLeft.x)
        std::swap(ptLeft, ptRight);
    ChartPos posL = {}, posR = {};
    if (!LocateChartPoint(pPane, ptLeft, posL, NULL, 0, 0) || !LocateChartPoint(pPane, ptRight, posR, NULL, 0, 0))
        return 0;
    const int nCount = posR.bar - posL.bar + 1;
    const int nSpacing = pPane->GetBarSpacing();
    if (nCount <= 0 || nSpacing < 1)
        return 0;
    closes.reserve(nCount);
    highs.reserve(nCount);
    lows.reserve(nCount);
    // One less than the first bar, so that bar is accepted; afterwards a bar is taken only if it
    // lies further right than the last.
    int nLastBar = posL.bar - 1;
    for (int x = ptLeft.x; x < xLimit && (int)closes.size() < nCount; ++x)
    {
        CPoint pt(x, ptLeft.y);
        ChartPos pos = {};
        if (!LocateChartPoint(pPane, pt, pos, NULL, 0, 0) || pos.bar <= nLastBar)
            continue;
        nLastBar = pos.bar;
        const int vals[3] = {pos.close, pos.high, pos.low};
        std::vector<double>* outs[3] = {&closes, &highs, &lows};
        for (int i = 0; i < 3; ++i)
        {
            ChartPos p = pos;
            p.value = vals[i];
            CPoint c;
            pPane->ChartToPoint(m_nPanel, p, c);
            outs[i]->push_back(c.y);
        }
        // Jumps to the next bar together with the loop's own step: a spacing of 6 adds 5 here and
        // 1 there. Pixels that gave no new bar advance by one only.
        x += nSpacing - 1;
    }
    return (int)closes.size();
}

// An empty list returns false and leaves out untouched.
bool CBaseTool::Mean(const std::vector<double>& a, double& out)
{
    if (a.empty())
        return false;
    double s = 0;
    for (double v : a)
        s += v;
    out = s / a.size();
    return true;
}

// Divides by the count less one, so at least two pairs are needed and the lists must be equally
// long. For {1,2,3} and {2,4,6} the sum is 4 and the result 2.
bool CBaseTool::SampleCovariance(const std::vector<double>& a, const std::vector<double>& b, double& out)
{
    if (a.size() != b.size() || a.size() < 2)
        return false;
    double ma = 0, mb = 0;
    Mean(a, ma);
    Mean(b, mb);
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i)
        s += (a[i] - ma) * (b[i] - mb);
    out = s / (a.size() - 1);
    return true;
}

// The variance is the covariance of the list with itself: {1,2,3} gives 2 / 2 = 1, so the
// deviation is 1.
bool CBaseTool::SampleStdDev(const std::vector<double>& a, double& out)
{
    double v = 0;
    if (!SampleCovariance(a, a, v))
        return false;
    out = std::sqrt(v);
    return true;
}

bool CBaseTool::EvaluateLine(double dSlope, double dIntercept, double v, double& out)
{
    out = dIntercept + dSlope * v;
    return true;
}

// With bSameFreq set, an object made at another frequency gives FALSE even though its panel
// exists.
BOOL CBaseTool::GetObjectPanel(CToolPaneBase* pPane, const CToolObject& obj, PanelInfo& info, BOOL bSameFreq)
{
    const int nPanel = pPane->FindPanel(obj.GetSymbolID());
    return nPanel >= 0 && pPane->GetPanelInfo(nPanel, info) && (!bSameFreq || info.freq == obj.m_nFreq);
}

// The frequency is read from the panel again at the end, with the last looked-up one as fallback.
// If the key cannot be normalised, nothing is stored.
void CBaseTool::StoreTemplate(CToolPaneBase* pPane)
{
    PanelInfo info = {};
    m_template.m_nFreq = pPane->GetPanelInfo(m_nPanel, info) ? info.freq : m_nCurFreq;
    m_template.m_nAllSymbols = 0;
    if (NormalizeTemplateKey(pPane))
        StoreObject(pPane, m_template);
}
