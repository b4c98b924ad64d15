#pragma once
// What the stock data objects read from the records the market-data service delivers: the
// base-attribute record's fields and the kinds of the feed's quote fields.
#include "ovStock.h"

// The base-attribute record as the history service fills it: the name (50 bytes) at 18, the
// symbol type (int16) at 68, the decimal places (int32) at 70, the lot size (int32) at 74, the
// sub-type (int16) at 86; the real-time item's layout at KN_BASEATTR_LAYOUT_OFFSET.
enum
{
    kBaseAttrName = 18,
    kBaseAttrNameLen = 50,
    kBaseAttrSymbolType = 68,
    kBaseAttrDecimal = 70,
    kBaseAttrLotSize = 74,
    kBaseAttrSubType = 86,
    kBaseAttrSession = 92, // two int32: trading sessions 0 and 1 (HHMMhhmm, -1 for none)
};

int BaseAttrSymbolType(const BaseAttr& attr);

// Field classes by the feed's field number.
BOOL IsPriceField(int nField);
BOOL IsDateField(int nField);
// A quote date as YYYYMMDD: the feed keeps it as the local time of the day (seconds since
// 1970); a value already in YYYYMMDD form stays. 0 for no value.
long QuoteDateYmd(INT32 nValue);
// "123.45" for 12345 with two decimal places.
CString ScaledText(INT32 nValue, int nDecimals);
// Lines of a text from nStart on, each a row of comma-separated texts; empty lines are skipped,
// rows and columns past the limits left out. Returns the rows' count.
int SplitTextRows(const CString& strText, int nStart, int nMaxRows, int nMaxColumns, std::vector<COVInfoRow>& rows);
