// CStarCodeMap: the typed star codes of a code set. Set 1 maps "*21" to "*34" to 0 to 13 (the
// pane modes 1 to 14); set 5 maps "*71" to 0 and "*79" to 1 (the bid/ask pane's codes).
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

class CStarCodeMap
{
public:
    CStarCodeMap();
    ~CStarCodeMap();

    // FALSE for an unknown set (the map is then empty).
    BOOL Load(int nSet);
    BOOL Lookup(LPCTSTR pszCode, int& nIndex) const;

private:
    CMapStringToPtr m_codes;
};
