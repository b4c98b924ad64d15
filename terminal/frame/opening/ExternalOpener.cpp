/*
 * Opens an address in the browser only when it parses to the OHTTP or OHTTPS scheme; TRUE means
 * the scheme matched, even if the formatted address is empty.
 */
#include "ExternalOpener.h"

#include "PageLink.h"
#include "Utility.h"
#include "AppGlobals.h"

BOOL OpenExternalAddress(LPCTSTR pszAddress)
{
    CPageLink link;
    if (pszAddress == NULL || !link.Parse(pszAddress))
        return FALSE;
    const int nScheme = link.GetScheme();
    if (nScheme != CPageLink::SchemeOHttp && nScheme != CPageLink::SchemeOHttps)
        return FALSE;
    const CString strUrl = CPageLink::Format(nScheme, link.GetLocation(), link.GetQuery());
    if (!strUrl.IsEmpty())
        OpenInBrowserTarget(strUrl, NULL, LoadAppString(57344), link.GetQualifier());
    return TRUE;
}
