/*
 * Runs a stock screening pane whose conditions form one shared symbol list, seen either as a quote
 * view with title and tabs or as a scrolling signal list, by the settings' type. BuildSignalList
 * makes the list from the alert IDs and SetConditionList hands it to the tabs, the marquee and the
 * quote list, so an index into it names the same condition in all of them. Feed notices come in
 * through OnDataNotify and leave as hits or refreshes for the children. Tab changes come back
 * through OnCommand, which sets the filter and lays the pane out again. Settings are looked up for
 * each use and can be null.
 */
#include "SignalPaneWnd.h"

#include "AppGlobals.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "PaneSymbolMenu.h"
#include "SignalModeSheet.h"
#include "ovSymbol.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "PageCells.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "SignalModeData.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

#include <OVLog.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CSignalPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CSignalPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(0x604, OnColorsChanged)
    ON_MESSAGE(WM_OVK_TAKESYMBOLLIST, OnTakeSymbolList)
    ON_MESSAGE(0x605, OnRefresh)
    ON_COMMAND(6115, OnSettings)
    ON_COMMAND_RANGE(CSignalPaneWnd::ID_SPEED_FAST, CSignalPaneWnd::ID_SPEED_SLOW, OnSpeed)
    ON_UPDATE_COMMAND_UI_RANGE(CSignalPaneWnd::ID_SPEED_FAST, CSignalPaneWnd::ID_SPEED_SLOW, OnUpdateSpeed)
    ON_COMMAND_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnFontCommand)
    ON_COMMAND(6121, OnRestoreDefaults)
    ON_COMMAND(6120, OnAddToWatchList)
END_MESSAGE_MAP()

namespace {
const UINT kAllConditionsText = 47331;
const UINT kAddToWatchListText = 40031;
const UINT kAddToWatchListCommand = 6120;
const UINT kRestoreSystemDefaults = 6122;
// Only the height of this text is used, for the title strip in GetTitleHeight.
const char* const kCharSample = "\xB0\xEA";
const char* const kRebuildLog = "Signal Pane KNS_ZMTradeInfoChange || $KNS_ZMExtendDataChange ";
// Codes the pane takes for a trade-information change and an extended-data change (no event
// carries them): they rebuild the list.
const int kTradeInfoChange = 32;
// Kept apart from the KNN_ codes: OnDataNotify logs the start and end of a rebuild for these two
// codes but not for KNN_EXCHANGECHANGE.
const int kExtendDataChange = 34;
// The condition groups' markets whose base attributes (kind 21) carry the conditions' colours.
const int kConditionMarkets[] = {1, 7, 8};
const int kConditionAttrKind = 21;
} // namespace

CSignalPaneWnd::CSignalPaneWnd() : m_pConditions(NULL), m_nFilter(0), m_bMenuOpen(FALSE)
{
}

CSignalPaneWnd::~CSignalPaneWnd()
{
    if (m_pConditions != NULL)
        m_pConditions->Release();
}

// Looks the settings up in the pane's record on each call. The result is null when there is no
// record or when its data for this mode has another type, so callers test it first.
CSignalModeData* CSignalPaneWnd::GetSignalModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CSignalModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

void CSignalPaneWnd::SetConditionList(CStockList* pList)
{
    // The new reference is taken before the old one is dropped, so passing the list already held
    // cannot destroy it between the two calls.
    if (pList != NULL)
        pList->AddRef();
    if (m_pConditions != NULL)
        m_pConditions->Release();
    m_pConditions = pList;
    if (m_tabs.GetSafeHwnd() != NULL)
    {
        m_tabs.FillTabs();
        ::InvalidateRect(m_tabs.GetSafeHwnd(), NULL, TRUE);
        ::UpdateWindow(m_tabs.GetSafeHwnd());
    }
    m_marquee.SetConditionList(pList);
    // A tab number of the old list means nothing in the new one, so the filter returns to all
    // conditions.
    m_nFilter = 0;
    if (m_quotes.GetSafeHwnd() != NULL)
        m_quotes.SetConditionList(pList);
}

// Tabs are one ahead of the conditions because tab 0 stands for all of them. With 3 conditions,
// tab 3 reads item 2 and tab 4 gives FALSE.
BOOL CSignalPaneWnd::GetTabText(int nTab, CString& strText) const
{
    if (nTab == 0)
    {
        strText = LoadResText(kAllConditionsText);
        return TRUE;
    }
    const int nCount = m_pConditions != NULL ? m_pConditions->GetCount() : 0;
    if (nTab < 1 || nTab > nCount)
        return FALSE;
    // A condition without a stock data object still gets a tab text, its symbol ID.
    CStockKey* pKey = m_pConditions->GetStockKey(nTab - 1);
    if (pKey != NULL)
        strText = pKey->GetName();
    else
        m_pConditions->GetSymbolIDString(nTab - 1, strText);
    return TRUE;
}

void CSignalPaneWnd::SetConditionColorFlag(LPCSTR pszCondition, int nFlag)
{
    // The flag itself is stored in the pointer value, so the map owns no memory and nothing has to
    // be freed when an entry is replaced.
    m_colorFlags.SetAt(pszCondition != NULL ? pszCondition : "", (void*)(INT_PTR)nFlag);
}

void CSignalPaneWnd::LoadConditionAttributes()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    if (pLists == NULL)
        return;
    // Each market is read on its own: one that gives no attributes is skipped and the others still
    // count. Flags are added or overwritten, and entries already in the map stay.
    for (int nMarket : kConditionMarkets)
    {
        OVBaseAttr* pAttrs = NULL;
        int nCount = 0;
        if (!pLists->GetBaseAttrs(nMarket, kConditionAttrKind, 1, &pAttrs, &nCount) || pAttrs == NULL)
            continue;
        for (int i = 0; i < nCount; ++i)
            SetConditionColorFlag(pAttrs[i].szID, pAttrs[i].nFlag);
        // The array belongs to the caller and is freed per market, after its flags have gone into
        // the map.
        COVSymbolListMgr::FreeBaseAttrs(pAttrs);
    }
}

COLORREF CSignalPaneWnd::GetConditionColor(LPCSTR pszCondition) const
{
    void* pFlag = NULL;
    // -1 matches neither tested flag, so a null or unknown condition ends up with the default
    // entry.
    int nFlag = -1;
    if (pszCondition != NULL && m_colorFlags.Lookup(pszCondition, pFlag))
        nFlag = (int)(INT_PTR)pFlag;
    const int nEntry = nFlag == 0 ? 28 : nFlag == 1 ? 29 : 27;
    return GetSchemeColor(GetFrameColorSet(const_cast<CSignalPaneWnd*>(this)), nEntry);
}

// ---------------------------------------------------------------------------------------------
// Creation, the list and the layout

int CSignalPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // Keeps the pane's own background fill from painting over its child windows.
    ModifyStyle(0, WS_CLIPCHILDREN);
    // Returning -1 from here makes Windows abandon the pane's creation, so a pane that exists has
    // all three children.
    if (m_quotes.Create(this, CRect(0, 0, lpcs->cx, lpcs->cy), IDC_SIGNAL_QUOTES) == -1)
        return -1;
    if (!m_marquee.Create(this, 0, IDC_SIGNAL_MARQUEE))
        return -1;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, lpcs->cx, kTabHeight), m_hWnd, IDC_CONDITION_TABS))
        return -1;
    const CColorSet* pColors = GetFrameColorSet(this);
    m_tabs.SetBKColor(pColors != NULL ? pColors->GetStyle() : 0, GetSchemeColor(pColors, 20));
    m_tabs.FillTabs();
    RenewFonts();
    StartRotation();
    m_quotes.UpdateRowHeight();
    m_marquee.BindModeData();
    m_marquee.ApplySpeed();
    // The marquee is started whatever the view type is; ShowChildren later pauses it when the
    // quote view is shown.
    m_marquee.SetRunning(1);
    return 0;
}

void CSignalPaneWnd::InitialUpdate()
{
    CPaneWnd::InitialUpdate();
    CSignalModeData* pMode = GetSignalModeData();
    if (m_tabs.GetSafeHwnd() != NULL && pMode != NULL)
    {
        m_tabs.ShowRotateButton(TRUE);
        m_tabs.SetRotateMark(pMode->GetRotate() != 0);
    }
    // The list has to exist before the layout, since the title height and the number of tabs both
    // depend on it.
    BuildSignalList();
    Relayout();
    ShowChildren();
    LoadConditionAttributes();
}

// Joins the alert IDs with commas, so A, B and C become "A,B,C", and asks the data manager for one
// list of them. If the settings, the manager or the new list is missing, the pane keeps the list
// it had.
void CSignalPaneWnd::BuildSignalList()
{
    CSignalModeData* pMode = GetSignalModeData();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMode == NULL || pMgr == NULL)
        return;
    CString strIDs;
    const CStringArray& ids = pMode->GetAlertIDs();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        strIDs += (i > 0 ? "," : "") + ids[i];
    CSymbolListRef ref;
    ref.Set(5, strIDs);
    CStockList* pList = NULL;
    if (!pMgr->CreateSymbolList(&ref, &pList) || pList == NULL)
        return;
    pList->RebuildIndex();
    pList->Subscribe(NULL, 0);
    for (int i = 0; i < pList->GetCount(); ++i)
    {
        // Kinds 24 and 25 are the same tick lists that OnDataNotify watches for changes. The calls
        // are made before the list reaches the children.
        if (CStockKey* pKey = pList->GetStockKey(i))
        {
            pKey->UpdateQuote();
            pKey->UpdateTick(24, 0, 0);
            pKey->UpdateTick(25, 0, 0);
        }
    }
    SetConditionList(pList);
    // SetConditionList took its own reference, so the one from CreateSymbolList is given back
    // here.
    pList->Release();
}

void CSignalPaneWnd::Rebuild(BOOL bRefresh)
{
    BuildSignalList();
    if (bRefresh)
    {
        // The children reload only after BuildSignalList has passed them the new list, otherwise
        // they would fill from the old one.
        m_quotes.Refill();
        m_marquee.Reset();
    }
}

// One and a half times the text height in whole numbers: 16 gives 24, 15 gives 22. Zero means no
// title strip. Layout and Draw both call this, so the space left free and the text drawn in it
// agree.
int CSignalPaneWnd::GetTitleHeight() const
{
    CSignalModeData* pMode = GetSignalModeData();
    if (pMode == NULL || pMode->GetType() == 2 || GetTitleText().IsEmpty())
        return 0;
    CFontEntry* pFont = pMode->GetLargerFont(0);
    return pFont != NULL ? pFont->MeasureText(NULL, kCharSample).cy * 3 / 2 : 0;
}

CString CSignalPaneWnd::GetTitleText() const
{
    const int nCount = m_pConditions != NULL ? m_pConditions->GetCount() : 0;
    // With no tab selected the control's negative index is treated as tab 0.
    const int nTab = m_tabs.GetSafeHwnd() != NULL ? std::max(0, m_tabs.GetCurSel()) : 0;
    if (nCount == 0 || (nTab == 0 && nCount > 1))
        return CString();
    // Tab 0 gets this far only when there is a single condition, whose title is then shown. Tab 2
    // means condition 1.
    const int nCondition = nTab == 0 ? 0 : nTab - 1;
    CStockKey* pKey = nCondition < nCount ? m_pConditions->GetStockKey(nCondition) : NULL;
    if (pKey == NULL)
        return CString();
    CString strTitle = pKey->GetName();
    char szID[OVSTOCK_MAXID + 1] = {};
    pKey->GetID(szID);
    CString strCode(szID);
    // Cuts the code at its first point, so "ABC.XY" becomes "ABC" and the title reads "Name(ABC)".
    // A point in first place is left alone, since cutting there would leave nothing.
    const int nPoint = strCode.Find('.');
    if (nPoint > 0)
        strCode = strCode.Left(nPoint);
    if (!strCode.IsEmpty())
        strTitle += "(" + strCode + ")";
    return strTitle;
}

// The marquee takes the whole area in type 2. Otherwise the title, quote list and tabs are
// stacked: with cy 300, a title of 24 and tabs shown, the quote list starts at 24 with height 256
// and the tabs start at 280.
void CSignalPaneWnd::Layout(int cx, int cy)
{
    CSignalModeData* pMode = GetSignalModeData();
    if (pMode == NULL || m_quotes.GetSafeHwnd() == NULL)
        return;
    if (pMode->GetType() == 2)
    {
        m_marquee.MoveWindow(0, 0, cx, cy);
        return;
    }
    const int t = GetTitleHeight();
    // ShowChildren goes by the ShowTab setting alone. It is the zero size given in the other
    // branch that hides a strip with a single tab.
    if (pMode->GetShowTab() != 0 && m_tabs.GetTabCount() > 1)
    {
        // In a very low pane the remaining height would be negative, so it stops at 0.
        m_quotes.MoveWindow(0, t, cx, std::max(0, cy - t - kTabHeight));
        ::MoveWindow(m_tabs.GetSafeHwnd(), 0, cy - kTabHeight, cx, kTabHeight, TRUE);
    }
    else
    {
        m_quotes.MoveWindow(0, t, cx, std::max(0, cy - t));
        ::MoveWindow(m_tabs.GetSafeHwnd(), 0, 0, 0, 0, TRUE);
    }
}

// Needed whenever the title or the tabs may have changed without a WM_SIZE, for example after a
// tab, font or list change.
void CSignalPaneWnd::Relayout()
{
    CRect rc;
    GetClientRect(&rc);
    Layout(rc.Width(), rc.Height());
}

void CSignalPaneWnd::RelayoutAll()
{
    Relayout();
    ShowChildren();
    Invalidate();
    m_quotes.Invalidate();
    m_marquee.Invalidate();
}

void CSignalPaneWnd::ShowChildren()
{
    CSignalModeData* pMode = GetSignalModeData();
    if (pMode == NULL || m_quotes.GetSafeHwnd() == NULL)
        return;
    if (pMode->GetType() == 2)
    {
        // Starts the marquee only if it is not running yet, then lifts the pause set while the
        // quote view was shown.
        if (!m_marquee.GetRunning())
            m_marquee.SetRunning(1);
        m_marquee.Pause(FALSE);
        m_marquee.ShowWindow(SW_SHOW);
        m_quotes.ShowWindow(SW_HIDE);
        ::ShowWindow(m_tabs.GetSafeHwnd(), SW_HIDE);
        return;
    }
    m_marquee.ShowWindow(SW_HIDE);
    m_marquee.Pause(TRUE);
    m_quotes.ShowWindow(SW_SHOW);
    ::ShowWindow(m_tabs.GetSafeHwnd(), pMode->GetShowTab() != 0 ? SW_SHOW : SW_HIDE);
}

void CSignalPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // Minimising or an empty client area leaves the children at their last places.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        Layout(cx, cy);
}

BOOL CSignalPaneWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), 20));
    // TRUE tells Windows the background is done, so it is not erased a second time.
    return TRUE;
}

// Paints the background and the title strip; the children paint themselves. The font, background
// mode and text colour are put back because DrawTo goes on using the same device context for the
// child.
void CSignalPaneWnd::Draw(CDC* pDC)
{
    if (pDC == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(&rc, GetSchemeColor(pColors, 20));
    CSignalModeData* pMode = GetSignalModeData();
    const int t = GetTitleHeight();
    CFontEntry* pFont = pMode != NULL ? pMode->GetLargerFont(0) : NULL;
    if (t <= 0 || pFont == NULL)
        return;
    CRect rcTitle(rc.left + 2, 0, rc.right, t);
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, 21));
    pDC->DrawText(GetTitleText(), rcTitle, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}

// Draws the pane and then the one list that the view type shows into a given device context.
// Without a context it returns 0; a child that has no window is left out and the result is still
// 1.
int CSignalPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return 0;
    Draw(pDC);
    CSignalModeData* pMode = GetSignalModeData();
    CWnd* pChild = pMode != NULL && pMode->GetType() == 2 ? (CWnd*)&m_marquee : (CWnd*)&m_quotes;
    if (pChild->GetSafeHwnd() == NULL)
        return 1;
    CRect rc;
    pChild->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Viewport offsets are in device units, so the child's position is multiplied by the scale: a
    // top of 24 at scale 2 moves the origin down by 48. The opposite offset after the drawing
    // restores it for the caller.
    pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    if (pChild == &m_quotes)
        m_quotes.PrintControls(pDC, nScale);
    else
    {
        m_marquee.SetSuspended(1);
        m_marquee.PaintBuffered(pDC);
        m_marquee.SetSuspended(0);
    }
    pDC->OffsetViewportOrg(-rc.left * nScale, -rc.top * nScale);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Tabs and rotation

void CSignalPaneWnd::StartRotation()
{
    CSignalModeData* pMode = GetSignalModeData();
    // The old timer is removed first, so without settings none is left running.
    KillTimer(kRotateTimer);
    // The timer runs even when rotation is off, because OnTimer checks the setting on each tick;
    // the tab bar's rotate button therefore never has to touch it. A cycle time of 5 gives 5000
    // ms, and 0 or less is raised to one second.
    if (pMode != NULL)
        SetTimer(kRotateTimer, (UINT)std::max(1, pMode->GetCycleTime()) * 1000, NULL);
}

// Ignores an index outside the tabs. The filter is not set here but in OnCommand, when the tab
// control reports the change of selection.
void CSignalPaneWnd::SelectTab(int nTab)
{
    if (m_tabs.GetSafeHwnd() == NULL || nTab < 0 || nTab >= m_tabs.GetTabCount())
        return;
    m_tabs.SetCurSel(nTab, 1);
}

void CSignalPaneWnd::RotateTab()
{
    const int nCount = m_tabs.GetSafeHwnd() != NULL ? m_tabs.GetTabCount() : 0;
    if (nCount < 2)
        return;
    // Wraps past the end to tab 1: with 4 tabs, tab 3 gives (3 + 1) % 4 = 0, which becomes 1. With
    // 2 tabs the result is always tab 1.
    int nNext = (m_tabs.GetCurSel() + 1) % nCount;
    if (nNext == 0)
        nNext = 1;
    SelectTab(nNext);
}

void CSignalPaneWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRotateTimer)
    {
        CPaneWnd::OnTimer(nIDEvent);
        return;
    }
    CSignalModeData* pMode = GetSignalModeData();
    // A tick that falls while a menu or the settings sheet is open is dropped, not made up for
    // later, so the tab does not change underneath it.
    if (pMode != NULL && pMode->GetRotate() != 0 && !m_bMenuOpen)
        RotateTab();
}

BOOL CSignalPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Both the ID and the window handle must match, so a menu command with the same number is not
    // mistaken for the tabs. Other notifications from the tabs are also ended here with TRUE.
    if (LOWORD(wParam) == IDC_CONDITION_TABS && (HWND)lParam == m_tabs.GetSafeHwnd())
    {
        if (HIWORD(wParam) == OVTAB_SELCHANGE)
        {
            m_nFilter = m_tabs.GetCurSel() > 0 ? m_tabs.GetCurSel() : 0;
            // Leaving tab 0 with several conditions brings the title in, and returning removes it,
            // so the quote list has to move before it is filtered.
            Relayout();
            if (m_quotes.GetSafeHwnd() != NULL)
                m_quotes.ApplyFilter(m_nFilter);
            Invalidate();
        }
        else if (HIWORD(wParam) == OVTAB_ROTATE)
        {
            if (CSignalModeData* pMode = GetSignalModeData())
            {
                pMode->SetRotate(pMode->GetRotate() != 0 ? 0 : 1);
                m_tabs.SetRotateMark(pMode->GetRotate() != 0);
            }
        }
        return TRUE;
    }
    return CPaneWnd::OnCommand(wParam, lParam);
}

void CSignalPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCount = m_tabs.GetSafeHwnd() != NULL ? m_tabs.GetTabCount() : 0;
    if ((nChar == VK_BACK || nChar == VK_SPACE) && nCount >= 2)
        SelectTab((m_tabs.GetCurSel() + (nChar == VK_SPACE ? 1 : nCount - 1)) % nCount);
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        // The quote list gets the scrolling keys even though the pane received them. The repeat
        // count and the flags are packed again as the low and high words of the original message.
        if (m_quotes.GetSafeHwnd() != NULL)
            m_quotes.SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        break;
    default:
        break;
    }
    CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CSignalPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The page view's mode cursor while it links cells, else the pane's own.
    if (CPageViewWnd::SetModeCursorOver(this))
        return TRUE;
    return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CSignalPaneWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // The cast to WORD keeps the sign bits of the delta: -120 travels as 0xFF88 and is read back
    // as -120. TRUE ends the message here instead of letting it go on to the parent window.
    if (m_quotes.GetSafeHwnd() != NULL)
        m_quotes.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, (WORD)zDelta), MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

BOOL CSignalPaneWnd::WantsKey(UINT nMsg)
{
    return nMsg == WM_CHAR;
}

void CSignalPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    m_marquee.SetSuspended(bSuspend ? 1 : 0);
    // Repaints once when the suspension ends, so the marquee shows its present state.
    if (!bSuspend)
        m_marquee.Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Notifications

void CSignalPaneWnd::OnConditionTick(int nCondition, int nTick, int nKind)
{
    // OnConditionHit follows only when AddHit reports that the quote list took the hit.
    if (m_quotes.GetSafeHwnd() != NULL && m_quotes.AddHit(nCondition, nTick, nKind))
        m_quotes.OnConditionHit(nCondition);
    m_marquee.AddTick(nCondition, nTick, nKind);
}

// Finds the condition whose alert ID equals the notice's symbol and turns each field of the notice
// into a hit. The position in the alert IDs serves as the index into the condition list, so both
// must keep the same order. Of two equal IDs the first is used.
void CSignalPaneWnd::OnConditionRecord(const CQuoteNotice& notice)
{
    CSignalModeData* pMode = GetSignalModeData();
    if (!notice.HasPayload() || pMode == NULL)
        return;
    const CStringArray& ids = pMode->GetAlertIDs();
    int nCondition = -1;
    for (INT_PTR i = 0; i < ids.GetSize() && nCondition < 0; ++i)
        if (ids[i] == notice.Symbol())
            nCondition = (int)i;
    if (nCondition < 0)
        return;
    ResubscribeItem(nCondition);
    const int nPairs = notice.FieldCount();
    for (int i = 0; i < nPairs; ++i)
    {
        const int nKind = notice.FieldId(i);
        const int nNumber = notice.CurrentIndex(i);
        // The notice counts ticks from 1 and the lists from 0, so number 5 becomes tick 4. A hit
        // the quote list does not take is not passed to the marquee here.
        if (m_quotes.GetSafeHwnd() == NULL || !m_quotes.AddHit(nCondition, nNumber - 1, nKind))
            continue;
        m_quotes.OnConditionHit(nCondition);
        m_marquee.AddTick(nCondition, nNumber - 1, nKind);
    }
}

LRESULT CSignalPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    const int nCode = notice.Kind();
    if (GetSignalModeData() == NULL)
        return 0;
    // These codes replace the whole list. The notice is not finished with that: it goes on to the
    // new list below.
    if (nCode == KNN_EXCHANGECHANGE || nCode == kTradeInfoChange || nCode == kExtendDataChange)
    {
        const BOOL bLog = nCode != KNN_EXCHANGECHANGE;
        if (bLog)
            OvLog()(8).Write("%sBegin\n", kRebuildLog);
        Rebuild(TRUE);
        RelayoutAll();
        if (bLog)
            OvLog()(8).Write("%sEnd\n", kRebuildLog);
    }
    if (m_pConditions == NULL)
        return 0;
    CStockList* pList = m_pConditions;
    // The extra reference keeps this list alive until the handling ends, even if a call below puts
    // another one in m_pConditions.
    pList->AddRef();
    const LRESULT lResult = pList->OnDataNotify(notice, NULL, NULL);
    switch (nCode)
    {
    case KNN_SUNRISE:
    {
        // The high word of the result is the item index, so 0x00020001 means item 2. Zero as a
        // whole means nothing was found, so item 0 shows only through a nonzero low word.
        const int nItem = (int)((DWORD)lResult >> 16);
        if (lResult != 0)
        {
            ResubscribeItem(nItem);
            CUIntArray one;
            one.Add((UINT)nItem);
            m_quotes.OnConditionsChanged(one, -1, KNN_SUNRISE);
        }
        break;
    }
    case KNN_TICKCHANGE:
    case KNN_TICKARRAYCHANGE:
        // The item is found by symbol here, not from the list's result.
        OnConditionRecord(notice);
        break;
    case KNN_SYMBOLTICKLISTCHANGE:
        if (notice.HasPayload() && lResult != 0)
        {
            const int nKind = notice.TickListId();
            // Changes of other tick lists do not concern the pane, which asks only for these two
            // kinds in BuildSignalList.
            if (nKind == 24 || nKind == 25)
            {
                ResubscribeItem((int)((DWORD)lResult >> 16));
                CUIntArray one;
                one.Add((UINT)((DWORD)lResult >> 16));
                m_quotes.OnConditionsChanged(one, nKind, KNN_SYMBOLTICKLISTCHANGE);
            }
        }
        break;
    default:
        break;
    }
    pList->Release();
    return lResult;
}

void CSignalPaneWnd::ResubscribeItem(int nItem)
{
    // The index can come from a notice's result or from the alert IDs, so it is checked against
    // the list actually held.
    if (m_pConditions == NULL || nItem < 0 || nItem >= m_pConditions->GetCount())
        return;
    CUIntArray one;
    // FetchSnapshots takes an array of indexes, so the single item is wrapped in one.
    one.Add((UINT)nItem);
    m_pConditions->FetchSnapshots(&one, TRUE);
}

// Returns 1 only when the pane took the list. It declines when its settings do not follow a symbol
// list and when the reference is missing or of type 3.
LRESULT CSignalPaneWnd::OnTakeSymbolList(WPARAM wParam, LPARAM)
{
    CSignalModeData* pMode = GetSignalModeData();
    const CSymbolListRef* pRef = reinterpret_cast<const CSymbolListRef*>(wParam);
    if (pMode == NULL || pMode->GetSymbolList() == 0 || pRef == NULL || pRef->m_nType == 3)
        return 0;
    const CSymbolListRef& current = pMode->GetWatchListID();
    // Stops a list the pane already has from causing another rebuild, for instance if one spread
    // to the sync group by ApplySettings comes back.
    if (current.m_nType == pRef->m_nType && current.m_strID == pRef->m_strID)
        return 0;
    pMode->SetWatchList(*pRef);
    Rebuild(TRUE);
    RelayoutAll();
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(1);
    return 1;
}

// Updates the present list instead of building a new one. The children get it directly, not
// through SetConditionList, which would refill the tabs and set the filter back to 0; the selected
// tab's filter is applied again instead.
LRESULT CSignalPaneWnd::OnRefresh(WPARAM, LPARAM)
{
    if (m_pConditions == NULL)
        return 0;
    CStockList* pList = m_pConditions;
    pList->AddRef();
    pList->RequestUpdate(1, NULL);
    if (m_quotes.GetSafeHwnd() != NULL)
    {
        m_quotes.SetConditionList(pList);
        m_quotes.ApplyFilter(m_nFilter);
        m_quotes.Refill();
    }
    m_marquee.SetConditionList(pList);
    m_marquee.Reset();
    pList->Release();
    return 1;
}

LRESULT CSignalPaneWnd::OnColorsChanged(WPARAM, LPARAM)
{
    Invalidate();
    m_quotes.OnColorSetChanged();
    m_marquee.Invalidate();
    const CColorSet* pColors = GetFrameColorSet(this);
    // The tabs are handed their background colour, as in OnCreate, so it must be set again; the
    // pane's own painting looks its colours up each time.
    m_tabs.SetBKColor(pColors != NULL ? pColors->GetStyle() : 0, GetSchemeColor(pColors, 20));
    ::InvalidateRect(m_tabs.GetSafeHwnd(), NULL, TRUE);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Commands and menus

void CSignalPaneWnd::OnSpeed(UINT nID)
{
    CSignalModeData* pMode = GetSignalModeData();
    // The command range maps to speeds from 1: 9166 gives 1, 9167 gives 2 and 9168 gives 3.
    const int nSpeed = (int)(nID - ID_SPEED_FAST) + 1;
    if (pMode == NULL || pMode->GetSpeed() == nSpeed)
        return;
    // ApplySpeed takes no argument, so the new speed has to be in the settings before it is
    // called.
    pMode->SetSpeed(nSpeed);
    m_marquee.ApplySpeed();
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
}

void CSignalPaneWnd::OnUpdateSpeed(CCmdUI* pCmdUI)
{
    CSignalModeData* pMode = GetSignalModeData();
    if (pMode == NULL)
        return;
    const BOOL bList = pMode->GetType() == 2;
    pCmdUI->Enable(bList);
    // The reverse of the mapping in OnSpeed: speed 2 gives 2 + 9166 - 1 = 9167. In the quote view
    // no speed is checked and the commands are disabled.
    pCmdUI->SetCheck(bList && (int)pCmdUI->m_nID == pMode->GetSpeed() + ID_SPEED_FAST - 1 ? 1 : 0);
}

// Gives the tabs the handle of the settings' current font. It has to run again after each change
// of font, as the font command and ApplySettings do.
void CSignalPaneWnd::RenewFonts()
{
    CSignalModeData* pMode = GetSignalModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    if (pFont != NULL && m_tabs.GetSafeHwnd() != NULL)
        m_tabs.SetFont(pFont->GetSafeHandle());
}

void CSignalPaneWnd::OnFontCommand(UINT nID)
{
    CSignalModeData* pMode = GetSignalModeData();
    if (pMode == NULL)
        return;
    if (nID == ID_FONT_LARGER)
        pMode->IncreaseFontSize();
    else if (nID == ID_FONT_SMALLER)
        pMode->DecreaseFontSize();
    else
        pMode->ResetFontSize();
    // The title height comes from the font, so the children move before they take the new size
    // themselves.
    Relayout();
    Invalidate();
    RenewFonts();
    m_quotes.OnFontChanged();
    m_marquee.RemeasureAll();
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
}

// The command carries no symbol, so the one stored when the menu was opened is used.
void CSignalPaneWnd::OnAddToWatchList()
{
    AddSymbolToWatchList(m_strMenuSymbol);
}

void CSignalPaneWnd::OnRestoreDefaults()
{
    // Passes the request to the frame under the frame's own command number. It is posted, so this
    // handler returns before the frame acts on it.
    if (CWnd* pFrame = GetParentFrame())
        pFrame->PostMessage(WM_COMMAND, kRestoreSystemDefaults);
}

// Compares the settings before and after the copy and redoes the costly parts only where they
// differ. If both pointers are the same object, nothing is copied and no difference is found, so
// only the steps that run in any case take place.
void CSignalPaneWnd::ApplySettings(CSignalModeData* pCurrent, CSignalModeData* pEdited)
{
    if (pCurrent == NULL || pEdited == NULL)
        return;
    CStringArray oldIDs;
    // The old values must be saved before CopyFrom overwrites them.
    oldIDs.Copy(pCurrent->GetAlertIDs());
    const int nOldType = pCurrent->GetType(), nOldSpeed = pCurrent->GetSpeed(), nOldShowTab = pCurrent->GetShowTab();
    const int nOldRotate = pCurrent->GetRotate(), nOldCycle = pCurrent->GetCycleTime();
    if (pCurrent != pEdited)
        pCurrent->CopyFrom(*pEdited);
    // The order counts too: A,B against B,A is a change, because a condition is known by its
    // position in the list.
    BOOL bSame = oldIDs.GetSize() == pCurrent->GetAlertIDs().GetSize();
    for (INT_PTR i = 0; bSame && i < oldIDs.GetSize(); ++i)
        bSame = oldIDs[i] == pCurrent->GetAlertIDs()[i];
    if (!bSame)
        Rebuild(TRUE);
    else
        m_quotes.ReloadSettings();
    // The timer restarts only for a change in rotation or cycle time, so other settings do not
    // reset the running interval.
    if (pCurrent->GetRotate() != nOldRotate || pCurrent->GetCycleTime() != nOldCycle)
    {
        StartRotation();
        m_tabs.SetRotateMark(pCurrent->GetRotate() != 0);
    }
    if (pCurrent->GetSpeed() != nOldSpeed)
        m_marquee.ApplySpeed();
    RenewFonts();
    m_quotes.OnFontChanged();
    RelayoutAll();
    (void)nOldType;
    (void)nOldShowTab;
    // The sync group and the frame's list selectors take the pane's watch list.
    CPaneRecord* pRecord = GetRecord();
    IPageCells* pCells = GetPageCells();
    if (pRecord != NULL && pCells != NULL)
    {
        CSymbolListRef* pRef = const_cast<CSymbolListRef*>(&pCurrent->GetWatchListID());
        if (pRecord->m_nSyncID != PANE_SYNC_NONE)
            pCells->SpreadSymbolList(this, pRecord->m_nSyncID, pRef);
        pCells->PublishActiveMode(8, pRef);
    }
    if (pCells != NULL)
        pCells->SetModifiedLevel(2);
}

BOOL CSignalPaneWnd::RunSettingsSheet(CSignalModeData& copy)
{
    return RunModeSheetOnCopy<CSignalModeSheet>(this, copy);
}

BOOL CSignalPaneWnd::RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int)
{
    // Settings of another mode, or with ShowDB at 0, are refused with FALSE and no sheet is
    // opened.
    CSignalModeData* pCopy = dynamic_cast<CSignalModeData*>(&copy);
    if (pCopy == NULL || pCopy->GetShowDB() == 0)
        return FALSE;
    return RunModeSheetOnCopy<CSignalModeSheet>(pParent, *pCopy, MODESHEET_NO_DEFAULT_BUTTONS);
}

void CSignalPaneWnd::OnSettings()
{
    CSignalModeData* pMode = GetSignalModeData();
    CSignalModeData copy;
    // The sheet works on a copy, so cancelling leaves the pane's settings as they were. The flag
    // is set around the sheet to hold the rotation while it is open.
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), pMode, copy, [this](CSignalModeData& c) {
            m_bMenuOpen = TRUE;
            const BOOL bOK = RunSettingsSheet(c);
            m_bMenuOpen = FALSE;
            return bOK;
        }))
        return;
    ApplySettings(pMode, &copy);
    Invalidate();
}

void CSignalPaneWnd::ApplyModeSettings(CModeData* pSettings)
{
    CSignalModeData* pEdited = dynamic_cast<CSignalModeData*>(pSettings);
    // Settings of another type are not applied; the pane is then merely repainted.
    if (pEdited != NULL)
        ApplySettings(GetSignalModeData(), pEdited);
    Invalidate();
}

CMenu* CSignalPaneWnd::CreateSymbolMenu()
{
    // The symbol's stock data object gives its type; the symbol is the pane's context meanwhile.
    CStockKey* pKey = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr == NULL || m_strMenuSymbol.IsEmpty() || !pMgr->CreateStockKey(m_strMenuSymbol, &pKey, 1))
        return NULL;
    CMenu* pMenu = CreatePaneSymbolMenu(this, pKey, m_strMenuSymbol);
    // The context is published only when there is a menu to show, and before the key is deleted
    // below.
    if (pMenu != NULL)
        PublishSymbolContext(pKey, NULL);
    // A key from CreateStockKey belongs to the caller, unlike those from GetStockKey, which stay
    // with their list.
    delete pKey;
    return pMenu;
}

void CSignalPaneWnd::ShowSymbolMenu(CWnd* pWnd, int x, int y, LPCSTR pszSymbol)
{
    // Stored first because both CreateSymbolMenu and the later watch list command read it.
    m_strMenuSymbol = pszSymbol != NULL ? pszSymbol : "";
    CMenu* pMenu = CreateSymbolMenu();
    if (pMenu == NULL)
    {
        ShowGeneralMenu(pWnd, x, y);
        return;
    }
    // Tracking lasts until the menu closes. Until then the rotation waits and the marquee is
    // suspended; both are released in reverse order.
    m_bMenuOpen = TRUE;
    m_marquee.SetSuspended(1);
    TrackPaneSymbolMenu(this, pMenu, x, y);
    m_marquee.SetSuspended(0);
    m_bMenuOpen = FALSE;
}

void CSignalPaneWnd::ShowGeneralMenu(CWnd*, int x, int y)
{
    CMenu loaded;
    if (GetSignalModeData() == NULL || !loaded.LoadMenu(IDR_SIGNAL_MENU) || loaded.GetSubMenu(0) == NULL)
        return;
    CPageRecord* pPage = GetPageRecord();
    // The restore command is kept only on a page whose m_nSystem is set; without a page record it
    // is removed as well.
    if (pPage == NULL || pPage->m_nSystem == 0)
        loaded.GetSubMenu(0)->DeleteMenu(6121, MF_BYCOMMAND);
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    m_bMenuOpen = TRUE;
    m_marquee.SetSuspended(1);
    CWnd* pOwner = GetPaneHostWnd(this);
    // The pane's host owns the menu, or the pane itself if there is no host. The local menu object
    // must outlive this call, as its destructor destroys the menu.
    CXTPCommandBars::TrackPopupMenu(loaded.GetSubMenu(0), TPM_RIGHTBUTTON, x, y, pOwner != NULL ? pOwner : this,
                                    NULL, this);
    m_marquee.SetSuspended(0);
    m_bMenuOpen = FALSE;
}

void CSignalPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    // WM_CONTEXTMENU gives its point in screen coordinates, which is what ShowGeneralMenu expects,
    // so nothing is converted.
    ShowGeneralMenu(this, point.x, point.y);
}
