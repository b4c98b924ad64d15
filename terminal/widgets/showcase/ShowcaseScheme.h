// The colour scheme of a showcase: preset 0 of the program's colour sets, answered to every
// window's frame lookup; prepared before the window is made and released at the end.
#pragma once

#include <afxwin.h>

#include "ColorSet.h"
#include "Lookups.h"

inline CColorSet& ShowcaseColorSet()
{
    static CColorSet s_scheme;
    return s_scheme;
}

inline CColorSet* ShowcaseColorSetLookup(CWnd*)
{
    return &ShowcaseColorSet();
}

inline void PrepareShowcaseScheme()
{
    ::CoInitialize(NULL); // the colour-set document is read through MSXML
    ShowcaseColorSet().LoadPresets(141);
    ShowcaseColorSet().SelectPreset(0);
    SetFrameColorSetLookup(ShowcaseColorSetLookup);
}

inline void FinishShowcaseScheme()
{
    ::CoUninitialize();
}
