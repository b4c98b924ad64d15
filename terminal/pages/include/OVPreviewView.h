// COVPreviewView: the print preview of a page window. Ten zoom levels from 25% to 500% chosen
// in the zoom box (8434) or by clicking on a page; icon buttons print (58116), close (58112),
// settings (8435, the print dialog and a rebuilt preview) and magnifier (8437) on the toolbar
// dialog 8436. While it exists it counts as an open dialog.
#pragma once

#include <afxprint.h>

#include <OVIconButton.h>

#define IDD_OV_PREVIEW_BAR 8436
#define IDC_PREVIEW_ZOOM 8434
#define IDC_PREVIEW_SETTINGS 8435
#define IDC_PREVIEW_MAGNIFY 8437
// Its pictures: printer, magnifier over a page, ruled page (the first three of strip 1006).
#define IDB_PREVIEW_BUTTONS 1006
#define IDC_PREVIEW_MAGNIFIER 30978

class COVPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(COVPreviewView)
public:
    COVPreviewView();
    ~COVPreviewView() override;

    enum { LevelCount = 10, LevelFit = 0, LevelMax = 8, LevelMin = 9 };
    // Level n's place in the zoom box and back: 25% (level 9) is first, 50% (level 0) second.
    static int ZoomLevelToIndex(int nLevel) { return (nLevel + 1) % LevelCount; }
    static int IndexToZoomLevel(int nIndex) { return (nIndex + LevelCount - 1) % LevelCount; }
    // The level's scale ratio (numerator, denominator).
    static CSize GetZoomRatio(int nLevel);

    int GetZoomLevel() const { return (int)m_nZoomState; }
    // Another level (nothing for the current one): level 0 turns pages, the others show one
    // page, scrolled so that the point (unscaled page units of shown page nPage) is centred.
    void SetZoomLevel(int nLevel, UINT nPage, CPoint point);
    CComboBox* GetZoomBox() { return m_wndZoom.GetSafeHwnd() != NULL ? &m_wndZoom : NULL; }
    COVIconButton* GetToolButton(UINT nID);
    // The shown page under the point (client coordinates), the point made relative to that
    // page in unscaled units; FALSE when no page is there.
    BOOL FindPageRect(CPoint& point, UINT& nPage);
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    // The space for the pages: the client less the scroll bar kept at level 0.
    CSize CalcPageDisplaySize();
    // The physical page of the printer context (GETPHYSPAGESIZE) in screen pixels.
    CSize GetPhysicalPageSize();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PositionPage(UINT nPage) override;
    void SetScaledSize(UINT nPage);
    void DoZoom(UINT nPage, CPoint point);
    // One zoom step in (bIn) or out at the point; nothing outside a page or past the ends.
    void ZoomStep(CPoint point, BOOL bIn);
    void DrawSeparators();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPreviewPrint();
    afx_msg void OnPrintSettings();
    afx_msg void OnMagnifier();
    afx_msg void OnZoomSelected();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_wndZoom;
    COVIconButton m_btnPrint;
    COVIconButton m_btnClose;
    COVIconButton m_btnSettings;
    COVIconButton m_btnMagnify;
    HCURSOR m_hMagnifyCursor;
};
