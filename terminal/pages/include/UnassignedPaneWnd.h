// CUnassignedPaneWnd: the pane of mode 0, a cell whose content is not chosen yet. It shows the
// mode name ("請設定欄框內容") in a box whose two-pixel bevel blinks once a second; a click on the
// active cell or Enter opens the frame setup wizard.
#pragma once

#include "PaneWnd.h"

class CUnassignedPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CUnassignedPaneWnd)
public:
    CUnassignedPaneWnd();
    ~CUnassignedPaneWnd() override;

    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;

    int GetBlinkOn() const { return m_nBlinkOn; }
    int GetFittedSize() const { return m_nFittedSize; }
    // The caption box of the last drawing (client coordinates).
    CRect GetCaptionBox() const { return m_rcBox; }

protected:
    int FitSize(CDC* pDC) const;
    void RefitSize();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnRepaintAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nBlinkOn;
    int m_nFittedSize;
    CRect m_rcBox;
};
