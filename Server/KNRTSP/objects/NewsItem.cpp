/*
 * Hands out the contents of one news object by copying them into buffers the caller supplies or
 * into newly allocated blocks. It keeps no news data itself: records, reference counting and
 * clearing all go through the news object. Methods that take an application name return 0 when the
 * news object does not allow it. Headlines are numbered from 1 by callers but from 0 in the list,
 * so the numbers are shifted on the way in.
 */
#include "objects/NewsItem.h"

#include <objbase.h>
#include <string.h>

#include "objects/NewsBoxes.h"
#include "objects/NewsObject.h"

void CNewsItem::AddRef()
{
    m_pNews->AddClientRef();
}

int CNewsItem::Release()
{
    return m_pNews->ReleaseClientRef();
}

// Once access is granted the result is 1, even if nothing was copied. At most size bytes are
// written, and the rest of a larger buffer is untouched.
int CNewsItem::GetHeader(LPCTSTR app, BYTE* destination, int size)
{
    if (!m_pNews->IsAllowed(app))
        return 0;
    CNewsHeader* header = m_pNews->GetHeader();
    if (!destination || size <= 0 || !header)
        return 1;
    int n = header->GetLength() < size ? header->GetLength() : size;
    if (n > 0 && header->GetData())
        memcpy(destination, header->GetData(), (size_t)n);
    return 1;
}

int CNewsItem::GetCount(int box)
{
    return m_pNews->GetRecordCount(box);
}

void CNewsItem::GetInfo(RTNewsInfo* info)
{
    if (!info)
        return;
    // Zeroing first matters because strncpy below stops one byte short of each text field and adds
    // no NUL to a text that fills it.
    memset(info, 0, sizeof(*info));
    CString code = m_pNews->GetCode();
    strncpy(info->szCode, code, sizeof(info->szCode) - 1);
    CString date = m_pNews->GetDateText();
    strncpy(info->szDate, date, sizeof(info->szDate) - 1);
    info->nHeadlines = (INT16)m_pNews->GetRecordCount(1);
    info->nValid = 1;
}

// Shared by both headline layouts; the stride is the distance between entries. A start of 0 or
// less means the first headline. With 10 held, start 8 and count 5, c is 7 and n is cut to 3.
int CNewsItem::Entries(LPCTSTR app, BYTE* destination, int start, int count, int stride)
{
    if (!m_pNews->IsAllowed(app) || !destination)
        return 0;
    CNewsTick_1* list = DYNAMIC_DOWNCAST(CNewsTick_1, m_pNews->GetBox(1));
    if (!list)
        return 0;
    int c = start <= 0 ? 0 : start - 1;
    long long n = (long long)list->GetCount() - c;
    if (count < n)
        n = count;
    if (n <= 0)
        return 0;
    CString code = m_pNews->GetCode();
    CString date = m_pNews->GetDateText();
    for (int i = 0; i < (int)n; ++i) {
        const RTNewsHeadline* h = list->GetHeadline(c + i);
        // An empty slot has time 0. Its stretch of the destination is not written, yet it is still
        // included in the returned number.
        if (!h || h->nTime == 0)
            continue;
        BYTE* out = destination + (size_t)i * (size_t)stride;
        // Clears three text fields at offsets 0, 5 and 14. Each is one byte longer than the most
        // strncpy puts there, so each stays terminated.
        memset(out, 0, 5 + 9 + 7);
        strncpy((char*)out, code, 4);
        strncpy((char*)out + 5, date, 8);
        strncpy((char*)out + 14, FormatHms(h->nTime), 6);
        out[21] = (BYTE)h->cImportance;
        memcpy(out + 22, h->szReporter, 32);
        // Ends the reporter text, which fills offsets 22 to 53 and may have no NUL of its own.
        out[54] = 0;
        PutLE(out + 56, c + i + 1, 2);
        PutLE(out + 58, h->nRelated, 2);
        PutLE(out + 64, h->nCategories, 2);
        // Only the wider layout has room for the headline text at offset 72.
        if (stride >= RT_HEADLINE_SIZE) {
            memcpy(out + 72, h->szHeadline, 80);
            out[152] = 0;
        }
    }
    return (int)n;
}

int CNewsItem::GetItemInfo(LPCTSTR app, BYTE* destination, int start, int count)
{
    return Entries(app, destination, start, count, RT_HEADLINE_INFO_SIZE);
}

int CNewsItem::GetHeadlines(LPCTSTR app, BYTE* destination, int start, int count)
{
    return Entries(app, destination, start, count, RT_HEADLINE_SIZE);
}

// Related symbols (15-byte ids) or categories (12-byte entries) of one headline.
static int CopyList(const RTNewsHeadline* h, BOOL categories, BYTE** block, int* count)
{
    int n = categories ? h->nCategories : h->nRelated;
    int max = categories ? RT_NEWS_MAX_CATEGORIES : RT_NEWS_MAX_RELATED;
    int width = categories ? RT_NEWS_CATEGORY_SIZE : RT_NEWS_RELATED_SIZE;
    // The count comes from the record, so it is held to what the fixed arrays contain: 120 related
    // symbols would become 100, or 1500 bytes copied.
    if (n < 0)
        n = 0;
    if (n > max)
        n = max;
    *count = n;
    // An empty list is a success; the block stays null, as HeadlineList set it.
    if (n == 0)
        return 1;
    // The caller takes over this block and has to free it with CoTaskMemFree.
    BYTE* out = (BYTE*)CoTaskMemAlloc((size_t)n * (size_t)width);
    if (!out)
        return 0;
    memcpy(out, categories ? (const void*)h->categories : (const void*)h->related,
           (size_t)n * (size_t)width);
    *block = out;
    return 1;
}

// Related symbols or categories of headline k (1-based) in a new block.
int CNewsItem::HeadlineList(LPCTSTR app, int headline, BOOL categories, BYTE** block, int* count)
{
    if (!block || !count || !m_pNews->IsAllowed(app))
        return 0;
    *block = nullptr;
    *count = 0;
    CNewsTick_1* list = DYNAMIC_DOWNCAST(CNewsTick_1, m_pNews->GetBox(1));
    if (!list || headline < 1 || headline > list->GetCount())
        return 0;
    const RTNewsHeadline* h = list->GetHeadline(headline - 1);
    // A slot within the count may still be empty, and is then refused like a number out of range.
    if (!h || h->nTime == 0)
        return 0;
    return CopyList(h, categories, block, count);
}

int CNewsItem::GetRelatedSymbols(LPCTSTR app, int headline, BYTE** block, int* count)
{
    return HeadlineList(app, headline, FALSE, block, count);
}

int CNewsItem::GetCategories(LPCTSTR app, int headline, BYTE** block, int* count)
{
    return HeadlineList(app, headline, TRUE, block, count);
}

int CNewsItem::GetDetail(LPCTSTR app, int headline, char** text, int* length)
{
    if (!m_pNews->IsAllowed(app))
        return 0;
    return m_pNews->GetDetail(headline, text, length);
}

int CNewsItem::GetHeadlineCount(LPCTSTR app)
{
    // A refused application gets 0, the same answer as for a list with no headlines.
    return m_pNews->IsAllowed(app) ? m_pNews->GetRecordCount(1) : 0;
}

void CNewsItem::ClearBoxes()
{
    m_pNews->ClearBoxes();
}
