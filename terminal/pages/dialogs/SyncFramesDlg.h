// CSyncFramesDlg: dialog 207 over a page. It gives the active cell a sync group (the lowest free
// one when it has none), then holds the mouse: each cell clicked joins that group and at once
// takes the active mode's symbol list and symbol. Enter, Esc or its button end it.
#pragma once

#include <afxwin.h>

class CPageViewWnd;
class CPaneFrame;

#define IDD_SYNC_FRAMES 207

class CSyncFramesDlg : public CDialog
{
public:
    // What a screen point is over.
    enum { HitNone = 0, HitButton, HitCaption, HitClose, HitFrame };

    CSyncFramesDlg(CPageViewWnd* pView, CPaneFrame* pActive);

    int GetSyncID() const { return m_nSyncID; }
    int HitTest(CPoint ptScreen, CPaneFrame** ppFrame) const;
    // The cell joins the group and takes the active mode's list and symbol.
    void AddFrame(CPaneFrame* pFrame);
    BOOL IsDragging() const { return m_bDragging; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override { Finish(); }
    void OnCancel() override { Finish(); }
    // Ends the dialog: the mouse is let go and the window hidden before it is destroyed.
    void Finish();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateCaptionBand();
    void SetHitCursor(int nHit) const;

    CPageViewWnd* m_pView;
    CPaneFrame* m_pActive;
    int m_nSyncID;
    BOOL m_bDragging;
    CPoint m_ptLast;
    CRect m_rcCaption;
};
