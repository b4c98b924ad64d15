// CViewTitleReport: the title view of the order grid.
#include "ViewTitleReport.h"

#include <StockMgr2.h>
#include <ovTrade.h>

#include "OvtHeaderBase.h"
#include "OvtReportCol.h"
#include "StockTradeRec.h"
#include "ViewGridOrders.h"

// Hosts a report grid of orders inside a title view and keeps it sized to the area above the
// footer. The view owns the grid object from construction to destruction, while the grid's window
// lives only from OnCreate to OnDestroy. SetupColumns empties the grid and builds its columns from
// a table, and the rows are records that hold the orders. ClearRows takes those orders back out of
// the records and deletes them, so it has to run before the records are dropped.
IMPLEMENT_DYNCREATE(CViewTitleReport, CViewTitleBase)

BEGIN_MESSAGE_MAP(CViewTitleReport, CViewTitleBase)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const VIEW_GRID_COLUMN g_stockQueryColumns[11] = {
    {RUNTIME_CLASS(COvtRepColCheck), 0, 37590, 36, 0, TRUE, 0, TRUE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 1, 37591, 38, -1, FALSE, 1, FALSE, TRUE, FALSE},
    {RUNTIME_CLASS(COvtReportCol), 2, 37592, 130, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 3, 37593, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 4, 37594, 64, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 5, 37595, 180, -1, TRUE, 0, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 6, 37596, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 7, 37597, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 8, 37598, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 9, 37599, 110, -1, TRUE, 2, FALSE, TRUE, TRUE},
    {RUNTIME_CLASS(COvtReportCol), 10, 37600, 96, -1, TRUE, 2, FALSE, TRUE, TRUE},
};

CViewTitleReport::CViewTitleReport() : m_pGrid(new COvtReportCtrl) {}

CViewTitleReport::CViewTitleReport(UINT nIDTemplate) : CViewTitleBase(nIDTemplate), m_pGrid(new COvtReportCtrl) {}

CViewTitleReport::~CViewTitleReport()
{
    // OnDestroy normally has destroyed the window already; this covers a grid whose window is
    // still there when the view object goes.
    if (m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->DestroyWindow();
    delete m_pGrid;
}

int CViewTitleReport::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewTitleBase::OnCreate(lpcs) == -1)
        return -1;
    // The grid starts with an empty rectangle and gets its place in OnInitialUpdate. Returning -1
    // makes the creation of the view fail.
    if (!m_pGrid->CreateGrid(this, IDC_VIEW_GRID, CRect(0, 0, 0, 0), 32, 16, 68))
        return -1;
    return 0;
}

void CViewTitleReport::OnInitialUpdate()
{
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    // With no room above the footer the whole step is skipped, the base class's part included.
    if (rc.IsRectEmpty())
        return;
    CViewTitleBase::OnInitialUpdate();
    CWnd* pPlace = GetDlgItem(IDC_VIEW_GRID_PLACE);
    if (pPlace != NULL && m_pGrid->GetSafeHwnd() != NULL)
    {
        // The placeholder control only marks the grid's top left corner and is destroyed once
        // read. With a usable area of 800 by 580 and a placeholder at 10, 90, the grid becomes 790
        // by 490. A later call finds no placeholder and leaves the grid where it is.
        CRect rcPlace;
        pPlace->GetWindowRect(&rcPlace);
        ScreenToClient(&rcPlace);
        pPlace->DestroyWindow();
        m_pGrid->SetWindowPos(NULL, rcPlace.left, rcPlace.top, rc.right - rcPlace.left, rc.bottom - rcPlace.top,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CViewTitleReport::OnSize(UINT nType, int cx, int cy)
{
    CViewBase::OnSize(nType, cx, cy);
    // Size messages can come before the grid has a window.
    if (m_pGrid->GetSafeHwnd() == NULL)
        return;
    CRect rcGrid;
    m_pGrid->GetWindowRect(&rcGrid);
    ScreenToClient(&rcGrid);
    CRect rc(0, 0, cx, cy);
    ExcludeFooter(rc);
    const int cyGrid = rc.bottom - rcGrid.top;
    m_pGrid->SetWindowPos(NULL, rcGrid.left, rcGrid.top, cx - rcGrid.left, cyGrid > 0 ? cyGrid : 0,
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewTitleReport::OnDestroy()
{
    if (m_pGrid->GetSafeHwnd() != NULL)
    {
        // The rows go first, while the grid still has a window and its records.
        ClearRows();
        m_pGrid->DestroyWindow();
    }
    CViewTitleBase::OnDestroy();
}

void CViewTitleReport::OnReserved(int /*nArg*/) {}

// Frees the orders first and the records after them. A record of another class, or one without an
// order, is passed over in the loop but still removed with the rest.
void CViewTitleReport::ClearRows()
{
    CXTPReportRecords* pRecords = m_pGrid->GetRecords();
    if (pRecords == NULL)
        return;
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecords->GetAt(i));
        // Detaching leaves the record without the order, so the record's later removal cannot
        // touch what is deleted here.
        COrder* pOrder = pRow != NULL ? pRow->DetachOrder() : NULL;
        if (pOrder == NULL)
            continue;
        if (m_bPooledQuotes)
        {
            // Keys are released before the delete because the symbols are read from the order. An
            // option combination has a second symbol and so a second key.
            StockMgr().DelPoolStockKey(pOrder->strSymbolID);
            if (pOrder->nDealKind == KR_DEAL_OPTCOMB)
                StockMgr().DelPoolStockKey(pOrder->strSymbolID2);
        }
        delete pOrder;
    }
    if (m_pGrid->GetSafeHwnd() != NULL)
    {
        // Editing ends before the records go, since the item being edited belongs to one of them.
        m_pGrid->EditItem(NULL);
        m_pGrid->GetRecords()->RemoveAll();
        m_pGrid->Populate();
    }
    else
        pRecords->RemoveAll();
    if (m_pGrid->HasCustomHeader() && m_pGrid->GetHeaderBase() != NULL)
        m_pGrid->GetHeaderBase()->ForgetSortState();
}

// Creates each column from the runtime class in its table entry. The first entry that yields no
// COvtReportCol stops the work with FALSE, and the columns added before it stay in the grid.
BOOL ViewAddTableColumns(COvtReportCtrl* pGrid, const VIEW_GRID_COLUMN* pTable, int nCount)
{
    if (pGrid == NULL || pTable == NULL)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
    {
        const VIEW_GRID_COLUMN& def = pTable[i];
        CObject* pObject = def.pClass != NULL ? def.pClass->CreateObject() : NULL;
        COvtReportCol* pColumn = DYNAMIC_DOWNCAST(COvtReportCol, pObject);
        if (pColumn == NULL)
        {
            // The object may exist but be of another class; deleting null is harmless when none
            // was created.
            delete pObject;
            return FALSE;
        }
        CString strCaption;
        strCaption.LoadString(def.nCaption);
        pColumn->Init(def.nItem, strCaption, def.nWidth, 0, def.nIcon, def.bSortable, def.nAlign, def.bEditable,
                      def.bVisible, def.bAutoSize);
        pGrid->AddColumn(pColumn);
    }
    return TRUE;
}

BOOL CViewTitleReport::SetupColumns(const VIEW_GRID_COLUMN* pTable, int nCount)
{
    if (pTable == NULL)
        return FALSE;
    // A null table is turned away before this point, so it leaves the present rows alone. The
    // orders are freed here, before ResetContent empties the grid.
    ClearRows();
    m_pGrid->ResetContent();
    return ViewAddTableColumns(m_pGrid, pTable, nCount);
}

BOOL CViewTitleReport::UpdatePriceColumn(LPCTSTR pszSymbol, int nColumn)
{
    // The change flag stays local; the caller gets only the helper's return value.
    BOOL bChanged = FALSE;
    return ViewUpdatePriceColumn(pszSymbol, nColumn, m_pGrid, &bChanged);
}

void CViewTitleReport::PaintBackground(CDC* pDC)
{
    PaintGradientBackground(pDC, m_pGrid);
}
