// The one-line quote of the Hong Kong module view's header windows: name, last price, change and
// "(change %)" of a stock, each in its colour, left to right.
#pragma once

#include <afxwin.h>

class CStockKey;
class CTickChildWnd;

// Fields 2, 48, 78 and 79 of the key from the left of the rectangle narrowed by 3 on both sides:
// the name in the symbol's colour and the text font, the others in the field-colour rule and the
// digit font, "--" without a value, each 15 pixels after the last. The change in percent is left
// out whole when it does not fit. Nothing without the window's settings, scheme or a key.
void DrawHKQuoteLine(CTickChildWnd* pWnd, CDC* pDC, CStockKey* pKey, const CRect& rcClient);
