/*
 * Shows a picture as a top-most window, with a text drawn over it and, if enabled, an animated
 * bar. CreateSplash loads the picture, creates the window, then prepares the palette and the
 * shape; OnCreate runs inside that call and starts the bar and the timers, so the options they
 * depend on must be set before it. The window ends through an allowed WM_CLOSE or the time-out,
 * and OnDestroy then ends the message loop of its thread.
 */
#include "SplashWnd.h"

#include "BitmapRegion.h"

#include <vector>

namespace {
const UINT_PTR kTimeoutTimer = 1;
const UINT_PTR kMinimizeTimer = 2;
const UINT kDefaultTimeoutMs = 600000;
}

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd()
    : m_hOwner(NULL), m_bAllowClose(FALSE), m_hBitmap(NULL), m_cx(0), m_cy(0), m_hPalette(NULL),
      m_nBitmapId(0), m_crKey(0xFFFFFF), m_hIcon(NULL), m_strText("TL2005"), m_rcText(10, 280, 160, 310),
      m_crText(0xFF0000), m_nTextFormat(0x14), m_bProgress(FALSE), m_pProgress(NULL), m_pfnTimeout(NULL),
      m_nTimeoutMs(kDefaultTimeoutMs), m_nMinimizeAfter(0)
{
    LOGFONT lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfWeight = 500;
    lf.lfQuality = ANTIALIASED_QUALITY;
    m_font.CreateFontIndirect(&lf);
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
}

CSplashWnd::~CSplashWnd()
{
    // The bar goes before its parent window and the window before its owner. The picture and
    // palette come last because painting uses them.
    RemoveProgress();
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_hOwner != NULL)
        ::DestroyWindow(m_hOwner);
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    if (m_hPalette != NULL)
        ::DeleteObject(m_hPalette);
}

void CSplashWnd::SetBitmap(UINT nResourceId, COLORREF crKey)
{
    m_nBitmapId = nResourceId;
    m_crKey = crKey;
}

void CSplashWnd::SetText(LPCTSTR pszText)
{
    m_strText = pszText != NULL ? pszText : "";
    if (m_hWnd != NULL)
        InvalidateRect(&m_rcText, FALSE);
}

void CSplashWnd::SetTextRect(const CRect& rc)
{
    // Both the old and the new rectangle are invalidated, so the text disappears from its former
    // place.
    if (m_hWnd != NULL)
        InvalidateRect(&m_rcText, FALSE);
    m_rcText = rc;
    if (m_hWnd != NULL)
        InvalidateRect(&m_rcText, FALSE);
}

void CSplashWnd::SetTextColor(COLORREF cr)
{
    m_crText = cr;
    if (m_hWnd != NULL)
        InvalidateRect(&m_rcText, FALSE);
}

BOOL CSplashWnd::CreateSplash()
{
    // A DIB section keeps its colour table, which GetDIBColorTable reads further down.
    m_hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nBitmapId), IMAGE_BITMAP, 0, 0,
                                      LR_CREATEDIBSECTION);
    if (m_hBitmap == NULL)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectA(m_hBitmap, sizeof(bm), &bm);
    m_cx = bm.bmWidth;
    m_cy = bm.bmHeight;
    // When minimising is asked for, m_hOwner stays NULL and the splash has a task bar button of
    // its own.
    if (m_nMinimizeAfter < 1)
    {
        // a hidden owner keeps the splash off the task bar
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = m_hIcon;
        wc.lpszClassName = "OvkSplashOwner";
        ::RegisterClassA(&wc);
        m_hOwner = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL, wc.hInstance, NULL);
    }
    // OnCreate runs before this call returns, with the size already taken from the picture.
    if (!CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, m_hIcon), m_strText,
                  WS_POPUP | WS_VISIBLE, CRect(0, 0, m_cx, m_cy), CWnd::FromHandle(m_hOwner), 0))
        return FALSE;
    // Pictures above 8 bits per pixel have no colour table to copy and take the halftone palette.
    // Others, or a failed halftone palette, go through the table below.
    m_hPalette = bm.bmBitsPixel > 8 ? ::CreateHalftonePalette(NULL) : NULL;
    if (m_hPalette == NULL)
    {
        // a 256-entry palette of the picture's colour table
        HDC hMem = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hMem, m_hBitmap);
        RGBQUAD table[256] = {};
        UINT n = ::GetDIBColorTable(hMem, 0, 256, table);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        // The buffer is zeroed and has room for 256 entries. If no colours were read, the count of
        // 1 yields a single black entry, since a palette cannot have zero entries.
        std::vector<BYTE> buf(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
        LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buf.data());
        pLog->palVersion = 0x300;
        pLog->palNumEntries = (WORD)(n > 0 ? n : 1);
        for (UINT i = 0; i < n; i++)
            pLog->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
        m_hPalette = ::CreatePalette(pLog);
    }
    // White as the key colour means no shaping, and the window stays rectangular.
    if (m_crKey != 0xFFFFFF)
    {
        // Once SetWindowRgn succeeds the system owns the region, so it must not be deleted here.
        HRGN hRgn = CreateRegionFromBitmap(this, m_hBitmap, m_crKey);
        if (hRgn != NULL)
            ::SetWindowRgn(m_hWnd, hRgn, TRUE);
    }
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    // The time-out timer belongs to this branch: without the progress bar, neither the time-out
    // action nor the exit in OnTimer is reached.
    if (m_bProgress)
    {
        CRect rc;
        GetClientRect(&rc);
        m_pProgress = new ProgressCtrlEx(20);
        // In a client area of 400 x 300 the bar takes (36, 280, 364, 290).
        if (m_pProgress->Create(CRect(rc.left + 36, rc.bottom - 20, rc.right - 36, rc.bottom - 10), this,
                                ID_SPLASH_PROGRESS))
        {
            m_pProgress->SendMessage(PCX_SETINTERVAL, 120);
            m_pProgress->SendMessage(PCX_SETRANGE, (WPARAM)-100, 100);
            // The control begins in mode 1, the mode StartAnimation requires, so it can be started
            // without PCX_SETMODE.
            m_pProgress->SendMessage(PCX_START);
        }
        SetTimer(kTimeoutTimer, m_nTimeoutMs, NULL);
    }
    if (m_nMinimizeAfter > 0)
    {
        SetWindowText(m_strText);
        SetTimer(kMinimizeTimer, (UINT)m_nMinimizeAfter * 1000, NULL);
    }
    return 0;
}

// Reached from the timer, close, destroy and the destructor; clearing the pointer makes later
// calls return at once. The object is deleted here because its PostNcDestroy does nothing.
void CSplashWnd::RemoveProgress()
{
    if (m_pProgress == NULL)
        return;
    m_pProgress->SendMessage(PCX_STOP);
    if (m_pProgress->GetSafeHwnd() != NULL)
        m_pProgress->DestroyWindow();
    delete m_pProgress;
    m_pProgress = NULL;
}

void CSplashWnd::DrawSplash(HDC hDC)
{
    // The palette has to be selected and realized before the picture is copied, so that its
    // colours map correctly on a palette display.
    HPALETTE hOldPal = m_hPalette != NULL ? ::SelectPalette(hDC, m_hPalette, FALSE) : NULL;
    if (m_hPalette != NULL)
        ::RealizePalette(hDC);
    HDC hMem = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, m_hBitmap);
    ::BitBlt(hDC, 0, 0, m_cx, m_cy, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    HGDIOBJ hOldFont = ::SelectObject(hDC, m_font.GetSafeHandle());
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, m_crText);
    CRect rc = m_rcText;
    ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rc, m_nTextFormat);
    ::SelectObject(hDC, hOldFont);
    if (hOldPal != NULL)
        ::SelectPalette(hDC, hOldPal, FALSE);
}

void CSplashWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    // A minimised splash shows just its icon, centred in the client area.
    if (IsIconic())
    {
        CRect rc;
        GetClientRect(&rc);
        int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
        ::DrawIcon(hDC, (rc.Width() - cx + 1) / 2, (rc.Height() - cy + 1) / 2, m_hIcon);
    }
    else
        DrawSplash(hDC);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CSplashWnd::OnEraseBkgnd(CDC*)
{
    // The picture covers the whole client area, so erasing would only add flicker.
    return TRUE;
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimeoutTimer)
    {
        // The timer is stopped first, because an action that runs its own message loop could
        // otherwise be entered again by the next tick.
        KillTimer(kTimeoutTimer);
        RemoveProgress();
        if (m_pfnTimeout != NULL)
        {
            m_pfnTimeout();
            // the action let the program go on: the splash thread ends
            DestroyWindow();
        }
        else
        {
            // With no action set, the time-out ends the whole process and not just the splash.
            DestroyWindow();
            ::ExitProcess(0xFFFFFFFF);
        }
        return;
    }
    if (nIDEvent == kMinimizeTimer)
    {
        KillTimer(kMinimizeTimer);
        ShowWindow(SW_MINIMIZE);
    }
}

void CSplashWnd::OnClose()
{
    KillTimer(kTimeoutTimer);
    KillTimer(kMinimizeTimer);
    RemoveProgress();
    // Timers and bar are gone after any WM_CLOSE, but the window itself goes only when closing was
    // allowed.
    if (m_bAllowClose)
        DestroyWindow();
}

void CSplashWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of the command itself, so they are masked off before
    // comparing. CSplashThread::Close is not affected, as it sends WM_CLOSE directly.
    UINT nCmd = nID & 0xFFF0;
    if (nCmd == SC_CLOSE || nCmd == SC_RESTORE)
        return;
    CWnd::OnSysCommand(nID, lParam);
}

void CSplashWnd::OnDestroy()
{
    // A parent gets WM_DESTROY before its children are destroyed, so the bar can still be stopped
    // and removed in order.
    RemoveProgress();
    CWnd::OnDestroy();
    ::PostQuitMessage(0);
}
