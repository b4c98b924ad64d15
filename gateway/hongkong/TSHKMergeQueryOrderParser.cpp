/*
 * Builds the records of the merged and the historical order query. Both wrap the reply row in a
 * typed view that supplies derived values; the merged query also hands the view the status map and
 * takes over the day-order layout, while the historical query lays out its own fields.
 */
#include "TSHKMergeQueryOrderParser.h"

#include "TSHKOrderRow.h"

CTSHKMergeQueryOrderParser::CTSHKMergeQueryOrderParser()
    : CTSHKOrderQueryParser(CTSHKOrderRow::ReadOrder(), CTSHKOrderRow::eAttrCount)
{
}

void CTSHKMergeQueryOrderParser::BuildRecord(const CTSReplyRow& reply, TSTexts& record) const
{
    typedef CTSHKOrderRow R;
    const R row(reply, GetStatusMap());
    BuildDayOrderRecord(row, record);
    const std::string& preOrder = row.Get(R::eIsPreOrder);
    // Appended last, behind the day-order fields. Any text but "Y" or "y", an empty one included,
    // gives "0".
    record.push_back(preOrder == "Y" || preOrder == "y" ? "1" : "0");
}

CTSHKQueryHisOrderParser::CTSHKQueryHisOrderParser()
    : CTSRowParser(CTSHKHisOrderRow::ReadOrder(), CTSHKHisOrderRow::eAttrCount, eEveryRow)
{
}

void CTSHKQueryHisOrderParser::BuildRecord(const CTSReplyRow& reply, TSTexts& record) const
{
    typedef CTSHKHisOrderRow R;
    const R row(reply);
    // Two values appear twice: Source as the 12th and 19th field, StateMsg as the 15th and 21st.
    record = {
        row.Get(R::eTDate),      row.Get(R::eTT),        row.Get(R::eStockID),     row.Get(R::eBS),
        row.Get(R::eOT),         row.Get(R::ePriceType), row.Get(R::ePrice),       row.Get(R::eQoriginal),
        row.Get(R::eOrderNo),    row.Get(R::eQmatched),  row.GetReducedQuantity(), row.Get(R::eSource),
        row.GetCreateDatePart(), row.GetCreateTimePart(), row.Get(R::eStateMsg),   row.Get(R::eOID),
        row.Get(R::eSession),    HKCodeText(row.Get(R::eCode), row.Get(R::eCodeMsg)),
        row.Get(R::eSource),     row.Get(R::eCurrency),  row.Get(R::eStateMsg),
    };
}
