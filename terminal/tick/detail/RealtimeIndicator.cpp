#include "RealtimeIndicator.h"

namespace {

// A row: the symbol type, then items: a code, or kRange and an inclusive range of codes; kEnd
// ends the row.
enum { kRange = 100, kEnd = -1, kRowWords = 69 };

const int s_rows[][kRowWords] = {
    {1, kRange, 1, 8, kEnd},
    {2, kRange, 9, 15, 45, kRange, 17, 18, 5, 6, 19, 20, kRange, 23, 35, 7, 8, kEnd},
    {3, kRange, 9, 12, kRange, 5, 6, 19, 20, kRange, 23, 36, 7, 8, kEnd},
    {4, 9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8, kEnd},
    {5, kEnd},
    {6, 1, 2, kRange, 47, 50, 7, 8, 37, kRange, 38, 43, kEnd},
    {7, kEnd},
    {8, kRange, 1, 8, 37, kRange, 38, 43, kEnd},
    {9, 1, 2, kRange, 47, 50, 7, 8, kRange, 38, 43, 44, 62, 55, 60, 57, 51, 52, 53, 54, 58, 56, 61, 59, kEnd},
    {11, kRange, 13, 15, 45, 17, 18, 31, 32, 34, 35, 7, 8, kEnd},
    {12, 7, 8, kEnd},
    {13, 37, 7, 8, kEnd},
    {14, kEnd},
    {15, 9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8, kEnd},
    {16, kEnd}, {17, kEnd}, {18, kEnd}, {19, kEnd}, {20, kEnd}, {21, kEnd},
    {22, kEnd}, {23, kEnd}, {24, kEnd}, {25, kEnd}, {26, kEnd}, {27, kEnd},
};
static_assert(sizeof(s_rows) / sizeof(s_rows[0]) == 26, "26 symbol-type rows");

const int* FindRow(int nSymbolType)
{
    for (const auto& row : s_rows)
        if (row[0] == nSymbolType)
            return row;
    return nullptr;
}

// Calls visit(first, last) for each item of the row (a code c as (c, c)) until it answers TRUE.
template <class TVisit>
BOOL VisitRow(const int* pRow, TVisit visit)
{
    const int* p = pRow + 1;
    const int* pEnd = pRow + kRowWords;
    while (p < pEnd && *p != kEnd)
    {
        if (*p == kRange)
        {
            if (p + 2 >= pEnd)
                return FALSE;
            if (visit(p[1], p[2]))
                return TRUE;
            p += 3;
        }
        else
        {
            if (visit(*p, *p))
                return TRUE;
            ++p;
        }
    }
    return FALSE;
}

} // namespace

BOOL IsRealtimeIndicatorOffered(int nSymbolType, int nCode)
{
    const int* pRow = FindRow(nSymbolType);
    return pRow != nullptr && VisitRow(pRow, [nCode](int a, int b) { return nCode >= a && nCode <= b; });
}

int GetDefaultRealtimeIndicator(int nSymbolType)
{
    const int* pRow = FindRow(nSymbolType);
    if (pRow == nullptr)
        return -100;
    int nFirst = 0;
    VisitRow(pRow, [&nFirst](int a, int) {
        nFirst = a;
        return TRUE;
    });
    return nFirst;
}
