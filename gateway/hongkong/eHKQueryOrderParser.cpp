/*
 * Builds the records of the day's orders and the reserved orders, and holds the base class that
 * gives order queries their status map. Prepare makes the map, BuildRecord wraps each reply row
 * together with it in a row object, and the row object supplies both plain and derived fields. The
 * row objects only borrow the map, which stays owned by the parser.
 */
#include "eHKQueryOrderParser.h"

#include <new>

#include "TSHKOrderRow.h"

CTSHKOrderQueryParser::CTSHKOrderQueryParser(const TSRowAttr* attrs, size_t count)
    : CTSRowParser(attrs, count, eEveryRow)
{
}

CTSHKOrderQueryParser::~CTSHKOrderQueryParser() {}

void CTSHKOrderQueryParser::Prepare()
{
    // Without memory the rows fail by their State alone.
    try {
        m_pStatusMap.reset(new OrderStatusText);
    } catch (const std::bad_alloc&) {
        // A failed new leaves the pointer untouched, so a map from an earlier Prepare would still
        // be there; the reset makes GetStatusMap return null, which HKFailFlag handles.
        m_pStatusMap.reset();
    }
}

void CTSHKOrderQueryParser::BuildDayOrderRecord(const CTSHKOrderRow& row, TSTexts& record)
{
    typedef CTSHKOrderRow R;
    // Fields are known by position alone. OID fills fields 17 and 19 and StateMsg fields 16 and
    // 23, so neither repeat can be dropped without shifting what follows.
    record = {
        row.Get(R::eTDate),      row.Get(R::eTT),        row.Get(R::eStockID),     row.Get(R::eBS),
        row.Get(R::eOT),         row.Get(R::ePriceType), row.Get(R::ePrice),       row.Get(R::eQoriginal),
        row.Get(R::eOrderNo),    row.Get(R::eQmatched),  row.GetReducedQuantity(), row.GetActionFlags(),
        row.GetCreateDatePart(), row.GetCreateTimePart(), row.GetErrorFlag(),      row.Get(R::eStateMsg),
        row.Get(R::eOID),        row.Get(R::eSource),    row.Get(R::eOID),         row.Get(R::eSession),
        HKCodeText(row.Get(R::eCode), row.Get(R::eCodeMsg)),
        row.Get(R::eCurrency),   row.Get(R::eStateMsg),  row.Get(R::eAvgPrice),
    };
}

CeHKQueryOrderParser::CeHKQueryOrderParser() : CTSHKOrderQueryParser(CTSHKOrderRow::ReadOrder(), CTSHKOrderRow::eDayAttrCount) {}

void CeHKQueryOrderParser::BuildRecord(const CTSReplyRow& reply, TSTexts& record) const
{
    BuildDayOrderRecord(CTSHKOrderRow(reply, GetStatusMap()), record);
}

CeHKQueryPreOrderParser::CeHKQueryPreOrderParser() : CTSHKOrderQueryParser(HKPreOrderRow::ReadOrder(), HKPreOrderRow::eAttrCount)
{
}

void CeHKQueryPreOrderParser::BuildRecord(const CTSReplyRow& reply, TSTexts& record) const
{
    typedef HKPreOrderRow R;
    const R row(reply, GetStatusMap());
    // Without matched and reduced quantity the layout leaves the day's order after field 9: the
    // action flags are field 10 here, not 12.
    record = {
        row.Get(R::eTDate),   row.Get(R::eTT),        row.Get(R::eStockID), row.Get(R::eBS),
        row.Get(R::eOT),      row.Get(R::ePriceType), row.Get(R::ePrice),   row.Get(R::eQoriginal),
        row.Get(R::eOrderNo), row.ActionFlags(),      row.DatePart(),       row.TimePart(),
        row.FailFlag(),       row.Get(R::eStateMsg),  row.Get(R::eOID),     row.Get(R::eSource),
        row.Get(R::eOID),     row.Get(R::eSession),   HKCodeText(row.Get(R::eCode), row.Get(R::eCodeMsg)),
        row.Get(R::eCurrency), row.Get(R::eStateMsg),
    };
}
