// CStockKey: what the Hong Kong page reads beyond the other blocks and pages: the items' own
// dates of a database block and the number of fixed pages.
#include "StockDBBlocks.h"
#include "StockTicks.h"

long CStockKey::GetDBItemDateAt(int nType, int nIndex)
{
    if (m_pDBBlocks == NULL || m_pTicks == NULL)
        return -1;
    const CStockDBBlocks::CBlock* pBlock = m_pDBBlocks->Get(ovStockGetFeed(), m_pTicks->Handle(), nType, m_strApp);
    if (pBlock == NULL || nIndex < 0 || nIndex >= (int)pBlock->itemDates.size())
        return -1;
    return pBlock->itemDates[(size_t)nIndex];
}

int CStockKey::GetFixPageAttrCount()
{
    int n = 0;
    FixPageAttr attr;
    while (n < OVSTOCK_MAXFIXPAGES && GetFixPageAttr(n, &attr))
        ++n;
    return n;
}
