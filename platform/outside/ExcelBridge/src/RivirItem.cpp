// The link items of the "RIVIR" topics, read from the right (a symbol may hold '-').
#include "RivirDdeServer.h"

#include <stdlib.h>
#include <string.h>

namespace
{
// More rows than this are not served (the spreadsheet's resize takes 16-bit counts).
const int kMaxRows = 32767;

// Names are matched exactly and case-sensitively. No code is 0, which leaves 0 free as the answer
// for an unknown name.
const struct
{
    const char* name;
    int code;
} kFreqs[] = {{"Tick", 1},           {"1Min", 2},           {"5Min", 3},
              {"10Min", 4},          {"15Min", 5},          {"30Min", 6},
              {"60Min", 7},          {"Day", 8},            {"Week", 9},
              {"Month", 10},         {"NormalizedDay", 11}, {"NormalizedWeek", 12},
              {"NormalizedMonth", 13}, {"Quarter", 14},     {"HYear", 15},
              {"Year", 16}};

// Accepts 0 to kMaxRows and leaves nCount untouched on failure. The limit of six characters keeps
// strtol within the range of long; "40000" passes it but fails the row limit.
BOOL ParseCount(const CString& strText, int& nCount)
{
    if (strText.IsEmpty() || strText.GetLength() > 6) return FALSE;
    char* end = nullptr;
    long v = strtol(strText, &end, 10);
    if (*end != '\0' || v < 0 || v > kMaxRows) return FALSE;
    nCount = (int)v;
    return TRUE;
}

void SplitFields(const CString& strList, CStringArray& fields)
{
    fields.RemoveAll();
    int start = 0;
    // The test is <= so that the end position gets a pass too: "a," gives "a" and "", and an empty
    // list gives one empty field.
    while (start <= strList.GetLength()) {
        int n = strList.Find(',', start);
        if (n < 0) n = strList.GetLength();
        fields.Add(strList.Mid(start, n - start));
        start = n + 1;
    }
}

} // namespace

int CRivirDdeServer::FreqCode(LPCSTR pszName)
{
    for (const auto& f : kFreqs)
        if (pszName != nullptr && strcmp(f.name, pszName) == 0) return f.code;
    return 0;
}

BOOL CRivirDdeServer::ParseQuoteItem(LPCSTR pszItem, CString& strSymbol, CStringArray& fields)
{
    CString item = pszItem != nullptr ? pszItem : "";
    int n = item.ReverseFind('-');
    // The first test rejects an item without '-' and one with an empty symbol, the second an empty
    // field list.
    if (n <= 0 || n == item.GetLength() - 1) return FALSE;
    strSymbol = item.Left(n);
    SplitFields(item.Mid(n + 1), fields);
    return TRUE;
}

BOOL CRivirDdeServer::ParseKlineItem(LPCSTR pszItem, CString& strSymbol, int& nFreq, int& nCount)
{
    CString item = pszItem != nullptr ? pszItem : "";
    int n2 = item.ReverseFind('-');
    if (n2 <= 0) return FALSE;
    // For "A-B-Day-3" n2 is 7 and n1 is 3, which leaves the symbol "A-B".
    int n1 = item.Left(n2).ReverseFind('-');
    if (n1 <= 0) return FALSE;
    // nFreq is written before the count is checked, so a FALSE result may still have changed it;
    // strSymbol is set only on success.
    nFreq = FreqCode(item.Mid(n1 + 1, n2 - n1 - 1));
    if (nFreq == 0 || !ParseCount(item.Mid(n2 + 1), nCount)) return FALSE;
    strSymbol = item.Left(n1);
    return TRUE;
}

BOOL CRivirDdeServer::ParseHistItem(LPCSTR pszItem, CString& strSymbol, int& nFreq, int& nCount,
                                    CStringArray& fields)
{
    CString item = pszItem != nullptr ? pszItem : "";
    int n3 = item.ReverseFind('-');
    if (n3 <= 0 || n3 == item.GetLength() - 1) return FALSE;
    // With the field list cut off, the rest has the form of a Kline item.
    if (!ParseKlineItem(item.Left(n3), strSymbol, nFreq, nCount)) return FALSE;
    SplitFields(item.Mid(n3 + 1), fields);
    return TRUE;
}

