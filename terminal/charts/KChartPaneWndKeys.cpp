// The K-line pane's keys and quick codes: keys go to the working drawing tool or the chart,
// Ctrl with an arrow zooms, and the star codes of set 3 run the pane's quick actions.
#include "KChartPaneWnd.h"

#include "KChartModeData.h"
#include "PaneHost.h"
#include "StarCodeMap.h"
#include "TABaseWnd.h"
#include "Tool.h"
#include "ToolInput.h"
#include "ToolMgr.h"

namespace {

// The close-line chart's navigation key.
const UINT kCloseLineKey = 0x5B;
// Quick actions 0-8 act on the pane; 9-22 post the drawing-tool commands 6231-6244.
const int kLastAction = 22;

} // namespace

UINT CKChartPaneWnd::RemapKey(UINT nChar, int nChartType, BOOL bCaptured, BOOL bCtrl)
{
    if (nChartType != 0)
        return nChar;
    if (nChar == 0x21 || nChar == 0x22 || nChar == 0x27 || nChar == 0x5D)
        return kCloseLineKey;
    if ((nChar == 'A' || nChar == 'Q' || nChar == 'a' || nChar == 'q') && (bCaptured || bCtrl))
        return kCloseLineKey;
    return nChar;
}

BOOL CKChartPaneWnd::IsCtrlDown()
{
    CToolMgr* pTools = GetToolMgr();
    IToolInput& input = pTools != NULL ? pTools->GetInput() : GetSystemToolInput();
    return input.IsKeyDownNow(VK_LCONTROL) || input.IsKeyDownNow(VK_RCONTROL);
}

void CKChartPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bLive = m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd);
    CToolMgr* pTools = GetToolMgr();
    const BOOL bCtrl = IsCtrlDown();
    if (pTools != NULL && pTools->GetCurrentToolType() != TOOL_POINTER)
    {
        if (bLive)
        {
            const UINT nKey = nChar == VK_RIGHT ? nChar : RemapKey(nChar, m_nChartType, m_pChart->m_nCapture != 0, bCtrl);
            m_pChart->DispatchKey(WM_KEYDOWN, nKey, nRepCnt, nFlags);
        }
        return;
    }
    if (bCtrl)
    {
        UINT nCmd = 0;
        if (nChar == VK_LEFT)
            nCmd = IDC_KCHART_ZOOMOUT;
        else if (nChar == VK_RIGHT)
            nCmd = IDC_KCHART_ZOOMIN;
        else if (nChar == VK_DOWN)
            nCmd = IDC_KCHART_ZOOMRESET;
        if (nCmd != 0)
        {
            PostMessage(WM_COMMAND, nCmd, 0);
            return;
        }
    }
    if (bLive)
        m_pChart->OnKey(nChar, nRepCnt, nFlags);
}

void CKChartPaneWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pChart == NULL || !::IsWindow(m_pChart->m_hWnd))
        return;
    const UINT nKey = RemapKey(nChar, m_nChartType, m_pChart->m_nCapture != 0, IsCtrlDown());
    if (m_pChart->DispatchKey(WM_KEYUP, nKey, nRepCnt, nFlags))
    {
        MarkPageModified(1);
        return;
    }
    CPaneWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CKChartPaneWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CToolMgr* pTools = GetToolMgr();
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
    {
        const UINT nKey = RemapKey(nChar, m_nChartType, m_pChart->m_nCapture != 0, IsCtrlDown());
        if (m_pChart->DispatchKey(WM_CHAR, nKey, nRepCnt, nFlags))
            return;
    }
    if (pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER)
        CPaneWnd::OnChar(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------------------------
// Quick codes and actions

BOOL CKChartPaneWnd::RunQuickCode(LPCTSTR pszCode)
{
    int nIndex = -1;
    if (m_pQuickCodes == NULL || pszCode == NULL || !m_pQuickCodes->Lookup(pszCode, nIndex))
        return FALSE;
    // An index outside the action table runs nothing (no stray command is posted).
    if (nIndex < 0 || nIndex > kLastAction)
        return FALSE;
    m_nQuickActionIndex = nIndex;
    return RunAction(nIndex) != 0;
}
