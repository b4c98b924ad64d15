/*
 * Keeps one global resolver, not owned here, and asks it for a symbol's display text; on failure
 * the caller's string stays unchanged.
 */
#include "SymbolInputResolver.h"

namespace
{
ISymbolInputResolver* g_pResolver = NULL;
}

void SetSymbolInputResolver(ISymbolInputResolver* pResolver)
{
    g_pResolver = pResolver;
}

ISymbolInputResolver* GetSymbolInputResolver()
{
    return g_pResolver;
}

BOOL GetResolvedDisplayText(const CString& strID, CString& strText)
{
    CString strShown;
    if (strID.IsEmpty() || g_pResolver == NULL || !g_pResolver->GetDisplayText(strID, strShown))
        return FALSE;
    strText = strShown;
    return TRUE;
}
