#include "MyXTColorPopup.h"

#include <new>

namespace {
const char kClassName[] = "OVUIColorPopup";
const int kMaxColors = 1024;

ATOM RegisterPopupClass(WNDPROC pfnProc)
{
    static ATOM s_atom = 0;
    if (s_atom == 0)
    {
        WNDCLASSA wc = {};
        wc.style = CS_DROPSHADOW;
        wc.lpfnWndProc = pfnProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = kClassName;
        s_atom = ::RegisterClassA(&wc);
    }
    return s_atom;
}
} // namespace

CMyXTColorPopup::CMyXTColorPopup(BOOL bAutoDelete, int /*nReserved*/)
    : m_hWnd(NULL), m_hParent(NULL), m_bAutoDelete(bAutoDelete), m_bDone(FALSE), m_nCount(0), m_pColors(NULL),
      m_clrCurrent(0), m_lExtra(0)
{
}

CMyXTColorPopup::~CMyXTColorPopup()
{
    if (m_hWnd != NULL)
    {
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
    delete[] m_pColors;
}

BOOL CMyXTColorPopup::Create(const RECT& rcScreen, HWND hParent, int nCount, const COLORREF* pColors,
                             COLORREF clrCurrent, LPARAM lExtra)
{
    if (m_hWnd != NULL || pColors == NULL || nCount <= 0 || nCount > kMaxColors || !RegisterPopupClass(WndProc))
        return FALSE;
    m_pColors = new (std::nothrow) COLORREF[nCount];
    if (m_pColors == NULL)
        return FALSE;
    memcpy(m_pColors, pColors, nCount * sizeof(COLORREF));
    m_nCount = nCount;
    m_clrCurrent = clrCurrent;
    m_lExtra = lExtra;
    m_hParent = hParent;
    const int nRows = (nCount + Columns - 1) / Columns;
    const int cx = 2 * Margin + Columns * CellSize + 2;
    const int cy = 2 * Margin + nRows * CellSize + 2;
    HWND hWnd = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_BORDER,
                                  rcScreen.left, rcScreen.bottom, cx, cy, hParent, NULL, ::GetModuleHandleA(NULL),
                                  this);
    if (hWnd == NULL)
        return FALSE;
    ::ShowWindow(hWnd, SW_SHOWNA);
    ::SetFocus(hWnd);
    return TRUE;
}

RECT CMyXTColorPopup::GetCellRect(int nIndex) const
{
    RECT rc = {Margin + (nIndex % Columns) * CellSize, Margin + (nIndex / Columns) * CellSize, 0, 0};
    rc.right = rc.left + CellSize;
    rc.bottom = rc.top + CellSize;
    return rc;
}

int CMyXTColorPopup::HitTest(POINT pt) const
{
    for (int i = 0; i < m_nCount; ++i)
    {
        RECT rc = GetCellRect(i);
        if (::PtInRect(&rc, pt))
            return i;
    }
    return -1;
}

void CMyXTColorPopup::Paint(HDC hdc)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        RECT rc = GetCellRect(i);
        if (m_pColors[i] == m_clrCurrent)
            ::FrameRect(hdc, &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        ::InflateRect(&rc, -2, -2);
        ::DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        HBRUSH hbr = ::CreateSolidBrush(m_pColors[i]);
        ::FillRect(hdc, &rc, hbr);
        ::DeleteObject(hbr);
    }
}

void CMyXTColorPopup::Finish(BOOL bChosen, COLORREF clr)
{
    if (m_bDone)
        return;
    m_bDone = TRUE;
    if (m_hParent != NULL)
        ::PostMessageA(m_hParent, bChosen ? OVUI_COLOR_CHOSEN : OVUI_COLOR_CANCELLED, bChosen ? (WPARAM)clr : 0, m_lExtra);
    if (m_hWnd != NULL)
        ::DestroyWindow(m_hWnd);
}

LRESULT CMyXTColorPopup::OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        Paint(hdc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint((HDC)wParam);
        return 0;
    case WM_LBUTTONUP:
    {
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        int n = HitTest(pt);
        if (n >= 0)
            Finish(TRUE, m_pColors[n]);
        else
            Finish(FALSE, 0);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            Finish(FALSE, 0);
        return 0;
    case WM_KILLFOCUS:
        Finish(FALSE, 0);
        return 0;
    case WM_NCDESTROY:
    {
        LRESULT lr = ::DefWindowProcA(m_hWnd, uMsg, wParam, lParam);
        m_hWnd = NULL;
        if (m_bAutoDelete)
            delete this;
        return lr;
    }
    }
    return ::DefWindowProcA(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK CMyXTColorPopup::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CMyXTColorPopup* pThis = NULL;
    if (uMsg == WM_NCCREATE)
    {
        pThis = static_cast<CMyXTColorPopup*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        pThis->m_hWnd = hWnd;
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)pThis);
    }
    else
        pThis = reinterpret_cast<CMyXTColorPopup*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pThis == NULL)
        return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return pThis->OnMessage(uMsg, wParam, lParam);
}
