/*
 * Lays out the quote header records as structs without padding and checks their sizes and main
 * offsets at compile time. Apart from type 14, each record begins with RTHeaderPrefix or
 * RTHeaderShort and adds its own fields behind it. The field tables kRTHeaderFields1 to
 * kRTHeaderFields19 address the same bytes by number, so a field that is added, resized or moved
 * here shifts what follows and must be changed there as well. The packing is popped after the last
 * struct and does not reach the files that include this one.
 */
#pragma once
// Quote header records of header types 1 to 19: packed little-endian, shared byte for byte
// with the market-data object. A field never set holds 0.
#include <windows.h>
#include <stddef.h>

#pragma pack(push, 1)

// Common prefix of types 1-6, 10-13, 15, 18, 19.
struct RTHeaderPrefix
{
    INT32 nTradingDate;     // 3: local time of the day at 23:59:59
    char cSettlement;       // 5
    // Lies at offset 5, right behind the single char. The int32 fields are therefore often
    // unaligned, and a plain INT32 pointer to one must not be taken for an aligned one.
    INT32 nCurrentIdx;      // 133 (set only)
    INT16 nUpdatePeriod;    // 4
    INT32 nPreClose;        // 6
    INT32 nOpen;            // 7
    INT32 nHigh;            // 8
    INT32 nLow;             // 9
    INT32 nAvgPrice;        // 77
    INT32 nPrePrice[4];     // 82-85
    UINT32 dwDirection;     // direction history, no field id
};

// Short prefix of types 7, 8, 9, 16, 17.
struct RTHeaderShort
{
    INT32 nTradingDate;
    char cSettlement;
    INT32 nCurrentIdx;
    // Fills the place that nUpdatePeriod has in the long prefix, so nPreClose is at 11 in types 9
    // and 16 just as it is there.
    BYTE reserved[2];
};

struct RTHeader1 { RTHeaderPrefix p; };

struct RTHeader2
{
    RTHeaderPrefix p;
    // This one byte moves every later field of the type by one: nPostSize is at 52, while in type
    // 15, which has no such byte, it is at 51.
    char cState;
    INT32 nPostSize, nPreTotalVolume, nUpLimit, nDownLimit;
    // Stored by kind, not by level: five bids, then their sizes, then the asks and theirs. The
    // third bid is at 68 + 2 * 4 = 76 and has id 19.
    INT32 nBestBid[5], nBestBidSize[5], nBestAsk[5], nBestAskSize[5];
    INT32 nInSize, nOutSize, nTotalVolume, nBidAskTime, nLotSize, nValueSize, nValue;
    // This field and the next, at 176 and 180, are not in the field table, so they are reached
    // through the struct only.
    INT32 nSecondRef;
    UINT32 dwSecondDirection;
    INT32 nTmrUpLimit, nTmrDownLimit, nVolumeRatio;
};

struct RTHeader3
{
    RTHeaderPrefix p;
    INT32 nPreTotalVolume, nTotalVolume, nExpectTotalVolume, nStartDate, nEndDate, nLotSize;
};

struct RTHeader4
{
    RTHeaderPrefix p;
    INT32 nPreTotalVolume, nOI, nOIChange, nUpLimit, nDownLimit, nSettlePrice;
    INT32 nInSize, nOutSize, nTotalVolume;
    // The same four groups as in type 2, but starting at 87.
    INT32 nBestBid[5], nBestBidSize[5], nBestAsk[5], nBestAskSize[5];
    INT32 nTotalBidMatchTx, nTotalAskMatchTx;
    INT32 nTotalBidContract, nTotalBidSize, nTotalAskContract, nTotalAskSize;
    // From here to the end, offsets 191 to 210, the field table allows setting only.
    INT32 nRatioOI, nVirtualBestBid1, nVirtualBestBidSize1, nVirtualBestAsk1,
        nVirtualBestAskSize1;
};

struct RTHeader5
{
    RTHeaderPrefix p;
    INT32 nPreTotalVolume, nPreAvgPrice, nTotalVolume, nBidTime, nAskTime;
    INT32 nBestBid1, nBestBidSize1, nBestAsk1, nBestAskSize1;
    INT32 nInSize, nOutSize, nValueSize, nValue;
};

struct RTHeader6 { RTHeaderPrefix p; INT32 nSettlePrice, nStartDate, nEndDate; };
struct RTHeader7 { RTHeaderShort s; };
struct RTHeader8 { RTHeaderShort s; INT32 nTime; };
struct RTHeader9 { RTHeaderShort s; INT32 nPreClose, nTime, nPrice, nTotalVolume; };
struct RTHeader10 { RTHeaderPrefix p; INT32 nPreTotalVolume, nTotalVolume; };

struct RTHeader11
{
    RTHeaderPrefix p;
    INT32 nTotalBidContract, nTotalBidSize, nTotalAskContract, nTotalAskSize, nTotalMakeContract;
};

struct RTHeader12
{
    RTHeaderPrefix p;
    // The prefix keeps nPrePrice in this type too, although the type's field table has no ids for
    // it.
    INT32 nPreTotalVolume, nOI, nOIChange, nBid, nAsk, nSettlePrice, nTotalVolume;
    INT32 nStartDate, nEndDate, nBestBidSize1, nBestAskSize1;
};

struct RTHeader13
{
    RTHeaderPrefix p;
    INT32 nPreTotalVolume, nOI, nOIChange, nBid, nAsk, nSettlePrice, nInSize, nOutSize;
    INT32 nTotalVolume, nStartDate, nEndDate, nBestBidSize1, nBestAskSize1;
};

struct RTHeader14
{
    INT32 nNewDayDate;      // trading date of the last new day
    // Keeps nTradingDate at 4 + 40 = 44, the offset that the field table and the assert below rely
    // on.
    BYTE reserved[40];
    INT32 nTradingDate;     // 3
    char cSettlement;       // 5
};

struct RTHeader15
{
    RTHeaderPrefix p;
    INT32 nPostSize, nPreTotalVolume, nUpLimit, nDownLimit;
    INT32 nBestBid[5], nBestBidSize[5], nBestAsk[5], nBestAskSize[5];
    INT32 nInSize, nOutSize, nTotalVolume, nStartDate, nEndDate, nLotSize, nValueSize, nValue;
    // At 179, followed by the direction at 183; neither has an id in the field table.
    INT32 nSecondRef;
    UINT32 dwSecondDirection;
    INT32 nVolumeRatio;
};

struct RTHeader16 { RTHeaderShort s; INT32 nPreClose, nTime, nPrice, nTotalVolume, nTransPrice; };
struct RTHeader17 { RTHeaderShort s; };

struct RTHeader18
{
    RTHeaderPrefix p;
    INT32 nPreTotalVolume, nTotalVolume, nExpectTotalVolume, nStartDate, nEndDate, nLotSize;
    INT32 nTime, nBid, nAsk, nVolume;
    // Always handle this with its length of 4: a string function would run on into nPreviousAsk.
    char szContributor[4];  // space-padded, no NUL
    INT32 nPreviousAsk;
};

struct RTHeader19 { RTHeaderPrefix p; INT32 nPreTotalVolume, nTotalVolume; };

#pragma pack(pop)

// 4 + 1 + 4 + 2 for the first four fields, 20 for the five prices, 16 for nPrePrice and 4 for the
// direction make 51. With default packing the sum would differ and the build would stop here.
static_assert(sizeof(RTHeaderPrefix) == 51, "header prefix");
static_assert(sizeof(RTHeaderShort) == 11, "short header prefix");
static_assert(offsetof(RTHeaderPrefix, nUpdatePeriod) == 9, "UpdatePeriod at 9");
static_assert(offsetof(RTHeaderPrefix, nPrePrice) == 31, "PrePrice1 at 31");
static_assert(offsetof(RTHeaderPrefix, dwDirection) == 47, "direction at 47");
static_assert(sizeof(RTHeader1) == 51, "header 1");
static_assert(sizeof(RTHeader2) == 196, "header 2");
// A size check alone does not notice two fields of equal size changing places, so the offsets of
// selected fields are checked too.
static_assert(offsetof(RTHeader2, nBestBid) == 68 && offsetof(RTHeader2, nBestAskSize) == 128 &&
                  offsetof(RTHeader2, nTotalVolume) == 156 && offsetof(RTHeader2, nSecondRef) == 176 &&
                  offsetof(RTHeader2, nVolumeRatio) == 192,
              "header 2 offsets");
static_assert(sizeof(RTHeader3) == 75, "header 3");
// 51 for the prefix, 36 for nine values, 80 for the price levels, 24 for the six totals and 20 for
// the last five fields make 211.
static_assert(sizeof(RTHeader4) == 211, "header 4");
static_assert(offsetof(RTHeader4, nBestBid) == 87 && offsetof(RTHeader4, nTotalBidMatchTx) == 167 &&
                  offsetof(RTHeader4, nRatioOI) == 191,
              "header 4 offsets");
static_assert(sizeof(RTHeader5) == 103, "header 5");
static_assert(sizeof(RTHeader6) == 63, "header 6");
static_assert(sizeof(RTHeader7) == 11, "header 7");
static_assert(sizeof(RTHeader8) == 15, "header 8");
static_assert(sizeof(RTHeader9) == 27, "header 9");
static_assert(sizeof(RTHeader10) == 59, "header 10");
static_assert(sizeof(RTHeader11) == 71, "header 11");
static_assert(sizeof(RTHeader12) == 95, "header 12");
static_assert(sizeof(RTHeader13) == 103, "header 13");
static_assert(sizeof(RTHeader14) == 49 && offsetof(RTHeader14, nTradingDate) == 44, "header 14");
// Five bytes less than type 2: it lacks the state byte, and the two limits for nTmrUpLimit and
// nTmrDownLimit are replaced by nStartDate and nEndDate, while nBidAskTime is gone.
static_assert(sizeof(RTHeader15) == 191, "header 15");
static_assert(offsetof(RTHeader15, nTotalVolume) == 155 && offsetof(RTHeader15, nSecondRef) == 179,
              "header 15 offsets");
static_assert(sizeof(RTHeader16) == 31, "header 16");
static_assert(sizeof(RTHeader17) == 11, "header 17");
// The prefix and ten int32 fields end at 51 + 40 = 91; the 4 characters and the last int32 bring
// it to 99.
static_assert(sizeof(RTHeader18) == 99 && offsetof(RTHeader18, szContributor) == 91 &&
                  offsetof(RTHeader18, nPreviousAsk) == 95,
              "header 18");
static_assert(sizeof(RTHeader19) == 59, "header 19");
