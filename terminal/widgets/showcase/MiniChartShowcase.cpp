// A 2 x 2 grid of mini charts over a morning of ticks, one of them with a comparison line and one
// selected (for screenshots).
#include <afxwin.h>

#include "ColorSet.h"
#include "FakeMiniChartData.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MiniChartCell.h"
#include "MiniChartGrid.h"
#include "ShowcaseApp.h"

namespace {

class CShowcaseWnd : public CWnd
{
public:
    BOOL CreateShowcase()
    {
        m_grid.Fill(&CShowcaseApp::Colors());
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "Mini charts",
                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 620, NULL, NULL);
    }

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        m_grid.Paint(&dc, rc);
    }
    DECLARE_MESSAGE_MAP()

private:
    CMiniChartGrid m_grid;
};

BEGIN_MESSAGE_MAP(CShowcaseWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

CShowcaseAppOf<CShowcaseWnd> theApp("ovkminichart_showcase");
