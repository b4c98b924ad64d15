// The reference rate row.
#include "TLRReferenceRateRec.h"

#include <KRProxy2.h>
#include <Order.h>

#include <ctime>

#include "ReportRecordItems.h"

// The constructor adds three cells and attaches no order to the base class.
IMPLEMENT_DYNAMIC(CTLRReferenceRateRec, CStockTradeRec)

CTLRReferenceRateRec::CTLRReferenceRateRec(const KRP_CURRENCYRATE_REC_HK& record)
{
    AddItem(new CXTPReportRecordItemText(KRGetText(record.szName).c_str()));
    AddItem(new CReportRecordItemNumber(record.dRate, _T("%.4f"), -1));
    char szDate[32] = "";
    // A result of 0 counts as no date. szDate then keeps its empty text, and the cell is still
    // added so that the row has all three.
    const time_t tDate = COrder::ConvertTime(record.nDate, 0);
    const struct tm* pTm = tDate != 0 ? localtime(&tDate) : NULL;
    if (pTm != NULL)
        strftime(szDate, sizeof(szDate), "%Y/%m/%d", pTm);
    AddItem(new CXTPReportRecordItemText(szDate));
}

CTLRReferenceRateRec::~CTLRReferenceRateRec() {}
