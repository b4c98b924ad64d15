/*
 * Holds a fixed table of colours by entry number and two integer lists parsed from system
 * parameter texts. GetFrameColorSet finds a window's colour set through a registered function, so
 * it returns NULL until SetFrameColorSetLookup has been called.
 */
#include "ColorSet.h"

#include "CommaList.h"
#include "SysParam.h"

namespace {

// An empty or unreadable list text leaves the list empty.
BOOL ReloadList(CUIntArray& arr, const CString& strText)
{
    if (ParseIntList(arr, strText))
        return TRUE;
    arr.RemoveAll();
    // Empty text counts as success; text that fails to parse returns FALSE.
    return strText.IsEmpty();
}

FrameColorSetLookup g_pfnFrameColorSet = NULL;

} // namespace

CColorSet::CColorSet() : m_nPresetIndex(0)
{
    memset(m_colors, 0, sizeof(m_colors));
}

CColorSet::~CColorSet()
{
}

BOOL CColorSet::LoadColorList()
{
    return ReloadList(m_fieldColors, GetSysParam().GetFieldColor());
}

BOOL CColorSet::LoadColorList2()
{
    return ReloadList(m_symbolColors, GetSysParam().GetSymbolColor());
}

COLORREF CColorSet::GetColor(int nEntry) const
{
    // An entry out of range reads as black, and SetColor ignores it.
    return nEntry >= 0 && nEntry < ColorCount ? m_colors[nEntry] : RGB(0, 0, 0);
}

void CColorSet::SetColor(int nEntry, COLORREF clr)
{
    if (nEntry >= 0 && nEntry < ColorCount)
        m_colors[nEntry] = clr;
}

CColorSet* GetFrameColorSet(CWnd* pWnd)
{
    return g_pfnFrameColorSet != NULL ? g_pfnFrameColorSet(pWnd) : NULL;
}

void SetFrameColorSetLookup(FrameColorSetLookup pfnLookup)
{
    g_pfnFrameColorSet = pfnLookup;
}
