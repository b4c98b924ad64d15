#pragma once
// COvtReportCtrl: the order grid of the trading views, one row (CStockTradeRec) per order, on the
// kit's report control. So far it holds the rows and the insert-at-top choice; columns, cells,
// header and painting come with the views that show them.
#include <XTPReportControl.h>

class COvtReportCtrl : public CXTPReportControl
{
    DECLARE_DYNAMIC(COvtReportCtrl)
public:
    COvtReportCtrl();
    ~COvtReportCtrl() override;

    // The grid window as a child of a view (visible, bordered, a tab stop); FALSE when the window
    // cannot be made. The image cells and bitmap are the rows' icons.
    BOOL CreateGrid(CWnd* pParent, UINT nID, const RECT& rect, int cxImage, int cyImage, UINT nBitmapID);
    // Newest-first grids show the last record at the top.
    void SetInsertAtTop(BOOL bInsertAtTop) { m_bInsertAtTop = bInsertAtTop; }
    BOOL IsInsertAtTop() const { return m_bInsertAtTop; }

private:
    BOOL m_bInsertAtTop;
};
