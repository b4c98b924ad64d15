// CViewStrategyDeal: legs, their commands, the batch send and the analysis panes.
#include "ViewStrategyDeal.h"

#include <KNProxyApi.h>
#include <Order.h>
#include <OvtPicker.h>
#include <StockMgr2.h>
#include <XTPCommandBars.h>
#include <XTPDockingPaneManager.h>
#include <XTPDockingPanePaintManager.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <afxpriv.h>

#include <cstdlib>
#include <memory>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OvtView.h"
#include "ReportRecordItems.h"
#include "StockTradeRec.h"
#include "StrategyAnalysisDlg.h"
#include "StrategySummaryDlg.h"
#include "ViewGridOrders.h"
#include "ViewTrade.h"

IMPLEMENT_DYNCREATE(CViewStrategyDeal, CViewTitleReport)

BEGIN_MESSAGE_MAP(CViewStrategyDeal, CViewTitleReport)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(IDC_SD_ADDOPTION, IDC_SD_MARKET, OnCommandButton)
    ON_COMMAND_RANGE(IDC_SD_ROD, IDC_SD_FOK, OnTimeInForce)
    ON_COMMAND_RANGE(IDC_SD_SELECTALL, IDC_SD_SEND, OnCommandButton)
    ON_MESSAGE(XTPWM_DOCKINGPANE_NOTIFY, OnPaneNotify)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnQuoteNotify)
    ON_NOTIFY(OVT_NM_BUTTONCLICK, IDC_VIEW_GRID, OnGridButton)
    ON_NOTIFY(OVT_NM_CHOICECHANGED, IDC_VIEW_GRID, OnGridChoice)
    ON_NOTIFY(XTP_NM_REPORT_VALUECHANGED, IDC_VIEW_GRID, OnGridValueChanged)
    ON_NOTIFY(NM_KEYDOWN, IDC_VIEW_GRID, OnGridKeyDown)
    ON_NOTIFY(NM_CLICK, IDC_VIEW_GRID, OnGridClick)
END_MESSAGE_MAP()

namespace {

// String resource ids. kAskDelete serves both the batch deletion and the delete button in a row;
// kNoChecked serves deletion and sending.
const UINT kTitle = 37336;
const UINT kAskDelete = 38130;
const UINT kNoChecked = 38131;
const UINT kNoSide = 38132;

// Captions of the thirteen buttons, 1101 to 1113.
const char* const kButtonTexts[13] = {"加入選擇權", "加入期貨", "履約價上一檔", "履約價下一檔", "部位倍數",
                                      "全部買賣價", "全部市價",   "ROD",          "IOC",          "FOK",
                                      "全部選取",   "刪除選取",   "確認送出"};

// The legs' columns: class, item, caption, width, icon, sortable, alignment, editable.
const VIEW_GRID_COLUMN kColumns[10] = {
    {RUNTIME_CLASS(COvtRepColCheck), 0, 38120, 36, 0, 1, 0, TRUE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 1, 38121, 38, -1, 0, 1, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColBS), 2, 38122, 100, -1, 1, 0, TRUE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 3, 38123, 180, -1, 1, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 4, 38124, 64, -1, 0, 1, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 5, 38125, 64, -1, 1, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColVol), 6, 38126, 110, 10, 1, 0, TRUE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColPrice), 7, 38127, 204, 10, 1, 0, TRUE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 8, 38128, 60, -1, 0, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtRepColOT), 9, 38129, 60, -1, 1, 0, TRUE, TRUE, TRUE},
};

// Null for a null row or a row of another class, so the helpers built on it need no check of their
// own.
CStockTradeRec* LegOf(CXTPReportRecord* pRow)
{
    return DYNAMIC_DOWNCAST(CStockTradeRec, pRow);
}

COrder* OrderOf(CXTPReportRecord* pRow)
{
    CStockTradeRec* pRec = LegOf(pRow);
    return pRec != NULL ? pRec->GetOrder() : NULL;
}

// The three cell helpers test the item count first, because a row may hold fewer items than the
// column asked for, and then the class. Callers must expect null.
COvtRecItemComboSpinRadio* PriceCell(CXTPReportRecord* pRow)
{
    return pRow != NULL && pRow->GetItemCount() > SD_ITEM_PRICE
               ? DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pRow->GetItem(SD_ITEM_PRICE))
               : NULL;
}

COvtRecItemComboSpin* VolumeCell(CXTPReportRecord* pRow)
{
    return pRow != NULL && pRow->GetItemCount() > SD_ITEM_VOLUME
               ? DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pRow->GetItem(SD_ITEM_VOLUME))
               : NULL;
}

COvtRecItemComboTIF* ConditionCell(CXTPReportRecord* pRow)
{
    return pRow != NULL && pRow->GetItemCount() > SD_ITEM_CONDITION
               ? DYNAMIC_DOWNCAST(COvtRecItemComboTIF, pRow->GetItem(SD_ITEM_CONDITION))
               : NULL;
}

// The current price of a symbol (pooled for the look-up when it is not yet).
double PriceNow(LPCTSTR pszSymbol)
{
    // The return value of AddPoolStockKey tells whether this call put the symbol in the pool. Only
    // then is it taken out again, so a symbol that a leg already uses stays subscribed.
    CStockMgr2& pool = StockMgr();
    const BOOL bPooled = pool.AddPoolStockKey(pszSymbol);
    const double d = pool.GetPriceNow(pool.GetPoolStockKey(pszSymbol), NULL, pszSymbol);
    if (bPooled)
        pool.DelPoolStockKey(pszSymbol);
    return d;
}

// A one-lot leg of the symbol picked in the symbol dialog (nKind 1 futures, 2 options) at its
// current price; NULL when none was picked.
COrder* PickLeg(CWnd* pParent, int nKind, int nDealKind)
{
    // The caller owns the order returned. Open/close and the time condition are not set here:
    // AddOptionLeg fills them in, AddFuturesLeg keeps what the COrder constructor gave.
    CString strSymbol, strName;
    char cSide = 'N';
    if (StrategyGetSymbol(nKind, 1, pParent, strSymbol, strName, cSide) != 1)
        return NULL;
    COrder* pOrder = new COrder;
    // The leg flag is set wherever this view creates an order: here, in AddPacks and when loading
    // saved legs.
    pOrder->bFlags2 |= ORDER_OPT2_LEG;
    pOrder->nDealKind = nDealKind;
    pOrder->strSymbolID = strSymbol;
    pOrder->strSymbolName = strName;
    pOrder->cSide = cSide;
    pOrder->nVolume = 1;
    pOrder->dPrice = PriceNow(strSymbol);
    return pOrder;
}

// The hidden frame manager of this thread (the gallery's site).
CFrameWnd* FindFrameMgr()
{
    // Walks the top-level windows of the frame manager's class and stops at the first one of the
    // calling thread. The thread must match because MFC keeps its window maps per thread;
    // FromHandlePermanent then returns the existing object or null, not a temporary one.
    const CString strClass = GetFrameMgrClassName();
    for (HWND h = ::FindWindowEx(NULL, NULL, strClass, NULL); h != NULL; h = ::FindWindowEx(NULL, h, strClass, NULL))
    {
        if (::GetWindowThreadProcessId(h, NULL) == ::GetCurrentThreadId())
            return DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(h));
    }
    return NULL;
}

} // namespace

CViewStrategyDeal::CViewStrategyDeal()
    : CViewTitleReport(IDD_VIEW_STRATEGYDEAL), m_pPanes(NULL), m_pSummary(NULL), m_pAnalysis(NULL)
{
    // Static because m_rowButtons, which is passed on to the rows, keeps only the address. The one
    // button description is therefore shared by the instances of this view.
    static OVT_REC_BUTTON s_delete = {ID_SD_ROW_DELETE, 5, 1, 0, CRect()};
    m_rowButtons.Add(&s_delete);
}

// OnDestroy has already deleted the two panels and set their pointers to null, so these deletes
// matter for a view whose window never got that far. The pane manager is deleted only here.
CViewStrategyDeal::~CViewStrategyDeal()
{
    delete m_pPanes;
    delete m_pSummary;
    delete m_pAnalysis;
}

void CViewStrategyDeal::SetViewData(int nCode)
{
    CViewTitleReport::SetViewData(nCode);
    CString str;
    str.LoadString(kTitle);
    SetTitle(str);
}

// Places the command buttons by hand in two rows, 88 pixels from one button to the next. The
// captions are found by id, so kButtonTexts must keep the order of the ids.
void CViewStrategyDeal::CreateTitleControls()
{
    CFont* pFont = CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    // Two rows of commands right of the account list; 1104 is the title line's query button.
    const int x0 = 214, w = 84, h = 24;
    const UINT row1[] = {IDC_SD_SELECTALL, IDC_SD_DELETE, IDC_SD_ADDOPTION, IDC_SD_ADDFUTURES, IDC_SD_STRIKEUP,
                         IDC_SD_STRIKEDOWN, IDC_SD_MULTIPLY};
    const UINT row2[] = {IDC_SD_BIDASK, IDC_SD_MARKET, IDC_SD_ROD, IDC_SD_IOC, IDC_SD_FOK};
    auto make = [&](UINT nId, int x, int y, int cx) {
        // The strike-down id belongs to the m_btnQuery member and not to GetButton. OnCreate makes
        // the same distinction, and both places must change together.
        CXTButton& btn = nId == IDC_SD_STRIKEDOWN ? m_btnQuery : GetButton(nId);
        // A button that already has a window is left alone, so a repeated call creates nothing
        // twice. The caption index is the distance from the first id: 1104 - 1101 = 3 gives the
        // strike-down text.
        if (btn.GetSafeHwnd() == NULL &&
            btn.CreateEx(0, "BUTTON", kButtonTexts[nId - IDC_SD_ADDOPTION], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                         CRect(x, y, x + cx, y + h), this, nId))
            btn.SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);
    };
    // Button i starts at 214 + 88i: the first at 214, the seventh at 742.
    for (int i = 0; i < 7; ++i)
        make(row1[i], x0 + i * (w + 4), 33, w);
    for (int i = 0; i < 5; ++i)
        make(row2[i], x0 + i * (w + 4), 61, i < 2 ? w : w);
    // The send button starts at 214 + 528 + 24 = 766, four pixels after the keep box, which spans
    // 654 to 762.
    make(IDC_SD_SEND, x0 + 6 * (w + 4) + 24, 61, w);
    if (m_wndKeep.GetSafeHwnd() == NULL &&
        m_wndKeep.CreateEx(0, "BUTTON", "送出後保留委託", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                           CRect(x0 + 5 * (w + 4), 63, x0 + 6 * (w + 4) + 20, 83), this, IDC_SD_KEEP))
        m_wndKeep.SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);
    // The status lines go on the title line; the placeholder under the commands.
    CViewTitleBase::CreateTitleControls();
    if (m_wndAccount.GetSafeHwnd() != NULL)
        m_wndAccount.MoveWindow(320, 6, 300, 22, FALSE);
    if (m_wndTime.GetSafeHwnd() != NULL)
        m_wndTime.MoveWindow(630, 8, 300, 18, FALSE);
    // The top edge of the placeholder, 92, decides where the grid begins: OnInitialUpdate reads
    // its rectangle and then destroys it. The second row of buttons ends at 85.
    if (CWnd* pPlace = GetDlgItem(IDC_VIEW_GRID_PLACE))
        pPlace->MoveWindow(0, 92, 600, 2, FALSE);
}

int CViewStrategyDeal::OnCreate(LPCREATESTRUCT lpcs)
{
    // Clipping the children keeps the gradient of PaintBackground from being drawn over the
    // buttons, the grid and the panes.
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (CViewTitleReport::OnCreate(lpcs) == -1)
        return -1;
    for (UINT nId = IDC_SD_ADDOPTION; nId <= IDC_SD_SEND; ++nId)
    {
        CXTButton& btn = nId == IDC_SD_STRIKEDOWN ? m_btnQuery : GetButton(nId);
        if (btn.GetSafeHwnd() != NULL)
            btn.SetXButtonStyle(0x1010, FALSE);
    }
    // Returning -1 makes the creation of the window fail, since the leg methods count on the
    // columns being there.
    if (!BuildColumns())
        return -1;
    // From here on quotes reach OnQuoteNotify. OnDestroy takes the view off the list again.
    StockMgr().AddNotifyWnd(this);
    return 0;
}

// Sets up the columns and then the choices of those edited through a list. The number beside a
// caption is the value stored in the order, so it must agree with the values tested in the
// handlers below.
BOOL CViewStrategyDeal::BuildColumns()
{
    if (!SetupColumns(kColumns, 10))
        return FALSE;
    CXTPReportColumns* pColumns = m_pGrid->GetColumns();
    if (COvtReportCol* pVol = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(SD_ITEM_VOLUME)))
        pVol->SetPicker(new COvtVolPicker(m_pGrid, 2, 1));
    if (COvtReportCol* pPrice = DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(SD_ITEM_PRICE)))
    {
        pPrice->SetPicker(new COvtPricePicker2(m_pGrid, 2));
        CXTPReportRecordItemEditOptions* pOptions = pPrice->GetEditOptions();
        // The old choices go first, leaving 0 and 4, the same two price types that SetAllPrices
        // writes and OnGridChoice tests.
        pOptions->GetConstraints()->RemoveAll();
        pOptions->AddConstraint(LoadAppString(37225), 0);
        pOptions->AddConstraint(LoadAppString(37229), 4);
    }
    if (CXTPReportColumn* pOC = pColumns->Find(SD_ITEM_OPENCLOSE))
    {
        pOC->GetEditOptions()->AddConstraint(LoadAppString(37276), 0);
        pOC->GetEditOptions()->AddConstraint(LoadAppString(37277), 1);
    }
    // The condition list starts out for price type 0, which offers all three conditions.
    SetConditionChoices(DYNAMIC_DOWNCAST(COvtReportCol, pColumns->Find(SD_ITEM_CONDITION)), 0);
    return TRUE;
}

// Fills the list of the whole column, not of one cell. Rows with different price types share it,
// so it has to be filled again for the row about to be edited; OnGridClick and OnGridChoice do
// that.
void CViewStrategyDeal::SetConditionChoices(COvtReportCol* pColumn, int nPriceKind)
{
    if (pColumn == NULL || pColumn->GetEditOptions() == NULL)
        return;
    CXTPReportRecordItemEditOptions* pOptions = pColumn->GetEditOptions();
    pOptions->GetConstraints()->RemoveAll();
    // 'R' is offered for price type 0 only. For type 4 the list holds just 'F' and 'I'.
    if (nPriceKind == 0)
        pOptions->AddConstraint(LoadAppString(37279), 'R');
    pOptions->AddConstraint(LoadAppString(37282), 'F');
    pOptions->AddConstraint(LoadAppString(37283), 'I');
}

BOOL CViewStrategyDeal::IsAccountAccepted(const CAccountInfo* pAccount)
{
    return ViewAccountOfKind(pAccount, 2);
}

// Does its work once: the placeholder is destroyed below, so a later call stops at the null test.
// An empty client area also stops it, before anything has been used up, and a later call can still
// do the work.
void CViewStrategyDeal::OnInitialUpdate()
{
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    if (rc.IsRectEmpty())
        return;
    CViewTitleBase::OnInitialUpdate();
    CWnd* pPlace = GetDlgItem(IDC_VIEW_GRID_PLACE);
    if (pPlace == NULL)
        return;
    CRect rcPlace;
    pPlace->GetWindowRect(&rcPlace);
    ScreenToClient(&rcPlace);
    if (m_pPanes == NULL)
    {
        m_pPanes = new CXTPDockingPaneManager;
        m_pPanes->InstallDockingPanes(this);
        m_pPanes->SetTheme(new CXTPDockingPaneOffice2003Theme);
        // With a free area of 900 by 600, pane 1 asks for 300 by 300 at the bottom and pane 2 for
        // 600 by 300 to its right. The upper half is left to the grid.
        const int W = rc.Width(), H = rc.Height();
        CXTPDockingPane* p1 = m_pPanes->CreatePane(1, CRect(0, 0, W / 3, H / 2), xtpPaneDockBottom);
        CXTPDockingPane* p2 = p1 != NULL ? m_pPanes->CreatePane(2, CRect(0, 0, 2 * W / 3, H / 2), xtpPaneDockRight) : NULL;
        if (p2 != NULL)
            m_pPanes->DockPane(p2, xtpPaneDockRight, p1);
        if (p1 != NULL)
        {
            p1->SetOptions(15);
            p1->SetMinTrackSize(CSize(160, 64));
            p1->SetMaxTrackSize(CSize(640, 3 * H / 4));
        }
        if (p2 != NULL)
        {
            p2->SetOptions(15);
            p2->SetMinTrackSize(CSize(240, 64));
            p2->SetMaxTrackSize(CSize(1024, 3 * H / 4));
        }
        // Showing the panes is what brings up their panels: the notification arrives in
        // OnPaneNotify, which creates and attaches them.
        m_pPanes->ShowPane(1, FALSE);
        m_pPanes->ShowPane(2, FALSE);
    }
    pPlace->DestroyWindow();
    // Only position and width count here; the height of 0 is replaced by LayoutGrid, which knows
    // what the panes leave free.
    m_pGrid->SetWindowPos(NULL, rcPlace.left, rcPlace.top, rc.Width() - rcPlace.left, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcClient;
    GetClientRect(&rcClient);
    LayoutGrid(rcClient.Width(), rcClient.Height());
    // The two panels refer to each other, so they are joined only after both had their chance to
    // be created. Either pointer may still be null if a creation failed.
    if (m_pAnalysis != NULL)
        m_pAnalysis->SetSummary(m_pSummary);
    if (m_pSummary != NULL)
        m_pSummary->SetTarget(m_pAnalysis);
    // Legs loaded from the saved state join the analysis now.
    if (m_pAnalysis != NULL)
    {
        // AddLegRow skips the analysis while there is none, so the legs that were in the grid
        // before it existed are handed over in one go.
        for (int i = 0; i < GetLegCount(); ++i)
            m_pAnalysis->AddLeg(GetLegOrder(i));
    }
}

// Creates a panel the first time its pane is shown and attaches it. The result 1 marks the
// notification as handled, also when the creation failed.
LRESULT CViewStrategyDeal::OnPaneNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == XTP_DPN_SHOWWINDOW)
    {
        CXTPDockingPane* pPane = (CXTPDockingPane*)lParam;
        // A panel being created may have its pane shown again before it is attached.
        if (pPane == NULL || m_bCreatingPanel || (pPane->GetChild() != NULL && pPane->GetChild()->GetSafeHwnd() != NULL))
            return 1;
        // The flag is cleared by a destructor, so the early returns and an exception reset it too.
        // If it stayed set, no panel could be created any more.
        struct CCreating
        {
            BOOL& b;
            explicit CCreating(BOOL& flag) : b(flag) { b = TRUE; }
            ~CCreating() { b = FALSE; }
        } creating(m_bCreatingPanel);
        try
        {
            if (pPane->GetID() == 1)
            {
                if (m_pSummary == NULL)
                    m_pSummary = new CStrategySummaryDlg;
                // When Create fails, the object is kept without a window. The next time the pane
                // is shown, the same object is tried again.
                if (m_pSummary->GetSafeHwnd() == NULL && !m_pSummary->Create(IDD_STRATEGY_SUMMARY, this))
                    return 1;
                pPane->Attach(m_pSummary);
            }
            else if (pPane->GetID() == 2)
            {
                if (m_pAnalysis == NULL)
                    m_pAnalysis = new CStrategyAnalysisDlg;
                if (m_pAnalysis->GetSafeHwnd() == NULL && !m_pAnalysis->Create(IDD_STRATEGY_ANALYSIS, this))
                    return 1;
                pPane->Attach(m_pAnalysis);
            }
        }
        catch (CException* e)
        {
            e->Delete();
        }
        return 1;
    }
    if (wParam == XTP_DPN_ACTION)
    {
        // The panes stay where they are.
        if (XTP_DOCKINGPANE_ACTION* pAction = (XTP_DOCKINGPANE_ACTION*)lParam)
            pAction->bCancel = TRUE;
        return 1;
    }
    return 0;
}

// The idle message lets the pane manager bring its layout up to date while no other input is
// waiting.
LRESULT CViewStrategyDeal::OnKickIdle(WPARAM, LPARAM)
{
    if (m_pPanes != NULL)
        m_pPanes->RecalcSiteLayout();
    return 0;
}

// Gives the grid the height left between its own top edge and whatever lies below it. The footer
// is taken off first, then the docked panes share the remaining area.
void CViewStrategyDeal::LayoutGrid(int cx, int cy)
{
    if (m_pGrid->GetSafeHwnd() == NULL)
        return;
    CRect rc(0, 0, cx, cy);
    ExcludeFooter(rc);
    if (m_pPanes != NULL)
    {
        // The panes work on a copy, of which only the bottom edge is used; the grid keeps its left
        // edge and reaches to the right side of the client area.
        CRect rcWork = rc;
        m_pPanes->LayoutDockedPanes(rcWork);
        rc.bottom = rcWork.bottom;
    }
    CRect rcGrid;
    m_pGrid->GetWindowRect(&rcGrid);
    ScreenToClient(&rcGrid);
    // With the grid's top at 92 and a bottom of 400 the height is 308. If the panes leave less
    // than 92, the difference is negative and the grid gets height 0.
    const int cyGrid = rc.bottom - rcGrid.top;
    m_pGrid->SetWindowPos(NULL, rcGrid.left, rcGrid.top, cx - rcGrid.left, cyGrid > 0 ? cyGrid : 0,
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewStrategyDeal::OnSize(UINT nType, int cx, int cy)
{
    CViewBase::OnSize(nType, cx, cy);
    // A minimised window reports a size of zero. Keeping the old layout then spares the grid and
    // the panes from being squeezed to nothing.
    if (cx == 0 || cy == 0 || m_pGrid->GetSafeHwnd() == NULL)
        return;
    LayoutGrid(cx, cy);
}

void CViewStrategyDeal::PaintBackground(CDC* pDC)
{
    // The whole client area in the trading gradient, panes and grid paint over it.
    CRect rc;
    GetClientRect(&rc);
    // Zeroing the array also sets the alpha fields, which are not filled in below.
    TRIVERTEX v[2] = {};
    const COLORREF c1 = GetColor(6), c2 = GetColor(4);
    v[0].x = rc.left;
    v[0].y = rc.top;
    // Vertex colours have 16 bits per channel, so the 8-bit value moves to the high byte: 0xC0
    // becomes 0xC000.
    v[0].Red = (COLOR16)(GetRValue(c1) << 8);
    v[0].Green = (COLOR16)(GetGValue(c1) << 8);
    v[0].Blue = (COLOR16)(GetBValue(c1) << 8);
    v[1].x = rc.right;
    v[1].y = rc.bottom;
    v[1].Red = (COLOR16)(GetRValue(c2) << 8);
    v[1].Green = (COLOR16)(GetGValue(c2) << 8);
    v[1].Blue = (COLOR16)(GetBValue(c2) << 8);
    // Vertex 0 is the upper left corner and vertex 1 the lower right; the vertical mode runs from
    // the first colour at the top to the second at the bottom.
    GRADIENT_RECT r = {0, 1};
    ::GradientFill(pDC->GetSafeHdc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V);
}

// The order matters. Quotes are stopped first, so none arrives during the clean-up, then the
// panels go, then the panes and the legs. The base class comes last, while the grid window is
// still there for RemoveAllLegs.
void CViewStrategyDeal::OnDestroy()
{
    StockMgr().RemoveNotifyWnd(this);
    if (m_pAnalysis != NULL)
    {
        // The links between the panels are cut before either is deleted, so neither is left
        // holding a pointer to a dead window.
        m_pAnalysis->SetSummary(NULL);
        if (m_pAnalysis->GetSafeHwnd() != NULL)
            m_pAnalysis->DestroyWindow();
        delete m_pAnalysis;
        // With the pointer null, RemoveLeg below no longer reports the legs to the analysis.
        m_pAnalysis = NULL;
    }
    if (m_pSummary != NULL)
    {
        m_pSummary->SetTarget(NULL);
        if (m_pSummary->GetSafeHwnd() != NULL)
            m_pSummary->DestroyWindow();
        delete m_pSummary;
        m_pSummary = NULL;
    }
    // This only closes the panes; the manager object itself lives until the destructor.
    if (m_pPanes != NULL)
        m_pPanes->DestroyAll();
    RemoveAllLegs();
    CViewTitleReport::OnDestroy();
}

// ---- legs

int CViewStrategyDeal::GetLegCount() const
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    return pRecords != NULL ? pRecords->GetCount() : 0;
}

// An index outside the list gives null, which the callers pass on through OrderOf without a test.
CXTPReportRecord* CViewStrategyDeal::GetLegRow(int nRow) const
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    return pRecords != NULL && nRow >= 0 && nRow < pRecords->GetCount() ? pRecords->GetAt(nRow) : NULL;
}

COrder* CViewStrategyDeal::GetLegOrder(int nRow) const
{
    return OrderOf(GetLegRow(nRow));
}

BOOL CViewStrategyDeal::IsKeepAfterSend() const
{
    return m_wndKeep.GetSafeHwnd() != NULL && m_wndKeep.GetCheck() == BST_CHECKED;
}

// Takes ownership of pOrder. A leg has to be known in three places: its row in the grid, its
// symbol in the quote pool and its entry in the analysis. RemoveLeg undoes all three. The grid is
// not refreshed here, so that callers adding several legs call Populate once.
CXTPReportRecord* CViewStrategyDeal::AddLegRow(COrder* pOrder)
{
    // The guard frees the order if building the row throws. Once the row exists it holds the
    // order, and the guard lets go.
    std::unique_ptr<COrder> order(pOrder);
    CStockTradeRec* pRow = new CStockTradeRec(1, &m_rowButtons, order.get());
    order.release();
    m_pGrid->AddRecord(pRow);
    // The row is in the grid by now, so the price column update in SubscribeSymbol can find it.
    SubscribeSymbol(pOrder->strSymbolID);
    if (m_pAnalysis != NULL)
        m_pAnalysis->AddLeg(pOrder);
    return pRow;
}

// The counterpart of the DelPoolStockKey calls in RemoveLeg and ChangeProduct. A null or empty
// symbol is ignored.
void CViewStrategyDeal::SubscribeSymbol(LPCTSTR pszSymbol)
{
    if (pszSymbol == NULL || *pszSymbol == 0)
        return;
    CStockMgr2& pool = StockMgr();
    pool.AddPoolStockKey(pszSymbol);
    if (CStockKey* pKey = pool.GetPoolStockKey(pszSymbol))
    {
        pKey->UpdateDBData(2);
        pKey->AddTickID(21);
    }
    // Runs even when the pool returned no key, and fills the column from here instead of leaving
    // it to the next quote.
    UpdatePriceColumn(pszSymbol, SD_ITEM_PRICENOW);
}

// FALSE means that the dialog was left without a choice, and nothing has changed. Otherwise the
// order belongs to the row after AddLegRow.
BOOL CViewStrategyDeal::AddOptionLeg()
{
    COrder* pOrder = PickLeg(this, 2, KR_DEAL_OPTION);
    if (pOrder == NULL)
        return FALSE;
    // An option leg starts with open/close 0 and condition 'I', the same values that AddPacks
    // gives it.
    pOrder->nOpenClose = 0;
    pOrder->nTimeInForce = 'I';
    AddLegRow(pOrder);
    m_pGrid->Populate();
    return TRUE;
}

BOOL CViewStrategyDeal::AddFuturesLeg()
{
    COrder* pOrder = PickLeg(this, 1, KR_DEAL_FUTURES);
    if (pOrder == NULL)
        return FALSE;
    AddLegRow(pOrder);
    m_pGrid->Populate();
    return TRUE;
}

// Turns the legs of the packs into rows of one lot. The vector stays with the caller, because each
// leg is copied into a new order. The result is 0 only for a null vector; 1 does not promise that
// a row was added.
int CViewStrategyDeal::AddPacks(CStrategyPackVector* pPacks)
{
    if (pPacks == NULL)
        return 0;
    for (INT_PTR p = 0; p < pPacks->GetSize(); ++p)
    {
        const CStrategyPack* pPack = pPacks->GetAt(p);
        if (pPack == NULL)
            continue;
        for (int i = 0; i < pPack->GetLegCount(); ++i)
        {
            const CSymbolInfoFutOpt* pInfo = pPack->GetLeg(i);
            if (pInfo == NULL)
                continue;
            // The try block surrounds a single leg, so a failure costs that leg and the loop goes
            // on with the next.
            try
            {
                const BOOL bOption = pInfo->m_nKind == FUTOPT_KIND_OPTION;
                COrder* pOrder = new COrder;
                pOrder->bFlags2 |= ORDER_OPT2_LEG;
                pOrder->nDealKind = bOption ? KR_DEAL_OPTION : KR_DEAL_FUTURES;
                pOrder->strSymbolID = pInfo->m_strSymbol;
                pOrder->strSymbolName = pInfo->m_strName;
                pOrder->cSide = (char)pPack->GetAction(i);
                pOrder->nVolume = 1;
                pOrder->dPrice = PriceNow(pInfo->m_strSymbol);
                // Options get open/close 0 and condition 'I', futures get 3 and a blank.
                pOrder->nOpenClose = bOption ? 0 : 3;
                pOrder->nTimeInForce = bOption ? 'I' : ' ';
                AddLegRow(pOrder);
            }
            catch (CException* e)
            {
                e->Delete();   // that leg is skipped
            }
            catch (std::exception&)
            {
            }
        }
    }
    m_pGrid->Populate();
    return 1;
}

// Removes one row and what hangs on it, without refreshing the grid; the callers call Populate
// when they are done. The row's COrder is deleted here, so pointers to it are dead afterwards.
BOOL CViewStrategyDeal::RemoveLeg(CXTPReportRecord* pRow)
{
    if (pRow == NULL)
        return FALSE;
    CStockTradeRec* pRec = LegOf(pRow);
    // The order is detached first, so the row no longer holds it when it is deleted below.
    COrder* pOrder = pRec != NULL ? pRec->DetachOrder() : NULL;
    if (pOrder != NULL)
    {
        // The analysis is told while the order still exists, because it gets the pointer itself.
        if (m_pAnalysis != NULL)
            m_pAnalysis->RemoveLeg(pOrder);
        StockMgr().DelPoolStockKey(pOrder->strSymbolID);
        delete pOrder;
    }
    // An editor that is still open is closed before its row disappears.
    if (m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->EditItem(NULL);
    m_pGrid->RemoveRecordEx(pRow, FALSE);
    return TRUE;
}

void CViewStrategyDeal::RemoveAllLegs()
{
    // Going from the last row to the first spares the remaining rows from moving up on each step.
    while (GetLegCount() > 0)
        RemoveLeg(GetLegRow(GetLegCount() - 1));
    m_pGrid->GetRecords()->RemoveAll();
    if (m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->Populate();
}

// The question comes before the checks, so it is asked even with no rows or none ticked. A yes
// with nothing ticked then leads to the message kNoChecked.
void CViewStrategyDeal::DeleteChecked()
{
    CString strAsk;
    strAsk.LoadString(kAskDelete);
    if (ShowTopMostMessage(strAsk, this, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (GetLegCount() == 0)
        return;
    COrderPtrArray checked;
    ViewCollectCheckedOrders(m_pGrid, checked, SD_ITEM_CHECK);
    if (checked.GetSize() == 0)
    {
        ShowMessageId(this, kNoChecked, MB_OK);
        return;
    }
    // The search starts afresh after each removal, since the removal changes the list being
    // walked. The loop ends when no ticked row is left.
    while (CXTPReportRecord* pRow = m_pGrid->FindFirstChecked(SD_ITEM_CHECK))
        RemoveLeg(pRow);
    m_pGrid->Populate();
}

// Gives a leg another symbol but keeps its side, volume and conditions.
void CViewStrategyDeal::ChangeProduct(CXTPReportRecord* pRow, LPCTSTR pszSymbol, LPCTSTR pszName)
{
    COrder* pOrder = OrderOf(pRow);
    if (pOrder == NULL)
        return;
    // The old symbol must leave the pool before strSymbolID is overwritten, since nothing else
    // remembers it.
    StockMgr().DelPoolStockKey(pOrder->strSymbolID);
    pOrder->strSymbolID = pszSymbol;
    pOrder->strSymbolName = pszName;
    pOrder->dPrice = PriceNow(pszSymbol);
    if (pRow->GetItemCount() > SD_ITEM_PRODUCT)
    {
        if (CXTPReportRecordItemText* pText = DYNAMIC_DOWNCAST(CXTPReportRecordItemText, pRow->GetItem(SD_ITEM_PRODUCT)))
            pText->SetValue(pOrder->FormatSymbolString(0));
    }
    // Subscribing comes after the new symbol is in the order, and the analysis is updated after
    // that.
    SubscribeSymbol(pszSymbol);
    if (m_pAnalysis != NULL)
        m_pAnalysis->UpdateLeg(pOrder);
}

// Moves each option leg to the neighbouring strike of the same month and the same call/put kind.
// Futures are passed over, and so are options whose month or strike list is not found.
void CViewStrategyDeal::ShiftStrikes(BOOL bUp)
{
    for (int r = 0; r < GetLegCount(); ++r)
    {
        CXTPReportRecord* pRow = GetLegRow(r);
        COrder* pOrder = OrderOf(pRow);
        if (pOrder == NULL || pOrder->nDealKind != KR_DEAL_OPTION)
            continue;
        CSymbolInfoFutOpt* pInfo = NULL;
        CStrikeMonth* pMonth = CTradeBar::arrOption.GetStrikeMonth(pOrder->strSymbolID, &pInfo);
        COptSymbolList* pList = pMonth != NULL && pInfo != NULL
                                    ? pMonth->GetStrikeListOnMonth(pInfo->m_strMonthKey1, pInfo->m_strMonthKey2)
                                    : NULL;
        if (pList == NULL)
            continue;
        // Strikes compare as numbers: 9,900 is below 10,000.
        const double dStrike = CStockMgr2::Str2Dbl(pInfo->m_strStrike);
        const CSymbolInfoFutOpt* pNext = NULL;
        if (bUp)
        {
            // Takes the first larger strike, which is the nearest one as long as the list runs
            // from low to high. With 9800, 9900 and 10000, a leg at 9900 goes to 10000; a leg at
            // 10000 finds nothing and stays.
            for (INT_PTR i = 0; i < pList->GetSize() && pNext == NULL; ++i)
                if (pList->GetAt(i)->m_nCallPut == pInfo->m_nCallPut && CStockMgr2::Str2Dbl(pList->GetAt(i)->m_strStrike) > dStrike)
                    pNext = pList->GetAt(i);
        }
        else
        {
            // Searches from the end for the first smaller strike. In the same list, a leg at 10000
            // goes to 9900 and one at 9800 stays.
            for (INT_PTR i = pList->GetSize() - 1; i >= 0 && pNext == NULL; --i)
                if (pList->GetAt(i)->m_nCallPut == pInfo->m_nCallPut && CStockMgr2::Str2Dbl(pList->GetAt(i)->m_strStrike) < dStrike)
                    pNext = pList->GetAt(i);
        }
        if (pNext != NULL)
            ChangeProduct(pRow, pNext->m_strSymbol, pNext->m_strName);
    }
    m_pGrid->Populate();
}

// Shows a gallery of multiples below the button and applies the one chosen. A missing menu, or a
// menu whose first control is not a gallery, ends the command without a change.
void CViewStrategyDeal::MultiplyVolumes()
{
    CFrameWnd* pSite = FindFrameMgr();
    CXTPCommandBars bars;
    bars.SetSite(pSite);
    CXTPMenuBar* pMenu = bars.SetMenu("VolTimes", 7002);
    if (pMenu == NULL)
        return;
    std::unique_ptr<CXTPPopupBar> pPopup(bars.CreatePopupBar(pMenu->GetPopupMenu(0)));
    CXTPControl* pFirst = pPopup != nullptr && pPopup->GetControls()->GetCount() > 0 ? pPopup->GetControls()->GetAt(0) : NULL;
    CXTPControlGallery* pGallery = dynamic_cast<CXTPControlGallery*>(pFirst);
    if (pGallery == NULL)
        return;
    CRect rcButton;
    GetButton(IDC_SD_MULTIPLY).GetWindowRect(&rcButton);
    // The call waits for the menu and hands back the chosen command as its result, so the gallery
    // can still be asked for its selected item afterwards.
    const UINT nCmd = CXTPCommandBars::TrackPopupMenu(pPopup.get(), 0x10A, rcButton.right, rcButton.bottom + 1, this);
    if (nCmd == 7005)
    {
        const CXTPControlGallery::Item* pItem = pGallery->GetItem(pGallery->GetSelectedItem());
        // A heading in the gallery is an item too, but it stands for no multiple.
        if (pItem != NULL && !pItem->bLabel)
            ApplyVolumeMultiple(pItem->nValue);
    }
}

// Multiplies the volumes already set, so repeated use adds up. Values below 1 are ignored.
void CViewStrategyDeal::ApplyVolumeMultiple(int nMultiple)
{
    if (nMultiple < 1)
        return;
    for (int r = 0; r < GetLegCount(); ++r)
    {
        CXTPReportRecord* pRow = GetLegRow(r);
        COrder* pOrder = OrderOf(pRow);
        COvtRecItemComboSpin* pCell = VolumeCell(pRow);
        if (pOrder == NULL || pCell == NULL)
            continue;
        // The multiple 1 is a reset to one lot and not a multiplication: 3 lots times 2 give 6,
        // times 2 again 12, and choosing 1 then gives 1.
        const int nVolume = nMultiple == 1 ? 1 : nMultiple * pOrder->nVolume;
        // Order and cell hold the volume separately, so both are written before the analysis
        // recalculates the leg.
        pOrder->nVolume = nVolume;
        pCell->SetValue(nVolume);
        if (m_pAnalysis != NULL)
            m_pAnalysis->UpdateLeg(pOrder);
    }
    m_pGrid->Populate();
}

// Keeps the order and the cell in step. Either may be missing, and the other is still set.
void CViewStrategyDeal::SetRowCondition(CXTPReportRecord* pRow, char cCondition)
{
    if (COrder* pOrder = OrderOf(pRow))
        pOrder->nTimeInForce = cCondition;
    if (COvtRecItemComboTIF* pCell = ConditionCell(pRow))
        pCell->SetValue(cCondition);
}

// Switches all legs to market price (type 4) or limit price (type 0). Ticked or not makes no
// difference here.
void CViewStrategyDeal::SetAllPrices(BOOL bMarket)
{
    CStockMgr2& pool = StockMgr();
    for (int r = 0; r < GetLegCount(); ++r)
    {
        CXTPReportRecord* pRow = GetLegRow(r);
        COrder* pOrder = OrderOf(pRow);
        COvtRecItemComboSpinRadio* pCell = PriceCell(pRow);
        if (pOrder == NULL || pCell == NULL)
            continue;
        pOrder->nPriceType = bMarket ? 4 : 0;
        CStockKey* pKey = pool.GetPoolStockKey(pOrder->strSymbolID);
        // Without a pool key only the price type changes; the price in the order stays as it was
        // and is written to the cell again.
        if (pKey != NULL)
        {
            CString strPrice;
            if (bMarket)
            {
                pOrder->dPrice = pool.GetPriceNow(pKey, &strPrice, pOrder->strSymbolID);
                // A market order cannot stay on 'R', which the condition list does not offer for
                // it. A leg on 'F' is set to 'I' as well.
                SetRowCondition(pRow, 'I');
            }
            else
            {
                // The price is recalculated in place from the quote, with the last argument
                // telling a buy from any other side. The condition is left alone.
                pOrder->CalcPricePT4HK(pKey, pOrder->dPrice, pOrder->cSide == 'B');
                strPrice = COrder::FormatOrderNumber(pOrder->dPrice);
            }
            pOrder->strPrice = strPrice;
        }
        pCell->SetPriceType(pOrder->nPriceType);
        pCell->SetValue(pOrder->dPrice);
    }
    m_pGrid->Populate();
}

// Applies one condition to all legs. 'I' and 'F' go with either price type; 'R' also turns a
// market leg into a limit order.
void CViewStrategyDeal::SetTimeInForce(char cCondition)
{
    for (int r = 0; r < GetLegCount(); ++r)
    {
        CXTPReportRecord* pRow = GetLegRow(r);
        COrder* pOrder = OrderOf(pRow);
        if (pOrder == NULL)
            continue;
        SetRowCondition(pRow, cCondition);
        COvtRecItemComboSpinRadio* pCell = PriceCell(pRow);
        if (cCondition == 'R' && pCell != NULL && pCell->GetPriceType() != 0)
        {
            // ROD is a limit order at the price shown.
            pCell->SetPriceType(0);
            pOrder->nPriceType = 0;
            // The number in the cell becomes the limit, so what is sent is what the user saw.
            pOrder->dPrice = pCell->GetValue();
        }
    }
    if (m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->RedrawControl();
}

void CViewStrategyDeal::SetPriceKind(CXTPReportRecord* pRow, BOOL bMarket)
{
    ViewSetRowPriceKind(pRow, SD_ITEM_PRICE, bMarket);
}

// Sends copies of the ticked orders and brings the results back to the rows. The originals stay in
// the grid until the outcome is known, and each check that fails before the sending leaves them
// unchanged.
void CViewStrategyDeal::SendLegs()
{
    if (GetLegCount() == 0)
        return;
    COrderPtrArray checked;
    ViewCollectCheckedOrders(m_pGrid, checked, SD_ITEM_CHECK);
    if (checked.GetSize() == 0)
    {
        ShowMessageId(this, kNoChecked, MB_OK);
        return;
    }
    if (!ViewCheckOrdersBeforeSend(this, m_pGrid, checked, kNoSide, FALSE))
        return;
    COrderPtrArray copies;
    if (!ViewCopyOrders(checked, copies))
        return;
    // The legs go for the account chosen in the title line.
    if (const CAccountInfo* pAccount = GetSelectedAccount())
    {
        // The account is written to the copies only; the legs in the grid keep their own. With no
        // account selected, the copies go out with the account of the originals.
        for (INT_PTR i = 0; i < copies.GetSize(); ++i)
            copies[i]->strAccountID = pAccount->m_strID;
    }
    BOOL bShowQuery = FALSE;
    CFrameWnd* pMain = GetTopLevelFrame();
    const int nResult = DealMgr.SendOrder(copies, AUTH_NEW, &bShowQuery, pMain);
    // Copies the results back into the rows' orders. It must come before the loop below, which
    // reads nResult from the originals.
    if (!ViewUpdateRowsFromOrders(m_pGrid, copies))
        return;
    // Uses checked[0], so it has to run before the loop, which may delete that order.
    if (nResult != 0 && bShowQuery)
        ViewPostOrderToQueryView(DYNAMIC_DOWNCAST(COvtView, GetParent()), pMain, *checked[0]);
    const BOOL bKeep = IsKeepAfterSend();
    // The loop runs over the collected orders and not over row numbers, so removing rows does not
    // shift it.
    for (INT_PTR i = 0; i < checked.GetSize(); ++i)
    {
        COrder* pOrder = checked[i];
        // A leg with result 1 is removed unless the keep box is ticked. The others stay with their
        // result data reset, ready to be sent again. RemoveLeg deletes pOrder, so it must not be
        // used after that call.
        if (!bKeep && pOrder->nResult == 1)
            RemoveLeg(pOrder->pRow);
        else
            pOrder->ResetNewOrderResData();
    }
    m_pGrid->Populate();
}

// ---- commands

void CViewStrategyDeal::OnCommandButton(UINT nId)
{
    // The ids between the two ranges of the message map, ROD to FOK, do not arrive here; they go
    // to OnTimeInForce.
    switch (nId)
    {
    case IDC_SD_ADDOPTION: AddOptionLeg(); break;
    case IDC_SD_ADDFUTURES: AddFuturesLeg(); break;
    case IDC_SD_STRIKEUP: ShiftStrikes(TRUE); break;
    case IDC_SD_STRIKEDOWN: ShiftStrikes(FALSE); break;
    case IDC_SD_MULTIPLY: MultiplyVolumes(); break;
    case IDC_SD_BIDASK: SetAllPrices(FALSE); break;
    case IDC_SD_MARKET: SetAllPrices(TRUE); break;
    case IDC_SD_SELECTALL: m_pGrid->CheckAllRows(TRUE, SD_ITEM_CHECK); break;
    case IDC_SD_DELETE: DeleteChecked(); break;
    case IDC_SD_SEND: SendLegs(); break;
    default: break;
    }
}

void CViewStrategyDeal::OnTimeInForce(UINT nId)
{
    // The range holds three ids, so whatever is neither ROD nor IOC is FOK.
    SetTimeInForce(nId == IDC_SD_ROD ? 'R' : nId == IDC_SD_IOC ? 'I' : 'F');
}

// ---- grid notifications

void CViewStrategyDeal::OnGridButton(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    CXTPReportRecord* pRow = pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL;
    COrder* pOrder = OrderOf(pRow);
    if (pOrder == NULL)
        return;
    // For this notification pt.x carries the id of the button clicked, not a coordinate.
    if (pNotify->pt.x == ID_SD_ROW_DELETE)
    {
        CString strAsk;
        strAsk.LoadString(kAskDelete);
        if (ShowMessage(this, strAsk, MB_YESNO | MB_ICONQUESTION) == IDYES)
        {
            // This deletes the order as well, so neither pRow nor pOrder may be used below.
            RemoveLeg(pRow);
            m_pGrid->Populate();
            *pResult = 1;
        }
    }
    else if (pNotify->pt.x == ID_SD_ROW_PRODUCT)
    {
        CString strSymbol, strName;
        char cSide = 'N';
        // The dialog may also return a side, but it is not taken over: the leg keeps its own.
        if (StrategyGetSymbol(pOrder->nDealKind, 0, this, strSymbol, strName, cSide) == 1)
        {
            ChangeProduct(pRow, strSymbol, strName);
            m_pGrid->Populate();
        }
    }
}

// Copies an edited cell into the order, which is what gets sent. Of the four columns handled, only
// the volume is passed on to the analysis.
void CViewStrategyDeal::OnGridValueChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    CXTPReportRecord* pRow = pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL;
    COrder* pOrder = OrderOf(pRow);
    if (pOrder == NULL || pNotify->pItem == NULL)
        return;
    switch (pNotify->pItem->GetIndex())
    {
    case SD_ITEM_OPENCLOSE:
        if (COvtRecItemCombo* pCombo = DYNAMIC_DOWNCAST(COvtRecItemCombo, pNotify->pItem))
            pOrder->nOpenClose = pCombo->GetValue();
        break;
    case SD_ITEM_CONDITION:
        if (COvtRecItemCombo* pCombo = DYNAMIC_DOWNCAST(COvtRecItemCombo, pNotify->pItem))
            pOrder->nTimeInForce = pCombo->GetValue();
        break;
    case SD_ITEM_VOLUME:
        if (COvtRecItemComboSpin* pSpin = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pNotify->pItem))
        {
            pOrder->nVolume = (int)pSpin->GetValue();
            if (m_pAnalysis != NULL)
                m_pAnalysis->UpdateLeg(pOrder);
        }
        break;
    case SD_ITEM_PRICE:
        if (COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pNotify->pItem))
        {
            // Entering a price by hand makes the leg a limit order, whatever its type was before.
            pPrice->SetPriceType(0);
            pOrder->nPriceType = 0;
            pOrder->dPrice = pPrice->GetValue();
        }
        break;
    default: break;
    }
}

// Handles a choice made inside a cell: limit or market in the price column, buy or sell in the
// side column.
void CViewStrategyDeal::OnGridChoice(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    CXTPReportRecord* pRow = pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL;
    COrder* pOrder = OrderOf(pRow);
    if (pOrder == NULL || pNotify->pItem == NULL)
        return;
    const int nItem = pNotify->pItem->GetIndex();
    if (nItem == SD_ITEM_PRICE)
    {
        COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pNotify->pItem);
        if (pPrice == NULL)
            return;
        const int nKind = pPrice->GetPriceType();
        if (nKind != 0)
        {
            SetPriceKind(pRow, nKind == 4);
            *pResult = 1;
        }
        else
            pOrder->nPriceType = 0;
        // The type is read again because SetPriceKind may have changed it. The condition list then
        // fits this row, as it did not have to before.
        SetConditionChoices(DYNAMIC_DOWNCAST(COvtReportCol, m_pGrid->GetColumns()->Find(SD_ITEM_CONDITION)), pPrice->GetPriceType());
        // A leg that was on 'R' when it became a market order moves to 'I', as in SetAllPrices;
        // 'F' is kept here.
        if (pPrice->GetPriceType() == 4 && pOrder->nTimeInForce == 'R')
            SetRowCondition(pRow, 'I');
        m_pGrid->RedrawControl();
    }
    else if (nItem == SD_ITEM_SIDE)
    {
        COvtRecItemRadio* pSide = DYNAMIC_DOWNCAST(COvtRecItemRadio, pNotify->pItem);
        if (pSide == NULL)
            return;
        // The first of the two radio buttons, index 0, is the buy side.
        pOrder->cSide = pSide->GetIndex() != 0 ? 'S' : 'B';
        if (m_pAnalysis != NULL)
            m_pAnalysis->UpdateLeg(pOrder);
        *pResult = 1;
    }
}

// Works on the focused row, whether it is ticked or not. Delete removes it at once, without the
// question that the buttons ask.
void CViewStrategyDeal::OnGridKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMKEY* pKey = (const NMKEY*)pNMHDR;
    CXTPReportRow* pFocused = m_pGrid->GetFocusedRow();
    CXTPReportRecord* pRow = pFocused != NULL ? pFocused->GetRecord() : NULL;
    if (pRow == NULL)
        return;
    if (pKey->nVKey == VK_SPACE)
    {
        m_pGrid->ToggleItemChecked(pRow, SD_ITEM_CHECK);
        m_pGrid->Populate();
    }
    else if (pKey->nVKey == VK_DELETE)
    {
        RemoveLeg(pRow);
        m_pGrid->Populate();
    }
}

// The list of conditions belongs to the column and may still fit another row, so it is filled for
// the clicked row before the user opens it.
void CViewStrategyDeal::OnGridClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)pNMHDR;
    if (pNotify->pItem == NULL || pNotify->pItem->GetIndex() != SD_ITEM_CONDITION)
        return;
    COrder* pOrder = OrderOf(pNotify->pRow != NULL ? pNotify->pRow->GetRecord() : NULL);
    if (pOrder != NULL)
        SetConditionChoices(DYNAMIC_DOWNCAST(COvtReportCol, m_pGrid->GetColumns()->Find(SD_ITEM_CONDITION)), pOrder->nPriceType);
}

LRESULT CViewStrategyDeal::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    LPCSTR pszSymbol = (LPCSTR)lParam;
    // Only the notifications 4 to 6 with a symbol are of interest; the rest end here before any
    // row is searched.
    if (wParam < 4 || wParam > 6 || pszSymbol == NULL || *pszSymbol == 0)
        return 0;
    BOOL bMatched = FALSE;
    ViewUpdatePriceColumn(pszSymbol, SD_ITEM_PRICENOW, m_pGrid, &bMatched);
    if (m_pAnalysis == NULL)
        return 0;
    // A quote goes on if it matched a row or is for the underlying of the analysis. A quote for
    // any other symbol stops here and does not cause a recalculation.
    if (bMatched)
        m_pAnalysis->UpdatePrice(pszSymbol);
    else if (m_pAnalysis->GetLegList().m_strUnderlying != pszSymbol)
        return 0;
    // Comes after UpdatePrice, so the recalculation already sees the new price. Without the
    // automatic mode only the price itself is renewed.
    if (m_pSummary != NULL && m_pSummary->IsAutoOnQuote())
        m_pAnalysis->Recalculate(TRUE, FALSE);
    return 0;
}

// ---- saved state

void CViewStrategyDeal::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    if (pPX == NULL)
        return;
    std::unique_ptr<CXTPPropExchangeXMLNode> pOrders(pPX->GetSection("Orders"));
    if (pOrders == nullptr)
        return;
    if (pPX->IsLoading())
    {
        pOrders->ForEachSection("Order", [&](CXTPPropExchangeXMLNode* pNode) {
            COrder* pOrder = new COrder;
            pOrder->DoPropExchange(pNode);
            // Set after the order has been read, so the flag holds whatever the saved data
            // contained.
            pOrder->bFlags2 |= ORDER_OPT2_LEG;
            // Loaded legs take the same path as new ones and are subscribed at once. If the
            // analysis does not exist yet, OnInitialUpdate hands them over later.
            AddLegRow(pOrder);
            return TRUE;
        });
        if (m_pGrid->GetSafeHwnd() != NULL)
            m_pGrid->Populate();
        return;
    }
    // Saving follows the row order, so the legs come back in the same sequence. Rows without an
    // order are left out.
    for (int i = 0; i < GetLegCount(); ++i)
    {
        COrder* pOrder = GetLegOrder(i);
        if (pOrder == NULL)
            continue;
        std::unique_ptr<CXTPPropExchangeXMLNode> pNode(pOrders->GetSection("Order"));
        if (pNode != nullptr)
            pOrder->DoPropExchange(pNode.get());
    }
}
