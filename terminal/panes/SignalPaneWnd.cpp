/*
 * Hosts three stacked children: condition tabs on top, a marquee strip below them and a quote
 * table in the remaining space. SetConditionList hands one reference-counted list to all three,
 * and OnConditionTick passes each hit to the table and the marquee. Selecting a tab sets m_nFilter
 * and filters the table only. The children call back into the pane for mode data, page changes and
 * menus, so their calls depend on the pane being their parent window.
 */
#include "SignalPaneWnd.h"

#include "ColorSet.h"
#include "Lookups.h"
#include "PaneRecord.h"
#include "SignalModeData.h"
#include "StockList.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSignalPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CSignalPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
const UINT kAllConditionsText = 47331;
const UINT kAddToWatchListText = 40031;
const UINT kAddToWatchListCommand = 6120;
const UINT kPaneMenu = 9001;
}

CSignalPaneWnd::CSignalPaneWnd() : m_pConditions(NULL), m_nFilter(0)
{
}

CSignalPaneWnd::~CSignalPaneWnd()
{
    if (m_pConditions != NULL)
        m_pConditions->Release();
}

CSignalModeData* CSignalPaneWnd::GetSignalModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    // The cast gives NULL when the record holds another kind of mode data, so callers have to
    // handle NULL even for a registered pane.
    return pRecord != NULL ? dynamic_cast<CSignalModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

void CSignalPaneWnd::SetConditionList(CStockList* pList)
{
    // The new list is referenced before the old one is released. If both are the same object, the
    // reverse order could destroy it in between.
    if (pList != NULL)
        pList->AddRef();
    if (m_pConditions != NULL)
        m_pConditions->Release();
    m_pConditions = pList;
    if (m_tabs.GetSafeHwnd() != NULL)
        m_tabs.FillTabs();
    m_marquee.SetConditionList(pList);
    // A filter number refers to a position in the old list, so a new list starts again at 0, the
    // tab for all conditions.
    m_nFilter = 0;
    if (m_quotes.GetSafeHwnd() != NULL)
        m_quotes.SetConditionList(pList);
}

BOOL CSignalPaneWnd::GetTabText(int nTab, CString& strText) const
{
    if (nTab == 0)
    {
        strText = LoadResText(kAllConditionsText);
        return TRUE;
    }
    const int nCount = m_pConditions != NULL ? m_pConditions->GetCount() : 0;
    // Tab 0 is the fixed caption, so tab n stands for condition n - 1. With three conditions, tabs
    // 1 to 3 read indexes 0 to 2 and tab 4 returns FALSE, which also happens for tab 1 when there
    // is no list.
    if (nTab < 1 || nTab > nCount)
        return FALSE;
    CStockKey* pKey = m_pConditions->GetStockKey(nTab - 1);
    if (pKey != NULL)
        strText = pKey->GetName();
    else
        m_pConditions->GetSymbolIDString(nTab - 1, strText);
    return TRUE;
}

void CSignalPaneWnd::SetConditionColorFlag(LPCSTR pszCondition, int nFlag)
{
    // The flag itself is stored in the map's pointer slot; nothing is allocated, so nothing needs
    // freeing.
    m_colorFlags.SetAt(pszCondition != NULL ? pszCondition : "", (void*)(INT_PTR)nFlag);
}

COLORREF CSignalPaneWnd::GetMessageColor(LPCSTR pszCondition) const
{
    void* pFlag = NULL;
    int nFlag = -1;
    if (pszCondition != NULL && m_colorFlags.Lookup(pszCondition, pFlag))
        nFlag = (int)(INT_PTR)pFlag;
    // Flag 0 selects colour entry 28 and flag 1 entry 29. A condition without a flag keeps -1 and,
    // like any other value, gets 27.
    const int nEntry = nFlag == 0 ? 28 : nFlag == 1 ? 29 : 27;
    return GetSchemeColor(GetFrameColorSet(const_cast<CSignalPaneWnd*>(this)), nEntry);
}

int CSignalPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from here makes the window creation fail, so a pane lacking one of its children
    // does not come up.
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect rc(0, 0, lpcs->cx, kTabHeight);
    if (!m_tabs.Create(0x50000000, rc, m_hWnd, IDC_CONDITION_TABS))
        return -1;
    const CColorSet* pColors = GetFrameColorSet(this);
    m_tabs.SetBKColor(0, GetSchemeColor(pColors, 20));
    m_tabs.FillTabs();
    if (!m_marquee.Create(this, 0, IDC_SIGNAL_MARQUEE))
        return -1;
    m_marquee.MoveWindow(0, kTabHeight, lpcs->cx, kMarqueeHeight);
    // This has to follow Create: the marquee finds its pane through its window parent, and a
    // binding made earlier would have stored NULL.
    m_marquee.BindModeData();
    m_marquee.ApplySpeed();
    m_marquee.SetRunning(1);
    if (m_quotes.Create(this, CRect(0, kTabHeight + kMarqueeHeight, lpcs->cx, lpcs->cy), IDC_SIGNAL_QUOTES) == -1)
        return -1;
    m_quotes.UpdateRowHeight();
    return 0;
}

void CSignalPaneWnd::OnConditionTick(int nCondition, int nTick, int nKind)
{
    // The table is told to react only when AddHit accepts the hit; the marquee receives the tick
    // whatever the table answered.
    if (m_quotes.GetSafeHwnd() != NULL && m_quotes.AddHit(nCondition, nTick, nKind))
        m_quotes.OnConditionHit(nCondition);
    m_marquee.AddTick(nCondition, nTick, nKind);
}

void CSignalPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    if (m_tabs.GetSafeHwnd() != NULL)
        ::MoveWindow(m_tabs.GetSafeHwnd(), 0, 0, cx, kTabHeight, TRUE);
    if (m_marquee.GetSafeHwnd() != NULL)
        m_marquee.MoveWindow(0, kTabHeight, cx, kMarqueeHeight);
    // The table gets the height left under the two fixed strips, held at 0 so that a very low pane
    // does not produce a negative height. The handle checks are needed because WM_SIZE can arrive
    // before the children are created.
    if (m_quotes.GetSafeHwnd() != NULL)
        m_quotes.MoveWindow(0, kTabHeight + kMarqueeHeight, cx, std::max(0, cy - kTabHeight - kMarqueeHeight));
}

BOOL CSignalPaneWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), 20));
    return TRUE;
}

BOOL CSignalPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CONDITION_TABS && (HWND)lParam == m_tabs.GetSafeHwnd())
    {
        if (HIWORD(wParam) == OVTAB_SELCHANGE)
        {
            // A missing selection is reported as a negative index and counts as tab 0, which means
            // no single condition.
            m_nFilter = m_tabs.GetCurSel() > 0 ? m_tabs.GetCurSel() : 0;
            if (m_quotes.GetSafeHwnd() != NULL)
                m_quotes.ApplyFilter(m_nFilter);
        }
        return TRUE;
    }
    return CPaneWnd::OnCommand(wParam, lParam);
}

BOOL CSignalPaneWnd::BuildSymbolMenu(CMenu& menu)
{
    CMenu loaded;
    if (!menu.CreatePopupMenu())
        return FALSE;
    if (loaded.LoadMenu(kPaneMenu))
    {
        CMenu* pPopup = loaded.GetSubMenu(0);
        for (UINT i = 0; pPopup != NULL && i < pPopup->GetMenuItemCount(); ++i)
        {
            CString strText;
            pPopup->GetMenuString(i, strText, MF_BYPOSITION);
            // GetMenuItemID returns 0 for a separator and -1 for an entry that opens a submenu.
            // Separators are copied, submenus are left out.
            const UINT nID = pPopup->GetMenuItemID(i);
            if (nID == 0)
                menu.AppendMenu(MF_SEPARATOR);
            else if (nID != (UINT)-1)
                menu.AppendMenu(MF_STRING, nID, strText);
        }
        if (menu.GetMenuItemCount() > 0)
            menu.AppendMenu(MF_SEPARATOR);
    }
    // This command is added even when the menu resource fails to load, so the symbol menu has at
    // least one entry.
    menu.AppendMenu(MF_STRING, kAddToWatchListCommand, LoadResText(kAddToWatchListText));
    return TRUE;
}

void CSignalPaneWnd::ShowSymbolMenu(CWnd*, int x, int y, LPCSTR pszSymbol)
{
    // The symbol is stored before the menu opens, because the chosen command is sent to this
    // window and carries only an ID.
    m_strMenuSymbol = pszSymbol != NULL ? pszSymbol : "";
    CMenu menu;
    if (!BuildSymbolMenu(menu))
        return;
    CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, x, y, this);
}

void CSignalPaneWnd::ShowGeneralMenu(CWnd*, int x, int y)
{
    CMenu loaded;
    if (!loaded.LoadMenu(kPaneMenu) || loaded.GetSubMenu(0) == NULL)
        return;
    CXTPCommandBars::TrackPopupMenu(loaded.GetSubMenu(0), TPM_RIGHTBUTTON, x, y, this);
}
