/*
 * Translates star codes such as "*05" into small action indexes. Load fills one map with the codes
 * of a single numbered set, and Lookup reads that same map, so only codes of the last loaded set
 * are found. A code can mean something different in each set: "*79" gives 14 in set 3, 27 in set 4
 * and 1 in set 5.
 */
#include "StarCodeMap.h"

#include "PageFrame.h"

namespace {

struct StarCode
{
    const char* pszCode;
    int nIndex;
};

// The K-line pane's quick actions.
const StarCode kSet3[] = {{"*00", 0},  {"*01", 1},  {"*02", 2},  {"*03", 3},  {"*04", 4},  {"*05", 5},
                          {"*06", 6},  {"*07", 7},  {"*08", 8},  {"*84", 9},  {"*83", 10}, {"*82", 11},
                          {"*81", 12}, {"*80", 13}, {"*79", 14}, {"*78", 15}, {"*77", 16}, {"*76", 17},
                          {"*75", 18}, {"*74", 19}, {"*73", 20}, {"*71", 21}, {"*72", 22}};

// The pane mode the code of set 1 switches to.
const int kMatchReportMode = 14;

} // namespace

CStarCodeMap::CStarCodeMap() : m_codes(10)
{
}

CStarCodeMap::~CStarCodeMap()
{
}

void CStarCodeMap::Add(LPCTSTR pszCode, int nIndex)
{
    m_codes.SetAt(pszCode, reinterpret_cast<void*>((INT_PTR)nIndex));
}

BOOL CStarCodeMap::Load(int nSet)
{
    // The old codes go before the set number is checked, so an unknown set returns FALSE and
    // leaves the map empty.
    if (m_codes.GetCount() != 0)
        m_codes.RemoveAll();
    CString strCode;
    switch (nSet)
    {
    case 1:
        for (int i = 0; i < 14; ++i)
        {
            // Runs from "*21" with index 0 to "*34" with index 13.
            strCode.Format("*%d", 21 + i);
            Add(strCode, i);
        }
        return TRUE;
    case 2:
        for (int i = 0; i < 4; ++i)
        {
            strCode.Format("*%d", 1 + i);
            Add(strCode, i);
        }
        return TRUE;
    case 3:
        for (const StarCode& c : kSet3)
            Add(c.pszCode, c.nIndex);
        return TRUE;
    case 4:
        for (int i = 0; i < 26; ++i)
        {
            strCode.Format("*%d", 41 + i);
            Add(strCode, i);
        }
        Add("*99", 26);
        Add("*79", 27);
        Add("*71", 28);
        return TRUE;
    case 5:
        Add("*71", 0);
        Add("*79", 1);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CStarCodeMap::Lookup(LPCTSTR pszCode, int& nIndex) const
{
    if (pszCode == NULL)
        return FALSE;
    // "*34" stays in the map of set 1; the mode is tested at each lookup, so the answer follows
    // the current permission without a new Load.
    if (strcmp(pszCode, "*34") == 0 && !IsPaneModeAllowed(kMatchReportMode))
        return FALSE;
    void* pValue = NULL;
    if (!m_codes.Lookup(pszCode, pValue))
        return FALSE;
    nIndex = (int)(INT_PTR)pValue;
    return TRUE;
}
