// A K-line pane as the two-axis chart (for screenshots): 2330 climbing over 120 days against the
// listed index swinging about its mean, with three days the index did not trade, both on the
// scripted feed; the pane in a page of a test main frame, as the program hosts it.
// With the argument "inspect" the price inspector is pressed on a bar in the middle, and the rows it
// hands the frame are listed left of the page, each in its colour (in place of the inspect bar).
#include <afxwin.h>

#include <math.h>

#include <string>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "HeaderRecords.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "KLineShowcaseWnd.h"
#include "ShowcaseSymbol.h"
#include "DuelChartWnd.h"
#include "PaneFrame.h"
#include "ToolInput.h"
#include "ToolMgr.h"
#include "TestPump.h"
#include "ovStock.h"

namespace {

const INT32 kDay = 20240610;

void AddSymbol(CScriptedStockFeed& feed, const char* pszID, const char* pszName, int nType, INT32 nOpen,
               INT32 nHigh, INT32 nLow)
{
    AddShowcaseSymbol(feed, pszID, pszName, nType);
    SetScriptedDayQuote(feed, pszID, kDay, nOpen, nHigh, nLow, 1000, 1);
}

OVServiceBar Bar(INT32 nDate, INT32 nClose, INT32 nVolume)
{
    return ScriptedBar(nDate, 0, nClose, nVolume);
}

// The pointer where the showcase puts it.
class CPlacedInput : public IToolInput
{
public:
    CPoint cursor = CPoint(0, 0);
    BOOL IsKeyDownNow(int) override { return FALSE; }
    BOOL IsKeyDown(int) override { return FALSE; }
    BOOL GetCursorPos(CPoint& pt) override
    {
        pt = cursor;
        return TRUE;
    }
    BOOL SetCursorPos(int x, int y) override
    {
        cursor = CPoint(x, y);
        return TRUE;
    }
    BOOL ClipCursor(const RECT*) override { return TRUE; }
};

// The inspector's rows, one a line: label and text in the row's colour on black.
class CRowsWnd : public CWnd
{
public:
    std::vector<InspectItem> rows;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(0, 0, 0));
        CFont* pOld = static_cast<CFont*>(dc.SelectStockObject(DEFAULT_GUI_FONT));
        dc.SetBkMode(TRANSPARENT);
        const int h = dc.GetTextExtent("Hg").cy + 4;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            dc.SetTextColor(rows[i].colour);
            dc.TextOut(8, 8 + (int)i * h, rows[i].label);
            dc.TextOut(90, 8 + (int)i * h, rows[i].text);
        }
        dc.SelectObject(pOld);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRowsWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class CShowcaseWnd : public CKLineShowcaseWnd
{
public:
    BOOL ShowInspectRows(CToolPaneBase*, const ChartPos&, int, int, int nCount, const InspectItem* pItems,
                         BOOL) override
    {
        m_rows.rows.assign(pItems, pItems + nCount);
        if (m_rows.m_hWnd != NULL)
            m_rows.Invalidate();
        return TRUE;
    }

    BOOL CreateShowcase()
    {
        const BOOL bInspect = AfxGetApp() != NULL && CString(AfxGetApp()->m_lpCmdLine).Trim() == "inspect";
        AddSymbol(m_feed, "2330", "TSMC", 1, 220, 222, 218);
        AddSymbol(m_feed, "TSE", "Index", 2, 60, 61, 59);
        std::vector<OVServiceBar> main, index;
        for (int i = 0; i < 120; ++i)
        {
            const INT32 nDate = ScriptedAddDays(kDay, i - 120);
            main.push_back(Bar(nDate, 100 + i + (INT32)(6 * sin(i / 4.0)), 1000 + i));
            if (i < 60 || i > 62)
                index.push_back(Bar(nDate, 50 + (INT32)(10 * sin(i / 9.0)), 5000));
        }
        SetDayHistory("2330", main, ScriptedAddDays(kDay, -1));
        SetDayHistory("TSE", index, ScriptedAddDays(kDay, -1));
        const int cxRows = bInspect ? 240 : 0;
        CKChartModeData* pMode = MakeKLinePage(1000, 640, "K-line pane as the two-axis chart", 1000 - cxRows);
        if (pMode == NULL)
            return FALSE;
        pMode->SetChartTypeAll(4);
        pMode->SetCompareSymbolAll("TSE");
        pMode->SetShowGrid(1);
        pMode->SetShowHighLowPrice(1);
        pMode->SetActiveSymbol("2330", TRUE, TRUE);
        if (!m_view.CreateIn(this, &m_page))
            return FALSE;
        PumpMessages();
        if (bInspect && !Inspect(cxRows))
            return FALSE;
        return TRUE;
    }

private:
    // The page right of the rows; the inspector pressed on the bar in the plot's middle.
    BOOL Inspect(int cxRows)
    {
        m_view.SetWindowPos(NULL, cxRows, 0, 1000 - cxRows, 640, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!m_rows.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cxRows, 640), this, 1))
            return FALSE;
        PumpMessages();
        CPaneFrame* pFrame = m_view.GetCellFrame(0);
        CKChartPaneWnd* pPane = pFrame != NULL ? dynamic_cast<CKChartPaneWnd*>(pFrame->GetPane()) : NULL;
        CDuelChartWnd* pDuel = pPane != NULL ? dynamic_cast<CDuelChartWnd*>(pPane->GetChartWnd()) : NULL;
        if (pDuel == NULL || !m_page.m_pPanes[0]->SetToolDataCommand("2330"))
            return FALSE;
        tools.SetInput(&m_input);
        activeToolWnd = pPane;
        tools.SetCurrentTool(TOOL_INSPECTOR);
        const CPoint pt = pDuel->GetPlotArea().CenterPoint();
        for (const CPoint& p : {pt, pt + CPoint(6, 0)})
        {
            CPoint ptScreen = p;
            pDuel->ClientToScreen(&ptScreen);
            m_input.cursor = ptScreen;
            pDuel->SendMessage(p == pt ? WM_LBUTTONDOWN : WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        }
        PumpMessages();
        return TRUE;
    }

    CPlacedInput m_input;
    CRowsWnd m_rows;

};

} // namespace

CShowcaseAppOf<CShowcaseWnd> theApp("ovkduelchart_showcase", CShowcaseApp::START_PAGES);
