/*
 * Builds HTML text by plain string work: WrapHtml adds no body tag of its own, and
 * FillFontSizeMarkers replaces every size marker in a copy of the style sheet.
 */
#include "HtmlPage.h"

#include "FontMgr.h"

CString WrapHtml(const CString& strHead, const CString& strBody)
{
    return "<html><head>" + strHead + "</head>" + strBody + "</html>";
}

CString FillFontSizeMarkers(const CString& strStyleSheet, int nSize)
{
    CString strText(strStyleSheet), s;
    s.Format("%d", CFontMgr::StepSize(nSize, -1));
    strText.Replace("[FONTSIZE_SMALL]", s);
    s.Format("%d", nSize);
    strText.Replace("[FONTSIZE_NORMAL]", s);
    s.Format("%d", CFontMgr::StepSize(nSize, 1));
    strText.Replace("[FONTSIZE_LARGE]", s);
    return strText;
}
