#pragma once
// The one list splitter: every separated list the program reads (feed lists, settings, reply
// fields, stored texts) is cut here. A double-byte character whose trail byte equals the
// separator (Big5 trail bytes include '|', '\\', '@', '[' ...) never splits.
#include <afx.h>
#include <afxtempl.h>

enum
{
    SPLIT_KEEP_EMPTY = 0x1,       // keep empty items between separators ("a,,b" gives 3 items)
    SPLIT_KEEP_LAST_EMPTY = 0x2,  // also keep an empty last item ("a," gives "a" and ""; "" gives "")
    SPLIT_TRIM = 0x4,             // trim spaces and tabs around each item (before the empty test)
};

// Replaces parts with the items of text cut at sep; returns their count. A null text gives none.
int SplitList(LPCTSTR text, TCHAR sep, CStringArray& parts, UINT flags = 0);
// The same over the first length bytes of text (stops at a NUL before that).
int SplitList(LPCTSTR text, int length, TCHAR sep, CStringArray& parts, UINT flags = 0);
// Reads the separated items of text as integers (atoi); items that are empty count as 0 when kept.
int SplitIntList(LPCTSTR text, TCHAR sep, CArray<int, int>& values, UINT flags = 0);
