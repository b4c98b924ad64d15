// The account queries' records read from their answers' fields.
#include "KRProxy2.h"

#include <cstdlib>
#include <cstring>

namespace {

// An index past the end gives the shared empty string, so an answer with too few fields reads as
// empty texts and zeros instead of failing. The reference points into the caller's vector and
// holds only while that vector is unchanged.
const std::string& Field(const std::vector<std::string>& fields, size_t n)
{
    static const std::string empty;
    return n < fields.size() ? fields[n] : empty;
}

// Leading decimal numbers; no digits give 0.
int IntOf(const std::vector<std::string>& fields, size_t n)
{
    // Reading stops at the first character that is not part of the number: "12.7" gives 12 and
    // "1,234" gives 1. A value beyond the 32-bit long of Windows is clamped, so "3000000000" gives
    // 2147483647.
    return (int)strtol(Field(fields, n).c_str(), NULL, 10);
}

double DoubleOf(const std::vector<std::string>& fields, size_t n)
{
    return strtod(Field(fields, n).c_str(), NULL);
}

// The whole text must match, so "b" or "B " counts as neither side and gives 'N', as does an empty
// field.
char SideOf(const std::string& text)
{
    if (text == "1" || text == "B")
        return 'B';
    if (text == "2" || text == "S")
        return 'S';
    return 'N';
}

// Drops separators without padding the parts: "2024/01/05" gives "20240105".
std::string Digits(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// A date and a time text as yyyymmddhhmmss (missing parts as zeros); empty without a date.
std::string StampOf(const std::string& strDate, const std::string& strTime)
{
    std::string date = Digits(strDate);
    if (date.size() < 8)
        return std::string();
    // Digits after the first eight are dropped, so a date field that also carries a time still
    // gives yyyymmdd.
    date.resize(8);
    std::string time = Digits(strTime);
    // Pads on the right or cuts to six digits: "09:30" becomes "093000", "09:30:15.123" becomes
    // "093015" and an empty time "000000".
    time.resize(6, '0');
    return date + time;
}

// The array is taken by reference so that its size stays part of the type; a plain char pointer
// does not compile here.
template <size_t N>
void Text(char (&field)[N], const std::string& text)
{
    KRSetText(field, text.c_str());
}

} // namespace

// Needs a full date and time: "2024/01/05 09:30:15.123" has 17 digits and is cut to
// "20240105093015", while fewer than 14 digits give an empty text.
std::string KRQueryTimeText(const std::string& strServerTime)
{
    std::string digits = Digits(strServerTime);
    if (digits.size() < 14)
        return std::string();
    digits.resize(14);
    return digits;
}

void KRQueryOrderOf(const std::vector<std::string>& f, BOOL bReserved, KRP_QUERYORDER_RECORD& r)
{
    // Clearing first leaves nCancelled at 0 for a reserved order, which has no such field to read.
    memset(&r, 0, sizeof(r));
    r.nTDate = IntOf(f, 0);
    r.nTradeType = IntOf(f, 1);
    Text(r.szSymbol, Field(f, 2));
    r.cSide = SideOf(Field(f, 3));
    r.nOrderType = IntOf(f, 4);
    r.nPriceType = IntOf(f, 5);
    r.dPrice = DoubleOf(f, 6);
    r.nQty = IntOf(f, 7);
    Text(r.szOrderNo, Field(f, 8));
    r.nFilled = IntOf(f, 9);
    // A reserved order has no cancelled field: its fields from F10 on sit one place earlier.
    const size_t nAt = bReserved ? 10 : 11;
    if (!bReserved)
        r.nCancelled = IntOf(f, 10);
    // From here positions are relative to nAt. The status is F15 of a day order and F14 of a
    // reserved one, the error text F18 or F17; the two fields between them are not read.
    r.nActions = IntOf(f, nAt);
    Text(r.szTime, StampOf(Field(f, nAt + 1), Field(f, nAt + 2)));
    r.nFailed = IntOf(f, nAt + 3);
    Text(r.szStatus, Field(f, nAt + 4));
    Text(r.szError, Field(f, nAt + 7));
}

// F0 is skipped; the time stamp is built from the date in F9 and the time in F10.
void KRQueryMatchOf(const std::vector<std::string>& f, KRP_QUERYMATCH_RECORD& r)
{
    memset(&r, 0, sizeof(r));
    r.nTradeType = IntOf(f, 1);
    Text(r.szSymbol, Field(f, 2));
    r.cSide = SideOf(Field(f, 3));
    r.nOrderType = IntOf(f, 4);
    r.dPrice = DoubleOf(f, 5);
    r.nQty = IntOf(f, 6);
    r.dAmount = DoubleOf(f, 7);
    Text(r.szOrderNo, Field(f, 8));
    Text(r.szTime, StampOf(Field(f, 9), Field(f, 10)));
    r.dFee = DoubleOf(f, 11);
    r.nTax = IntOf(f, 12);
}

// Unlike KRQueryOrderOf, the layout is fixed: date and time come first and the cancelled quantity
// is always F9.
void KRQueryTFXOrderOf(const std::vector<std::string>& f, KRP_TFX_QUERYORDER_RECORD& r)
{
    memset(&r, 0, sizeof(r));
    Text(r.szTime, StampOf(Field(f, 0), Field(f, 1)));
    Text(r.szOrderNo, Field(f, 2));
    r.cSide = SideOf(Field(f, 3));
    Text(r.szSymbol, Field(f, 4));
    r.nQty = IntOf(f, 5);
    r.dPrice = DoubleOf(f, 6);
    r.nOpenClose = IntOf(f, 7);
    r.nCondition = IntOf(f, 8);
    r.nCancelled = IntOf(f, 9);
    r.nFilled = IntOf(f, 10);
    r.nActions = IntOf(f, 11);
    r.nFailed = IntOf(f, 12);
    Text(r.szStatus, Field(f, 13));
    Text(r.szError, Field(f, 14));
    r.nDealKind = IntOf(f, 15);
}

void KRQueryTFXMatchOf(const std::vector<std::string>& f, KRP_TFX_QUERYMATCH_RECORD& r)
{
    memset(&r, 0, sizeof(r));
    Text(r.szTime, StampOf(Field(f, 0), Field(f, 1)));
    r.cSide = SideOf(Field(f, 2));
    Text(r.szSymbol, Field(f, 3));
    r.nQty = IntOf(f, 4);
    r.dPrice = DoubleOf(f, 5);
    Text(r.szOrderNo, Field(f, 6));
    r.dFee = DoubleOf(f, 7);
    r.nTax = IntOf(f, 8);
    r.nDealKind = IntOf(f, 9);
}

void KRQueryTransOf(const std::vector<std::string>& f, KRP_QUERYTRANS_RECORD& r)
{
    memset(&r, 0, sizeof(r));
    r.nDate = IntOf(f, 0);
    r.nOrderType = IntOf(f, 1);
    Text(r.szSymbol, Field(f, 2));
    r.nQty = IntOf(f, 3);
    r.dPrice = DoubleOf(f, 4);
    r.dAmount = DoubleOf(f, 5);
    r.dFee = DoubleOf(f, 6);
    r.nTax = IntOf(f, 7);
    r.nOwnFunds = IntOf(f, 8);
    r.nFinancing = IntOf(f, 9);
    r.nShortFee = IntOf(f, 10);
    r.nBorrowFee = IntOf(f, 11);
    r.nInterest = IntOf(f, 12);
    r.nTaxAmount = IntOf(f, 13);
    r.nNet = IntOf(f, 14);
    r.cSide = SideOf(Field(f, 15));
}

void KRQueryCreditOf(const std::vector<std::string>& f, KRP_QUERYCREDIT_RECORD& r)
{
    memset(&r, 0, sizeof(r));
    Text(r.szSymbol, Field(f, 0));
    r.nOrderType = IntOf(f, 1);
    r.nShares = IntOf(f, 2);
    r.nClosed = IntOf(f, 3);
    r.dPrice = DoubleOf(f, 4);
    r.nFigure1 = IntOf(f, 5);
    r.nFigure2 = IntOf(f, 6);
    r.dRatio = DoubleOf(f, 7);
    r.nGuarantee = IntOf(f, 8);
}

void KRQueryHoldingOf(const std::vector<std::string>& f, KRP_QUERYHOLDING_RECORD& r)
{
    memset(&r, 0, sizeof(r));
    Text(r.szSymbol, Field(f, 0));
    // F0 is the symbol, so figure i comes from F(i + 1), the last being F18. The bound must not
    // exceed the length of nFigures.
    for (size_t i = 0; i < 18; ++i)
        r.nFigures[i] = IntOf(f, i + 1);
}
