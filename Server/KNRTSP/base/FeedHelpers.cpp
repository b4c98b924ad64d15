/*
 * Turns feed text, dates and XML into plain values and back for the rest of the provider. The list
 * helpers cut and join separated text, with RTParseInt behind both SplitInts and CutInt. The time
 * helpers break values down with RTLocalTime and build them with MakeLocal, so they follow the
 * machine's time zone; ExchangeTimeAt shifts a UTC clock so that those same helpers then read
 * exchange time. The XML helpers load a document through LoadXml, then walk its elements and
 * attributes. Nothing is kept between calls.
 */
#include "base/FeedHelpers.h"

#include "ListSplitter.h"
#include "ovkXml.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

void SplitInts(LPCTSTR text, TCHAR sep, BOOL keepEmpty, CRTIntArray& values)
{
    CStringArray parts;
    SplitList(text, sep, parts, keepEmpty ? SPLIT_KEEP_EMPTY : 0);
    values.RemoveAll();
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        values.Add(RTParseInt(parts[i], parts[i].GetLength()));
}

CString JoinInts(const CRTIntArray& values, TCHAR sep)
{
    CString text;
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        if (i > 0)
            text += sep;
        text.AppendFormat("%d", values[i]);
    }
    return text;
}

// Repeated calls walk a record: "12,34,x" yields 12, then 34, and leaves "x", on which the next
// call returns -1. A field that itself reads -1 gives the same result but does shorten text.
int CutInt(CString& text, TCHAR sep)
{
    int pos = text.Find(sep);
    if (pos < 0)
        return -1;
    int value = RTParseInt(text, pos);
    text = text.Mid(pos + 1);
    return value;
}

CString CutText(CString& text, TCHAR sep)
{
    int pos = text.Find(sep);
    if (pos < 0)
        return CString();
    CString head = text.Left(pos);
    text = text.Mid(pos + 1);
    return head;
}

CString FixedWidth(LPCTSTR text, int n)
{
    if (n <= 0)
        return CString();
    CString out;
    // GetBuffer(n) has room for n characters and the terminator, just what FixedWidthInto writes.
    char* buf = out.GetBuffer(n);
    FixedWidthInto(text, buf, n);
    out.ReleaseBuffer(n);
    return out;
}

void FixedWidthInto(LPCTSTR text, char* buffer, int n)
{
    if (!buffer || n < 0)
        return;
    // strnlen stops at n, so a longer text is cut there; a null text becomes all blanks.
    int len = text ? (int)strnlen(text, (size_t)n) : 0;
    if (len > 0)
        memcpy(buffer, text, (size_t)len);
    if (n > len)
        memset(buffer + len, ' ', (size_t)(n - len));
    buffer[n] = 0;
}

void PutLE(void* buffer, int value, int size)
{
    if (!buffer || (size != 1 && size != 2 && size != 4))
        return;
    // Unsigned, so the shifts bring down plain bits for negative values too: -2 in two bytes is FE
    // FF.
    unsigned int v = (unsigned int)value;
    unsigned char* p = (unsigned char*)buffer;
    for (int i = 0; i < size; ++i)
        p[i] = (unsigned char)(v >> (8 * i));
}

int RTParseInt(const char* p, int len)
{
    if (!p)
        return 0;
    int i = 0;
    while (i < len && (p[i] == ' ' || p[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < len && (p[i] == '+' || p[i] == '-')) {
        negative = p[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < len && p[i] >= '0' && p[i] <= '9'; ++i) {
        // Digits past this bound are skipped, so value cannot overflow however long the number is.
        // The bound is one above INT_MAX to let -2147483648 through; "99999999999" stops growing
        // at 9999999999 and is clamped below.
        if (value <= (long long)INT_MAX + 1)
            value = value * 10 + (p[i] - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

int RTLocalTime(time_t t, struct tm& out)
{
    __time64_t t64 = (__time64_t)t;
    return _localtime64_s(&out, &t64) == 0 ? 1 : 0;
}

// Fields outside their normal range are carried over by _mktime64, and a time it cannot represent
// gives -1.
static time_t MakeLocal(int year, int month, int day, int h, int m, int s)
{
    struct tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    // Lets the runtime decide whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return (time_t)_mktime64(&tm);
}

time_t RTDayEnd(int year, int month, int day)
{
    if (year < 1970 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31) {
        year = 1970;
        month = 1;
        day = 1;
    }
    return MakeLocal(year, month, day, 23, 59, 59);
}

int RTSameLocalDay(time_t a, time_t b)
{
    struct tm ta, tb;
    if (!RTLocalTime(a, ta) || !RTLocalTime(b, tb))
        return 0;
    return ta.tm_year == tb.tm_year && ta.tm_yday == tb.tm_yday;
}

// Takes the end of the local day first, so all times of one day give the same number. In UTC+8,
// any time on 1970-01-02 becomes 143999, which divides to 1. A time that cannot be converted gives
// 0.
int DayNumber(time_t t)
{
    struct tm tm;
    if (!RTLocalTime(t, tm))
        return 0;
    time_t end = MakeLocal(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 23, 59, 59);
    return (int)(end / 86400);
}

CString FormatDate(time_t t, BOOL gregorian)
{
    CString text;
    struct tm tm;
    if (!RTLocalTime(t, tm))
        return text;
    // For 5 March 2024 the text is "20240305", or "01130305" when gregorian is FALSE.
    int year = tm.tm_year + 1900;
    if (!gregorian)
        year -= 1911;
    text.Format("%04d%02d%02d", year, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

CString FormatHms(int seconds)
{
    CString text;
    // 34205 seconds is 9 h, 30 min and 5 s, giving "093005".
    text.Format("%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

CString FormatTime(time_t t, LPCTSTR format)
{
    struct tm tm;
    char buf[129];
    if (!format || !RTLocalTime(t, tm))
        return CString();
    size_t n = strftime(buf, 128, format, &tm);
    // strftime returns 0 when the result does not fit, and buf is then not usable.
    if (n == 0)
        return CString();
    buf[n] = 0;
    return CString(buf);
}

// The digits are taken apart by division: 20240305 and 93005 become 2024, 3, 5 and 9, 30, 5.
time_t MakeTime(int yyyymmdd, int hhmmss)
{
    return MakeLocal(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100, hhmmss / 10000,
                     hhmmss / 100 % 100, hhmmss % 100);
}

time_t RTSystemClock()
{
    return (time_t)_time64(nullptr);
}

time_t ExchangeNow()
{
    return ExchangeTimeAt(RTSystemClock());
}

// Reads the UTC fields as if they were local time, then adds eight hours: 12:00 UTC becomes a
// value whose local time shows 20:00, whatever the machine's zone.
time_t ExchangeTimeAt(time_t clock)
{
    __time64_t now = (__time64_t)clock;
    struct tm utc;
    if (_gmtime64_s(&utc, &now) != 0)
        return (time_t)now;
    // _gmtime64_s leaves this at 0, which would make _mktime64 assume standard time and shift
    // summer values by an hour in zones with daylight saving.
    utc.tm_isdst = -1;
    return (time_t)_mktime64(&utc) + 28800;
}

// The result is null until the document is created; after that the caller owns it even if loading
// the text fails.
static int LoadXml(LPCTSTR text, int source, IXMLDOMDocument** ppDoc)
{
    if (!ppDoc)
        return 0;
    *ppDoc = nullptr;
    if (!text)
        return 0;
    if (FAILED(ovkXmlCreate(ppDoc)))
        return 0;
    return ovkXmlLoadText(*ppDoc, text, -1, source);
}

int LoadXmlText(LPCTSTR text, IXMLDOMDocument** ppDoc)
{
    return LoadXml(text, OVKXML_OUTSIDE_TEXT, ppDoc);
}

int LoadXmlResource(HMODULE module, UINT id, IXMLDOMDocument** ppDoc)
{
    if (!ppDoc)
        return 0;
    *ppDoc = nullptr;
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), "TEXTFILE");
    if (!res)
        return 0;
    HGLOBAL handle = LoadResource(module, res);
    DWORD size = SizeofResource(module, res);
    const char* data = handle ? (const char*)LockResource(handle) : nullptr;
    if (!data || size == 0 || size > OVKXML_MAX_BYTES)
        return 0;
    // A copy that ends in a NUL, as the resource itself need not.
    CString copy(data, (int)size);
    return LoadXml(copy, OVKXML_OWN_TEXT, ppDoc);
}

int VariantBytes(const VARIANT& v, BYTE** ppBuffer, int* pLength)
{
    if (!ppBuffer || !pLength)
        return 0;
    *ppBuffer = nullptr;
    *pLength = 0;
    if (v.vt == VT_EMPTY)
        return 1;
    // The type must match exactly, so a byte array passed by reference is refused as well.
    if (v.vt != (VT_ARRAY | VT_UI1) || !v.parray || SafeArrayGetDim(v.parray) != 1)
        return 0;
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(v.parray, 1, &lower);
    SafeArrayGetUBound(v.parray, 1, &upper);
    // Both bounds are inclusive: 0 to 9 is 10 bytes. The wider type keeps the subtraction from
    // overflowing.
    long long count = (long long)upper - lower + 1;
    if (count < 0 || count > (long long)OVKXML_MAX_BYTES)
        return 0;
    BYTE* buf = (BYTE*)CoTaskMemAlloc((SIZE_T)count + 1);
    if (!buf)
        return 0;
    void* src = nullptr;
    if (count > 0) {
        if (FAILED(SafeArrayAccessData(v.parray, &src))) {
            CoTaskMemFree(buf);
            return 0;
        }
        memcpy(buf, src, (size_t)count);
        SafeArrayUnaccessData(v.parray);
    }
    // An array without elements still gets a buffer holding just this NUL, unlike an empty
    // variant. The outputs are set only from here on, so a failure leaves them null and 0.
    buf[count] = 0;
    *ppBuffer = buf;
    *pLength = (int)count;
    return 1;
}

IXMLDOMNodeList* RTChildren(IXMLDOMElement* element, LPCWSTR name)
{
    IXMLDOMNodeList* list = nullptr;
    BSTR query = SysAllocString(name);
    HRESULT hr = element->selectNodes(query, &list);
    SysFreeString(query);
    return SUCCEEDED(hr) ? list : nullptr;
}

long RTChildCount(IXMLDOMNodeList* list)
{
    long count = 0;
    if (list)
        list->get_length(&count);
    return count;
}

// Needs a list, unlike RTChildCount. Returns null past the end or when the node is not an element.
IXMLDOMElement* RTChildAt(IXMLDOMNodeList* list, long index)
{
    IXMLDOMNode* node = nullptr;
    IXMLDOMElement* element = nullptr;
    if (SUCCEEDED(list->get_item(index, &node)) && node)
        node->QueryInterface(IID_IXMLDOMElement, (void**)&element);
    // The element has its own reference from QueryInterface, so the node's is given back here.
    if (node)
        node->Release();
    return element;
}

// Reads an attribute into v (the caller clears it); TRUE when the element has it as text.
static BOOL ReadAttr(IXMLDOMElement* element, LPCWSTR name, VARIANT* v)
{
    // Done before any return, so callers can clear v on every path.
    VariantInit(v);
    if (!element || !name)
        return FALSE;
    BSTR bname = SysAllocString(name);
    HRESULT hr = element->getAttribute(bname, v);
    SysFreeString(bname);
    // A missing attribute gives S_FALSE, which SUCCEEDED would accept.
    return hr == S_OK && v->vt == VT_BSTR;
}

BOOL RTGetAttrText(IXMLDOMElement* element, LPCWSTR name, CString& value)
{
    value.Empty();
    VARIANT v;
    BOOL ok = ReadAttr(element, name, &v);
    if (ok)
        value = CString(v.bstrVal ? v.bstrVal : L"");
    VariantClear(&v);
    return ok;
}

// value is written only on success, so a caller can preset a default; RTGetAttrText empties its
// value first.
BOOL RTGetAttrInt(IXMLDOMElement* element, LPCWSTR name, int& value)
{
    VARIANT v;
    BOOL ok = ReadAttr(element, name, &v);
    if (ok)
        ok = SUCCEEDED(VariantChangeType(&v, &v, 0, VT_I4));
    if (ok)
        value = v.lVal;
    VariantClear(&v);
    return ok;
}
