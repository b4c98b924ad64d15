// The indicator-bar pane's bar table and arithmetic: which index, kind and caption a bar id
// names, the shares of a two-part or five-part bar, the search for the first tick that carries
// data, and the bounded tooltip text.
#pragma once

#include <windows.h>

#include <functional>

enum { BAR_TIP_LEN = 520 }; // 519 characters and the terminator

// Second bar: the same values 15 minutes earlier, the increase over the last 15 minutes, or the
// average order size of the last 15 minutes.
enum BarSecondMode { BAR_SECOND_EARLIER = 0, BAR_SECOND_RISE = 1, BAR_SECOND_AVERAGE = 2 };

struct BarKindInfo
{
    int nKind;       // 1..13
    int nSeries;     // tick series of the index object
    int nLeftField;  // pairs: the left value's field; five-part kinds: 0
    int nRightField; // pairs: the right value's field; five-part kinds: 0
    BarSecondMode mode;
    UINT nTipFormat; // string id of the tooltip format
    BOOL bFive;
};

// The index (0..5) of a bar id, -1 below 1.
int GetBarIndex(int nBarID);
// The caption string id of a bar id; 0 below 1.
UINT GetBarCaptionID(int nBarID);
// The kind (1..13) of a bar id in use, 0 for an id outside the table.
int GetBarKind(int nBarID);
// The kind's description, NULL outside 1..13.
const BarKindInfo* GetBarKindInfo(int nKind);
// The index symbols in index order ("TSE.TW" first).
LPCSTR GetBarIndexSymbol(int nIndex);

// Shares in hundredths of a per cent, computed in 64 bits. Pair: share0 = v0 * 10000 / sum and
// share1 = 10000 - share0 (both 0 when the sum is not above 0). Five: rounded shares of the
// groups limit-down, down total, unchanged, up total, limit-up, the middle three corrected to add
// up to exactly 10000.
void CalcPairShares(const LONGLONG v[2], int share[2]);
void CalcFiveShares(const LONGLONG v[5], int share[5]);

// Tick access of one tick series of an index object: the current tick index, a field of a tick
// (64 bits) and whether a field of a tick gives a non-empty text.
struct BarTickReader
{
    std::function<int()> currentIndex;
    std::function<LONGLONG(int nTick, int nField)> field;
    std::function<BOOL(int nTick, int nField)> hasText;
};
enum { BAR_FIELD_TIME = 47, BAR_FIELD_PRICE = 48, BAR_FIELD_VOLUME = 51 };

// The first tick from 0 to nLimit (inclusive) with a time and a non-empty text in one of the
// fields; -1 when none carries data (the search stops at the limit, never past it).
int FindFirstDataTick(const BarTickReader& reader, const int* pFields, int nFields, int nLimit);

// The values of one bar of the kind: a[] the first set (now), b[] the second (the thin bar),
// two entries for pairs and five for the five-part kinds, in drawing order. Returns the latest
// point (0 when there is none). A second set that has no tick to start from is all 0.
int CalcBarValues(int nKind, const BarTickReader& reader, LONGLONG a[5], LONGLONG b[5]);

// Formats into a BAR_TIP_LEN buffer, cut at 519 characters (always terminated).
void FormatBarTip(char* pszTip, LPCSTR pszFormat, ...);
