#pragma once
// The colours quote values are drawn in: a field's value against the symbol's reference and
// limit prices (up, down, unchanged, the limit colours), the user's field colours first when
// asked, and the change colour.
#include <afxwin.h>

class CColorSet;
class IStockFields;

enum
{
    SCHEME_TEXT = 21,            // "Text": unchanged
    SCHEME_PRICE_UP = 28,        // "PriceUp"
    SCHEME_PRICE_DOWN = 29,      // "PriceDown"
    SCHEME_UP_LIMIT_TEXT = 347,  // "CI_UpLimitText"
    SCHEME_DOWN_LIMIT_TEXT = 348 // "CI_DownLimitText"
};

// The text colour of a field's raw value. With bUseFieldColours set the user's colour for the
// field comes first (a stored -1 means none, -2 the rule of the field's class).
COLORREF GetQuoteFieldColor(CWnd* pWnd, CDC* pDC, CColorSet* pColors, const IStockFields* pStock, int nField,
                            int nValue, BOOL& bUseFieldColours);
// The same without the user's colours; nMode as the stored colour's mode flag.
COLORREF GetFieldColor(CWnd* pWnd, CDC* pDC, CColorSet* pColors, const IStockFields* pStock, int nField, int nValue,
                       int& nMode);
// Up when the symbol's change (field 78) is positive, down when negative, else unchanged; 0
// without a scheme.
COLORREF GetChangeColor(const IStockFields* pStock, CColorSet* pColors);
// A price against the symbol's limits (fields 10 and 11) and reference price (field 6).
COLORREF GetPriceCompareColor(CWnd* pWnd, CColorSet* pColors, const IStockFields* pStock, int nPrice, int nMode,
                              BOOL bSameAsLast, BOOL bClassRule);
// The fields whose cells always take the text colour.
BOOL IsFixedTextColorField(int nField);
