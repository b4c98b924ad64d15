// Tick record layouts by tick type, as the feed provider stores them and the market-data service
// copies them out byte for byte.
#include "TickRecord.h"

namespace {

// Each entry gives field number, byte offset, kind and width; TX takes its width as an argument.
// END has width 0, which stops the scan in FindTickField, so each table must close with it.
#define I4(f, o) {f, o, kTickInt32, 4}
#define I2(f, o) {f, o, kTickInt16, 2}
#define CH(f, o) {f, o, kTickChar, 1}
#define TX(f, o, w) {f, o, kTickText, w}
#define END {0, 0, 0, 0}

// Time, price, volume, total volume, bid, ask: the head of the trade records.
#define TRADE I4(47, 0), I4(48, 4), I4(51, 8), I4(52, 12), I4(49, 16), I4(50, 20)

// Records are packed: field 167 starts at byte 25, right after the one-byte field 53, and ends at
// 29, the size given in kTypes.
const TickFieldPos kType1[] = {TRADE, CH(53, 24), I4(167, 25), END};
const TickFieldPos kType2[] = {I4(47, 0), I4(48, 4), I4(51, 8), I4(52, 12), END};
const TickFieldPos kType3[] = {I4(47, 0), I4(40, 4), I4(41, 8), I4(42, 12), I4(43, 16), I4(97, 20), I4(98, 24), END};
const TickFieldPos kType4[] = {I4(47, 0), I2(54, 4), I2(55, 6), END};
const TickFieldPos kType5[] = {I4(47, 0), I2(59, 4), I2(56, 6), I2(58, 8), I2(57, 10), I2(60, 12), END};
const TickFieldPos kType6[] = {I4(47, 0), I4(63, 4), I4(61, 8), I4(65, 12), I4(62, 16), I4(64, 20), END};
// Also 29 bytes like type 1, but field 53 lies at 28 instead of 24, so the size alone does not
// tell the layout.
const TickFieldPos kType7[] = {TRADE, I4(66, 24), CH(53, 28), END};
const TickFieldPos kType8[] = {I4(47, 0), I4(48, 4), END};
const TickFieldPos kType9[] = {I4(47, 0), I4(40, 4), I4(41, 8), I4(42, 12), I4(43, 16), END};
const TickFieldPos kType10[] = {TRADE, CH(53, 24), END};
const TickFieldPos kType11[] = {I4(47, 0), I4(49, 4), I4(50, 8), I4(51, 12), I4(52, 16), TX(67, 20, 4), END};
const TickFieldPos kType12[] = {I4(47, 0), I4(72, 4), I4(74, 8), END};
// Not every type holds field 47; looking it up here gives null.
const TickFieldPos kType13[] = {CH(71, 0), I4(48, 1), I4(51, 5), END};
const TickFieldPos kType14[] = {I4(47, 0), I4(14, 4), I4(15, 8), END};
const TickFieldPos kType15[] = {I4(47, 0), I4(72, 4), I4(73, 8), I4(74, 12), I4(75, 16), END};
const TickFieldPos kType17[] = {I4(47, 0), I2(56, 4), I2(58, 6), I2(57, 8), END};
const TickFieldPos kType18[] = {I4(47, 0), I4(61, 4), I4(65, 8), I4(62, 12), END};
const TickFieldPos kType19[] = {CH(71, 0), TX(68, 1, 12), I4(69, 13), END};
const TickFieldPos kType20[] = {I4(47, 0), I4(40, 4), I4(42, 8), END};
const TickFieldPos kType21[] = {TRADE, I4(66, 24), END};
const TickFieldPos kType22[] = {I4(47, 0), I4(48, 4), I4(51, 8), END};
const TickFieldPos kType24[] = {TRADE, TX(67, 24, 4), END};
const TickFieldPos kType25[] = {TX(105, 0, 12), END};
// Bytes 25 to 28 are not described here; type 32 has field 167 in that place.
const TickFieldPos kType26[] = {TRADE, CH(53, 24), TX(108, 29, 12), I4(6, 41), END};
const TickFieldPos kType27[] = {CH(71, 0), TX(68, 1, 12), I4(48, 13), I4(69, 17), END};
const TickFieldPos kType28[] = {I4(47, 0), I4(137, 4), I4(138, 8), I4(139, 12), I4(140, 16), I4(142, 20),
                                I4(143, 24), I4(144, 28), I4(147, 32), I4(148, 36), I4(151, 40), END};
const TickFieldPos kType29[] = {I4(47, 0), I4(141, 4), I4(145, 8), I4(185, 12), END};
const TickFieldPos kType30[] = {I4(47, 0), I4(165, 4), I4(166, 8), END};
const TickFieldPos kType31[] = {I4(48, 0), END};
const TickFieldPos kType32[] = {TRADE, CH(53, 24), I4(167, 25), TX(108, 29, 12), I4(6, 41), END};

// The size is entered by hand and must equal the end of the last field: kType28 has eleven
// four-byte fields, so 44. Types 16 and 23 have no table of their own and share those of types 9
// and 1.
struct TickType
{
    const TickFieldPos* pFields;
    int nSize;
};

// Indexed by tick type 0 to 32.
const TickType kTypes[] = {
    {nullptr, 0},  {kType1, 29},  {kType2, 16},  {kType3, 28},  {kType4, 8},   {kType5, 14},  {kType6, 24},
    {kType7, 29},  {kType8, 8},   {kType9, 20},  {kType10, 25}, {kType11, 24}, {kType12, 12}, {kType13, 9},
    {kType14, 12}, {kType15, 20}, {kType9, 20},  {kType17, 10}, {kType18, 16}, {kType19, 17}, {kType20, 12},
    {kType21, 28}, {kType22, 12}, {kType1, 29},  {kType24, 28}, {kType25, 12}, {kType26, 45}, {kType27, 21},
    {kType28, 44}, {kType29, 16}, {kType30, 12}, {kType31, 4},  {kType32, 45},
};
// Catches a row added or lost, which would shift later types or break the bounds used below; it
// does not notice two rows swapped.
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == 33, "tick types 0 to 32");

} // namespace

// Type 0 is refused because its table pointer is null and the loop would read through it. Field 51
// in type 13, for example, gives offset 5 and width 4. The result points into a static table, so
// it stays valid.
const TickFieldPos* FindTickField(int nTickType, int nField)
{
    if (nTickType < 1 || nTickType > 32)
        return nullptr;
    for (const TickFieldPos* p = kTypes[nTickType].pFields; p->nWidth != 0; ++p) {
        if (p->nField == nField)
            return p;
    }
    return nullptr;
}

// Type 0 may pass here, as only its size of 0 is read. CStockTicks::Renew takes 0 as a list it
// cannot hold.
int TickRecordSize(int nTickType)
{
    return nTickType >= 0 && nTickType <= 32 ? kTypes[nTickType].nSize : 0;
}

// Of these four, only field 47 occurs in the tick tables above.
BOOL IsTimeField(int nField)
{
    return nField == 45 || nField == 46 || nField == 47 || nField == 70;
}
