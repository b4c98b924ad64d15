/*
 * Owns one tool object per type and forwards pane events to the one selected by m_nCurrent. Init
 * builds the table, SetCurrentTool switches between entries, and the remaining calls mostly look
 * up a tool and do nothing when its slot is empty. Alongside the current tool it remembers one
 * tracked pane, set by AttachWnd or SetTrackingWnd and cleared when tracking stops. The tools read
 * that pane back through GetTrackingWnd, so the order in which the handle and the tool's cached
 * points change matters.
 */
#include "ToolMgr.h"

#include "BaseTool.h"
#include "EraserTool.h"
#include "FibArcTool.h"
#include "FibFanTool.h"
#include "FibRetracementTool.h"
#include "FibSectionTool.h"
#include "GannTool.h"
#include "HorzTool.h"
#include "InspectorTool.h"
#include "LRATool.h"
#include "ParallelTool.h"
#include "PaneHost.h"
#include "PaneWnd.h"
#include "RateBlockTool.h"
#include "Tool.h"
#include "ToolInput.h"
#include "ToolPaneBase.h"
#include "TrendTool.h"
#include "VertTool.h"

const int g_toolHotKeys[16] = {'A', 'a', 'L', 'l', 0x21, 'Z', 'z', '>', 0x22, 'S', 's', 'K', 'k', 'X', 'x', '<'};

namespace {
// The tool classes by type; a class that is not in the program leaves its type without a tool.
// The classes of this library are named by their run-time class so that they are always linked.
const char* const kToolClassNames[TOOL_COUNT] = {
    "CBaseTool",  "CTrendTool",     "CVertTool",      "CHorzTool",     "CParallelTool",
    "CFibRetracementTool", "CGannTool", "CFibArcTool", "CFibFanTool",  "CFibSectionTool",
    "CRateBlockTool", "CLRATool",   "CInspectorTool", "CEraserTool"};

BOOL IsLive(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->m_hWnd != NULL && ::IsWindow(pWnd->m_hWnd);
}
} // namespace

CToolMgr::CToolMgr() : m_nCurrent(TOOL_POINTER), m_hTracking(NULL), m_pFrame(NULL), m_pInput(NULL)
{
    for (CTool*& pTool : m_pTools)
        pTool = NULL;
}

CToolMgr::~CToolMgr()
{
    DeleteTools();
}

void CToolMgr::DeleteTools()
{
    for (CTool*& pTool : m_pTools)
    {
        delete pTool;
        // A cleared slot lets Init and the destructor both run this without a double delete.
        pTool = NULL;
    }
}

int CToolMgr::Init(IPaneHost* pFrame)
{
    m_pFrame = pFrame;
    // Dropping the old tools first allows a second Init on the same manager.
    DeleteTools();
    for (int nType = 0; nType < TOOL_COUNT; ++nType)
    {
        CTool* pTool = CreateTool(nType);
        // A type whose class cannot be created just keeps its NULL slot; only a Reset that returns
        // 0 makes Init fail, and then the later types stay empty.
        if (pTool == NULL)
            continue;
        m_pTools[nType] = pTool;
        // The manager is set before Reset so that the tool can already reach the frame and the
        // input source while resetting.
        pTool->SetManager(this);
        if (pTool->Reset() == 0)
            return 0;
    }
    return 1;
}

CTool* CToolMgr::CreateTool(int nType)
{
    if (nType < 0 || nType >= TOOL_COUNT)
        return NULL;
    CRuntimeClass* pClass = NULL;
    switch (nType)
    {
    case TOOL_POINTER:
        pClass = RUNTIME_CLASS(CBaseTool);
        break;
    case TOOL_TREND:
        pClass = RUNTIME_CLASS(CTrendTool);
        break;
    case TOOL_VERT:
        pClass = RUNTIME_CLASS(CVertTool);
        break;
    case TOOL_HORZ:
        pClass = RUNTIME_CLASS(CHorzTool);
        break;
    case TOOL_PARALLEL:
        pClass = RUNTIME_CLASS(CParallelTool);
        break;
    case TOOL_INSPECTOR:
        pClass = RUNTIME_CLASS(CInspectorTool);
        break;
    case TOOL_ERASER:
        pClass = RUNTIME_CLASS(CEraserTool);
        break;
    case TOOL_FIB_RETRACEMENT:
        pClass = RUNTIME_CLASS(CFibRetracementTool);
        break;
    case TOOL_GANN:
        pClass = RUNTIME_CLASS(CGannTool);
        break;
    case TOOL_FIB_ARC:
        pClass = RUNTIME_CLASS(CFibArcTool);
        break;
    case TOOL_FIB_FAN:
        pClass = RUNTIME_CLASS(CFibFanTool);
        break;
    case TOOL_FIB_SECTION:
        pClass = RUNTIME_CLASS(CFibSectionTool);
        break;
    case TOOL_RATE_BLOCK:
        pClass = RUNTIME_CLASS(CRateBlockTool);
        break;
    case TOOL_LRA:
        pClass = RUNTIME_CLASS(CLRATool);
        break;
    default:
        pClass = CRuntimeClass::FromName(kToolClassNames[nType]);
        break;
    }
    CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
    CTool* pTool = dynamic_cast<CTool*>(pObject);
    // An object that is not a CTool is destroyed here, since nobody else holds it; a tool that is
    // returned belongs to the caller.
    if (pTool == NULL)
        delete pObject;
    return pTool;
}

CToolPaneBase* CToolMgr::GetTrackingWnd() const
{
    // Keeping the handle instead of a pointer means a pane destroyed while tracked reads as NULL
    // here. FromHandlePermanent then finds only windows that have a lasting MFC object, never a
    // temporary wrapper.
    if (m_hTracking == NULL || !::IsWindow(m_hTracking))
        return NULL;
    return dynamic_cast<CToolPaneBase*>(CWnd::FromHandlePermanent(m_hTracking));
}

CTool* CToolMgr::GetTool(int nType) const
{
    return nType >= 0 && nType < TOOL_COUNT ? m_pTools[nType] : NULL;
}

int CToolMgr::GetCurrentToolType() const
{
    CTool* pTool = GetCurrentTool();
    return pTool != NULL ? pTool->GetType() : 0;
}

int CToolMgr::SetCurrentTool(int nType)
{
    if (nType == m_nCurrent)
        return 1;
    // The old tool is deactivated while m_nCurrent still names it, and the new one is activated
    // only after the switch, so each sees itself as current.
    if (CTool* pOld = GetCurrentTool())
        pOld->Activate(FALSE);
    m_nCurrent = nType;
    if (CTool* pNew = GetCurrentTool())
        pNew->Activate(TRUE);
    return 1;
}

int CToolMgr::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    CTool* pTool = GetCurrentTool();
    if (pTool == NULL)
        return 0;
    if (nMsg == WM_LBUTTONDOWN || nMsg == WM_LBUTTONUP || nMsg == WM_RBUTTONDOWN)
    {
        // The first key in table order that is down wins: with 'A' and 'L' both held, the tool
        // gets 'A'. The key is read at this moment, not from the message flags.
        for (int nKey : g_toolHotKeys)
        {
            if (GetInput().IsKeyDownNow(nKey))
            {
                pTool->SetHeldKey(nKey);
                break;
            }
        }
    }
    const int nResult = pTool->OnMouse(pPane, nMsg, nFlags, x, y);
    // The cursor is left alone during a capture. A press that answers TOOL_TAKE_CAPTURE still
    // passes here, because the pane acts on the result only after this returns.
    if (::GetCapture() == NULL)
        pTool->SetCursor(pPane, HTCLIENT, nMsg);
    // The held key is valid for this one event only; left set, it would affect the next mouse
    // message.
    pTool->SetHeldKey(0);
    return nResult;
}

int CToolMgr::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    CTool* pTool = GetCurrentTool();
    return pTool != NULL ? pTool->OnKey(pPane, nMsg, nKey, nRepeat, nFlags) : 0;
}

void CToolMgr::Cancel(CToolPaneBase* pPane)
{
    if (CTool* pTool = GetCurrentTool())
        pTool->Cancel(pPane);
}

int CToolMgr::SetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT nMsg)
{
    CTool* pTool = GetCurrentTool();
    return pTool != NULL ? pTool->SetCursor(pPane, nHitTest, nMsg) : 0;
}

void CToolMgr::AttachWnd(CToolPaneBase* pPane)
{
    CTool* pTool = GetCurrentTool();
    if (pTool == NULL || !IsLive(pPane))
        return;
    pTool->EnterWnd(pPane, TRUE);
    // A live pane that is already tracked keeps its place. EnterWnd still runs for the new pane,
    // but the cached points and the handle change only when nothing is tracked.
    if (GetTrackingWnd() == NULL)
    {
        pTool->ResetCachedPoints();
        m_hTracking = pPane->m_hWnd;
    }
}

void CToolMgr::ReleaseWnd(CWnd* pPane)
{
    SetTrackingWnd(pPane, FALSE);
    CTool* pTool = GetCurrentTool();
    // This test needs the capture to be still in place, which is why CToolPaneBase::EndTool calls
    // ReleaseWnd before ::ReleaseCapture.
    if (pTool != NULL && IsLive(pPane) && ::GetCapture() == pPane->m_hWnd)
        pTool->OnReleaseCapture();
    if (m_nCurrent == TOOL_INSPECTOR && m_pFrame != NULL)
        m_pFrame->HideInspectBar(1);
}

void CToolMgr::SetTrackingWnd(CWnd* pWnd, BOOL bStart)
{
    CToolPaneBase* pPane = dynamic_cast<CToolPaneBase*>(pWnd);
    CTool* pTool = GetCurrentTool();
    if (!IsLive(pPane) || pTool == NULL)
        return;
    // On start the handle is set before EnterWnd and DrawTracking, so that the tool finds the new
    // pane as the tracked one.
    if (bStart)
    {
        pTool->ResetCachedPoints();
        m_hTracking = pPane->m_hWnd;
    }
    pTool->EnterWnd(pPane, bStart);
    {
        CClientDC dc(pPane);
        pTool->DrawTracking(pPane, &dc, !bStart);
    }
    if (!bStart)
    {
        // On stop the handle and points go last, because the erasing DrawTracking call above may
        // still need them.
        m_hTracking = NULL;
        pTool->ResetCachedPoints();
    }
}

BOOL CToolMgr::IsToolWnd(const CWnd* pPane) const
{
    // The NULL test on pPane matters: without it a NULL pane would match when nothing is tracked.
    return GetCurrentTool() != NULL && pPane != NULL && GetTrackingWnd() == pPane;
}

void CToolMgr::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    if (CTool* pTool = GetCurrentTool())
        pTool->DrawTracking(pPane, pDC, bErase);
}

void CToolMgr::DrawObject(int nType, CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip)
{
    if (CTool* pTool = GetTool(nType))
        pTool->DrawObject(pPane, pDC, obj, pClip);
}

void CToolMgr::HoverActivePane()
{
    CTool* pTool = GetCurrentTool();
    CPaneWnd* pPane = m_pFrame != NULL ? dynamic_cast<CPaneWnd*>(m_pFrame->GetActiveToolWnd()) : NULL;
    CToolPaneBase* pChart = pPane != NULL ? dynamic_cast<CToolPaneBase*>(pPane->GetChartWnd()) : NULL;
    // A pane with the mouse captured is in the middle of a tool action and gets no hover.
    if (pTool == NULL || !IsLive(pChart) || pChart->m_nCapture != 0)
        return;
    CPoint pt;
    if (!GetInput().GetCursorPos(pt))
        return;
    pChart->ScreenToClient(&pt);
    pTool->OnHover(pChart, pt);
}

int CToolMgr::GetToolPanel(CToolPaneBase* pPane)
{
    CTool* pTool = GetCurrentTool();
    return pTool != NULL ? pTool->GetPanelIndex(pPane) : -1;
}

void CToolMgr::ValueChanged(CToolPaneBase* pPane, int nIndex, double dValue, int a, int b)
{
    if (CTool* pTool = GetCurrentTool())
        pTool->ValueChanged(pPane, nIndex, dValue, a, b);
}

void CToolMgr::Notify(CToolPaneBase* pPane, int nCode)
{
    if (CTool* pTool = GetCurrentTool())
        pTool->Notify(pPane, nCode);
}

// Passing NULL returns to the system input. The source is not deleted here, so it must outlive its
// use by the manager.
void CToolMgr::SetInput(IToolInput* pInput)
{
    m_pInput = pInput;
}

IToolInput& CToolMgr::GetInput() const
{
    return m_pInput != NULL ? *m_pInput : GetSystemToolInput();
}
