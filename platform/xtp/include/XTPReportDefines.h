#pragma once
// Shared constants and argument records of the report control.
#include <afxwin.h>

class CXTPReportControl;
class CXTPReportRow;
class CXTPReportColumn;
class CXTPReportRecordItem;

// No icon for a column or a cell.
#define XTP_REPORT_NOICON (-1)
// A colour left to the paint manager.
#define XTP_REPORT_COLOR_DEFAULT ((COLORREF)-1)

// WM_NOTIFY codes of the record-item notification (XTP_NM_REPORTRECORDITEM).
#define XTP_NM_REPORT_CHECKED (-53)
#define XTP_NM_REPORT_HYPERLINK (-54)
#define XTP_NM_REPORT_SELCHANGED (-55)
#define XTP_NM_REPORT_VALUECHANGED (-57)
#define XTP_NM_REPORT_INPLACEBUTTONDOWN (-58)

// Ids of the in-place buttons that edit options add.
#define XTP_ID_REPORT_EXPANDBUTTON 100
#define XTP_ID_REPORT_COMBOBUTTON 101

// Glyphs of the paint manager's glyph list.
#define XTP_REPORT_GLYPH_COLLAPSE 0
#define XTP_REPORT_GLYPH_EXPAND 1
#define XTP_REPORT_GLYPH_CHECK_CLEAR 2
#define XTP_REPORT_GLYPH_CHECK_SET 3
#define XTP_REPORT_GLYPH_CHECK_CLEAR_RO 4
#define XTP_REPORT_GLYPH_CHECK_SET_RO 5

// Mouse codes handed to a cell's OnMouseMove by grids that track drawn buttons.
#define XTP_REPORT_MOUSE_PRESS 0x8000
#define XTP_REPORT_MOUSE_RELEASE 0x4000

// The notification record sent with WM_NOTIFY for a row, cell and column.
struct XTP_NM_REPORTRECORDITEM
{
    NMHDR hdr;
    CXTPReportRow* pRow;
    CXTPReportRecordItem* pItem;
    CXTPReportColumn* pColumn;
    int nHyperlink;
    POINT pt;
};

// One cell as it is being handled: control, row, column, cell and the cell's rectangle.
struct XTP_REPORTRECORDITEM_ARGS
{
    XTP_REPORTRECORDITEM_ARGS() : pControl(NULL), pRow(NULL), pColumn(NULL), pItem(NULL), rcItem(0, 0, 0, 0) {}
    XTP_REPORTRECORDITEM_ARGS(CXTPReportControl* pCtl, CXTPReportRow* pR, CXTPReportColumn* pCol);
    CXTPReportControl* pControl;
    CXTPReportRow* pRow;
    CXTPReportColumn* pColumn;
    CXTPReportRecordItem* pItem;
    CRect rcItem;
};

// A cell being drawn.
struct XTP_REPORTRECORDITEM_DRAWARGS : XTP_REPORTRECORDITEM_ARGS
{
    XTP_REPORTRECORDITEM_DRAWARGS() : pDC(NULL), nTextAlign(DT_LEFT) {}
    CDC* pDC;
    int nTextAlign;
};

// A cell being clicked; ptClient in the control's client coordinates.
struct XTP_REPORTRECORDITEM_CLICKARGS : XTP_REPORTRECORDITEM_ARGS
{
    XTP_REPORTRECORDITEM_CLICKARGS() : ptClient(0, 0) {}
    CPoint ptClient;
};

// What a cell is drawn with; the record and the cell may change any of it.
struct XTP_REPORTRECORDITEM_METRICS
{
    XTP_REPORTRECORDITEM_METRICS()
        : pFont(NULL), clrForeground(XTP_REPORT_COLOR_DEFAULT), clrBackground(XTP_REPORT_COLOR_DEFAULT),
          nColumnAlignment(DT_LEFT), nItemIcon(XTP_REPORT_NOICON)
    {
    }
    CFont* pFont;
    COLORREF clrForeground;
    COLORREF clrBackground;
    CString strText;
    int nColumnAlignment;
    int nItemIcon;
};
