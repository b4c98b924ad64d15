/*
 * Builds the STYLE block for news pages from two colours, a font face and a pixel size, using the
 * same declarations for BODY and TABLE.
 */
#include "NewsStyleSheet.h"

namespace {

CString HexColour(COLORREF cr)
{
    CString s;
    // RGB(255, 128, 0) comes out as "#ff8000"; the padding to two digits keeps the length fixed.
    s.Format("#%02x%02x%02x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return s;
}

CString StyleBlock(COLORREF crBack, COLORREF crText, LPCSTR pszFace, int nSizePx)
{
    CString s;
    s.Format("BACKGROUND: %s;\nCOLOR: %s;\nFONT-FAMILY: %s;\nFONT-SIZE: %ipx;\n",
             (LPCSTR)HexColour(crBack), (LPCSTR)HexColour(crText), pszFace ? pszFace : "", nSizePx);
    s += "     FONT-WEIGHT: normal;\n     LETTER-SPACING: 1px;\n      LINE-HEIGHT: 140%;\n     }\n     ";
    return s;
}

} // namespace

CString BuildNewsStyleSheet(COLORREF crBack, COLORREF crText, LPCSTR pszFace, int nSizePx)
{
    const CString block = StyleBlock(crBack, crText, pszFace, nSizePx);
    CString s = "<STYLE type=\"text/css\">\n ";
    s += "<!--BODY{\n ";
    s += block;
    s += "<!--TABLE{\n";
    s += block;
    s += "--></STYLE>\n";
    return s;
}
