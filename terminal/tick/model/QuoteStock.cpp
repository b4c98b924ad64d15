/*
 * Wraps stock keys and a stock list for quote code; without a list the count is 0 and the
 * reference calls do nothing.
 */
#include "QuoteStock.h"

#include "Lookups.h"
#include "StockList.h"
#include "ovStock.h"

CString CQuoteStockKey::GetCurrency() const
{
    return m_pStock != NULL ? m_pStock->GetCurrency() : CString();
}

void CQuoteStockKey::GetRelatedIDs(CStringArray& arrIDs) const
{
    SplitExtAttrList(m_pStock, arrIDs);
}

int CStockListQuoteSource::GetCount() const
{
    return m_pList != NULL ? m_pList->GetCount() : 0;
}

const IQuoteStock* CStockListQuoteSource::GetStock(int nIndex)
{
    CStockKey* pStock = m_pList != NULL ? m_pList->GetStockKey(nIndex) : NULL;
    if (pStock == NULL)
        return NULL;
    // The same m_stock is refilled on each successful call, so a pointer returned earlier then
    // shows the new stock.
    m_stock.Set(pStock);
    return &m_stock;
}

void CStockListQuoteSource::AddRef()
{
    if (m_pList != NULL)
        m_pList->AddRef();
}

void CStockListQuoteSource::Release()
{
    if (m_pList != NULL)
        m_pList->Release();
}
