#pragma once
// What the quote cells and the value texts read of a symbol's stock data object: the quote's
// fields by the feed's field numbers, their texts and the symbol's type numbers.
#include <afxwin.h>

class IStockFields
{
public:
    virtual ~IStockFields() {}
    // Whether a quote snapshot is there.
    virtual BOOL IsQuoteValid() const = 0;
    virtual CString GetSymbolID() const = 0;
    virtual int GetSymbolType() const = 0;
    virtual int GetSubType() const = 0;
    // Negative when the object has no quote header.
    virtual int GetHeaderSize() const = 0;
    // A field's value; the no-value marker when there is none.
    virtual INT32 GetField(int nField) const = 0;
    // A field's text (option 0 plain, 1 the change with its sign, 2 the change percentage);
    // "--" without a value.
    virtual void GetFieldString(int nField, CString& strText, int nOption) const = 0;
    // The symbol's total value; FALSE when it has none.
    virtual BOOL GetStockValue(double& dValue) const = 0;
};

class CStockKey;

// The fields of a stock data object.
class CStockKeyFields : public IStockFields
{
public:
    explicit CStockKeyFields(CStockKey* pStock) : m_pStock(pStock) {}
    BOOL IsQuoteValid() const override;
    CString GetSymbolID() const override;
    int GetSymbolType() const override;
    int GetSubType() const override;
    int GetHeaderSize() const override;
    INT32 GetField(int nField) const override;
    void GetFieldString(int nField, CString& strText, int nOption) const override;
    BOOL GetStockValue(double& dValue) const override;

private:
    CStockKey* m_pStock;
};
