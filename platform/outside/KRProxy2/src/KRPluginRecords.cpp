// The account queries' records made of the gateway plug-in's result records (the field lists of
// KRQuery.h on one side, the plug-in's pages' records on the other).
#include "KRProxy2.h"
#include "KRQueryRoad.h"

#include <cstdio>
#include <cstdlib>

namespace {

typedef std::vector<std::string> Fields;

const std::string& At(const Fields& f, size_t n)
{
    static const std::string empty;
    return n < f.size() ? f[n] : empty;
}

std::string IntText(long n)
{
    char sz[24];
    snprintf(sz, sizeof(sz), "%ld", n);
    return sz;
}

// The broker's product type ("0" futures, "1" options, "2" combinations) as the query's deal kind
// (1 futures, 2 options, 3 combinations); a leg of its own is never a combination.
std::string DealKindOf(const std::string& strProduct, bool bLeg)
{
    if (strProduct == "1")
        return "2";
    if (strProduct == "2")
        return bLeg ? "2" : "3";
    return "1";
}

// efQueryOrder: F0 TDate, F1 product type, F2 commodity, F3 side, F4 price type, F5 price, F6
// original quantity, F7 offset, F8 condition, F9 second commodity, F10 its side, F11 order number,
// F12 filled, F13 cancelled, F14 action flags, F15 date, F16 time, F17 failed, F18 state text.
Fields TFXOrderOf(const Fields& r)
{
    return {At(r, 15), At(r, 16), At(r, 11), At(r, 3), At(r, 2),  At(r, 6),  At(r, 5),  At(r, 7),
            At(r, 8),  At(r, 13), At(r, 12), At(r, 14), At(r, 17), At(r, 18), "",        DealKindOf(At(r, 1), false)};
}

// efQueryPreOrder: F0 to F10 as above but F6 the quantity, F11 OID, F12 order number, F13 action
// flags, F14 time, F15 date, F16 failed, F17 state text.
Fields TFXPreOrderOf(const Fields& r)
{
    const std::string& strNo = At(r, 12).empty() ? At(r, 11) : At(r, 12);
    return {At(r, 15), At(r, 14), strNo, At(r, 3), At(r, 2),  At(r, 6),  At(r, 5), At(r, 7),
            At(r, 8),  "0",       "0",   At(r, 13), At(r, 16), At(r, 17), "",       DealKindOf(At(r, 1), false)};
}

// efMatch: F0 TDate, F1 product type, F2 commodity, F3 side, F5 price, F6 quantity, F9 to F12 the
// second leg's commodity, side, price and quantity, F13 order number, F14 time, F16 fee, F17 tax.
void TFXMatchOf(const Fields& r, std::vector<Fields>& out)
{
    const bool bTwoLegs = !At(r, 9).empty();
    const std::string strKind = DealKindOf(At(r, 1), bTwoLegs);
    out.push_back({At(r, 0), At(r, 14), At(r, 3), At(r, 2), At(r, 6), At(r, 5), At(r, 13), At(r, 16), At(r, 17),
                   strKind});
    if (bTwoLegs)
        out.push_back({At(r, 0), At(r, 14), At(r, 10), At(r, 9), At(r, 12), At(r, 11), At(r, 13), "0", "0", strKind});
}

// eTrans: F0 TDate, F2 stock, F4 side, F5 OT, F6 shares, F7 price, F8 fee, F9 tax, F10 amount,
// F11 net, F12 short-sale fee, F13 financing, F14 interest, F15 own funds, F16 borrowing fee,
// F17 tax amount.
Fields TransOf(const Fields& r)
{
    return {At(r, 0),  At(r, 5),  At(r, 2),  At(r, 6),  At(r, 7),  At(r, 10), At(r, 8),  At(r, 9),
            At(r, 15), At(r, 13), At(r, 12), At(r, 16), At(r, 14), At(r, 17), At(r, 11), At(r, 4)};
}

// ePositionlist: F0 order type (0 custody, 1 financed, 2 short), F2 stock, F3 price, F4 shares, F5 shares still open, F6 own funds
// or collateral, F8 financing or margin, F10 short guarantee, F12 own ratio.
Fields CreditOf(const Fields& r)
{
    const long nShares = strtol(At(r, 4).c_str(), NULL, 10);
    const long nOpen = strtol(At(r, 5).c_str(), NULL, 10);
    return {At(r, 2), At(r, 0), At(r, 4), IntText(nShares - nOpen), At(r, 3), At(r, 6), At(r, 8), At(r, 12), At(r, 10)};
}

} // namespace

std::string KRProductTypeOf(int nKind)
{
    return nKind == 5 ? "0" : nKind == 6 ? "1" : nKind == 7 ? "2" : "";
}

std::vector<std::vector<std::string>> KRPluginQueryRecords(int nShape, const KRPluginResult& result)
{
    std::vector<Fields> out;
    if (nShape == KRP_SHAPE_CREDIT)
        out.push_back({At(result.summary, 0), At(result.summary, 1), At(result.summary, 2)});
    for (const Fields& r : result.records)
    {
        switch (nShape)
        {
        case KRP_SHAPE_TFXORDER:
            out.push_back(TFXOrderOf(r));
            break;
        case KRP_SHAPE_TFXPREORDER:
            out.push_back(TFXPreOrderOf(r));
            break;
        case KRP_SHAPE_TFXMATCH:
            TFXMatchOf(r, out);
            break;
        case KRP_SHAPE_TRANS:
            out.push_back(TransOf(r));
            break;
        case KRP_SHAPE_CREDIT:
            // The list holds the custody positions too (type 0): the credit query has none.
            if (At(r, 0) != "0")
                out.push_back(CreditOf(r));
            break;
        case KRP_SHAPE_HKORDER:
            out.push_back(KRHKMergedOrderFields(r));
            break;
        default:
            out.push_back(r);
            break;
        }
    }
    return out;
}
