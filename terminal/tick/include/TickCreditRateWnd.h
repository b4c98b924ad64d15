// CTickCreditRateWnd: sub-window 7 of the Hong Kong page, the stock's credit ratings
// one at a time. So far its frame: the scheme background and the border.
#pragma once

#include "TickNoToolChildWnd.h"

class CTickCreditRateWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickCreditRateWnd)
public:
    CTickCreditRateWnd();
    ~CTickCreditRateWnd() override;

    // The scheme background and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
};
