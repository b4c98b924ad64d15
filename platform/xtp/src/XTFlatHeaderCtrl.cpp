/*
 * A header control that drops its button look and marks one column with a sort arrow through the
 * item format flags.
 */
#include "XTFlatHeaderCtrl.h"

IMPLEMENT_DYNAMIC(CXTFlatHeaderCtrl, CHeaderCtrl)

CXTFlatHeaderCtrl::CXTFlatHeaderCtrl() : m_bInitialized(FALSE), m_nSortedCol(-1), m_bAscending(TRUE)
{
}

CXTFlatHeaderCtrl::~CXTFlatHeaderCtrl()
{
}

void CXTFlatHeaderCtrl::InitializeHeader(BOOL)
{
    m_bInitialized = TRUE;
    if (GetSafeHwnd() != NULL)
    {
        ModifyStyle(HDS_BUTTONS, 0);
        Invalidate();
    }
}

// Returns the previously marked column. Passing -1 matches no item and so clears the arrows.
int CXTFlatHeaderCtrl::SetSortImage(int nCol, BOOL bAsc)
{
    const int nOld = m_nSortedCol;
    m_nSortedCol = nCol;
    m_bAscending = bAsc;
    if (GetSafeHwnd() == NULL)
        return nOld;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; i++)
    {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        if (!GetItem(i, &item))
            continue;
        const int fmtOld = item.fmt;
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == nCol)
            item.fmt |= bAsc ? HDF_SORTUP : HDF_SORTDOWN;
        // Writes back just the items whose flags changed.
        if (item.fmt != fmtOld)
            SetItem(i, &item);
    }
    Invalidate();
    return nOld;
}
