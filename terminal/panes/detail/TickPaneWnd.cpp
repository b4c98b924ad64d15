/*
 * Runs the symbol-detail pane: it binds the stock key of the active symbol, chooses the child
 * windows that fill the layout's slots, and paints the title line itself. The settings are fetched
 * from the pane's record through GetTickModeData, which can give NULL. A new symbol passes through
 * BindStockKey, RebuildTabList, SyncBenchmarks, ChooseRealtimeIndicator, ApplyLayout and
 * LayoutSubWindows in that order, as later steps read what earlier ones stored. Page ids start at
 * 1 while m_subWnd and m_visible count from 0, hence the nId - 1 conversions. Quote notices go to
 * the key first, then to the visible children.
 */
#include "TickPaneWnd.h"

#include "AppConfig.h"
#include "BackBuffer.h"
#include "BenchmarkDlg.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "PageCells.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "RealtimeIndicatorDlg.h"
#include "RealtimeIndicator.h"
#include "StarCodeMap.h"
#include "StockFields.h"
#include "StockList.h"
#include "TickLayout.h"
#include "TickChartWnd.h"
#include "TickModeData.h"
#include "TickHKWnd.h"
#include "TickSubWnds.h"
#include "TickTitle.h"
#include "ToolMgr.h"
#include "ovStock.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTickPaneWnd, CSymbolPaneWnd)

BEGIN_MESSAGE_MAP(CTickPaneWnd, CSymbolPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(7512, OnRealtimeIndicator)
    ON_UPDATE_COMMAND_UI(7512, OnUpdateRealtimeIndicator)
    ON_COMMAND(7511, OnBenchmark)
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_COMMAND_RANGE(6204, 6205, OnStepSymbol)
    ON_COMMAND(7502, OnToggleTitle)
    ON_UPDATE_COMMAND_UI(7502, OnUpdateToggleTitle)
    ON_COMMAND_RANGE(7515, 7541, OnSubWindow)
    ON_UPDATE_COMMAND_UI_RANGE(7516, 7541, OnUpdateSubWindow)
    ON_COMMAND(7542, OnSymbolInput)
    ON_UPDATE_COMMAND_UI(7542, OnUpdateSymbolInput)
    ON_COMMAND(ID_PANE_ADDTOLIST, OnAddToList)
    ON_UPDATE_COMMAND_UI(ID_PANE_ADDTOLIST, OnUpdateAddToList)
    ON_COMMAND(6115, OnSettings)
    ON_COMMAND(6121, OnRestoreSystem)
END_MESSAGE_MAP()

namespace {

// kColorBG is an index into CColorSet::m_colors, kPaneMode the mode number GetTickModeData asks
// for, and the two kNotifyRecord values are byte offsets into the record that OnLoginNotify
// receives.
enum
{
    kColorBG = 20,
    kPaneMode = 1,
    kQuickCodeSet = 4,
    kNotifyRecordKind = 72, // kind of the login service's 520-byte record
    kNotifyRecordText = 76,
};

// The next symbol of the watch list (command 6205).
const UINT kCmdNextSymbol = 6205;
// WindowProc tests the three font commands as one range from kCmdFontLarger to kCmdFontDefault, so
// they have to stay consecutive with the default command last.
const UINT kCmdFontLarger = 6105;
const UINT kCmdFontSmaller = 6106;
const UINT kCmdFontDefault = 6107;

// Tells whether a child can serve as the chart window that GetChartWnd hands to the drawing tools;
// NULL gives FALSE.
BOOL IsChartClass(const CTickChildWnd* pWnd)
{
    return pWnd != NULL && (pWnd->IsKindOf(RUNTIME_CLASS(CTickChartWnd)) || pWnd->IsKindOf(RUNTIME_CLASS(CTickKWnd)));
}

// The one back buffer of every symbol-detail pane, freed at exit.
CBackBuffer& SharedBackBuffer()
{
    // Because panes share this buffer, its content does not outlive another pane's paint. OnPaint,
    // DrawTo and RenderTo therefore draw and copy out within one call.
    static CBackBuffer s_buffer;
    return s_buffer;
}

std::vector<int> ToVector(const CUIntArray& arr)
{
    std::vector<int> ids;
    for (int i = 0; i < arr.GetSize(); ++i)
        ids.push_back((int)arr[i]);
    return ids;
}

} // namespace

CTickPaneWnd::CTickPaneWnd()
    : m_pToolWnd(NULL), m_nTitleHot(0), m_nRotateTabs(0), m_nRotateSymbols(0),
      m_nMenuOpen(0), m_pQuickCodes(NULL), m_nTitleHeight(0)
{
    // -1 marks an empty slot. GetSubWnd turns it into NULL, so a slot's value can be passed on
    // without a test of its own.
    for (int& n : m_visible)
        n = -1;
    for (CTickChildWnd*& p : m_subWnd)
        p = NULL;
}

CTickPaneWnd::~CTickPaneWnd()
{
    // The pane owns the child objects. OnDestroy ends only their windows and keeps the objects, so
    // they are deleted here, each after its window if that still exists.
    for (CTickChildWnd*& p : m_subWnd)
    {
        if (p != NULL && p->m_hWnd != NULL)
            p->DestroyWindow();
        delete p;
        p = NULL;
    }
    delete m_pQuickCodes;
}

// ---------------------------------------------------------------------------------------------
// What the pane holds

CTickModeData* CTickPaneWnd::GetTickModeData() const
{
    // The cast yields NULL when the pane has no record or the record holds settings of another
    // type. GetModeData is not const, hence the const_cast.
    return dynamic_cast<CTickModeData*>(const_cast<CTickPaneWnd*>(this)->GetModeData(kPaneMode));
}

CModeData* CTickPaneWnd::GetModeData(int nMode)
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? pRecord->GetModeData(nMode) : NULL;
}

CTickChildWnd* CTickPaneWnd::GetSubWnd(int nIndex) const
{
    return nIndex >= 0 && nIndex < kSubWndSlots ? m_subWnd[nIndex] : NULL;
}

int CTickPaneWnd::GetSubWndCount() const
{
    int n = 0;
    for (CTickChildWnd* p : m_subWnd)
        n += p != NULL ? 1 : 0;
    return n;
}

int CTickPaneWnd::GetVisibleSlot(int nSlot) const
{
    return nSlot >= 0 && nSlot < kTickVisibleSlots ? m_visible[nSlot] : -1;
}

CRuntimeClass* CTickPaneWnd::GetSubWindowClass(int nId)
{
    // The Hong Kong container hosts the Hong Kong module view, a view of this layer.
    if (nId == kTickHKContainerId)
        return RUNTIME_CLASS(CTickHKWnd);
    return GetTickSubWndClass(nId);
}

// Builds a complete new set in a local array before m_subWnd is touched, so a failed creation
// deletes the partial set and leaves the present windows in place. The ids run from 1 and the
// first id without a class ends the walk, so id 5 lands at index 4 and the indices after the last
// class become NULL.
BOOL CTickPaneWnd::CreateSubWindows()
{
    CTickChildWnd* created[kSubWndSlots] = {};
    int nCount = 0;
    for (int nId = 1; nId <= kSubWndSlots; ++nId)
    {
        CRuntimeClass* pClass = GetSubWindowClass(nId);
        if (pClass == NULL)
            break;
        CTickChildWnd* pWnd = dynamic_cast<CTickChildWnd*>(pClass->CreateObject());
        if (pWnd == NULL)
        {
            for (int i = 0; i < nCount; ++i)
                delete created[i];
            return FALSE;
        }
        pWnd->SetOwnerPane(this);
        created[nCount++] = pWnd;
    }
    for (int i = 0; i < kSubWndSlots; ++i)
    {
        if (m_subWnd[i] != NULL)
        {
            if (m_subWnd[i]->m_hWnd != NULL)
                m_subWnd[i]->DestroyWindow();
            delete m_subWnd[i];
        }
        m_subWnd[i] = created[i];
    }
    // The tool window may have been one of the objects just deleted, so the pointer must not
    // survive the exchange.
    m_pToolWnd = NULL;
    return TRUE;
}

CDC* CTickPaneWnd::GetMemDC(int cx, int cy, BOOL bForce)
{
    return SharedBackBuffer().GetDC(cx, cy, bForce);
}

// TRUE while a splitter of the page is being dragged. Repaint then notes the request instead of
// invalidating, and SuspendRedraw carries it out later. A pane without page cells is not held.
BOOL CTickPaneWnd::IsRedrawHeld()
{
    IPageCells* pCells = GetPageCells();
    return pCells != NULL && pCells->IsSplitterDragging();
}

void CTickPaneWnd::BroadcastToSubWindows(int nValue)
{
    ForEachVisible([nValue](int, CTickChildWnd* pWnd) {
        if (pWnd->GetSubWndId() != 1)
            pWnd->OnPaneBroadcast(nValue);
    });
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

int CTickPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // Set before any tabs are built, since without a source the strip would answer with 19 pages
    // instead of the pane's own list.
    m_tabCtrl.SetPageSource(this);
    if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), m_hWnd, IDC_TICK_TABSTRIP))
        return -1;
    ::ShowWindow(m_tabCtrl.GetSafeHwnd(), SW_HIDE);
    m_tabCtrl.ShowRotateButton(TRUE);
    ApplyTabColors();
    if (CTickModeData* pMode = GetTickModeData())
        if (CFontEntry* pFont = pMode->GetFont(0))
            m_tabCtrl.SetFont(pFont->GetSafeHandle());
    if (!CreateSubWindows())
        return -1;
    // A window made again (the Hong Kong page in its view) loads the codes anew.
    delete m_pQuickCodes;
    m_pQuickCodes = new CStarCodeMap;
    m_pQuickCodes->Load(kQuickCodeSet);
    return 0;
}

void CTickPaneWnd::OnDestroy()
{
    CPaneWnd::OnDestroy();
    // The key is deleted while the list is released by reference count. Both pointers are cleared
    // because InitialUpdate loads the list and binds the key only when they are NULL, which lets a
    // window made again start afresh.
    delete m_pKey;
    m_pKey = NULL;
    if (m_pList != NULL)
        m_pList->Release();
    m_pList = NULL;
    for (CTickChildWnd* p : m_subWnd)
        if (p != NULL && p->m_hWnd != NULL)
            p->DestroyWindow();
    KillTimer(kTimerTabs);
    KillTimer(kTimerSymbols);
    m_tabCtrl.DestroyWindow();
}

void CTickPaneWnd::ApplyTabColors()
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors == NULL)
        return;
    // Starts from the strip's present colours and replaces only the background, so the other
    // entries are passed back as they were read.
    COVTabCtrl::Colors colors = m_tabCtrl.GetColors();
    colors.clrBack = pColors->m_colors[kColorBG];
    // The scheme's style picks the strip's skin.
    m_tabCtrl.SetColorStyle(pColors->GetStyle());
    m_tabCtrl.SetColors(colors);
}

// ---------------------------------------------------------------------------------------------
// Symbol, list, benchmarks and the real-time indicator

BOOL CTickPaneWnd::LoadSymbolList()
{
    CTickModeData* pMode = GetTickModeData();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMode == NULL)
        return FALSE;
    // The old list is given up before the new one is requested, so when the manager or the watch
    // list is absent the pane ends up without a list rather than with one that no longer matches
    // the settings.
    if (m_pList != NULL)
        m_pList->Release();
    m_pList = NULL;
    CSymbolListRef* pRef = pMode->GetWatchList();
    return pMgr != NULL && pRef != NULL && pMgr->CreateSymbolList(pRef, &m_pList) && m_pList != NULL;
}

CString CTickPaneWnd::StepSymbol(const CString& strCurrent, BOOL bForward) const
{
    return StepListSymbol(m_pList, strCurrent, bForward);
}

// Takes the symbol from the settings or, when that is empty, asks the watch list for one and
// stores it in the settings. Without settings, or with neither symbol nor list, it returns FALSE
// and leaves the present key alone. Past that point the old key is deleted, so a later FALSE means
// m_pKey is NULL.
BOOL CTickPaneWnd::BindStockKey(BOOL /*bReattach*/)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return FALSE;
    CString strSymbol;
    pMode->GetActiveSymbol(strSymbol);
    if (strSymbol.IsEmpty())
    {
        if (m_pList == NULL)
            return FALSE;
        strSymbol = StepSymbol(CString(), TRUE);
        pMode->SetActiveSymbol(strSymbol, TRUE, TRUE);
    }
    // A tool working on the chart is ended while the old key still exists, as the key is deleted
    // right after this block.
    CToolPaneBase* pChart = dynamic_cast<CToolPaneBase*>(GetChartWnd());
    CToolMgr* pTools = GetToolMgr();
    if (pChart != NULL && pTools != NULL && pTools->IsToolWnd(pChart))
    {
        pChart->EndTool();
        pChart->NotifyTool(1);
    }
    delete m_pKey;
    m_pKey = NULL;
    // GetTitleSymbolText recognises its cached name by the key's address. A new key can be
    // allocated at the address of the deleted one, and the title would then keep the former
    // symbol's name, so the cache is emptied together with the key.
    m_titleName = TitleName();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (strSymbol.IsEmpty() || pMgr == NULL)
        return FALSE;
    CStockKey* pKey = NULL;
    if (!pMgr->CreateStockKey(strSymbol, &pKey, 1) || pKey == NULL)
        return FALSE;
    m_pKey = pKey;
    m_pKey->UpdateQuote();
    m_pKey->UpdateTick(1, 0, 0);
    return TRUE;
}

// Brings the benchmark list of the settings in line with the stock's. A forced or first load
// starts from the stock's stored list and merges the symbol's defaults into it, or takes the
// defaults alone when either side is empty. Otherwise the defaults are merged into the list
// already in the settings. The result is written back to the stock, so both hold the same list.
BOOL CTickPaneWnd::SyncBenchmarks(CTickModeData* pMode, CStockKey* pKey, BOOL bForce)
{
    if (pMode == NULL)
        return FALSE;
    CBenchmarkList& list = pMode->GetBenchmarkList();
    if (pKey == NULL)
    {
        // Without a key the list is cleared, so that the benchmarks of an earlier symbol do not
        // stay behind.
        list.RemoveAll();
        return FALSE;
    }
    CBenchmarkList defaults;
    defaults.LoadFromSymbol(pKey);
    CBenchmarkList stored;
    stored.LoadFromStock(pKey);
    if (bForce || list.GetCount() == 0)
    {
        if (pKey->fnStockDataGetSizeOfStringArray("Benchmark") != 0 && defaults.GetCount() != 0)
        {
            stored.Merge(defaults);
            stored.SaveToStock(pKey);
            list.CopyFrom(stored);
        }
        else
        {
            defaults.SaveToStock(pKey);
            list.CopyFrom(defaults);
        }
    }
    else if (defaults.GetCount() != 0)
    {
        list.Merge(defaults);
        list.SaveToStock(pKey);
    }
    else
    {
        // The defaults are empty here, so the stock and the settings both take an empty list.
        defaults.SaveToStock(pKey);
        list.CopyFrom(defaults);
    }
    return TRUE;
}

// Settles on an indicator code the symbol's type offers, trying the settings' code, then the code
// kept for the symbol type under "Ind", then the type's default. The first one that
// IsRealtimeIndicatorOffered accepts wins.
void CTickPaneWnd::ChooseRealtimeIndicator()
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || m_pKey == NULL)
        return;
    const int nType = m_pKey->GetSymbolType();
    const int nOld = pMode->GetInd();
    int nInd = nOld;
    if (!IsRealtimeIndicatorOffered(nType, nInd))
    {
        nInd = m_pKey->fnSymbolTypeGetInt("Ind", 0);
        if (!IsRealtimeIndicatorOffered(nType, nInd))
            nInd = GetDefaultRealtimeIndicator(nType);
    }
    // The symbol file is written only when the kept code differs and the new one was accepted, so
    // stepping through symbols of one type does not rewrite it each time.
    if (m_pKey->fnSymbolTypeGetInt("Ind", 0) != nInd && m_pKey->fnSymbolTypeSetInt("Ind", nInd))
        m_pKey->fnUpdateSymbolFile();
    if (pMode->SetInd(nInd) && nInd != nOld)
        MarkPageModified(1);
}

// Decides whether the menu command is enabled. Type 12 passes and type 10 does not; type 15
// depends on its subtype, so 15 with subtype 2 passes and 15 with subtype 3 does not.
BOOL CTickPaneWnd::OffersRealtimeIndicator() const
{
    if (m_pKey == NULL)
        return FALSE;
    const int t = m_pKey->GetSymbolType();
    return (t >= 1 && t <= 4) || t == 6 || t == 9 || (t >= 11 && t <= 13) ||
           (t == 15 && (m_pKey->GetSubType() == 1 || m_pKey->GetSubType() == 2));
}

void CTickPaneWnd::OnUpdateRealtimeIndicator(CCmdUI* pCmdUI)
{
    CTickModeData* pMode = GetTickModeData();
    const BOOL bOffered = OffersRealtimeIndicator();
    pCmdUI->Enable(bOffered);
    pCmdUI->SetCheck(bOffered && pMode != NULL && pMode->GetShowInd() != 0 ? 1 : 0);
}

void CTickPaneWnd::OnRealtimeIndicator()
{
    OpenRealtimeIndicatorDlg();
}

void CTickPaneWnd::OpenRealtimeIndicatorDlg()
{
    CTickModeData* pMode = GetTickModeData();
    if (m_pKey == NULL || pMode == NULL)
        return;
    // Declared before the dialog and therefore destroyed after it. When CheckSingle refuses, no
    // dialog is opened.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CRealtimeIndicatorDlg dlg(pMode->GetShowInd(), m_pKey->GetSymbolType(), this, pMode->GetInd());
    if (dlg.DoModal() == IDOK)
        ApplyRealtimeIndicatorChoice(dlg.m_nDrawFlag, dlg.m_nCode);
}

void CTickPaneWnd::OnBenchmark()
{
    CTickModeData* pMode = GetTickModeData();
    if (m_pKey == NULL || pMode == NULL)
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CBenchmarkList& list = pMode->GetBenchmarkList();
    CBenchmarkDlg dlg(list, pMode->GetShowBenchmark(), this);
    if (dlg.DoModal() == IDCANCEL || list.GetCount() == 0)
        return;
    BOOL bChanged = FALSE;
    const CBenchmarkList& chosen = dlg.GetList();
    // Flags are matched by position up to the shorter of the two lists. Only a flag that differs
    // counts as a change, so confirming the dialog untouched neither saves the list nor marks the
    // page.
    for (int i = 0; i < list.GetCount() && i < chosen.GetCount(); ++i)
        if (list.GetFlag(i) != chosen.GetFlag(i))
        {
            list.SetFlag(i, chosen.GetFlag(i));
            bChanged = TRUE;
        }
    if (pMode->GetShowBenchmark() != dlg.m_nShow)
    {
        pMode->SetShowBenchmark(dlg.m_nShow);
        bChanged = TRUE;
    }
    if (!bChanged)
        return;
    list.SaveToStock(m_pKey);
    CTickChildWnd* pSlot0 = GetSubWnd(m_visible[0]);
    // The benchmarks are reloaded only if slot 0 holds a CTickChartWnd with a window. The IsKindOf
    // test is what makes the static_cast valid, since other classes can occupy the slot.
    if (pSlot0 != NULL && pSlot0->m_hWnd != NULL && pSlot0->IsKindOf(RUNTIME_CLASS(CTickChartWnd)))
        static_cast<CTickChartWnd*>(pSlot0)->ReloadBenchmarks();
    MarkPageModified(2);
}

// Applies the draw flag and the indicator code independently. Only a changed code reaches the
// symbol type's "Ind" and the symbol file, while the flag stays in the pane's settings. Returns
// FALSE when neither differs, and then the chart and the page are left alone.
BOOL CTickPaneWnd::ApplyRealtimeIndicatorChoice(int nDrawFlag, int nCode)
{
    CTickModeData* pMode = GetTickModeData();
    if (m_pKey == NULL || pMode == NULL)
        return FALSE;
    BOOL bChanged = FALSE;
    if (pMode->GetShowInd() != nDrawFlag) {
        pMode->SetShowInd(nDrawFlag);
        bChanged = TRUE;
    }
    if (pMode->GetInd() != nCode) {
        if (m_pKey->fnSymbolTypeSetInt("Ind", nCode))
            m_pKey->fnUpdateSymbolFile();
        pMode->SetInd(nCode);
        bChanged = TRUE;
    }
    if (!bChanged)
        return FALSE;
    CTickChildWnd* pSlot0 = GetSubWnd(m_visible[0]);
    if (pSlot0 != NULL && pSlot0->m_hWnd != NULL && pSlot0->IsKindOf(RUNTIME_CLASS(CTickChartWnd)))
        static_cast<CTickChartWnd*>(pSlot0)->ApplyIndicatorChoice();
    MarkPageModified(2);
    return TRUE;
}

CModeData* CTickPaneWnd::GetSymbolSettings() const
{
    return GetTickModeData();
}

BOOL CTickPaneWnd::IsSymbolLocked() const
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL && pMode->GetLockSymbol() != 0;
}

void CTickPaneWnd::StoreWatchList(const CSymbolListRef* pRef)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return;
    // A NULL reference is allowed: the stored list is kept and only SyncWatchList runs.
    if (pRef != NULL)
        pMode->SetWatchList(*pRef);
    pMode->SyncWatchList();
}

BOOL CTickPaneWnd::ApplySymbol(const CString& strSymbol, const CString& strActive, BOOL bForce)
{
    // The comparison ignores case, so "abc" over an active "ABC" counts as no change and costs
    // nothing unless bForce is set.
    if (!bForce && strActive.CompareNoCase(strSymbol) == 0)
        return TRUE;
    CTickModeData* pMode = GetTickModeData();
    pMode->SetActiveSymbol(strSymbol, TRUE, TRUE);
    // The key must be bound first: RebuildTabList asks it for the symbol type and subtype, and the
    // benchmarks and the indicator are read from it. The tab list in turn must be ready before
    // ApplyLayout, which fills the slots from it.
    BindStockKey(TRUE);
    RebuildTabList();
    SyncBenchmarks(pMode, m_pKey, TRUE);
    ChooseRealtimeIndicator();
    ApplyLayout(pMode->GetActiveLayout());
    {
        // The inner block releases the DC before the children are told about the symbol.
        CClientDC dc(this);
        LayoutSubWindows(&dc, pMode->GetActiveLayout());
    }
    // Sent after the layout, so that windows which have only now come into a slot hear of the new
    // symbol too.
    ForEachVisible([](int, CTickChildWnd* pWnd) { pWnd->OnSymbolChanged(); });
    MarkPageModified(1);
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

BOOL CTickPaneWnd::WantsKey(UINT nMsg)
{
    // The space bar (symbol rotation) reaches the pane as a character.
    return nMsg == WM_CHAR;
}

// Finds the chart that the drawing tools act on. In layout 1 that is slot 0 if it holds a chart.
// In other layouts it is the window remembered in m_pToolWnd and, until one has been remembered,
// the chart under the cursor among the first three slots. NULL means that no chart qualifies.
CWnd* CTickPaneWnd::GetChartWnd()
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return NULL;
    if (pMode->GetActiveLayout() == 1)
    {
        CTickChildWnd* pWnd = GetSubWnd(m_visible[0]);
        return pWnd != NULL && pWnd->m_hWnd != NULL && IsChartClass(pWnd) ? pWnd : NULL;
    }
    if (m_pToolWnd != NULL)
        return m_pToolWnd;
    for (int nSlot = 0; nSlot < 3; ++nSlot)
    {
        CTickChildWnd* pWnd = GetSubWnd(m_visible[nSlot]);
        if (pWnd != NULL && pWnd->m_hWnd != NULL && IsChartClass(pWnd) && pWnd->IsCursorInside())
            return pWnd;
    }
    return NULL;
}

void CTickPaneWnd::SetActiveChartWnd(CTickChildWnd* pWnd)
{
    CToolMgr* pTools = GetToolMgr();
    // Nothing to do when this window is already the tool window and still has the tool; if it lost
    // the tool, the code below runs but stops at the pOld == pWnd test.
    if (pWnd == m_pToolWnd && pTools != NULL && pTools->IsToolWnd(pWnd))
        return;
    CTickChildWnd* pOld = m_pToolWnd;
    // Changed before the old window is cancelled, so that code run by WM_CANCELMODE already finds
    // the new window as the active one.
    m_pToolWnd = pWnd;
    if (pOld == NULL || pOld == pWnd || pOld->m_hWnd == NULL)
        return;
    // The tool stops in the old window, and the old window lets the tool go, so that the next
    // press binds the new one.
    pOld->SendMessage(WM_CANCELMODE);
    if (pTools != NULL && pTools->IsToolWnd(pOld))
        pOld->EndTool();
}

// Hands the tool over when a chart appears or disappears. It acts only for the window GetChartWnd
// names at that moment, so showing another child leaves the current tool alone. The host window is
// told of the result, with 1 for shown and 0 for hidden.
void CTickPaneWnd::OnChartWndShow(CTickChildWnd* pWnd, BOOL bShown)
{
    CToolMgr* pTools = GetToolMgr();
    if (pWnd == NULL || pWnd->m_hWnd == NULL || pTools == NULL || GetChartWnd() != pWnd || !pWnd->CanUseTool(-1))
        return;
    CWnd* pMain = GetPaneHostWnd(this);
    if (!bShown)
    {
        pTools->ReleaseWnd(pWnd);
        if (pMain != NULL)
            pMain->SendMessage(WM_OVK_TOOLSTATE, (WPARAM)pTools->GetCurrentToolType(), 0);
        return;
    }
    // The inspector is kept if it is the current tool and the new chart can use it. A change of
    // chart ends the use of other tools and goes back to the pointer.
    const int nTool = pTools->GetCurrentToolType() == TOOL_INSPECTOR && pWnd->CanUseTool(TOOL_INSPECTOR)
                          ? TOOL_INSPECTOR
                          : TOOL_POINTER;
    pTools->SetCurrentTool(nTool);
    pTools->SetTrackingWnd(pWnd, TRUE);
    if (pMain != NULL)
        pMain->SendMessage(WM_OVK_TOOLSTATE, (WPARAM)nTool, 1);
}

void CTickPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    // Suspending needs no work, as Repaint and OnDataNotify check IsRedrawHeld themselves. On
    // release, the repaint is made up once if one was noted meanwhile, and the mark is cleared.
    if (bSuspend || !IsRedrawPending())
        return;
    Invalidate(FALSE);
    ForEachVisible([](int, CTickChildWnd* pWnd) { pWnd->RedrawHeld(); });
    SetRedrawPending(0);
}

void CTickPaneWnd::OnViewActivate(BOOL bActive)
{
    ForEachVisible([bActive](int, CTickChildWnd* pWnd) { pWnd->OnPageActivate(bActive); });
}

// ---------------------------------------------------------------------------------------------
// Tabs and layouts

void CTickPaneWnd::RebuildTabList()
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return;
    std::vector<int> order = ToVector(pMode->GetActiveRotatePaneIDs());
    // The rotation lists know ids 1-27: the Hong Kong container follows them where the symbol's
    // list offers it.
    if (!order.empty() && std::find(order.begin(), order.end(), (int)kTickHKContainerId) == order.end())
        order.push_back(kTickHKContainerId);
    CString strCandidates = "1,2,3";
    // Without a key the candidates stay "1,2,3". With a key the configuration supplies them by
    // type and subtype, and when it has no list for these the candidates become empty instead of
    // keeping that default.
    if (m_pKey != NULL && !GetAppConfig().GetTickModeList(m_pKey->GetSymbolType(), m_pKey->GetSubType(), strCandidates))
        strCandidates.Empty();
    // The callback lets the builder ask whether a page's window exists and is available. Page ids
    // start at 1, so page 3 is looked up as m_subWnd[2].
    m_tabIds = BuildTickTabIds(pMode->GetLayout(), strCandidates, order, [this](int nId) {
        CTickChildWnd* pWnd = GetSubWnd(nId - 1);
        return pWnd != NULL && pWnd->IsAvailable();
    });
    m_tabCtrl.RebuildTabs();
    // When the settings' page has no tab, the strip falls back to its first page, and the window
    // in the selectable slot has to follow. The settings keep their own page, so it can be
    // selected again once a later list offers it.
    const int nShown = m_tabCtrl.ShowPageTab(pMode->GetSubchart());
    if (nShown != pMode->GetSubchart())
        ShowInSelectableSlot(nShown);
    ::ShowWindow(m_tabCtrl.GetSafeHwnd(), pMode->GetShowTab() && m_tabCtrl.GetTabCount() > 0 ? SW_SHOW : SW_HIDE);
    m_prevTabIds = m_tabIds;
}

int CTickPaneWnd::GetPageAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_tabIds.size() ? m_tabIds[(size_t)nIndex] : nIndex;
}

int CTickPaneWnd::FindPage(int nPage) const
{
    // Returns the first match, or -1, which IndexOfPage passes on and SelectPage answers by
    // falling back to the first page.
    for (size_t i = 0; i < m_tabIds.size(); ++i)
        if (m_tabIds[i] == nPage)
            return (int)i;
    return -1;
}

int CTickPaneWnd::GetDefaultPage(int nLayout) const
{
    if (!m_tabIds.empty() && m_tabIds[0] != 0)
        return m_tabIds[0];
    return nLayout == 1 ? 1 : (nLayout == 2 || nLayout == 3 ? 2 : 3);
}

void CTickPaneWnd::ShowPage(int nPage)
{
    ShowInSelectableSlot(nPage);
}

int CTickPaneWnd::ValidSubchart(int nId, int nLayout) const
{
    return ValidTickSubchart(nId, nLayout, m_tabIds);
}

void CTickPaneWnd::ApplyLayout(int nLayout)
{
    // The windows are hidden and told so before the slots are reset, because m_visible is
    // afterwards no longer a record of what was shown. Without settings the pane is left with its
    // slots empty.
    ForEachVisible([](int, CTickChildWnd* pWnd) {
        pWnd->ShowWindow(SW_HIDE);
        pWnd->OnShow(FALSE);
    });
    for (int& n : m_visible)
        n = -1;
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return;
    FillTickVisibleSlots(nLayout, pMode->GetSubchart(), m_tabIds, m_visible);
    for (int nSlot = 0; nSlot < kTickVisibleSlots; ++nSlot)
    {
        CTickChildWnd* pWnd = GetSubWnd(m_visible[nSlot]);
        // A window that cannot be created is passed over but its index stays in m_visible, which
        // is why users of a slot also test m_hWnd.
        if (pWnd == NULL || !pWnd->CreateInPane(this, m_visible[nSlot]))
            continue;
        pWnd->ShowWindow(SW_SHOW);
        pWnd->OnShow(TRUE);
    }
    ::ShowWindow(m_tabCtrl.GetSafeHwnd(), pMode->GetShowTab() && m_tabCtrl.GetTabCount() > 0 ? SW_SHOW : SW_HIDE);
}

// Exchanges the window in the layout's selectable slot without touching the settings, which
// SelectSubWindow updates itself. A layout without such a slot gives a negative slot number, so
// pOld is NULL and the call returns FALSE before anything is hidden.
BOOL CTickPaneWnd::SwitchSelectable(int nId)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || !IsTickSubWndId(nId))
        return FALSE;
    const int nLayout = pMode->GetActiveLayout();
    const int nSlot = TickSelectableSlot(nLayout);
    CTickChildWnd* pOld = nSlot >= 0 ? GetSubWnd(m_visible[nSlot]) : NULL;
    CTickChildWnd* pNew = GetSubWnd(nId - 1);
    if (pOld == NULL || pOld->m_hWnd == NULL || pNew == NULL)
        return FALSE;
    pOld->ShowWindow(SW_HIDE);
    pOld->OnShow(FALSE);
    // The slot takes the zero-based index, so page 3 is stored as 2. It is set before the new
    // window is shown and laid out, since LayoutSubWindows finds its windows through m_visible.
    m_visible[nSlot] = nId - 1;
    if (pNew->CreateInPane(this, nId - 1))
    {
        pNew->ShowWindow(SW_SHOW);
        pNew->OnShow(TRUE);
    }
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, nLayout);
    }
    if (nLayout == 1)
        InvalidateRect(GetTitleRect(nLayout, FALSE), FALSE);
    return TRUE;
}

BOOL CTickPaneWnd::SelectSubWindow(int nId)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || !IsTickSubWndId(nId))
        return FALSE;
    if (nId == pMode->GetSubchart())
        return TRUE;
    const int nOld = pMode->GetSubchart();
    // The settings take the new page before the switch, so that whatever the switch calls reads
    // the new value. If the switch fails the old page is put back and the tab strip is not moved.
    pMode->SetSubchart(nId);
    if (!SwitchSelectable(nId))
    {
        pMode->SetSubchart(nOld);
        return FALSE;
    }
    m_tabCtrl.ShowPageTab(pMode->GetSubchart());
    MarkPageModified(1);
    return TRUE;
}

BOOL CTickPaneWnd::ShowInSelectableSlot(int nId)
{
    return SwitchSelectable(nId);
}

void CTickPaneWnd::LayoutSubWindows(CDC* pDC, int nLayout)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || m_hWnd == NULL)
        return;
    // The placement itself is computed by LayoutTickSubWindows from plain measurements gathered
    // here. A hidden title counts as height 0, and the tab count comes from m_tabIds rather than
    // from the strip.
    TickLayoutInput in;
    GetClientRect(&in.rcClient);
    in.nTitle = pMode->GetShowTitle() ? GetTitleHeight(pDC) : 0;
    in.bShowTab = pMode->GetShowTab();
    in.bKey = m_pKey != NULL;
    in.nTabCount = (int)m_tabIds.size();
    // The first sub-window does the measuring of columns, rows and font in every layout, whether
    // or not it is in a slot. Without a key nothing is measured and these fields keep their
    // initial values.
    CTickChildWnd* pFirst = m_subWnd[0];
    if (m_pKey != NULL && pFirst != NULL)
    {
        in.nQuoteWidth = pFirst->GetQuoteColumnWidth(pDC);
        in.nQuoteHeight = pFirst->GetQuoteRowsHeight(pDC);
        in.nSelectWidth = pFirst->GetListColumnWidth(pDC);
        in.nSelectHeight = pFirst->GetInfoBlockHeight(pDC);
        in.nFontHeight = pFirst->GetFontHeight(pDC, 0, FALSE, FALSE);
    }
    CTickChildWnd* pSlot0 = GetSubWnd(m_visible[0]);
    in.bSlot0Ready = pSlot0 != NULL && pSlot0->m_hWnd != NULL;
    const TickLayoutResult result = LayoutTickSubWindows(nLayout, in);
    // When no placement results, windows and strip stay where they are.
    if (!result.bPlaced)
        return;
    for (int nSlot = 0; nSlot < 3; ++nSlot)
    {
        CTickChildWnd* pWnd = GetSubWnd(m_visible[nSlot]);
        if (pWnd != NULL && pWnd->m_hWnd != NULL)
            pWnd->MoveWindow(result.rcSlot[nSlot], TRUE);
    }
    if (result.bStrip)
        ::MoveWindow(m_tabCtrl.GetSafeHwnd(), result.rcStrip.left, result.rcStrip.top, result.rcStrip.Width(),
                     result.rcStrip.Height(), TRUE);
}

void CTickPaneWnd::StartTabRotation()
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return;
    // The timer is set even when rotation is off; m_nRotateTabs decides in OnTimer whether a tick
    // has an effect. Setting it again restarts the interval, so a rotation just switched on waits
    // one full cycle. A cycle time of 5 gives 5000 ms, and 0 is raised to 1 second.
    m_nRotateTabs = pMode->GetRotate() ? 1 : 0;
    SetTimer(kTimerTabs, (UINT)std::max(1, pMode->GetCycleTime()) * 1000, NULL);
}

void CTickPaneWnd::OnTimer(UINT_PTR nIDEvent)
{
    CTickModeData* pMode = GetTickModeData();
    // Tabs do not advance while a menu is open or with fewer than two pages. The symbol timer
    // sends the next-symbol command instead of stepping here, so rotation and the user's command
    // share one path.
    if (nIDEvent == kTimerTabs && m_nRotateTabs && !m_nMenuOpen && pMode != NULL && m_tabIds.size() >= 2)
    {
        const int nCurrent = m_tabCtrl.GetCurrentPage();
        const int nCount = (int)m_tabIds.size();
        int nPos = -1;
        for (int i = 0; i < nCount && nPos < 0; ++i)
            if (m_tabIds[i] == nCurrent)
                nPos = i;
        if (nPos < 0)
        {
            // The current page is not in the list, so the search takes the last entry with a
            // smaller id and goes on from there. With pages 1, 3, 5 and current page 4 this finds
            // 3 at position 1, and the next page is 5.
            nPos = 0;
            for (int i = nCount - 1; i >= 0; --i)
                if (m_tabIds[i] < nCurrent)
                {
                    nPos = i;
                    break;
                }
        }
        // The remainder wraps from the last page to the first: with three pages, position 2 leads
        // to (2 + 1) % 3 = 0. SelectSubWindow also stores the page and moves the tab.
        SelectSubWindow(m_tabIds[(nPos + 1) % nCount]);
    }
    else if (nIDEvent == kTimerSymbols && m_nRotateSymbols && pMode != NULL)
        SendMessage(WM_COMMAND, kCmdNextSymbol, 0);
    CPaneWnd::OnTimer(nIDEvent);
}

void CTickPaneWnd::OnTabCommand(int nCode)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return;
    if (nCode == OVTAB_SELCHANGE)
        SelectSubWindow(m_tabCtrl.GetSelectedPage());
    else if (nCode == OVTAB_ROTATE)
    {
        // The flag is stored first because StartTabRotation reads it back from the settings. The
        // button's mark is then set from the same value, so settings, timer and strip agree.
        pMode->SetRotate(pMode->GetRotate() ? 0 : 1);
        StartTabRotation();
        m_tabCtrl.SetRotateMark(pMode->GetRotate());
        MarkPageModified(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Initial update and reloads

void CTickPaneWnd::InitialUpdate()
{
    // The list comes before the key, since BindStockKey may need a symbol from it when the
    // settings name none.
    if (m_pList == NULL)
        LoadSymbolList();
    if (m_pKey == NULL)
        BindStockKey(FALSE);
    RebuildTabList();
    if (CTickModeData* pMode = GetTickModeData())
    {
        // Not forced, unlike after a symbol change: a benchmark list already in the settings is
        // kept and merely completed with the defaults.
        SyncBenchmarks(pMode, m_pKey, FALSE);
        if (m_pKey != NULL)
            ChooseRealtimeIndicator();
        ApplyLayout(pMode->GetActiveLayout());
        {
            CClientDC dc(this);
            LayoutSubWindows(&dc, pMode->GetActiveLayout());
        }
        StartTabRotation();
        // Unlike the tab timer, this one runs only while symbol rotation is on. A cycle time below
        // 1 is raised to 1 second, as the interval is multiplied by 1000.
        m_nRotateSymbols = pMode->GetSymbolRotate() ? 1 : 0;
        if (m_nRotateSymbols)
            SetTimer(kTimerSymbols, (UINT)std::max(1, pMode->GetSymbolCycleTime()) * 1000, NULL);
        else
            KillTimer(kTimerSymbols);
        m_tabCtrl.SetRotateMark(pMode->GetRotate());
        pMode->SyncWatchList();
    }
    Invalidate(FALSE);
    CPaneWnd::InitialUpdate();
}

void CTickPaneWnd::FullReload()
{
    CTickModeData* pMode = GetTickModeData();
    // Goes through the steps of a symbol change for the same symbol, because a new key may bring
    // another type and so other tabs, benchmarks and indicators. It ends in Repaint, which waits
    // while a splitter is dragged.
    BindStockKey(TRUE);
    RebuildTabList();
    SyncBenchmarks(pMode, m_pKey, TRUE);
    ChooseRealtimeIndicator();
    if (pMode != NULL)
    {
        ApplyLayout(pMode->GetActiveLayout());
        CClientDC dc(this);
        LayoutSubWindows(&dc, pMode->GetActiveLayout());
    }
    Repaint();
}

void CTickPaneWnd::Repaint()
{
    if (IsRedrawHeld())
        SetRedrawPending(1);
    else
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT CTickPaneWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These messages are handled ahead of the message map; what does not return here goes on to
    // CSymbolPaneWnd. WM_COMMAND leaves the switch for ids other than the tab strip's and the font
    // commands, which is how the mapped commands are reached.
    switch (message)
    {
    case KN_NOTIFY_MESSAGE:
        return OnDataNotify(CQuoteNotice(wParam, lParam));
    case QDM_OVS_NOTIFY:
        return OnLoginNotify(wParam, lParam);
    case WM_OVK_TOOLSTATE:
        return OnToolState(lParam);
    case WM_OVK_REPAINTALL:
        return OnColorsChanged();
    case WM_OVK_RELOADDATA:
        return OnReload();
    case WM_VSCROLL:
        return 0;
    case WM_MOUSELEAVE:
        if (m_nTitleHot)
        {
            m_nTitleHot = 0;
            CTickModeData* pMode = GetTickModeData();
            InvalidateRect(GetTitleRect(pMode != NULL ? pMode->GetActiveLayout() : 1, TRUE), FALSE);
            UpdateWindow();
        }
        return 1;
    case WM_COMMAND:
        // Both the control id and the window handle must match, so a menu command that happens to
        // carry the same id, which comes with lParam 0, is not taken for the strip.
        if (LOWORD(wParam) == IDC_TICK_TABSTRIP && (HWND)lParam == m_tabCtrl.GetSafeHwnd() && lParam != 0)
        {
            OnTabCommand(HIWORD(wParam));
            return 0;
        }
        // lParam 0 limits this to menu and accelerator commands, as a control's notification
        // carries its window handle there.
        if (LOWORD(wParam) >= kCmdFontLarger && LOWORD(wParam) <= kCmdFontDefault && lParam == 0)
        {
            ChangeFontSize(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        return OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    default:
        break;
    }
    return CSymbolPaneWnd::WindowProc(message, wParam, lParam);
}

LRESULT CTickPaneWnd::OnDataNotify(const CQuoteNotice& notice)
{
    const int nKind = notice.Kind();
    // The key is bound anew before the notice is passed on, so the code below works with the new
    // key or returns if none could be made.
    if (nKind == KNN_EXCHANGECHANGE)
        FullReload();
    if (m_pKey == NULL)
        return 0;
    // The key's answer tells whether the notice concerns its symbol. A zero result skips the
    // pane's own reaction, but the visible children still get the notice along with that verdict.
    LRESULT lResult = m_pKey->OnKNSDataNotify((WPARAM)nKind, (LPARAM)notice.Payload());
    CTickModeData* pMode = GetTickModeData();
    // A tick list of the pane's symbol or of a shown benchmark concerns the pane too.
    if (nKind == KNN_SYMBOLTICKLISTCHANGE && notice.HasPayload())
    {
        if (pMode == NULL)
            lResult = 1;
        else
        {
            const CString strSymbol = notice.Symbol();
            CString strActive;
            pMode->GetActiveSymbol(strActive);
            if (strSymbol.CompareNoCase(strActive) == 0)
                lResult = 1;
            else if (pMode->GetShowBenchmark())
            {
                const CBenchmarkList& list = pMode->GetBenchmarkList();
                for (int i = 0; i < list.GetCount(); ++i)
                    if (strSymbol.CompareNoCase(list.GetSymbolID(i)) == 0)
                        lResult = 1;
            }
        }
    }
    if (lResult != 0)
    {
        switch (nKind)
        {
        case KNN_EXCHANGESYMBOLCHANGE:
            // The tabs are rebuilt only when a key could be bound. If it failed, m_pKey may be
            // NULL, and SyncBenchmarks then clears the list, which is why the later cases and the
            // end of the method test the key again.
            if (BindStockKey(FALSE))
                RebuildTabList();
            if (pMode != NULL)
                SyncBenchmarks(pMode, m_pKey, FALSE);
            Repaint();
            break;
        case KNN_SUNRISE:
            if (m_pKey != NULL)
                m_pKey->UpdateQuote();
            Repaint();
            break;
        case KNN_SYMBOLCHANGE:
        case KNN_TICKCHANGE:
        case KNN_SYMBOLTICKLISTCHANGE:
            if (pMode == NULL)
                return lResult;
            // Only the title line is invalidated here, since the children decide on their own
            // repaint in OnDataNotify.
            if (m_pKey != NULL && (m_pKey->IsQuoteUpdated() || m_pKey->IsTickUpdated(1)))
            {
                if (IsRedrawHeld())
                    SetRedrawPending(1);
                else
                    InvalidateRect(GetTitleRect(pMode->GetActiveLayout(), FALSE), FALSE);
            }
            break;
        case KNN_GROUPTYPECHANGE:
        case KNN_GROUPCHANGE:
            // Group notices may come for lists the pane does not use, so the list is fetched again
            // only when it reports itself out of date.
            if (m_pList != NULL && !m_pList->IsUpToDate())
                LoadSymbolList();
            break;
        default:
            break;
        }
    }
    ForEachVisible([&](int, CTickChildWnd* pWnd) { pWnd->OnDataNotify(notice, lResult != 0); });
    // The changed quote is read once every sub-window has seen the changed flags; the repaints
    // they asked for draw it (a key bound before the market data was up had no quote at all).
    const BOOL bSymbolKind = nKind == KNN_SYMBOLCHANGE || nKind == KNN_TICKCHANGE || nKind == KNN_SYMBOLTICKLISTCHANGE;
    if (lResult != 0 && bSymbolKind && m_pKey != NULL && m_pKey->IsQuoteUpdated())
        m_pKey->UpdateQuote();
    return lResult;
}

LRESULT CTickPaneWnd::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    // Only code 3 carries the record read below; other codes and an empty pointer are ignored.
    if (wParam != 3 || lParam == 0)
        return 0;
    const BYTE* pRecord = reinterpret_cast<const BYTE*>(lParam);
    INT32 nKind = 0;
    // Copied byte by byte, so the record need not be aligned for a 32-bit read.
    memcpy(&nKind, pRecord + kNotifyRecordKind, sizeof(nKind));
    if (nKind == 4)
        ReloadOutdatedList();
    else if (nKind == 15)
        ForEachVisible([&](int, CTickChildWnd* pWnd) {
            // The children get a pointer into the sender's record. SendMessage returns only after
            // the child has handled it, so the pointer is good during the call but must not be
            // kept.
            pWnd->SendMessage(WM_OVK_TOOLDATACHANGED, (WPARAM)(pRecord + kNotifyRecordText), 0);
        });
    else if (nKind == 18)
        ForEachVisible([&](int, CTickChildWnd* pWnd) { pWnd->SendMessage(QDM_OVS_NOTIFY, 3, lParam); });
    return 0;
}

LRESULT CTickPaneWnd::OnTakeList(WPARAM wParam)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
    {
        Invalidate(FALSE);
        return 0;
    }
    const CSymbolListRef* pRef = reinterpret_cast<const CSymbolListRef*>(wParam);
    if (pRef == NULL)
        return 0;
    // A list of type 3 is acknowledged and marks the page, but is not stored as the watch list.
    if (pRef->m_nType == 3)
    {
        MarkPageModified(1);
        return 1;
    }
    // The pane's own watch list may be handed back to it. Comparing addresses avoids copying the
    // object onto itself and reports that nothing was taken.
    if (pRef == pMode->GetWatchList())
        return 0;
    StoreWatchList(pRef);
    if (!LoadSymbolList())
        return 0;
    MarkPageModified(1);
    return 1;
}

LRESULT CTickPaneWnd::OnToolState(LPARAM lParam)
{
    // Switching on first makes the current chart the tool window, if there is one. Switching off
    // uses the window remembered earlier, so the right chart is told even when the cursor has left
    // it.
    if (lParam == 1)
        if (CTickChildWnd* pChart = dynamic_cast<CTickChildWnd*>(GetChartWnd()))
            m_pToolWnd = pChart;
    if (m_pToolWnd != NULL && m_pToolWnd->m_hWnd != NULL)
        m_pToolWnd->OnToolState(lParam == 1);
    return 0;
}

LRESULT CTickPaneWnd::OnColorsChanged()
{
    // The cached title colour is recognised by the address of the colour set alone, which can stay
    // the same while its colours change, so it has to be dropped explicitly.
    m_titleName.bColor = FALSE;
    // Hidden children are told as well, because they keep their windows and may be shown again
    // later without another colour notice.
    for (CTickChildWnd* pWnd : m_subWnd)
        if (pWnd != NULL && pWnd->m_hWnd != NULL)
            pWnd->OnColorsChanged();
    ApplyTabColors();
    ::InvalidateRect(m_tabCtrl.GetSafeHwnd(), NULL, FALSE);
    Invalidate(FALSE);
    return 0;
}

LRESULT CTickPaneWnd::OnReload()
{
    if (m_pKey != NULL)
    {
        // The buffer is cleared before quote and data are fetched. The layout is then measured
        // anew from the refreshed key, before the children are redrawn in their places.
        m_pKey->ClearBuffer(1);
        m_pKey->UpdateQuote();
        m_pKey->UpdateData(15);
    }
    if (CTickModeData* pMode = GetTickModeData())
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, pMode->GetActiveLayout());
        ForEachVisible([](int, CTickChildWnd* pWnd) { pWnd->RefreshNow(); });
    }
    Invalidate(FALSE);
    return 0;
}

void CTickPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    CTickModeData* pMode = GetTickModeData();
    // A minimised pane reports size 0, and sizes also arrive before the initial update; in neither
    // case is there anything to lay out.
    if (cx <= 0 || cy <= 0 || !IsInitialised() || pMode == NULL)
        return;
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, pMode->GetActiveLayout());
    }
    Invalidate(FALSE);
}

BOOL CTickPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reported as erased because Draw fills the background itself; a separate erase would only
    // flicker.
    return TRUE;
}

void CTickPaneWnd::OnSysColorChange()
{
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Title line

int CTickPaneWnd::GetTitleHeight(CDC* pDC)
{
    CTickModeData* pMode = GetTickModeData();
    // A height of 5 is the fallback while the settings or one of the two fonts are not available;
    // it is not cached, so the next call tries again.
    if (pMode == NULL)
        return 5;
    CFontEntry* pText = pMode->GetLargerFont(0);
    CFontEntry* pDigit = pMode->GetLargerFont(1);
    if (pText == NULL || pDigit == NULL)
        return 5;
    // Measured once per pair of fonts.
    if (pText->GetKey() != m_strTitleFonts[0] || pDigit->GetKey() != m_strTitleFonts[1] || m_nTitleHeight <= 0)
    {
        if (pDC != NULL)
            m_nTitleHeight = GetTickTitleHeight(pDC, pText->GetFont(), pDigit->GetFont());
        else
        {
            // GetTitleRect passes no DC, so the pane's own client DC does the measuring.
            CClientDC dc(this);
            m_nTitleHeight = GetTickTitleHeight(&dc, pText->GetFont(), pDigit->GetFont());
        }
        m_strTitleFonts[0] = pText->GetKey();
        m_strTitleFonts[1] = pDigit->GetKey();
    }
    return m_nTitleHeight;
}

CString CTickPaneWnd::GetTitleSymbolText() const
{
    CTickModeData* pMode = GetTickModeData();
    CString strText;
    if (pMode == NULL)
        return strText;
    if (m_pKey == NULL)
    {
        // Without a key no display name is looked up, and the title shows the symbol as the
        // settings hold it.
        pMode->GetActiveSymbol(strText);
        return strText;
    }
    // The name is looked up once per symbol and ShowSymbolID.
    if (m_titleName.pKey != m_pKey || m_titleName.nWithID != pMode->GetShowSymbolID())
    {
        char szID[OVSTOCK_MAXID + 1] = {0};
        m_pKey->GetID(szID);
        GetSymbolDisplayName(m_titleName.strName, szID, pMode->GetShowSymbolID());
        m_titleName.pKey = m_pKey;
        m_titleName.nWithID = pMode->GetShowSymbolID();
        // The colour belongs to the symbol whose name was just replaced, so it is marked for a new
        // lookup.
        m_titleName.bColor = FALSE;
    }
    return m_titleName.strName;
}

COLORREF CTickPaneWnd::GetTitleSymbolColor(CColorSet* pColors) const
{
    if (pColors == NULL)
        return 0;
    // This call also refreshes m_titleName and clears bColor when the key has changed, so it must
    // come before the cache test below.
    CString strID = GetTitleSymbolText();
    if (m_pKey == NULL)
        return GetSymbolColor(strID, pColors);
    // Looked up once per symbol and colour scheme.
    if (!m_titleName.bColor || m_titleName.pColors != pColors)
    {
        char szID[OVSTOCK_MAXID + 1] = {0};
        m_pKey->GetID(szID);
        m_titleName.crName = GetSymbolColor(szID, pColors);
        m_titleName.pColors = pColors;
        m_titleName.bColor = TRUE;
    }
    return m_titleName.crName;
}

CRect CTickPaneWnd::GetTitleRect(int nLayout, BOOL bTextOnly)
{
    CTickModeData* pMode = GetTickModeData();
    // A hidden title gives an empty rectangle, so hit tests fail and there is nothing to
    // invalidate, without further checks by the callers.
    if (pMode == NULL || !pMode->GetShowTitle() || m_hWnd == NULL)
        return CRect(0, 0, 0, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rc(rcClient);
    rc.bottom = rc.top + GetTitleHeight(NULL);
    // In layouts 3 and 4 the window in slot 1 takes the right side up to the top, so the title
    // ends where it begins. With a client width of 800 and a right window of 300 the title spans 0
    // to 500.
    if (nLayout == 3 || nLayout == 4)
    {
        CTickChildWnd* pRight = GetSubWnd(m_visible[1]);
        if (pRight != NULL && pRight->m_hWnd != NULL)
        {
            CRect rcRight;
            pRight->GetClientRect(&rcRight);
            rc.right -= rcRight.Width();
        }
    }
    if (!bTextOnly)
        return rc;
    CFontEntry* pText = pMode->GetLargerFont(0);
    if (pText == NULL)
        return CRect(0, 0, 0, 0);
    CClientDC dc(this);
    return GetTickTitleSymbolRect(&dc, rc, pText->GetFont(), GetTitleSymbolText(), rcClient.right);
}

void CTickPaneWnd::DrawTitle(CDC* pDC, const CRect& rcTitle)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pText = pMode != NULL ? pMode->GetLargerFont(0) : NULL;
    CFontEntry* pDigit = pMode != NULL ? pMode->GetLargerFont(1) : NULL;
    if (pText == NULL || pDigit == NULL)
        return;
    CStockKeyFields fields(m_pKey);
    TickTitleInput in;
    // DrawTickTitle reads the quote through this pointer, so fields has to live until the call
    // returns. NULL tells it that no stock is bound.
    in.pStock = m_pKey != NULL ? &fields : NULL;
    in.strSymbol = GetTitleSymbolText();
    in.pColors = GetFrameColorSet(this);
    in.crSymbol = GetTitleSymbolColor(in.pColors);
    in.bHot = m_nTitleHot;
    in.nTickCount = m_pKey != NULL ? m_pKey->GetTickCurrentIndex(1) : 0;
    in.pTextFont = pText->GetFont();
    in.pDigitFont = pDigit->GetFont();
    in.nFontSize = pMode->GetFontSize();
    DrawTickTitle(pDC, rcTitle, in);
}

void CTickPaneWnd::UpdateTitleHot(CPoint point)
{
    // Windows sends one WM_MOUSELEAVE per request, so leaving is asked for again on each move;
    // without it the title would stay highlighted after the mouse has gone.
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    CTickModeData* pMode = GetTickModeData();
    const int nLayout = pMode != NULL ? pMode->GetActiveLayout() : 1;
    const CRect rcText = GetTitleRect(nLayout, TRUE);
    // Without a key the text is not highlighted, matching HandTitleSymbol, which does not hand
    // over a symbol then either.
    const int nHot = m_pKey != NULL && rcText.PtInRect(point) ? 1 : 0;
    if (nHot == m_nTitleHot)
        return;
    m_nTitleHot = nHot;
    InvalidateRect(rcText, FALSE);
    UpdateWindow();
}

BOOL CTickPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over a child window pWnd is the child, and the title's state is left as it is.
    if (pWnd == this)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        UpdateTitleHot(pt);
    }
    return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickPaneWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    UpdateTitleHot(point);
    CPaneWnd::OnMouseMove(nFlags, point);
}

// Passes the active symbol on when the point lies on the title's symbol text, and returns FALSE
// otherwise, so that a double click elsewhere gets its normal handling.
BOOL CTickPaneWnd::HandTitleSymbol(CPoint point, BOOL bViaMainFrame)
{
    CTickModeData* pMode = GetTickModeData();
    CString strActive;
    if (m_pKey == NULL || pMode == NULL || !pMode->GetActiveSymbol(strActive) || strActive.IsEmpty() ||
        !GetTitleRect(pMode->GetActiveLayout(), TRUE).PtInRect(point))
        return FALSE;
    SetPageSymbol(strActive, bViaMainFrame);
    return TRUE;
}

void CTickPaneWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The result is not used, as the base class has to see the press either way. A double click is
    // preceded by a press, so the symbol is first handed over with FALSE and then with TRUE.
    HandTitleSymbol(point, FALSE);
    CPaneWnd::OnLButtonDown(nFlags, point);
}

void CTickPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!HandTitleSymbol(point, TRUE))
        CPaneWnd::OnLButtonDblClk(nFlags, point);
}

// ---------------------------------------------------------------------------------------------
// Painting and output

void CTickPaneWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC* pMem = GetMemDC(rcClient.Width(), rcClient.Height(), FALSE);
    // Without a buffer the pane draws straight to the screen, which may flicker but shows the same
    // content.
    if (pMem == NULL)
    {
        Draw(&dc);
        return;
    }
    // The buffer draws what the paint DC clips to.
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcClip);
    pMem->SelectClipRgn(&rgn);
    Draw(pMem);
    // The buffer is shared between panes, so the clip must not stay selected; the next pane's
    // drawing would be cut to this one's area.
    pMem->SelectClipRgn(NULL);
    dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), pMem, rcClip.left, rcClip.top, SRCCOPY);
}

void CTickPaneWnd::Draw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Nothing is painted before the initial update, when key, tabs and slots may not be set up
    // yet.
    if (!IsInitialised() || rcClient.IsRectEmpty())
        return;
    CRect rcUpdate;
    pDC->GetClipBox(&rcUpdate);
    // An empty clip box is taken as no usable limit, and the whole client area is drawn.
    if (rcUpdate.IsRectEmpty())
        rcUpdate = rcClient;
    CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(rcUpdate, pColors != NULL ? pColors->m_colors[kColorBG] : 0);
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || !pMode->GetShowTitle())
        return;
    const CRect rcTitle = GetTitleRect(pMode->GetActiveLayout(), FALSE);
    CRect rcMeet;
    // The title is drawn in full as soon as it touches the update area, leaving the cut to the
    // DC's clipping.
    if (rcMeet.IntersectRect(rcTitle, rcUpdate))
        DrawTitle(pDC, rcTitle);
}

void CTickPaneWnd::DrawSubWindowsTo(CDC* pDC, int nScale, BOOL bStrip)
{
    ForEachVisible([&](int, CTickChildWnd* pWnd) {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The origin is moved to the child's place, so the child can draw from 0,0. A child at
        // 100,40 with scale 2 starts at 200,80. The former origin is restored each time because
        // SetViewportOrg sets an absolute position.
        const CPoint ptOld = pDC->SetViewportOrg(rc.left * nScale, rc.top * nScale);
        pWnd->PrintDraw(pDC, nScale);
        pDC->SetViewportOrg(ptOld);
    });
    if (!bStrip || m_tabCtrl.GetSafeHwnd() == NULL)
        return;
    RECT rc;
    ::GetWindowRect(m_tabCtrl.GetSafeHwnd(), &rc);
    ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    const CPoint ptOld = pDC->SetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_tabCtrl.Draw(pDC->GetSafeHdc());
    pDC->SetViewportOrg(ptOld);
}

int CTickPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    // With a buffer the page is put together at scale 1 and copied over in one piece. Only when no
    // buffer is available do the children draw into pDC with the caller's scale.
    CDC* pTarget = GetMemDC(rcClient.Width(), rcClient.Height(), TRUE);
    if (pTarget == NULL)
        pTarget = pDC;
    else
        nScale = 1;
    CColorSet* pColors = GetFrameColorSet(this);
    pTarget->FillSolidRect(rcClient, pColors != NULL ? pColors->m_colors[kColorBG] : 0);
    Draw(pTarget);
    CTickModeData* pMode = GetTickModeData();
    // The strip is included only with two or more tabs, since a single page has none.
    DrawSubWindowsTo(pTarget, nScale, pMode != NULL && pMode->GetShowTab() && m_tabCtrl.GetTabCount() >= 2);
    if (pTarget != pDC)
        pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), pTarget, 0, 0, SRCCOPY);
    return 1;
}

void CTickPaneWnd::RenderTo(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC* pMem = GetMemDC(rcClient.Width(), rcClient.Height(), TRUE);
    CTickModeData* pMode = GetTickModeData();
    CColorSet* pColors = GetFrameColorSet(this);
    // Only the title line goes through the buffer. The children and the strip are drawn straight
    // into pDC at the requested scale, so without a buffer the title alone is left out.
    if (pMem != NULL)
    {
        pMem->FillSolidRect(rcClient, pColors != NULL ? pColors->m_colors[kColorBG] : 0);
        Draw(pMem);
        const CRect rcTitle = pMode != NULL ? GetTitleRect(pMode->GetActiveLayout(), FALSE) : CRect(0, 0, 0, 0);
        pDC->BitBlt(rcTitle.left * nScale, rcTitle.top * nScale, rcTitle.Width(), rcTitle.Height(), pMem,
                    rcTitle.left, rcTitle.top, SRCCOPY);
    }
    DrawSubWindowsTo(pDC, nScale, pMode != NULL && pMode->GetShowTab());
}

// ---------------------------------------------------------------------------------------------
// Fonts and settings

BOOL CTickPaneWnd::ChangeFontSize(UINT nCmd)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return FALSE;
    // A command other than larger or smaller resets the size; WindowProc lets just the three font
    // commands through.
    const BOOL bChanged = nCmd == kCmdFontLarger    ? pMode->IncreaseFontSize()
                          : nCmd == kCmdFontSmaller ? pMode->DecreaseFontSize()
                                                    : pMode->ResetFontSize();
    // Title height and column widths are measured from the fonts, so a new size needs a new layout
    // and not merely a repaint.
    if (bChanged)
        NotifyLayoutChange();
    MarkPageModified(2);
    return bChanged;
}

void CTickPaneWnd::ApplyModeSettings(CModeData* pSettings)
{
    CTickModeData* pNew = dynamic_cast<CTickModeData*>(pSettings);
    CTickModeData* pMode = GetTickModeData();
    if (pNew == NULL || pMode == NULL)
        return;
    // The pane's own object means that the settings were already changed in place, so only the
    // layout has to catch up. Another object is first copied, so that ApplySettingsCopy works on
    // the local copy and not on the caller's settings.
    if (pNew == pMode)
    {
        NotifyLayoutChange();
        MarkPageModified(2);
        return;
    }
    CTickModeData copy;
    copy.CopyFrom(*pNew);
    if (ApplySettingsCopy(copy))
        Invalidate(FALSE);
}

void CTickPaneWnd::NotifyLayoutChange()
{
    CTickModeData* pMode = GetTickModeData();
    if (m_hWnd == NULL || pMode == NULL)
        return;
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, pMode->GetActiveLayout());
    }
    // The children are told after they have been moved, so OnLayoutChange finds their new sizes.
    ForEachVisible([](int, CTickChildWnd* pWnd) { pWnd->OnLayoutChange(); });
    Invalidate(FALSE);
}
