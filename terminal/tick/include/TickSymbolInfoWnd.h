// CTickSymbolInfoWnd: sub-window 2 of the Hong Kong page, short texts from the
// stock's fixed pages. So far its frame: the scheme background and the border.
#pragma once

#include "TickNoToolChildWnd.h"

class CTickSymbolInfoWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickSymbolInfoWnd)
public:
    CTickSymbolInfoWnd();
    ~CTickSymbolInfoWnd() override;

    // The scheme background and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
};
