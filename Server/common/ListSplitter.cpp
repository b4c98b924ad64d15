/*
 * Cuts a text at a separator in one pass, stepping over double-byte characters as pairs. The other
 * overloads build on the length-bounded SplitList, and AddItem alone decides whether an empty item
 * is kept.
 */
#include "ListSplitter.h"

#include <cstdlib>

static void AddItem(CStringArray& parts, const char* start, int len, bool last, UINT flags)
{
    CString item(start, len);
    if (flags & SPLIT_TRIM)
        item.Trim(" \t");
    // The last item answers to its own flag: "a," with only SPLIT_KEEP_EMPTY gives just "a".
    if (!item.IsEmpty() || (flags & (last ? SPLIT_KEEP_LAST_EMPTY : SPLIT_KEEP_EMPTY)))
        parts.Add(item);
}

int SplitList(LPCTSTR text, int length, TCHAR sep, CStringArray& parts, UINT flags)
{
    parts.RemoveAll();
    if (!text || length < 0)
        return 0;
    const char* start = text;
    const char* end = text;
    while (end - text < length && *end)
        ++end;
    for (const char* p = text; p < end;) {
        if (*p == sep) {
            AddItem(parts, start, (int)(p - start), false, flags);
            start = ++p;
        } else if (IsDBCSLeadByte((BYTE)*p) && p + 1 < end) {
            // Skipping both bytes keeps the trail byte from being compared with sep. A lead byte
            // at the very end counts as a single byte.
            p += 2;
        } else {
            ++p;
        }
    }
    AddItem(parts, start, (int)(end - start), true, flags);
    return (int)parts.GetSize();
}

int SplitList(LPCTSTR text, TCHAR sep, CStringArray& parts, UINT flags)
{
    return SplitList(text, text ? (int)strlen(text) : 0, sep, parts, flags);
}

int SplitIntList(LPCTSTR text, TCHAR sep, CArray<int, int>& values, UINT flags)
{
    CStringArray parts;
    SplitList(text, sep, parts, flags);
    values.RemoveAll();
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        values.Add(atoi(parts[i]));
    return (int)values.GetSize();
}
