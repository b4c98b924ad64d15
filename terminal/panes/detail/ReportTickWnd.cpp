/*
 * Runs cut-down tick panes for reports, with fixed settings and most mouse input kept from the
 * base classes. On WM_CREATE the pane writes its settings through the virtual SetUpModeData, and
 * GetModeData hands them out. Everything reads the settings through m_pMode, which the derived
 * pane points at its own object. The symbol can be replaced later by a message.
 */
#include "ReportTickWnd.h"

#include <ReportTickPanes.h>

#include "BenchmarkList.h"

IMPLEMENT_DYNCREATE(CReportTickChartWnd, CTickChartWnd)
IMPLEMENT_DYNCREATE(CReportTickQuoteWnd, CTickQuoteWnd)
IMPLEMENT_DYNCREATE(CReportTickWnd, CTickPaneWnd)
IMPLEMENT_DYNCREATE(CReportTickWndR, CReportTickWnd)

namespace {

const UINT kColorsChanged = 0x60B;

// The arrow for the cursor and nothing for a mouse move: no cursor box, no tooltip.
BOOL TakeMouse(UINT message, LRESULT& lResult)
{
    if (message == WM_SETCURSOR)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        // A TRUE result for WM_SETCURSOR ends cursor handling, so no other window sets a different
        // shape.
        lResult = TRUE;
        return TRUE;
    }
    if (message == WM_MOUSEMOVE)
    {
        lResult = 0;
        return TRUE;
    }
    return FALSE;
}

// Settings common to both panes; only the symbol, layout and subchart differ.
void SetUp(CTickModeData& mode, LPCTSTR pszSymbol, int nLayout, int nSubchart)
{
    mode.SetActiveSymbol(pszSymbol, TRUE, TRUE);
    mode.SetLayout(nLayout);
    mode.SetSubchart(nSubchart);
    mode.SetShowTab(0);
    mode.SetFontSize(14);
    mode.SetInd(0);
    mode.SetShowInd(0);
    mode.SetShowBenchmark(0);
    mode.SetUseDefaultFaces(1);
}

} // namespace

INT_PTR CReportTickChartWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    // In MFC -1 means that no tool lies under the point, so no tooltip appears.
    return -1;
}

LRESULT CReportTickChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (TakeMouse(message, lResult))
        return lResult;
    return CTickChartWnd::WindowProc(message, wParam, lParam);
}

LRESULT CReportTickQuoteWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (TakeMouse(message, lResult))
        return lResult;
    return CTickQuoteWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// CReportTickWnd

CReportTickWnd::CReportTickWnd() : m_pMode(&m_mode)
{
}

CModeData* CReportTickWnd::GetModeData(int)
{
    // The mode number is ignored: every request gets the same settings.
    return m_pMode;
}

CRuntimeClass* CReportTickWnd::GetSubWindowClass(int nId)
{
    switch (nId)
    {
    case 1: return RUNTIME_CLASS(CReportTickChartWnd);
    case 2: return RUNTIME_CLASS(CReportTickQuoteWnd);
    default: return NULL;
    }
}

BOOL CReportTickWnd::SyncBenchmarks(CTickModeData* pMode, CStockKey*, BOOL)
{
    if (pMode == NULL)
        return FALSE;
    // Benchmarks are cleared rather than synchronized, whatever the key or force flag; TRUE
    // reports this as done.
    pMode->GetBenchmarkList().RemoveAll();
    return TRUE;
}

BOOL CReportTickWnd::GetSymbol(CString& strSymbol)
{
    strSymbol.Empty();
    return m_pMode != NULL && m_pMode->GetActiveSymbol(strSymbol) && !strSymbol.IsEmpty();
}

void CReportTickWnd::SetUpModeData()
{
    SetUp(m_mode, "1101.TW", 3, 2);
}

LRESULT CReportTickWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        // Runs before the base class sees WM_CREATE, so the settings are in place when it does.
        // The object is fully constructed by now, so the derived override is reached.
        SetUpModeData();
        break;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return TRUE;
    case WM_CONTEXTMENU:
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Default window handling is called directly, which bypasses the base pane's own mouse
        // code.
        return DefWindowProc(message, wParam, lParam);
    case kColorsChanged:
        return OnColorsChanged();
    case WM_REPORTPANE_SETSYMBOL:
        // wParam carries a string pointer, so the sender must keep the string valid until the
        // message has been handled.
        if (wParam != 0 && m_pMode != NULL)
            m_pMode->SetActiveSymbol(reinterpret_cast<LPCTSTR>(wParam), TRUE, TRUE);
        return 0;
    default:
        break;
    }
    return CTickPaneWnd::WindowProc(message, wParam, lParam);
}

CReportTickWndR::CReportTickWndR()
{
    // The base constructor has already set m_pMode to m_mode; redirecting it here makes
    // GetModeData, GetSymbol and the symbol message use m_modeR.
    m_pMode = &m_modeR;
}

void CReportTickWndR::SetUpModeData()
{
    SetUp(m_modeR, "TSE.TW", 1, 1);
    m_modeR.SetLockSymbol(1);
}
