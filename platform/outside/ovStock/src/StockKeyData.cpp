// Refreshing a stock data object: the pane's data-notify entry, the changed flags of the quote
// and the tick lists, dropping and asking for the data again.
#include "ovStock.h"
#include "StockTicks.h"

BOOL CStockKey::OnKNSDataNotify(WPARAM wCode, LPARAM lPayload)
{
    return KNSDataNotify(wCode, lPayload);
}

BOOL CStockKey::IsQuoteUpdated() const
{
    return m_pTicks != NULL && m_pTicks->IsQuoteDirty();
}

BOOL CStockKey::IsTickUpdated(int nKind) const
{
    return m_pTicks != NULL && m_pTicks->IsDirty(nKind);
}

void CStockKey::ClearBuffer(int nKind)
{
    FreeQuote();
    if (m_pTicks != NULL) {
        m_pTicks->Clear(nKind);
        m_pTicks->SetQuoteDirty(TRUE);
    }
}

BOOL CStockKey::UpdateData(int nKind)
{
    const BOOL bQuote = UpdateQuote();
    const BOOL bTicks = UpdateTick(nKind, 0, 0);
    return bQuote || bTicks;
}
