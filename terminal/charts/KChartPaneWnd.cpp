/*
 * Hosts one chart child window and frames it with two scrollbars and four buttons. The active
 * symbol and chart settings live in mode data looked up from the pane's record, while the pane
 * itself owns the stock key and the latest bars built from it. A symbol change goes into the mode
 * data first, then BindStockKey replaces the key and hands it to the child. Quote notices pass
 * through the key before the child hears of them. Child calls are guarded by IsChartLive, since
 * the pane can be without a child, and positions come from CalcLayout by way of LayoutControls.
 */
#include "KChartPaneWnd.h"

#include "KChartModeSheet.h"
#include "KChartAction.h"

#include "BackBuffer.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "KChartModeData.h"
#include "AppGlobals.h"
#include "OVLog.h"
#include "PageCells.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StarCodeMap.h"
#include "StockList.h"
#include "TABaseWnd.h"
#include "TAObj.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "ToolTipTools.h"
#include "ovStock.h"

#include <mbstring.h>

#include <algorithm>
#include <cstring>

// Creation through the runtime class needs the default constructor. In the map below, the range
// macros pass the command id to the handler, which is why even a single id such as 6115 is written
// as a range with equal ends: OnSettingsSheet serves two ids and is told which one arrived.
IMPLEMENT_DYNCREATE(CKChartPaneWnd, CSymbolPaneWnd)

BEGIN_MESSAGE_MAP(CKChartPaneWnd, CSymbolPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_COMMAND_RANGE(8602, 8614, OnFreqCommand)
    ON_UPDATE_COMMAND_UI_RANGE(8602, 8614, OnUpdateFreq)
    ON_COMMAND_RANGE(8615, 8620, OnChartTypeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(8615, 8620, OnUpdateChartType)
    ON_COMMAND_RANGE(8621, 8630, OnOverlayCommand)
    ON_UPDATE_COMMAND_UI_RANGE(8621, 8630, OnUpdateOverlay)
    ON_COMMAND_RANGE(8651, 8856, OnIndicatorCommand)
    ON_COMMAND_RANGE(8860, 8863, OnDialogCommand)
    ON_UPDATE_COMMAND_UI_RANGE(8860, 8863, OnUpdateDialogCommand)
    ON_COMMAND(8864, OnChooseSymbol)
    ON_UPDATE_COMMAND_UI(8864, OnUpdateChooseSymbol)
    ON_COMMAND_RANGE(6204, 6205, OnStepSymbol)
    ON_COMMAND(7502, OnToggleTitle)
    ON_COMMAND_RANGE(6105, 6107, OnFontCommand)
    ON_COMMAND_RANGE(IDC_KCHART_ZOOMIN, IDC_KCHART_ZOOMRESET, OnZoomButton)
    ON_COMMAND(ID_PANE_ADDTOLIST, OnAddToWatchList)
    ON_COMMAND(6121, OnRestoreSystemDefault)
    ON_COMMAND_RANGE(6115, 6115, OnSettingsSheet)
    ON_COMMAND_RANGE(IDC_KCHART_SETTINGS, IDC_KCHART_SETTINGS, OnSettingsSheet)
END_MESSAGE_MAP()

namespace {

enum
{
    kPaneMode = 10,
    kQuickCodeSet = 3,
    kFirstQuickAction = 79,
    kButtonBitmap = 57,
    kNotifyRecordKind = 72, // kind of the login service's 520-byte record
    kNotifyRecordText = 76,
    // Index into CColorSet::m_colors for the pane background.
    kColorBG = 20,
};

// The rotation timer sends this command to the pane itself, where the message map routes 6204 and
// 6205 to OnStepSymbol.
const UINT kCmdNextSymbol = 6205;
const UINT kCmdPlainTool = 6231;
// Image index within the kButtonBitmap strip for each button. The order must match kButtonTips and
// the ids counted up from IDC_KCHART_ZOOMIN, because one loop index is used for all three.
const int kButtonImages[4] = {0, 1, 2, 6};
const UINT kButtonTips[4] = {43650, 43651, 43652, 43680};
const char* const kLogTag = "Pane10";

// Indexed by chart type, 0 to 5. Types 0, 1, 2 and 5 share a class, so switching among them keeps
// the same child window; types 3 and 4 have classes of their own.
const char* const kChartClasses[6] = {"CTAChartWnd", "CTAChartWnd", "CTAChartWnd",
                                      "COXChartWnd", "CDuelChartWnd", "CTAChartWnd"};

// The one back buffer of every K-line chart pane, freed at exit.
CBackBuffer& SharedBackBuffer()
{
    static CBackBuffer s_buffer;
    return s_buffer;
}

} // namespace

CKChartPaneWnd::CKChartPaneWnd()
    : m_pLatestBars(NULL), m_pChart(NULL), m_nMenuEntry(0), m_nPanelCount(0),
      m_nSheetFromSettings(1), m_nRotateSymbols(0), m_pQuickCodes(NULL), m_pQuickAction(NULL),
      m_nQuickActionIndex(kFirstQuickAction), m_nChartType(1),
      m_bMenuOnCompare(FALSE)
{
}

// OnDestroy clears m_pChart when the window goes, so the first test matters for a pane destroyed
// without that message. The chart is destroyed but not deleted, because the child deletes itself
// along with its window.
CKChartPaneWnd::~CKChartPaneWnd()
{
    if (m_pChart != NULL && m_pChart->m_hWnd != NULL)
        m_pChart->DestroyWindow();
    m_pChart = NULL;
    // Paired with the calloc in BindStockKey, so KChartLatestBars has to remain plain data without
    // constructors or destructors.
    free(m_pLatestBars);
    m_pLatestBars = NULL;
    delete m_pQuickCodes;
    delete m_pQuickAction;
}

// ---------------------------------------------------------------------------------------------
// What the pane holds

CKChartModeData* CKChartPaneWnd::GetKChartModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CKChartModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

// Tests the window as well as the pointer, since a child object can outlast its window handle for
// a moment during teardown.
BOOL CKChartPaneWnd::IsChartLive() const
{
    return m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd);
}

// Looks the class up by name among the registered runtime classes, so the chart classes need no
// header here. A type outside 0 to 5, an unregistered name or a class not derived from CTABaseWnd
// gives NULL, which makes CreateChartWnd fail.
CRuntimeClass* CKChartPaneWnd::GetChartClass(int nType)
{
    if (nType < 0 || nType > 5)
        return NULL;
    CRuntimeClass* pClass = CRuntimeClass::FromName(kChartClasses[nType]);
    return pClass != NULL && pClass->IsDerivedFrom(RUNTIME_CLASS(CTABaseWnd)) ? pClass : NULL;
}

int CKChartPaneWnd::ScrollColorStyle()
{
    CColorSet* pColors = GetFrameColorSet(this);
    return pColors != NULL ? pColors->GetStyle() : 0;
}

// ---------------------------------------------------------------------------------------------
// Services to the chart child

BOOL CKChartPaneWnd::SetScrollInfo(const SCROLLINFO* pInfo)
{
    if (pInfo == NULL || m_hScroll.m_hWnd == NULL)
        return FALSE;
    m_hScroll.SetScrollInfo(pInfo, TRUE);
    return TRUE;
}

int CKChartPaneWnd::SetHScrollPos(int nPos)
{
    return m_hScroll.m_hWnd != NULL ? m_hScroll.SetScrollPos(nPos, TRUE) : 0;
}

// Reports 0 to 0 when the bar does not exist or cannot be read. Either pointer may be NULL if the
// caller wants just one end.
void CKChartPaneWnd::GetHScrollRange(int* pMin, int* pMax) const
{
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    if (m_hScroll.m_hWnd == NULL || !m_hScroll.GetScrollInfo(&si))
        si.nMin = si.nMax = 0;
    if (pMin != NULL)
        *pMin = si.nMin;
    if (pMax != NULL)
        *pMax = si.nMax;
}

BOOL CKChartPaneWnd::GetScrollInfo(SCROLLINFO* pInfo) const
{
    return m_hScroll.m_hWnd != NULL && m_hScroll.GetScrollInfo(pInfo);
}

int CKChartPaneWnd::SetVScrollInfo(const SCROLLINFO* pInfo)
{
    return m_vScroll.m_hWnd != NULL ? m_vScroll.SetScrollInfo(pInfo, TRUE) : 0;
}

int CKChartPaneWnd::SetVScrollPos(int nPos)
{
    return m_vScroll.m_hWnd != NULL ? m_vScroll.SetScrollPos(nPos, TRUE) : 0;
}

BOOL CKChartPaneWnd::GetVScrollInfo(SCROLLINFO* pInfo) const
{
    return m_vScroll.m_hWnd != NULL && m_vScroll.GetScrollInfo(pInfo);
}

int CKChartPaneWnd::GetDataFreq() const
{
    return CTAObj::GetDataFreq(m_pKey, GetKChartModeData());
}

// TRUE while a splitter is being dragged. A child that skips a data repaint for this reason gets
// it made up in SuspendRedraw(FALSE).
BOOL CKChartPaneWnd::IsRedrawHeld() const
{
    IPageCells* pCells = GetPageCells();
    return pCells != NULL && pCells->IsSplitterDragging();
}

// Rebuilds in place from the key's present state and does nothing until BindStockKey has set both
// pointers. Call it again after UpdateQuote, because bars built earlier do not hold the new quote.
void CKChartPaneWnd::RebuildLatestBars()
{
    if (m_pKey != NULL && m_pLatestBars != NULL)
        BuildLatestBars(m_pKey, m_pLatestBars, -1);
}

// ---------------------------------------------------------------------------------------------
// Geometry

KChartPaneLayout CKChartPaneWnd::CalcLayout(const CRect& rcClient, BOOL bBare, int nChartType, BOOL bVScroll)
{
    CRect rc(rcClient);
    // Full screen without the toolbar: the bars go below (and right of) the visible area.
    if (bBare)
    {
        // Growing the rectangle by one bar height cancels the subtraction below, so the chart's
        // bottom edge lands exactly on the client's bottom edge and the bar row falls outside the
        // window.
        rc.bottom += kScrollSize;
        if (nChartType == 3)
            rc.right += kScrollSize;
    }
    KChartPaneLayout out;
    out.rcChart.SetRect(rc.left, rc.top, bVScroll ? rc.right - kScrollSize : rc.right, rc.bottom - kScrollSize);
    out.rcHScroll.SetRect(rc.left, rc.bottom - kScrollSize, rc.right - 4 * kScrollSize, rc.bottom);
    // With no vertical bar the rectangle is empty. MoveWindow then shrinks the bar to nothing
    // instead of hiding it, and DrawTo skips it by the same test.
    if (bVScroll)
        out.rcVScroll.SetRect(rc.right - kScrollSize, rc.top, rc.right, rc.bottom - kScrollSize);
    else
        out.rcVScroll.SetRectEmpty();
    for (int i = 0; i < 4; ++i)
    {
        // Counts back from the right edge: button 0 starts four sizes in and button 3 one size in,
        // which fills the gap left to the right of the horizontal bar.
        const int x = rc.right - (4 - i) * kScrollSize;
        out.rcButton[i].SetRect(x, rc.bottom - kScrollSize, x + kScrollSize, rc.bottom);
    }
    return out;
}

// Asks the child whether it wants a vertical bar and reads m_nChartType, so run this again after
// either changes. It can be called before all the controls exist, as missing windows are skipped.
void CKChartPaneWnd::LayoutControls()
{
    if (m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    IPaneHost* pHost = GetPaneHostOf(this);
    const BOOL bBare = pHost != NULL && pHost->IsFullScreenNoBar();
    const BOOL bVScroll = IsChartLive() && m_pChart->HasVScrollBar() != 0;
    const KChartPaneLayout layout = CalcLayout(rcClient, bBare, m_nChartType, bVScroll);
    auto place = [](CWnd& wnd, const CRect& rc) {
        if (wnd.m_hWnd != NULL)
            wnd.MoveWindow(rc, TRUE);
    };
    place(m_hScroll, layout.rcHScroll);
    place(m_vScroll, layout.rcVScroll);
    for (int i = 0; i < 4; ++i)
        place(m_buttons[i], layout.rcButton[i]);
    if (IsChartLive())
        m_pChart->MoveWindow(layout.rcChart, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

int CKChartPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    const int nStyle = ScrollColorStyle();
    const CRect rcEmpty(0, 0, 0, 0);
    // Both scrollbars carry the same control id; they are told apart by arriving as WM_HSCROLL or
    // WM_VSCROLL.
    if (!m_hScroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rcEmpty, this, IDC_KCHART_SCROLL, 1, nStyle))
        return -1;
    if (!m_vScroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, rcEmpty, this, IDC_KCHART_SCROLL, 0, nStyle))
        return -1;
    for (int i = 0; i < 4; ++i)
    {
        if (!m_buttons[i].Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, rcEmpty, this, IDC_KCHART_ZOOMIN + i))
            return -1;
        m_buttons[i].SetBitmap(kButtonBitmap, 16, 16, kButtonImages[i], RGB(192, 192, 192));
    }
    if (!m_toolTip.Create(this))
        return -1;
    // A second loop, because the tooltip must exist before tools are added and each tool needs the
    // handle of a finished button.
    for (int i = 0; i < 4; ++i)
    {
        CString strTip;
        strTip.LoadString(kButtonTips[i]);
        AddWindowTool(m_toolTip.m_hWnd, m_buttons[i].m_hWnd, strTip);
    }
    m_pQuickCodes = new CStarCodeMap;
    m_pQuickCodes->Load(kQuickCodeSet);
    return 0;
}

void CKChartPaneWnd::OnDestroy()
{
    KillTimer(kTimerSymbols);
    if (m_pChart != NULL && m_pChart->m_hWnd != NULL)
        m_pChart->DestroyWindow();
    // Cleared before the base class runs, so anything that reaches the pane during the rest of its
    // teardown finds no live chart.
    m_pChart = NULL;
    // The base leaves the quote-data manager's listeners: no destroyed pane is told of data.
    CPaneWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Symbol, list and child

BOOL CKChartPaneWnd::LoadSymbolList()
{
    CKChartModeData* pMode = GetKChartModeData();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMode == NULL || pMgr == NULL)
        return FALSE;
    CStockList* pList = NULL;
    if (!pMgr->CreateSymbolList(pMode->GetWatchList(), &pList) || pList == NULL)
        return FALSE;
    if (m_pList != NULL)
        m_pList->Release();
    m_pList = pList;
    return TRUE;
}

// With a NULL reference the stored list stays as it is and just its name is refreshed.
void CKChartPaneWnd::StoreWatchList(const CSymbolListRef* pRef)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return;
    if (pRef != NULL)
        pMode->SetWatchList(*pRef);
    pMode->RefreshWatchListName();
}

// Replaces the key and latest bars with ones for the active symbol. Returns FALSE, with both
// pointers NULL, if the symbol is empty or no key can be made. Pointers to the old key are invalid
// after this call, so callers must read m_pKey again.
BOOL CKChartPaneWnd::BindStockKey()
{
    CKChartModeData* pMode = GetKChartModeData();
    CString strSymbol;
    if (pMode != NULL)
        pMode->GetActiveSymbol(strSymbol);
    CToolMgr* pTools = GetToolMgr();
    // A tool in progress on the child is ended first, while the key it may be working with still
    // exists.
    if (IsChartLive() && pTools != NULL && pTools->IsToolWnd(m_pChart))
    {
        m_pChart->EndTool();
        m_pChart->NotifyTool(1);
    }
    delete m_pKey;
    m_pKey = NULL;
    free(m_pLatestBars);
    m_pLatestBars = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CStockKey* pKey = NULL;
    if (strSymbol.IsEmpty() || pMgr == NULL || !pMgr->CreateStockKey(strSymbol, &pKey, 1) || pKey == NULL)
    {
        // The child keeps no key that is gone.
        if (IsChartLive())
            m_pChart->SetStockKey(NULL);
        return FALSE;
    }
    m_pKey = pKey;
    // The tick and quote are updated before the latest bars are built, because the bars take their
    // values from the key.
    m_pKey->UpdateTick(1, 0, 0);
    m_pKey->UpdateQuote();
    // The zeroed block is filled by RebuildLatestBars, which tests the pointer and so does nothing
    // if the allocation failed.
    m_pLatestBars = static_cast<KChartLatestBars*>(calloc(1, sizeof(KChartLatestBars)));
    RebuildLatestBars();
    if (IsChartLive())
        m_pChart->SetStockKey(m_pKey);
    return TRUE;
}

// Ensures that the child has the class for nType. A new window is made before the old one is
// destroyed, but the old one goes even when the new one fails: FALSE therefore means the pane has
// no chart, and m_pChart is NULL.
BOOL CKChartPaneWnd::CreateChartWnd(int nType)
{
    CKChartModeData* pMode = GetKChartModeData();
    CRuntimeClass* pClass = pMode != NULL ? GetChartClass(nType) : NULL;
    // A child of the same class stays (the types drawn by the K-line chart share it).
    if (pClass != NULL && IsChartLive() && m_pChart->GetRuntimeClass() == pClass)
        return TRUE;
    CTABaseWnd* pNew = pClass != NULL ? dynamic_cast<CTABaseWnd*>(pClass->CreateObject()) : NULL;
    if (pNew != NULL && !pNew->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                                      IDC_KCHART_CHART_BASE + nType))
        pNew = NULL; // a window that was never made has deleted itself
    if (m_pChart != NULL && m_pChart->m_hWnd != NULL)
        m_pChart->DestroyWindow();
    m_pChart = pNew;
    return pNew != NULL;
}

BOOL CKChartPaneWnd::ReplaceChart(int nType)
{
    if (!CreateChartWnd(nType))
        return FALSE;
    // Set before LayoutControls, which passes the type to CalcLayout.
    m_nChartType = nType;
    m_pChart->InitChart();
    LayoutControls();
    return TRUE;
}

// First fill of the pane: list, symbol, key, chart, then rotation. The list is loaded ahead of the
// symbol because a pane without an active symbol takes entry 0 of that list.
void CKChartPaneWnd::InitialUpdate()
{
    LoadSymbolList();
    CPaneWnd::InitialUpdate();
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode != NULL)
    {
        CString strSymbol;
        pMode->GetActiveSymbol(strSymbol);
        strSymbol.Trim();
        if (strSymbol.IsEmpty() && m_pList != NULL && m_pList->GetCount() > 0)
        {
            m_pList->GetSymbolIDString(0, strSymbol);
            pMode->SetActiveSymbol(strSymbol, TRUE, TRUE);
        }
    }
    BindStockKey();
    if (CPaneRecord* pRecord = GetPaneInfo(this))
    {
        CString strSymbol;
        if (pMode != NULL)
            pMode->GetActiveSymbol(strSymbol);
        pRecord->SetToolDataCommand(strSymbol);
    }
    const int nType = pMode != NULL ? pMode->GetChartType(pMode->GetFreq()) : 1;
    // This can succeed only with mode data, since CreateChartWnd looks for it too, so pMode is
    // used in the branch without another test.
    if (CreateChartWnd(nType))
    {
        m_nChartType = nType;
        // The layout is done twice: once so that InitChart works in a window with a real size, and
        // again because the child's answer to HasVScrollBar may differ after it.
        LayoutControls();
        pMode->RefreshWatchListName();
        m_pChart->InitChart();
        LayoutControls();
        OvLog()(8, kLogTag).Write("OnCreate!\n");
    }
    if (pMode != NULL)
    {
        m_nRotateSymbols = pMode->GetSymbolRotate() ? 1 : 0;
        StartSymbolRotation();
    }
    m_nChartType = nType;
}

CModeData* CKChartPaneWnd::GetSymbolSettings() const
{
    return GetKChartModeData();
}

BOOL CKChartPaneWnd::IsSymbolLocked() const
{
    CKChartModeData* pMode = GetKChartModeData();
    return pMode != NULL && pMode->GetLockSymbol() != 0;
}

// Returns FALSE only when the symbol equals the active one, ignoring case, while a key exists and
// bForce is off. Without a key the same symbol is tried again. The key is rebound and the page
// marked modified only if the mode data accepted the symbol.
BOOL CKChartPaneWnd::ApplySymbol(const CString& strSymbol, const CString& strActive, BOOL bForce)
{
    if (m_pKey != NULL && !bForce && _mbsicmp((const unsigned char*)(LPCSTR)strSymbol,
                                              (const unsigned char*)(LPCSTR)strActive) == 0)
        return FALSE;
    CKChartModeData* pMode = GetKChartModeData();
    const BOOL bTaken = pMode->SetActiveSymbol(strSymbol, TRUE, TRUE);
    if (CPaneRecord* pRecord = GetPaneInfo(this))
    {
        pRecord->SetToolDataCommand(strSymbol);
        if (bTaken)
        {
            BindStockKey();
            MarkPageModified(1);
            // Sent after BindStockKey, so the child already holds the new key when it reacts.
            if (IsChartLive())
                m_pChart->OnSymbolChange();
        }
    }
    return TRUE;
}

BOOL CKChartPaneWnd::WantsKey(UINT nMsg)
{
    if (nMsg != WM_CHAR || !IsChartLive())
        return FALSE;
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = nMsg;
    return m_pChart->WantsChar(&msg) != 0;
}

CWnd* CKChartPaneWnd::GetChartWnd()
{
    return m_pChart;
}

// Suspending needs no work here, because the child learns of the hold from IsRedrawHeld; only the
// release has something to do.
void CKChartPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    // A data repaint the child skipped while the splitter was dragged is made now.
    if (bSuspend || !IsChartLive())
        return;
    m_pChart->RepaintOwed();
    SetRedrawPending(0);
}

// Safe to repeat: setting a timer with the same id replaces the running one, so a new cycle time
// takes effect at once. The time is in seconds, so 5 gives 5000 ms, and 0 or less is raised to 1
// second to keep the symbols from racing past.
void CKChartPaneWnd::StartSymbolRotation()
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL || m_hWnd == NULL)
        return;
    if (m_nRotateSymbols)
        SetTimer(kTimerSymbols, (UINT)std::max(1, pMode->GetSymbolCycleTime()) * 1000, NULL);
    else
        KillTimer(kTimerSymbols);
}

// Counts the main chart, except for type 5, plus each indicator entry with an id above 0. Type 1
// with three such entries gives 4; type 5 with the same entries gives 3. The last count is kept
// and returned when there is no mode data.
int CKChartPaneWnd::CountPanels()
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return m_nPanelCount;
    const int nFreq = pMode->GetFreq();
    int n = pMode->GetChartType(nFreq) != 5 ? 1 : 0;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
    {
        CIndicatorSetting* pEntry = pMode->GetIndicator(nFreq, i);
        if (pEntry != NULL && pEntry->GetID(1) > 0)
            ++n;
    }
    m_nPanelCount = n;
    return n;
}

// Turns a sub-chart number, counted from 1, into its entry index at the current frequency. If
// entries 1 and 3 are sub-charts, n = 1 gives 1 and n = 2 gives 3. KCHART_ENTRY_COUNT means there
// are fewer than n, so test for it before using the result as an index.
int CKChartPaneWnd::SubChartEntry(int n)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return 0;
    const int nFreq = pMode->GetFreq();
    int nCount = 0;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
    {
        if (pMode->GetIndicatorSubChart(nFreq, i))
            ++nCount;
        if (nCount == n)
            return i;
    }
    return KCHART_ENTRY_COUNT;
}

// ---------------------------------------------------------------------------------------------
// Tools

int CKChartPaneWnd::CancelTool(int)
{
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER)
        return 0;
    if (IsChartLive())
    {
        m_pChart->OnCancelMode();
        m_pChart->EndTool();
        m_pChart->Invalidate(TRUE);
        m_pChart->UpdateWindow();
    }
    if (CWnd* pHost = GetPaneHostWnd(this))
        pHost->SendMessage(WM_COMMAND, kCmdPlainTool, 0);
    return 1;
}

void CKChartPaneWnd::ActivateTool(BOOL bActive)
{
    CPaneWnd::ActivateTool(bActive);
    if (!bActive && IsChartLive())
        m_pChart->RefreshTool();
}

// Settings of another mode are ignored. ApplySettings does the work, and its result 1 asks for a
// repaint of the pane.
void CKChartPaneWnd::ApplyModeSettings(CModeData* pSettings)
{
    CKChartModeData* pNew = dynamic_cast<CKChartModeData*>(pSettings);
    CKChartModeData* pMode = GetKChartModeData();
    if (pNew == NULL || pMode == NULL)
        return;
    if (ApplySettings(pMode, pNew) == 1)
        Invalidate(FALSE);
}

// The sheet edits its own data, so the caller's copy is untouched unless the user presses OK. Font
// settings travel by a separate call in each direction; a change to one direction needs the
// matching change in the other.
BOOL CKChartPaneWnd::RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int nKind)
{
    CKChartModeData* pCopy = dynamic_cast<CKChartModeData*>(&copy);
    if (pCopy == NULL)
        return FALSE;
    CKChartModeSheet sheet(pParent);
    sheet.SetShowDefaultButtons(0);
    sheet.GetData().CopyFontSettings(*pCopy);
    sheet.GetData().Copy(*pCopy);
    sheet.ChoosePanelPages(nKind);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    pCopy->CopyFontSettings(sheet.GetData());
    pCopy->Copy(sheet.GetData());
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT CKChartPaneWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The messages handled here return directly and never reach the base class; the default branch
    // passes on the rest.
    switch (message)
    {
    case KN_NOTIFY_MESSAGE:
        return OnDataNotify(wParam, lParam);
    case QDM_OVS_NOTIFY:
        return OnLoginNotify(wParam, lParam);
    case WM_KCHART_TOOLSTATE:
        if (IsChartLive())
            m_pChart->OnInspectorMode(lParam == 1);
        return 0;
    case WM_KCHART_COLORCHANGED:
        return OnColorsChanged();
    case WM_KCHART_RELOAD:
        return OnReload();
    default:
        break;
    }
    return CSymbolPaneWnd::WindowProc(message, wParam, lParam);
}

// Steps run in a fixed order: the key takes in the notice, the pane refreshes what it derives from
// the key, the child is told, and then the quote is taken. A nonzero result from the key is what
// triggers the refresh; the child is told either way.
LRESULT CKChartPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return 0;
    const CQuoteNotice notice(wParam, lParam);
    const int nCode = notice.Kind();
    // An exchange change replaces the key before anything reads it, so the notice is then handled
    // by the new key, or dropped if none could be made.
    if (nCode == KNN_EXCHANGECHANGE)
        BindStockKey();
    const int nFreq = GetDataFreq();
    if (m_pKey == NULL)
        return 0;
    OvLog()(8, kLogTag).Write("Before Sunrise lPrice: %d\n", (int)m_pKey->GetField(48));
    const LRESULT lResult = m_pKey->OnKNSDataNotify(nCode, (LPARAM)notice.Payload());
    if (nCode == KNN_SUNRISE)
        OvLog()(8, kLogTag).Write("Surise %s%d\n", notice.Symbol(), (int)lResult);
    if (lResult != 0)
    {
        switch (nCode)
        {
        case KNN_EXCHANGESYMBOLCHANGE:
            BindStockKey();
            break;
        case KNN_SUNRISE:
            m_pKey->UpdateQuote();
            break;
        case KNN_HISTDATACHANGE:
            // History for another frequency does not touch the bars on show, so it ends here
            // without a rebuild and without telling the child.
            if (notice.Frequency() != nFreq)
                return lResult;
            break;
        case KNN_GROUPTYPECHANGE:
        case KNN_GROUPCHANGE:
            if (m_pList != NULL && !m_pList->IsUpToDate())
                LoadSymbolList();
            break;
        default:
            break;
        }
        // The rebind above may have failed and left no key.
        if (m_pKey == NULL)
            return lResult;
        RebuildLatestBars();
        if (IsChartLive())
            m_pChart->SetStockKey(m_pKey);
    }
    // A trade changed the quote: once the child has seen the changed flags, the quote is taken
    // (the child may have taken it already), and the latest bars of day and longer frequencies
    // (built from the quote) hold the trade. Ticks and minute bars are read as they are; they
    // wait for a last price (the day's first trade) only once.
    const BOOL bQuoteChanged = lResult != 0 &&
                               (nCode == KNN_SYMBOLCHANGE || nCode == KNN_TICKCHANGE || nCode == KNN_SYMBOLTICKLISTCHANGE) &&
                               m_pKey != NULL && m_pKey->IsQuoteUpdated();
    // Read before the child is called, since the child may take the quote itself and the earlier
    // last price would then be lost.
    const INT32 nOldLast = bQuoteChanged ? m_pKey->GetField(48) : 0;
    if (m_pKey != NULL && IsChartLive())
        m_pChart->OnDataNotify(notice, lResult != 0);
    if (bQuoteChanged && m_pKey != NULL)
    {
        if (m_pKey->IsQuoteUpdated())
            m_pKey->UpdateQuote();
        const INT32 nLast = m_pKey->GetField(48);
        // True when the price goes from missing or not positive to a real one. From 0 to 1250
        // counts; from 1250 to 1255 does not, so on a minute chart the second trade causes no
        // further rebuild below.
        const BOOL bFirstTrade = (nOldLast == OVSTOCK_NOVALUE || nOldLast <= 0) && nLast != OVSTOCK_NOVALUE && nLast > 0;
        if (nFreq >= KCHART_FREQ_DAY || bFirstTrade)
            RebuildLatestBars();
    }
    return lResult;
}

// Reads the fields with memcpy because the record is a raw byte block with no promised alignment.
// With wParam 0 the block starts with one 32-bit value for the child; with wParam 3 it is a record
// whose kind decides who gets it; other values are ignored.
LRESULT CKChartPaneWnd::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
        return 0;
    const BYTE* pRecord = reinterpret_cast<const BYTE*>(lParam);
    if (wParam == 0)
    {
        INT32 nValue = 0;
        memcpy(&nValue, pRecord, sizeof(nValue));
        if (IsChartLive())
            m_pChart->OnServiceNotify(nValue);
        return 0;
    }
    if (wParam != 3)
        return 0;
    INT32 nKind = 0;
    memcpy(&nKind, pRecord + kNotifyRecordKind, sizeof(nKind));
    if (nKind == 4)
        ReloadOutdatedList();
    else if (nKind == 15 && IsChartLive())
        m_pChart->SendMessage(WM_OVK_TOOLDATACHANGED, (WPARAM)(pRecord + kNotifyRecordText), 0);
    return 0;
}

// Returns 1 only if the pane ends up with a list that has symbols. The reference is stored first
// because LoadSymbolList reads the watch list back from the mode data.
LRESULT CKChartPaneWnd::OnTakeList(WPARAM wParam)
{
    CKChartModeData* pMode = GetKChartModeData();
    const CSymbolListRef* pRef = reinterpret_cast<const CSymbolListRef*>(wParam);
    if (pMode == NULL || pRef == NULL || pRef->m_nType == 3)
        return 0;
    StoreWatchList(pRef);
    LoadSymbolList();
    MarkPageModified(1);
    if (m_pList == NULL || m_pList->GetCount() <= 0)
        return 0;
    if (IsChartLive())
        m_pChart->OnWatchListChange();
    return 1;
}

LRESULT CKChartPaneWnd::OnColorsChanged()
{
    if (IsChartLive())
        m_pChart->Redraw();
    const int nStyle = ScrollColorStyle();
    if (m_hScroll.m_hWnd != NULL)
        m_hScroll.ColorSetChange(nStyle);
    if (m_vScroll.m_hWnd != NULL)
        m_vScroll.ColorSetChange(nStyle);
    return 0;
}

LRESULT CKChartPaneWnd::OnReload()
{
    if (m_pKey == NULL)
        return 0;
    // The buffer is cleared before it is filled again, and both calls must name the same data. The
    // latest bars follow, as they depend on the refreshed quote, and the child reloads last.
    m_pKey->ClearBuffer(13);
    m_pKey->UpdateQuote();
    m_pKey->UpdateData(13);
    RebuildLatestBars();
    if (IsChartLive())
        m_pChart->ReloadData();
    return 0;
}

void CKChartPaneWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The flag is tested as well, so a timer message already queued when rotation was switched off
    // does not step the symbol.
    if (nIDEvent == kTimerSymbols && m_nRotateSymbols)
        SendMessage(WM_COMMAND, kCmdNextSymbol, 0);
    CPaneWnd::OnTimer(nIDEvent);
}

void CKChartPaneWnd::OnKillFocus(CWnd* pNewWnd)
{
    CPaneWnd::OnKillFocus(pNewWnd);
    // A drag cannot finish properly once the focus has gone, so a child with a capture in progress
    // drops it along with its tool.
    if (IsChartLive() && m_pChart->m_nCapture)
    {
        m_pChart->OnCancelMode();
        m_pChart->EndTool();
        m_pChart->Invalidate(TRUE);
    }
}

// The bars are children of the pane, so their messages arrive here. The child does the scrolling
// and sets the bar through the pane's scroll services.
void CKChartPaneWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (IsChartLive())
        m_pChart->OnHScroll(nSBCode, nPos, pScrollBar);
}

void CKChartPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (IsChartLive())
        m_pChart->OnVScroll(nSBCode, nPos, pScrollBar);
}

void CKChartPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // Minimised or zero-sized windows are skipped, because the layout would subtract bar sizes
    // from nothing and give the child negative extents.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !IsInitialised() || !IsChartLive())
        return;
    LayoutControls();
}

// ---------------------------------------------------------------------------------------------
// Painting and output

BOOL CKChartPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased so that Windows does not fill it first, which would
    // flicker; OnPaint covers the pane when there is no child.
    return TRUE;
}

void CKChartPaneWnd::OnPaint()
{
    // Constructed before the early return because it validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    // Without a child the pane shows its background; the child paints itself.
    if (IsChartLive())
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(rcClient, pColors != NULL ? pColors->m_colors[kColorBG] : 0);
}

void CKChartPaneWnd::Draw(CDC*)
{
}

// Composes the chart, bars and buttons into one picture, each drawn at its own origin. It returns
// 0 only for a NULL device context.
int CKChartPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC* pTarget = SharedBackBuffer().GetDC(rcClient.Width(), rcClient.Height(), TRUE);
    if (pTarget == NULL)
        pTarget = pDC;
    else
        nScale = 1;
    CColorSet* pColors = GetFrameColorSet(this);
    pTarget->FillSolidRect(rcClient, pColors != NULL ? pColors->m_colors[kColorBG] : 0);
    auto placeOf = [this](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        return rc;
    };
    if (IsChartLive())
    {
        const CRect rc = placeOf(*m_pChart);
        // Moving the origin lets the child draw from its own 0,0. The old origin is restored after
        // each part, or the next offset would start from the wrong state.
        const CPoint ptOld = pTarget->SetViewportOrg(rc.left * nScale, rc.top * nScale);
        m_pChart->PrintTo(pTarget, 0);
        pTarget->SetViewportOrg(ptOld);
    }
    CFlatScrollbar* bars[2] = {&m_hScroll, &m_vScroll};
    for (CFlatScrollbar* pBar : bars)
    {
        if (pBar->m_hWnd == NULL)
            continue;
        const CRect rc = placeOf(*pBar);
        if (rc.IsRectEmpty())
            continue;
        const CPoint ptOld = pTarget->SetViewportOrg(rc.left * nScale, rc.top * nScale);
        pBar->Printing(pTarget);
        pTarget->SetViewportOrg(ptOld);
    }
    for (int i = 0; i < 4; ++i)
    {
        if (m_buttons[i].m_hWnd == NULL)
            continue;
        const CRect rc = placeOf(m_buttons[i]);
        const CPoint ptOld = pTarget->SetViewportOrg(rc.left * nScale, rc.top * nScale);
        m_buttons[i].Printing(pTarget, kButtonBitmap, 16, 16, kButtonImages[i]);
        pTarget->SetViewportOrg(ptOld);
    }
    // The buffer is shared by the chart panes, so its picture must be copied out before returning.
    // If no buffer was available, the drawing already went straight to pDC and nothing is left to
    // copy.
    if (pTarget != pDC)
        BlitRect(pDC, pTarget, 0, 0, rcClient.Width(), rcClient.Height(),
                 pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY);
    return 1;
}
