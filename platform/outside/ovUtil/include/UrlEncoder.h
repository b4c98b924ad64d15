#pragma once
// CUrlEncoder: percent-encoding of a query value (every byte but letters, digits and "-_.~").
#include <afx.h>

class CUrlEncoder
{
public:
    // A new zero-terminated buffer (Free) with the escaped text; null for a null text or when
    // memory runs out.
    static char* Encode(LPCSTR pszText);
    static void Free(char* p);
};
