#pragma once
// The title line of the symbol-detail pane drawn into a DC: the symbol's display name as a hot
// link, then the last tick's time, the last price with its tick mark, the change with its
// triangle, the percentage and the volume with its unit, as far as they fit.
#include <afxwin.h>

class CColorSet;
class IStockFields;

// Scheme entries the title draws with.
enum
{
    TITLE_COLOR_BG = 20,              // "BG"
    TITLE_COLOR_TITLE = 22,           // "Title"
    TITLE_COLOR_NORMAL = 27,          // "PriceNormal"
    TITLE_COLOR_UP = 28,              // "PriceUp"
    TITLE_COLOR_DOWN = 29,            // "PriceDown"
    TITLE_COLOR_UP_LIMIT_BK = 31,     // "PriceUpLimitBK"
    TITLE_COLOR_DOWN_LIMIT_BK = 33,   // "PriceDownLimitBK"
    TITLE_COLOR_UP_LIMIT_TEXT = 347,  // "CI_UpLimitText"
    TITLE_COLOR_DOWN_LIMIT_TEXT = 348 // "CI_DownLimitText"
};

struct TickTitleInput
{
    const IStockFields* pStock = NULL; // the pane's symbol; NULL without one
    CString strSymbol;                 // the display name, or the active symbol without a stock
    COLORREF crSymbol = 0;             // the symbol-ID colour
    BOOL bHot = FALSE;                 // the mouse is over the symbol text
    int nTickCount = 0;                // ticks held for the symbol
    CFont* pTextFont = NULL;           // the larger text and digit fonts
    CFont* pDigitFont = NULL;
    int nFontSize = 0;                 // the pane's font size; 0 without settings
    CColorSet* pColors = NULL;
};

// Where each part went; empty for a part not drawn.
struct TickTitleParts
{
    CRect rcSymbol;
    CRect rcTime;
    CRect rcPrice;     // the price text
    CRect rcMark;      // the tick mark after it
    CRect rcTriangle;  // the change's triangle
    CRect rcChange;
    CRect rcPercent;
    CRect rcVolume;    // number and unit word
};

// The larger of "國" in the text font and "0" in the digit font, x 1.08, plus 2.
int GetTickTitleHeight(CDC* pDC, CFont* pTextFont, CFont* pDigitFont);
// The symbol text's rectangle in a title rectangle: from left + 2 as wide as the text, one
// pixel below the title; never past nRightLimit. Empty for an empty text.
CRect GetTickTitleSymbolRect(CDC* pDC, const CRect& rcTitle, CFont* pTextFont, const CString& strSymbol,
                             int nRightLimit);
// Draws the title line into rcTitle; the DC's font and colours are restored.
void DrawTickTitle(CDC* pDC, const CRect& rcTitle, const TickTitleInput& in, TickTitleParts* pParts = NULL);
