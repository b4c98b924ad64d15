#pragma once
#include "afxwin.h"
#include "afxdlg.h"

/////////////////////////////////////////////////////////////////////////////
// Control bars: children of a frame that take a strip of its client area along one edge
// when the frame lays itself out (WM_SIZEPARENT).

// Bar styles (kept by the bar, not given to the window).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_SIZE_DYNAMIC 0x0080L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_ALL 0x0040FFFFL

// Modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// Status pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & CBRS_ALL; }
    // Size the bar wants along its edge: a height for top and bottom bars, a width for side bars.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Size of a bar that sizes itself: nLength is the width (or with LM_LENGTHY the height) the
    // user asks for; LM_MRUWIDTH asks for the size last used. The base gives the fixed size.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Paints the bar's borders (CBRS_BORDER_*) in the button-shadow colour.
    virtual void DoPaint(CDC* pDC);
    BOOL IsVisible() const { return m_hWnd != NULL && (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }
    // The frame the bar belongs to: the frame that floats it, else its parent frame.
    CFrameWnd* GetDockingFrame() const;
    // The sides the bar may dock to (CBRS_ALIGN_*); 0 keeps it where it is.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    // The bar lies in a floating frame.
    BOOL IsFloating() const;

    CSize m_sizeDefault;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle;

protected:
    // Splits the bar style from a Create style; returns the window style.
    DWORD TakeBarStyle(DWORD dwStyle);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle;
};

// The floating frame's dock bar (AFX_IDW_DOCKBAR_FLOAT): a hidden child whose window text is the
// frame's caption.
class CDockBar : public CWnd
{
public:
    BOOL Create(CWnd* pParent, UINT nID);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The frame that holds one floating control bar: a small captioned popup owned by the frame
// that floats the bar. It takes the bar's size; resizing it asks the bar for the size to take
// (by width from a side edge, by height from the top, the bottom or a corner).
class CMiniDockFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // The popup owned by the dock site, hidden.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // Moves the bar into the frame.
    void AddControlBar(CControlBar* pBar);
    CControlBar* GetControlBar() const { return m_pBar; }
    // Child AFX_IDW_DOCKBAR_FLOAT: its text is the caption.
    CDockBar* GetDockBar() { return &m_wndDockBar; }
    // Sizes the frame to the bar's most recent size.
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    afx_msg void OnSizing(UINT nSide, LPRECT lpRect);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    CControlBar* m_pBar;
    DWORD m_dwBarStyle;
    CDockBar m_wndDockBar;
};

// A control bar whose content is a dialog template (a modeless child dialog).
class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
};
