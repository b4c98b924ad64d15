// Symbols of the quote-row tests and benchmark: quote fields held in maps, a currency, related
// symbols; and a list of them.
#pragma once

#include <vector>

#include "FakeStockFields.h"
#include "QuoteStock.h"

// A symbol of the tests: its quote fields, currency and related symbols.
class CFakeQuoteStock : public CFakeStockFields, public IQuoteStock
{
public:
    using CFakeStockFields::CFakeStockFields;
    const IStockFields* Fields() const override { return this; }
    CString GetCurrency() const override { return m_strCurrency; }
    void GetRelatedIDs(CStringArray& arrIDs) const override
    {
        for (const CString& s : m_related)
            arrIDs.Add(s);
    }
    CString m_strCurrency;
    std::vector<CString> m_related;
};

// A list of test symbols; a null entry has no stock data object.
class CFakeSource : public IQuoteStockSource
{
public:
    int GetCount() const override { return (int)m_stocks.size(); }
    const IQuoteStock* GetStock(int nIndex) override
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_stocks[nIndex] : NULL;
    }
    void AddRef() override { ++m_nRefs; }
    void Release() override { --m_nRefs; }
    std::vector<CFakeQuoteStock*> m_stocks;
    int m_nRefs = 0;
};
