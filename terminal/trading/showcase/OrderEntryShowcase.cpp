// Shows two order grids with grouped two-row headers and every cell kind: order-entry rows of
// securities and overseas orders (check box, action buttons, order type, side radios, symbol,
// live price, volume spin, price with limit choices, number cells), of futures and options
// (open/close and time-in-force choices) and of strategy legs (push button). For screenshots
// (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <Order.h>
#include <ovTrade.h>

#include "OvtRecItems.h"
#include "OvtRepPaintMgr.h"
#include "OvtReportCol.h"
#include "OvtReportCtrl.h"
#include "OvtReportHeader.h"
#include "ReportRecordItems.h"
#include "ShowcaseApp.h"
#include "StockTradeRec.h"
#include "TradeColorTable.h"

namespace {

// Fills three grids in one window with invented orders, each grid from a local table of column
// definitions. Each build method adds the columns first, then a header that groups them by number,
// then the records, and calls Populate last, so that the rows appear. A record's items meet the
// columns through their numbers: the position of an entry in the table is the item that the column
// shows, so tables, group lists and item indexes must change together. The application object
// creates the window and makes it the main window once every step has succeeded.
struct ColumnDef
{
    // Held as a runtime class so that one table can mix plain columns with check, side, volume and
    // price columns; AddColumns creates the object from it.
    CRuntimeClass* pClass;
    const char* pszCaption;
    int nWidth;
    // The values 0, 1 and 2 equal DT_LEFT, DT_CENTER and DT_RIGHT; amounts and live prices use 2.
    int nAlign;
    BOOL bEdit;
};

// Returns a new order on the heap with the fields common to the rows; whatever else a grid needs,
// such as the order type or open/close, the caller sets afterwards and before it builds the
// record.
COrder* NewOrder(int nKind, char cSide, int nVolume, double dPrice, const char* pszSymbol, const char* pszName)
{
    COrder* p = new COrder;
    p->nDealKind = nKind;
    p->cSide = cSide;
    p->nVolume = nVolume;
    p->dPrice = dPrice;
    p->strSymbolID = pszSymbol;
    p->strSymbolName = pszName;
    p->strAccountID = "9801234";
    p->strMarketName = "上市";
    p->strCurrencyName = "台幣";
    return p;
}

class COrderEntryGridsWnd : public CWnd
{
public:
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        // The brush is a system colour index plus one, the form Windows expects in a window class.
        // WS_CLIPCHILDREN keeps the parent's background from being painted over the grids.
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "委託明細", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1250, 590), NULL, 0))
            return FALSE;
        // The grids are children of this window, so it must exist by now. The first one that fails
        // ends the chain, and no rows are built.
        if (!m_stock.CreateGrid(this, 6947, CRect(5, 5, 1225, 195), 32, 16, 68) ||
            !m_futures.CreateGrid(this, 6948, CRect(5, 200, 1225, 370), 32, 16, 68) ||
            !m_legs.CreateGrid(this, 6949, CRect(5, 375, 1225, 545), 32, 16, 68))
            return FALSE;
        BuildStockGrid();
        BuildFuturesGrid();
        BuildLegGrid();
        return TRUE;
    }

private:
    static void AddColumns(COvtReportCtrl& grid, const ColumnDef* pDefs, int nCount)
    {
        for (int i = 0; i < nCount; ++i)
        {
            // CreateObject returns a CObject pointer and the static cast checks nothing, so an
            // entry's class must derive from COvtReportCol and support dynamic creation.
            COvtReportCol* pCol = static_cast<COvtReportCol*>(pDefs[i].pClass->CreateObject());
            // The loop index becomes the item number of the column: the tenth stock entry, the
            // price, shows item 9 of each record.
            pCol->Init(i, pDefs[i].pszCaption, pDefs[i].nWidth, 0, -1, TRUE, pDefs[i].nAlign, pDefs[i].bEdit, TRUE,
                       FALSE);
            grid.AddColumn(pCol);
        }
        grid.AllowEdit(TRUE);
        grid.FocusSubItems(TRUE);
    }
    // Needs the columns in place, because the header is built over the grid's column list and the
    // groups name columns by number. Columns in neither list belong to no group, such as the check
    // box and the action buttons.
    static void GroupHeader(COvtReportCtrl& grid, const char* pszFirst, std::initializer_list<UINT> first,
                            const char* pszSecond, std::initializer_list<UINT> second)
    {
        COvtReportHeader* pHeader = new COvtReportHeader(&grid, grid.GetColumns(), 2);
        COvtHeaderGroup* pGroup = pHeader->AddGroup(pszFirst);
        for (UINT n : first)
            pGroup->m_arrItems.Add(n);
        pGroup = pHeader->AddGroup(pszSecond);
        for (UINT n : second)
            pGroup->m_arrItems.Add(n);
        grid.SetHeader(pHeader);
        CXTPReportPaintManager* pPaint = grid.GetPaintManager();
        // The caption font is a copy of the cell text font, so headers and cells are written
        // alike.
        LOGFONT lf = {};
        pPaint->GetTextFont()->GetLogFont(&lf);
        pPaint->SetCaptionFont(lf);
        // Two header rows are drawn, the group captions above the column captions, so the height
        // of one row is doubled; the layout is then worked out again with the new height.
        pPaint->SetHeaderHeight(2 * pPaint->GetHeaderRowHeight());
        grid.AdjustLayout();
    }
    void BuildStockGrid()
    {
        const ColumnDef defs[] = {
            {RUNTIME_CLASS(COvtRepColCheck), "", 24, 1, TRUE},      {RUNTIME_CLASS(COvtReportCol), "動作", 80, 0, TRUE},
            {RUNTIME_CLASS(COvtReportCol), "帳號", 70, 0, FALSE},   {RUNTIME_CLASS(COvtRepColOT), "種類", 62, 0, TRUE},
            {RUNTIME_CLASS(COvtRepColBS), "買賣", 110, 0, TRUE},   {RUNTIME_CLASS(COvtReportCol), "市場", 44, 0, FALSE},
            {RUNTIME_CLASS(COvtReportCol), "股票名稱", 110, 0, FALSE}, {RUNTIME_CLASS(COvtReportCol), "成交價", 60, 2, FALSE},
            {RUNTIME_CLASS(COvtRepColVol), "張數", 100, 0, TRUE},  {RUNTIME_CLASS(COvtRepColPrice), "價格", 250, 0, TRUE},
            {RUNTIME_CLASS(COvtReportCol), "幣別", 44, 0, FALSE},  {RUNTIME_CLASS(COvtReportCol), "金額", 90, 2, FALSE},
            {RUNTIME_CLASS(COvtReportCol), "比率", 60, 2, FALSE},
        };
        AddColumns(m_stock, defs, (int)(sizeof(defs) / sizeof(defs[0])));
        GroupHeader(m_stock, "委託", {3, 4, 5, 6}, "價量", {7, 8, 9});
        // The button array holds the addresses of these locals, so it is only good until the
        // method returns; the records are built before that.
        OVT_REC_BUTTON del = {6905, 5, TRUE, FALSE, CRect()};
        OVT_REC_BUTTON send = {6908, 8, TRUE, FALSE, CRect()};
        CPtrArray buttons;
        buttons.Add(&del);
        buttons.Add(&send);
        // The members are the order's kind, side, volume, price and order type, then symbol, name
        // and the text of the live price. Kind 4 marks the overseas row, kind 0 the securities.
        struct Row { int kind; char side; int vol; double price; int type; const char* sym; const char* name; const char* last; } rows[] = {
            {0, 'B', 3000, 590, 0, "2330.TW", "台積電", "590"},
            {0, 'S', 2000, 105.5, 1, "2317.TW", "鴻海", "105.5"},
            {0, 'N', 1000, 48.35, 5, "2603.TW", "長榮", "48.35"},
            {4, 'B', 300, 188.2, 0, "AAPL.US", "APPLE", "188.2"},
        };
        int i = 0;
        for (const Row& r : rows)
        {
            COrder* pOrder = NewOrder(r.kind, r.side, r.vol, r.price, r.sym, r.name);
            pOrder->nOrderType = r.type;
            pOrder->nPriceType = i == 1 ? 1 : 0;
            CStockTradeRec* pRow = new CStockTradeRec(i != 2, &buttons, pOrder);
            // Item 7 is the live price column of this grid; the futures grid has it at 5. The cast
            // relies on the record having put a text item there.
            static_cast<CXTPReportRecordItemText*>(pRow->GetItem(7))->SetValue(r.last);
            // AddItem appends, so the record must have made items 0 to 10 itself for these two to
            // land under columns 11 and 12. The first row gives 3000 * 590 = 1770000 and a ratio
            // of 1.250; the ratio grows by one with each row.
            pRow->AddItem(new CReportRecordItemNumber(r.vol * r.price, "%.0f", 0));
            pRow->AddItem(new CQuickRecordItemNumber(1.250 + i, "%.3f"));
            m_stock.AddRecord(pRow);
            ++i;
        }
        m_stock.Populate();
    }
    void BuildFuturesGrid()
    {
        const ColumnDef defs[] = {
            {RUNTIME_CLASS(COvtRepColCheck), "", 24, 1, TRUE},     {RUNTIME_CLASS(COvtReportCol), "動作", 45, 0, TRUE},
            {RUNTIME_CLASS(COvtReportCol), "帳號", 70, 0, FALSE},  {RUNTIME_CLASS(COvtRepColBS), "買賣", 110, 0, TRUE},
            {RUNTIME_CLASS(COvtReportCol), "商品", 190, 0, FALSE}, {RUNTIME_CLASS(COvtReportCol), "成交價", 60, 2, FALSE},
            {RUNTIME_CLASS(COvtRepColVol), "口數", 100, 0, TRUE}, {RUNTIME_CLASS(COvtRepColPrice), "價格", 250, 0, TRUE},
            {RUNTIME_CLASS(COvtReportCol), "倉別", 70, 0, TRUE},   {RUNTIME_CLASS(COvtReportCol), "條件", 70, 0, TRUE},
        };
        AddColumns(m_futures, defs, (int)(sizeof(defs) / sizeof(defs[0])));
        // the choice columns of open/close and time in force
        for (int nItem : {8, 9})
        {
            // Find looks the column up by item number, so this has to follow AddColumns. Typing is
            // switched off and the value is tied to the list of choices, which the combo button
            // opens.
            CXTPReportRecordItemEditOptions* pOptions = m_futures.GetColumns()->Find(nItem)->GetEditOptions();
            pOptions->m_bAllowEdit = FALSE;
            pOptions->m_bConstraintEdit = TRUE;
            pOptions->AddComboButton();
        }
        GroupHeader(m_futures, "商品", {3, 4}, "價量", {5, 6, 7});
        OVT_REC_BUTTON del = {6905, 5, TRUE, FALSE, CRect()};
        CPtrArray buttons;
        buttons.Add(&del);
        COrder* pFut = NewOrder(1, 'B', 2000, 17250, "TXFA7.TF", "台指期");
        COrder* pOpt = NewOrder(2, 'S', 3000, 152, "TXO17300L6.TF", "台指選");
        pOpt->nOpenClose = 1;
        pOpt->nTimeInForce = 'R';
        // Paired by position with the orders in the loop below: the future gets 17248, the option
        // 151.
        const char* last[] = {"17248", "151"};
        int i = 0;
        for (COrder* p : {pFut, pOpt})
        {
            CStockTradeRec* pRow = new CStockTradeRec(1, &buttons, p);
            static_cast<CXTPReportRecordItemText*>(pRow->GetItem(5))->SetValue(last[i++]);
            m_futures.AddRecord(pRow);
        }
        m_futures.Populate();
    }
    void BuildLegGrid()
    {
        const ColumnDef defs[] = {
            {RUNTIME_CLASS(COvtRepColCheck), "", 24, 1, TRUE},     {RUNTIME_CLASS(COvtReportCol), "動作", 45, 0, TRUE},
            {RUNTIME_CLASS(COvtRepColBS), "買賣", 110, 0, TRUE},  {RUNTIME_CLASS(COvtReportCol), "商品", 190, 0, FALSE},
            {RUNTIME_CLASS(COvtReportCol), "選擇", 60, 1, TRUE},   {RUNTIME_CLASS(COvtReportCol), "成交價", 60, 2, FALSE},
            {RUNTIME_CLASS(COvtRepColVol), "口數", 100, 0, TRUE}, {RUNTIME_CLASS(COvtRepColPrice), "價格", 250, 0, TRUE},
            {RUNTIME_CLASS(COvtReportCol), "倉別", 70, 0, FALSE},  {RUNTIME_CLASS(COvtReportCol), "條件", 70, 0, TRUE},
        };
        AddColumns(m_legs, defs, (int)(sizeof(defs) / sizeof(defs[0])));
        GroupHeader(m_legs, "策略腳", {2, 3, 4}, "價量", {6, 7});
        OVT_REC_BUTTON del = {6905, 5, TRUE, FALSE, CRect()};
        CPtrArray buttons;
        buttons.Add(&del);
        struct Leg { char side; int vol; double price; const char* sym; int oc; int tif; } legs[] = {
            {'B', 1000, 85.5, "TXO17400X6.TF", 0, 'I'}, {'S', 2000, 42, "TXO17600X6.TF", 1, 'F'}};
        for (const Leg& l : legs)
        {
            COrder* p = NewOrder(2, l.side, l.vol, l.price, l.sym, "台指選");
            // The flag marks the order as a strategy leg. It is set before the record is
            // constructed, so the record meets a complete order.
            p->bFlags2 = ORDER_OPT2_LEG;
            p->nOpenClose = l.oc;
            p->nTimeInForce = l.tif;
            m_legs.AddRecord(new CStockTradeRec(1, &buttons, p));
        }
        m_legs.Populate();
    }

    COvtReportCtrl m_stock;
    COvtReportCtrl m_futures;
    COvtReportCtrl m_legs;
};

class COrderEntryShowcaseApp : public CShowcaseApp
{
public:
    COrderEntryShowcaseApp() : CShowcaseApp("OrderEntryShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        COrderEntryGridsWnd* pWnd = Own(new COrderEntryGridsWnd);
        if (!pWnd->CreateShown())
            return NULL;
        // Set only after success. MFC ends the message loop when the main window is destroyed, so
        // closing this window ends the program.
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

// MFC needs the application object to exist before WinMain runs, hence a global.
COrderEntryShowcaseApp theApp;

} // namespace
