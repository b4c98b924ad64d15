// Shows the order grid in a frame: a grouped two-row header in the trading colours over check,
// text, number, date-time and hyperlink cells, newest first, one column sorted and one row
// focused. For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <ovTrade.h>

#include "OvtRepPaintMgr.h"
#include "OvtReportCol.h"
#include "OvtReportCtrl.h"
#include "OvtReportHeader.h"
#include "ShowcaseApp.h"
#include "TradeColorTable.h"

namespace {

// Builds one order grid inside a frame window and fills it from two constant tables, one for
// columns and one for orders. The colour table is installed first, because the records read their
// background colour while the frame is being created. The frame's creation handler makes the grid,
// header and records, and its size handler keeps the grid filling the client area. Once the window
// is up, the application clicks the price header through mouse messages, so the sorting goes
// through the grid's own input handling.
struct ShowColumn
{
    // Index of the record item shown in this column; it must match the order in which OnCreate
    // adds items to a record.
    int nItem;
    const char* pszCaption;
    int nWidth;
    int nAlign;
};

const ShowColumn kColumns[] = {
    {0, "", 36, DT_LEFT},          {1, "委託時間", 150, DT_LEFT}, {2, "委託書號", 70, DT_LEFT},
    {3, "股票名稱", 120, DT_LEFT}, {4, "張數", 70, DT_RIGHT},     {5, "價格", 80, DT_RIGHT},
    {6, "成交張數", 80, DT_RIGHT}, {7, "狀態", 110, DT_LEFT},
};

struct ShowRow
{
    const char* pszNo;
    const char* pszName;
    double dVol;
    double dPrice;
    double dFilled;
    const char* pszState;
    BOOL bBuy;
};

// Listed from oldest to newest, as OnCreate derives the times from the position in this table.
const ShowRow kRows[] = {
    {"A0001", "2330 台積電", 3, 1085.0, 3, "全部成交", TRUE},   {"A0002", "2317 鴻海", 5, 178.5, 0, "委託成功", FALSE},
    {"A0003", "2454 聯發科", 1, 1420.0, 1, "全部成交", TRUE},   {"A0004", "2603 長榮", 10, 201.5, 4, "部分成交", FALSE},
    {"A0005", "0050 元大台灣50", 2, 195.35, 0, "委託成功", TRUE},
};

// A row coloured by its side.
class CShowRecord : public CXTPReportRecord
{
public:
    // The colour is looked up once, at construction, so a colour table installed later would not
    // change existing rows.
    explicit CShowRecord(BOOL bBuy) : m_clr(GetColor(bBuy ? 39 : 40)) {}
    // The grid asks for this whenever it draws a cell; giving the same background for each item
    // colours the whole row.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* pMetrics) override
    {
        pMetrics->clrBackground = m_clr;
    }

private:
    COLORREF m_clr;
};

class CGridFrame : public CFrameWnd
{
public:
    COvtReportCtrl m_grid;

protected:
    // Returning -1 makes MFC give up creating the frame, so the caller gets no window.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // An empty rectangle is enough here, since OnSize gives the grid its real size.
        if (!m_grid.CreateGrid(this, 6947, CRect(0, 0, 0, 0), 32, 16, 68))
            return -1;
        for (const ShowColumn& c : kColumns)
        {
            COvtReportCol* pColumn = new COvtReportCol;
            pColumn->SetItemIndex(c.nItem);
            pColumn->SetCaption(c.pszCaption);
            pColumn->SetWidth(c.nWidth);
            pColumn->SetAlignment(c.nAlign);
            pColumn->SetHeaderAlignment(c.nAlign);
            // Check box, time and order number keep their widths; the columns from item 3 on share
            // the remaining space.
            pColumn->SetAutoSize(c.nItem >= 3);
            m_grid.AddColumn(pColumn);
        }
        COvtReportHeader* pHeader = new COvtReportHeader(&m_grid, m_grid.GetColumns(), 2);
        // Volume and price go under the first group, filled volume and state under the second;
        // items 0 to 3 stay ungrouped.
        COvtHeaderGroup* pOrder = pHeader->AddGroup("委託");
        pOrder->m_arrItems.Add(4);
        pOrder->m_arrItems.Add(5);
        COvtHeaderGroup* pDone = pHeader->AddGroup("成交");
        pDone->m_arrItems.Add(6);
        pDone->m_arrItems.Add(7);
        m_grid.SetHeader(pHeader);
        m_grid.GetPaintManager()->SetHeaderHeight(2 * m_grid.GetPaintManager()->GetHeaderRowHeight());
        // Has to precede the AddRecord calls: each later, newer order then goes above the earlier
        // ones, so A0005 ends up on top.
        m_grid.SetInsertAtTop(TRUE);
        int n = 0;
        for (const ShowRow& r : kRows)
        {
            CXTPReportRecord* pRecord = new CShowRecord(r.bBuy);
            CXTPReportRecordItem* pCheck = pRecord->AddItem(new CXTPReportRecordItemText(""));
            pCheck->HasCheckbox(TRUE);
            // Ticks every other order: A0001, A0003 and A0005.
            pCheck->SetChecked(n % 2 == 0);
            // The minutes are 1 + n * 7, so the orders run from 09:01:30 to 09:29:30 in steps of
            // seven minutes.
            CXTPReportRecordItem* pTime =
                pRecord->AddItem(new CXTPReportRecordItemDateTime(COleDateTime(2026, 12, 17, 9, 1 + n * 7, 30)));
            pTime->SetFormatString("%Y/%m/%d %H:%M:%S");
            CXTPReportRecordItem* pNo = pRecord->AddItem(new CXTPReportRecordItemText(r.pszNo));
            // Start 0 and length 5 cover the whole number, for example A0001.
            pNo->AddHyperlink(0, 5);
            pRecord->AddItem(new CXTPReportRecordItemText(r.pszName));
            pRecord->AddItem(new CXTPReportRecordItemNumber(r.dVol, "%.0f"));
            pRecord->AddItem(new CXTPReportRecordItemNumber(r.dPrice, "%.2f"));
            pRecord->AddItem(new CXTPReportRecordItemNumber(r.dFilled, "%.0f"));
            pRecord->AddItem(new CXTPReportRecordItemText(r.pszState));
            m_grid.AddRecord(pRecord);
            ++n;
        }
        m_grid.Populate();
        // Rows exist only after Populate; index 1 is the second row from the top.
        m_grid.SetFocusedRow(m_grid.GetRows()->GetAt(1));
        return 0;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        // A size message may come while the grid has no window, and MoveWindow must not be called
        // then.
        if (m_grid.GetSafeHwnd() != NULL)
        {
            m_grid.MoveWindow(0, 0, cx, cy);
            m_grid.FitColumns(TRUE, 3, 60);
        }
    }
    DECLARE_MESSAGE_MAP()
};

// The two handlers are not virtual; without these entries the messages would never reach them.
BEGIN_MESSAGE_MAP(CGridFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class COrderGridShowcaseApp : public CShowcaseApp
{
public:
    COrderGridShowcaseApp() : CShowcaseApp("OrderGridShowcase", 0) {}

protected:
    // Colours 39 and 40 must be in place before the frame, and with it the records, is created.
    BOOL Prepare() override
    {
        InstallTradeColorTable();
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CGridFrame* pFrame = NewFrame<CGridFrame>("委託查詢", CRect(20, 20, 860, 330));
        if (pFrame == NULL)
            return NULL;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        // the price column sorted ascending (newest first still applies to equal keys)
        m_pFrame = pFrame;
        return pFrame;
    }
    // Uses m_pFrame without a test, so it relies on CreateShowcase having succeeded.
    void Shown() override
    {
        CXTPReportColumn* pPrice = m_pFrame->m_grid.GetColumns()->Find(5);
        // The rectangle is in the grid's client coordinates, which is what the mouse messages
        // carry.
        const CPoint pt = pPrice->GetRect().CenterPoint();
        // SendMessage returns only after the grid has handled the press, so press and release
        // arrive in order. Sorted by price the rows read A0002 (178.50), A0005 (195.35), A0004,
        // A0001, A0003.
        m_pFrame->m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_pFrame->m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        m_pFrame->m_grid.SetFocus();
        Settle();
    }
    CGridFrame* m_pFrame = nullptr;
};

COrderGridShowcaseApp theApp;

} // namespace
