/*
 * Reads one position Row into string fields, first the attributes common to the types and then
 * those of the concrete item. Each Read builds a local table of names and field addresses and
 * hands it to ReadAttrs, which stops at the first attribute it cannot get. Values stay as text,
 * and the Output methods leave the result untouched.
 */
#include "TSPositionItem.h"

#include "TSXmlDoc.h"

// Returns 1 without looking at the Row, so a bare base item counts as read with its fields empty.
int CTSPositionItem::Read(IXMLDOMNode*)
{
    return 1;
}

void CTSPositionItem::Output(CTSResult*) {}

int CTSPositionItem::ReadAttrs(IXMLDOMNode* row, const Attr* attrs, size_t count)
{
    // Earlier fields keep their values when a later one is absent: without Qty, the fields from
    // StockID to LastTDate are filled while AccValue and those after it are not touched.
    for (size_t i = 0; i < count; ++i)
        if (!GetAttrValue(row, attrs[i].name, *attrs[i].field))
            return 0;
    return 1;
}

int CTSPositionItem::ReadCommon(IXMLDOMNode* row)
{
    const Attr attrs[] = {
        {"StockID", &m_strStockID}, {"StockName", &m_strStockName}, {"Type", &m_strType},
        {"LastTDate", &m_strLastTDate}, {"Qty", &m_strQty}, {"AccValue", &m_strAccValue},
        {"Fee", &m_strFee}, {"Qty1", &m_strQty1}, {"Qty2", &m_strQty2},
        {"AccValueSoldToday", &m_strAccValueSoldToday},
    };
    return ReadAttrs(row, attrs, sizeof(attrs) / sizeof(attrs[0]));
}

int CTSPositionBasicItem::Read(IXMLDOMNode* row)
{
    const Attr attrs[] = {{"QtyToday", &m_strQtyToday}, {"AccValueToday", &m_strAccValueToday}};
    // The && stops at a failed ReadCommon, so QtyToday and AccValueToday are tried only once the
    // ten common attributes were read.
    return ReadCommon(row) && ReadAttrs(row, attrs, sizeof(attrs) / sizeof(attrs[0])) ? 1 : 0;
}

void CTSPositionBasicItem::Output(CTSResult*) {}

int CTSPositionOneFeeItem::Read(IXMLDOMNode* row)
{
    const Attr attrs[] = {
        {"Fee1", &m_strFee1}, {"Interest1", &m_strInterest1}, {"QtyToday", &m_strQtyToday},
        {"AccValueToday", &m_strAccValueToday}, {"QtyToday1", &m_strQtyToday1},
        {"QtyToday2", &m_strQtyToday2}, {"AccValueHedgeSoldToday", &m_strAccValueHedgeSoldToday},
    };
    return ReadCommon(row) && ReadAttrs(row, attrs, sizeof(attrs) / sizeof(attrs[0])) ? 1 : 0;
}

void CTSPositionOneFeeItem::Output(CTSResult*) {}

int CTSPositionThreeFeeItem::Read(IXMLDOMNode* row)
{
    const Attr attrs[] = {
        {"Fee1", &m_strFee1}, {"Interest1", &m_strInterest1}, {"Fee2", &m_strFee2},
        {"Interest2", &m_strInterest2}, {"Fee3", &m_strFee3}, {"Interest3", &m_strInterest3},
        {"QtyToday", &m_strQtyToday}, {"AccValueToday", &m_strAccValueToday},
        {"QtyToday1", &m_strQtyToday1}, {"QtyToday2", &m_strQtyToday2},
        {"AccValueHedgeSoldToday", &m_strAccValueHedgeSoldToday},
    };
    return ReadCommon(row) && ReadAttrs(row, attrs, sizeof(attrs) / sizeof(attrs[0])) ? 1 : 0;
}

void CTSPositionThreeFeeItem::Output(CTSResult*) {}
