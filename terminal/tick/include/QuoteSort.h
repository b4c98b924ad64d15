#pragma once
// Sorting the rows of a quote table by one field: which fields sort by text, the number a row
// sorts by, the bounded copy of its sort text, and the comparison the sort runs with.
#include <afxwin.h>

// The sort key of a row without a value.
#define QUOTESORT_NOVALUE (-2147483648.0)
// Bytes of a row's sort text, terminator included.
#define QUOTESORT_TEXT_SIZE 264

enum QuoteSortKind
{
    QuoteSortNumber = 0,
    QuoteSortText = 1,        // byte by byte, with case
    QuoteSortTextNoCase = 2,
};

// How the field sorts: the identifying and name fields by text, every other one by number.
QuoteSortKind GetQuoteSortKind(int nField);
inline BOOL IsQuoteTextField(int nField) { return GetQuoteSortKind(nField) != QuoteSortNumber; }

// The number of a row for a number field, from the field's text and raw value: no value for the
// text "--"; the raw value for the date, the time and the in/out ratio; the raw value times the
// volume unit for volume fields (10000 for symbol types 2, 3, 4 and 11, else the lot size); the
// text read as a decimal number otherwise (thousands separators skipped). A raw value without
// value stays without; a lot size below 1 counts as 1.
double GetQuoteSortNumber(int nField, const char* pszText, double dRaw, int nSymbolType, INT32 nLotSize);
// The key of the stock-value field: the stock value times its unit (10000 for symbol types 2,
// 3, 4, 8 and 11, the lot size for type 15, else 1).
double GetQuoteStockValueKey(double dStockValue, int nSymbolType, INT32 nLotSize);

// Copies the text into the sort-text field: at most QUOTESORT_TEXT_SIZE - 1 bytes, never half
// a double-byte character, always terminated. Null copies an empty text.
void CopyQuoteSortText(char (&szText)[QUOTESORT_TEXT_SIZE], const char* pszSource);

// One row as the sort sees it.
struct QuoteSortItem
{
    const char* pszText;
    double dKey;
};

// Whether the row has a value to sort by: a text other than "--" for text kinds, a key other
// than the marker (and a number) for numbers.
BOOL HasQuoteSortValue(QuoteSortKind eKind, const QuoteSortItem& item);
// Compares two rows: rows without a value come after every row with one, in both directions,
// and compare equal among themselves; descending puts the larger key or the later text first.
// Below 0 when a goes first, 0 when equal, above 0 when b goes first. A strict weak ordering.
int CompareQuoteSortItems(QuoteSortKind eKind, BOOL bDescending, const QuoteSortItem& a, const QuoteSortItem& b);
