#pragma once
// CXTMemDC: a memory DC over a rectangle of a target DC. It starts filled with a colour; the
// picture drawn into it goes to the target in one copy when it is destroyed. Without a bitmap it
// draws straight into the target.
#include <afxwin.h>

class CXTMemDC : public CDC
{
public:
    CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrFill);
    ~CXTMemDC() override;

    BOOL IsBuffered() const { return m_bBuffered; }
    // Drops the picture: nothing is copied to the target.
    void Discard() { m_bDiscard = TRUE; }

private:
    CXTMemDC(const CXTMemDC&) = delete;
    CXTMemDC& operator=(const CXTMemDC&) = delete;

    CDC* m_pTarget;
    CRect m_rect;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap;
    BOOL m_bBuffered;
    BOOL m_bDiscard;
};
