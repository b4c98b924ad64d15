#pragma once
// CViewCsvButton: the CSV button of the account history views (command 1106, image 94 of the
// icon strip, tip "存成CSV檔"), placed where the form's marker button 1113 was, and the query
// bar's narrowing: the bar's controls hidden from the right as the view gets narrower, the
// button kept 16 pixels from the right edge.
#include <afxcmn.h>

#include "OVIconButton.h"

class CViewBase;

#define IDC_VIEW_CSV 1106
#define IDC_VIEW_CSV_PLACE 1113
#define IDB_VIEW_CSV 94

class CViewCsvButton
{
public:
    // The tool tip and the button on the view; FALSE when the button cannot be made.
    BOOL Create(CWnd* pView);
    // The button at the right of the footer-less client area, centred on the marker's line
    // (26 x 26); the marker is destroyed. Nothing without the marker.
    void PlaceAtMarker(CViewBase* pView);
    // The bar's nCount controls in order (the first always stays): with cx below the right edge of
    // control k plus 42 every control after k is hidden (the button too when k is 0); a control
    // named by nWithSecond goes with the second. Then the button moves to cx - its width - 16.
    void LayoutQueryBar(CWnd* pView, int cx, const UINT* pIds, int nCount, UINT nWithSecond = 0);

    COVIconButton& GetButton() { return m_button; }
    CToolTipCtrl& GetToolTip() { return m_tip; }

private:
    COVIconButton m_button;
    CToolTipCtrl m_tip;
};
