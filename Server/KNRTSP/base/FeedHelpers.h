#pragma once
// Text, time and XML helpers shared by the feed provider.
//
// Feed texts separate sections by 0x04, records or field pairs by 0x05 and the parts of a
// record by 0x06. Dates are the local time of the day at 23:59:59 in seconds since 1970;
// times of day are seconds since midnight.
#include <afx.h>
#include <afxtempl.h>
#include <msxml2.h>
#include <time.h>

#define RT_SEP_SECTION '\x04'
#define RT_SEP_LINE '\x05'
#define RT_SEP_PART '\x06'
#define RT_SEP_RECORD '\x07'

typedef CArray<int, int> CRTIntArray;

// Lists are cut with SplitList (ListSplitter.h). SplitInts reads the items as RTParseInt does
// (blanks, sign, saturation); empty items count as 0 when keepEmpty keeps them.
void SplitInts(LPCTSTR text, TCHAR sep, BOOL keepEmpty, CRTIntArray& values);
CString JoinInts(const CRTIntArray& values, TCHAR sep);

// The number (or text) before the first separator, the rest left in text; -1 (or empty)
// and text unchanged when the separator does not occur.
int CutInt(CString& text, TCHAR sep);
CString CutText(CString& text, TCHAR sep);

// The text cut or blank-padded to exactly n characters; the Into form writes n + 1 bytes.
CString FixedWidth(LPCTSTR text, int n);
void FixedWidthInto(LPCTSTR text, char* buffer, int n);

// Low bytes of value, least significant first; sizes other than 1, 2, 4 write nothing.
void PutLE(void* buffer, int value, int size);

// Decimal value of the leading digits of p[0..len) (optional blanks and sign first),
// 0 when there are none; saturates at the int32 range.
int RTParseInt(const char* p, int len);

// Local time of y-m-d at 23:59:59; 1970-01-01 23:59:59 when the date is out of range.
time_t RTDayEnd(int year, int month, int day);
// 1 when both values fall on the same local calendar day.
int RTSameLocalDay(time_t a, time_t b);
// Local broken-down time; 0 when the value cannot be converted.
int RTLocalTime(time_t t, struct tm& out);

int DayNumber(time_t t);
CString FormatDate(time_t t, BOOL gregorian);
CString FormatHms(int seconds);
CString FormatTime(time_t t, LPCTSTR format);
time_t MakeTime(int yyyymmdd, int hhmmss);
// Seconds since 1970 (UTC) of the system clock.
time_t RTSystemClock();
// Exchange (UTC+8) wall time of a UTC clock value, as a local time value: its local fields
// read the exchange clock.
time_t ExchangeTimeAt(time_t utc);
time_t ExchangeNow();

// MSXML 3 document from Big5 text or from a TEXTFILE resource; 1 when it parsed. The
// caller releases *ppDoc (also set on a parse failure when the document was created).
// Text from the feed or any other outside source: a document type declaration is refused.
int LoadXmlText(LPCTSTR text, IXMLDOMDocument** ppDoc);
int LoadXmlResource(HMODULE module, UINT id, IXMLDOMDocument** ppDoc);

// Copies a one-dimensional byte array out of a variant into a new NUL-terminated buffer
// (CoTaskMemAlloc; the caller frees it with CoTaskMemFree). An empty variant gives 1 and
// no buffer; anything else that is not a byte array gives 0.
int VariantBytes(const VARIANT& v, BYTE** ppBuffer, int* pLength);

// Child elements of one name (NULL when the query fails), walked with RTChildAt; the caller
// releases the list and each element.
IXMLDOMNodeList* RTChildren(IXMLDOMElement* element, LPCWSTR name);
// Releases the node list or element it holds when it goes out of scope.
template <class T>
struct RTXmlHolder
{
    T* p;
    ~RTXmlHolder()
    {
        if (p)
            p->Release();
    }
};
typedef RTXmlHolder<IXMLDOMNodeList> RTListHolder;
typedef RTXmlHolder<IXMLDOMElement> RTElementHolder;
long RTChildCount(IXMLDOMNodeList* list);
IXMLDOMElement* RTChildAt(IXMLDOMNodeList* list, long index);

// Element attribute helpers for the configuration loaders (OLE variant rules for integers).
BOOL RTGetAttrText(IXMLDOMElement* element, LPCWSTR name, CString& value);
BOOL RTGetAttrInt(IXMLDOMElement* element, LPCWSTR name, int& value);
