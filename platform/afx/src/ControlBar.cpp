#include "afxext.h"
#include "afxpriv.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CControlBar::CControlBar() : m_sizeDefault(0, 0), m_dwStyle(0)
{
}

CControlBar::~CControlBar()
{
    DestroyWindow();
}

DWORD CControlBar::TakeBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    return dwStyle & ~CBRS_ALL;
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CWnd* pParent = CWnd::FromHandle(::GetParent(m_hWnd));
    return DYNAMIC_DOWNCAST(CFrameWnd, pParent);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (pLayout == NULL || !IsVisible())
        return 0;
    CRect rc(pLayout->rect);
    DWORD dwAlign = m_dwStyle & CBRS_ALIGN_ANY;
    BOOL bHorz = (dwAlign & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || dwAlign == 0;
    CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    if (bHorz)
    {
        size.cy = std::min<LONG>(size.cy, rc.Height());
        if (dwAlign & CBRS_ALIGN_BOTTOM)
        {
            rc.top = rc.bottom - size.cy;
            pLayout->rect.bottom -= size.cy;
        }
        else
        {
            rc.bottom = rc.top + size.cy;
            pLayout->rect.top += size.cy;
        }
        pLayout->sizeTotal.cy += size.cy;
    }
    else
    {
        size.cx = std::min<LONG>(size.cx, rc.Width());
        if (dwAlign & CBRS_ALIGN_RIGHT)
        {
            rc.left = rc.right - size.cx;
            pLayout->rect.right -= size.cx;
        }
        else
        {
            rc.right = rc.left + size.cx;
            pLayout->rect.left += size.cx;
        }
        pLayout->sizeTotal.cx += size.cx;
    }
    AfxRepositionWindow(pLayout, m_hWnd, &rc);
    return 0;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

/////////////////////////////////////////////////////////////////////////////
// CDialogBar

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar() = default;

INT_PTR CALLBACK CDialogBar::DialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    if (pParentWnd == NULL || pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    TakeBarStyle(nStyle);
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HWND hWnd = ::CreateDialogParam(hInst, lpszTemplateName, pParentWnd->m_hWnd, DialogProc, 0);
    if (hWnd == NULL)
        return FALSE;
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    m_sizeDefault = rc.Size();
    LONG style = ::GetWindowLong(hWnd, GWL_STYLE);
    style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD | WS_CLIPSIBLINGS;
    ::SetWindowLong(hWnd, GWL_STYLE, style);
    ::SetWindowLongPtr(hWnd, GWLP_ID, (LONG_PTR)nID);
    ::SetParent(hWnd, pParentWnd->m_hWnd);
    if (!SubclassWindow(hWnd))
    {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    if (nStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // the bar's controls command the frame, as the frame's own commands
    HWND hWndOwner = ::GetParent(m_hWnd);
    if (hWndOwner == NULL)
        return CControlBar::OnCommand(wParam, lParam);
    ::SendMessage(hWndOwner, WM_COMMAND, wParam, lParam);
    return TRUE;
}
