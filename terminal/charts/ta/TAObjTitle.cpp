// CTAObj: the chart's title line: the symbol and the frequency, then the date or time and the
// values of one bar, laid out from left to right until a field no longer fits.
#include "TAObj.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "FontSelect.h"
#include "KChartModeData.h"
#include "Lookups.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <cmath>

// What the fields of one title line share while it is drawn.
struct TATitleLine
{
    CStockKey* pKey;
    CKChartModeData* pSettings;
    CColorSet* pColors;
    const OVHistData* pBars;  // the three records the window passed (null: none)
    const OVHistData* pBar;   // the record shown (null: none)
    const OVHistData* pPrev;  // the record before it
    CRect rc;                 // what is left of the title rectangle
    // Underlines the symbol name by one pixel in the name's colour.
    BOOL bHot;
    COLORREF crValue;
    CFontEntry* pNameFont;
    CFontEntry* pValueFont;
    int nGap;                 // width of "9" in the value font
    int nDigitHeight;
    // Multiplies the width a field asks for in Fits; above 1 it demands room in reserve.
    double dFactor;           // fit factor
    int nFreq;                // data frequency
    // Raw prices from the quote; they stay 0 unless the shown bar belongs to today.
    INT32 nUpLimit, nDownLimit, nReference;
    double dVolumeMax;
    INT32 nLotSize;
};

namespace {

enum
{
    // The frequency is added directly, so 1 to 13 load 41002 to 41014 and the base itself is not
    // loaded.
    IDS_TITLE_FREQ_BASE = 41001,  // + frequency: "Tick圖" ... "還原月線圖"
    IDS_TITLE_OPEN = 41051,       // "開"
    IDS_TITLE_HIGH = 41052,       // "高"
    IDS_TITLE_LOW = 41053,        // "低"
    IDS_TITLE_CLOSE = 41054,      // "收"
    IDS_TITLE_YUAN = 41055,       // "元"
    IDS_TITLE_POINT = 41056,      // "點"
    IDS_TITLE_VOLUME = 41058,     // "量"
    IDS_TITLE_TRADE = 39001,      // "成交": the close of a tick chart
    IDS_TITLE_MINUTE_TIME = 41200,
    IDS_TITLE_TICK_TIME = 41201,
    IDS_TITLE_NO_DATE = 41203,
    IDS_TITLE_DATE = 43760
};

const int kClrText = 21;  // "Text" of the colour scheme

const UINT kTitleTextFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The default applies only when loading fails; a resource that loads as an empty string is kept as
// empty.
CString TitleString(UINT nID, LPCSTR pszDefault)
{
    CString str;
    if (!str.LoadString(nID))
        str = pszDefault;
    return str;
}

CFont* FontOf(CFontEntry* pEntry)
{
    return pEntry != NULL ? pEntry->GetFont() : NULL;
}

// Must be given the same font as the later DrawTitleText call, or the room tested by Fits would
// differ from the room drawn.
int TextWidth(CDC* pDC, CFontEntry* pFont, const CString& str)
{
    if (str.IsEmpty())
        return 0;
    CFontSelect sel(pDC, FontOf(pFont));
    return pDC->GetTextExtent(str).cx;
}

// Draws a text from x in the line's row; its width.
int DrawTitleText(CDC* pDC, CFontEntry* pFont, const CString& str, int x, const CRect& rcRow, COLORREF cr)
{
    if (str.IsEmpty())
        return 0;
    CFontSelect sel(pDC, FontOf(pFont));
    const int w = pDC->GetTextExtent(str).cx;
    CRect rc(x, rcRow.top, x + w, rcRow.bottom);
    pDC->SetTextColor(cr);
    pDC->DrawText(str, rc, kTitleTextFormat);
    return w;
}

BOOL Fits(const TATitleLine& line, double dNeeded)
{
    // With a factor of 1.1 and 100 pixels left, a field of 90 needs 99 and fits, while one of 95
    // needs 104.5 and does not.
    return (double)line.rc.Width() >= dNeeded * line.dFactor;
}

// A text and the gap before the next field, in the value colour, when they fit; the line's left
// edge moves past them.
BOOL PutGappedText(CDC* pDC, TATitleLine& line, CFontEntry* pFont, const CString& str)
{
    const int w = TextWidth(pDC, pFont, str);
    if (!Fits(line, line.nGap + w))
        return FALSE;
    DrawTitleText(pDC, pFont, str, line.rc.left, line.rc, line.crValue);
    line.rc.left += w + line.nGap;
    return TRUE;
}

COLORREF TitleColor(const TATitleLine& line, int nEntry)
{
    return line.pColors != NULL ? line.pColors->GetColor(nEntry) : RGB(0, 0, 0);
}

INT32 SessionDate(const OVHistData& b)
{
    return b.nSessionDate > 0 ? b.nSessionDate : b.nDate;
}

BOOL HasDate(INT32 nDate)
{
    // 19700101 is the calendar day of a zero Unix time and counts as no date.
    return nDate > 0 && nDate != 19700101;
}

BOOL IsLatinLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The symbol code the title shows: the key's, else the settings'.
CString TitleSymbol(CStockKey* pKey, CKChartModeData* pSettings)
{
    CString str;
    if (pKey != NULL)
    {
        // Starts as an empty string, so a key that supplies no code leads on to the settings'
        // symbol. A code must fit in 63 characters and the terminator.
        char szID[64] = "";
        pKey->GetID(szID);
        str = szID;
    }
    if (str.IsEmpty() && pSettings != NULL)
        pSettings->GetSymbol(str);
    return str;
}

INT32 QuoteValue(CStockKey* pKey, int nField)
{
    const INT32 v = pKey->GetField(nField);
    // A missing quote becomes 0, the same value DrawTitle uses when the bar is not of today.
    return v == OVSTOCK_NOVALUE ? 0 : v;
}

// A price with the symbol's decimals; "--" below 1.
CString PriceText(CStockKey* pKey, INT32 nPrice)
{
    CString str;
    if (nPrice < 1)
    {
        str = "--";
        return str;
    }
    int nDecimals = 0, nPoint = 0;
    if (pKey != NULL)
    {
        pKey->FindSpread(nPrice, &nDecimals);
        nPoint = pKey->GetDecimalPt();
    }
    // Prices are integers scaled by a power of ten: 12345 with a decimal point of 2 and two
    // decimals prints 123.45. Without a key the raw integer is printed.
    str.Format("%.*f", nDecimals < 0 ? 0 : nDecimals, nPrice / std::pow(10.0, nPoint));
    return str;
}

// Half away from zero to n decimals.
double RoundHalfAway(double v, int n)
{
    const double k = std::pow(10.0, n);
    // Negative values are rounded by magnitude: -2.5 to 0 decimals gives -3, where floor(v + 0.5)
    // would give -2.
    return v < 0 ? -std::floor(-v * k + 0.5) / k : std::floor(v * k + 0.5) / k;
}

} // namespace

// Collects everything the fields share in one TATitleLine, then draws the fields from left to
// right. pBars may be null but must otherwise point to at least three records.
void CTAObj::DrawTitle(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings, const OVHistData* pBars,
                       const CRect& rcTitle, BOOL bHot, COLORREF crValue)
{
    if (pDC == NULL || pSettings == NULL || rcTitle.IsRectEmpty())
        return;
    TATitleLine line;
    line.pKey = pKey;
    line.pSettings = pSettings;
    line.pColors = m_pColors;
    line.pBars = pBars;
    line.pBar = NULL;
    line.pPrev = NULL;
    if (pBars != NULL)
    {
        const OVHistData& a = pBars[1];
        const OVHistData& b = pBars[2];
        const BOOL bLater = SessionDate(b) > SessionDate(a) || (SessionDate(b) == SessionDate(a) && b.nTime > a.nTime);
        // Record 2 is shown when it is later than record 1 by session date and then time, with
        // record 1 as its predecessor. Otherwise record 1 is shown and record 0 precedes it, so
        // pBar - 1 stays inside the array.
        line.pBar = bLater ? &pBars[2] : &pBars[1];
        line.pPrev = line.pBar - 1;
        // A record without a date counts as no bar, and the fields then print dashes.
        if (line.pBar->nDate <= 0)
            line.pBar = line.pPrev = NULL;
    }
    line.rc = rcTitle;
    line.bHot = bHot;
    line.crValue = crValue;
    line.pNameFont = pSettings->GetLargerFont(0);
    line.pValueFont = pSettings->GetLargerFont(1);
    {
        CFontSelect sel(pDC, FontOf(line.pValueFont));
        const CSize sz = pDC->GetTextExtent(CString("9"));
        // The width of one digit is the spacing unit of the whole line, so the gaps grow with the
        // value font.
        line.nGap = sz.cx;
        line.nDigitHeight = sz.cy;
    }
    line.dFactor = 1.0;
    if (pDC->IsPrinting())
    {
        // Zeroed first, so a missing font leaves an empty face name, which is not a Latin letter
        // and also leads to the factor 1.1.
        LOGFONTA lf = {};
        if (line.pValueFont != NULL)
            ::GetObjectA(line.pValueFont->GetSafeHandle(), sizeof(lf), &lf);
        if (!IsLatinLetter(lf.lfFaceName[0]))
            line.dFactor = 1.1;
    }
    line.nFreq = GetDataFreq(pKey, pSettings);
    line.nUpLimit = line.nDownLimit = line.nReference = 0;
    // The limits and the reference come from the current quote and say nothing about an earlier
    // day's bar, so they are read only when the bar's session date is today.
    if (pKey != NULL && line.pBar != NULL && SessionDate(*line.pBar) == GetToday(pKey))
    {
        line.nUpLimit = QuoteValue(pKey, 10);
        line.nDownLimit = QuoteValue(pKey, 11);
        line.nReference = QuoteValue(pKey, 6);
    }
    line.dVolumeMax = m_dVolumeMax;
    // A lot size of 0 or less is replaced by 1 before it reaches the volume formatting.
    line.nLotSize = m_nDBLotSize > 0 ? m_nDBLotSize : 1;

    // The order is both the layout and the priority: on a narrow title the fields at the end are
    // the first to go. Ticks leave out open, high and low (7, 8 and 9).
    static const int kFields[] = {2, 47, 7, 8, 9, 48, 51, 78, 79};
    static const int kTickFields[] = {2, 47, 48, 51, 78, 79};
    const BOOL bTick = line.nFreq == 1;
    const int* pFields = bTick ? kTickFields : kFields;
    const int nFields = bTick ? (int)(sizeof(kTickFields) / sizeof(int)) : (int)(sizeof(kFields) / sizeof(int));

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->GetTextColor();
    for (int i = 0; i < nFields; ++i)
    {
        // The first field that fails ends the line, so a shorter one further on cannot slip into
        // its place.
        if (!DrawTitleField(pDC, line, pFields[i]))
            break;
    }
    // Runs after an early break too, which leaves the caller's text colour and background mode as
    // they were.
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
}

// On TRUE the next field may follow, and a field that drew something has moved line.rc.left past
// itself. FALSE ends the title. Each field measures its texts before drawing them, so a text is
// not cut off halfway.
BOOL CTAObj::DrawTitleField(CDC* pDC, TATitleLine& line, int nField)
{
    const int G = line.nGap;
    const OVHistData* pBar = line.pBar;
    CStockKey* pKey = line.pKey;
    switch (nField)
    {
    case 2:
    {
        const CString strCode = TitleSymbol(pKey, line.pSettings);
        // Without a symbol the whole title stays empty, since FALSE stops the loop at its first
        // field.
        if (strCode.IsEmpty())
            return FALSE;
        CString strName;
        GetSymbolDisplayName(strName, strCode, line.pSettings->GetShowSymbolID());
        const int wName = TextWidth(pDC, line.pNameFont, strName);
        if (!Fits(line, wName))
            return FALSE;
        const COLORREF cr = GetSymbolColor(strCode, line.pColors);
        DrawTitleText(pDC, line.pNameFont, strName, line.rc.left, line.rc, cr);
        if (line.bHot)
            pDC->FillSolidRect(line.rc.left, line.rc.bottom - 1, wName, 1, cr);
        // The edge moves before the frequency is tried, so a frequency that does not fit ends the
        // line but leaves the name standing.
        line.rc.left += wName + G;
        CString strFreq;
        if (line.nFreq >= 1 && line.nFreq <= 13)
            strFreq = TitleString(IDS_TITLE_FREQ_BASE + line.nFreq, "");
        // An unknown frequency or an empty resource is skipped, and the line goes on with the
        // date.
        if (strFreq.IsEmpty())
            return TRUE;
        return PutGappedText(pDC, line, line.pNameFont, strFreq);
    }
    case 47:
    {
        CString str;
        if (pKey == NULL || pBar == NULL || pBar->nDate <= 0)
            str = TitleString(IDS_TITLE_NO_DATE, "--/--/--");
        else
        {
            // For 20240703 and 93015 the default texts give 3日 09:30:15 for ticks, 3日 09:30 for
            // frequencies 2 to 7, and 2024/07/03 otherwise.
            const INT32 d = SessionDate(*pBar), t = pBar->nTime;
            if (line.nFreq == 1)
                str.Format(TitleString(IDS_TITLE_TICK_TIME, "%d日 %02d:%02d:%02d"), d % 100, t / 10000, t / 100 % 100,
                           t % 100);
            else if (line.nFreq >= 2 && line.nFreq <= 7)
                str.Format(TitleString(IDS_TITLE_MINUTE_TIME, "%d日 %02d:%02d"), d % 100, t / 10000, t / 100 % 100);
            else
                str.Format(TitleString(IDS_TITLE_DATE, "%02d/%02d/%02d"), d / 10000, d / 100 % 100, d % 100);
        }
        return PutGappedText(pDC, line, line.pValueFont, str);
    }
    case 7: case 8: case 9: case 48:
    {
        // Field 7 is the starting assumption, and the branches below replace label and price for
        // 8, 9 and 48. A missing bar gives price 0, which PriceText shows as dashes.
        UINT nLabel = IDS_TITLE_OPEN;
        INT32 nPrice = pBar != NULL ? pBar->nOpen : 0;
        if (nField == 8)
        {
            nLabel = IDS_TITLE_HIGH;
            nPrice = pBar != NULL ? pBar->nHigh : 0;
        }
        else if (nField == 9)
        {
            nLabel = IDS_TITLE_LOW;
            nPrice = pBar != NULL ? pBar->nLow : 0;
        }
        else if (nField == 48)
        {
            nLabel = line.nFreq == 1 ? IDS_TITLE_TRADE : IDS_TITLE_CLOSE;
            nPrice = pBar != NULL ? pBar->nClose : 0;
        }
        const CString strLabel = TitleString(nLabel, "");
        const CString strValue = PriceText(pKey, nPrice);
        const BOOL bClose = nField == 48;
        // The arrow, the change mark and the unit belong to a real price, so a close shown as
        // dashes has none of them.
        const BOOL bPriced = pBar != NULL && nPrice >= 1;
        CString strUnit;
        if (bClose && bPriced && pKey != NULL)
        {
            // Types outside both lists keep an empty unit, which measures and draws with width 0.
            const int t = pKey->GetSymbolType();
            if (t == 1 || t == 12)
                strUnit = TitleString(IDS_TITLE_YUAN, "");
            else if (t == 2 || t == 3 || t == 4 || t == 6 || t == 13 || t == 14)
                strUnit = TitleString(IDS_TITLE_POINT, "");
        }
        const int wLabel = TextWidth(pDC, line.pNameFont, strLabel);
        const int wValue = TextWidth(pDC, line.pValueFont, strValue);
        const int wUnit = TextWidth(pDC, line.pNameFont, strUnit);
        // The close asks for more because two marks and a unit share its space. With G = 8, a
        // label of 12, a value of 40 and a unit of 12, it needs 92 pixels, while an open, high or
        // low of the same label and value needs 64.
        const int nNeeded = bClose ? wLabel + wValue + wUnit + 2 * G + 3 * (G / 2) : wLabel + wValue + G + G / 2;
        if (!Fits(line, nNeeded))
            return FALSE;
        int x = line.rc.left;
        x += DrawTitleText(pDC, line.pNameFont, strLabel, x, line.rc, TitleColor(line, kClrText));
        x += G / 2;
        if (bClose && bPriced)
        {
            CRect rcMark(x, line.rc.top, line.rc.right, line.rc.bottom);
            DrawTickArrow(pDC, line.pColors, pKey, line.pSettings, G, line.nDigitHeight, rcMark);
            // An unmoved left edge means the arrow took no room, so no half gap is added and the
            // value follows the label directly.
            if (rcMark.left != x)
                x = rcMark.left + G / 2;
        }
        {
            // DrawTitleValue is not handed a font, so the value font has to be selected around the
            // call.
            CFontSelect sel(pDC, FontOf(line.pValueFont));
            DrawTitleValue(pDC, line.pColors, CRect(x, line.rc.top, x + wValue, line.rc.bottom), strValue,
                           nPrice, line.nUpLimit, line.nDownLimit, line.nReference, line.nFreq);
        }
        // Advances by the measured width, the same one that set the value's rectangle.
        x += wValue;
        if (bClose && bPriced)
        {
            x += G / 2;
            CRect rcMark(x, line.rc.top, line.rc.right, line.rc.bottom);
            // Gets all three records rather than the chosen bar. The unit then continues from
            // wherever rcMark.left stands after the call.
            DrawChangeMark(pDC, line.pColors, pKey, line.pBars, G, line.nDigitHeight, line.pSettings, rcMark);
            x = rcMark.left + G / 2;
            x += DrawTitleText(pDC, line.pNameFont, strUnit, x, line.rc, TitleColor(line, kClrText));
        }
        line.rc.left = x + G;
        return TRUE;
    }
    case 51:
    {
        const CString strLabel = TitleString(IDS_TITLE_VOLUME, "");
        CString strValue, strUnit;
        if (pBar == NULL)
            strValue = "--";
        else
        {
            // The scale follows the larger of the bar's volume and the chart's maximum: a bar of
            // 500 with a maximum of 20000 uses 20000. Value and unit must share this reference, or
            // the number would not match its unit.
            const double dRef = pBar->dVolume > line.dVolumeMax ? pBar->dVolume : line.dVolumeMax;
            FormatAmountScaleValue(pKey, pBar->dVolume, dRef, line.nLotSize, strValue);
            GetAmountUnitText(pKey, dRef, strUnit);
        }
        const int wLabel = TextWidth(pDC, line.pNameFont, strLabel);
        const int wValue = TextWidth(pDC, line.pValueFont, strValue);
        const int wUnit = TextWidth(pDC, line.pNameFont, strUnit);
        // The gap after the field is not part of the test, so a volume that just fills the rest of
        // the line is still drawn.
        if (!Fits(line, wLabel + wValue + wUnit + 2 * (G / 2)))
            return FALSE;
        const COLORREF cr = TitleColor(line, kClrText);
        int x = line.rc.left;
        x += DrawTitleText(pDC, line.pNameFont, strLabel, x, line.rc, cr) + G / 2;
        x += DrawTitleText(pDC, line.pValueFont, strValue, x, line.rc, cr) + G / 2;
        x += DrawTitleText(pDC, line.pNameFont, strUnit, x, line.rc, cr);
        line.rc.left = x + G;
        return TRUE;
    }
    case 78:
    {
        CString strChange, strPercent;
        if (pBar == NULL)
            strChange = "--";
        else if (line.pPrev == NULL || !HasDate(line.pPrev->nDate))
        {
            // Nothing to compare with: no change is formatted.
            strChange = "--";
            strPercent = "(--%)";
        }
        else
        {
            const INT32 nPrev = line.pPrev->nClose;
            // Both closes are raw integers on the same scale, so the ratio below needs no decimal
            // correction.
            const INT32 nDiff = pBar->nClose - nPrev;
            if (pKey != NULL)
                pKey->GetPriceChangeString(nDiff, strChange);
            else
                strChange.Format("%d", nDiff);
            // The plus is added only when the formatted text lacks one, which avoids a double
            // sign.
            if (nDiff > 0 && strChange.Left(1) != "+")
                strChange = "+" + strChange;
            CString strRatio = "--";
            // A previous close of 0 cannot be divided by, so the ratio stays as dashes and the
            // text becomes (--%).
            if (nPrev != 0)
            {
                const float fRatio = (float)((double)nDiff * 100.0 / (double)nPrev);
                strRatio.Format("%.2f", (double)fRatio);
                const int nPoint = pKey != NULL ? pKey->GetDecimalPt() : 0;
                // The sign is decided after rounding to the symbol's decimals. A rise from 10000
                // to 10150 gives +1.50, while a rise of 1 on 100000 is 0.001 percent, rounds to 0
                // at two decimals and gets no plus.
                if (RoundHalfAway(fRatio, nPoint) > 0)
                    strRatio = "+" + strRatio;
            }
            strPercent = "(" + strRatio + "%)";
        }
        const int wChange = TextWidth(pDC, line.pValueFont, strChange);
        const int wPercent = TextWidth(pDC, line.pValueFont, strPercent);
        if (!Fits(line, wChange + wPercent + 2 * (G / 2)))
            return FALSE;
        const COLORREF cr = TitleColor(line, kClrText);
        int x = line.rc.left;
        x += DrawTitleText(pDC, line.pValueFont, strChange, x, line.rc, cr) + G / 2;
        x += DrawTitleText(pDC, line.pValueFont, strPercent, x, line.rc, cr) + G / 2;
        // Half a gap has already been added after the percentage, so no further one follows.
        line.rc.left = x;
        return TRUE;
    }
    default:
        return TRUE;
    }
}

// Sets rc.right from rc.left and leaves the other edges alone. The name and font are built as for
// title field 2, but the code comes from the settings alone, so the width matches the drawn name
// when the key has the same symbol. With a null argument rc is unchanged.
void CTAObj::MeasureSymbolCaption(CDC* pDC, CKChartModeData* pSettings, CRect& rc)
{
    if (pDC == NULL || pSettings == NULL)
        return;
    CString strCode;
    pSettings->GetSymbol(strCode);
    CString strName;
    GetSymbolDisplayName(strName, strCode, pSettings->GetShowSymbolID());
    rc.right = rc.left + TextWidth(pDC, pSettings->GetLargerFont(0), strName);
}
