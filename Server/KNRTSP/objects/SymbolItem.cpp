/*
 * Serves client reads of one symbol by checking the app's permission and copying data out of the
 * symbol's boxes under its read lock. The adapter has no data of its own: reference counts, boxes
 * and configuration all live in the CSymbolObject behind m_pSymbol. Box numbers are 1-based while
 * fix page indexes start at 0. Refused or empty reads of quotes and ticks leave zeros in the
 * caller's buffer.
 */
#include "objects/SymbolItem.h"

#include "objects/FeedConfig.h"
#include "objects/FixPageBox.h"
#include "objects/HeaderBox.h"
#include "objects/SymbolObject.h"
#include "objects/TickBox.h"

BOOL CSymbolItem::Allowed(LPCTSTR app) const
{
    return m_pSymbol->IsAllowed(app);
}

void CSymbolItem::AddRef()
{
    m_pSymbol->AddClientRef();
}

int CSymbolItem::Release()
{
    return m_pSymbol->ReleaseClientRef();
}

int CSymbolItem::GetQuote(LPCTSTR app, BYTE* destination, int size)
{
    if (!destination || size <= 0)
        return 0;
    memset(destination, 0, (size_t)size);
    if (!Allowed(app))
        return 0;
    CBusyReadLock lock(m_pSymbol->m_lock);
    CHeaderBox* header = m_pSymbol->m_pHeader;
    BYTE* data = header->GetData();
    if (data) {
        // A destination larger than the header keeps zeros after the copied part; a smaller one
        // gets a truncated copy.
        int n = header->GetLength() < size ? header->GetLength() : size;
        if (n > 0)
            memcpy(destination, data, (size_t)n);
    }
    return 1;
}

int CSymbolItem::GetTickCount(LPCTSTR app, int box)
{
    if (!Allowed(app))
        return 0;
    CBusyReadLock lock(m_pSymbol->m_lock);
    CTickBox* tick = m_pSymbol->GetTickBox(box);
    return tick ? tick->GetCount() : 0;
}

// Copies records into slots of size bytes each and returns the total number held, not the number
// copied. The destination needs room for count slots; a refused, empty or newest-only read touches
// just the first slot.
int CSymbolItem::GetTicks(LPCTSTR app, int box, int start, int count, int size,
                          BYTE* destination)
{
    if (!destination || size <= 0)
        return 0;
    CTickBox* tick = m_pSymbol->GetTickBox(box);
    if (!Allowed(app) || !tick) {
        memset(destination, 0, (size_t)size);
        return 0;
    }
    CBusyReadLock lock(m_pSymbol->m_lock);
    int total = tick->GetCount();
    int recordSize = tick->RecordSize();
    // A record longer than the slot is cut: 48 bytes into a 32-byte slot copies 32.
    int copy = recordSize < size ? recordSize : size;
    // Asking for one record at -1, or at the 1-based number of the last record, is answered from
    // the latest-record storage, which exists even when the box keeps no full list.
    BOOL newestOnly = count == 1 && (start == -1 || (total > 0 && start == total));
    if (newestOnly) {
        BYTE* latest = tick->GetLatest();
        memset(destination, 0, (size_t)size);
        if (latest && total > 0 && copy > 0)
            memcpy(destination, latest, (size_t)copy);
        return total;
    }
    // start is 1-based and zero or less means the first record. With 10 records, start 5 and count
    // 20, first is 4 and n is cut to 6.
    int first = start <= 0 ? 0 : start - 1;
    int n = total - first;
    if (count < n)
        n = count;
    if (tick->IsLatestOnly() || !tick->GetData() || n <= 0) {
        memset(destination, 0, (size_t)size);
        return total;
    }
    for (int i = 0; i < n; ++i) {
        BYTE* out = destination + (size_t)i * (size_t)size;
        memset(out, 0, (size_t)size);
        const BYTE* record = tick->GetRecord(first + i);
        if (first == 0 && i == total - 1 && tick->GetLatest())
            record = tick->GetLatest();
        if (record && copy > 0)
            memcpy(out, record, (size_t)copy);
    }
    return total;
}

int CSymbolItem::GetFixPage(LPCTSTR app, int, int index, LPCTSTR selection, BYTE* destination)
{
    CFixPageBox* page = m_pSymbol->GetFixPage(index);
    if (!page)
        return 0;
    // A refused app still goes through Read and gets its result; the permission only decides the
    // copy flag.
    BOOL copy = Allowed(app);
    CBusyReadLock lock(m_pSymbol->m_lock);
    return page->Read(selection, destination, page->DataSize(), copy);
}

int CSymbolItem::GetTickBoxCount()
{
    return m_pSymbol->m_pItem->GetTickCount();
}

int CSymbolItem::GetFixPageCount()
{
    return m_pSymbol->m_pItem->GetFixPageCount();
}

int CSymbolItem::GetTickId(int box)
{
    return m_pSymbol->GetTickId(box);
}

int CSymbolItem::GetBoxNumber(int tickId)
{
    CItemConfig* item = m_pSymbol->m_pItem;
    // Box numbers follow the configuration order, and 16 is the number of box slots a symbol has.
    for (int i = 0; i < item->GetTickCount() && i < 16; ++i) {
        if (item->GetTick(i)->m_nTickID == tickId)
            return i + 1;
    }
    return -1;
}

int CSymbolItem::GetFixPageType(int index)
{
    CFixPageConfig* page = m_pSymbol->m_pItem->GetFixPage(index);
    return page ? page->m_nAttrType : -1;
}

void CSymbolItem::Describe(RTItemLayout* layout)
{
    if (!layout)
        return;
    m_pSymbol->m_pItem->FillLayout(*layout);
    layout->nHeaderSize = (INT16)m_pSymbol->m_pHeader->DataSize();
    // Sizes come from the boxes that exist; for missing ones the layout keeps what FillLayout put
    // there.
    for (int n = 1; n <= 16; ++n) {
        CTickBox* tick = m_pSymbol->GetTickBox(n);
        if (tick)
            layout->nTickSize[n - 1] = (INT16)tick->RecordSize();
    }
}

void CSymbolItem::ClearBoxes()
{
    // The symbol's own ClearBoxes takes no lock, so the write lock is taken here to keep readers
    // out.
    CBusyWriteLock lock(m_pSymbol->m_lock);
    m_pSymbol->ClearBoxes();
}

void CSymbolItem::Refresh(int tickId, int fixPageIndex)
{
    m_pSymbol->Refresh(tickId, fixPageIndex);
}
