#pragma once
// Widths of quote table columns: how wide a cell text of a field and a column caption are, from
// the widths of texts in the pane's two fonts, and how measured widths replace stored ones.
#include <afxwin.h>

#include <vector>

// The text widths the measuring needs: in the digit font (numbers) and in the text font.
class IQuoteTextMeasure
{
public:
    virtual ~IQuoteTextMeasure() {}
    virtual int DigitWidth(const CString& strText) const = 0;
    virtual int TextWidth(const CString& strText) const = 0;
};

struct QuoteWidthOptions
{
    BOOL bShowUpDownSymbol = TRUE;
    BOOL bShowSuttle = TRUE;
};

// The width a cell text of the field needs: the text measured in the font the cell draws it with
// (the text font for names and codes, else the digit font), plus room for the field's marks.
int MeasureQuoteCellText(int nField, const CString& strText, const IQuoteTextMeasure& measure,
                         const QuoteWidthOptions& options);
// The width a column caption needs: its text in the text font plus 0.8 of a CJK character,
// plus one more character when the column is the sort column.
int MeasureQuoteHeader(const CString& strCaption, BOOL bSortColumn, const IQuoteTextMeasure& measure);

// Stores measured widths (0 = none measured for that column): a column takes its width when
// forced or when it is wider than the stored one. The stored array grows to the measured
// count. TRUE when at least one column was measured.
BOOL MergeQuoteColumnWidths(CUIntArray& arrStored, const std::vector<int>& measured, BOOL bForce);
