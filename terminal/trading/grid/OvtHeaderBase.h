#pragma once
// COvtHeaderBase: the order grid's header. It remembers the column that alone sorted the rows
// before a caption click, so that a third click on one caption (unsorted → ascending → descending
// → unsorted) gives the rows back in insertion order.
#include <XTPReportControl.h>

class COvtHeaderBase : public CXTPReportHeader
{
    DECLARE_DYNAMIC(COvtHeaderBase)
public:
    COvtHeaderBase(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
    ~COvtHeaderBase() override;

    void DrawGroupByControl(CDC* pDC, CRect rcGroupBy) override;

    // Before a button release: remembers the single sort column and its direction.
    void NoteSortColumn();
    // After the release: the same single column gone from descending to ascending is unsorted
    // again and the grid repopulated; TRUE when that happened.
    BOOL ClearSortOnThirdClick();
    // Forgets the remembered column (the grid's rows and columns were cleared).
    void ForgetSortState();

protected:
    CXTPReportColumn* m_pSortColumn;
    BOOL m_bSortAscending;
};
