// The news objects of the history provider: the news of one provider and date, and the
// headlines of a symbol over some days.
#include "DBProxy.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

// Serves news to clients from items parsed out of the news files. A CDBNewsSymbol already holds
// its items and copies entries, lists and texts out of them by an index that starts at 1. A
// CDBStockNewsSymbol gathers headlines on first use by searching the providers' files day by day,
// keeps them until they are cleared or loaded again, and returns to the file for a text. The lists
// are read under the owner's lock because the owner's UpdateNews replaces them; Load expects its
// caller to hold it.
long CDBNewsSymbol::Entries(BYTE* buffer, long start, long count, size_t stride)
{
    if (!buffer || count <= 0) return 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    // start counts from 1 and lower values mean 1. With 4 items, start 3 and count 5, first is 2
    // and n is 2.
    size_t first = start <= 1 ? 0 : (size_t)start - 1;
    if (first >= m_items.size()) return 0;
    size_t n = std::min((size_t)count, m_items.size() - first);
    for (size_t i = 0; i < n; ++i) {
        const NewsItem& item = m_items[first + i];
        NewsEntry e = {};
        CopyText(e.szProvider, sizeof(e.szProvider), m_code);
        CopyText(e.szDate, sizeof(e.szDate), m_date);
        // 93005 is written as "093005"; the modulo holds larger numbers to six digits.
        snprintf(e.szTime, sizeof(e.szTime), "%06d", item.time % 1000000);
        e.nImportance = (BYTE)item.importance;
        CopyText(e.szReporter, sizeof(e.szReporter), item.reporter);
        e.nSeqNo = (INT16)(first + i + 1);
        e.nRelatedCount = (INT16)std::min<size_t>(item.related.size(), 32767);
        e.nCategoryCount = (INT16)std::min<size_t>(item.categories.size(), 32767);
        CopyText(e.szTitle, sizeof(e.szTitle), item.title);
        // The entry is built in full but only its first stride bytes are copied, so stride must
        // not exceed sizeof(NewsEntry).
        memcpy(buffer + i * stride, &e, stride);
    }
    return (long)n;
}

BOOL CDBNewsSymbol::List(long index, bool categories, BYTE** out, int* count)
{
    if (!out || !count) return FALSE;
    *out = nullptr;
    CDBProxy::Lock lock(&m_owner->m_cs);
    if (index < 1 || (size_t)index > m_items.size()) return FALSE;
    const NewsItem& item = m_items[(size_t)index - 1];
    const std::vector<std::string>& texts = categories ? item.categories : item.related;
    size_t width = categories ? sizeof(NewsItemCategory) : DB_RELATED_ID_SIZE;
    // The slots have a fixed width and start zeroed; strncpy fills at most width - 1 bytes, which
    // leaves a terminator in each.
    std::vector<BYTE> bytes(texts.size() * width, 0);
    for (size_t i = 0; i < texts.size(); ++i)
        strncpy(reinterpret_cast<char*>(&bytes[i * width]), texts[i].c_str(), width - 1);
    // An item without related ids or categories still succeeds, with null records and a count of
    // 0.
    if (!HandOut(bytes, out)) return FALSE;
    *count = (int)texts.size();
    return TRUE;
}

// An item with empty content gives FALSE, because HandOutText refuses an empty text.
BOOL CDBNewsSymbol::GetNewsDetail(LPCTSTR, long index, BYTE** text, int* length)
{
    if (!text || !length) return FALSE;
    *text = nullptr;
    *length = 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    if (index < 1 || (size_t)index > m_items.size()) return FALSE;
    return CDBProxy::HandOutText(m_items[(size_t)index - 1].content, text, length);
}

long CDBNewsSymbol::GetNewsCount()
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    return (long)m_items.size();
}

void CDBStockNewsSymbol::Load()
{
    m_headlines.clear();
    // Set even if nothing is found, so that a symbol without headlines does not make later calls
    // read the files again.
    m_loaded = true;
    long first = DayNumber(m_date);
    // Counting in day numbers crosses month ends: 20240301 with 3 days reads 20240301, 20240229
    // and 20240228, newest first.
    for (long day = first; day > first - m_days; --day) {
        long ymd = DateOfDay(day);
        for (const NewsProviderInfo& p : m_owner->m_news) {
            std::vector<NewsItem> items;
            if (!m_owner->ReadNews(p.szCode, ymd, items)) continue;
            // The limit keeps the number of headlines within the INT16 count of GetHeadlines.
            for (size_t i = 0; i < items.size() && m_headlines.size() < 32767; ++i) {
                const std::vector<std::string>& rel = items[i].related;
                if (std::find(rel.begin(), rel.end(), std::string((LPCTSTR)m_id)) == rel.end()) continue;
                StockNewsHeadline h = {};
                CopyText(h.szID, sizeof(h.szID), (LPCTSTR)m_id);
                CopyText(h.szProvider, sizeof(h.szProvider), p.szCode);
                snprintf(h.szDate, sizeof(h.szDate), "%08ld", ymd);
                snprintf(h.szTime, sizeof(h.szTime), "%06d", items[i].time % 1000000);
                // This is the item's position among those ReadNews returns for the provider and
                // day, not its place in m_headlines; GetDetail finds the item by it.
                h.nSeqNo = (INT16)(i + 1);
                CopyText(h.szTitle, sizeof(h.szTitle), items[i].title);
                m_headlines.push_back(h);
            }
        }
    }
}

// The records stay in m_headlines and are not allocated for the caller, who must not free them.
// They hold until the next Load or ClearHeadlines.
BOOL CDBStockNewsSymbol::GetHeadlines(LPCTSTR, BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    CDBProxy::Lock lock(&m_owner->m_cs);
    if (!m_loaded) Load();
    *records = m_headlines.empty() ? nullptr : reinterpret_cast<BYTE*>(m_headlines.data());
    *count = (INT16)m_headlines.size();
    return TRUE;
}

BOOL CDBStockNewsSymbol::GetDetail(LPCTSTR, LPCTSTR provider, LPCTSTR date, long seqNo, BYTE** text, int* length)
{
    if (!text || !length) return FALSE;
    *text = nullptr;
    *length = 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    std::string code = m_owner->ProviderCode(provider);
    long ymd = 0;
    if (code.empty() || !date || !ParseDate(Trim(date), ymd) || seqNo < 1) return FALSE;
    if (!m_loaded) Load();
    // Only the items of this symbol's headlines.
    char want[9];
    snprintf(want, sizeof(want), "%08ld", ymd);
    bool listed = false;
    for (const StockNewsHeadline& h : m_headlines)
        listed |= code == h.szProvider && strcmp(h.szDate, want) == 0 && h.nSeqNo == seqNo;
    // Headlines carry no content, so the file is read again; the size check covers a file that has
    // become shorter since.
    std::vector<NewsItem> items;
    if (!listed || !m_owner->ReadNews(code, ymd, items) || (size_t)seqNo > items.size()) return FALSE;
    return CDBProxy::HandOutText(items[(size_t)seqNo - 1].content, text, length);
}

// The next GetHeadlines or GetDetail reads the files again; until then UpdateNews passes over this
// object.
BOOL CDBStockNewsSymbol::ClearHeadlines(LPCTSTR)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    m_headlines.clear();
    m_loaded = false;
    return TRUE;
}
