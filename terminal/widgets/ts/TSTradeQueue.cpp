/*
 * Turns incoming trades into records of ready-made text and hands them to marquee items. AddTrade
 * builds a record through BuildRecord and queues it; FillItems later takes pending records and
 * copies them into the items, one record per item. FillStatus fills the same items with a login
 * state and clock instead of trades. The stock list in m_pSource supplies names, decimals and
 * price steps; without it a record carries just its index.
 */
#include "TSTradeQueue.h"

#include "OVSProxyApi.h"
#include "QuoteDataMgr.h"
#include "ScaledNumber.h"
#include "StockList.h"
#include "TSItem.h"
#include "TSPaneHost.h"
#include "ovStock.h"

#include <time.h>

CTSTradeQueue::CTSTradeQueue() : CMarqueeQueue<CTSTradeRecord>(10), m_pSource(NULL)
{
}

CTSTradeQueue::~CTSTradeQueue()
{
}

namespace {
// The function-local static is set up on first use, and the returned reference lets SetLoginQuery
// replace the pointer in place.
CTSTradeQueue::LoginQuery& LoginQueryFn()
{
    static CTSTradeQueue::LoginQuery s_pfn = OVSIsLogin;
    return s_pfn;
}

// Takes seconds since midnight: 34200 gives "09:30:00". Zero and negative times give an empty
// text.
void TimeText(CString& strText, int nTime)
{
    if (nTime > 0)
        strText.Format("%02d:%02d:%02d", nTime / 3600, (nTime / 60) % 60, nTime % 60);
    else
        strText.Empty();
}
} // namespace

// The record is reset first, so after an early return it holds defaults plus the index.
void CTSTradeQueue::BuildRecord(CTSTradeRecord& rec, int nIndex, const CTSTradeValues* pValues)
{
    rec = CTSTradeRecord();
    rec.m_nItem = nIndex;
    if (m_pSource == NULL || pValues == NULL)
        return;
    CStockList* pList = m_pSource;
    // The reference keeps the list alive while its stock key is in use; Release must follow on
    // each path from here.
    pList->AddRef();
    CStockKey* pStock = pList->GetStockKey(nIndex);
    if (pStock != NULL) {
        rec.m_nSymbolType = pStock->GetSymbolType();
        char szID[OVSTOCK_MAXID + 2] = {0};
        pStock->GetID(szID);
        rec.m_strSymbolID = szID;
        pStock->GetFieldString(2, rec.m_strName, 0);
        TimeText(rec.m_strTime, pValues->nTime);
        // Symbol type 17 shows the bid instead of the trade price.
        const INT32 p = rec.m_nSymbolType == 17 ? pValues->nBid : pValues->nPrice;
        if (p != OVSTOCK_NOVALUE && p != 0) {
            int d = 0;
            pStock->FindSpread(p, &d);
            FormatScaledNumber(p, 10, pStock->GetDecimalPt(), d, rec.m_strPrice);
            rec.m_nPrice = p;
        }
        // The reference sent with the trade is preferred, with field 6 of the stock as fallback. A
        // price of 1050 against a reference of 1000 gives a change of 50.
        INT32 r = pValues->nReference;
        if (r <= 0)
            r = pStock->GetField(6);
        if (r > 0) {
            rec.m_nChange = p - r;
            pStock->GetPriceChangeString(rec.m_nChange, rec.m_strChange);
            rec.m_nUpLimit = pValues->nUpLimit;
            rec.m_nDownLimit = pValues->nDownLimit;
        }
        // Covers both a missing reference and an empty text from the formatter.
        if (rec.m_strChange.IsEmpty())
            rec.m_strChange = "--";
    }
    pList->Release();
}

void CTSTradeQueue::AddTrade(int nIndex, const CTSTradeValues* pValues, int)
{
    CTSTradeRecord rec;
    BuildRecord(rec, nIndex, pValues);
    Add(rec);
}

void CTSTradeQueue::RemoveSymbol(int nIndex)
{
    RemoveIf([nIndex](const CTSTradeRecord& rec) { return rec.m_nItem == nIndex; });
}

BOOL CTSTradeQueue::FillItems(CMarqueeItemArray& items)
{
    // History is used just when fewer records wait than there are items to fill.
    if ((size_t)GetPendingCount() < items.size())
        TopUpFromHistory();
    BOOL bFilled = FALSE;
    for (CMarqueeItem* pBase : items) {
        CTSTradeRecord rec;
        // When the queue runs dry, the remaining items keep their old contents.
        if (!TakePending(rec))
            break;
        CTSItem* pItem = dynamic_cast<CTSItem*>(pBase);
        if (pItem == NULL)
            continue;
        pItem->SetName(rec.m_strName);
        pItem->SetTimeText(rec.m_strTime);
        pItem->SetPriceText(rec.m_strPrice);
        pItem->SetChangeText(rec.m_strChange);
        pItem->SetPrice(rec.m_nPrice);
        pItem->SetChange(rec.m_nChange);
        pItem->SetLimitUp(rec.m_nUpLimit);
        pItem->SetLimitDown(rec.m_nDownLimit);
        pItem->SetSymbolType(rec.m_nSymbolType);
        pItem->SetSymbol(rec.m_strSymbolID);
        pItem->SetIndex(rec.m_nItem);
        bFilled = TRUE;
    }
    return bFilled;
}

// NULL puts OVSIsLogin back. The previous function is returned so that a caller can restore it
// afterwards.
CTSTradeQueue::LoginQuery CTSTradeQueue::SetLoginQuery(LoginQuery pfnQuery)
{
    const LoginQuery pfnOld = LoginQueryFn();
    LoginQueryFn() = pfnQuery != NULL ? pfnQuery : OVSIsLogin;
    return pfnOld;
}

BOOL CTSTradeQueue::FillStatus(CMarqueeItemArray& items)
{
    CString strTime, strName;
    if (GetQuoteDataMgr() != NULL && LoginQueryFn()()) {
        SYSTEMTIME st;
        ::GetLocalTime(&st);
        strTime.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                       st.wSecond);
        strName.LoadString(47241);
    } else {
        strName.LoadString(47242);
    }
    for (CMarqueeItem* pBase : items) {
        CTSItem* pItem = dynamic_cast<CTSItem*>(pBase);
        if (pItem == NULL)
            continue;
        // Each trade field is overwritten as well, so nothing of an earlier trade stays visible;
        // index -1 marks an item without a symbol.
        pItem->SetName(strName);
        pItem->SetTimeText(strTime);
        pItem->SetPriceText(CString());
        pItem->SetChangeText(CString());
        pItem->SetSymbol(CString());
        pItem->SetPrice(0);
        pItem->SetChange(0);
        pItem->SetLimitUp(0);
        pItem->SetLimitDown(0);
        pItem->SetSymbolType(0);
        pItem->SetIndex(-1);
    }
    return TRUE;
}
