/*
 * Loads the news configuration from XML elements, compares two configurations, and writes or reads
 * one as a fixed-width binary signature. An item owns its tick entries, and both its XML load and
 * its signature read throw away the old ones before adding new ones. Field number lists are
 * comma-separated text in the XML and in the signature, so both go through the same splitting
 * function. Results are 1 or 0, and a load or read that returns 0 can leave the object partly
 * replaced.
 */
#include "objects/NewsConfig.h"

#include "base/FeedHelpers.h"
#include "ListSplitter.h"
#include "objects/Box.h"

#include <string.h>

// Fields 3, 12 and 7 give "3,12,7"; an empty array gives an empty text.
CString RTJoinFields(const CUIntArray& fields)
{
    CString text;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        if (i > 0)
            text += ',';
        text.AppendFormat("%u", fields[i]);
    }
    return text;
}

// Replaces whatever the array held; null text leaves it empty. Parts are trimmed and blank ones
// skipped, so "4, ,9" yields two fields, 4 and 9.
void RTSplitFields(LPCTSTR text, CUIntArray& fields)
{
    fields.RemoveAll();
    CStringArray parts;
    SplitList(text ? text : "", ',', parts);
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        CString part = parts[i];
        part.Trim();
        if (!part.IsEmpty())
            fields.Add((UINT)RTParseInt(part, part.GetLength()));
    }
}

// Order counts: 1,2 and 2,1 are different lists.
static BOOL SameFields(const CUIntArray& a, const CUIntArray& b)
{
    if (a.GetSize() != b.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (a[i] != b[i])
            return FALSE;
    }
    return TRUE;
}

// Int32 and NUL-padded text fields of the signature; reads fail on a short stream.
static void PutInt(CFile* file, INT32 value)
{
    BYTE b[4];
    RTWriteInt(b, 4, value);
    file->Write(b, 4);
}

// The value is left untouched when fewer than four bytes can be read.
static int GetInt(CFile* file, INT32& value)
{
    BYTE b[4];
    if (file->Read(b, 4) != 4)
        return 0;
    value = RTReadInt(b, 4);
    return 1;
}

// The width may not exceed RT_NEWS_HEADEREX_BYTES, the size of the local buffer. A width of 16
// holds up to 15 characters, such as "100,101,102,103".
static void PutFields(CFile* file, const CUIntArray& fields, int width)
{
    char buffer[RT_NEWS_HEADEREX_BYTES];
    memset(buffer, 0, sizeof(buffer));
    CString text = RTJoinFields(fields);
    // One byte is kept back so that the zeroed buffer still ends the text with a NUL.
    int n = text.GetLength() < width - 1 ? text.GetLength() : width - 1;
    memcpy(buffer, (LPCTSTR)text, (size_t)n);
    file->Write(buffer, (UINT)width);
}

static int GetFields(CFile* file, CUIntArray& fields, int width)
{
    char buffer[RT_NEWS_HEADEREX_BYTES + 1];
    memset(buffer, 0, sizeof(buffer));
    // CFile::Read reports the end of the file by a short count, not by an exception, so the count
    // has to be compared.
    if ((int)file->Read(buffer, (UINT)width) != width)
        return 0;
    // Ends the text even if the stream held no NUL within the width.
    buffer[width - 1] = '\0';
    RTSplitFields(buffer, fields);
    return 1;
}

// ---------------------------------------------------------------------------------------

CNewsTickConfig::CNewsTickConfig(CFeedOwner* owner, CNewsItemConfig* item)
    : m_pOwner(owner), m_pItem(item), m_nTickType(-1)
{
}

// TickType is required, and without it the object stays as it was. The result for TickEx is not
// checked, so that attribute is optional.
int CNewsTickConfig::Load(IXMLDOMElement* element)
{
    int type = -1;
    if (!element || !RTGetAttrInt(element, L"TickType", type))
        return 0;
    m_nTickType = type;
    CString ex;
    RTGetAttrText(element, L"TickEx", ex);
    RTSplitFields(ex, m_tickEx);
    return 1;
}

BOOL CNewsTickConfig::Equals(const CNewsTickConfig& other) const
{
    return m_nTickType == other.m_nTickType && SameFields(m_tickEx, other.m_tickEx);
}

// One tick takes 20 bytes: 4 for the type, then 16 for the field list. Reading must keep this
// order.
int CNewsTickConfig::Serialize(CFile* file, BOOL load)
{
    try {
        if (!load) {
            PutInt(file, m_nTickType);
            PutFields(file, m_tickEx, RT_NEWS_TICKEX_BYTES);
            return 1;
        }
        INT32 type;
        if (!GetInt(file, type))
            return 0;
        m_nTickType = type;
        return GetFields(file, m_tickEx, RT_NEWS_TICKEX_BYTES);
    } catch (CException* e) {
        // MFC exceptions caught by pointer have to be freed with Delete; the failure then reaches
        // the caller as 0.
        e->Delete();
        return 0;
    }
}

// ---------------------------------------------------------------------------------------

CNewsItemConfig::CNewsItemConfig(CFeedOwner* owner, CNewsStore* store)
    : m_pOwner(owner), m_pStore(store), m_nHeaderType(-1)
{
}

CNewsItemConfig::~CNewsItemConfig()
{
    RemoveTicks();
}

// The array stores untyped pointers, so the cast is needed for the destructor to run; RemoveAll by
// itself would only drop the pointers.
void CNewsItemConfig::RemoveTicks()
{
    for (INT_PTR i = 0; i < m_ticks.GetSize(); ++i)
        delete (CNewsTickConfig*)m_ticks[i];
    m_ticks.RemoveAll();
}

CNewsTickConfig* CNewsItemConfig::GetTick(int index) const
{
    if (index < 0 || index >= GetTickCount())
        return nullptr;
    return (CNewsTickConfig*)m_ticks[index];
}

// The item keeps ownership of the returned tick, which is valid until the ticks are next removed.
CNewsTickConfig* CNewsItemConfig::AddTick(int tickType)
{
    CNewsTickConfig* tick = new CNewsTickConfig(m_pOwner, this);
    tick->m_nTickType = tickType;
    m_ticks.Add(tick);
    return tick;
}

int CNewsItemConfig::Load(IXMLDOMElement* element)
{
    if (!element)
        return 0;
    int headerType = -1;
    if (!RTGetAttrText(element, L"Load", m_strList) ||
        !RTGetAttrInt(element, L"HeaderType", headerType))
        return 0;
    m_nHeaderType = headerType;
    CString ex;
    RTGetAttrText(element, L"HeaderEx", ex);
    RTSplitFields(ex, m_headerEx);
    RemoveTicks();

    // An element with no list of Tick children still loads successfully, with zero ticks.
    IXMLDOMNodeList* list = RTChildren(element, L"Tick");
    if (!list)
        return 1;
    long count = RTChildCount(list);
    int result = 1;
    for (long i = 0; i < count && result; ++i) {
        IXMLDOMElement* tickElement = RTChildAt(list, i);
        CNewsTickConfig* tick = new CNewsTickConfig(m_pOwner, this);
        // Sixteen ticks are accepted and a seventeenth fails the load. The rejected tick is not in
        // the array yet, so it is deleted here; those added earlier stay.
        if (!tickElement || GetTickCount() >= RT_NEWS_MAX_TICKS || !tick->Load(tickElement)) {
            delete tick;
            result = 0;
        } else {
            m_ticks.Add(tick);
        }
        if (tickElement)
            tickElement->Release();
    }
    list->Release();
    return result;
}

// Ticks are compared position by position. The m_strList text takes no part, as the signature does
// not carry it either.
BOOL CNewsItemConfig::Equals(const CNewsItemConfig& other) const
{
    if (m_nHeaderType != other.m_nHeaderType || !SameFields(m_headerEx, other.m_headerEx) ||
        GetTickCount() != other.GetTickCount())
        return FALSE;
    for (int i = 0; i < GetTickCount(); ++i) {
        if (!GetTick(i)->Equals(*other.GetTick(i)))
            return FALSE;
    }
    return TRUE;
}

// The signature is 72 bytes (type 4, fields 64, tick count 4) plus 20 per tick, so two ticks make
// 112 bytes.
int CNewsItemConfig::Serialize(CFile* file, BOOL load)
{
    if (!file)
        return 0;
    try {
        if (!load) {
            PutInt(file, m_nHeaderType);
            PutFields(file, m_headerEx, RT_NEWS_HEADEREX_BYTES);
            PutInt(file, GetTickCount());
            for (int i = 0; i < GetTickCount(); ++i) {
                if (!GetTick(i)->Serialize(file, FALSE))
                    return 0;
            }
            return 1;
        }
        INT32 headerType, count;
        if (!GetInt(file, headerType) || !GetFields(file, m_headerEx, RT_NEWS_HEADEREX_BYTES) ||
            !GetInt(file, count))
            return 0;
        m_nHeaderType = headerType;
        RemoveTicks();
        // Checked before the loop so that a damaged count cannot drive allocations.
        if (count < 0 || count > RT_NEWS_MAX_TICKS)
            return 0;
        for (int i = 0; i < count; ++i) {
            CNewsTickConfig* tick = new CNewsTickConfig(m_pOwner, this);
            if (!tick->Serialize(file, TRUE)) {
                delete tick;
                return 0;
            }
            m_ticks.Add(tick);
        }
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}
