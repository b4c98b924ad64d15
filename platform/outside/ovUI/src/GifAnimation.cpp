/*
 * Decodes a GIF through GDI+ into one GDI bitmap per frame and plays the frames in a child window.
 * Loading fills m_frames and m_size, and painting just blits the bitmap at m_nFrame. Playback is a
 * loop: the timer message calls Step, which advances the frame, invalidates the window and rearms
 * the timer with that frame's own delay. The bitmaps are raw handles owned by m_frames, so Clear
 * has to run before the vector is refilled or dropped.
 */
#include "GifAnimation.h"

#include <objidl.h>
#include <gdiplus.h>

namespace {

const UINT_PTR kTimerId = 1;
const UINT kDefaultDelay = 100;

// Starts GDI+ on first use. A failed start leaves the flag FALSE, so the next load tries again.
BOOL StartGdiplus()
{
    static ULONG_PTR s_token = 0;
    static BOOL s_bStarted = FALSE;
    if (!s_bStarted)
    {
        Gdiplus::GdiplusStartupInput input;
        s_bStarted = Gdiplus::GdiplusStartup(&s_token, &input, NULL) == Gdiplus::Ok;
    }
    return s_bStarted;
}

} // namespace

BEGIN_MESSAGE_MAP(CGifAnimation, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGifAnimation::CGifAnimation() : m_size(0, 0), m_nFrame(0), m_bPlaying(FALSE)
{
}

CGifAnimation::~CGifAnimation()
{
    // The window goes first, so OnDestroy stops the timer while the frames still exist.
    DestroyWindow();
    Clear();
}

void CGifAnimation::Clear()
{
    for (Frame& f : m_frames)
        ::DeleteObject(f.hBitmap);
    m_frames.clear();
    m_size = CSize(0, 0);
    m_nFrame = 0;
}

BOOL CGifAnimation::Load(HMODULE hModule, LPCTSTR pszType, UINT nID)
{
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(nID), pszType);
    if (hRes == NULL)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hModule, hRes);
    const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
    return pData != NULL && LoadFromMemory(pData, ::SizeofResource(hModule, hRes));
}

// Old frames are dropped before the new data is examined, so a failed load leaves the object
// empty.
BOOL CGifAnimation::LoadFromMemory(const void* pData, DWORD dwSize)
{
    Clear();
    if (pData == NULL || dwSize == 0 || !StartGdiplus())
        return FALSE;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, dwSize);
    if (hCopy == NULL)
        return FALSE;
    memcpy(::GlobalLock(hCopy), pData, dwSize);
    ::GlobalUnlock(hCopy);
    IStream* pStream = NULL;
    // TRUE makes the stream own hCopy, and its last Release frees the block. If creation fails,
    // the block still belongs to this method.
    if (FAILED(::CreateStreamOnHGlobal(hCopy, TRUE, &pStream)))
    {
        ::GlobalFree(hCopy);
        return FALSE;
    }
    {
        // The enclosing braces destroy the bitmap before the stream is released, because GDI+ may
        // read from the stream as long as the bitmap lives.
        Gdiplus::Bitmap picture(pStream);
        if (picture.GetLastStatus() == Gdiplus::Ok && picture.GetWidth() > 0)
        {
            m_size = CSize((int)picture.GetWidth(), (int)picture.GetHeight());
            GUID dimension = Gdiplus::FrameDimensionTime;
            UINT nFrames = picture.GetFrameCount(&dimension);
            if (nFrames == 0)
                nFrames = 1;
            std::vector<UINT> delays(nFrames, kDefaultDelay);
            const UINT nPropSize = picture.GetPropertyItemSize(PropertyTagFrameDelay);
            if (nPropSize > 0)
            {
                // The item is larger than its struct: value points to data inside this same
                // buffer, which must outlive the loop below.
                std::vector<BYTE> buffer(nPropSize);
                Gdiplus::PropertyItem* pItem = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
                if (picture.GetPropertyItem(PropertyTagFrameDelay, nPropSize, pItem) == Gdiplus::Ok)
                {
                    const UINT* pValues = static_cast<const UINT*>(pItem->value);
                    // GIF delays are in hundredths of a second, so 5 becomes 50 ms. A delay of 0,
                    // or a frame beyond the table, gets kDefaultDelay.
                    for (UINT i = 0; i < nFrames && i < pItem->length / sizeof(UINT); i++)
                        delays[i] = pValues[i] > 0 ? pValues[i] * 10 : kDefaultDelay;
                }
            }
            for (UINT i = 0; i < nFrames; i++)
            {
                if (nFrames > 1)
                    picture.SelectActiveFrame(&dimension, i);
                HBITMAP hBitmap = NULL;
                // Transparent pixels come out white. A frame that fails to convert is skipped, and
                // its delay with it, so bitmap and delay stay paired.
                if (picture.GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &hBitmap) == Gdiplus::Ok)
                    m_frames.push_back({hBitmap, delays[i]});
            }
        }
    }
    pStream->Release();
    if (m_frames.empty())
    {
        Clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CGifAnimation::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return CWnd::Create(NULL, "", dwStyle | WS_CHILD, rect, pParent, nID);
}

BOOL CGifAnimation::LoadAnimatedGif(const void* pData, DWORD dwSize)
{
    Stop();
    if (!LoadFromMemory(pData, dwSize))
        return FALSE;
    if (m_hWnd != NULL)
        Invalidate();
    if (m_frames.size() > 1)
        Play();
    return TRUE;
}

void CGifAnimation::SetBKColor(COLORREF clr)
{
    m_clrBack = clr;
    if (m_hWnd != NULL)
        Invalidate();
}

void CGifAnimation::RemoveAll()
{
    Stop();
    Clear();
    if (m_hWnd != NULL)
        Invalidate();
}

CPoint CGifAnimation::GetPictureOrigin(const CSize& client) const
{
    if (m_clrBack == CLR_INVALID)
        return CPoint(0, 0);
    // Centres the picture: a client width of 100 and a picture width of 60 give x = 20. A width of
    // 140 gives -20, which crops both sides equally.
    return CPoint((client.cx - m_size.cx) / 2, (client.cy - m_size.cy) / 2);
}

BOOL CGifAnimation::Play()
{
    if (m_frames.empty())
        return FALSE;
    m_bPlaying = TRUE;
    if (m_hWnd != NULL)
        SetTimer(kTimerId, m_frames[m_nFrame].nDelay, NULL);
    return TRUE;
}

void CGifAnimation::Stop()
{
    m_bPlaying = FALSE;
    if (m_hWnd != NULL)
        KillTimer(kTimerId);
}

void CGifAnimation::Step()
{
    if (m_frames.empty())
        return;
    m_nFrame = (m_nFrame + 1) % (int)m_frames.size();
    if (m_hWnd != NULL)
    {
        Invalidate(FALSE);
        // Setting the same timer id again replaces the running timer, so the interval follows the
        // new frame.
        if (m_bPlaying)
            SetTimer(kTimerId, m_frames[m_nFrame].nDelay, NULL);
    }
}

void CGifAnimation::DrawFrame(HDC hDC, int x, int y) const
{
    if (m_frames.empty())
        return;
    HDC hMem = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, m_frames[m_nFrame].hBitmap);
    ::BitBlt(hDC, x, y, m_size.cx, m_size.cy, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
}

void CGifAnimation::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (m_clrBack != CLR_INVALID)
    {
        HBRUSH hBrush = ::CreateSolidBrush(m_clrBack);
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    const CPoint pt = GetPictureOrigin(CSize(rc.right, rc.bottom));
    DrawFrame(hDC, pt.x, pt.y);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CGifAnimation::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done to avoid flicker; OnPaint fills the background itself when a colour
    // is set.
    return TRUE;
}

void CGifAnimation::OnTimer(UINT_PTR nIDEvent)
{
    // A timer message already queued can still arrive after KillTimer; the flag makes it harmless.
    if (nIDEvent == kTimerId && m_bPlaying)
        Step();
}

void CGifAnimation::OnDestroy()
{
    Stop();
    CWnd::OnDestroy();
}
