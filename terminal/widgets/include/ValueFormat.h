#pragma once
// Display texts of quote values: volumes and amounts in the decimals that suit the symbol's
// type, K/M shortening, unit words, decimal-text helpers and the texts of chart scale values.
// Types and sub-types are the stock library's symbol type numbers; field ids its field numbers.
// The shown value is the text read back as a number in the raw unit (for sorting and compare).
#include <afxwin.h>

// A field without a value, as a double.
#define VALUE_NOVALUE (-2147483648.0)

class IStockFields;
class CStockKey;

// Volume or amount text; "--" (shown value left alone) without entitlement to the symbol's
// exchange or for the no-value marker.
void FormatVolumeField(LPCSTR pszID, int nType, int nSubType, CString& strText, double dValue, int nField,
                       int nRefQty, int nMultiplier, double* pShown = NULL, BOOL bCompact = FALSE);
// The same with the symbol's ID, type, sub-type, multiplier (field 128) and reference quantity
// (field 13) taken from its stock data object; the text is left alone without one.
void FormatStockVolumeField(const IStockFields* pStock, CString& strText, double dValue, int nField,
                            double* pShown = NULL, BOOL bCompact = FALSE);
// The symbol's multiplier (field 128); 1 when it has none.
int GetStockMultiplier(const IStockFields* pStock);
void FormatStockVolumeField(CStockKey* pStock, CString& strText, double dValue, int nField, double* pShown = NULL,
                            BOOL bCompact = FALSE);
// The finer variant of the intraday chart's volume labels (one decimal more, no entitlement).
void FormatVolumeFieldFine(LPCSTR pszID, int nType, int nSubType, CString& strText, double dValue, int nField,
                           int nRefQty, int nMultiplier);

// 12345678 -> "12.35M", 15000 -> "15K", 15500 -> "15.5K"; small values "%.f" (or "%.2f").
void FormatShortNumber(double dValue, CString& strText, BOOL bTwoDecimals = FALSE);
// The inverse: the leading number, times 1000 with "K", else times 1000000 with "M".
void ParseShortNumber(LPCSTR pszText, double& dValue);

// Unit words of a symbol's volume and of an amount of the given size; empty when none.
void GetVolumeUnitText(int nType, int nSubType, CString& strText);
void GetAmountUnitText(int nType, int nSubType, double dValue, CString& strText);
// 10000 for the types whose amounts are shown in units of 10000, otherwise the multiplier.
int GetValueScale(int nType, int nMultiplier);
// The same for a stock data object (its type, sub-type and field 128); empty texts without one.
void GetVolumeUnitText(CStockKey* pStock, CString& strText);
void GetAmountUnitText(CStockKey* pStock, double dValue, CString& strText);
int GetValueScale(CStockKey* pStock);

// "12.500" -> "12.5", "3.000" -> "3", "100" -> "1".
void StripTrailingZeros(CString& strText);
// Pads or cuts the decimals to n (none below 1); texts with K or M are left alone.
void TruncateDecimals(CString& strText, int nDecimals);
// Digits after the point once trailing zeros are stripped.
int CountDecimals(LPCSTR pszText);

// Chart scale values. High and low bounds are VALUE_NOVALUE when absent.
void FormatScaleValue(double dValue, double dUnitRef, CString& strText, int nDecimals = 0,
                      double dHigh = VALUE_NOVALUE, double dLow = VALUE_NOVALUE, BOOL bExtraDecimal = FALSE,
                      BOOL bNoShorten = FALSE);
// A unit reference of 0 means none.
void FormatDividedScaleValue(double dValue, double dDivisor, double dUnitRef, CString& strText,
                             double dHigh = VALUE_NOVALUE, double dLow = VALUE_NOVALUE, BOOL bExtraDecimal = FALSE,
                             BOOL bNoShorten = FALSE);
void FormatScaleValueBySymbol(int nType, int nSubType, double dValue, CString& strText,
                              double dHigh = VALUE_NOVALUE, double dLow = VALUE_NOVALUE, double dUnitRef = 0,
                              BOOL bExtraDecimal = FALSE, BOOL bNoShorten = FALSE);
void FormatAmountScaleValue(int nType, int nSubType, double dValue, double dBound, int nMultiplier,
                            CString& strText);
// The scale texts of a stock data object's values (type 0 without one).
void FormatScaleValueBySymbol(CStockKey* pStock, double dValue, CString& strText, double dHigh = VALUE_NOVALUE,
                              double dLow = VALUE_NOVALUE, double dUnitRef = 0, BOOL bExtraDecimal = FALSE,
                              BOOL bNoShorten = FALSE);
void FormatAmountScaleValue(CStockKey* pStock, double dValue, double dBound, int nMultiplier, CString& strText);
