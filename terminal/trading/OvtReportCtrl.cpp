/*
 * Creates a CXTPReportControl as a bordered child window with a tab stop; CreateGrid ignores the
 * image sizes and bitmap id passed to it.
 */
#include "OvtReportCtrl.h"

IMPLEMENT_DYNAMIC(COvtReportCtrl, CXTPReportControl)

COvtReportCtrl::COvtReportCtrl() : m_bInsertAtTop(FALSE) {}

COvtReportCtrl::~COvtReportCtrl() {}

BOOL COvtReportCtrl::CreateGrid(CWnd* pParent, UINT nID, const RECT& rect, int /*cxImage*/, int /*cyImage*/,
                                UINT /*nBitmapID*/)
{
    // child, visible, border, tab stop
    return Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, pParent, nID);
}
