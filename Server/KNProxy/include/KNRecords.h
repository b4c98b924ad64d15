#pragma once
// Fixed binary records that the market-data object hands to its clients. The client library
// copies them unchanged; only the sizes and the fields it reads itself are laid out here.
#include <windows.h>

#include <cstddef>

#ifndef KN_RECORDS_DEFINED
#define KN_RECORDS_DEFINED

#pragma pack(push, 1)
struct SymbolInfo
{
    INT16 nExchID;
    char szID[16];
    char szCode[16];
    BYTE reserved[50];
    INT16 nSymbolType;
};
struct ExchInfo { BYTE data[68]; };
struct GroupInfo { BYTE data[68]; };
struct SymbolTypeInfo { BYTE data[152]; };
struct SpreadInfo { BYTE data[200]; };
struct TADataInfo { BYTE data[200]; };
struct FieldInfo { BYTE data[36]; };
struct FrameSTAT { BYTE data[180]; };
struct BaseAttr
{
    INT16 nExchID;
    char szID[16];
    BYTE data[738];
};
struct ExtendedAttr { BYTE data[130]; };
struct TradeAttr { BYTE data[96]; };
struct NewsProviderInfo { BYTE data[54]; };
struct NewsSymbolInfo
{
    BYTE provider[5];
    char szDate[15];
};
struct NewsCategoryInfo { BYTE data[80]; };
struct BenchmarkInfo { BYTE data[92]; };

// Quote request: n extra fields (0 to 16), the quote record's length, the field ids and the
// field data lengths. The quote buffer holds quote length + the n field lengths.
struct QuoteAttr
{
    INT32 nFieldCount;
    INT16 nQuoteLen;
    INT16 nFieldID[16];
    INT16 nFieldLen[16];
    BYTE reserved[2];
};
// Current indexes of a symbol's tick lists 1 to nCount.
struct CurrentIdxAttr
{
    INT32 nCount;
    INT32 nIndex[16];
};
// Tick request.
struct TickAttr
{
    INT16 nTickID;
    BYTE reserved[2];
    INT32 nStartIdx;
    INT32 nCount;
    INT16 nRecSize;
};
struct HistInfo { BYTE data[12]; };
// A news item as the object fills it. The related-symbol and category blocks that the library
// adds are handed out as 32-bit block ids (0: none): KNTakeNewsBlock gives the block.
struct NewsItemInfo
{
    BYTE data[58];
    INT16 nRelatedCount;
    DWORD dwRelatedBlock;
    INT16 nCategoryCount;
    BYTE pad[2];
    DWORD dwCategoryBlock;
};
struct NewsHeadline
{
    BYTE data[58];
    INT16 nRelatedCount;
    DWORD dwRelatedBlock;
    INT16 nZero;
    BYTE pad[2];
    INT32 nZero2;
    BYTE rest[84];
};
#pragma pack(pop)

static_assert(sizeof(SymbolInfo) == 86 && offsetof(SymbolInfo, szCode) == 18 &&
                  offsetof(SymbolInfo, nSymbolType) == 84,
              "SymbolInfo");
static_assert(sizeof(ExchInfo) == 68 && sizeof(GroupInfo) == 68, "ExchInfo, GroupInfo");
static_assert(sizeof(SymbolTypeInfo) == 152 && sizeof(SpreadInfo) == 200 && sizeof(TADataInfo) == 200,
              "type, spread and TA records");
static_assert(sizeof(FieldInfo) == 36 && sizeof(FrameSTAT) == 180, "FieldInfo, FrameSTAT");
static_assert(sizeof(BaseAttr) == 756 && sizeof(ExtendedAttr) == 130 && sizeof(TradeAttr) == 96,
              "attribute records");
static_assert(sizeof(NewsProviderInfo) == 54 && sizeof(NewsSymbolInfo) == 20 && sizeof(NewsCategoryInfo) == 80,
              "news records");
static_assert(offsetof(NewsSymbolInfo, szDate) == 5, "news date at 5");
static_assert(sizeof(BenchmarkInfo) == 92, "BenchmarkInfo");
static_assert(sizeof(QuoteAttr) == 72 && offsetof(QuoteAttr, nQuoteLen) == 4 && offsetof(QuoteAttr, nFieldLen) == 38,
              "QuoteAttr");
static_assert(sizeof(CurrentIdxAttr) == 68, "CurrentIdxAttr");
static_assert(sizeof(TickAttr) == 14 && offsetof(TickAttr, nStartIdx) == 4 && offsetof(TickAttr, nRecSize) == 12,
              "TickAttr");
static_assert(sizeof(HistInfo) == 12, "HistInfo");
static_assert(sizeof(NewsItemInfo) == 72 && offsetof(NewsItemInfo, nRelatedCount) == 58 &&
                  offsetof(NewsItemInfo, dwRelatedBlock) == 60 && offsetof(NewsItemInfo, nCategoryCount) == 64 &&
                  offsetof(NewsItemInfo, dwCategoryBlock) == 68,
              "NewsItemInfo");
static_assert(sizeof(NewsHeadline) == 156 && offsetof(NewsHeadline, dwRelatedBlock) == 60 &&
                  offsetof(NewsHeadline, nZero) == 64 && offsetof(NewsHeadline, nZero2) == 68,
              "NewsHeadline");

#endif

#ifndef KN_ITEM_TICKS_DEFINED
#define KN_ITEM_TICKS_DEFINED
// A symbol's BaseAttr carries, at this offset, the layout of its real-time item as the market-data
// object fills it; its leading part names the item's tick lists: tick type, tick id and record
// size of list i (i < nTickCount, at most 16).
#define KN_BASEATTR_LAYOUT_OFFSET 100
#pragma pack(push, 1)
struct KNItemTicks
{
    INT16 nHeaderType;
    INT16 nHeaderSize;
    INT16 nTickCount;
    INT16 nTickType[16];
    INT16 nTickID[16];
    INT16 nTickSize[16];
};
#pragma pack(pop)
static_assert(sizeof(KNItemTicks) == 102 && offsetof(KNItemTicks, nTickType) == 6 && offsetof(KNItemTicks, nTickID) == 38 &&
                  offsetof(KNItemTicks, nTickSize) == 70,
              "KNItemTicks");
static_assert(KN_BASEATTR_LAYOUT_OFFSET + sizeof(KNItemTicks) <= 756, "the tick layout lies inside BaseAttr");

// Further on in the same layout: the item's fixed pages, each its attribute type (0 rows, 1
// offsets), its count (rows or bytes) and its size (bytes per row).
#define KN_BASEATTR_FIXPAGES_OFFSET (KN_BASEATTR_LAYOUT_OFFSET + 298)
#pragma pack(push, 1)
struct KNItemFixPages
{
    INT16 nCount;
    INT32 nPage[2][3];
};
#pragma pack(pop)
static_assert(sizeof(KNItemFixPages) == 26, "KNItemFixPages");
static_assert(KN_BASEATTR_FIXPAGES_OFFSET + sizeof(KNItemFixPages) <= 756, "the fixed pages lie inside BaseAttr");
#endif
