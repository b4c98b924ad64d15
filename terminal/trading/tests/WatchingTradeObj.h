#pragma once
// A scripted trading object that notes, for every request with its values and texts, whether
// each watched window (a view's buttons) was enabled while the request was in.
#include <KRProxy2.h>

#include <vector>

class CWatchingTradeObj : public CKRTradeStandIn
{
public:
    int OnQueryTexts(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_QUERY_TEXTS& texts,
                     const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer) override
    {
        for (HWND h : watched)
            states.push_back(::IsWindowEnabled(h) != FALSE);
        return CKRTradeStandIn::OnQueryTexts(nQuery, nValue1, nValue2, nValue3, texts, block, answer);
    }
    std::vector<HWND> watched;
    std::vector<bool> states;
};
