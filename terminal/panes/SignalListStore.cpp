/*
 * Turns ticks into signal records and hands the records to the items of a marquee. AddTick filters
 * by kind, builds the record, colours it for the pane and stores it. FillItems later draws records
 * out through NextRecord and, when there are none left, fills in a status record that says whether
 * the connection is up.
 */
#include "SignalListStore.h"

#include "ColorSet.h"
#include "Lookups.h"
#include "QuoteDataMgr.h"
#include "SignalItem.h"
#include "SignalPaneWnd.h"
#include "Utility.h"
#include "OVSProxyApi.h"

namespace {
const UINT kNoSignalYetText = 47240;
const UINT kNotConnectedText = 47242;
const COLORREF kStatusGrey = 0x808080;

// Holds the login check in a function static, set to OVSIsLogin on first use; SetLoginQuery swaps
// it, and NULL brings the default back.
CSignalListStore::LoginQuery& LoginQueryFn()
{
    static CSignalListStore::LoginQuery s_pfn = OVSIsLogin;
    return s_pfn;
}
} // namespace

CSignalListStore::LoginQuery CSignalListStore::SetLoginQuery(LoginQuery pfnQuery)
{
    const LoginQuery pfnOld = LoginQueryFn();
    LoginQueryFn() = pfnQuery != NULL ? pfnQuery : OVSIsLogin;
    return pfnOld;
}

BOOL CSignalListStore::AddTick(int nCondition, CSignalPaneWnd* pPane, int nTick, int nKind)
{
    if (!IsSignalTickKind(nKind))
        return FALSE;
    CSignalRecord rec;
    if (!BuildRecord(rec, nCondition, nTick, nKind))
        return FALSE;
    if (pPane != NULL)
        rec.clrMessage = pPane->GetConditionColor(rec.strCondition);
    Add(rec);
    return TRUE;
}

BOOL CSignalListStore::MakeStatusRecord(CSignalRecord& rec)
{
    const BOOL bLogged = GetQuoteDataMgr() != NULL && LoginQueryFn()() != 0 ? TRUE : FALSE;
    rec = CSignalRecord();
    if (bLogged)
    {
        SYSTEMTIME st;
        ::GetLocalTime(&st);
        rec.strTime.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                           st.wSecond);
        rec.strMessage = LoadResText(kNoSignalYetText);
    }
    else
        rec.strMessage = LoadResText(kNotConnectedText);
    rec.nTickVolume = rec.nTotalVolume = -1;
    const CColorSet* pColors = GetFrameColorSet(NULL);
    rec.clrMessage = pColors != NULL ? GetSchemeColor(pColors, 21) : kStatusGrey;
    return bLogged;
}

void CSignalListStore::FillItems(CMarqueeItemArray& items, CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1)
{
    if (items.empty())
        return;
    // All items are checked before the first is changed, which also makes the static_cast below
    // valid.
    for (CMarqueeItem* pItem : items)
        if (dynamic_cast<CSignalItem*>(pItem) == NULL)
            return;
    // Runs from the last item to the first; testing before the decrement keeps the unsigned index
    // from wrapping below zero.
    for (size_t i = items.size(); i-- > 0;)
    {
        CSignalRecord rec;
        if (!NextRecord(rec))
            MakeStatusRecord(rec);
        static_cast<CSignalItem*>(items[i])->SetRecord(rec, pDC, pEntry0, pEntry1);
    }
}
