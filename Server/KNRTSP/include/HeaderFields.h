/*
 * Maps a header type and a field id to the offset, width and access of that field inside the raw
 * record. The tables are compile-time constants built from short macros; RTHeaderFields picks the
 * table of a type and RTFindHeaderField searches it for an id. The offsets are written by hand and
 * have to agree with the packed structs RTHeader1 to RTHeader19, whose static_asserts check the
 * structs and not these tables. A change to a struct therefore needs the same change here.
 */
#pragma once
// Where each field of a quote header record lies, by header type 1 to 19: the provider stores
// fields through these tables and the clients read the delivered records with the same ones.
#include <windows.h>

// A field of a header record addressed by field id.
struct RTHeaderField
{
    INT16 nID;
    // Counted from the start of the record, without padding. An int32 can lie at an odd offset,
    // such as id 6 at 11, so code that reads through the table must cope with unaligned values.
    INT16 nOffset;
    INT8 nWidth;        // 1 char, 2 int16, 4 int32
    // The tables only state the access. RTFindHeaderField returns an entry whatever its bits are,
    // so the caller has to test them.
    INT8 nAccess;       // RTHF_GET | RTHF_SET
};
enum { RTHF_GET = 1, RTHF_SET = 2, RTHF_RW = 3 };

// The plain forms are 4 bytes wide; RTHF_FC is the form for a single char.
#define RTHF_F(id, off) {id, off, 4, RTHF_RW}
#define RTHF_FC(id, off) {id, off, 1, RTHF_RW}
#define RTHF_FSET(id, off) {id, off, 4, RTHF_SET}
#define RTHF_FGET(id, off) {id, off, 4, RTHF_GET}
// Five int32 fields of consecutive ids, 4 bytes apart.
#define RTHF_F5(id, off)                                                                       \
    RTHF_F(id, off), RTHF_F(id + 1, off + 4), RTHF_F(id + 2, off + 8), RTHF_F(id + 3, off + 12), \
        RTHF_F(id + 4, off + 16)
// Covers bytes 0 to 30 without a gap. Id 4 is written out because it is the one field 2 bytes
// wide: it fills 9 and 10, and id 6 follows at 11.
#define RTHF_PREFIX                                                                             \
    RTHF_F(3, 0), RTHF_FC(5, 4), RTHF_FSET(133, 5), {4, 9, 2, RTHF_RW}, RTHF_F(6, 11), RTHF_F(7, 15), \
        RTHF_F(8, 19), RTHF_F(9, 23), RTHF_F(77, 27)
// Covers bytes 31 to 46. The direction history at 47 to 50 has no id, which is why the fields of
// each type with the long prefix begin at 51.
#define RTHF_PREPRICE RTHF_F(82, 31), RTHF_F(83, 35), RTHF_F(84, 39), RTHF_F(85, 43)
#define RTHF_PREPRICE_READ RTHF_FGET(82, 31), RTHF_FGET(83, 35), RTHF_FGET(84, 39), RTHF_FGET(85, 43)
// Ends at byte 8. Bytes 9 and 10 are reserved, so further fields of these types begin at 11.
#define RTHF_SHORT RTHF_F(3, 0), RTHF_FC(5, 4), RTHF_FSET(133, 5)

inline constexpr RTHeaderField kRTHeaderFields1[] = {RTHF_PREFIX, RTHF_PREPRICE};
// Id 12 is a single byte at 51, which puts the int32 fields after it at 52, 56 and so on.
// RTHF_F5(17, 68) gives ids 17 to 21 at 68 to 84, and the next group starts at 88. Bytes 176 to
// 183 hold nSecondRef and dwSecondDirection, which have no id.
inline constexpr RTHeaderField kRTHeaderFields2[] = {
    RTHF_PREFIX, RTHF_PREPRICE, RTHF_FC(12, 51), RTHF_F(16, 52), RTHF_F(13, 56), RTHF_F(10, 60),
    RTHF_F(11, 64), RTHF_F5(17, 68), RTHF_F5(22, 88), RTHF_F5(27, 108), RTHF_F5(32, 128), RTHF_F(14, 148),
    RTHF_F(15, 152), RTHF_F(52, 156), RTHF_F(70, 160), RTHF_F(128, 164), RTHF_F(149, 168), RTHF_F(150, 172),
    RTHF_F(174, 184), RTHF_F(175, 188), RTHF_FSET(181, 192)};
inline constexpr RTHeaderField kRTHeaderFields3[] = {RTHF_PREFIX,     RTHF_PREPRICE,   RTHF_F(13, 51),
                                                     RTHF_F(52, 55),  RTHF_F(96, 59),  RTHF_F(124, 63),
                                                     RTHF_F(125, 67), RTHF_F(128, 71)};
inline constexpr RTHeaderField kRTHeaderFields4[] = {
    RTHF_PREFIX, RTHF_PREPRICE, RTHF_F(13, 51), RTHF_F(37, 55), RTHF_F(38, 59), RTHF_F(10, 63), RTHF_F(11, 67),
    RTHF_F(39, 71), RTHF_F(14, 75), RTHF_F(15, 79), RTHF_F(52, 83), RTHF_F5(17, 87), RTHF_F5(22, 107),
    RTHF_F5(27, 127), RTHF_F5(32, 147), RTHF_F(122, 167), RTHF_F(123, 171), RTHF_F(40, 175), RTHF_F(41, 179),
    RTHF_F(42, 183), RTHF_F(43, 187), RTHF_FSET(146, 191), RTHF_FSET(193, 195), RTHF_FSET(194, 199),
    RTHF_FSET(195, 203), RTHF_FSET(196, 207)};
// Has one price level only, so ids 17, 22, 27 and 32 stand alone here; they are the first ids of
// the five-level groups in types 2, 4 and 15.
inline constexpr RTHeaderField kRTHeaderFields5[] = {
    RTHF_PREFIX,    RTHF_PREPRICE,  RTHF_F(13, 51), RTHF_F(44, 55),  RTHF_F(52, 59),
    RTHF_F(45, 63), RTHF_F(46, 67), RTHF_F(17, 71), RTHF_F(22, 75),  RTHF_F(27, 79),
    RTHF_F(32, 83), RTHF_F(14, 87), RTHF_F(15, 91), RTHF_F(149, 95), RTHF_F(150, 99)};
inline constexpr RTHeaderField kRTHeaderFields6[] = {RTHF_PREFIX, RTHF_PREPRICE, RTHF_F(39, 51), RTHF_F(124, 55),
                                                     RTHF_F(125, 59)};
inline constexpr RTHeaderField kRTHeaderFields7[] = {RTHF_SHORT};
inline constexpr RTHeaderField kRTHeaderFields8[] = {RTHF_SHORT, RTHF_F(47, 11)};
inline constexpr RTHeaderField kRTHeaderFields9[] = {RTHF_SHORT, RTHF_F(6, 11), RTHF_F(47, 15), RTHF_F(48, 19),
                                                     RTHF_F(52, 23)};
// The one type whose previous prices can be read but not set through the table.
inline constexpr RTHeaderField kRTHeaderFields10[] = {RTHF_PREFIX, RTHF_PREPRICE_READ, RTHF_F(13, 51),
                                                      RTHF_F(52, 55)};
inline constexpr RTHeaderField kRTHeaderFields11[] = {RTHF_PREFIX,    RTHF_PREPRICE,  RTHF_F(40, 51),
                                                      RTHF_F(41, 55), RTHF_F(42, 59), RTHF_F(43, 63),
                                                      RTHF_F(97, 67)};
// Leaves out ids 82 to 85, yet the record still has their bytes in its prefix, so the type's own
// fields begin at 51 as elsewhere.
inline constexpr RTHeaderField kRTHeaderFields12[] = {
    RTHF_PREFIX,    RTHF_F(13, 51),  RTHF_F(37, 55),  RTHF_F(38, 59), RTHF_F(49, 63), RTHF_F(50, 67),
    RTHF_F(39, 71), RTHF_F(52, 75), RTHF_F(124, 79), RTHF_F(125, 83), RTHF_F(22, 87), RTHF_F(32, 91)};
inline constexpr RTHeaderField kRTHeaderFields13[] = {
    RTHF_PREFIX,     RTHF_PREPRICE,   RTHF_F(13, 51), RTHF_F(37, 55), RTHF_F(38, 59),
    RTHF_F(49, 63),  RTHF_F(50, 67),  RTHF_F(39, 71), RTHF_F(14, 75), RTHF_F(15, 79),
    RTHF_F(52, 83),  RTHF_F(124, 87), RTHF_F(125, 91), RTHF_F(22, 95), RTHF_F(32, 99)};
// Does not start with a common prefix: ids 3 and 5 lie at the end, and the first 44 bytes cannot
// be reached by id.
inline constexpr RTHeaderField kRTHeaderFields14[] = {RTHF_F(3, 44), RTHF_FC(5, 48)};
// Has no state byte, so id 16 is at 51 and not at 52 as in type 2. Bytes 179 to 186 have no id,
// like 176 to 183 there.
inline constexpr RTHeaderField kRTHeaderFields15[] = {
    RTHF_PREFIX, RTHF_F(16, 51), RTHF_F(13, 55), RTHF_F(10, 59), RTHF_F(11, 63), RTHF_F5(17, 67),
    RTHF_F5(22, 87), RTHF_F5(27, 107), RTHF_F5(32, 127), RTHF_F(14, 147), RTHF_F(15, 151), RTHF_F(52, 155),
    RTHF_F(124, 159), RTHF_F(125, 163), RTHF_F(128, 167), RTHF_F(149, 171), RTHF_F(150, 175),
    RTHF_FSET(181, 187)};
inline constexpr RTHeaderField kRTHeaderFields16[] = {RTHF_SHORT,     RTHF_F(6, 11),  RTHF_F(47, 15),
                                                      RTHF_F(48, 19), RTHF_F(52, 23), RTHF_F(76, 27)};
inline constexpr RTHeaderField kRTHeaderFields17[] = {RTHF_SHORT};
// The table ends at byte 90; the contributor and the previous ask behind it have no id.
inline constexpr RTHeaderField kRTHeaderFields18[] = {
    RTHF_PREFIX,     RTHF_PREPRICE,   RTHF_F(13, 51), RTHF_F(52, 55), RTHF_F(96, 59), RTHF_F(124, 63),
    RTHF_F(125, 67), RTHF_F(128, 71), RTHF_F(47, 75), RTHF_F(49, 79), RTHF_F(50, 83), RTHF_F(51, 87)};
inline constexpr RTHeaderField kRTHeaderFields19[] = {RTHF_PREFIX, RTHF_PREPRICE, RTHF_F(13, 51),
                                                      RTHF_F(52, 55)};

#undef RTHF_F
#undef RTHF_FC
#undef RTHF_FSET
#undef RTHF_FGET
#undef RTHF_F5
#undef RTHF_PREFIX
#undef RTHF_PREPRICE
#undef RTHF_PREPRICE_READ
#undef RTHF_SHORT

// The field table of a header type and its length; null and 0 for type 0 and unknown types.
inline const RTHeaderField* RTHeaderFields(int nHeaderType, int* pCount)
{
// Pastes the number into the table's name and takes the count from the array itself, so a new row
// needs no other change. A new type needs a table and a case below.
#define RTHF_CASE(n)                                                                            \
    case n:                                                                                     \
        *pCount = (int)(sizeof(kRTHeaderFields##n) / sizeof(kRTHeaderFields##n[0]));            \
        return kRTHeaderFields##n;
    switch (nHeaderType) {
        RTHF_CASE(1) RTHF_CASE(2) RTHF_CASE(3) RTHF_CASE(4) RTHF_CASE(5) RTHF_CASE(6) RTHF_CASE(7)
        RTHF_CASE(8) RTHF_CASE(9) RTHF_CASE(10) RTHF_CASE(11) RTHF_CASE(12) RTHF_CASE(13) RTHF_CASE(14)
        RTHF_CASE(15) RTHF_CASE(16) RTHF_CASE(17) RTHF_CASE(18) RTHF_CASE(19)
    default:
        *pCount = 0;
        return nullptr;
    }
#undef RTHF_CASE
}

// The field of a header type with the id; null when the type does not hold it.
inline const RTHeaderField* RTFindHeaderField(int nHeaderType, int nID)
{
    // For an unknown type n stays 0 and the null table is never indexed. Id 82 is found at 31 for
    // type 13 but gives null for type 12.
    int n = 0;
    const RTHeaderField* p = RTHeaderFields(nHeaderType, &n);
    for (int i = 0; i < n; ++i) {
        if (p[i].nID == nID)
            return &p[i];
    }
    return nullptr;
}

