// CToolObject: one drawn chart tool as a fixed 96-byte record (type, symbol, frequency, three
// chart points, all-symbols flag). The drawing tools own the meaning of the values.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <cstddef>

#pragma pack(push, 8)
struct ToolPoint
{
    double m_dPrice;
    INT32 m_nDate;
    INT32 m_nTime;
};
#pragma pack(pop)

static_assert(sizeof(ToolPoint) == 16, "chart point is 16 bytes");

class CToolObject
{
public:
    enum
    {
        kSymbolSize = 34, // with the terminating zero
        kPointCount = 3
    };

    CToolObject() { Init(); }

    // Zeroes the whole record, padding included.
    void Init();
    // Same values in every field; the symbol compares up to its terminator.
    BOOL IsSame(const CToolObject& other) const;
    // Symbol ID with at most kSymbolSize - 1 bytes; FALSE (unchanged) when longer.
    BOOL SetSymbolID(LPCTSTR pszSymbolID);
    // The symbol ID, never reading past the field.
    CString GetSymbolID() const;

    INT16 m_nType;
    char m_szSymbolID[kSymbolSize];
    INT32 m_nFreq;
    ToolPoint m_points[kPointCount];
    INT32 m_nAllSymbols;
};

static_assert(sizeof(CToolObject) == 96, "tool record is 96 bytes");
static_assert(offsetof(CToolObject, m_szSymbolID) == 2, "symbol at 2");
static_assert(offsetof(CToolObject, m_nFreq) == 36, "frequency at 36");
static_assert(offsetof(CToolObject, m_points) == 40, "points at 40");
static_assert(offsetof(CToolObject, m_nAllSymbols) == 88, "all-symbols flag at 88");

typedef CList<CToolObject, const CToolObject&> CToolList;
