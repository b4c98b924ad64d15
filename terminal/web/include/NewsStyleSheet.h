#pragma once

#include <afxwin.h>

// The style sheet of every news page: body and tables in the scheme's background and text
// colours, the given face and size in pixels. Colours are written #RRGGBB.
CString BuildNewsStyleSheet(COLORREF crBack, COLORREF crText, LPCSTR pszFace, int nSizePx);
