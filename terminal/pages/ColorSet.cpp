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
    return strText.IsEmpty();
}

} // namespace

CColorSet::CColorSet()
{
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
