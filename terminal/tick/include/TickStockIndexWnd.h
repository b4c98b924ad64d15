// CTickStockIndexWnd: the right header window of the Hong Kong module view, one market
// index line at a time. So far its frame: the scheme background and the border.
#pragma once

#include "TickNoToolChildWnd.h"

class CTickStockIndexWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickStockIndexWnd)
public:
    CTickStockIndexWnd();
    ~CTickStockIndexWnd() override;

    // The scheme background and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
};
