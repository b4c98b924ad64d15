// CTickIndustryWnd: the left header window of the Hong Kong module view, the stock's
// industry peers one at a time. So far its frame: the scheme background and the border.
#pragma once

#include "TickNoToolChildWnd.h"

class CTickIndustryWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickIndustryWnd)
public:
    CTickIndustryWnd();
    ~CTickIndustryWnd() override;

    // The scheme background and the border.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
};
