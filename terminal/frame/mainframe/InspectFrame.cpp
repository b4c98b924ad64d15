/*
 * A floating mini frame that can be dragged by its side edges. Closing it puts the pointer tool
 * back and hides the inspect bar through the main frame, so the window itself is not destroyed.
 */
#include "InspectFrame.h"

#include "PaneHost.h"
#include "ToolMgr.h"

IMPLEMENT_DYNCREATE(CInspectFrame, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(CInspectFrame, CMiniDockFrameWnd)
    ON_WM_NCHITTEST()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CInspectFrame::CInspectFrame()
{
}

CInspectFrame::~CInspectFrame()
{
}

LRESULT CInspectFrame::OnNcHitTest(CPoint point)
{
    const LRESULT nHit = CMiniDockFrameWnd::OnNcHitTest(point);
    // the side edges move the frame; the corners still size it
    if (nHit == HTLEFT || nHit == HTRIGHT || nHit == HTTOP || nHit == HTBOTTOM)
        return HTCAPTION;
    return nHit;
}

void CInspectFrame::OnClose()
{
    CFrameWnd* pMain = m_pBar != NULL ? m_pBar->GetDockingFrame() : NULL;
    IPaneHost* pHost = dynamic_cast<IPaneHost*>(pMain);
    // With no bar, or a docking frame that is not a pane host, the standard close runs.
    if (pHost == NULL)
    {
        CMiniDockFrameWnd::OnClose();
        return;
    }
    if (CToolMgr* pTools = pHost->GetToolMgr())
        pTools->SetCurrentTool(TOOL_POINTER);
    pHost->HideInspectBar(1);
}
