/*
 * Holds the table of indicator codes offered per symbol type, and builds the plotted values of one
 * code from the stock library's tick lists. A code is turned into a recipe, which names the
 * builder to run, the list and fields to read and the derivation to apply afterwards. Build fills
 * the shared m_points with raw or accumulated values, then Derive rewrites each point in place
 * where the recipe asks for it. ComputeRange reads those finished points, so it has to follow a
 * successful Build. The line count given to the constructor decides which of a point's three
 * values count towards the range.
 */
#include "RealtimeIndicator.h"

#include "ovStock.h"

#include <cstdlib>
#include <new>

namespace {

// A row: the symbol type, then items: a code, or kRange and an inclusive range of codes; kEnd
// ends the row.
enum { kRange = 100, kEnd = -1, kRowWords = 69 };

// The order inside a row matters: its first code is the default for that symbol type, and the
// codes are listed in this order. Each row needs its kEnd, because the unused words behind it are
// zero and would otherwise be visited as code 0. There is no row for type 10, so it is treated as
// unknown, whereas a row holding only kEnd is a known type that offers nothing.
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
    // Word 0 is the symbol type, so the walk starts at word 1.
    const int* p = pRow + 1;
    const int* pEnd = pRow + kRowWords;
    while (p < pEnd && *p != kEnd)
    {
        if (*p == kRange)
        {
            // A range takes three words, so both bounds must lie inside the row before they are
            // read.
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

// The visitor answers TRUE at the first item whose bounds enclose the code, which ends the walk.
// For type 2, code 16 is rejected: it falls between the range 9 to 15 and the range 17 to 18.
BOOL IsRealtimeIndicatorOffered(int nSymbolType, int nCode)
{
    const int* pRow = FindRow(nSymbolType);
    return pRow != nullptr && VisitRow(pRow, [nCode](int a, int b) { return nCode >= a && nCode <= b; });
}

// Gives the first code of the row. Type 2 gives 9, the lower bound of its first range; type 5 has
// an empty row and gives 0; a type without a row gives -100, so callers can tell the last two
// apart.
int GetDefaultRealtimeIndicator(int nSymbolType)
{
    const int* pRow = FindRow(nSymbolType);
    if (pRow == nullptr)
        return -100;
    int nFirst = 0;
    // Answering TRUE on the first item stops the walk, so later items can't overwrite nFirst.
    VisitRow(pRow, [&nFirst](int a, int) {
        nFirst = a;
        return TRUE;
    });
    return nFirst;
}

BOOL GetRealtimeIndicatorName(int nCode, CString& strName)
{
    // Emptied before the range check, so a rejected code doesn't leave the caller's old text in
    // place.
    strName.Empty();
    if (nCode < 1 || nCode > 62)
        return FALSE;
    // 43344 is the quote detail's caption: code 44 takes the inner-value caption of the same text.
    return strName.LoadString(nCode == 44 ? 39079 : 43300 + nCode);
}

// Expands the row's ranges into single codes in table order. The output is cleared first, so an
// unknown type yields an empty list and not the previous one.
void GetRealtimeIndicatorCodes(int nSymbolType, std::vector<int>& codes)
{
    codes.clear();
    const int* pRow = FindRow(nSymbolType);
    if (pRow == nullptr)
        return;
    VisitRow(pRow, [&codes](int a, int b) {
        for (int c = a; c <= b; ++c)
            codes.push_back(c);
        // FALSE keeps the walk going, so every item of the row is added.
        return FALSE;
    });
}

// ---------------------------------------------------------------------------------------------
// The series of one code

namespace {

enum
{
    FIELD_TIME = 47,
    FIELD_PRICE = 48,
    FIELD_VOLUME = 51,
    FIELD_SIDE = 53,
};

// Chooses how Build fills the points, before any derivation is applied.
enum Builder
{
    BUILD_NONE = 0,
    BUILD_TRADE_SIDE,
    BUILD_PRICE_CHANGE,
    BUILD_FIELDS,       // fields into values 1, 2, 3
    BUILD_FIELD_VALUE3, // one field into value 3
    BUILD_AGGRESSION,   // codes 21, 22
    BUILD_UNAVAILABLE,  // fund flow (36), inner value (44)
};

// What Build needs for one code. A zero in nFields marks an unused slot, and Build derives the
// number of fields from that. bFilterTime matters only to the builders that go through
// BuildFields: it makes them blank records without a positive time.
struct CodeRecipe
{
    int nBuilder;
    int nList;
    int nFields[3];
    int nDerivation;
    BOOL bFilterTime;
};

typedef CRealtimeIndicatorSeries S;

// Codes sharing a case get identical points; they can still differ in line count, as 13 draws
// three lines and 38 two from the same fields. For the trade-side and price-change builders nList
// only feeds GetTickLists, since those builders read list 1 directly.
CodeRecipe RecipeOf(int nCode)
{
    const int side = BUILD_TRADE_SIDE, chg = BUILD_PRICE_CHANGE, fld = BUILD_FIELDS, v3 = BUILD_FIELD_VALUE3;
    switch (nCode) {
    case 1: return {side, 1, {0}, S::DERIVE_LINES, TRUE};
    case 2: return {side, 1, {0}, S::DERIVE_RATIO, TRUE};
    case 3: case 47: return {side, 1, {0}, S::DERIVE_AVERAGE, TRUE};
    case 4: case 48: return {side, 1, {0}, S::DERIVE_AVERAGE_RATIO, TRUE};
    case 5: case 49: return {fld, 8, {72, 74}, S::DERIVE_LINES, TRUE};
    case 6: case 50: return {fld, 8, {72, 74}, S::DERIVE_RATIO, TRUE};
    case 7: return {chg, 1, {0}, S::DERIVE_LINES, TRUE};
    case 8: return {chg, 1, {0}, S::DERIVE_RATIO, TRUE};
    case 9: return {fld, 4, {55, 54}, S::DERIVE_LINES, TRUE};
    case 10: return {fld, 4, {55, 54}, S::DERIVE_RATIO, TRUE};
    case 11: return {fld, 5, {15, 14}, S::DERIVE_LINES, TRUE};
    case 12: return {fld, 5, {15, 14}, S::DERIVE_RATIO, TRUE};
    case 13: case 38: return {fld, 2, {40, 42, 97}, S::DERIVE_LINES, TRUE};
    case 14: return {fld, 2, {40, 42, 97}, S::DERIVE_RATIO, TRUE};
    case 39: return {fld, 2, {40, 42, 97}, S::DERIVE_STRICT_RATIO, TRUE};
    case 15: return {fld, 2, {40, 42, 97}, S::DERIVE_DIFFERENCE, TRUE};
    case 40: return {fld, 2, {40, 42, 97}, S::DERIVE_FIRST_GUARDED_DIFFERENCE, TRUE};
    case 16: return {fld, 2, {41, 43, 98}, S::DERIVE_DIFFERENCE, TRUE};
    case 41: case 45: return {fld, 2, {41, 43, 98}, S::DERIVE_LINES, TRUE};
    case 46: return {fld, 2, {41, 43, 98}, S::DERIVE_GUARDED_RATIO, TRUE};
    case 17: case 42: return {fld, 2, {117, 118, 119}, S::DERIVE_HUNDREDTH, TRUE};
    case 18: return {fld, 2, {117, 118, 119}, S::DERIVE_RATIO_HUNDREDTH, TRUE};
    case 43: return {fld, 2, {117, 118, 119}, S::DERIVE_GUARDED_RATIO_HUNDREDTH, TRUE};
    case 19: return {fld, 8, {73, 75}, S::DERIVE_LINES, TRUE};
    case 20: return {fld, 8, {73, 75}, S::DERIVE_RATIO, TRUE};
    case 21: return {BUILD_AGGRESSION, 8, {72}, S::DERIVE_PERCENT_OF_SECOND, TRUE};
    case 22: return {BUILD_AGGRESSION, 8, {74}, S::DERIVE_PERCENT_OF_SECOND, TRUE};
    case 23: return {fld, 19, {72, 74}, S::DERIVE_LINES, TRUE};
    case 27: return {fld, 20, {72, 74}, S::DERIVE_LINES, TRUE};
    case 24: return {fld, 19, {72, 74}, S::DERIVE_RATIO, TRUE};
    case 28: return {fld, 20, {72, 74}, S::DERIVE_RATIO, TRUE};
    case 25: return {fld, 19, {73, 75}, S::DERIVE_LINES, TRUE};
    case 29: return {fld, 20, {73, 75}, S::DERIVE_LINES, TRUE};
    case 26: return {fld, 19, {73, 75}, S::DERIVE_RATIO, TRUE};
    case 30: return {fld, 20, {73, 75}, S::DERIVE_RATIO, TRUE};
    case 31: return {fld, 6, {56, 57}, S::DERIVE_LINES, TRUE};
    case 32: return {fld, 6, {56, 57}, S::DERIVE_RATIO, TRUE};
    case 33: return {fld, 6, {59, 60}, S::DERIVE_LINES, TRUE};
    case 34: return {fld, 7, {61, 62}, S::DERIVE_LINES, TRUE};
    case 35: return {fld, 7, {61, 62}, S::DERIVE_RATIO, TRUE};
    case 36: return {BUILD_UNAVAILABLE, 1, {0}, S::DERIVE_PERCENT_OF_SECOND, TRUE};
    case 37: return {v3, 1, {66}, S::DERIVE_LINES, FALSE};
    case 44: return {BUILD_UNAVAILABLE, 0, {0}, S::DERIVE_LINES, TRUE};
    case 51: return {v3, 21, {137}, S::DERIVE_LINES, TRUE};
    case 52: return {v3, 21, {138}, S::DERIVE_LINES, TRUE};
    case 53: return {v3, 21, {139}, S::DERIVE_LINES, TRUE};
    case 54: return {v3, 21, {140}, S::DERIVE_LINES, TRUE};
    case 56: return {v3, 21, {142}, S::DERIVE_LINES, TRUE};
    case 57: return {v3, 21, {143}, S::DERIVE_LINES, TRUE};
    case 58: return {v3, 21, {144}, S::DERIVE_LINES, TRUE};
    case 60: return {v3, 21, {147}, S::DERIVE_LINES, TRUE};
    case 61: return {v3, 21, {148}, S::DERIVE_LINES, TRUE};
    case 62: return {v3, 21, {151}, S::DERIVE_LINES, TRUE};
    case 55: return {v3, 22, {141}, S::DERIVE_LINES, TRUE};
    case 59: return {v3, 22, {145}, S::DERIVE_LINES, TRUE};
    default: return {BUILD_NONE, 0, {0}, S::DERIVE_LINES, TRUE};
    }
}

inline bool IsMark(double v) { return v == RTI_NOVALUE; }
inline double FieldValue(INT32 n) { return (double)n; } // the library's no-value mark stays the mark

// value 1 / (value 1 + value 2) x 100 under the given guard; the mark when either input has none
// or the sum is 0.
void MakeRatio(RealtimeIndicatorPoint& pt, bool bAllowed)
{
    const double a = pt.dValue1, b = pt.dValue2;
    // The sum is tested apart from the guard because values of opposite sign, such as 5 and -5,
    // can pass the guard and still divide by zero. With 30 and 10 the result is 75.
    if (!bAllowed || IsMark(a) || IsMark(b) || a + b == 0) {
        pt.dValue3 = RTI_NOVALUE;
        return;
    }
    pt.dValue3 = a / (a + b) * 100;
}

inline void Hundredth(double& v)
{
    // The mark must not be scaled, or later comparisons would no longer recognise it.
    if (!IsMark(v))
        v *= 0.01;
}

} // namespace

CRealtimeIndicatorSeries::CRealtimeIndicatorSeries(int nCode, int nLineCount, BOOL bFixedRange)
    : m_nCode(nCode), m_nLineCount(nLineCount), m_bFixedRange(bFixedRange), m_dTop(0), m_dBottom(0)
{
}

// A count of 1 means that value 3 is plotted; 2 or 3 means that the values are plotted from value
// 1 on. It must therefore agree with the recipe: a code whose result is derived into value 3
// belongs to the default case.
int CRealtimeIndicatorSeries::GetLineCountOf(int nCode, int nSymbolType)
{
    switch (nCode) {
    case 1: case 3: case 5: case 7: case 9: case 11: case 19: case 23: case 25: case 27: case 29: case 31:
    case 33: case 34: case 38: case 41: case 42: case 47: case 49:
        return 2;
    case 13: case 45:
        return 3;
    case 17:
        return nSymbolType == 2 || nSymbolType == 11 ? 3 : 2;
    default:
        return 1;
    }
}

// These are the codes whose recipe ends in a ratio or percentage. All of them have a single line,
// which ComputeRange also requires before it uses the fixed scale.
BOOL CRealtimeIndicatorSeries::IsFixedRangeCode(int nCode)
{
    switch (nCode) {
    case 2: case 4: case 6: case 8: case 10: case 12: case 14: case 18: case 20: case 21: case 22: case 24:
    case 26: case 28: case 30: case 32: case 35: case 36: case 39: case 43: case 46: case 48: case 50:
        return TRUE;
    default:
        return FALSE;
    }
}

// Reports which tick lists a code depends on. pLists needs room for two entries; an invalid code
// returns 0 and writes nothing.
int CRealtimeIndicatorSeries::GetTickLists(int nCode, int* pLists)
{
    if (nCode < 1 || nCode > 62)
        return 0;
    const CodeRecipe r = RecipeOf(nCode);
    // The recipe of code 44 has no list of its own, so list 1 is reported in place of its 0.
    if (nCode == 44) {
        pLists[0] = 1;
        return 1;
    }
    pLists[0] = r.nList;
    // The aggression builder also reads order and deal totals from list 2.
    if (r.nBuilder == BUILD_AGGRESSION) {
        pLists[1] = 2;
        return 2;
    }
    return 1;
}

// Works in place on one point and overwrites its inputs in some cases, so it may run only once on
// freshly built values; a second pass would average or scale again.
void CRealtimeIndicatorSeries::Derive(RealtimeIndicatorPoint& pt, int nDerivation)
{
    const double a = pt.dValue1, b = pt.dValue2;
    switch (nDerivation) {
    // The three ratios differ only in their guard. With values 0 and 5, the plain ratio gives 0
    // and the other two give no value. With -5 and 10, the guarded one gives -100 while the strict
    // one gives no value.
    case DERIVE_RATIO:
        MakeRatio(pt, a > 0 || b > 0);
        break;
    case DERIVE_STRICT_RATIO:
        MakeRatio(pt, a > 0 && b > 0);
        break;
    case DERIVE_GUARDED_RATIO:
        MakeRatio(pt, b > 0 && a != 0);
        break;
    // Needs only a positive second value, so 0 and 5 give -5; the first-guarded variant below
    // gives no value for the same input.
    case DERIVE_DIFFERENCE:
        pt.dValue3 = b > 0 && !IsMark(a) ? a - b : RTI_NOVALUE;
        break;
    case DERIVE_FIRST_GUARDED_DIFFERENCE:
        pt.dValue3 = b > 0 && a > 0 ? a - b : RTI_NOVALUE;
        break;
    case DERIVE_AVERAGE:
    case DERIVE_AVERAGE_RATIO:
        // Divides each accumulated volume by its own trade count. A side without trades keeps its
        // value, which avoids a division by zero.
        if (pt.nCountA > 0 && !IsMark(a))
            pt.dValue1 = a / pt.nCountA;
        if (pt.nCountB > 0 && !IsMark(b))
            pt.dValue2 = b / pt.nCountB;
        // The ratio has to use the averages just stored, not a and b, which still hold the totals.
        if (nDerivation == DERIVE_AVERAGE_RATIO)
            MakeRatio(pt, pt.dValue1 > 0 || pt.dValue2 > 0);
        break;
    case DERIVE_HUNDREDTH:
        Hundredth(pt.dValue1);
        Hundredth(pt.dValue2);
        Hundredth(pt.dValue3);
        break;
    case DERIVE_RATIO_HUNDREDTH:
    case DERIVE_GUARDED_RATIO_HUNDREDTH:
        // The ratio is taken before scaling; the common factor would cancel out anyway. Values 1
        // and 2 are scaled only when a ratio exists.
        MakeRatio(pt, nDerivation == DERIVE_RATIO_HUNDREDTH ? (a > 0 || b > 0) : (b > 0 && a != 0));
        if (!IsMark(pt.dValue3)) {
            Hundredth(pt.dValue1);
            Hundredth(pt.dValue2);
        }
        break;
    case DERIVE_PERCENT_OF_SECOND:
        pt.dValue3 = b > 0 && !IsMark(a) ? a / b * 100 : RTI_NOVALUE;
        break;
    default:
        break;
    }
}

// Resizing keeps the contents of existing elements and only initialises added ones, so a builder
// can't rely on finding blank points after a rebuild.
BOOL CRealtimeIndicatorSeries::SizePoints(int nCount)
{
    try {
        m_points.resize((size_t)nCount, RealtimeIndicatorPoint());
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CRealtimeIndicatorSeries::Build(CStockKey* pKey, int nCode)
{
    // An out-of-range code counts as success and leaves the points untouched. This is tested
    // before the key, so such a code succeeds even with a null key.
    if (nCode < 1 || nCode > 62)
        return TRUE;
    if (pKey == NULL)
        return FALSE;
    const CodeRecipe r = RecipeOf(nCode);
    BOOL bBuilt = FALSE;
    switch (r.nBuilder) {
    case BUILD_TRADE_SIDE:
        bBuilt = BuildTradeSide(pKey);
        break;
    case BUILD_PRICE_CHANGE:
        bBuilt = BuildPriceChange(pKey);
        break;
    case BUILD_FIELDS:
        // The field count follows from the last non-zero slot: {72, 74} gives 2, {40, 42, 97}
        // gives 3.
        bBuilt = BuildFields(pKey, r.nList, r.nFields, r.nFields[2] != 0 ? 3 : (r.nFields[1] != 0 ? 2 : 1),
                             r.bFilterTime);
        break;
    case BUILD_FIELD_VALUE3:
        // A count of -1 tells BuildFields to put the single field into value 3, where one-line
        // codes are read.
        bBuilt = BuildFields(pKey, r.nList, r.nFields, -1, r.bFilterTime);
        break;
    case BUILD_AGGRESSION:
        bBuilt = BuildOrderAggression(pKey, r.nFields[0]);
        break;
    default:
        // Fund flow and inner value have no source in the stock library.
        m_points.clear();
        return FALSE;
    }
    // A failed builder leaves no points behind, so a later ComputeRange fails as well and doesn't
    // use old data.
    if (!bBuilt) {
        m_points.clear();
        return FALSE;
    }
    // Aggression points are computed only for symbol type 2, so there is nothing to derive for
    // other types.
    if (r.nDerivation != DERIVE_LINES && (r.nBuilder != BUILD_AGGRESSION || pKey->GetSymbolType() == 2))
        for (RealtimeIndicatorPoint& pt : m_points)
            Derive(pt, r.nDerivation);
    return TRUE;
}

namespace {

// Volumes and counts of trades of two kinds so far, stored with each trade's point.
struct SideTally
{
    double dA = 0, dB = 0;
    INT32 nA = 0, nB = 0;

    void AddA(double dVolume)
    {
        dA += dVolume;
        ++nA;
    }
    void AddB(double dVolume)
    {
        dB += dVolume;
        ++nB;
    }
    void Store(RealtimeIndicatorPoint& pt, INT32 t) const
    {
        // A missing or negative time becomes 0, which makes ComputeRange skip the point, while the
        // totals still carry on to later points.
        pt.nTime = t > 0 ? t : 0;
        pt.nCountA = nA;
        pt.nCountB = nB;
        pt.dValue1 = dA;
        pt.dValue2 = dB;
        pt.dValue3 = 0;
    }
};

double TradeVolume(CStockKey* pKey, int i)
{
    // Non-positive volumes count as 0, so they can't lower a total; the trade itself is still
    // counted by the tally.
    const INT32 nVolume = pKey->GetTickField(1, i, FIELD_VOLUME);
    return nVolume > 0 ? (double)nVolume : 0.0;
}

} // namespace

// Accumulates volume and trade count per side. Trades of 5 at the ask, 3 at the bid and 2 at the
// ask end with totals 7 and 3 and counts 2 and 1; the average derivation turns that into 3.5 and
// 3, a ratio of about 53.8.
BOOL CRealtimeIndicatorSeries::BuildTradeSide(CStockKey* pKey)
{
    const int n = pKey->GetTickCurrentIndex(1);
    if (n <= 0 || !SizePoints(n))
        return FALSE;
    SideTally tally; // A: at the ask, B: at the bid
    CString strSide;
    for (int i = 0; i < n; ++i) {
        // The first record adds to neither side; its point holds zero totals.
        if (i > 0) {
            pKey->GetTickFieldString(1, i, FIELD_SIDE, strSide, 0);
            // Text that doesn't start with a number converts to 0 and so matches neither side.
            const int nSide = atoi(strSide);
            if (nSide == 2)
                tally.AddA(TradeVolume(pKey, i));
            else if (nSide == 1)
                tally.AddB(TradeVolume(pKey, i));
        }
        tally.Store(m_points[i], pKey->GetTickField(1, i, FIELD_TIME));
    }
    return TRUE;
}

// Classifies each trade by comparing its price with the record just before it. An unchanged price
// adds to neither side, and the first record serves only as a base.
BOOL CRealtimeIndicatorSeries::BuildPriceChange(CStockKey* pKey)
{
    const int n = pKey->GetTickCurrentIndex(1);
    if (n <= 0 || !SizePoints(n))
        return FALSE;
    SideTally tally; // A: up ticks, B: down ticks
    INT32 nPrev = pKey->GetTickField(1, 0, FIELD_PRICE);
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const INT32 nPrice = pKey->GetTickField(1, i, FIELD_PRICE);
            // A price without a value neither rises nor falls, and is no base for the next tick.
            if (nPrice != OVSTOCK_NOVALUE && nPrev != OVSTOCK_NOVALUE) {
                // Subtracting in 64 bits keeps two distant 32-bit prices from overflowing.
                const long long d = (long long)nPrice - nPrev;
                if (d >= 1)
                    tally.AddA(TradeVolume(pKey, i));
                else if (d <= -1)
                    tally.AddB(TradeVolume(pKey, i));
            }
            // Updated even when the price has no value, so for the prices 100, none, 101 the last
            // trade isn't counted as a rise over 100.
            nPrev = nPrice;
        }
        tally.Store(m_points[i], pKey->GetTickField(1, i, FIELD_TIME));
    }
    return TRUE;
}

// Copies up to three fields of each record into the point's values without accumulating. A
// negative nFields selects the mode that stores one field in value 3.
BOOL CRealtimeIndicatorSeries::BuildFields(CStockKey* pKey, int nList, const int* pFields, int nFields,
                                           BOOL bFilterTime)
{
    const int n = pKey->GetTickCurrentIndex(nList);
    if (n <= 0 || !SizePoints(n))
        return FALSE;
    for (int i = 0; i < n; ++i) {
        RealtimeIndicatorPoint& pt = m_points[i];
        const INT32 t = pKey->GetTickField(nList, i, FIELD_TIME);
        // The record is blanked, not removed, so point i still corresponds to record i of the
        // list.
        if (bFilterTime && t <= 0) {
            pt = RealtimeIndicatorPoint();
            continue;
        }
        pt.nTime = t;
        pt.nCountA = pt.nCountB = 0;
        // Clears what an earlier build may have left in values that this recipe doesn't fill.
        pt.dValue1 = pt.dValue2 = pt.dValue3 = 0;
        if (nFields < 0) {
            pt.dValue3 = FieldValue(pKey->GetTickField(nList, i, pFields[0]));
            continue;
        }
        double* values[3] = {&pt.dValue1, &pt.dValue2, &pt.dValue3};
        for (int f = 0; f < nFields; ++f)
            *values[f] = FieldValue(pKey->GetTickField(nList, i, pFields[f]));
    }
    return TRUE;
}

// Pairs a field of list 8 with the orders left after deals, taken from list 2 at the same index.
// With 30 in the field, 150 orders and 30 deals, value 2 is 120 and the derived percentage is 25.
BOOL CRealtimeIndicatorSeries::BuildOrderAggression(CStockKey* pKey, int nField)
{
    const int n = pKey->GetTickCurrentIndex(8);
    if (n <= 0 || !SizePoints(n))
        return FALSE;
    if (pKey->GetSymbolType() != 2)
        return TRUE;
    // The order total must belong to the same side as nField: 72 goes with 40, the other caller's
    // 74 with 42.
    const int nOrderField = nField == 72 ? 40 : 42;
    for (int i = 0; i < n; ++i) {
        RealtimeIndicatorPoint& pt = m_points[i];
        const INT32 t = pKey->GetTickField(8, i, FIELD_TIME);
        if (t <= 0) {
            pt = RealtimeIndicatorPoint();
            continue;
        }
        pt.nTime = t;
        pt.nCountA = pt.nCountB = 0;
        pt.dValue1 = FieldValue(pKey->GetTickField(8, i, nField));
        const INT32 nOrders = pKey->GetTickField(2, i, nOrderField);
        const INT32 nDeals = pKey->GetTickField(2, i, 97);
        // A missing operand makes the whole difference missing; subtracting the mark as a number
        // would give a false amount. The conversion to double comes first, so the subtraction
        // can't overflow 32 bits.
        pt.dValue2 = nOrders == OVSTOCK_NOVALUE || nDeals == OVSTOCK_NOVALUE ? RTI_NOVALUE
                                                                           : (double)nOrders - (double)nDeals;
        pt.dValue3 = 0;
    }
    return TRUE;
}

// Finds the top and bottom over the points nFirst to nLast, both inclusive. Invalid bounds or an
// empty series return FALSE and leave the stored range and *pChanged as they were.
BOOL CRealtimeIndicatorSeries::ComputeRange(int nFirst, int nLast, BOOL* pChanged)
{
    const int n = GetCount();
    if (nFirst < 0 || nLast < nFirst || n == 0 || nFirst >= n || nLast >= n)
        return FALSE;
    // Starts inverted so that the first real value replaces both ends. If no point in the range
    // has a usable value, the top stays below the bottom and the call still returns TRUE.
    double dTop = -10000000000.0, dBottom = 10000000000.0;
    if (m_nLineCount < 2 && m_bFixedRange) {
        dTop = 100;
        dBottom = 0;
    }
    else {
        // Limits the count to the three values a point has, whatever the constructor was given.
        const int nLines = m_nLineCount < 2 ? 1 : (m_nLineCount > 3 ? 3 : m_nLineCount);
        for (int i = nFirst; i <= nLast; ++i) {
            const RealtimeIndicatorPoint& pt = m_points[i];
            if (pt.nTime <= 0)
                continue;
            const double values[3] = {pt.dValue1, pt.dValue2, pt.dValue3};
            for (int l = 0; l < nLines; ++l) {
                // A single line is held in value 3; values 1 and 2 are then only inputs and must
                // not stretch the range.
                const double v = nLines == 1 ? pt.dValue3 : values[l];
                if (IsMark(v))
                    continue;
                if (v > dTop)
                    dTop = v;
                if (v < dBottom)
                    dBottom = v;
            }
        }
    }
    // Compared before the members are overwritten. The constructor sets both to 0, so a first
    // fixed range of 0 to 100 is reported as a change.
    if (pChanged != NULL)
        *pChanged = dTop != m_dTop || dBottom != m_dBottom;
    m_dTop = dTop;
    m_dBottom = dBottom;
    return TRUE;
}
