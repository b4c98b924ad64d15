// Shows a quote table whose cells are painted by DrawFieldCell, in the black colour scheme:
// symbol names, prices in their up/down colours with the compare mark, bids at the up limit on
// the limit background, change triangles, bid/ask bars and time texts shortened from the start.
#include <afxwin.h>

#include "ColorSet.h"
#include "FieldGridWnd.h"
#include "Lookups.h"
#include "ShowcaseApp.h"

namespace {

int ShowcaseScreenMode(CWnd*)
{
    return 0;
}

const char* const g_titles[] = {"名稱", "成交", "買進", "賣出", "漲跌", "幅度", "總量", "內外盤", "時間", "參考"};
const int g_widths[] = {110, 80, 70, 70, 80, 70, 60, 70, 70, 60};
const int kRows = 12;

class CShowcaseWnd : public CWnd
{
public:
    CShowcaseWnd() : m_grid(&CShowcaseApp::Colors(), kRows) {}
    BOOL CreateShowcase()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), "Quote field cells", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 780,
                      360, NULL, NULL))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        if (!m_grid.Create(this, rc, 100))
            return FALSE;
        m_grid.SetFixedColumnCount(1);
        for (int c = 0; c < CFieldGridWnd::FieldCount(); c++)
            m_grid.AddColumn(g_titles[c], g_widths[c], TRUE);
        m_grid.SetFirstColumn(1);
        m_grid.RecalcLayout();
        m_grid.Invalidate();
        return TRUE;
    }

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }

private:
    CFieldGridWnd m_grid;
};

class CFieldCellShowcaseApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CFieldCellShowcaseApp() : CShowcaseAppOf("ovkfieldcell_showcase") {}

protected:
    BOOL Prepare() override
    {
        SetFrameScreenModeLookup(ShowcaseScreenMode);
        return TRUE;
    }
};

CFieldCellShowcaseApp theApp;

} // namespace
