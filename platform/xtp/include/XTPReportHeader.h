#pragma once
// The report control's column header: lays the captions out in display order, draws them through
// the paint manager, and sorts by a caption click (a click on the only sort column reverses it,
// on another column makes it the only one, ascending).
#include <afxwin.h>

#include "XTPReportDefines.h"

class CXTPReportColumns;

class CXTPReportHeader : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPReportHeader)
public:
    CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
    ~CXTPReportHeader() override;

    // Draws the header into rcHeader: the background fill, then each visible caption.
    virtual void Draw(CDC* pDC, CRect rcHeader);
    // Draws the group-by area (above the header when shown).
    virtual void DrawGroupByControl(CDC* pDC, CRect rcGroupBy);
    // With automatic sizing, fits the auto-size columns into the total width.
    virtual void AdjustColumnsWidth(int nTotalWidth);
    // Gives each visible column its full-height caption rectangle, from rcHeader's left edge.
    virtual void LayoutColumns(CRect rcHeader);

    virtual void OnLButtonDown(CPoint ptClick);
    virtual void OnLButtonUp(UINT nFlags, CPoint ptClick);
    // The visible column whose caption is under the point; null when none.
    CXTPReportColumn* HitTest(CPoint ptPoint) const;

    void SetAutoColumnSizing(BOOL bAutoColumnSizing) { m_bAutoColumnSizing = bAutoColumnSizing; }
    BOOL IsAutoColumnSizing() const { return m_bAutoColumnSizing; }
    void AllowColumnSort(BOOL bAllow) { m_bAllowColumnSort = bAllow; }
    BOOL IsAllowColumnSort() const { return m_bAllowColumnSort; }
    CXTPReportControl* GetControl() const { return m_pControl; }
    CXTPReportColumns* GetColumns() const { return m_pColumns; }
    CXTPReportColumn* GetPressedColumn() const { return m_pPressedColumn; }

protected:
    // Sorts by the column as a caption click does, then repopulates.
    virtual void OnColumnClick(CXTPReportColumn* pColumn);

    CXTPReportControl* m_pControl;
    CXTPReportColumns* m_pColumns;
    CXTPReportColumn* m_pPressedColumn;
    BOOL m_bAutoColumnSizing;
    BOOL m_bAllowColumnSort;
};
