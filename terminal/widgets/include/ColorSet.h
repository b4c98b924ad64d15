#pragma once
// CColorSet: the colour scheme of a main frame: 400 colours by entry number, the preset index
// handed to themed controls, and the field and symbol colour lists read from the system
// parameters' "FieldColor" and "SymbolColor" texts ("count,c1,c2,...").
#include <afxwin.h>
#include <afxcoll.h>

class CColorSet
{
public:
    enum
    {
        ColorCount = 400
    };

    CColorSet();
    virtual ~CColorSet();

    // Entry n of the table; black outside 0..399.
    COLORREF GetColor(int nEntry) const;
    void SetColor(int nEntry, COLORREF clr);

    void SetPresetIndex(int nIndex) { m_nPresetIndex = nIndex; }
    // The style handed to themed controls: the preset last announced.
    int GetStyle() const { return m_nPresetIndex; }

    // Field colours from the system parameters' "FieldColor"; an unreadable text empties them.
    BOOL LoadColorList();
    // Symbol colours from "SymbolColor".
    BOOL LoadColorList2();

    const CUIntArray& GetFieldColors() const { return m_fieldColors; }
    const CUIntArray& GetSymbolColors() const { return m_symbolColors; }

    // Drawing code reads the table directly.
    COLORREF m_colors[ColorCount];

private:
    int m_nPresetIndex;
    CUIntArray m_fieldColors;
    CUIntArray m_symbolColors;
};

// The colour scheme of the main frame that holds a window (the first frame's for null); null
// while the program has no frame. The application sets the lookup.
CColorSet* GetFrameColorSet(CWnd* pWnd = NULL);
typedef CColorSet* (*FrameColorSetLookup)(CWnd* pWnd);
void SetFrameColorSetLookup(FrameColorSetLookup pfnLookup);
