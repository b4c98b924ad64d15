#pragma once
// The tick records the market-data service delivers, one layout per tick type: where each field
// (by the feed's field number) lies in a record and how it is stored.
#include <afx.h>

enum TickFieldKind
{
    kTickInt32,
    kTickInt16,
    kTickChar,
    kTickText,
};

struct TickFieldPos
{
    INT16 nField;
    INT16 nOffset;
    INT16 nKind;  // TickFieldKind
    INT16 nWidth; // bytes
};

// The field's place in a record of the tick type; null when the type does not hold the field.
const TickFieldPos* FindTickField(int nTickType, int nField);
// The record size of a tick type (0 for an unknown type).
int TickRecordSize(int nTickType);
// Whether the feed's field holds a time (seconds after midnight).
BOOL IsTimeField(int nField);
