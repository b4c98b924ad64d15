/*
 * Turns the configuration elements into objects and checks their ranges on the way in.
 * CItemConfig::Load reads its own attributes, then creates and owns a CTickConfig or
 * CFixPageConfig for each child element; AddTick and AddFixPage build the same children from plain
 * values under the same limits. FillLayout later flattens an item into the fixed arrays of
 * RTItemLayout and relies on those limits, as it checks only the quote numbers itself. A Load that
 * returns 0 can leave the object partly filled, so the object should then be discarded.
 */
#include "objects/FeedConfig.h"

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "ListSplitter.h"
#include "objects/MapStore.h"

#include <string.h>

namespace {

// The header type is the index: type 3 has 75 bytes. A higher RT_MAX_HEADER_TYPE needs a new entry
// here, or the added types silently get size 0.
const int kHeaderSizes[RT_MAX_HEADER_TYPE + 1] = {0,  51, 196, 75, 211, 103, 63,  11, 15, 27,
                                                  59, 71, 95,  103, 49, 191, 31, 11, 99, 59};
// Indexed by tick type in the same way: type 10 has 25 bytes.
const int kTickSizes[RT_MAX_TICK_TYPE + 1] = {0,  29, 16, 28, 8,  14, 24, 29, 8,  20, 25,
                                              24, 12, 9,  12, 20, 20, 10, 16, 17, 12, 28,
                                              12, 29, 28, 12, 45, 21, 44, 16, 12, 4,  45};

// "h:m" to seconds; 0 unless it is exactly two numbers.
int DayTime(const CString& text)
{
    CRTIntArray parts;
    SplitInts(text, ':', FALSE, parts);
    if (parts.GetSize() != 2)
        return 0;
    // "9:30" gives 9 * 3600 + 30 * 60 = 34200. Midnight also gives 0, so the result cannot tell it
    // from a malformed text.
    return parts[0] * 3600 + parts[1] * 60;
}

} // namespace

int RTHeaderRecordSize(int headerType)
{
    return headerType >= 0 && headerType <= RT_MAX_HEADER_TYPE ? kHeaderSizes[headerType] : 0;
}

int RTTickRecordSize(int tickType)
{
    return tickType >= 0 && tickType <= RT_MAX_TICK_TYPE ? kTickSizes[tickType] : 0;
}

CString RTSymbolKey(LPCTSTR id)
{
    return FixedWidth(id, RT_SYMBOL_KEY_LEN);
}

void RTCreateFolder(LPCTSTR folder)
{
    if (!folder || !*folder)
        return;
    CString path(folder);
    // CreateDirectory makes one level at a time, so parents must come first. "C:\a\b" is cut at 2,
    // 4 and 6: "C:" is skipped as a bare drive, then "C:\a" and "C:\a\b" are created. The loop
    // runs one past the last character so that a path without a closing separator still gets its
    // last folder.
    for (int i = 0; i <= path.GetLength(); ++i) {
        if (i == path.GetLength() || path[i] == '\\' || path[i] == '/') {
            CString part = path.Left(i);
            if (!part.IsEmpty() && part.Right(1) != ":" && part != "\\" && part != "\\\\")
                CreateDirectoryA(part, nullptr);
        }
    }
}

// ---------------------------------------------------------------------------------------

CTickConfig::CTickConfig(CFeedOwner* owner, CItemConfig* item)
    : m_pOwner(owner), m_pItem(item), m_nTickID(0), m_nTickType(-1), m_nIndex(0), m_nTime(0),
      m_nVolCheck(0), m_nCheckStart(0), m_nCheckEnd(0)
{
}

int CTickConfig::Load(IXMLDOMElement* element)
{
    int id, type, time, index, volCheck;
    if (!RTGetAttrInt(element, L"TickID", id) || !RTGetAttrInt(element, L"TickType", type) ||
        !RTGetAttrInt(element, L"Time", time) || !RTGetAttrInt(element, L"Index", index) ||
        !RTGetAttrInt(element, L"VolCheck", volCheck))
        return 0;
    // The type later indexes the tick size table, so it is checked before anything is stored.
    if (type < 0 || type > RT_MAX_TICK_TYPE)
        return 0;
    m_nTickID = id;
    m_nTickType = type;
    m_nTime = time;
    m_nIndex = index;
    m_nVolCheck = volCheck;
    m_nCheckStart = m_nCheckEnd = 0;
    // CheckTime is required only when VolCheck is not 0; otherwise the attribute is not even read
    // and both bounds stay 0.
    if (volCheck != 0) {
        CString window;
        if (!RTGetAttrText(element, L"CheckTime", window))
            return 0;
        CStringArray bounds;
        SplitList(window, '-', bounds);
        if (bounds.GetSize() != 2)
            return 0;
        // "9:00-15:30" becomes 32400 and 55800. The order of the two bounds is not checked.
        m_nCheckStart = DayTime(bounds[0]);
        m_nCheckEnd = DayTime(bounds[1]);
    }
    return 1;
}

CFixPageConfig::CFixPageConfig(CFeedOwner* owner, CItemConfig* item)
    : m_pOwner(owner), m_pItem(item), m_nAttrType(-1), m_nCount(0), m_nSize(0)
{
}

int CFixPageConfig::Load(IXMLDOMElement* element)
{
    int attr, count, size;
    if (!RTGetAttrInt(element, L"AttrType", attr) || !RTGetAttrInt(element, L"Count", count) ||
        !RTGetAttrInt(element, L"Size", size))
        return 0;
    // The product is taken in 64 bits because 65536 * 65536 would wrap to 0 in 32 and pass. A page
    // of 1024 * 1024 bytes is exactly at the limit and still accepted.
    if (attr < 0 || attr > RT_MAX_FIXPAGE_TYPE || count < 1 || size < 1 ||
        (long long)count * size > RT_MAX_FIXPAGE_BYTES)
        return 0;
    m_nAttrType = attr;
    m_nCount = count;
    m_nSize = size;
    return 1;
}

// ---------------------------------------------------------------------------------------

CItemConfig::CItemConfig(CFeedOwner* owner, CMapStore* map)
    : m_pOwner(owner), m_pMap(map), m_nSymbolType(-1), m_nHeaderType(-1)
{
}

CItemConfig::~CItemConfig()
{
    // CPtrArray holds bare pointers, so each child has to be deleted through its real type here.
    for (INT_PTR i = 0; i < m_ticks.GetSize(); ++i)
        delete (CTickConfig*)m_ticks[i];
    for (INT_PTR i = 0; i < m_fixPages.GetSize(); ++i)
        delete (CFixPageConfig*)m_fixPages[i];
}

int CItemConfig::Load(IXMLDOMElement* element)
{
    int symbolType, headerType;
    CString list, quotes;
    // Values go into locals first, so a missing attribute or a bad header type leaves the members
    // as they were.
    if (!RTGetAttrInt(element, L"SymbolType", symbolType) ||
        !RTGetAttrText(element, L"Load", list) ||
        !RTGetAttrInt(element, L"HeaderType", headerType) ||
        !RTGetAttrText(element, L"Quote", quotes))
        return 0;
    if (headerType < 0 || headerType > RT_MAX_HEADER_TYPE)
        return 0;
    m_nSymbolType = symbolType;
    m_strList = list;
    m_nHeaderType = headerType;
    CRTIntArray numbers;
    SplitInts(quotes, ',', FALSE, numbers);
    // Quotes are replaced, but ticks and pages below are appended, so Load should run just once on
    // an object.
    m_quotes.RemoveAll();
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
        m_quotes.Add((UINT)numbers[i]);

    RTListHolder ticks{RTChildren(element, L"Tick")};
    long nTicks = RTChildCount(ticks.p);
    // FillLayout writes one array entry per tick without a bound of its own, so the count is
    // capped here and in AddTick.
    if (nTicks > RT_MAX_TICKS)
        return 0;
    for (long i = 0; i < nTicks; ++i) {
        RTElementHolder e{RTChildAt(ticks.p, i)};
        CTickConfig* tick = new CTickConfig(m_pOwner, this);
        if (!e.p || !tick->Load(e.p)) {
            delete tick;
            // Ticks added before the failing one remain owned by the item and go with its
            // destructor.
            return 0;
        }
        m_ticks.Add(tick);
    }
    RTListHolder pages{RTChildren(element, L"FixPage")};
    long nPages = RTChildCount(pages.p);
    if (nPages > RT_MAX_FIXPAGES)
        return 0;
    for (long i = 0; i < nPages; ++i) {
        RTElementHolder e{RTChildAt(pages.p, i)};
        CFixPageConfig* page = new CFixPageConfig(m_pOwner, this);
        if (!e.p || !page->Load(e.p)) {
            delete page;
            return 0;
        }
        m_fixPages.Add(page);
    }
    return 1;
}

CTickConfig* CItemConfig::AddTick(int tickId, int tickType, int time, int index)
{
    if (GetTickCount() >= RT_MAX_TICKS || tickType < 0 || tickType > RT_MAX_TICK_TYPE)
        return nullptr;
    CTickConfig* tick = new CTickConfig(m_pOwner, this);
    // The VolCheck fields keep the 0 set by the constructor. The returned tick still belongs to
    // the item, so the caller may change it but must not delete it.
    tick->m_nTickID = tickId;
    tick->m_nTickType = tickType;
    tick->m_nTime = time;
    tick->m_nIndex = index;
    m_ticks.Add(tick);
    return tick;
}

CFixPageConfig* CItemConfig::AddFixPage(int attrType, int count, int size)
{
    // Same limits as CFixPageConfig::Load plus the cap on the number of pages; null means nothing
    // was added.
    if (GetFixPageCount() >= RT_MAX_FIXPAGES || attrType < 0 || attrType > RT_MAX_FIXPAGE_TYPE ||
        count < 1 || size < 1 || (long long)count * size > RT_MAX_FIXPAGE_BYTES)
        return nullptr;
    CFixPageConfig* page = new CFixPageConfig(m_pOwner, this);
    page->m_nAttrType = attrType;
    page->m_nCount = count;
    page->m_nSize = size;
    m_fixPages.Add(page);
    return page;
}

CTickConfig* CItemConfig::GetTick(int index) const
{
    if (index < 0 || index >= GetTickCount())
        return nullptr;
    return (CTickConfig*)m_ticks[index];
}

CFixPageConfig* CItemConfig::GetFixPage(int index) const
{
    if (index < 0 || index >= GetFixPageCount())
        return nullptr;
    return (CFixPageConfig*)m_fixPages[index];
}

CString CItemConfig::FormatQuotes(TCHAR sep) const
{
    CString text;
    for (INT_PTR i = 0; i < m_quotes.GetSize(); ++i) {
        // The separator goes before each number but the first: 1, 5 and 12 with ',' give "1,5,12".
        if (i > 0)
            text += sep;
        text.AppendFormat("%u", m_quotes[i]);
    }
    return text;
}

CString CItemConfig::GetPath() const
{
    // No separator is inserted between the two parts; without a map the result is the list name
    // alone.
    return (m_pMap ? m_pMap->GetPath() : CString()) + m_strList;
}

void CItemConfig::FillLayout(RTItemLayout& layout) const
{
    // Slots beyond the counts, quotes not listed and the size of a type 0 tick are not written, so
    // they keep what the caller had in layout. Clear it beforehand if they are to read as 0.
    layout.nHeaderType = (INT16)m_nHeaderType;
    layout.nHeaderSize = (INT16)RTHeaderRecordSize(m_nHeaderType);
    int n = GetTickCount();
    layout.nTickCount = (INT16)n;
    for (int i = 0; i < n; ++i) {
        const CTickConfig* tick = GetTick(i);
        layout.nTickType[i] = (INT16)tick->m_nTickType;
        layout.nTickID[i] = (INT16)tick->m_nTickID;
        if (tick->m_nTickType > 0)
            layout.nTickSize[i] = (INT16)RTTickRecordSize(tick->m_nTickType);
        layout.nIndex[i] = tick->m_nIndex;
        layout.nTime[i] = tick->m_nTime;
    }
    for (INT_PTR i = 0; i < m_quotes.GetSize(); ++i) {
        UINT q = m_quotes[i];
        // nQuote is indexed by the quote number itself: "1,3" sets nQuote[1] and nQuote[3]. A
        // negative number became a huge UINT in Load and is dropped here, as is anything above
        // RT_MAX_QUOTE.
        if (q >= 1 && q <= RT_MAX_QUOTE)
            layout.nQuote[q] = 1;
    }
    int m = GetFixPageCount();
    layout.nFixPageCount = (INT16)m;
    for (int i = 0; i < m; ++i) {
        const CFixPageConfig* page = GetFixPage(i);
        layout.nFixPage[i][0] = page->m_nAttrType;
        layout.nFixPage[i][1] = page->m_nCount;
        layout.nFixPage[i][2] = page->m_nSize;
    }
}
