// A K-line chart drawn by the chart engine alone over 120 day bars of the scripted feed: the title
// line, the main panel with candles, three averages, their start markers and the high and low
// labels, and the volume and MACD panels under it (for screenshots).
#include <afxwin.h>

#include "ChartDemoChart.h"
#include "ChartDemoFeed.h"
#include "ShowcaseApp.h"

namespace {

class CShowcaseWnd : public CWnd
{
public:
    CShowcaseWnd() : m_feed("2330", 120 + 60, 20170630), m_chart(&CShowcaseApp::Colors()) {}
    ~CShowcaseWnd() override
    {
        delete m_pKey;
        ovStockSetFeed(NULL);
    }

    BOOL CreateShowcase()
    {
        ovStockSetFeed(&m_feed);
        m_pKey = m_feed.NewKey();
        if (!m_chart.Open(m_pKey, 120, 60, {5, 20, 60}, {{2001, 5, 20, 0}, {1004, 12, 26, 9}}))
            return FALSE;
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "K-line chart",
                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 1040, 700, NULL, NULL);
    }

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // Through an off-screen image, as the chart windows paint.
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        CBitmap* pOld = mem.SelectObject(&bmp);
        m_chart.Layout(rc, TRUE);
        m_chart.Scale(&mem);
        m_chart.Paint(&mem, TRUE);
        dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(pOld);
    }
    DECLARE_MESSAGE_MAP()

private:
    CChartDemoFeed m_feed;
    CStockKey* m_pKey = NULL;
    CChartDemoChart m_chart;
};

BEGIN_MESSAGE_MAP(CShowcaseWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

CShowcaseAppOf<CShowcaseWnd> theApp("ovkchartengine_showcase");
