#include "TradeMenuButton.h"

namespace {
const UINT kTradeMenuCommand = 6599;
}

IMPLEMENT_DYNCREATE(CTradeMenuButton, CXTButton)

BEGIN_MESSAGE_MAP(CTradeMenuButton, CXTButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CTradeMenuButton::OnClicked()
{
    // To the frame it stands in, else to its parent window.
    CWnd* pTarget = GetParentFrame();
    if (pTarget == NULL)
        pTarget = GetParent();
    if (pTarget != NULL)
        pTarget->PostMessage(WM_COMMAND, kTradeMenuCommand, 0);
}
