#pragma once
// CColorSet: the colour set of a main frame; here its two colour lists, read from the system
// parameters' field-colour and symbol-colour texts ("count,c1,c2,...").
#include <afxwin.h>
#include <afxcoll.h>

class CColorSet
{
public:
    CColorSet();
    virtual ~CColorSet();

    // Field colours from the system parameters' "FieldColor"; an unreadable text empties them.
    BOOL LoadColorList();
    // Symbol colours from "SymbolColor".
    BOOL LoadColorList2();

    const CUIntArray& GetFieldColors() const { return m_fieldColors; }
    const CUIntArray& GetSymbolColors() const { return m_symbolColors; }

private:
    CUIntArray m_fieldColors;
    CUIntArray m_symbolColors;
};
