/*
 * Runs the page below the module view's header: it picks the symbol, binds its data, spreads ten
 * sub-windows over the client area and passes data notices and timer ticks on to them.
 * CreateSubWindows fills slots numbered from 0. InitialUpdate and SwitchSymbol then set the active
 * symbol, bind the stock key, load the watch list, create and show the windows in ApplyLayout and
 * place them in LayoutSubWindows. That order matters, because nothing is placed without a key or a
 * first sub-window. A notice reaches the key first, then the header windows and the slots.
 */
#include "HKPageWnd.h"

#include "BackBuffer.h"
#include "ColorSet.h"
#include "FontMgr.h"
#include "HKModuleViewWnd.h"
#include "PageFrame.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "TabContainerWnd.h"
#include "TickBidAskWnd.h"
#include "TickCreditRateWnd.h"
#include "TickHKBrokerWnd.h"
#include "TickHKModuleDerivedWnd.h"
#include "TickHKModulePVHTableWnd1.h"
#include "TickNewsHKModuleWnd.h"
#include "TickQuoteHKModuleWnd.h"
#include "TickQuoteHKModule_1Wnd.h"
#include "TickRSInfoHKModuleWnd.h"
#include "TickSymbolInfoWnd.h"
#include "TickTSHKModuleWnd.h"
#include "ovDoc.h"
#include "ovStock.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CHKPageWnd, CTickPaneWnd)

BEGIN_MESSAGE_MAP(CHKPageWnd, CTickPaneWnd)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

const UINT kMsgFailed = 35083; // "dov頁面視窗創建失敗"
// A slot is the sub-window id less one, so id 7 of GetSubWindowClass sits in slot 6.
const int kRotatingSlot = 6;   // the credit rating

// The one back buffer of every Hong Kong page, apart from the symbol-detail panes' one.
CBackBuffer& PageBackBuffer()
{
    // Built on first use and shared by the pages, so a page has to copy its drawing out before
    // another page asks for the buffer.
    static CBackBuffer s_buffer;
    return s_buffer;
}

// A slot can hold an object whose window does not exist yet, since CreateSubWindows makes the
// objects and ApplyLayout the windows; both the pointer and the handle are therefore tested.
BOOL HasWindow(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->m_hWnd != NULL;
}

} // namespace

// The symbol set here is a fallback that InitialUpdate replaces when the pane or the address names
// one. The layout has to be kPageLayout, because LayoutSubWindows ignores other values.
CHKPageWnd::CHKPageWnd() : m_pModuleView(NULL), m_nQuoteUpdated(0), m_nTickUpdated(0)
{
    m_settings.SetActiveSymbol("0005.hk", TRUE, TRUE);
    m_settings.SetFontSize(CFontMgr::GetDefaultSize());
    m_settings.SetLayout(kPageLayout);
    m_settings.SetShowBenchmark(0);
    m_settings.SetShowTab(0);
    m_settings.SetShowInd(0);
    m_settings.SetShowTitle(0);
}

CHKPageWnd::~CHKPageWnd()
{
}

// The header windows belong to the module view, not to the page's slots, so they are reached
// through the parent. Under a parent of another class nothing is visited.
template <class TVisit> void CHKPageWnd::ForEachHeader(TVisit visit)
{
    CHKModuleViewWnd* pView = dynamic_cast<CHKModuleViewWnd*>(GetParent());
    if (pView == NULL)
        return;
    for (int i = 0; i < 2; ++i)
    {
        CTickNoToolChildWnd* pWnd = pView->GetHeaderWindow(i);
        if (HasWindow(pWnd))
            visit(pWnd);
    }
}

// The visitor gets the slot number as well as the window; slots that are empty or have no window
// yet are passed over.
template <class TVisit> void CHKPageWnd::ForEachSubWnd(TVisit visit)
{
    for (int i = 0; i < kSubWndSlots; ++i)
    {
        CTickChildWnd* pWnd = SubWndSlot(i);
        if (HasWindow(pWnd))
            visit(i, pWnd);
    }
}

// ---------------------------------------------------------------------------------------------
// Settings, sub-windows and layout

CModeData* CHKPageWnd::GetModeData(int)
{
    // The page has one set of settings, so the index is ignored.
    return &m_settings;
}

CDC* CHKPageWnd::GetMemDC(int cx, int cy, BOOL bForce)
{
    return PageBackBuffer().GetDC(cx, cy, bForce);
}

void CHKPageWnd::MarkPageModified(int)
{
}

CRuntimeClass* CHKPageWnd::GetSubWindowClass(int nId)
{
    switch (nId)
    {
    case 1: return RUNTIME_CLASS(CTickQuoteHKModule_1Wnd);
    case 2: return RUNTIME_CLASS(CTickSymbolInfoWnd);
    case 3: return RUNTIME_CLASS(CTickTSHKModuleWnd);
    case 4: return RUNTIME_CLASS(CTickQuoteHKModuleWnd);
    case 5: return RUNTIME_CLASS(CTickBidAskWnd);
    case 6: return RUNTIME_CLASS(CTabContainerWnd);
    case 7: return RUNTIME_CLASS(CTickCreditRateWnd);
    case 8: return RUNTIME_CLASS(CTickHKBrokerWnd);
    case 9: return RUNTIME_CLASS(CTabContainerWnd);
    case 10: return RUNTIME_CLASS(CTickNewsHKModuleWnd);
    default: return NULL;
    }
}

BOOL CHKPageWnd::CreateSubWindows()
{
    // The new objects are collected here first, so that a failure halfway can delete them and
    // leave the slots as they were.
    CTickChildWnd* created[kSubWndSlots] = {};
    for (int nId = 1; nId < kSubWndSlots; ++nId)
    {
        CRuntimeClass* pClass = GetSubWindowClass(nId);
        if (pClass == NULL)
            continue;
        CObject* pObject = pClass->CreateObject();
        CTickChildWnd* pWnd = dynamic_cast<CTickChildWnd*>(pObject);
        if (pWnd == NULL)
        {
            // The object may exist but be of the wrong class, in which case it is not in the array
            // yet and has to be deleted separately.
            delete pObject;
            for (CTickChildWnd*& p : created)
            {
                delete p;
                p = NULL;
            }
            return FALSE;
        }
        pWnd->SetOwnerPane(this);
        // The two tab containers share one class, so the id decides their content: id 6 lands in
        // slot 5 and id 9 in slot 8. Those slot numbers also appear in the tab-state text.
        if (CTabContainerWnd* pTabs = dynamic_cast<CTabContainerWnd*>(pWnd))
        {
            if (nId == 6)
            {
                pTabs->SetChildClasses(RUNTIME_CLASS(CTickRSInfoHKModuleWnd), RUNTIME_CLASS(CTickHKModulePVHTableWnd1));
                pTabs->SetTabTitles(39056, 39071);
            }
            else if (nId == 9)
            {
                pTabs->SetChildClasses(RUNTIME_CLASS(CTickHKModuleDerivedWnd), RUNTIME_CLASS(CTickHKModuleCompareWnd));
                pTabs->SetTabTitles(39068, 39069);
            }
        }
        // Ids start at 1 and slots at 0. The last array element therefore stays null, and the
        // exchange below leaves the last slot alone.
        created[nId - 1] = pWnd;
    }
    CTickChildWnd* old[kSubWndSlots] = {};
    for (int i = 0; i < kSubWndSlots - 1; ++i)
    {
        old[i] = SubWndSlot(i);
        SubWndSlot(i) = created[i];
        if (HasWindow(created[i]))
        {
            created[i]->ShowWindow(SW_HIDE);
            created[i]->OnShow(FALSE);
        }
    }
    // The former sub-windows go only after the slots point to the new ones, so the slots do not
    // refer to deleted objects. A window is destroyed before its object is deleted.
    for (CTickChildWnd* p : old)
    {
        if (HasWindow(p))
            p->DestroyWindow();
        delete p;
    }
    return TRUE;
}

// Creates and shows the sub-windows in slot order and stops at the first empty slot or failed
// creation, so the slots after it are not shown. It does not position them; LayoutSubWindows has
// to follow.
void CHKPageWnd::ApplyLayout(int)
{
    for (int i = 0; i < kSubWndSlots; ++i)
    {
        CTickChildWnd* pWnd = SubWndSlot(i);
        if (pWnd == NULL || !pWnd->CreateInPane(this, i))
            break;
        if (CTabContainerWnd* pTabs = dynamic_cast<CTabContainerWnd*>(pWnd))
        {
            // Tab choices are keyed by slot and come from ApplyTabStateText, which must therefore
            // run before this. A container without a stored choice opens on tab 1.
            const auto it = m_tabSelection.find(i);
            pTabs->SelectTab(it != m_tabSelection.end() ? it->second : 1);
        }
        pWnd->ShowWindow(SW_SHOW);
        pWnd->OnShow(TRUE);
    }
}

// The taller of the first sub-window's two fonts plus one: heights of 17 and 19 give 20. Without a
// device context it measures on the page's own, and without a first sub-window it returns 0.
int CHKPageWnd::GetRowHeight(CDC* pDC)
{
    CTickChildWnd* pFirst = SubWndSlot(0);
    if (pFirst == NULL)
        return 0;
    CClientDC dc(this);
    CDC* pMeasure = pDC != NULL ? pDC : &dc;
    return std::max(pFirst->GetFontHeight(pMeasure, 1, FALSE, FALSE), pFirst->GetFontHeight(pMeasure, 0, FALSE, FALSE)) + 1;
}

BOOL CHKPageWnd::LayoutPage(CDC* pDC)
{
    if (SubWndSlot(0) == NULL || m_hWnd == NULL)
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int W = rcClient.Width(), H = rcClient.Height();
    const int h = GetRowHeight(pDC);
    // K is the height of the strip along the bottom, three rows plus 15, and M is where it starts.
    // X is taken from the right edge, so an odd width leaves its spare pixel in the middle. With W
    // 801, H 600 and h 20: K 75, M 525, Q 200, X 401.
    const int K = 3 * h + 15, M = H - K, Q = W / 4, X = W - W / 2;
    // The second column's breaks are fractions of M. With M 525, y4 is 131 + 52 = 183 and y5 is
    // 183 + 157 = 340; integer division drops the remainders.
    const int y4 = M / 4 + M / 10;
    const int y5 = y4 + 6 * M / 20;
    // Splits the right column, which runs from h + 6 to M, six units below its middle. With H 600
    // and h 20 it runs from 26 to 525 and y7 is 26 + 255 = 281.
    const int y7 = h + 6 + (H - 4 * h - 9) / 2;
    // The order is the slot order. Slot 6, the strip at the top right, gets no height once H is
    // below 4h + 21, the point where M would rise above the strip's lower edge; with h 20 that is
    // below 101.
    const CRect rects[kPageWnds] = {
        CRect(0, 0, Q, 7 * M / 8),
        CRect(0, M - M / 8, Q, M),
        CRect(Q, 0, 2 * Q, M / 4),
        CRect(Q, M / 4, 2 * Q, y4),
        CRect(Q, y4, 2 * Q, y5),
        CRect(Q, y5, 2 * Q, M),
        CRect(X, 0, W, H < 4 * h + 21 ? 0 : h + 6),
        CRect(X, h + 6, W, y7),
        CRect(X, y7, W, M),
        CRect(0, M, W, H),
    };
    for (int i = 0; i < kPageWnds; ++i)
    {
        CTickChildWnd* pWnd = SubWndSlot(i);
        if (HasWindow(pWnd))
            pWnd->MoveWindow(rects[i], TRUE);
    }
    return TRUE;
}

void CHKPageWnd::LayoutSubWindows(CDC* pDC, int nLayout)
{
    // A size message can arrive before a symbol is bound; leaving quietly here keeps the failure
    // message below from appearing then.
    if (StockKeySlot() == NULL || nLayout != kPageLayout)
        return;
    if (!LayoutPage(pDC))
        AfxMessageBox(kMsgFailed);
}

// Places the windows first, so that they already have their new rectangles when OnLayoutChange
// reaches them.
void CHKPageWnd::RelayoutAfterFontChange()
{
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, m_settings.GetActiveLayout());
    }
    for (int i = 0; i < kPageWnds; ++i)
    {
        CTickChildWnd* pWnd = SubWndSlot(i);
        if (HasWindow(pWnd))
            pWnd->OnLayoutChange();
    }
}

// ---------------------------------------------------------------------------------------------
// Symbol, list and document

BOOL CHKPageWnd::BindSymbol(LPCTSTR pszSymbol)
{
    // A reference to the slot itself. It is emptied before the new key is requested, so after a
    // failure it holds null rather than a deleted key, and layout, notices and AddToWatchList then
    // do nothing.
    CStockKey*& pKey = StockKeySlot();
    delete pKey;
    pKey = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CStockKey* pNew = NULL;
    if (pMgr == NULL || pszSymbol == NULL || !pMgr->CreateStockKey(pszSymbol, &pNew, 1) || pNew == NULL)
        return FALSE;
    pKey = pNew;
    pKey->UpdateQuote();
    pKey->UpdateTick(1, 0, 0);
    return TRUE;
}

// Gives up the old list before asking for the new one. On failure the slot stays null, and
// InitialUpdate would try again. The list is released, not deleted as the key is.
BOOL CHKPageWnd::LoadWatchList()
{
    CStockList*& pList = SymbolListSlot();
    if (pList != NULL)
        pList->Release();
    pList = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CSymbolListRef* pRef = m_settings.GetWatchList();
    CStockList* pNew = NULL;
    if (pMgr == NULL || pRef == NULL || !pMgr->CreateSymbolList(pRef, &pNew) || pNew == NULL)
        return FALSE;
    pList = pNew;
    return TRUE;
}

CovDoc* CHKPageWnd::GetPageDocument() const
{
    CHKModuleViewWnd* pView = dynamic_cast<CHKModuleViewWnd*>(GetParent());
    return pView != NULL ? pView->GetPageDocument() : NULL;
}

CString CHKPageWnd::GetLinkSymbol() const
{
    CovDoc* pDoc = GetPageDocument();
    if (pDoc == NULL)
        return CString();
    CString strQuery = pDoc->GetLinkQuery();
    // The symbol ends at the first bar: "0005.hk|abc" gives "0005.hk", and a query without a bar
    // is taken whole.
    const int nBar = strQuery.Find('|');
    return nBar >= 0 ? strQuery.Left(nBar) : strQuery;
}

// When the document's child view is a page view, that view takes the symbol and the rest is
// skipped. Otherwise the frame's symbol text is set, and the pane host is asked to route the
// symbol only if bOpen is set.
void CHKPageWnd::OpenSymbol(LPCTSTR pszSymbol, BOOL bOpen)
{
    if (pszSymbol == NULL || pszSymbol[0] == '\0')
        return;
    CovDoc* pDoc = GetPageDocument();
    if (CPageViewWnd* pPageView = dynamic_cast<CPageViewWnd*>(pDoc != NULL ? pDoc->GetChildView() : NULL))
    {
        pPageView->SetSymbol(pszSymbol, NULL, bOpen);
        return;
    }
    if (IPageFrame* pFrame = GetPageFrameOf(this))
        pFrame->PutSymbolText(pszSymbol, FALSE);
    if (bOpen)
        if (IPaneHost* pHost = GetPaneHostOf(this))
            pHost->RouteSymbol(pszSymbol, 1);
}

void CHKPageWnd::AddToWatchList()
{
    CStockKey* pKey = StockKeySlot();
    if (pKey == NULL)
        return;
    CString strSymbol = GetMenuSymbol();
    // The symbol the menu was opened on comes first; the page's own symbol stands in when there is
    // none.
    if (strSymbol.IsEmpty())
    {
        char szID[OVSTOCK_MAXID + 1] = {0};
        pKey->GetID(szID);
        strSymbol = szID;
    }
    CString strList;
    if (CSymbolListRef* pRef = m_settings.GetWatchList())
        pRef->GetListID(strList);
    AddSymbolToWatchList(strSymbol, strList);
}

// A window of another class, or null, leaves the earlier view in place. OnSetCursor uses this
// pointer, while the header windows are found through the parent.
void CHKPageWnd::SetModuleView(CWnd* pView)
{
    if (CHKModuleViewWnd* p = dynamic_cast<CHKModuleViewWnd*>(pView))
        m_pModuleView = p;
}

// bForce overrides both the symbol lock and the shortcut for an unchanged symbol. The comparison
// ignores case, so "0005.HK" over "0005.hk" returns TRUE without reloading.
BOOL CHKPageWnd::SwitchSymbol(LPCTSTR pszSymbol, BOOL bForce)
{
    const CString strSymbol = pszSymbol != NULL ? pszSymbol : "";
    if (strSymbol.IsEmpty())
        return FALSE;
    if (m_settings.GetLockSymbol() && !bForce)
        return FALSE;
    CString strActive;
    m_settings.GetActiveSymbol(strActive);
    if (!bForce && strActive.CompareNoCase(strSymbol) == 0)
        return TRUE;
    // The settings change first, because the watch list is loaded from them and later notices are
    // compared with their active symbol.
    m_settings.SetActiveSymbol(strSymbol, TRUE, TRUE);
    BindSymbol(strSymbol);
    LoadWatchList();
    ApplyLayout(m_settings.GetActiveLayout());
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, m_settings.GetActiveLayout());
    }
    // The windows are told last, when the new key and list are in their slots and the layout is
    // done.
    ForEachHeader([](CTickChildWnd* pWnd) { pWnd->OnSymbolChanged(); });
    ForEachSubWnd([](int, CTickChildWnd* pWnd) { pWnd->OnSymbolChanged(); });
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

// The key drops its buffers and requests fresh data before the windows refresh. The active symbol
// and the layout stay as they are.
void CHKPageWnd::ReloadAll()
{
    if (CStockKey* pKey = StockKeySlot())
    {
        pKey->ClearBuffer(15);
        pKey->UpdateQuote();
        pKey->UpdateTick(1, 0, 0);
        pKey->UpdateData(15);
    }
    ForEachHeader([](CTickChildWnd* pWnd) { pWnd->RefreshNow(); });
    ForEachSubWnd([](int, CTickChildWnd* pWnd) { pWnd->RefreshNow(); });
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Tab state

CString CHKPageWnd::GetTabStateText() const
{
    int nCount = 0;
    CString strEntries;
    for (int i = 0; i < kSubWndSlots; ++i)
    {
        const CTabContainerWnd* pTabs = dynamic_cast<const CTabContainerWnd*>(const_cast<CHKPageWnd*>(this)->SubWndSlot(i));
        if (!HasWindow(pTabs))
            continue;
        ++nCount;
        CString strEntry;
        strEntry.Format("%d%s%d", i, ",", pTabs->GetCurrentTab());
        strEntries += strEntry + "#";
    }
    CString strText;
    strText.Format("%d%s", nCount, ";");
    return strText + strEntries;
}

BOOL CHKPageWnd::ApplyTabStateText(const CString& strText)
{
    if (strText.IsEmpty())
        return FALSE;
    // Empty text keeps the stored choices, but other text clears them even when it has no
    // semicolon and FALSE is returned.
    m_tabSelection.clear();
    const int nSemi = strText.Find(';');
    if (nSemi < 0)
        return FALSE;
    const int nEntries = atoi(strText.Left(nSemi));
    CString strRest = strText.Mid(nSemi + 1);
    // Reads at most the announced number of entries and stops at the first without "#" or a comma,
    // keeping those already read. "2;5,1#8,0#" stores 1 for slot 5 and 0 for slot 8. The tabs
    // themselves change at the next ApplyLayout.
    for (int n = 0; n < nEntries; ++n)
    {
        const int nHash = strRest.Find('#');
        if (nHash < 0)
            break;
        const CString strEntry = strRest.Left(nHash);
        const int nComma = strEntry.Find(',');
        if (nComma < 0)
            break;
        m_tabSelection[atoi(strEntry.Left(nComma))] = atoi(strEntry.Mid(nComma + 1));
        strRest = strRest.Mid(nHash + 1);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Initial update, drawing and messages

void CHKPageWnd::InitialUpdate()
{
    CHKModuleViewWnd* pView = dynamic_cast<CHKModuleViewWnd*>(GetParent());
    if (pView != NULL)
    {
        // A key or list that is already there is kept. The pane's stock object takes precedence
        // over the symbol in the address.
        if (StockKeySlot() == NULL)
        {
            CString strSymbol;
            if (CStockAttr* pTickKey = pView->GetStock())
            {
                char szID[OVSTOCK_MAXID + 1] = {0};
                pTickKey->GetID(szID);
                strSymbol = szID;
            }
            else
                strSymbol = GetLinkSymbol();
            // The start symbol stays when neither the pane nor the address names one.
            if (!strSymbol.IsEmpty())
                m_settings.SetActiveSymbol(strSymbol, TRUE, TRUE);
            m_settings.GetActiveSymbol(strSymbol);
            BindSymbol(strSymbol);
        }
        if (SymbolListSlot() == NULL)
            LoadWatchList();
        // The tab state kept with the current history entry has to be read before ApplyLayout,
        // which selects the tabs.
        if (CovDoc* pDoc = GetPageDocument())
        {
            CPageHistory& history = pDoc->GetHistory();
            if (CPageHistoryItem* pItem = history.GetAt(history.GetCurrent()))
                ApplyTabStateText(pItem->GetLink().GetExtra());
        }
        ApplyLayout(m_settings.GetActiveLayout());
        {
            CClientDC dc(this);
            LayoutSubWindows(&dc, m_settings.GetActiveLayout());
        }
        // The timers start once the windows are in place: every 5 seconds for the rotating windows
        // and twice a second for the pulse repaints. OnDestroy stops both.
        SetTimer(kTimerRotate, 5000, NULL);
        SetTimer(kTimerPulse, 500, NULL);
    }
    Invalidate(FALSE);
    CPaneWnd::InitialUpdate();
}

int CHKPageWnd::DrawTo(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return 0;
    for (int i = 0; i < kPageWnds; ++i)
    {
        CTickChildWnd* pWnd = SubWndSlot(i);
        if (!HasWindow(pWnd))
            continue;
        CRect rc;
        pWnd->GetWindowRect(&rc);
        ScreenToClient(&rc);
        if (rc.IsRectEmpty())
            continue;
        // Moves the origin to the sub-window's scaled position and back after drawing, so the
        // shifts do not add up. A window at (200, 131) with scale 2 is drawn from (400, 262).
        pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
        pWnd->PrintDraw(pDC, nScale);
        pDC->OffsetViewportOrg(-rc.left * nScale, -rc.top * nScale);
    }
    return 1;
}

LRESULT CHKPageWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Data notices are taken out here, ahead of the message map; other messages go the usual way.
    if (message == KN_NOTIFY_MESSAGE)
        return OnPageDataNotify(CQuoteNotice(wParam, lParam));
    return CTickPaneWnd::WindowProc(message, wParam, lParam);
}

LRESULT CHKPageWnd::OnPageDataNotify(const CQuoteNotice& notice)
{
    // Without a key the notice ends here, and the header and sub-windows do not see it either.
    if (StockKeySlot() == NULL)
        return 0;
    const int nKind = notice.Kind();
    LRESULT lResult = StockKeySlot()->OnKNSDataNotify((WPARAM)nKind, (LPARAM)notice.Payload());
    // A tick list of the page's symbol or of a shown benchmark concerns the page too.
    if (nKind == KNN_SYMBOLTICKLISTCHANGE && notice.HasPayload())
    {
        const CString strSymbol = notice.Symbol();
        CString strActive;
        m_settings.GetActiveSymbol(strActive);
        if (strSymbol.CompareNoCase(strActive) == 0)
            lResult = 1;
        else if (m_settings.GetShowBenchmark())
        {
            const CBenchmarkList& list = m_settings.GetBenchmarkList();
            for (int i = 0; i < list.GetCount(); ++i)
                if (strSymbol.CompareNoCase(list.GetSymbolID(i)) == 0)
                    lResult = 1;
        }
    }
    const BOOL bChanged = lResult != 0;
    // Recorded for each notice that gets this far, changed or not, so that the cases below request
    // just the part the key reports as updated.
    m_nQuoteUpdated = StockKeySlot()->IsQuoteUpdated() ? 1 : 0;
    m_nTickUpdated = StockKeySlot()->IsTickUpdated(1) ? 1 : 0;
    if (bChanged)
    {
        switch (nKind)
        {
        case KNN_EXCHANGECHANGE:
        case KNN_EXCHANGESYMBOLCHANGE:
            BindStockKey(FALSE);
            Invalidate(FALSE);
            break;
        case KNN_SUNRISE:
            StockKeySlot()->UpdateTick(1, 0, 0);
            StockKeySlot()->UpdateQuote();
            Invalidate(FALSE);
            break;
        case KNN_SYMBOLCHANGE:
        case KNN_TICKCHANGE:
        case KNN_SYMBOLTICKLISTCHANGE:
            if (m_nQuoteUpdated)
                StockKeySlot()->UpdateQuote();
            if (m_nTickUpdated)
                StockKeySlot()->UpdateTick(1, 0, 0);
            // Only the title area is repainted here; the sub-windows get the notice below and see
            // to themselves.
            InvalidateRect(GetTitleRect(m_settings.GetActiveLayout(), FALSE), FALSE);
            break;
        case KNN_GROUPTYPECHANGE:
        case KNN_GROUPCHANGE:
            if (SymbolListSlot() != NULL && !SymbolListSlot()->IsUpToDate())
                LoadSymbolList();
            break;
        default:
            break;
        }
    }
    // The windows are told even when nothing changed for the page, with bChanged saying which it
    // was, as a notice may matter to one of them alone.
    ForEachHeader([&](CTickChildWnd* pWnd) { pWnd->OnDataNotify(notice, bChanged); });
    ForEachSubWnd([&](int, CTickChildWnd* pWnd) { pWnd->OnDataNotify(notice, bChanged); });
    return lResult;
}

void CHKPageWnd::OnDestroy()
{
    // Noted before the base handler runs, so that the deletion below does not depend on which
    // windows still exist afterwards. Objects that had no window stay in their slots.
    CTickChildWnd* withWindow[kSubWndSlots] = {};
    for (int i = 0; i < kSubWndSlots; ++i)
        if (HasWindow(SubWndSlot(i)))
            withWindow[i] = SubWndSlot(i);
    KillTimer(kTimerRotate);
    KillTimer(kTimerPulse);
    CTickPaneWnd::OnDestroy();
    for (int i = 0; i < kSubWndSlots; ++i)
        if (withWindow[i] != NULL)
        {
            delete withWindow[i];
            SubWndSlot(i) = NULL;
        }
    m_nQuoteUpdated = 0;
    m_nTickUpdated = 0;
}

void CHKPageWnd::OnSize(UINT nType, int cx, int cy)
{
    // Calls CPaneWnd directly, passing over the immediate base class, because the page does its
    // own placing. Before a key is bound the layout call does nothing.
    CPaneWnd::OnSize(nType, cx, cy);
    CClientDC dc(this);
    LayoutSubWindows(&dc, m_settings.GetActiveLayout());
}

void CHKPageWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerRotate)
    {
        // The header windows turn on the same tick as the credit rating, so they advance together.
        ForEachHeader([](CTickNoToolChildWnd* pWnd) { pWnd->RotateNext(); });
        CTickNoToolChildWnd* pWnd = dynamic_cast<CTickNoToolChildWnd*>(SubWndSlot(kRotatingSlot));
        if (HasWindow(pWnd))
            pWnd->RotateNext();
        return;
    }
    if (nIDEvent == kTimerPulse)
    {
        // Slots 2, 3 and 5 hold ids 3, 4 and 6. The casts check the class, so a slot that is empty
        // or holds something else is skipped.
        if (CTickTSHKModuleWnd* pTrades = dynamic_cast<CTickTSHKModuleWnd*>(SubWndSlot(2)))
            if (HasWindow(pTrades))
                pTrades->PulseRepaint();
        if (CTickQuoteHKModuleWnd* pStrip = dynamic_cast<CTickQuoteHKModuleWnd*>(SubWndSlot(3)))
            if (HasWindow(pStrip))
                pStrip->PulseRepaint();
        if (CTickNoToolChildWnd* pTabs = dynamic_cast<CTickNoToolChildWnd*>(SubWndSlot(5)))
            if (HasWindow(pTabs))
                pTabs->RefreshPulse();
        return;
    }
    CTickPaneWnd::OnTimer(nIDEvent);
}

void CHKPageWnd::OnContextMenu(CWnd*, CPoint point)
{
    // The module view owns the menu. It receives the page's handle and the point in screen
    // coordinates, unchanged, and it is posted so that this handler returns before the menu opens.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y));
}

// Keys stop here: neither the base class nor the default handling sees them.
void CHKPageWnd::OnKeyDown(UINT, UINT, UINT)
{
}

BOOL CHKPageWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The module view decides the cursor while its window exists; before SetModuleView or after
    // its destruction the pane's own handling applies.
    if (m_pModuleView != NULL && m_pModuleView->m_hWnd != NULL)
        return m_pModuleView->HandleCursor(pWnd, nHitTest, message);
    return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}
