#pragma once
// Price text of an integer with an implied number of decimals. Type 10 is a decimal price; any
// other type is a fractional price whose point is shown as "*" (whole part, "*", numerator).
#include <afxwin.h>

// Writes into a buffer of at least 128 bytes; at most four digits after the point.
void FormatScaledNumber(int nValue, int nType, int nDecimals, int nPrecision, char* pszBuffer);
// The same into a string; returns its buffer (null when the string could give none).
LPCSTR FormatScaledNumber(int nValue, int nType, int nDecimals, int nPrecision, CString& strText);
