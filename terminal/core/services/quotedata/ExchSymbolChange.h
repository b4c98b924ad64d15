#pragma once
// The market-data record of an exchange's symbol change (event code 2): count at 0, up to ten
// 15-byte blank-padded IDs from 4, exchange (16-bit) at 156, update type at 160.
#include <windows.h>

#include <string.h>

struct CExchSymbolChange
{
    enum { kCells = 10, kCellSize = 15 };

    int nCount;          // bounded to the cells the record holds: 0 to 10
    const BYTE* pIDs;
    int nExch;
    int nType;

    explicit CExchSymbolChange(const BYTE* p)
    {
        INT32 count = 0, type = 0;
        INT16 exch = 0;
        memcpy(&count, p, sizeof(count));
        memcpy(&exch, p + 156, sizeof(exch));
        memcpy(&type, p + 160, sizeof(type));
        nCount = count < 0 ? 0 : count > kCells ? (int)kCells : (int)count;
        pIDs = p + 4;
        nExch = exch;
        nType = type;
    }
};
