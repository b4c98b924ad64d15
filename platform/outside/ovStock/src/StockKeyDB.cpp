// CStockKey: database blocks, info tables as arrays of texts, integer attribute fields.
#include "QuoteFields.h"
#include "StockDBBlocks.h"
#include "StockLibrary.h"
#include "StockTicks.h"

#include <cstdlib>
#include <cstring>

namespace {
// Bounds on what a block may hold.
const int kMaxBlockText = 8 * 1024 * 1024;
// Passed to SplitTextRows with the limit on texts an item, to bound what one block can take up in
// memory.
const int kMaxBlockItems = 100000;
const int kMaxItemTexts = 64;
// The quote's lot size.
const int kFieldLotSize = 128;
// Event 8's payload: the symbol ID (16 bytes) and the block type.
const int kPayloadIDLength = 16;
const int kPayloadBlockType = 16;

// Each row becomes its own heap object, so its address stays the same when the vector that owns it
// grows or moves its elements.
std::unique_ptr<CStringArray> ToStringArray(const COVInfoRow& row)
{
    std::unique_ptr<CStringArray> texts(new CStringArray());
    for (const CString& text : row)
        texts->Add(text);
    return texts;
}
} // namespace

// Creates the entry that Get requires: a type that was never passed here has no block. The old
// contents stay in place until Get reads the block again.
BOOL CStockDBBlocks::Update(CStockFeed* pFeed, void* hSymbol, int nType)
{
    CBlock& block = m_blocks[nType];
    // A refused request, or a missing feed or symbol, leaves bAsked FALSE, so the next call tries
    // again. Once accepted, the request is not repeated.
    if (!block.bAsked && pFeed != nullptr && hSymbol != nullptr)
        block.bAsked = pFeed->AddDBData(hSymbol, nType);
    block.bRead = FALSE;
    return block.bAsked;
}

// Reads lazily: the feed is asked only on the first question after Update or Invalidate, and later
// questions use the parsed items.
CStockDBBlocks::CBlock* CStockDBBlocks::Get(CStockFeed* pFeed, void* hSymbol, int nType, LPCSTR pszAppName)
{
    auto it = m_blocks.find(nType);
    if (it == m_blocks.end())
        return nullptr;
    CBlock& block = it->second;
    if (!block.bRead && pFeed != nullptr && hSymbol != nullptr) {
        // Set before the feed is asked, so a block the service does not have is not asked for at
        // each question, only after the next Update or Invalidate.
        block.bRead = TRUE;
        block.bPresent = FALSE;
        block.nDate = 0;
        block.items.clear();
        block.itemDates.clear();
        CString strData;
        // A text longer than kMaxBlockText is not parsed at all; the block then counts as absent.
        if (pFeed->GetDBData(hSymbol, nType, pszAppName, strData) && strData.GetLength() <= kMaxBlockText) {
            Parse(strData, block);
            block.bPresent = TRUE;
        }
    }
    return block.bPresent ? &block : nullptr;
}

// Frees the items, so pointers from GetDBItemStringArrayAt end here. bAsked is kept, because the
// service still holds the request.
void CStockDBBlocks::Invalidate(int nType)
{
    auto it = m_blocks.find(nType);
    if (it == m_blocks.end())
        return;
    it->second.bRead = FALSE;
    it->second.bPresent = FALSE;
    it->second.items.clear();
    it->second.itemDates.clear();
}

// With a first line D, then "a,b", then E, a tab and "c", the block gets date D and two items: a
// and b dated D, and c dated E. The dates are taken off first so that SplitTextRows sees plain
// rows only.
void CStockDBBlocks::Parse(const CString& strData, CBlock& block)
{
    block.items.clear();
    block.itemDates.clear();
    int nFirst = strData.Find('\n');
    if (nFirst < 0)
        nFirst = strData.GetLength();
    // strtol stops at the first character that is not a digit, so a trailing carriage return does
    // no harm. A line without a number, or with a negative one, gives date 0.
    const long nDate = strtol(strData.Left(nFirst), NULL, 10);
    block.nDate = nDate > 0 ? nDate : 0;
    // An item's own date before a tab comes off its line; the rest is read as before.
    CString strItems;
    std::vector<long> dates;
    // Without a line break nFirst is the full length, so the loop does not run and the block has a
    // date but no items.
    for (int nStart = nFirst + 1; nStart < strData.GetLength();) {
        int nEnd = strData.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = strData.GetLength();
        CString strLine = strData.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        strLine.TrimRight("\r");
        long nItemDate = block.nDate;
        const int nTab = strLine.Find('\t');
        if (nTab >= 0) {
            nItemDate = strtol(strLine.Left(nTab), NULL, 10);
            strLine = strLine.Mid(nTab + 1);
        }
        // Empty lines are left out of both strItems and dates. Adding to only one of them would
        // shift the dates against the rows, which are matched by index below.
        if (strLine.IsEmpty())
            continue;
        strItems += strLine;
        strItems += '\n';
        dates.push_back(nItemDate);
    }
    std::vector<COVInfoRow> rows;
    SplitTextRows(strItems, 0, kMaxBlockItems, kMaxItemTexts, rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        block.items.push_back(ToStringArray(rows[i]));
        block.itemDates.push_back(i < dates.size() ? dates[i] : block.nDate);
    }
}

BOOL CStockKey::UpdateDBData(int nType)
{
    if (m_pDBBlocks == NULL || m_pTicks == NULL)
        return FALSE;
    return m_pDBBlocks->Update(ovStockGetFeed(), m_pTicks->Handle(), nType);
}

// A result of 0 can mean no block or a block without a valid date; GetDBItemCount helps to tell
// them apart.
long CStockKey::GetDBDataDate(int nType)
{
    if (m_pDBBlocks == NULL || m_pTicks == NULL)
        return 0;
    const CStockDBBlocks::CBlock* pBlock = m_pDBBlocks->Get(ovStockGetFeed(), m_pTicks->Handle(), nType, m_strApp);
    return pBlock != NULL ? pBlock->nDate : 0;
}

int CStockKey::GetDBItemCount(int nType)
{
    if (m_pDBBlocks == NULL || m_pTicks == NULL)
        return 0;
    const CStockDBBlocks::CBlock* pBlock = m_pDBBlocks->Get(ovStockGetFeed(), m_pTicks->Handle(), nType, m_strApp);
    return pBlock != NULL ? (int)pBlock->items.size() : 0;
}

// The array still belongs to the block. The pointer holds until the block is read again,
// invalidated or replaced by Setup, so callers must neither delete nor keep it.
CStringArray* CStockKey::GetDBItemStringArrayAt(int nType, int nIndex)
{
    if (m_pDBBlocks == NULL || m_pTicks == NULL)
        return NULL;
    CStockDBBlocks::CBlock* pBlock = m_pDBBlocks->Get(ovStockGetFeed(), m_pTicks->Handle(), nType, m_strApp);
    if (pBlock == NULL || nIndex < 0 || nIndex >= (int)pBlock->items.size())
        return NULL;
    return pBlock->items[(size_t)nIndex].get();
}

BOOL CStockKey::GetDBBlockData(int nType, CString& strText)
{
    strText.Empty();
    const int n = GetDBItemCount(nType);
    // A block counts as missing only when it has neither date nor items. One with a date alone
    // returns TRUE with an empty text.
    if (GetDBDataDate(nType) == 0 && n == 0)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        const CStringArray* pItem = GetDBItemStringArrayAt(nType, i);
        for (int j = 0; pItem != NULL && j < pItem->GetSize(); ++j) {
            if (j > 0)
                strText += ',';
            strText += pItem->GetAt(j);
        }
        strText += '\n';
    }
    return TRUE;
}

// Only the parsed copy is dropped; the feed is not told, and the next question reads the block
// again.
void CStockKey::ReleaseDBData(int nType)
{
    if (m_pDBBlocks != NULL)
        m_pDBBlocks->Invalidate(nType);
}

BOOL CStockKey::OnDBDataChange(LPARAM lPayload)
{
    if (lPayload == 0 || m_pDBBlocks == NULL)
        return FALSE;
    const BYTE* p = reinterpret_cast<const BYTE*>(lPayload);
    char szID[kPayloadIDLength + 1];
    memcpy(szID, p, kPayloadIDLength);
    szID[kPayloadIDLength] = '\0';
    // The event can concern another symbol, so the ID is matched before the block type is read.
    if (m_strID.CompareNoCase(szID) != 0)
        return FALSE;
    INT16 nType;
    memcpy(&nType, p + kPayloadBlockType, sizeof(nType));
    m_pDBBlocks->Invalidate(nType);
    return TRUE;
}

// Returns the kept table while it is marked fresh, and otherwise refills the same CPtrArray, so a
// pointer a window holds shows the new rows. When there are no rows it returns NULL and leaves an
// earlier table as it was.
CPtrArray* CStockKey::GetInfoArray(int nType)
{
    StockLibState& lib = StockLib();
    auto it = lib.infoTables.find(nType);
    if (it != lib.infoTables.end() && lib.infoTablesFresh.count(nType))
        return it->second.get();
    std::vector<COVInfoRow> rows;
    if (GetInfoArray(nType, rows) <= 0)
        return NULL;
    // One pointer array a type for as long as the info data lasts: a window may keep it.
    std::unique_ptr<CPtrArray>& table = lib.infoTables[nType];
    if (!table)
        table.reset(new CPtrArray());
    table->RemoveAll();
    for (const COVInfoRow& row : rows) {
        // Rows of earlier fills are kept in infoTableRows until FreeInfoData, so a row pointer
        // taken before a refill remains valid, though its texts are the old ones.
        lib.infoTableRows.push_back(ToStringArray(row));
        table->Add(lib.infoTableRows.back().get());
    }
    lib.infoTablesFresh.insert(nType);
    return table.get();
}

// Finds the first row whose column 0 equals the key. The ID narrows the search only when it is not
// empty and nColumn is above 0, since column 0 holds the key.
BOOL CStockKey::GetInfoStringArray(int nType, LPCSTR pszKey, CStringArray** ppArray, LPCSTR pszID, int nColumn)
{
    if (ppArray != NULL)
        *ppArray = NULL;
    const CPtrArray* pTable = GetInfoArray(nType);
    if (pTable == NULL || pszKey == NULL)
        return FALSE;
    const BOOL bByID = pszID != NULL && *pszID != '\0' && nColumn > 0;
    for (int i = 0; i < pTable->GetSize(); ++i) {
        CStringArray* pRow = static_cast<CStringArray*>(pTable->GetAt(i));
        if (pRow == NULL || pRow->GetSize() == 0 || pRow->GetAt(0) != pszKey)
            continue;
        // Only a row that has the column can be ruled out by it; a shorter row is accepted on its
        // key alone.
        if (bByID && nColumn < pRow->GetSize() && pRow->GetAt(nColumn) != pszID)
            continue;
        if (ppArray != NULL)
            *ppArray = pRow;
        return TRUE;
    }
    return FALSE;
}

BOOL CStockKey::GetExtAttrIntField(int nField, LPCSTR pszName, int& nValue) const
{
    CString strValue;
    if (!GetExtAttrField(nField, pszName, strValue))
        return FALSE;
    strValue.Trim();
    if (strValue.IsEmpty())
        return FALSE;
    char* pEnd = NULL;
    const long v = strtol(strValue, &pEnd, 10);
    // The whole text must be a number: " 12 " is accepted after trimming, "12a" is not. On FALSE
    // nValue keeps its old value.
    if (pEnd == NULL || *pEnd != '\0')
        return FALSE;
    nValue = (int)v;
    return TRUE;
}

// Takes the quote's lot size, then the base record's, then 1. The result is therefore always
// positive and can be used as a divisor.
INT32 CStockKey::GetDBLotSize(int /*nFreq*/)
{
    INT32 nLot = GetField(kFieldLotSize);
    if ((nLot == OVSTOCK_NOVALUE || nLot <= 0) && m_bBaseAttr)
        memcpy(&nLot, reinterpret_cast<const BYTE*>(&m_baseAttr) + kBaseAttrLotSize, sizeof(nLot));
    return nLot == OVSTOCK_NOVALUE || nLot <= 0 ? 1 : nLot;
}
