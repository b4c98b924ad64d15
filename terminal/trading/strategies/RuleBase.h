#pragma once
// The option strategy rules of the strategy chooser: each turns one strategy into legs for the
// present market (the default leg set) and lists the other strike combinations of the strategy.
// The configuration names a rule by its class name (CRule00 ... CRule32).
#include <afxwin.h>

#include <StrategyPack.h>

#include <initializer_list>
#include <utility>

class COptSymbolList;
class CStrikeMonth;
class CSymbolInfoFutOpt;

class CRuleBase : public CCmdTarget
{
    DECLARE_SERIAL(CRuleBase)
public:
    CRuleBase();
    ~CRuleBase() override;

    // Whether the candidates depend on a strike spacing.
    virtual BOOL UsesStrikeSpacing();
    // Rebuilds the default pack for the current price; TRUE with exactly the rule's legs.
    virtual BOOL BuildDefaultPack();
    // Appends one new pack (the caller's) per candidate for spacing nSpacing, the one equal to the
    // default pack marked; FALSE, appending nothing, when a contract list it needs is missing.
    virtual BOOL ListPacks(int nSpacing, CStrategyPackVector* pOut);

    // The underlying (pooled while set); the pool's answer.
    BOOL SetSymbol(LPCSTR pszSymbol);
    const CString& GetSymbol() const { return m_strSymbol; }
    const CStrategyPack& GetDefaultPack() const { return m_pack; }

    // The futures series of the futures legs.
    static LPCSTR FuturesTarget() { return "FIMTX00.TF"; }

protected:
    enum
    {
        NEED_FAR = 1,      // the far month's list
        NEED_FUTURES = 2,  // the futures series and its first contract
    };
    // The contract lists a rule works on.
    struct Market
    {
        CStrikeMonth* pSeries = NULL;
        COptSymbolList* pN = NULL;
        COptSymbolList* pF = NULL;
        CSymbolInfoFutOpt* pFuture = NULL;
        double S = 0;
    };
    typedef std::pair<CSymbolInfoFutOpt*, int> Leg;

    // The series and the lists nNeeds asks for; FALSE when one is missing or empty.
    BOOL GetMarket(Market& m, int nNeeds) const;
    // Empties the default pack and reads the market and the underlying's price; FALSE when a
    // list or the pooled quote is missing.
    BOOL BeginDefault(Market& m, int nNeeds);
    // Appends the legs to the default pack (a missing contract is left out); TRUE when the pack
    // then holds nLegs legs.
    BOOL SetDefault(std::initializer_list<Leg> legs, int nLegs);
    // A candidate of those legs (none missing) appended to pOut; marked when it is the first
    // equal to the default pack.
    void AddCandidate(CStrategyPackVector* pOut, BOOL& bFound, std::initializer_list<Leg> legs);

    // Scanning upward: the first option of the kind whose strike is above S.
    static CSymbolInfoFutOpt* Above(const COptSymbolList* pList, BOOL bCall, double S);
    // Scanning downward: the first option of the kind whose strike is not above S.
    static CSymbolInfoFutOpt* NotAbove(const COptSymbolList* pList, BOOL bCall, double S);
    // Scanning downward: the first option of the kind whose strike is below dStrike.
    static CSymbolInfoFutOpt* Below(const COptSymbolList* pList, BOOL bCall, double dStrike);
    // The option of the kind with the anchor's strike text (bOwnMonth: in the anchor's month).
    static CSymbolInfoFutOpt* SameStrike(const COptSymbolList* pList, const CSymbolInfoFutOpt* pAnchor, BOOL bCall,
                                         BOOL bOwnMonth);
    // The option of the kind at the anchor's strike plus nSpacing (bOwnMonth: in its month).
    static CSymbolInfoFutOpt* AtSpacing(const COptSymbolList* pList, const CSymbolInfoFutOpt* pAnchor, int nSpacing,
                                        BOOL bCall, BOOL bOwnMonth);
    static double Strike(const CSymbolInfoFutOpt* p);
    // The options of a kind of the list, in list order.
    static void Anchors(const COptSymbolList* pList, BOOL bCall, CTypedPtrArray<CPtrArray, CSymbolInfoFutOpt*>& out);
    // The centre call and put: the first two neighbours of one month in the list of the strikes
    // nearest S; FALSE when there are none.
    BOOL GetCentre(Market& m, CSymbolInfoFutOpt*& pCall, CSymbolInfoFutOpt*& pPut) const;

    CStrategyPack m_pack;
    CString m_strSymbol;
};

// The rules add no members.
#define DECLARE_STRATEGY_RULE(name)                                         \
    class name : public CRuleBase                                           \
    {                                                                       \
        DECLARE_SERIAL(name)                                                \
    public:                                                                 \
        BOOL UsesStrikeSpacing() override;                                  \
        BOOL BuildDefaultPack() override;                                   \
        BOOL ListPacks(int nSpacing, CStrategyPackVector* pOut) override;   \
    };

DECLARE_STRATEGY_RULE(CRule00)
DECLARE_STRATEGY_RULE(CRule01)
DECLARE_STRATEGY_RULE(CRule02)
DECLARE_STRATEGY_RULE(CRule03)
DECLARE_STRATEGY_RULE(CRule04)
DECLARE_STRATEGY_RULE(CRule05)
DECLARE_STRATEGY_RULE(CRule06)
DECLARE_STRATEGY_RULE(CRule07)
DECLARE_STRATEGY_RULE(CRule08)
DECLARE_STRATEGY_RULE(CRule09)
DECLARE_STRATEGY_RULE(CRule010)
DECLARE_STRATEGY_RULE(CRule10)
DECLARE_STRATEGY_RULE(CRule11)
DECLARE_STRATEGY_RULE(CRule12)
DECLARE_STRATEGY_RULE(CRule13)
DECLARE_STRATEGY_RULE(CRule14)
DECLARE_STRATEGY_RULE(CRule15)
DECLARE_STRATEGY_RULE(CRule16)
DECLARE_STRATEGY_RULE(CRule17)
DECLARE_STRATEGY_RULE(CRule18)
DECLARE_STRATEGY_RULE(CRule19)
DECLARE_STRATEGY_RULE(CRule110)
DECLARE_STRATEGY_RULE(CRule20)
DECLARE_STRATEGY_RULE(CRule21)
DECLARE_STRATEGY_RULE(CRule22)
DECLARE_STRATEGY_RULE(CRule23)
DECLARE_STRATEGY_RULE(CRule24)
DECLARE_STRATEGY_RULE(CRule25)
DECLARE_STRATEGY_RULE(CRule26)
DECLARE_STRATEGY_RULE(CRule27)
DECLARE_STRATEGY_RULE(CRule30)
DECLARE_STRATEGY_RULE(CRule31)
DECLARE_STRATEGY_RULE(CRule32)
