#pragma once
// The Hong Kong order-query pages: the day's orders eHKQueryOrder (request id 58, market 5
// function 4, 24 fields a record), the reserved orders eHKQueryPreOrder (id 60, function 3, 21
// fields) and the merged query eHKMergeQueryOrder (id 75, function 24, 25 fields). A record
// per Row in reply order, a Row with ErrCode or ErrMsg included (its page texts empty). Each
// parser's status map is made by Prepare.
#include <memory>

#include "OrderStatusText.h"
#include "TSRowParser.h"

class CTSHKOrderRow;

class CTSHKOrderQueryParser : public CTSRowParser
{
public:
    ~CTSHKOrderQueryParser() override;

    // Fills the status map.
    void Prepare() override;
    const OrderStatusText* GetStatusMap() const { return m_pStatusMap.get(); }

protected:
    CTSHKOrderQueryParser(const TSRowAttr* attrs, size_t count);

    // The 24 fields of a day's order, the merged query's first 24.
    static void BuildDayOrderRecord(const CTSHKOrderRow& row, TSTexts& record);

private:
    std::unique_ptr<OrderStatusText> m_pStatusMap;
};

// eHKQueryOrder: the rows as CTSHKOrderRow without CanCancelPreDelete and IsPreOrder.
class CeHKQueryOrderParser : public CTSHKOrderQueryParser
{
public:
    CeHKQueryOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// eHKQueryPreOrder: the rows as HKPreOrderRow.
class CeHKQueryPreOrderParser : public CTSHKOrderQueryParser
{
public:
    CeHKQueryPreOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
