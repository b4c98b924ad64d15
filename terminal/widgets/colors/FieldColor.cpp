/*
 * Chooses the text colour of a quote field from its id, its value and other fields of the same
 * stock. GetFieldColor is the central step: with a nonzero mode it asks for the user's stored
 * entry first, where -2 hands over to ClassRule, -1 falls through to FieldRule and another value
 * is the colour itself. Both rules select a branch by field id through the range tables, and price
 * fields go on to GetPriceCompareColor, which weighs a price against the limits and the reference.
 * No result is cached, so the stock fields are read again on each call.
 */
#include "FieldColor.h"

#include <cstdlib>

#include "ColorSet.h"
#include "Lookups.h"
#include "StockFields.h"
#include "ovStock.h"

namespace
{
enum
{
    FIELD_REFERENCE = 6,
    FIELD_UP_LIMIT = 10,
    FIELD_DOWN_LIMIT = 11,
    FIELD_LAST = 48,
    FIELD_CLASS_TEXT = 53,
    FIELD_CHANGE = 78,
    FIELD_OPEN_REFERENCE = 82
};

// Both bounds are inclusive, so a single id is written as a pair of equal numbers, such as {39,
// 39}.
bool InRanges(int nField, const int (*pRanges)[2], int nCount)
{
    for (int i = 0; i < nCount; i++)
        if (pRanges[i][0] <= nField && nField <= pRanges[i][1])
            return true;
    return false;
}

// N is deduced from the table, so rows can be added without keeping a separate count in step.
template <int N> bool In(int nField, const int (&ranges)[N][2])
{
    return InRanges(nField, ranges, N);
}

const int kPriceFields[][2] = {{7, 11}, {17, 21}, {27, 31}, {39, 39}, {48, 50}, {77, 77}, {82, 85}};
const int kAlwaysDown[][2] = {{14, 14}, {42, 43}, {54, 54}, {57, 57}, {60, 60}, {62, 62}};
const int kAlwaysUp[][2] = {{15, 15}, {40, 41}, {55, 56}, {59, 59}, {61, 61}};
const int kSignFields[][2] = {{78, 78}, {163, 163}, {167, 167}, {180, 180}};
const int kFixedText[][2] = {{1, 3},     {47, 47},   {80, 81},   {99, 100},  {126, 126}, {129, 129},
                             {132, 132}, {134, 135}, {152, 153}, {155, 157}, {160, 161}, {164, 164},
                             {168, 168}};
const int kClassSign[][2] = {{38, 38}, {66, 66}, {114, 114}, {130, 130}, {151, 151}, {154, 154}, {162, 162}};
// Fields that ClassRule passes on to FieldRule. An id added here also needs a branch there, or it
// comes out in the normal text colour.
const int kClassByField[][2] = {{6, 11}, {17, 21}, {27, 31}, {39, 39}, {48, 50}, {77, 79}, {82, 85}, {103, 103}};

COLORREF Entry(CColorSet* pColors, int nEntry)
{
    return GetSchemeColor(pColors, nEntry);
}

// Up above zero, down below, unchanged at zero and without a value.
COLORREF SignColor(CColorSet* pColors, int nValue)
{
    // The no-value marker is an ordinary int, so it has to be ruled out before the sign is looked
    // at.
    if (nValue == OVSTOCK_NOVALUE || nValue == 0)
        return Entry(pColors, SCHEME_TEXT);
    return Entry(pColors, nValue > 0 ? SCHEME_PRICE_UP : SCHEME_PRICE_DOWN);
}

// The first matching test wins, so the order of the branches matters when ranges are changed. An
// id that matches none of them gets the normal text colour.
COLORREF FieldRule(CWnd* pWnd, CColorSet* pColors, const IStockFields* pStock, int nField, int nValue, int nFlag)
{
    const COLORREF crNormal = Entry(pColors, SCHEME_TEXT);
    if (pColors == NULL || pStock == NULL)
        return crNormal;
    const COLORREF crUp = Entry(pColors, SCHEME_PRICE_UP);
    const COLORREF crDown = Entry(pColors, SCHEME_PRICE_DOWN);
    // The reference is what other prices are measured against, so it stays neutral itself.
    if (nField == FIELD_REFERENCE)
        return crNormal;
    // A price below 1 counts as absent and is not compared.
    if (In(nField, kPriceFields))
        return nValue < 1 ? crNormal : GetPriceCompareColor(pWnd, pColors, pStock, nValue, nFlag, FALSE, FALSE);
    if (In(nField, kAlwaysDown))
        return crDown;
    if (In(nField, kAlwaysUp))
        return crUp;
    // Field 51 ignores nValue. Symbol types 2 to 4 and 11 compare the last price with the open
    // reference; other types take the class text, where 1 means down and 2 means up. Text that is
    // not a number makes atoi return 0, which gives the normal colour.
    if (nField == 51)
    {
        const int nType = pStock->GetSymbolType();
        if ((nType >= 2 && nType <= 4) || nType == 11)
        {
            const INT32 nOpenRef = pStock->GetField(FIELD_OPEN_REFERENCE);
            const INT32 nLast = pStock->GetField(FIELD_LAST);
            return nOpenRef < nLast ? crUp : nOpenRef > nLast ? crDown : crNormal;
        }
        CString strClass;
        pStock->GetFieldString(FIELD_CLASS_TEXT, strClass, 0);
        const int nClass = atoi(strClass);
        return nClass == 1 ? crDown : nClass == 2 ? crUp : crNormal;
    }
    if (In(nField, kSignFields))
    {
        if (nValue >= 1)
            return crUp;
        return nValue < 0 && nValue != OVSTOCK_NOVALUE ? crDown : crNormal;
    }
    if (nField == 79)
        return GetChangeColor(pStock, pColors);
    if (nField == 103 || nField == 104)
    {
        if (nValue == OVSTOCK_NOVALUE)
            return crNormal;
        const INT32 nReference = pStock->GetField(FIELD_REFERENCE);
        return nReference < nValue ? crUp : nReference > nValue ? crDown : crNormal;
    }
    // Needs a value of at least 1 and a symbol type other than 10. Field 119 is accepted here but
    // still ends in the normal colour.
    if (nField >= 117 && nField <= 119)
    {
        if (nValue == OVSTOCK_NOVALUE || nValue < 1 || pStock->GetSymbolType() == 10)
            return crNormal;
        return nField == 117 ? crUp : nField == 118 ? crDown : crNormal;
    }
    if (nField == 130)
        return nValue < 0 && nValue != OVSTOCK_NOVALUE ? crUp : crNormal;
    return crNormal;
}

// Reached when the stored entry is -2. Fixed-text fields are settled first, then the sign fields,
// then those shared with FieldRule; what remains is coloured by the last price.
COLORREF ClassRule(CWnd* pWnd, CColorSet* pColors, const IStockFields* pStock, int nField, int nValue, int nMode)
{
    if (IsFixedTextColorField(nField) || pStock == NULL)
        return Entry(pColors, SCHEME_TEXT);
    if (In(nField, kClassSign))
        return SignColor(pColors, nValue);
    if (In(nField, kClassByField))
        return FieldRule(pWnd, pColors, pStock, nField, nValue, nMode);
    const INT32 nLast = pStock->GetField(FIELD_LAST);
    // The last price is compared here, not nValue. The field's own value only decides whether it
    // equals the last price: with a last price of 50, a field showing 50 passes TRUE and one
    // showing 49 passes FALSE.
    return GetPriceCompareColor(pWnd, pColors, pStock, nLast, nMode, nLast == nValue, TRUE);
}

// The user's stored entry for a field id: -1 when there is none.
int StoredFieldColor(CColorSet* pColors, int nField)
{
    int nIndex = -1;
    if (pColors == NULL || !pColors->LookupFieldIndex(nField, nIndex))
        return -1;
    // The lookup number is one above the found index, so index 0 is asked for as 1.
    return LookUpFieldColor(nIndex + 1, pColors);
}
} // namespace

BOOL IsFixedTextColorField(int nField)
{
    return In(nField, kFixedText) ? TRUE : FALSE;
}

// Without a stock the change is taken as 0, which SignColor turns into the normal text colour.
COLORREF GetChangeColor(const IStockFields* pStock, CColorSet* pColors)
{
    if (pColors == NULL)
        return 0;
    return SignColor(pColors, pStock != NULL ? pStock->GetField(FIELD_CHANGE) : 0);
}

// Limits are tested before the reference, because a price at a limit would otherwise get the plain
// up or down colour. With bClassRule FALSE, screen mode 0, reference 100 and up limit 110, a price
// of 105 gives the up colour and 110 gives the up-limit text colour.
COLORREF GetPriceCompareColor(CWnd* pWnd, CColorSet* pColors, const IStockFields* pStock, int nPrice, int nMode,
                              BOOL bSameAsLast, BOOL bClassRule)
{
    const COLORREF crNormal = Entry(pColors, SCHEME_TEXT);
    if (pWnd == NULL || pColors == NULL || pStock == NULL)
        return crNormal;
    const int nScreenMode = GetFrameScreenMode(pWnd);
    if (nScreenMode < 0)
        return crNormal;
    const BOOL bNoBar = nScreenMode == 2 && nMode != 0;
    const INT32 nUpLimit = pStock->GetField(FIELD_UP_LIMIT);
    const INT32 nDownLimit = pStock->GetField(FIELD_DOWN_LIMIT);
    if (!bClassRule && bNoBar)
    {
        if (nPrice == nUpLimit)
            return Entry(pColors, SCHEME_UP_LIMIT_TEXT);
        if (nPrice == nDownLimit)
            return Entry(pColors, SCHEME_DOWN_LIMIT_TEXT);
        // From here on the last price stands in for a field price that is at neither limit. If the
        // field shows 105 and the last price is 110, equal to the up limit, the next test returns
        // the plain up colour because bNoBar is set.
        nPrice = pStock->GetField(FIELD_LAST);
    }
    // The lower bound of 1 keeps an empty price of 0 from matching a limit that is also 0.
    if (nPrice >= 1 && nPrice == nUpLimit)
        return Entry(pColors, bNoBar || (bClassRule && !bSameAsLast) ? SCHEME_PRICE_UP : SCHEME_UP_LIMIT_TEXT);
    if (nPrice >= 1 && nPrice == nDownLimit)
        return Entry(pColors, bNoBar || bSameAsLast == 1 || (bClassRule && !bSameAsLast) ? SCHEME_PRICE_DOWN
                                                                                          : SCHEME_DOWN_LIMIT_TEXT);
    if (nPrice < 1)
        return crNormal;
    const INT32 nReference = pStock->GetField(FIELD_REFERENCE);
    // A reference of 0 or less gives nothing to compare with, so a price of 105 against 0 stays
    // neutral.
    if (nPrice > nReference)
        return nReference > 0 ? Entry(pColors, SCHEME_PRICE_UP) : crNormal;
    if (nPrice < nReference)
        return nReference >= 1 ? Entry(pColors, SCHEME_PRICE_DOWN) : crNormal;
    return crNormal;
}

COLORREF GetFieldColor(CWnd* pWnd, CDC* /*pDC*/, CColorSet* pColors, const IStockFields* pStock, int nField, int nValue,
                       int& nMode)
{
    int nFlag = 0;
    if (nMode != 0)
    {
        const int nStored = StoredFieldColor(pColors, nField);
        if (nStored == -2)
            return ClassRule(pWnd, pColors, pStock, nField, nValue, nMode);
        // The markers -1 and -2 cannot clash with a real colour, since an RGB value leaves the top
        // byte zero.
        if (nStored != -1)
            return (COLORREF)nStored;
        nFlag = nMode;
    }
    // With mode 0 the stored entries are skipped and the flag stays 0, which keeps bNoBar off in
    // GetPriceCompareColor.
    return FieldRule(pWnd, pColors, pStock, nField, nValue, nFlag);
}

COLORREF GetQuoteFieldColor(CWnd* pWnd, CDC* pDC, CColorSet* pColors, const IStockFields* pStock, int nField,
                            int nValue, BOOL& bUseFieldColours)
{
    int nMode = bUseFieldColours ? 1 : 0;
    return GetFieldColor(pWnd, pDC, pColors, pStock, nField, nValue, nMode);
}
