#pragma once
// What the quote rows read of a symbol: its quote fields (IStockFields), its currency and its
// related symbols; and the symbols of a list by list index.
#include <afxwin.h>
#include <afxcoll.h>

#include "StockFields.h"

class CStockKey;
class CStockList;

class IQuoteStock
{
public:
    virtual ~IQuoteStock() {}
    virtual const IStockFields* Fields() const = 0;
    virtual CString GetCurrency() const = 0;
    // The related-symbol IDs (extended attribute 12), appended without duplicates.
    virtual void GetRelatedIDs(CStringArray& arrIDs) const = 0;
};

// A stock data object as a quote-row symbol.
class CQuoteStockKey : public IQuoteStock
{
public:
    explicit CQuoteStockKey(CStockKey* pStock = NULL) : m_pStock(pStock), m_fields(pStock) {}
    void Set(CStockKey* pStock)
    {
        m_pStock = pStock;
        m_fields = CStockKeyFields(pStock);
    }
    CStockKey* GetStockKey() const { return m_pStock; }
    const IStockFields* Fields() const override { return &m_fields; }
    CString GetCurrency() const override;
    void GetRelatedIDs(CStringArray& arrIDs) const override;

private:
    CStockKey* m_pStock;
    CStockKeyFields m_fields;
};

// The symbols of a list by list index.
class IQuoteStockSource
{
public:
    virtual ~IQuoteStockSource() {}
    virtual int GetCount() const = 0;
    // Item i's symbol; null when out of range or without a stock data object. Valid until the
    // next call.
    virtual const IQuoteStock* GetStock(int nIndex) = 0;
    // Held around loops over the items.
    virtual void AddRef() {}
    virtual void Release() {}
};

// The items of a symbol list.
class CStockListQuoteSource : public IQuoteStockSource
{
public:
    explicit CStockListQuoteSource(CStockList* pList = NULL) : m_pList(pList) {}
    void SetList(CStockList* pList) { m_pList = pList; }
    CStockList* GetList() const { return m_pList; }
    int GetCount() const override;
    const IQuoteStock* GetStock(int nIndex) override;
    void AddRef() override;
    void Release() override;

private:
    CStockList* m_pList;
    CQuoteStockKey m_stock;
};
