/*
 * Defines packed, plain-data layouts for tick types 1 to 32 and a separate summary record, so tick
 * bytes can be copied to and from a struct without conversion. The number in a struct name is the
 * tick type. No record stores its own type or length, so a reader has to know the type before it
 * can interpret the bytes. One-byte packing removes padding, and the compile-time checks at the
 * end stop the build when a size changes.
 */
#pragma once
// Tick records of tick types 1 to 32 and the 44-byte last-tick summary: packed
// little-endian, shared byte for byte with the market-data object. Time is seconds since
// midnight; a record whose first four bytes are 0 counts as missing.
#include <windows.h>
#include <stddef.h>

#pragma pack(push, 1)

// Six four-byte fields put cInOut at offset 24 and nStockRS at the odd offset 25, which gives 24 +
// 1 + 4 = 29 bytes. Without the packing the struct would grow to 32.
struct RTTick1 { INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk; char cInOut; INT32 nStockRS; };
struct RTTick2 { INT32 nTime, nPrice, nVolume, nTotalVolume; };
struct RTTick3
{
    INT32 nTime, nTotalBidContract, nTotalBidSize, nTotalAskContract, nTotalAskSize;
    INT32 nTotalMakeContract, nTotalMakeSize;
};
struct RTTick4 { INT32 nTime; INT16 nInNo, nOutNo; };
struct RTTick5 { INT32 nTime; INT16 nUpLimitStk, nUpStk, nEqualStk, nDownStk, nDownLimitStk; };
struct RTTick6 { INT32 nTime, nUpLimitVolume, nUpVolume, nEqualVolume, nDownVolume, nDownLimitVolume; };
// Also 29 bytes, like RTTick1, but here nBaseDif comes before cInOut. Size alone therefore cannot
// tell the two layouts apart.
struct RTTick7 { INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk, nBaseDif; char cInOut; };
struct RTTick8 { INT32 nTime, nPrice; };
struct RTTick9 { INT32 nTime, nTotalBidContract, nTotalBidSize, nTotalAskContract, nTotalAskSize; };
struct RTTick10 { INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk; char cInOut; };
struct RTTick11 { INT32 nTime, nBid, nAsk, nVolume, nTotalVolume; char szContributor[4]; };
struct RTTick12 { INT32 nTime, nFiveBidSize, nFiveAskSize; };
// Has no time. The first four bytes are cBidAskType and the low three bytes of nPrice, so the test
// for a missing record spans both fields.
struct RTTick13 { char cBidAskType; INT32 nPrice, nVolume; };
struct RTTick14 { INT32 nTime, nInSize, nOutSize; };
struct RTTick15 { INT32 nTime, nFiveBidSize, nFiveBidVolume, nFiveAskSize, nFiveAskVolume; };
struct RTTick16 { INT32 nTime, nTotalBidContract, nTotalBidSize, nTotalAskContract, nTotalAskSize; };
struct RTTick17 { INT32 nTime; INT16 nUpStk, nEqualStk, nDownStk; };
struct RTTick18 { INT32 nTime, nUpVolume, nEqualVolume, nDownVolume; };
struct RTTick19 { char cBidAskType; char szBrokerID[12]; INT32 nBrokerSize; };
struct RTTick20 { INT32 nTime, nTotalBidContract, nTotalAskContract; };
struct RTTick21 { INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk, nBaseDif; };
struct RTTick22 { INT32 nTime, nPrice, nVolume; };
struct RTTick23 { INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk; char cInOut; INT32 nStockRS; };
struct RTTick24 { INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk; char szContributor[4]; };
struct RTTick25 { char szSLID[12]; };
struct RTTick26
{
    // The reserved bytes fill offsets 25 to 28, where RTTick32 keeps nStockRS, so the fields after
    // them have the same offsets in both records.
    INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk;
    char cInOut;
    BYTE reserved[4];
    char szAlertStockID[12];    // 11 characters and a zero byte
    INT32 nPreClose;
};
struct RTTick27 { char cBidAskType; char szBrokerID[12]; INT32 nPrice, nBrokerSize; };
struct RTTick28
{
    INT32 nTime, nDelta, nGamma, nTheta, nVega, nVolatilityImply, nTheoryPrice, nRHO;
    INT32 nProbVolatility, nProbVolatilityImply, nTimeValue;
};
struct RTTick29 { INT32 nTime, nVolatility, nRatioVol, nIndexVolatilityImply; };
struct RTTick30 { INT32 nTime, nADVHighCount, nADVLowCount; };
// The price is the whole record, so a price of 0 reads as a missing record.
struct RTTick31 { INT32 nPrice; };
struct RTTick32
{
    INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk;
    char cInOut;
    INT32 nStockRS;
    char szAlertStockID[12];
    INT32 nPreClose;
};

// Attached to the event of an indexed update of tick box 1.
struct RTTickSummary
{
    // Eleven four-byte fields make 44 bytes. Time comes last here, so code that looks for it in
    // the first four bytes would get nPreClose instead.
    INT32 nPreClose;
    INT32 nPrice;
    INT32 nBid;
    INT32 nAsk;
    INT32 nVolume;
    INT32 nTotalVolume;
    INT32 nPrePrice1;
    INT32 nInOut;       // one byte, then three zero bytes
    INT32 nUpLimit;
    INT32 nDownLimit;
    INT32 nTime;
};

#pragma pack(pop)

// A size check does not notice two fields of equal width changing places: swapping nBid and nAsk
// would still give 29.
static_assert(sizeof(RTTick1) == 29, "tick 1");
static_assert(sizeof(RTTick2) == 16, "tick 2");
static_assert(sizeof(RTTick3) == 28, "tick 3");
static_assert(sizeof(RTTick4) == 8, "tick 4");
static_assert(sizeof(RTTick5) == 14, "tick 5");
static_assert(sizeof(RTTick6) == 24, "tick 6");
static_assert(sizeof(RTTick7) == 29, "tick 7");
static_assert(sizeof(RTTick8) == 8, "tick 8");
static_assert(sizeof(RTTick9) == 20, "tick 9");
static_assert(sizeof(RTTick10) == 25, "tick 10");
static_assert(sizeof(RTTick11) == 24, "tick 11");
static_assert(sizeof(RTTick12) == 12, "tick 12");
static_assert(sizeof(RTTick13) == 9, "tick 13");
static_assert(sizeof(RTTick14) == 12, "tick 14");
static_assert(sizeof(RTTick15) == 20, "tick 15");
static_assert(sizeof(RTTick16) == 20, "tick 16");
static_assert(sizeof(RTTick17) == 10, "tick 17");
static_assert(sizeof(RTTick18) == 16, "tick 18");
static_assert(sizeof(RTTick19) == 17, "tick 19");
static_assert(sizeof(RTTick20) == 12, "tick 20");
static_assert(sizeof(RTTick21) == 28, "tick 21");
static_assert(sizeof(RTTick22) == 12, "tick 22");
static_assert(sizeof(RTTick23) == 29, "tick 23");
static_assert(sizeof(RTTick24) == 28, "tick 24");
static_assert(sizeof(RTTick25) == 12, "tick 25");
// The offsets follow from 24 + 1 + 4 = 29 for the text and 29 + 12 = 41 for nPreClose, which ends
// the record at 45.
static_assert(sizeof(RTTick26) == 45 && offsetof(RTTick26, szAlertStockID) == 29 &&
                  offsetof(RTTick26, nPreClose) == 41,
              "tick 26");
static_assert(sizeof(RTTick27) == 21 && offsetof(RTTick27, nPrice) == 13, "tick 27");
static_assert(sizeof(RTTick28) == 44, "tick 28");
static_assert(sizeof(RTTick29) == 16, "tick 29");
static_assert(sizeof(RTTick30) == 12, "tick 30");
static_assert(sizeof(RTTick31) == 4, "tick 31");
static_assert(sizeof(RTTick32) == 45 && offsetof(RTTick32, nStockRS) == 25, "tick 32");
static_assert(sizeof(RTTickSummary) == 44, "tick summary");
