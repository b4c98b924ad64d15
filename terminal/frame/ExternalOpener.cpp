/*
 * Passes addresses of the schemes SchemeOHttp and SchemeOHttps to a replaceable browser function
 * and refuses all others.
 */
#include "ExternalOpener.h"

#include "PageLink.h"
#include "Utility.h"
#include "AppGlobals.h"

namespace {
PFN_OPEN_BROWSER s_pfnBrowser = &OpenInBrowser;
}

void SetExternalBrowser(PFN_OPEN_BROWSER pfn)
{
    // Null restores the default, so the pointer can be called without a test.
    s_pfnBrowser = pfn != NULL ? pfn : &OpenInBrowser;
}

BOOL OpenExternalAddress(LPCTSTR pszAddress)
{
    CPageLink link;
    if (!link.Parse(pszAddress))
        return FALSE;
    int nScheme = link.GetScheme();
    if (nScheme != CPageLink::SchemeOHttp && nScheme != CPageLink::SchemeOHttps)
        return FALSE;
    // The browser receives an address rebuilt from the parsed parts.
    CString strUrl = CPageLink::Format(nScheme, link.GetLocation(), link.GetQuery());
    if (strUrl.IsEmpty())
        return FALSE;
    return s_pfnBrowser(strUrl, NULL, LoadAppString(57344));
}
