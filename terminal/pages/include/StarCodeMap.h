// CStarCodeMap: the typed star codes of one code set, code text -> index. Set 1 (the page view):
// "*21" to "*34" -> 0 to 13, the pane modes 1 to 14; set 2 (the main frame): "*1" to "*4" -> 0
// to 3; set 3 (the K-line pane): its quick actions; set 4 (the symbol-detail pane): "*41" to
// "*66" -> 0 to 25, "*99" 26, "*79" 27, "*71" 28; set 5 (the bid/ask pane): "*71" 0, "*79" 1.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

class CStarCodeMap
{
public:
    CStarCodeMap();
    virtual ~CStarCodeMap();

    // Empties the map and enters the codes of the set; FALSE for a set outside 1-5 (the map is
    // then empty).
    BOOL Load(int nSet);
    // The index of a code of the loaded set (exact text); FALSE for any other text. "*34" is
    // refused while the application mode does not offer pane mode 14.
    BOOL Lookup(LPCTSTR pszCode, int& nIndex) const;

private:
    void Add(LPCTSTR pszCode, int nIndex);

    CMapStringToPtr m_codes;
};
