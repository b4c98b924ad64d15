#pragma once
// The report helper's orders with their fills (CGroupOrder), a fill of an order
// (CGroupMatchInfo) and the day's fills summary (CAuthMatchSummary).
#include <afxwin.h>

#include <vector>

#include "Order.h"

struct CGroupMatchInfo
{
    double dPrice = 0.0;
    int nQuantity = 0;        // shares
    double dAmount = 0.0;
    time_t tTime = 0;
    int nCumQuantity = 0;     // shares filled up to and with this fill
    char cSide = 0;           // a combination order's fill: the side of its leg (0: none given)
};

// An order (or, in a fill list, one fill) of the message service. COrder's fields in use:
// strSymbolID (symbol code), strOrderNo, tOrder (order time; a fill's time in a fill list),
// nTradeType (0 cash, 5 margin, 6 short sale), cSide, nVolume (shares), dPrice, nStatusCode
// (500, 501, 502), dFillAmount (a fill's amount).
class CGroupOrder : public COrder
{
public:
    int nOddLot = 0;          // 1: the quantity is in single shares
    int nNote = 0;            // 1 deleted, 2 changed
    CString strSource;        // order-source code
    // Futures and options: open or close (0 new, 1 close, 2 none), price type (4 market) and, for
    // a combination order (nTradeType 3), its second leg's symbol and side.
    int nOpenClose = 2;
    int nPriceType = 0;
    CString strLeg2Symbol;
    char cLeg2Side = 'N';

    int GetMatchCount() const { return (int)m_matches.size(); }
    BOOL GetMatchInfo(int i, double& dPrice, int& nQuantity) const;
    BOOL GetMatchInfo(int i, CGroupMatchInfo& info) const;
    void AddMatch(const CGroupMatchInfo& info);
    void ClearMatches() { m_matches.clear(); }

private:
    std::vector<CGroupMatchInfo> m_matches;
};

typedef std::vector<CGroupOrder*> CGroupOrderVector;

// Counts and amounts of the day's fills:
//   count 1 buy fills, count 2 shares bought, count 3 sell fills, count 4 shares sold,
//   count 5 shares bought less shares sold, count 6 all fills;
//   amount 1 fees (0.1425% of each fill's amount, rounded down), amount 2 bought amount,
//   amount 3 tax (0.3% of each sell fill's amount, rounded down), amount 4 sold amount,
//   amount 5 net (sold - bought - fees - tax), amount 6 bought + sold.
struct CAuthMatchSummary
{
    double dAmount[6] = {0, 0, 0, 0, 0, 0};
    int nCount[6] = {0, 0, 0, 0, 0, 0};
};
