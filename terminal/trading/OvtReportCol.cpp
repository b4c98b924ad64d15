/*
 * Makes a plain CXTPReportColumn subclass creatable at run time.
 */
#include "OvtReportCol.h"

IMPLEMENT_DYNCREATE(COvtReportCol, CXTPReportColumn)

COvtReportCol::COvtReportCol() {}

COvtReportCol::~COvtReportCol() {}
