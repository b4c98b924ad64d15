/*
 * Measures quote cells and headers in pixels and merges measured widths into stored column widths.
 * Field numbers select the margins, and sizes are derived from the widths of digits and of one
 * full-width character, so they follow the font. The merge takes plain numbers and does no
 * measuring itself.
 */
#include "QuoteColumnWidth.h"

#include <cstdlib>

#include "QuoteSort.h"

namespace {

// Fields whose cells get one digit of room beside the text.
BOOL HasDigitMargin(int nField)
{
    static const int s_ranges[][2] = {{1, 2},     {13, 16},   {22, 26},   {32, 37},   {40, 43},  {51, 52},
                                      {54, 62},   {65, 65},   {72, 72},   {74, 74},   {81, 81},  {97, 102},
                                      {117, 119}, {129, 130}, {132, 132}, {134, 135}, {153, 157}, {162, 163}};
    for (const auto& range : s_ranges)
        if (nField >= range[0] && nField <= range[1])
            return TRUE;
    return FALSE;
}

} // namespace

int MeasureQuoteCellText(int nField, const CString& strText, const IQuoteTextMeasure& measure,
                         const QuoteWidthOptions& options)
{
    const int d8 = measure.DigitWidth("8");
    const int dC = measure.TextWidth("國");
    // These fields get a fixed width whatever their text, so the column does not move when the
    // value changes.
    switch (nField)
    {
    case 80:
        return 4 * dC;
    case 126:
        return 12 * d8;
    case 159:
        return measure.DigitWidth("000.0000");
    case 47:
        return measure.DigitWidth("00:00:000") + d8 / 2;
    case 3:
        return measure.DigitWidth("1970/01/010");
    default:
        break;
    }
    CString strShown = strText;
    // The plus sign is not part of the text handed in but takes room, so it is added before
    // measuring.
    if ((nField == 38 || nField == 66) && atof(strText) > 0)
        strShown = "+" + strText;
    // The text as the cell draws it: names and codes in the text font, the rest in digits.
    const int w = IsQuoteTextField(nField) ? measure.TextWidth(strShown) : measure.DigitWidth(strShown);
    switch (nField)
    {
    case 78:
        return w + d8 + (options.bShowUpDownSymbol ? (int)(2.0 * d8) : (int)(0.5 * d8));
    case 79:
        return w + d8 / 2;
    case 103:
    case 104:
        return w + (int)(2.5 * d8);
    case 158:
        return w + (int)(1.5 * d8);
    case 38:
    case 66:
        return w + d8;
    case 48:
        if (options.bShowSuttle)
            return (int)(w + d8 / 2 + 1.5 * d8);
        return w + d8 / 2;
    default:
        return HasDigitMargin(nField) ? w + d8 : w + d8 / 2;
    }
}

int MeasureQuoteHeader(const CString& strCaption, BOOL bSortColumn, const IQuoteTextMeasure& measure)
{
    const int dC = measure.TextWidth("國");
    return measure.TextWidth(strCaption) + (int)(0.8 * dC) + (bSortColumn ? dC : 0);
}

// Stored widths grow but do not shrink unless bForce is set, and a measured 0 keeps the stored
// one. Stored 40, 60 and measured 50, 0, 30 give 50, 60, 30. TRUE means that something was
// measured, not that a width changed.
BOOL MergeQuoteColumnWidths(CUIntArray& arrStored, const std::vector<int>& measured, BOOL bForce)
{
    BOOL bAny = FALSE;
    for (int nWidth : measured)
        bAny = bAny || nWidth > 0;
    if (!bAny)
        return FALSE;
    if (arrStored.GetSize() < (INT_PTR)measured.size())
    {
        const INT_PTR nOld = arrStored.GetSize();
        arrStored.SetSize((INT_PTR)measured.size());
        for (INT_PTR i = nOld; i < arrStored.GetSize(); ++i)
            arrStored[i] = 0;
    }
    for (size_t c = 0; c < measured.size(); ++c)
        if (measured[c] > 0 && (bForce || (UINT)measured[c] > arrStored[(INT_PTR)c]))
            arrStored[(INT_PTR)c] = (UINT)measured[c];
    return TRUE;
}
