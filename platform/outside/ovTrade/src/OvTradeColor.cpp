// COvTradeColor: the colour table of the trading windows.
#include "ovTrade.h"

void COvTradeColor::SetColor(LPCSTR pszText)
{
    m_strText = pszText != NULL ? pszText : "";
}
