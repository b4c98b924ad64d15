/*
 * Turns trades into table rows that hold ready-made text beside the raw numbers, and stores them
 * in two ways. BuildRow fills a row from the symbol list and the trade values. The queue builds
 * its rows itself and hands them out oldest first through Pop, while the ring takes finished rows
 * into a fixed number of slots that are overwritten in turn. Both own the rows they hold.
 * FillDisplayIndex maps display lines to ring slots, and GetCellText reads a cell by field number.
 */
#include "TSTableRow.h"

#include "Lookups.h"
#include "ScaledNumber.h"
#include "StockList.h"
#include "TSPaneHost.h"
#include "ovStock.h"

#include <stdlib.h>

namespace {
void PriceText(CStockKey* pStock, int v, CString& strText)
{
    int d = 0;
    // The spread is looked up for this very price, so d has to be fetched before the formatting.
    pStock->FindSpread(v, &d);
    FormatScaledNumber(v, 10, pStock->GetDecimalPt(), d, strText);
}

// "--" for the marker or 0, else the price text.
void QuoteText(CStockKey* pStock, int v, CString& strText)
{
    if (v == kTSNoValue || v == 0)
        strText = "--";
    else
        PriceText(pStock, v, strText);
}

void CutCode(CString& strCode)
{
    const int nDot = strCode.Find('.');
    if (nDot >= 0)
        strCode = strCode.Left(nDot);
}
} // namespace

BOOL CTSTableRowStore::BuildRow(CTSTableRow* pRow, const CTSTradeValues* pValues, int nSideKind)
{
    if (pRow == NULL || m_pSymbols == NULL || pValues == NULL)
        return FALSE;
    CStockList* pList = m_pSymbols;
    // Holds the list while pStock is in use; both returns below release it again.
    pList->AddRef();
    CStockKey* pStock = pList->GetStockKey(pRow->symbolIndex);
    if (pStock == NULL) {
        pList->Release();
        return FALSE;
    }
    const int nType = pStock->GetSymbolType();
    // Type 17 is priced by its bid; price text, change and ratio all follow from this p.
    const int p = nType == 17 ? pValues->nBid : pValues->nPrice;
    CTSTableRow& row = *pRow;

    char szID[OVSTOCK_MAXID + 2] = {0};
    pStock->GetID(szID);
    row.code = szID;
    pStock->GetFieldString(2, row.name, 0);
    pStock->GetFieldString(164, row.chineseShortName, 0);
    pStock->GetFieldString(155, row.chineseFullName, 0);
    pStock->GetFieldString(156, row.englishShortName, 0);
    pStock->GetFieldString(157, row.englishFullName, 0);

    row.time = pValues->nTime;
    // The time counts seconds from midnight: 34200 reads 09:30:00. Zero or less shows dashes.
    if (row.time > 0)
        row.timeText.Format("%02d:%02d:%02d", row.time / 3600, (row.time / 60) % 60, row.time % 60);
    else
        row.timeText = "--";

    row.price = p;
    if (p == kTSNoValue || p == 0)
        row.priceText.Empty();
    else
        PriceText(pStock, p, row.priceText);

    row.comparisonVolume = pValues->nCompareVolume;

    // Without a positive reference in the trade, field 6 of the stock key stands in. row.reference
    // below still gets the trade's own value.
    int r = pValues->nReference;
    if (r <= 0)
        r = pStock->GetField(6);
    // 78: change.
    if (p <= 0) {
        // No price leaves the text empty, whereas a price without a reference shows dashes. With p
        // at 10500 and r at 10000 the change is 500.
        row.change = kTSNoValue;
        row.changeText.Empty();
    } else if (r <= 0) {
        row.change = kTSNoValue;
        row.changeText = "--";
    } else {
        pStock->GetPriceChangeString(p - r, row.changeText);
        if (row.changeText.IsEmpty()) {
            row.change = kTSNoValue;
            row.changeText = "--";
        } else {
            row.change = p - r;
        }
    }
    // 79: change ratio.
    if (p <= 0 || r <= 0) {
        row.ratioChange = kTSNoValue;
        row.ratioText = "--";
    } else {
        pStock->GetPriceChangeRatioString(p, r, row.ratioText, 2);
        if (row.ratioText.IsEmpty()) {
            row.ratioChange = kTSNoValue;
            row.ratioText = "--";
        } else {
            // The number is the price difference, not a ratio; the ratio itself exists only as
            // text.
            row.ratioChange = p - r;
        }
    }
    // 51, 52: volumes.
    if (nType == 10 || nType == 7 || nType == 14 || nType == 19) {
        // For these four types the volumes in the trade are ignored.
        row.volume = kTSNoValue;
        row.volumeText.Empty();
        row.totalVolume = kTSNoValue;
        row.totalVolumeText.Empty();
    } else {
        row.volume = pValues->nVolume;
        row.totalVolume = pValues->nTotalVolume;
        if (row.volume == kTSNoValue)
            row.volumeText.Empty();
        else
            row.volumeText.Format("%d", row.volume);
        if (row.totalVolume == kTSNoValue)
            row.totalVolumeText.Empty();
        else
            row.totalVolumeText.Format("%d", row.totalVolume);
    }
    // 49, 50, 150.
    row.bid = pValues->nBid;
    QuoteText(pStock, row.bid, row.bidText);
    row.ask = pValues->nAsk;
    QuoteText(pStock, row.ask, row.askText);
    // 1 selects the price, 49 the bid and 50 the ask; another kind gives the marker and so dashes.
    row.sidePrice = nSideKind == 1 ? p : nSideKind == 49 ? pValues->nBid : nSideKind == 50 ? pValues->nAsk : kTSNoValue;
    QuoteText(pStock, row.sidePrice, row.sidePriceText);
    // 112: market.
    const OVExchEntry* pTable = NULL;
    const int nMarkets = CStockKey::GetExchInfo(&pTable);
    // Keeps the marker when no table entry has the exchange of this stock.
    row.marketIndex = kTSNoValue;
    for (int i = 0; i < nMarkets && pTable != NULL; ++i) {
        if (pTable[i].nExchID == pStock->GetExchID()) {
            row.marketText = pTable[i].szName;
            row.marketIndex = i;
            break;
        }
    }
    row.reference = pValues->nReference;
    row.limitUp = pValues->nUpLimit;
    row.limitDown = pValues->nDownLimit;
    row.sideFlag = CString((char)(pValues->nSideFlag & 0xFF), 1);
    row.subType = pStock->GetSubType();
    row.multiplier = pStock->GetFieldString(128, row.multiplierText, 0);
    row.symbolType = nType;
    pList->Release();
    return TRUE;
}

// The queue.

CTSTableRowQueue::~CTSTableRowQueue()
{
    Clear();
}

void CTSTableRowQueue::AddTrade(int nSymbolIndex, const CTSTradeValues* pValues, int nSideKind)
{
    CTSTableRow* pRow = new CTSTableRow;
    pRow->symbolIndex = nSymbolIndex;
    // The row is built before the queue is touched, so a trade that yields no row pushes none out.
    if (!BuildRow(pRow, pValues, nSideKind)) {
        delete pRow;
        return;
    }
    if ((int)m_rows.size() > m_nLimit && !m_rows.empty()) {
        delete m_rows.front();
        m_rows.erase(m_rows.begin());
    }
    m_rows.push_back(pRow);
}

BOOL CTSTableRowQueue::Pop(CTSTableRow*& pRow)
{
    pRow = NULL;
    if (m_rows.empty())
        return FALSE;
    // From here on the row belongs to the caller, who must delete it.
    pRow = m_rows.front();
    m_rows.erase(m_rows.begin());
    return TRUE;
}

void CTSTableRowQueue::Clear()
{
    for (CTSTableRow* pRow : m_rows)
        delete pRow;
    m_rows.clear();
}

void CTSTableRowQueue::SetCapacity(int n)
{
    if (n < 0)
        return;
    Clear();
    m_nLimit = n;
}

// The ring.

CTSTableRowRing::~CTSTableRowRing()
{
    DestroyAll();
}

void CTSTableRowRing::DestroyAll()
{
    for (CTSTableRow*& pRow : m_slots) {
        delete pRow;
        pRow = NULL;
    }
}

// Empties the ring even when n equals the current capacity, and returns the former capacity. A
// negative n changes nothing and comes back as it is. Resize is the way to keep rows.
int CTSTableRowRing::SetCapacity(int n)
{
    if (n < 0)
        return n;
    const int nOld = m_nCapacity;
    DestroyAll();
    m_slots.assign((size_t)n, NULL);
    m_nCapacity = n;
    m_nWrite = 0;
    m_bFilled = FALSE;
    return nOld;
}

int CTSTableRowRing::AddRow(CTSTableRow* pRow)
{
    if (m_nCapacity < 1 || pRow == NULL)
        return 0;
    const int nSlot = m_nWrite;
    // Once the ring has wrapped this is its oldest row, before that NULL. With a capacity of 3 the
    // fourth row replaces the first in slot 0.
    delete m_slots[nSlot];
    m_slots[nSlot] = pRow;
    m_nWrite = (m_nWrite + 1) % m_nCapacity;
    // Back at 0 means that each slot has been written once.
    if (m_nWrite == 0)
        m_bFilled = TRUE;
    return nSlot;
}

CTSTableRow* CTSTableRowRing::GetRow(int nSlot) const
{
    if (nSlot < 0 || nSlot >= m_nCapacity)
        return NULL;
    return m_slots[nSlot];
}

int CTSTableRowRing::GetRowSymbolType(int nSlot) const
{
    const CTSTableRow* pRow = GetRow(nSlot);
    return pRow != NULL ? pRow->symbolType : -1;
}

int CTSTableRowRing::GetRowSymbolIndex(int nSlot) const
{
    const CTSTableRow* pRow = GetRow(nSlot);
    return pRow != NULL ? pRow->symbolIndex : -1;
}

// In a filled ring the slot written next holds the oldest row; until then the rows start at 0. -1
// means no rows, and GetNextSlot passes it through.
int CTSTableRowRing::GetOldestSlot() const
{
    if (m_bFilled)
        return m_nWrite;
    return m_nWrite > 0 ? 0 : -1;
}

int CTSTableRowRing::GetNextSlot(int nSlot) const
{
    if (m_nCapacity < 1 || nSlot < 0)
        return -1;
    return (nSlot + 1) % m_nCapacity;
}

// Returns the number and puts the text in strText. Names, code and side flag have text only and
// return kTSNoValue; fields 6, 10, 11, 82 and 109 have a number only and leave the text empty.
int CTSTableRowRing::GetCellText(int nSlot, int nField, CString& strText, int nRaw) const
{
    strText.Empty();
    const CTSTableRow* pRow = GetRow(nSlot);
    if (pRow == NULL)
        return kTSNoValue;
    int nResult = kTSNoValue;
    switch (nField) {
    case 1: strText = pRow->code; break;
    case 2: strText = pRow->name; break;
    case 164: strText = pRow->chineseShortName; break;
    case 155: strText = pRow->chineseFullName; break;
    case 156: strText = pRow->englishShortName; break;
    case 157: strText = pRow->englishFullName; break;
    case 47: strText = pRow->timeText; nResult = pRow->time; break;
    case 48: strText = pRow->priceText; nResult = pRow->price; break;
    case 49: strText = pRow->bidText; nResult = pRow->bid; break;
    case 50: strText = pRow->askText; nResult = pRow->ask; break;
    case 51: strText = pRow->volumeText; nResult = pRow->volume; break;
    case 52: strText = pRow->totalVolumeText; nResult = pRow->totalVolume; break;
    case 53: strText = pRow->sideFlag; break;
    case 78: strText = pRow->changeText; nResult = pRow->change; break;
    case 79: strText = pRow->ratioText; nResult = pRow->ratioChange; break;
    case 112: strText = pRow->marketText; nResult = pRow->marketIndex; break;
    case 128: strText = pRow->multiplierText; nResult = pRow->multiplier; break;
    case 150: strText = pRow->sidePriceText; nResult = pRow->sidePrice; break;
    case 6: nResult = pRow->reference; break;
    case 10: nResult = pRow->limitUp; break;
    case 11: nResult = pRow->limitDown; break;
    case 82: nResult = pRow->comparisonVolume; break;
    case 109: nResult = pRow->subType; break;
    default: break;
    }
    // Cuts the code at its dot, so 2330.TW becomes 2330.
    if (nField == 1 && nRaw == 0)
        CutCode(strText);
    // Takes the sign off the text, -1.50 to 1.50, while the returned number stays negative.
    if (nRaw == 1 && nResult < 0) {
        int n = 0;
        while (n < strText.GetLength() && strText[n] == '-')
            ++n;
        if (n > 0)
            strText = strText.Mid(n);
    }
    return nResult;
}

int CTSTableRowRing::FillDisplayIndex(std::vector<int>& display, int nRotation) const
{
    const int n = (int)display.size();
    const int u = GetUsedCount();
    if (n < 1)
        return 0;
    if (n < u) {
        int s = GetOldestSlot();
        // Skips the oldest rows that have no line. With slots 2, 3, 4, 0, 1 from oldest to newest
        // and three lines, two steps lead to slot 4, and slots becomes 4, 0, 1.
        for (int i = 0; i < u - n; ++i)
            s = GetNextSlot(s);
        std::vector<int> slots((size_t)n);
        for (int i = 0; i < n; ++i, s = GetNextSlot(s))
            slots[i] = s;
        // Brings a negative rotation into 0 to n - 1: -1 with three lines is 2. A rotation of 1
        // shows 4, 0, 1 as 1, 4, 0. If the next row goes to slot 2 and the rotation rises to 2,
        // the lines read 1, 2, 0, so only the line of the dropped row changes.
        const int nRot = ((nRotation % n) + n) % n;
        for (int i = 0; i < n; ++i)
            display[(nRot + i) % n] = slots[i];
        return nRotation % n;
    }
    // There is a line for each row: rows from the top, then -1 for empty lines. The result is the
    // next free line, or 0 when the rows fill them exactly.
    int s = GetOldestSlot();
    for (int i = 0; i < n; ++i) {
        if (i < u) {
            display[i] = s;
            s = GetNextSlot(s);
        } else {
            display[i] = -1;
        }
    }
    return n == u ? 0 : u;
}

void CTSTableRowRing::Resize(int n)
{
    if (n < 0 || n == m_nCapacity)
        return;
    // The rows in order of arrival.
    std::vector<CTSTableRow*> rows;
    const int u = GetUsedCount();
    for (int i = 0, s = GetOldestSlot(); i < u && s >= 0; ++i, s = GetNextSlot(s))
        rows.push_back(m_slots[s]);
    // Growing moves the rows to the front, oldest in slot 0, so the ring counts as unfilled and
    // writes right after them. The rows vector holds the pointers while assign clears the slots.
    if (n > m_nCapacity) {
        m_slots.assign((size_t)n, NULL);
        for (size_t i = 0; i < rows.size(); ++i)
            m_slots[i] = rows[i];
        m_nCapacity = n;
        m_nWrite = (int)rows.size() % n;
        m_bFilled = FALSE;
        return;
    }
    if (!m_bFilled && n >= m_nWrite) {
        m_slots.resize((size_t)n);
        m_nCapacity = n;
        return;
    }
    // Only the newest n rows stay. A full ring of 5 that would write slot 2 next, cut to 3,
    // deletes the rows of slots 2 and 3 and moves those of 4, 0, 1 to slots 0 to 2.
    const size_t nDrop = rows.size() > (size_t)n ? rows.size() - (size_t)n : 0;
    for (size_t i = 0; i < nDrop; ++i)
        delete rows[i];
    m_slots.assign((size_t)n, NULL);
    for (size_t i = nDrop; i < rows.size(); ++i)
        m_slots[i - nDrop] = rows[i];
    m_nCapacity = n;
    // The kept rows fill the ring exactly with the oldest in slot 0, so that slot is the next to
    // be overwritten.
    m_nWrite = 0;
    m_bFilled = TRUE;
}
