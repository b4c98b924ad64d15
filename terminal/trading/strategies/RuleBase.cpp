/*
 * Turns an option series and the current price of its underlying into strategy packs, one rule
 * class for each strategy. BuildDefaultPack puts the legs nearest the price into m_pack. ListPacks
 * walks the strikes, offers each combination to AddCandidate and marks the one equal to that
 * default. Both get their month lists from GetMarket and pick options through the strike lookups,
 * where a missing option is a null pointer that finally rejects the pack. SetSymbol has to come
 * first, because the market and the price are looked up by the symbol it stores.
 */
#include "RuleBase.h"

#include <StockMgr2.h>
#include <ovTrade.h>

#include <math.h>

#include <new>

IMPLEMENT_SERIAL(CRuleBase, CCmdTarget, 0)

CRuleBase::CRuleBase() = default;

CRuleBase::~CRuleBase()
{
    // Gives back the pool key taken by SetSymbol.
    if (!m_strSymbol.IsEmpty())
        StockMgr().DelPoolStockKey(m_strSymbol);
    m_pack.RemoveAll();
}

// The base answers FALSE to this and the next two methods; concrete rules override all three.
BOOL CRuleBase::UsesStrikeSpacing()
{
    return FALSE;
}

BOOL CRuleBase::BuildDefaultPack()
{
    return FALSE;
}

BOOL CRuleBase::ListPacks(int, CStrategyPackVector*)
{
    return FALSE;
}

// Swaps the pool registration from the old symbol to the new one, treating null as an empty
// symbol. m_pack is left alone, so it still holds legs of the old symbol until BuildDefaultPack
// runs again.
BOOL CRuleBase::SetSymbol(LPCSTR pszSymbol)
{
    if (!m_strSymbol.IsEmpty())
        StockMgr().DelPoolStockKey(m_strSymbol);
    m_strSymbol = pszSymbol != NULL ? pszSymbol : "";
    return StockMgr().AddPoolStockKey(m_strSymbol);
}

// Fills m with the month lists and fails when something the rule asked for is missing. The near
// month is always required; the far month and the future are checked only on request, so without
// NEED_FAR a successful call may still leave pF null. The price is not read here: BeginDefault
// sets it.
BOOL CRuleBase::GetMarket(Market& m, int nNeeds) const
{
    m = Market();
    m.pSeries = CTradeBar::arrOption.LookupFromTargetID(m_strSymbol);
    if (m.pSeries == NULL)
        return FALSE;
    CTypedPtrArray<CPtrArray, COptSymbolList*> lists;
    m.pSeries->GetMonthLists(lists);
    // Index 0 serves as the near month and index 1 as the far month.
    m.pN = lists.GetSize() > 0 ? lists[0] : NULL;
    m.pF = lists.GetSize() > 1 ? lists[1] : NULL;
    if (m.pN == NULL || m.pN->GetSize() == 0)
        return FALSE;
    if ((nNeeds & NEED_FAR) && (m.pF == NULL || m.pF->GetSize() == 0))
        return FALSE;
    if (nNeeds & NEED_FUTURES)
    {
        CStrikeMonth* pFutures = CTradeBar::arrFutures.LookupFromTargetID(FuturesTarget());
        if (pFutures == NULL || pFutures->GetList().GetSize() == 0)
            return FALSE;
        m.pFuture = pFutures->GetList()[0];
    }
    return TRUE;
}

BOOL CRuleBase::BeginDefault(Market& m, int nNeeds)
{
    // Cleared before the checks, so a failure leaves no legs from an earlier default behind.
    m_pack.RemoveAll();
    if (!GetMarket(m, nNeeds))
        return FALSE;
    CStockKey* pKey = StockMgr().GetPoolStockKey(m_strSymbol);
    if (pKey == NULL)
        return FALSE;
    m.S = StockMgr().GetPriceNow(pKey);
    return TRUE;
}

// Adds the legs that were found and succeeds only if their number is nLegs, where a doubled leg
// counts twice. With one leg of two missing the count is 1, the result is FALSE, and the leg found
// stays in m_pack.
BOOL CRuleBase::SetDefault(std::initializer_list<Leg> legs, int nLegs)
{
    for (const Leg& leg : legs)
    {
        if (leg.first != NULL)
            m_pack.AddLeg(leg.first, leg.second);
    }
    return m_pack.GetLegCount() == nLegs;
}

// Unlike SetDefault, this drops the whole candidate as soon as one leg is missing. Listings can
// therefore pass lookup results straight in, and strikes near the end of the list simply yield no
// pack.
void CRuleBase::AddCandidate(CStrategyPackVector* pOut, BOOL& bFound, std::initializer_list<Leg> legs)
{
    for (const Leg& leg : legs)
    {
        if (leg.first == NULL)
            return;
    }
    CStrategyPack* pPack = NULL;
    try
    {
        pPack = new CStrategyPack;
        for (const Leg& leg : legs)
            pPack->AddLeg(leg.first, leg.second);
        // Both assignments take the comparison's result, and the comparison stops after the first
        // match. If the third candidate equals the default, the first two get marker 0, the third
        // gets 1, and later ones keep the marker they were constructed with.
        if (!bFound)
            bFound = pPack->m_nMarker = (*pPack == m_pack) ? 1 : 0;
        // Until Add has succeeded the pack belongs to this method, which is why the handler
        // deletes it.
        pOut->Add(pPack);
    }
    catch (...)
    {
        // The candidate is skipped; the scan goes on.
        delete pPack;
    }
}

double CRuleBase::Strike(const CSymbolInfoFutOpt* p)
{
    return CStockMgr2::Str2Dbl(p->m_strStrike);
}

namespace {
BOOL IsKind(const CSymbolInfoFutOpt* p, BOOL bCall)
{
    // The negations reduce both flags to 0 or 1, so any non-zero BOOL counts as a call. Futures
    // and null entries match neither kind.
    return p != NULL && p->IsOption() && !p->IsCall() == !bCall;
}
} // namespace

// Returns the first match in list order, which is the nearest strike only if the list ascends by
// strike. With strikes 9900, 10000 and 10100 and a price of 10000, Above gives 10100, NotAbove
// 10000 and Below 9900.
CSymbolInfoFutOpt* CRuleBase::Above(const COptSymbolList* pList, BOOL bCall, double S)
{
    for (INT_PTR i = 0; pList != NULL && i < pList->GetSize(); ++i)
    {
        if (IsKind(pList->GetAt(i), bCall) && Strike(pList->GetAt(i)) > S)
            return pList->GetAt(i);
    }
    return NULL;
}

CSymbolInfoFutOpt* CRuleBase::NotAbove(const COptSymbolList* pList, BOOL bCall, double S)
{
    // Scans from the end so that the highest matching strike comes first; a null list starts at -1
    // and skips the loop.
    for (INT_PTR i = pList != NULL ? pList->GetSize() - 1 : -1; i >= 0; --i)
    {
        if (IsKind(pList->GetAt(i), bCall) && Strike(pList->GetAt(i)) <= S)
            return pList->GetAt(i);
    }
    return NULL;
}

CSymbolInfoFutOpt* CRuleBase::Below(const COptSymbolList* pList, BOOL bCall, double dStrike)
{
    for (INT_PTR i = pList != NULL ? pList->GetSize() - 1 : -1; i >= 0; --i)
    {
        // Strictly less, so an option never becomes its own lower neighbour when its strike is
        // passed in.
        if (IsKind(pList->GetAt(i), bCall) && Strike(pList->GetAt(i)) < dStrike)
            return pList->GetAt(i);
    }
    return NULL;
}

CSymbolInfoFutOpt* CRuleBase::SameStrike(const COptSymbolList* pList, const CSymbolInfoFutOpt* pAnchor, BOOL bCall,
                                         BOOL bOwnMonth)
{
    if (pList == NULL || pAnchor == NULL)
        return NULL;
    // Matches the strike as text. With bOwnMonth the anchor's year and month are passed too; rules
    // that pair two months pass FALSE, since the partner's month differs from the anchor's.
    return pList->GetOptSymbolInfo((LPCSTR)pAnchor->m_strStrike, bCall, bOwnMonth ? pAnchor->m_nYear : 0,
                                   bOwnMonth ? pAnchor->m_nMonth : 0);
}

CSymbolInfoFutOpt* CRuleBase::AtSpacing(const COptSymbolList* pList, const CSymbolInfoFutOpt* pAnchor, int nSpacing,
                                        BOOL bCall, BOOL bOwnMonth)
{
    if (pList == NULL || pAnchor == NULL)
        return NULL;
    // Looks up the strike numerically: an anchor at 10000 with spacing 100 asks for 10100.
    return pList->GetOptSymbolInfo(Strike(pAnchor) + nSpacing, bCall, bOwnMonth ? pAnchor->m_nYear : 0,
                                   bOwnMonth ? pAnchor->m_nMonth : 0);
}

// Collects the options of one kind in list order. A null list gives an empty result, and so a
// listing without candidates.
void CRuleBase::Anchors(const COptSymbolList* pList, BOOL bCall, CTypedPtrArray<CPtrArray, CSymbolInfoFutOpt*>& out)
{
    out.RemoveAll();
    for (INT_PTR i = 0; pList != NULL && i < pList->GetSize(); ++i)
    {
        if (IsKind(pList->GetAt(i), bCall))
            out.Add(pList->GetAt(i));
    }
}

// Finds the call and put that serve as the centre of the straddle-like defaults: the first two
// neighbours in the nearest-strike list with the same month and opposite kinds. It needs pSeries
// and the price, so BeginDefault must have succeeded. On failure both pointers are null.
BOOL CRuleBase::GetCentre(Market& m, CSymbolInfoFutOpt*& pCall, CSymbolInfoFutOpt*& pPut) const
{
    pCall = pPut = NULL;
    const COptSymbolList* pList = m.pSeries->GetNearestStrikeList(m.S);
    for (INT_PTR i = 0; pList != NULL && i + 1 < pList->GetSize(); ++i)
    {
        CSymbolInfoFutOpt* a = pList->GetAt(i);
        CSymbolInfoFutOpt* b = pList->GetAt(i + 1);
        if (a->m_nYear != b->m_nYear || a->m_nMonth != b->m_nMonth || !a->IsCall() == !b->IsCall())
            continue;
        // The pair may come in either order.
        pCall = a->IsCall() ? a : b;
        pPut = a->IsCall() ? b : a;
        return TRUE;
    }
    return FALSE;
}

// The rules. C> / C<= below: the call above S / not above S; P the same for puts.
#define IMPLEMENT_STRATEGY_RULE(name, spacing)    \
    IMPLEMENT_SERIAL(name, CRuleBase, 0)          \
    BOOL name::UsesStrikeSpacing() { return spacing; }

namespace {
const BOOL kCall = TRUE;
const BOOL kPut = FALSE;
// The actions for a bought and a sold leg. This S is unrelated to m.S, the price.
const int B = 'B';
const int S = 'S';
typedef CTypedPtrArray<CPtrArray, CSymbolInfoFutOpt*> CAnchors;
} // namespace

// One leg from each anchor of a kind: the single-option rules.
#define SINGLE_LIST(kind, action)                       \
    Market m;                                           \
    if (pOut == NULL || !GetMarket(m, 0))               \
        return FALSE;                                   \
    BuildDefaultPack();                                 \
    BOOL bFound = FALSE;                                \
    CAnchors xs;                                        \
    Anchors(m.pN, kind, xs);                            \
    for (INT_PTR i = 0; i < xs.GetSize(); ++i)          \
        AddCandidate(pOut, bFound, {{xs[i], action}});  \
    return TRUE;

// The frame of a listing: the market, the default, then each anchor X of the list and kind.
#define BEGIN_LIST(needs, list, kind)                   \
    Market m;                                           \
    if (pOut == NULL || !GetMarket(m, needs))           \
        return FALSE;                                   \
    BuildDefaultPack();                                 \
    BOOL bFound = FALSE;                                \
    CAnchors xs;                                        \
    Anchors(m.list, kind, xs);                          \
    for (INT_PTR i = 0; i < xs.GetSize(); ++i)          \
    {                                                   \
        CSymbolInfoFutOpt* X = xs[i];                   \
        (void)X;
// Closes the loop that BEGIN_LIST leaves open, so the two must be used in pairs. The result is
// TRUE even if no candidate was added.
#define END_LIST \
    }            \
    return TRUE;

// ---- bullish
IMPLEMENT_STRATEGY_RULE(CRule00, FALSE)
BOOL CRule00::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    // Buys the highest call not above the price. A price of 0 counts as failure.
    return SetDefault({{NotAbove(m.pN, kCall, m.S), B}}, 1) && m.S != 0;
}
// Single-leg listings ignore the spacing argument and offer each option of the kind in the near
// month.
BOOL CRule00::ListPacks(int, CStrategyPackVector* pOut) { SINGLE_LIST(kCall, B) }

IMPLEMENT_STRATEGY_RULE(CRule01, FALSE)
BOOL CRule01::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, 0) && SetDefault({{NotAbove(m.pN, kPut, m.S), S}}, 1);
}
BOOL CRule01::ListPacks(int, CStrategyPackVector* pOut) { SINGLE_LIST(kPut, S) }

IMPLEMENT_STRATEGY_RULE(CRule02, TRUE)
BOOL CRule02::BuildDefaultPack()
{
    Market m;
    // With a price of 10050 and strikes 100 apart, this sells the 10100 call and buys the 10000
    // call.
    return BeginDefault(m, 0) && SetDefault({{Above(m.pN, kCall, m.S), S}, {NotAbove(m.pN, kCall, m.S), B}}, 2);
}
BOOL CRule02::ListPacks(int d, CStrategyPackVector* pOut)
{
    // BEGIN_LIST rebuilds the default before scanning, because AddCandidate compares against
    // m_pack; its result is ignored, so a failed default does not stop the listing. X is the lower
    // strike here and in the other spaced listings that use this macro, since AtSpacing adds d: X
    // at 10000 with d of 100 pairs with 10100.
    BEGIN_LIST(0, pN, kCall)
    AddCandidate(pOut, bFound, {{AtSpacing(m.pN, X, d, kCall, TRUE), S}, {X, B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule03, TRUE)
BOOL CRule03::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, 0) && SetDefault({{NotAbove(m.pN, kPut, m.S), B}, {Above(m.pN, kPut, m.S), S}}, 2);
}
BOOL CRule03::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kPut)
    AddCandidate(pOut, bFound, {{X, B}, {AtSpacing(m.pN, X, d, kPut, TRUE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule04, FALSE)
BOOL CRule04::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    // The highest call not above S that has a put of its strike.
    for (INT_PTR i = m.pN->GetSize() - 1; i >= 0; --i)
    {
        CSymbolInfoFutOpt* c = m.pN->GetAt(i);
        if (!c->IsOption() || !c->IsCall() || Strike(c) > m.S)
            continue;
        // A call without a matching put is passed over and the scan goes on to the next lower
        // strike.
        if (CSymbolInfoFutOpt* p = SameStrike(m.pN, c, kPut, TRUE))
            return SetDefault({{c, B}, {p, S}}, 2);
    }
    return FALSE;
}
BOOL CRule04::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    AddCandidate(pOut, bFound, {{X, B}, {SameStrike(m.pN, X, kPut, TRUE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule05, TRUE)
BOOL CRule05::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    // The same call is bought twice against one sold. If none lies above the price, both copies
    // are null and the count falls short of 3.
    CSymbolInfoFutOpt* c = Above(m.pN, kCall, m.S);
    return SetDefault({{c, B}, {c, B}, {NotAbove(m.pN, kCall, m.S), S}}, 3);
}
BOOL CRule05::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    CSymbolInfoFutOpt* Y = AtSpacing(m.pN, X, d, kCall, TRUE);
    AddCandidate(pOut, bFound, {{Y, B}, {Y, B}, {X, S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule06, TRUE)
BOOL CRule06::BuildDefaultPack()
{
    Market m;
    // The far month supplies the lower, bought call and the near month the higher, sold one.
    return BeginDefault(m, NEED_FAR) &&
           SetDefault({{NotAbove(m.pF, kCall, m.S), B}, {Above(m.pN, kCall, m.S), S}}, 2);
}
BOOL CRule06::ListPacks(int d, CStrategyPackVector* pOut)
{
    // Anchors come from the month that holds the lower strike: the far list here, the near list in
    // CRule07, where the months change places.
    BEGIN_LIST(NEED_FAR, pF, kCall)
    AddCandidate(pOut, bFound, {{X, B}, {AtSpacing(m.pN, X, d, kCall, FALSE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule07, TRUE)
BOOL CRule07::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, NEED_FAR) &&
           SetDefault({{Above(m.pF, kCall, m.S), B}, {NotAbove(m.pN, kCall, m.S), S}}, 2);
}
BOOL CRule07::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pN, kCall)
    AddCandidate(pOut, bFound, {{X, S}, {AtSpacing(m.pF, X, d, kCall, FALSE), B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule08, TRUE)
BOOL CRule08::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, NEED_FAR))
        return FALSE;
    CSymbolInfoFutOpt* c = Above(m.pF, kCall, m.S);
    return SetDefault({{c, B}, {c, B}, {NotAbove(m.pN, kCall, m.S), S}}, 3);
}
BOOL CRule08::ListPacks(int d, CStrategyPackVector* pOut)
{
    // The anchor is the single sold call of the near month; Y, bought twice, is looked up in the
    // far month at X + d.
    BEGIN_LIST(NEED_FAR, pN, kCall)
    CSymbolInfoFutOpt* Y = AtSpacing(m.pF, X, d, kCall, FALSE);
    AddCandidate(pOut, bFound, {{Y, B}, {Y, B}, {X, S}});
    END_LIST
}

namespace {
// Scanning the far list (upward or downward) for the first option of the kind, above S or not,
// that has an option of its strike text and kind in the near list; the pair found.
BOOL FindTimePair(const COptSymbolList* pF, const COptSymbolList* pN, BOOL bCall, BOOL bUpAbove, double dS,
                  CSymbolInfoFutOpt*& pFar, CSymbolInfoFutOpt*& pNear)
{
    // Cleared first, so a failed search leaves both null; CRule32 relies on this.
    pFar = pNear = NULL;
    const INT_PTR n = pF->GetSize();
    for (INT_PTR j = 0; j < n; ++j)
    {
        // With a price of 10050 and strikes 100 apart, the upward scan tries 10100, 10200 and so
        // on, the downward scan 10000, 9900 and so on. A far strike missing from the near list is
        // skipped in favour of the next.
        CSymbolInfoFutOpt* f = pF->GetAt(bUpAbove ? j : n - 1 - j);
        if (!f->IsOption() || !f->IsCall() != !bCall)
            continue;
        const double k = CStockMgr2::Str2Dbl(f->m_strStrike);
        if (bUpAbove ? !(k > dS) : k > dS)
            continue;
        if (CSymbolInfoFutOpt* p = pN->GetOptSymbolInfo((LPCSTR)f->m_strStrike, bCall))
        {
            pFar = f;
            pNear = p;
            return TRUE;
        }
    }
    return FALSE;
}
} // namespace

IMPLEMENT_STRATEGY_RULE(CRule09, FALSE)
BOOL CRule09::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *cf, *cn;
    // The chain stops at the first failure, so cf and cn are read only after FindTimePair has set
    // them.
    return BeginDefault(m, NEED_FAR) && FindTimePair(m.pF, m.pN, kCall, TRUE, m.S, cf, cn) &&
           SetDefault({{cf, B}, {cn, S}}, 2);
}
BOOL CRule09::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pF, kCall)
    AddCandidate(pOut, bFound, {{X, B}, {SameStrike(m.pN, X, kCall, FALSE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule010, FALSE)
BOOL CRule010::BuildDefaultPack()
{
    Market m;
    // Buys the future and sells the first call above the price; without a listed future
    // BeginDefault already fails.
    return BeginDefault(m, NEED_FUTURES) && SetDefault({{m.pFuture, B}, {Above(m.pN, kCall, m.S), S}}, 2);
}
BOOL CRule010::ListPacks(int, CStrategyPackVector* pOut)
{
    // The future is the same in each candidate; only the sold call changes.
    BEGIN_LIST(NEED_FUTURES, pN, kCall)
    AddCandidate(pOut, bFound, {{m.pFuture, B}, {X, S}});
    END_LIST
}

// ---- bearish
IMPLEMENT_STRATEGY_RULE(CRule10, FALSE)
BOOL CRule10::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    // The price test matters here: at a price of 0, Above would accept the lowest put. The result
    // is then FALSE, though that put stays in m_pack.
    return SetDefault({{Above(m.pN, kPut, m.S), B}}, 1) && m.S != 0;
}
BOOL CRule10::ListPacks(int, CStrategyPackVector* pOut) { SINGLE_LIST(kPut, B) }

IMPLEMENT_STRATEGY_RULE(CRule11, FALSE)
BOOL CRule11::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, 0) && SetDefault({{Above(m.pN, kCall, m.S), S}}, 1);
}
BOOL CRule11::ListPacks(int, CStrategyPackVector* pOut) { SINGLE_LIST(kCall, S) }

IMPLEMENT_STRATEGY_RULE(CRule12, TRUE)
BOOL CRule12::BuildDefaultPack()
{
    Market m;
    // Buys the put above the price and sells the one not above it, for example 10100 and 10000 at
    // 10050.
    return BeginDefault(m, 0) && SetDefault({{Above(m.pN, kPut, m.S), B}, {NotAbove(m.pN, kPut, m.S), S}}, 2);
}
BOOL CRule12::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kPut)
    AddCandidate(pOut, bFound, {{AtSpacing(m.pN, X, d, kPut, TRUE), B}, {X, S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule13, TRUE)
BOOL CRule13::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, 0) && SetDefault({{Above(m.pN, kCall, m.S), B}, {NotAbove(m.pN, kCall, m.S), S}}, 2);
}
BOOL CRule13::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    AddCandidate(pOut, bFound, {{AtSpacing(m.pN, X, d, kCall, TRUE), B}, {X, S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule14, FALSE)
BOOL CRule14::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    // The lowest put above S that has a call of its strike.
    for (INT_PTR i = 0; i < m.pN->GetSize(); ++i)
    {
        CSymbolInfoFutOpt* p = m.pN->GetAt(i);
        if (!p->IsOption() || p->IsCall() || !(Strike(p) > m.S))
            continue;
        // A put without a matching call is passed over in favour of the next higher strike.
        if (CSymbolInfoFutOpt* c = SameStrike(m.pN, p, kCall, TRUE))
            return SetDefault({{c, S}, {p, B}}, 2);
    }
    return FALSE;
}
BOOL CRule14::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kPut)
    AddCandidate(pOut, bFound, {{SameStrike(m.pN, X, kCall, TRUE), S}, {X, B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule15, TRUE)
BOOL CRule15::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    // Bought twice against one sold put above the price; if it is missing, the count of 3 cannot
    // be reached.
    CSymbolInfoFutOpt* p = NotAbove(m.pN, kPut, m.S);
    return SetDefault({{p, B}, {p, B}, {Above(m.pN, kPut, m.S), S}}, 3);
}
BOOL CRule15::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kPut)
    AddCandidate(pOut, bFound, {{X, B}, {X, B}, {AtSpacing(m.pN, X, d, kPut, TRUE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule16, TRUE)
BOOL CRule16::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, NEED_FAR) &&
           SetDefault({{Above(m.pF, kPut, m.S), B}, {NotAbove(m.pN, kPut, m.S), S}}, 2);
}
BOOL CRule16::ListPacks(int d, CStrategyPackVector* pOut)
{
    // The near put is the lower strike and so the anchor; its far partner is sought at X + d
    // without the anchor's month.
    BEGIN_LIST(NEED_FAR, pN, kPut)
    AddCandidate(pOut, bFound, {{AtSpacing(m.pF, X, d, kPut, FALSE), B}, {X, S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule17, TRUE)
BOOL CRule17::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, NEED_FAR) &&
           SetDefault({{NotAbove(m.pF, kPut, m.S), B}, {Above(m.pN, kPut, m.S), S}}, 2);
}
BOOL CRule17::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pF, kPut)
    AddCandidate(pOut, bFound, {{X, B}, {AtSpacing(m.pN, X, d, kPut, FALSE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule18, TRUE)
BOOL CRule18::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, NEED_FAR))
        return FALSE;
    CSymbolInfoFutOpt* p = NotAbove(m.pF, kPut, m.S);
    return SetDefault({{p, B}, {p, B}, {Above(m.pN, kPut, m.S), S}}, 3);
}
BOOL CRule18::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pF, kPut)
    AddCandidate(pOut, bFound, {{X, B}, {X, B}, {AtSpacing(m.pN, X, d, kPut, FALSE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule19, FALSE)
BOOL CRule19::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *pf, *pn;
    // Searches downward, so the pair shares the highest strike not above the price that both
    // months offer as a put.
    return BeginDefault(m, NEED_FAR) && FindTimePair(m.pF, m.pN, kPut, FALSE, m.S, pf, pn) &&
           SetDefault({{pf, B}, {pn, S}}, 2);
}
BOOL CRule19::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pF, kPut)
    AddCandidate(pOut, bFound, {{X, B}, {SameStrike(m.pN, X, kPut, FALSE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule110, FALSE)
BOOL CRule110::BuildDefaultPack()
{
    Market m;
    // Both legs are sold: the future and the highest put not above the price.
    return BeginDefault(m, NEED_FUTURES) && SetDefault({{m.pFuture, S}, {NotAbove(m.pN, kPut, m.S), S}}, 2);
}
BOOL CRule110::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FUTURES, pN, kPut)
    AddCandidate(pOut, bFound, {{m.pFuture, S}, {X, S}});
    END_LIST
}

// ---- range
IMPLEMENT_STRATEGY_RULE(CRule20, FALSE)
BOOL CRule20::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *c, *p;
    // Sells the centre call and put. Their month is that of the pair GetCentre found, not
    // necessarily that of pN.
    return BeginDefault(m, 0) && GetCentre(m, c, p) && SetDefault({{c, S}, {p, S}}, 2);
}
BOOL CRule20::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    AddCandidate(pOut, bFound, {{X, S}, {SameStrike(m.pN, X, kPut, TRUE), S}});
    END_LIST
}

// The strangles list each call of the near month at K with the put at K + d.
IMPLEMENT_STRATEGY_RULE(CRule21, TRUE)
BOOL CRule21::BuildDefaultPack()
{
    Market m;
    // The call lies below the put: at 10050 with strikes 100 apart, the 10000 call and the 10100
    // put are sold.
    return BeginDefault(m, 0) && SetDefault({{NotAbove(m.pN, kCall, m.S), S}, {Above(m.pN, kPut, m.S), S}}, 2);
}
BOOL CRule21::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    AddCandidate(pOut, bFound, {{X, S}, {AtSpacing(m.pN, X, d, kPut, TRUE), S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule22, FALSE)
BOOL CRule22::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *cf, *cn;
    // Downward search for calls here, upward search for puts in CRule23; both sell the near month
    // and buy the far one.
    return BeginDefault(m, NEED_FAR) && FindTimePair(m.pF, m.pN, kCall, FALSE, m.S, cf, cn) &&
           SetDefault({{cn, S}, {cf, B}}, 2);
}
BOOL CRule22::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pF, kCall)
    AddCandidate(pOut, bFound, {{SameStrike(m.pN, X, kCall, FALSE), S}, {X, B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule23, FALSE)
BOOL CRule23::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *pf, *pn;
    return BeginDefault(m, NEED_FAR) && FindTimePair(m.pF, m.pN, kPut, TRUE, m.S, pf, pn) &&
           SetDefault({{pn, S}, {pf, B}}, 2);
}
BOOL CRule23::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pF, kPut)
    AddCandidate(pOut, bFound, {{SameStrike(m.pN, X, kPut, FALSE), S}, {X, B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule24, TRUE)
BOOL CRule24::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *c, *p;
    if (!BeginDefault(m, 0) || !GetCentre(m, c, p))
        return FALSE;
    // The wings must come from the centre pair's own month, so that month's list is fetched
    // instead of using pN.
    const COptSymbolList* pMonth = m.pSeries->GetStrikeListOnMonth(c->m_nYear, c->m_nMonth);
    if (pMonth == NULL)
        return FALSE;
    // With the centre at 10000 and neighbours 9900 and 10100, this sells the 10000 call and put
    // and buys the 9900 call and the 10100 put.
    return SetDefault({{c, S}, {Below(pMonth, kCall, Strike(c)), B}, {p, S}, {Above(pMonth, kPut, Strike(c)), B}}, 4);
}
BOOL CRule24::ListPacks(int d, CStrategyPackVector* pOut)
{
    Market m;
    if (pOut == NULL || !GetMarket(m, 0))
        return FALSE;
    BuildDefaultPack();
    BOOL bFound = FALSE;
    // Each call and put neighbours of one strike text.
    for (INT_PTR i = 0; i + 1 < m.pN->GetSize(); ++i)
    {
        CSymbolInfoFutOpt* a = m.pN->GetAt(i);
        CSymbolInfoFutOpt* b = m.pN->GetAt(i + 1);
        // Relies on the call and put of a strike being adjacent in the list; pairs that are not
        // are left out.
        if (!a->IsOption() || !b->IsOption() || a->m_strStrike != b->m_strStrike || !a->IsCall() == !b->IsCall())
            continue;
        CSymbolInfoFutOpt* X = a->IsCall() ? a : b;
        CSymbolInfoFutOpt* Z = a->IsCall() ? b : a;
        const double k = Strike(X);
        // The wings need not lie exactly d away. With k at 10000, d of 150 and strikes 100 apart,
        // the low wing is 9800, the highest not above 9850, and the high wing 10200, the lowest
        // not below 10150.
        CSymbolInfoFutOpt* pLow = NotAbove(m.pN, kCall, k - d);
        CSymbolInfoFutOpt* pHigh = NULL;
        // Written out because Above excludes an equal strike, while a put at exactly k + d has to
        // count.
        for (INT_PTR j = 0; j < m.pN->GetSize() && pHigh == NULL; ++j)
        {
            CSymbolInfoFutOpt* q = m.pN->GetAt(j);
            if (q->IsOption() && !q->IsCall() && Strike(q) >= k + d)
                pHigh = q;
        }
        AddCandidate(pOut, bFound, {{X, S}, {pLow, B}, {Z, S}, {pHigh, B}});
    }
    return TRUE;
}

IMPLEMENT_STRATEGY_RULE(CRule25, TRUE)
BOOL CRule25::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    CSymbolInfoFutOpt* c = NotAbove(m.pN, kCall, m.S);
    CSymbolInfoFutOpt* p = Above(m.pN, kPut, m.S);
    // Each wing is the next strike beyond its own sold leg. The null tests come first because
    // Strike reads through its pointer.
    return SetDefault({{c, S}, {c != NULL ? Below(m.pN, kCall, Strike(c)) : NULL, B}, {p, S},
                       {p != NULL ? Above(m.pN, kPut, Strike(p)) : NULL, B}},
                      4);
}
BOOL CRule25::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    CSymbolInfoFutOpt* Y = AtSpacing(m.pN, X, d, kPut, TRUE);
    // Only the sold legs are d apart; the wings stay one strike outside. X at 10000, d of 200 and
    // strikes 100 apart sell the 10000 call and 10200 put and buy the 9900 call and 10300 put.
    AddCandidate(pOut, bFound,
                 {{X, S}, {Below(m.pN, kCall, Strike(X)), B}, {Y, S}, {Y != NULL ? Above(m.pN, kPut, Strike(Y)) : NULL, B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule26, TRUE)
BOOL CRule26::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    // Sold twice against one bought call not above the price.
    CSymbolInfoFutOpt* c = Above(m.pN, kCall, m.S);
    return SetDefault({{NotAbove(m.pN, kCall, m.S), B}, {c, S}, {c, S}}, 3);
}
BOOL CRule26::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    CSymbolInfoFutOpt* Y = AtSpacing(m.pN, X, d, kCall, TRUE);
    AddCandidate(pOut, bFound, {{X, B}, {Y, S}, {Y, S}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule27, TRUE)
BOOL CRule27::BuildDefaultPack()
{
    Market m;
    if (!BeginDefault(m, 0))
        return FALSE;
    CSymbolInfoFutOpt* p = NotAbove(m.pN, kPut, m.S);
    return SetDefault({{Above(m.pN, kPut, m.S), B}, {p, S}, {p, S}}, 3);
}
BOOL CRule27::ListPacks(int d, CStrategyPackVector* pOut)
{
    // X is the put sold twice; the single bought put lies d above it.
    BEGIN_LIST(0, pN, kPut)
    AddCandidate(pOut, bFound, {{AtSpacing(m.pN, X, d, kPut, TRUE), B}, {X, S}, {X, S}});
    END_LIST
}

// ---- breakout
IMPLEMENT_STRATEGY_RULE(CRule30, FALSE)
BOOL CRule30::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *c, *p;
    // The same centre pair as in CRule20, with both legs bought.
    return BeginDefault(m, 0) && GetCentre(m, c, p) && SetDefault({{c, B}, {p, B}}, 2);
}
BOOL CRule30::ListPacks(int, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    AddCandidate(pOut, bFound, {{X, B}, {SameStrike(m.pN, X, kPut, TRUE), B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule31, TRUE)
BOOL CRule31::BuildDefaultPack()
{
    Market m;
    return BeginDefault(m, 0) && SetDefault({{NotAbove(m.pN, kCall, m.S), B}, {Above(m.pN, kPut, m.S), B}}, 2);
}
BOOL CRule31::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(0, pN, kCall)
    AddCandidate(pOut, bFound, {{X, B}, {AtSpacing(m.pN, X, d, kPut, TRUE), B}});
    END_LIST
}

IMPLEMENT_STRATEGY_RULE(CRule32, TRUE)
BOOL CRule32::BuildDefaultPack()
{
    Market m;
    CSymbolInfoFutOpt *cf, *cn, *pf, *pn;
    if (!BeginDefault(m, NEED_FAR))
        return FALSE;
    // The two results can be ignored: a failed search leaves null legs, so SetDefault sees at most
    // two of the four and returns FALSE.
    FindTimePair(m.pF, m.pN, kCall, TRUE, m.S, cf, cn);
    FindTimePair(m.pF, m.pN, kPut, FALSE, m.S, pf, pn);
    return SetDefault({{cf, B}, {cn, S}, {pf, B}, {pn, S}}, 4);
}
BOOL CRule32::ListPacks(int d, CStrategyPackVector* pOut)
{
    BEGIN_LIST(NEED_FAR, pF, kPut)
    CSymbolInfoFutOpt* Y = AtSpacing(m.pF, X, d, kCall, TRUE);
    CSymbolInfoFutOpt* Yn = Y != NULL ? SameStrike(m.pN, Y, kCall, FALSE) : NULL;
    AddCandidate(pOut, bFound, {{Y, B}, {Yn, S}, {X, B}, {SameStrike(m.pN, X, kPut, FALSE), S}});
    END_LIST
}
