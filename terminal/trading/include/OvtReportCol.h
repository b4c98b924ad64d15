#pragma once
// COvtReportCol: a column of the order grid; the grid's grouped header lays out only columns of
// this class. Its kinds and set-up come with the grid's cells.
#include <XTPReportControl.h>

class COvtReportCol : public CXTPReportColumn
{
    DECLARE_DYNCREATE(COvtReportCol)
public:
    COvtReportCol();
    ~COvtReportCol() override;
};
