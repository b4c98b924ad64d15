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
