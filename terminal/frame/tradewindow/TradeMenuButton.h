#pragma once
// CTradeMenuButton: the trade menu's bitmap button on the menu bar; a click is command 6599 of
// its frame.
#include <XTButton.h>

class CTradeMenuButton : public CXTButton
{
    DECLARE_DYNCREATE(CTradeMenuButton)
public:
    CTradeMenuButton() = default;

protected:
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()
};
