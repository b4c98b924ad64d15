#pragma once
// COvDockFrame: the floating frame of the main frame's floating dialog bars. It tracks its own
// sizing borders so that the drag edits the bar's floating size (content at least 160 x 40), the
// tracking rectangle drawn on the desktop in the halftone brush; closing it hides the bar.
#include <afxext.h>

class CFloatingBar;

class COvDockFrame : public CMiniDockFrameWnd
{
    DECLARE_DYNCREATE(COvDockFrame)
public:
    enum
    {
        kMinContentCx = 160,
        kMinContentCy = 40
    };

    COvDockFrame();
    ~COvDockFrame() override;

    // The bar whose floating size the frame edits (not owned; null to forget it).
    void SetBar(CFloatingBar* pBar) { m_pFloatBar = pBar; }
    CFloatingBar* GetBar() const { return m_pFloatBar; }
    // Draws the tracking rectangle on the screen, erasing the last one (bRemove: erases only).
    void DrawTrackRect(BOOL bRemove, const CRect& rc);

    BOOL IsTracking() const { return m_bTracking; }
    int GetTrackHit() const { return m_nTrackHit; }
    CRect GetContentRect() const { return m_rcContent; }
    CRect GetFrameRect() const { return m_rcFrame; }
    CRect GetLastTrackRect() const { return m_rcLast; }
    CSize GetLastTrackBorder() const { return m_sizeLast; }
    BOOL IsTrackDrawn() const { return m_bDrawn; }

protected:
    void BeginTrack(int nHit, CPoint ptScreen);
    void Track(CPoint ptClient);
    void EndTrack();

    afx_msg void OnClose();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bTracking;
    int m_nTrackHit;
    CRect m_rcContent;
    CRect m_rcFrame;
    CFloatingBar* m_pFloatBar;
    CRect m_rcLast;
    CSize m_sizeLast;
    BOOL m_bDrawn;
    CPoint m_ptStart;
};
