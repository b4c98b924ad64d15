#pragma once
// IColorTable: colours by entry number, as a main frame's colour scheme gives them. The shared
// painting routines read their fixed entries through it.
#include <windows.h>

class IColorTable
{
public:
    virtual ~IColorTable() {}
    // The colour of an entry; 0 for an entry the table does not have.
    virtual COLORREF GetColor(int nEntry) const = 0;
};
