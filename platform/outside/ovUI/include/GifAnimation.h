#pragma once
// CGifAnimation: a child window that plays an animated GIF picture from a resource, one frame
// per timer tick (the picture's own frame delays, 100 ms where it gives none).
#include <afxwin.h>
#include <vector>

class CGifAnimation : public CWnd
{
public:
    CGifAnimation();
    ~CGifAnimation() override;

    // Reads the picture from a resource of the given type and id; FALSE when it is missing or
    // not a picture.
    BOOL Load(HMODULE hModule, LPCTSTR pszType, UINT nID);
    // Reads the picture from bytes in memory.
    BOOL LoadFromMemory(const void* pData, DWORD dwSize);
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    // The picture from bytes (LoadFromMemory), shown centred on the background colour and played.
    BOOL LoadAnimatedGif(const void* pData, DWORD dwSize);
    // The colour around the picture (none: the picture at the top left, nothing else painted).
    void SetBKColor(COLORREF clr);
    COLORREF GetBKColor() const { return m_clrBack; }
    // Stops and drops the picture.
    void RemoveAll();
    // The picture's top-left corner in a client area of that size.
    CPoint GetPictureOrigin(const CSize& client) const;

    // The picture's size (0 by 0 before a picture is loaded).
    CSize GetSize() const { return m_size; }
    int GetFrameCount() const { return (int)m_frames.size(); }
    int GetCurrentFrame() const { return m_nFrame; }
    BOOL IsPlaying() const { return m_bPlaying; }
    BOOL Play();
    void Stop();
    // Shows the next frame (the timer's step).
    void Step();
    // Draws the current frame at a point.
    void DrawFrame(HDC hDC, int x, int y) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Clear();

    struct Frame
    {
        HBITMAP hBitmap;
        UINT nDelay;
    };
    std::vector<Frame> m_frames;
    CSize m_size;
    int m_nFrame;
    BOOL m_bPlaying;
    COLORREF m_clrBack = CLR_INVALID;
};
