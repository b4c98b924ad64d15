// The K-line pane's context menus: the symbol menu on the chart's captions and menu 8600
// elsewhere, made for the panel under the point.
#include "KChartPaneWnd.h"

#include "KChartModeData.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "StockList.h"
#include "TABaseWnd.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

namespace {

const UINT kPaneMenu = 8600;
const UINT kAddToWatchListText = 40031;
const UINT kCmdTick = 8602;
const UINT kCmdFirstRestored = 8612;
const UINT kCmdLastRestored = 8614;
const UINT kCmdRestoreSystem = 6121;
// Positions of the popup: main-chart overlays, then the indicator choice to the add command.
const int kPosOverlays = 2;
// These positions are those of the popup as loaded. An item added to or removed from the menu
// resource before position 7 shifts them.
const int kPosFirstIndicatorItem = 3;
const int kPosLastIndicatorItem = 7;
// Sub-charts 1-5 have panel rectangles 1-5.
const int kMaxSubCharts = 5;

} // namespace

// The caption must be in the pane's client coordinates, since its lower left corner is turned into
// the screen position of the menu.
void CKChartPaneWnd::ShowSymbolMenu(CStockKey* pKey, const CRect& rcCaption, BOOL bCompare)
{
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pHost == NULL || pKey == NULL)
        return;
    char szID[OVSTOCK_MAXID + 1] = {0};
    pKey->GetID(szID);
    // The host makes a new menu on each call and this method has to dispose of it. DestroyMenu
    // frees the window system's menu, delete the object around it.
    CMenu* pMenu = pHost->CreateSymbolMenu(pKey->GetSymbolType(), pKey->GetSubType(), szID);
    if (pMenu == NULL)
        return;
    pMenu->AppendMenu(MF_STRING, ID_PANE_ADDTOLIST, LoadResText(kAddToWatchListText));
    // Published before the menu is tracked, so that the context is in place when a command is
    // chosen.
    PublishSymbolContext(pKey, m_pList);
    // Holds only while the menu is tracked and is cleared at the end.
    m_bMenuOnCompare = bCompare;
    CPoint pt(rcCaption.left, rcCaption.bottom);
    ClientToScreen(&pt);
    CWnd* pOwner = GetPaneHostWnd(this);
    CXTPCommandBars::TrackPopupMenu(pMenu, TPM_RIGHTBUTTON, pt.x, pt.y, pOwner != NULL ? pOwner : this, NULL, this);
    pMenu->DestroyMenu();
    delete pMenu;
    m_bMenuOnCompare = FALSE;
}

void CKChartPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    CPoint pt(point);
    ScreenToClient(&pt);
    TrackContextMenu(pt);
}

void CKChartPaneWnd::TrackContextMenu(CPoint ptClient)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return;
    CPaneMenuScope scope(this);
    const BOOL bLive = m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd);
    // The child's rectangles are its client's; the point is the pane's.
    CPoint pt(ptClient);
    // Only pt is converted. ptClient keeps the pane's coordinates for placing the popup at the
    // end.
    if (bLive)
        MapWindowPoints(m_pChart, &pt, 1);

    if (bLive)
    {
        CRect rc;
        m_pChart->GetTitleRect(&rc);
        if (m_pKey != NULL && rc.PtInRect(pt))
        {
            // Turned back from the chart's coordinates to the pane's, as ShowSymbolMenu expects.
            m_pChart->MapWindowPoints(this, &rc);
            ShowSymbolMenu(m_pKey, rc, FALSE);
            return;
        }
        rc.SetRectEmpty();
        m_pChart->GetSecondTitleRect(&rc);
        CStockKey* pCompare = m_pChart->GetSecondStockKey();
        if (pCompare != NULL && rc.PtInRect(pt))
        {
            m_pChart->MapWindowPoints(this, &rc);
            ShowSymbolMenu(pCompare, rc, TRUE);
            return;
        }
    }

    CMenu menu;
    // The popup belongs to the local menu object, which frees it on every return below; it must
    // not be destroyed separately.
    if (!menu.LoadMenu(kPaneMenu) || menu.GetSubMenu(0) == NULL)
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    const int nFreq = pMode->GetFreq();
    const int nType = pMode->GetChartType(nFreq);
    CMenu* pFreqMenu = pPopup->GetSubMenu(0);
    if (pFreqMenu != NULL)
    {
        // Frequencies 11-13 are offered only if the key has adjusted data. Without a key they
        // stay.
        if (m_pKey != NULL && !m_pKey->IsAdjustDataAvailable())
            for (UINT nID = kCmdFirstRestored; nID <= kCmdLastRestored; ++nID)
                pFreqMenu->DeleteMenu(nID, MF_BYCOMMAND);
        if (nType == 4)
            pFreqMenu->DeleteMenu(kCmdTick, MF_BYCOMMAND);
    }

    // The sub-chart under the point chooses the entry the indicator commands change.
    BOOL bOnSubChart = FALSE;
    CRect rcMain;
    rcMain.SetRectEmpty();
    if (bLive)
        m_pChart->GetPanelRect(0, &rcMain);
    if (bLive && !rcMain.PtInRect(pt))
    {
        int nShown = 0;
        // Panel rectangles are numbered by the sub-charts shown, not by entry. If entries 0, 2 and
        // 4 are shown, rectangle 2 belongs to entry 2 and rectangle 3 to entry 4.
        for (int i = 0; i < KCHART_ENTRY_COUNT && nShown < kMaxSubCharts; ++i)
        {
            if (!pMode->GetIndicatorSubChart(nFreq, i))
                continue;
            ++nShown;
            CRect rc;
            rc.SetRectEmpty();
            m_pChart->GetPanelRect(nShown, &rc);
            if (!rc.PtInRect(pt))
                continue;
            // The news area has no indicator to choose, so the search ends with bOnSubChart still
            // FALSE and the indicator items are greyed.
            if (i == KCHART_NEWS_ENTRY)
                break;
            // Stored in the member because OnIndicatorCommand needs it once an item is chosen. A
            // negative entry opens no menu at all.
            m_nMenuEntry = SubChartEntry(nShown);
            if (m_nMenuEntry < 0)
                return;
            CIndicatorSetting* pEntry = pMode->GetIndicator(nFreq, m_nMenuEntry);
            if (pEntry != NULL)
            {
                // An indicator of 12 checks item 8662. For 0 there is no matching item.
                const UINT nItem = CommandOfIndicator(pEntry->GetID(1));
                if (nItem != 0)
                    pPopup->CheckMenuItem(nItem, MF_BYCOMMAND | MF_CHECKED);
            }
            bOnSubChart = TRUE;
            break;
        }
    }
    // Greyed for a point on the main chart, on the news area or outside the panels, and when there
    // is no live chart.
    if (!bOnSubChart)
        for (int nPos = kPosFirstIndicatorItem; nPos <= kPosLastIndicatorItem; ++nPos)
            pPopup->EnableMenuItem(nPos, MF_BYPOSITION | MF_GRAYED);
    if (nType == 3 || nType == 4)
        pPopup->EnableMenuItem(kPosOverlays, MF_BYPOSITION | MF_GRAYED);
    CPageRecord* pPage = GetPageRecord();
    // Removed only after the greying by position, so the positions used above still match the
    // loaded menu.
    if (pPage == NULL || pPage->m_nSystem == 0)
        pPopup->DeleteMenu(kCmdRestoreSystem, MF_BYCOMMAND);

    CPoint ptScreen(ptClient);
    ClientToScreen(&ptScreen);
    CWnd* pOwner = GetPaneHostWnd(this);
    CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner != NULL ? pOwner : this,
                                    NULL, this);
}
