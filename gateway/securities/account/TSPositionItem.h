#pragma once
// One position of the position statement (page ePosition), by the Row's Type: 1 or 2 a basic
// item, 4 an item with one fee, 8 an item with three fees. An item reads its Row's attributes in
// order, each required (an absent one ends the reading; what was read stays); no item adds
// anything to the result.
#include <windows.h>
#include <msxml2.h>

#include <string>

class CTSResult;

class CTSPositionItem
{
public:
    CTSPositionItem() = default;
    virtual ~CTSPositionItem() = default;
    CTSPositionItem(const CTSPositionItem&) = delete;
    CTSPositionItem& operator=(const CTSPositionItem&) = delete;

    // Reads the Row's attributes: 1 when all were read. The base reads nothing.
    virtual int Read(IXMLDOMNode* row);
    // Adds the item to the result: nothing.
    virtual void Output(CTSResult* result);

    std::string m_strError;   // "1" when the Row carried ErrCode or ErrMsg
    std::string m_strErrCode;
    std::string m_strErrMsg;
    std::string m_strStockID;
    std::string m_strStockName;
    std::string m_strType;
    std::string m_strLastTDate;
    std::string m_strQty;
    std::string m_strAccValue;
    std::string m_strFee;
    std::string m_strQty1;
    std::string m_strQty2;
    std::string m_strAccValueSoldToday;

protected:
    struct Attr
    {
        const char* name;
        std::string* field;
    };
    // The attributes in order into their fields: 1 when all were read, 0 at the first absent one.
    static int ReadAttrs(IXMLDOMNode* row, const Attr* attrs, size_t count);
    // StockID, StockName, Type, LastTDate, Qty, AccValue, Fee, Qty1, Qty2, AccValueSoldToday.
    int ReadCommon(IXMLDOMNode* row);
};

// Type 1 or 2.
class CTSPositionBasicItem : public CTSPositionItem
{
public:
    // The common attributes, then QtyToday, AccValueToday.
    int Read(IXMLDOMNode* row) override;
    void Output(CTSResult* result) override;

    std::string m_strQtyToday;
    std::string m_strAccValueToday;
};

// Type 4.
class CTSPositionOneFeeItem : public CTSPositionItem
{
public:
    // The common attributes, then Fee1, Interest1, QtyToday, AccValueToday, QtyToday1,
    // QtyToday2, AccValueHedgeSoldToday.
    int Read(IXMLDOMNode* row) override;
    void Output(CTSResult* result) override;

    std::string m_strFee1;
    std::string m_strInterest1;
    std::string m_strQtyToday;
    std::string m_strAccValueToday;
    std::string m_strQtyToday1;
    std::string m_strQtyToday2;
    std::string m_strAccValueHedgeSoldToday;
};

// Type 8.
class CTSPositionThreeFeeItem : public CTSPositionItem
{
public:
    // The common attributes, then Fee1, Interest1, Fee2, Interest2, Fee3, Interest3, QtyToday,
    // AccValueToday, QtyToday1, QtyToday2, AccValueHedgeSoldToday.
    int Read(IXMLDOMNode* row) override;
    void Output(CTSResult* result) override;

    std::string m_strFee1;
    std::string m_strInterest1;
    std::string m_strFee2;
    std::string m_strInterest2;
    std::string m_strFee3;
    std::string m_strInterest3;
    std::string m_strQtyToday;
    std::string m_strAccValueToday;
    std::string m_strQtyToday1;
    std::string m_strQtyToday2;
    std::string m_strAccValueHedgeSoldToday;
};
