#pragma once
// The fixed records the stock-data library hands the charts: history bars (OVHistData), history
// ticks (OVHistTick), the day's minute bars (OVMinTick) and indicator records of the data
// service by layout code 1-4 (TAData_1 to TAData_4: a date and 1-4 values). Prices are integers
// in the symbol's price unit; dates YYYYMMDD.
#include <windows.h>

#include <cstddef>

#pragma pack(push, 4)
struct OVHistData
{
    INT32 nDate;        // trading date (0: an empty slot)
    INT32 nSessionDate; // session date, shown when above 0
    INT32 nTime;        // HHMMSS, 0 for day and longer bars
    INT32 nReserved1;
    double dVolume;
    INT32 nTickSeq;     // tick bars: the tick's index in the day; minute bars: the service's value
    INT32 nClose;
    INT32 nOpen;
    INT32 nHigh;
    INT32 nLow;
    INT32 nReserved2;
};

struct OVHistTick
{
    INT32 nDate;
    INT32 nSessionDate;
    INT32 nTime;        // HHMMSS
    INT32 nReserved;
    double dVolume;     // -2147483648.0: no volume
    INT32 nTickSeq;
    INT32 nPrice;
};

struct OVMinTick
{
    INT32 nSessionDate;
    INT32 nTime;        // seconds after midnight, the minute's start
    INT32 nOpen;
    INT32 nHigh;
    INT32 nLow;
    INT32 nClose;
    INT32 nVolume;      // in feed units
    INT32 nTickSeq;     // index of the minute's last tick in the day
};

// Indicator records: layout code n holds n values after the date.
struct TAData_1
{
    INT32 nDate;
    INT32 nReserved;
    double dValue;
};

struct TAData_2
{
    INT32 nDate;
    INT32 nReserved;
    double dValue1;
    double dValue2;
};

struct TAData_3
{
    INT32 nDate;
    INT32 nReserved;
    double dValue[3];
};

struct TAData_4
{
    INT32 nDate;
    INT32 nReserved;
    double dValue[4];
};
#pragma pack(pop)

static_assert(sizeof(OVHistData) == 48, "history bars are 48 bytes");
static_assert(offsetof(OVHistData, nSessionDate) == 4 && offsetof(OVHistData, nTime) == 8 &&
                  offsetof(OVHistData, dVolume) == 16 && offsetof(OVHistData, nTickSeq) == 24 &&
                  offsetof(OVHistData, nClose) == 28 && offsetof(OVHistData, nOpen) == 32 &&
                  offsetof(OVHistData, nHigh) == 36 && offsetof(OVHistData, nLow) == 40,
              "history bar fields");
static_assert(sizeof(OVHistTick) == 32, "history ticks are 32 bytes");
static_assert(offsetof(OVHistTick, nTime) == 8 && offsetof(OVHistTick, dVolume) == 16 &&
                  offsetof(OVHistTick, nTickSeq) == 24 && offsetof(OVHistTick, nPrice) == 28,
              "history tick fields");
static_assert(sizeof(OVMinTick) == 32, "minute bars are 32 bytes");
static_assert(offsetof(OVMinTick, nTime) == 4 && offsetof(OVMinTick, nOpen) == 8 && offsetof(OVMinTick, nHigh) == 12 &&
                  offsetof(OVMinTick, nLow) == 16 && offsetof(OVMinTick, nClose) == 20 &&
                  offsetof(OVMinTick, nVolume) == 24 && offsetof(OVMinTick, nTickSeq) == 28,
              "minute bar fields");
static_assert(sizeof(TAData_1) == 16 && offsetof(TAData_1, dValue) == 8, "layout 1");
static_assert(sizeof(TAData_2) == 24 && offsetof(TAData_2, dValue1) == 8 && offsetof(TAData_2, dValue2) == 16,
              "layout 2");
static_assert(sizeof(TAData_3) == 32 && offsetof(TAData_3, dValue) == 8, "layout 3");
static_assert(sizeof(TAData_4) == 40 && offsetof(TAData_4, dValue) == 8, "layout 4");

// The record size of an indicator layout code 1-4; 0 for another code.
inline int TADataRecordSize(int nLayout)
{
    return nLayout >= 1 && nLayout <= 4 ? 8 + 8 * nLayout : 0;
}
