// A sector showcase: the member list with its bar column, the chart-type tab strip and the sector
// chart of twelve members of a sector group (for screenshots).
#include <afxwin.h>

#include "ColorSet.h"
#include "Lookups.h"
#include "SectorBarWnd.h"
#include "SectorListWnd.h"
#include "SectorModeData.h"
#include "SectorTestPane.h"
#include "SectorTypeTabCtrl.h"
#include "ShowcaseApp.h"

namespace {

// One row of sample data, passed as it stands to AddMember, with the average kept as text;
// changePct also yields the member's price.
struct ShowMember
{
    const char* id;
    const char* name;
    INT32 change, changePct, turnover;
    const char* average;
};
// Six members rise, five fall and TSE16.TW is unchanged, so each direction is shown. The turnovers
// add up to 1963000, which stays below the 4200000 given to SetMarket.
const ShowMember g_members[] = {
    {"TSE11.TW", "水泥", 35, 230, 152000, "0.030"},     {"TSE12.TW", "食品", -12, -70, 98000, "0.025"},
    {"TSE13.TW", "塑膠", 18, 95, 310000, "0.070"},      {"TSE14.TW", "紡織", -5, -40, 76000, "0.020"},
    {"TSE15.TW", "電機", 41, 180, 420000, "0.095"},     {"TSE16.TW", "電器", 0, 0, 51000, "0.014"},
    {"TSE17.TW", "化學", -22, -150, 205000, "0.052"},   {"TSE18.TW", "玻璃", 9, 60, 23000, "0.006"},
    {"TSE19.TW", "造紙", -30, -210, 44000, "0.011"},    {"TSE20.TW", "鋼鐵", 26, 120, 388000, "0.088"},
    {"TSE21.TW", "橡膠", 3, 20, 67000, "0.017"},        {"TSE22.TW", "汽車", -8, -55, 129000, "0.031"},
};

class CShowcaseWnd : public CSectorTestPane
{
public:
    CShowcaseWnd() : CSectorTestPane("細明體", 16) {}

    // Settings and members come first, since the list takes its row count from the members and the
    // tabs take their type from the settings. The child windows follow from top to bottom, and a
    // failed create returns FALSE at once.
    BOOL CreateShowcase()
    {
        settings.nType = 1;
        settings.nLayout = 1;
        settings.nShowChart = 1;
        settings.nShowUpDownSymbol = 1;
        SetMarket(4200000);
        for (const ShowMember& m : g_members)
        {
            CFakeStockFields& stock = AddMember(m.id, m.name, m.change, m.changePct, m.turnover, m.average);
            CString text;
            text.Format("%.2f", 100 + m.changePct / 10.0);
            // The number is the price in hundredths and must agree with the text: a changePct of
            // 230 gives 12300 and "123.00", one of -70 gives 9300 and "93.00".
            stock.Set(48, 10000 + m.changePct * 10, text);
        }
        if (!CreateEx(0, AfxRegisterWndClass(0), "Sector", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 1000, 760,
                      NULL, NULL))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        // This Create reports success as 0, unlike the tab strip's and the chart's, where zero
        // means failure. The empty rectangle is replaced by MoveWindow below.
        if (m_list.Create(this, CRect(0, 0, 0, 0), 8421) != 0)
            return FALSE;
        m_list.MoveWindow(0, 0, rc.Width(), 300);
        m_list.SetHeaderVisible(TRUE);
        m_list.SetRowCount(GetMemberCount());
        m_list.UpdateTextHeight();
        m_list.SetupColumns();
        m_list.SetColumnLayout();
        m_list.UpdateScrollInfo();
        m_list.SetSortColumn(4);
        settings.nSortType = 1;
        m_list.LoadAverageShares();
        m_list.RefreshAll();
        m_list.RecalcLayout();
        m_list.LayoutScrollBar();
        m_list.MarkChanged(2, -1);
        if (!m_tabs.Create(0x50000000, CRect(0, 304, rc.Width(), 330), GetSafeHwnd(), CSectorTypeTabCtrl::ControlId))
            return FALSE;
        m_tabs.SetBKColor(CShowcaseApp::Colors().GetStyle(), GetSchemeColor(&CShowcaseApp::Colors(), 20));
        m_tabs.SetTabFont(fonts[0].GetSafeHandle());
        CSectorModeData modeData;
        modeData.SetType(settings.nType);
        m_tabs.InitTabs(&modeData);
        // The chart takes what is left of the client height below the list (0 to 300) and the tabs
        // (304 to 330).
        if (!m_chart.Create(this, CRect(0, 332, rc.Width(), rc.bottom), 8420))
            return FALSE;
        m_chart.Recompute();
        return TRUE;
    }

protected:
    // Closing the window ends the message loop; the object is not deleted here.
    void PostNcDestroy() override { ::PostQuitMessage(0); }

private:
    CSectorListWnd m_list;
    CSectorTypeTabCtrl m_tabs;
    CSectorBarWnd m_chart;
};

CShowcaseAppOf<CShowcaseWnd> theApp("ovksector_showcase");

} // namespace
