// Pages of the HTML windows: a head and a body wrapped into one page, and the colour scheme's
// style sheet with its font-size markers filled in.
#pragma once

#include <afxwin.h>

// "<html><head>" head "</head>" body "</html>".
CString WrapHtml(const CString& strHead, const CString& strBody);
// The style sheet with "[FONTSIZE_SMALL]", "[FONTSIZE_NORMAL]" and "[FONTSIZE_LARGE]" replaced by
// the sizes one step down, the size and one step up on the font-size ladder.
CString FillFontSizeMarkers(const CString& strStyleSheet, int nSize);
