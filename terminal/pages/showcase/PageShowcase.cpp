// A page of four cells on screen (for screenshots): two cells in sync group 0 and one in group 4
// with the groups shown, every cell unassigned so the blinking caption shows. With the argument
// "207" the sync dialog opens over it, with "wizard" the pane-kind chooser of the active cell.
// Not run by ctest.
#include <afxwin.h>

#include "PageFrame.h"
#include "PaneFrame.h"
#include "ShowcaseApp.h"
#include "ShowcaseHost.h"

namespace {

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        m_bSyncShown = TRUE;
        if (!CreateHost("頁面 - 四個欄框與同步群組", 820, 620))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int cx = page.m_cx, cy = page.m_cy;
        const int midX = cx / 2, midY = cy / 2;
        const RECT cells[4] = {{1, 1, midX - 1, midY - 1},
                               {midX + 1, 1, cx - 1, midY - 1},
                               {1, midY + 1, midX - 1, cy - 1},
                               {midX + 1, midY + 1, cx - 1, cy - 1}};
        const int groups[4] = {0, 0, 4, -1};
        for (int i = 0; i < 4; ++i)
        {
            CPaneRecord* pPane = new CPaneRecord;
            pPane->m_rect = cells[i];
            pPane->m_nSyncID = groups[i];
            page.AddPane(-1, pPane);
        }
        page.m_nActive = 2;
        return ShowPage();
    }
    // Opens the sync dialog or the active cell's wizard once the page is on screen.
    void OpenAfterShow(const char* pszWhat)
    {
        if (strstr(pszWhat, "207") != NULL)
            m_view.PostMessage(WM_COMMAND, ID_PAGE_SYNC, 0);
        else if (strstr(pszWhat, "wizard") != NULL && m_view.GetActiveCellFrame() != NULL)
            m_view.GetActiveCellFrame()->PostMessage(WM_COMMAND, 6102, 0);
    }
};

class CPageShowcaseApp : public CShowcaseAppOf<CShowcaseFrame>
{
public:
    CPageShowcaseApp() : CShowcaseAppOf("ovkpage_showcase", START_PAGES) {}

protected:
    void Shown() override
    {
        if (m_lpCmdLine != NULL)
            m_pWindow->OpenAfterShow(m_lpCmdLine);
    }
};

CPageShowcaseApp theApp;

} // namespace
