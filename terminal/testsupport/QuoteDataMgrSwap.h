// Gives a test's quote-data manager to the code under test through the program's own setter,
// and hands back the one that was set so the test can restore it.
#pragma once

#include "QuoteDataMgr.h"

inline CQuoteDataMgr* SwapQuoteDataMgr(CQuoteDataMgr* pMgr)
{
    CQuoteDataMgr* pOld = GetQuoteDataMgr();
    SetQuoteDataMgr(NULL);
    SetQuoteDataMgr(pMgr);
    return pOld;
}
