/*
 * The helpers build gateway records as ordered lists of strings and read back what a view ends up
 * showing. A record has no field names, so position alone gives a value its meaning, and a test
 * passes only the fields it varies. Cell text comes from each record item's metrics, not from a
 * stored value. The helpers are static and keep no state; the message reader takes the library's
 * own list.
 */
#pragma once
// The overseas account history views' tests: the account views' fixture with answers at
// "20240312 140509", the gateway's record fields of each query, and the grid's cells read as
// drawing reads them.
#include <KRProxy2.h>
#include <ovCommon.h>

#include <string>
#include <vector>

#include "AccountViewFixture.h"
#include "ViewHistory.h"

class HistoryViewFixture : public AccountViewFixture
{
protected:
    HistoryViewFixture() : AccountViewFixture(1000, "20240312 140509") {}

    // A historical order (21 fields).
    static Fields HisOrder(const char* pszNo, const char* pszSide, const char* pszMessage, const char* pszPriceType = "0",
                           const char* pszQty = "800")
    {
        // By position from 0, the quantity is field 7, the order number field 8 and the message
        // field 17. The filled figures stay fixed, so another quantity does not change them.
        return {"20240305", "7",          "00700.HK", pszSide, "0",    pszPriceType, "320.4",
                pszQty,     pszNo,        "300",      "100",   "WEB",  "20240305",   "101530",
                "委託成功", "OID7",       "1",        pszMessage, "APP", "HKD",       "委託成功"};
    }
    // A historical fill (15 fields).
    static Fields HisFill(const char* pszSide, const char* pszAmount, const char* pszCurrency, const char* pszQty = "100")
    {
        // The amount is taken as given: 100 at the fixed 320.2 would be 32020, and the caller must
        // pass it.
        return {"20240306", "7", "00700.HK", pszSide, "0", "320.2", pszQty, pszAmount, "101500", "1", pszCurrency,
                "WEB", "20240306", "093000", "0"};
    }
    // A statement line (22 fields): the commission, the six other charges from 1 up and the net.
    static Fields Statement(const char* pszSymbol, const char* pszSide, const char* pszCurrency, double dCommission,
                            double dNet, const char* pszQty = "1000")
    {
        // Two decimals are always written, so 12.5 becomes "12.50".
        auto num = [](double d) {
            char sz[32];
            snprintf(sz, sizeof(sz), "%.2f", d);
            return std::string(sz);
        };
        // The fixed amount fits the default quantity only: 1000 at 351.35 is 351350.00. The net is
        // not worked out from the charges, which add up to 21 besides the commission.
        return {"",  "",  "",  "20240312", "20240314", pszSymbol, pszSide, pszQty, "351350.00", "351.35",
                pszCurrency, num(dCommission), "", num(dNet), "1", "2", "3", "4", "5", "6", "WEB", "7"};
    }
    // The drawn text of a grid cell (row, column place).
    static CString Cell(CViewTitleReport* pView, int nRow, int nColumn)
    {
        return Metrics(pView, nRow, nColumn).strText;
    }
    static XTP_REPORTRECORDITEM_METRICS Metrics(CViewTitleReport* pView, int nRow, int nColumn)
    {
        COvtReportCtrl* pGrid = pView->GetGrid();
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pControl = pGrid;
        args.pColumn = pGrid->GetColumns()->GetAt(nColumn);
        CXTPReportRecord* pRow = pGrid->GetRecords()->GetAt(nRow);
        // nColumn is a place among the columns, while the record is indexed by the column's item
        // index; the two can differ. nRow counts records, not displayed rows.
        args.pItem = args.pColumn != NULL && pRow != NULL ? pRow->GetItem(args.pColumn->GetItemIndex()) : NULL;
        XTP_REPORTRECORDITEM_METRICS metrics;
        // This text stays when the column, record or item is missing, which tells a missing cell
        // from an empty one.
        metrics.strText = "(no cell)";
        if (args.pItem != NULL)
            args.pItem->GetItemMetrics(&args, &metrics);
        return metrics;
    }
    static int RowCount(CViewTitleReport* pView) { return pView->GetGrid()->GetRecords()->GetCount(); }
    static void Query(CWnd* pView) { pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0); }
    static CString TimeLabel(CViewTitleBase* pView)
    {
        CString str;
        pView->GetTimeLabel().GetWindowText(str);
        return str;
    }
    static std::vector<std::string> ListLine(CListCtrl& list, int nItem)
    {
        std::vector<std::string> texts;
        CHeaderCtrl* pHeader = list.GetHeaderCtrl();
        for (int i = 0; pHeader != NULL && i < pHeader->GetItemCount(); ++i)
            texts.push_back((LPCSTR)list.GetItemText(nItem, i));
        return texts;
    }
    static bool Shown(CWnd* pView, UINT nId)
    {
        CWnd* pWnd = pView->GetDlgItem(nId);
        // The control's own style bit is tested, so it counts as shown even while its parent
        // window is hidden.
        return pWnd != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
    }
    static CRect ChildRect(CWnd* pView, CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pView->ScreenToClient(&rc);
        return rc;
    }
    // The text of the last message box, "" without one.
    static CString LastMessage(UINT* pType = NULL)
    {
        OVMessageRecord record;
        const int n = ovGetMessageCount();
        // Without a message the type at pType is left untouched.
        if (n <= 0 || !ovGetMessage(n - 1, &record))
            return "";
        if (pType != NULL)
            *pType = record.nType;
        return record.strText;
    }
};
