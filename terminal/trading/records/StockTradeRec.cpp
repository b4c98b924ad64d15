/*
 * Provides the common base of the trading grid rows: it owns one COrder, builds the order-entry
 * cells, colours the row, and serves the spin and picker controls. A spin control calls StepValue,
 * which finds the edited cell and passes its data kind to StepOrderValue, and that goes on to
 * StepPrice or StepVolume. A picker arrives through FillPicker and is filled from the pool's stock
 * key. These paths depend on m_pOrder, which the destructor deletes unless DetachOrder took it out
 * first.
 */
#include "StockTradeRec.h"

#include "OvtRecItems.h"
#include "ReportRecordItems.h"

#include <Order.h>
#include <StaticKey.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovSymbol.h>
#include <ovTrade.h>

#include <cstdlib>

// The class takes part in run-time type checks but cannot be created by name, unlike the derived
// rows, which use IMPLEMENT_DYNCREATE.
IMPLEMENT_DYNAMIC(CStockTradeRec, CXTPReportRecord)

CStockTradeRec::CStockTradeRec() : m_pOrder(NULL), m_bHighlight(0), m_bChecked(FALSE) {}

// A row without an order counts as unchecked whatever nChecked says, and it gets no cells.
CStockTradeRec::CStockTradeRec(int nChecked, CPtrArray* pButtons, COrder* pOrder)
    : m_pOrder(pOrder), m_bHighlight(0), m_bChecked(pOrder != NULL && nChecked != 0)
{
    if (pOrder != NULL)
        AddEntryCells(nChecked, pButtons);
}

namespace {
// A text cell that is neither edited nor focused.
CXTPReportRecordItem* FixedText(LPCTSTR lpszText)
{
    CXTPReportRecordItem* pItem = new CXTPReportRecordItemText(lpszText);
    pItem->SetEditable(FALSE);
    pItem->SetFocusable(FALSE);
    return pItem;
}
} // namespace

// Adds the entry cells in one of two layouts and needs a non-null m_pOrder. Stock and overseas
// orders get eleven cells. The other kinds get ten, whether or not the order is a strategy leg: a
// leg drops the account but gains a product button, so from the live price cell onward both share
// the same column positions.
void CStockTradeRec::AddEntryCells(int nChecked, CPtrArray* pButtons)
{
    const COrder& o = *m_pOrder;
    const int nSide = GetSideIndex(o.cSide);
    // The division is done before the cast, so a whole-number volume loses its odd part: 2500 with
    // a divisor of 1000 gives 2.
    const double dVolume = (double)(o.nVolume / GetLotDivisor(o));
    if (o.nDealKind == KR_DEAL_STOCK || o.nDealKind == KR_DEAL_OVERSEA)
    {
        AddItem(new COvtRecItemCheck(nChecked, _T("")));
        AddItem(new COvtRecItemButtons(pButtons));
        AddItem(new CXTPReportRecordItemText(o.strAccountID));
        AddItem(new COvtRecItemComboOT(o.nOrderType));
        AddItem(new COvtRecItemRadio(nSide));
        AddItem(new CXTPReportRecordItemText(o.strMarketName));
        AddItem(new CReportRecordItemProdID(o.FormatSymbolString(0)));
        AddItem(new CReportRecordItemPriceRT(_T("")));
        AddItem(new COvtRecItemComboSpin(dVolume, 2));
        const BOOL bOverseas = o.nDealKind == KR_DEAL_OVERSEA;
        COvtRecItemComboSpinRadio* pPrice = new COvtRecItemComboSpinRadio(o.dPrice, o.nPriceType, !bOverseas, 1);
        // Stock orders keep the price choices visible. Overseas orders show them only when
        // nPriceChoice is 1.
        pPrice->SetHideChoices(bOverseas && o.nPriceChoice != 1);
        AddItem(pPrice);
        AddItem(new CXTPReportRecordItemText(o.strCurrencyName));
        return;
    }
    const BOOL bLeg = (o.bFlags2 & ORDER_OPT2_LEG) != 0;
    AddItem(new COvtRecItemCheck(nChecked, _T("")));
    AddItem(new COvtRecItemButtons(pButtons));
    if (!bLeg)
        AddItem(new CXTPReportRecordItemText(o.strAccountID));
    AddItem(new COvtRecItemRadio(nSide));
    AddItem(new CReportRecordItemProdID(o.FormatSymbolString(0)));
    if (bLeg)
    {
        CString strProduct;
        strProduct.LoadString(6950);
        AddItem(new COvtRecItemButton(strProduct, 6950));
    }
    AddItem(new CReportRecordItemPriceRT(_T("")));
    AddItem(new COvtRecItemComboSpin(dVolume, 2));
    AddItem(new COvtRecItemComboSpinRadio(o.dPrice, o.nPriceType, TRUE, 1));
    if (o.nDealKind == KR_DEAL_FUTURES)
    {
        // Futures have no open/close or time-in-force cell here, so two fixed blanks keep the row
        // as long as an option row.
        AddItem(FixedText(_T("")));
        AddItem(FixedText(_T("")));
        return;
    }
    if (bLeg)
    {
        CString strOC;
        // Values 0 to 2 select the strings 37276 to 37278. Any other value leaves the text blank
        // instead of loading an unrelated string.
        if (o.nOpenClose >= 0 && o.nOpenClose <= 2)
            strOC.LoadString(37276 + o.nOpenClose);
        AddItem(FixedText(strOC));
    }
    else
        AddItem(new COvtRecItemComboOC(o.nOpenClose));
    AddItem(new COvtRecItemComboTIF(o.nTimeInForce));
}

void CStockTradeRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                    XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    // The base class fills the metrics first, then the row's own background replaces its colour.
    CXTPReportRecord::GetItemMetrics(pDrawArgs, pItemMetrics);
    pItemMetrics->clrBackground = GetColor(GetBackColorIndex());
}

CStockTradeRec::~CStockTradeRec()
{
    delete m_pOrder;
}

// Gives the order and the duty to delete it to the caller. Clearing the member keeps the
// destructor from deleting it too, and the row then behaves as one without an order.
COrder* CStockTradeRec::DetachOrder()
{
    COrder* pOrder = m_pOrder;
    m_pOrder = NULL;
    return pOrder;
}

int CStockTradeRec::GetLotDivisor(const COrder& order)
{
    // Strategy legs count contracts.
    if ((order.bFlags2 & ORDER_OPT2_LEG) != 0)
        return 1;
    // Only securities board lots count in lots; futures and options count contracts.
    return order.nDealKind != KR_DEAL_STOCK || order.nTradeType == 1 ? 1 : 1000;
}

int CStockTradeRec::GetSideIndex(char cSide)
{
    return cSide == 'B' ? 0 : cSide == 'S' ? 1 : -1;
}

int CStockTradeRec::GetBackColorIndex() const
{
    // Color index 14 marks a row without an order, and 4 an order that is neither a buy nor a
    // sell.
    if (m_pOrder == NULL)
        return 14;
    return m_pOrder->cSide == 'B' ? 39 : m_pOrder->cSide == 'S' ? 40 : 4;
}

CStockKey* CStockTradeRec::GetPoolKey() const
{
    // The result can be NULL, so callers test it before using it.
    return m_pOrder != NULL ? StockMgr().GetPoolStockKey(m_pOrder->strSymbolID) : NULL;
}

void CStockTradeRec::GetLotSize(int& nLotSize, int& nFreeVol) const
{
    nLotSize = 1;
    nFreeVol = 0;
    CStockKey* pKey = GetPoolKey();
    int nLot = 1, nFree = 0;
    if (pKey != NULL && StockMgr().GetProdLotSize(pKey, nLot, nFree))
    {
        // The size is kept at 1 or more because StepVolume divides by it. The outputs were set to
        // 1 and 0 beforehand, so a missing key or a failed lookup still leaves usable values.
        nLotSize = nLot > 0 ? nLot : 1;
        nFreeVol = nFree;
    }
}

double CStockTradeRec::StepValue(int nSteps, void* pUserData, double dValue)
{
    if (m_pOrder == NULL || pUserData == NULL)
        return 0;
    // the spin control carries the cell being edited; only a cell of this row is read
    CXTPReportRecordItem* pItem = NULL;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        // The pointer is only compared by address and not used until it matches a cell of this
        // row, so a stale pointer is never followed.
        if (GetItem(i) == pUserData)
            pItem = GetItem(i);
    }
    // DYNAMIC_DOWNCAST yields NULL both for no match and for a cell of another class, so the one
    // test below covers both.
    const COvtRecItemComboSpin* pSpin = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pItem);
    if (pSpin == NULL)
        return 0;
    return StepOrderValue(pSpin->GetDataKind(), nSteps, dValue);
}

double CStockTradeRec::StepOrderValue(int nDataKind, int nSteps, double dValue) const
{
    if (m_pOrder == NULL)
        return 0;
    if (nDataKind == 1)
        return StepPrice(nSteps, dValue);
    if (nDataKind == 2)
        return StepVolume(nSteps, dValue);
    return 0;
}

double CStockTradeRec::StepPrice(int nSteps, double dValue) const
{
    CStockKey* pKey = GetPoolKey();
    // An empty price starts from the current price, and the steps are not applied to it.
    if (dValue == 0)
        return StockMgr().GetPriceNow(pKey, NULL, m_pOrder->strSymbolID);
    if (pKey != NULL)
    {
        CStockMgr2& pool = StockMgr();
        const INT32 nBase = pool.GetDecimalBase(pKey, 0);
        // Adding 0.1 before truncating absorbs binary rounding: with a base of 100, 1.15 becomes
        // 114.99999999999999, and the sum truncates to 115 instead of 114.
        INT32 nTicks = (INT32)(nBase * dValue + 0.1);
        if (nSteps >= 1)
        {
            for (int i = 0; i < nSteps; ++i)
            {
                // Each step asks the key for the next price, since the distance between prices is
                // the key's to decide. An unchanged answer means there is no further price.
                const INT32 n = pKey->FindUpperPrice1(nTicks);
                if (n == nTicks)
                    break; // at the top
                nTicks = n;
            }
        }
        else if (nSteps < 0)
        {
            // Widening before negating keeps the smallest int from overflowing.
            for (int i = 0; i < -(long long)nSteps; ++i)
            {
                const INT32 n = pKey->FindLowerPrice1(nTicks);
                if (n == nTicks)
                    break;
                nTicks = n;
            }
        }
        else
            nTicks = pool.FindNearestPrice(pKey, nTicks);
        INT32 nUp = 0, nDown = 0;
        // The limits apply only to these order kinds and only when the pool has them, so an
        // overseas price is not held to them. They are in the same ticks as nTicks, which is why
        // the check comes before the division.
        if (m_pOrder->nDealKind >= KR_DEAL_STOCK && m_pOrder->nDealKind <= KR_DEAL_OPTCOMB &&
            pool.GetProdUpDowmLimit(pKey, nUp, nDown))
        {
            if (nTicks < nDown)
                nTicks = nDown;
            if (nTicks > nUp)
                nTicks = nUp;
        }
        return (double)nTicks / nBase;
    }
    int nDecimals = m_pOrder->nPriceDecimals;
    if (nDecimals < 0)
        nDecimals = 0;
    if (nDecimals > 8)
        nDecimals = 8;
    double dScale = 1;
    for (int i = 0; i < nDecimals; ++i)
        dScale *= 10;
    // Without a key the last decimal is the step: with 2 decimals, 12.34 and 3 steps give (1234 +
    // 3) / 100 = 12.37. The cap of 8 decimals limits the scale to 100000000.
    return ((double)(long long)(dScale * dValue + 0.1) + nSteps) / dScale;
}

double CStockTradeRec::StepVolume(int nSteps, double dValue) const
{
    int nLot = 1, nFree = 0;
    GetLotSize(nLot, nFree);
    // An empty volume becomes one lot, whatever the number of steps.
    if (dValue == 0)
        return nLot;
    const long long v = (long long)dValue;
    const long long lot = nLot;
    long long r;
    if (nFree)
        r = v + nSteps;
    else if (nSteps != 0)
        r = lot * ((v + lot / 2 + lot * nSteps) / lot);
    else
    {
        const long long rem = v % lot;
        // With no steps the volume is only rounded, and an exact half goes down: for lots of 1000,
        // 1500 gives 1000 and 1501 gives 2000.
        r = v - rem + (rem * 2 > lot ? lot : 0);
    }
    // One lot is the minimum even when volume is free. The maximum is applied afterwards, so it
    // wins if it is the smaller of the two.
    if (r < lot)
        r = lot;
    if (m_pOrder->nDealKind != KR_DEAL_OVERSEA && r > m_pOrder->GetMaxVol())
        r = m_pOrder->GetMaxVol();
    return (double)r;
}

BOOL CStockTradeRec::FillPicker(COvtPicker* pPicker)
{
    if (COvtPricePicker2* pPrice = DYNAMIC_DOWNCAST(COvtPricePicker2, pPicker))
        return SetupPricePicker(pPrice);
    if (COvtVolPicker* pVol = DYNAMIC_DOWNCAST(COvtVolPicker, pPicker))
        return SetupVolPicker(pVol);
    return FALSE;
}

BOOL CStockTradeRec::SetupVolPicker(COvtVolPicker* pPicker)
{
    if (pPicker == NULL || m_pOrder == NULL)
        return FALSE;
    // Other picker types need no lot sizes and count as set up.
    if (pPicker->GetPickerType() != 4)
        return TRUE;
    int nLot = 1, nFree = 0;
    GetLotSize(nLot, nFree);
    // The minimum is passed on only when volume is free; otherwise 0 is given and the lot size
    // alone applies.
    pPicker->SetMinLotSize(nFree ? nLot : 0);
    pPicker->SetLotSize(nLot);
    return TRUE;
}

namespace {
// A price text as ticks, half up.
INT32 PriceTicks(LPCSTR pszPrice, INT32 nBase)
{
    // A text without a leading number gives 0 ticks, which the loop over marked prices skips.
    return (INT32)(atof(pszPrice) * nBase + 0.5);
}
} // namespace

BOOL CStockTradeRec::SetupPricePicker(COvtPricePicker2* pPicker)
{
    if (pPicker == NULL || m_pOrder == NULL)
        return FALSE;
    CStockMgr2& pool = StockMgr();
    CStockKey* pKey = GetPoolKey();
    if (pKey == NULL)
    {
        CSymbolTableMgr* pTables = pool.GetSymbolTableMgr();
        if (pTables == NULL)
            return FALSE;
        CString strText;
        // Without a pool key only field 179 is looked up, first in the symbol table and then
        // through a static key. If both come back empty, the picker is not filled.
        if (!pTables->LookUpSymbolGetString(179, m_pOrder->strSymbolID, "", strText))
        {
            CStaticKey key;
            if (key.GetFieldString(m_pOrder->strSymbolID, 179, strText, 0) == OVSTOCK_NOVALUE)
                strText.Empty();
        }
        if (strText.IsEmpty())
            return FALSE;
        pPicker->SetUpDowmPricePreClose("--", "--", "--", strText, "--", "--");
        pPicker->SetLayoutType(1);
        return TRUE;
    }

    // Data set 2 is the one the marked prices are read from further down.
    pKey->UpdateDBData(2);
    int nLot = 1, nFree = 0;
    GetLotSize(nLot, nFree);
    CStringArray bids, asks;
    for (int i = 0; i < 5; ++i)
    {
        for (int side = 0; side < 2; ++side)
        {
            // Bid prices are fields 17 to 21 and ask prices 27 to 31. Each volume lies five fields
            // after its price, so 22 to 26 and 32 to 36.
            const int nPriceField = (side == 0 ? 17 : 27) + i;
            CString strPrice, strEntry;
            pKey->GetFieldString(nPriceField, strPrice, 0);
            const INT32 nVol = pKey->GetField(nPriceField + 5);
            // A missing volume counts as 0. The product is formed in double so that a large volume
            // times the lot size does not overflow an INT32.
            const double dVol = nVol == OVSTOCK_NOVALUE ? 0.0 : (double)nVol * nLot;
            strEntry.Format("%s;%s", (LPCSTR)strPrice, (LPCSTR)COrder::FormatKMLabel(dVol));
            (side == 0 ? bids : asks).Add(strEntry);
        }
    }
    pPicker->SetBest5BidAsk(bids, asks);

    CString texts[6];
    // The order must match the arguments of SetUpDowmPricePreClose, and the first two texts also
    // serve below as the upper and lower bound.
    const int fields[6] = {10, 11, 48, 6, 174, 175};
    for (int i = 0; i < 6; ++i)
        pKey->GetFieldString(fields[i], texts[i], 0);
    pPicker->SetUpDowmPricePreClose(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);

    // marked prices, highest first
    const INT32 nBase = pool.GetDecimalBase(pKey, 0);
    const INT32 nUp = PriceTicks(texts[0], nBase);
    const INT32 nDown = PriceTicks(texts[1], nBase);
    CStringArray marks;
    // This array runs parallel to marks and holds the sort keys, so both must be inserted at the
    // same index.
    CArray<INT32, INT32> markTicks;
    const int nItems = pKey->GetDBItemCount(2);
    for (int i = 0; i < nItems; ++i)
    {
        CStringArray* pItem = pKey->GetDBItemStringArrayAt(2, i);
        if (pItem == NULL || pItem->GetSize() < 2)
            continue;
        CString strPrice = pItem->GetAt(1);
        // Only the part before the first comma is the price.
        const int nComma = strPrice.Find(',');
        if (nComma >= 0)
            strPrice = strPrice.Left(nComma);
        INT32 nTicks = PriceTicks(strPrice, nBase);
        if (nTicks <= 0)
            continue;
        // The bounds are checked on the price as given, before it is moved to the nearest valid
        // one. Overseas orders skip this check.
        if (m_pOrder->nDealKind != KR_DEAL_OVERSEA && (nTicks < nDown || nTicks > nUp))
            continue;
        nTicks = pool.FindNearestPrice(pKey, nTicks);
        CStringArray* pInfo = NULL;
        if (!CStockKey::GetInfoStringArray(2, pItem->GetAt(0), &pInfo, "", 0) || pInfo == NULL ||
            pInfo->GetSize() < 2)
            continue;
        CString strText, strEntry;
        pKey->GetPriceString(nTicks, strText, 0);
        strEntry.Format("%s;%s", (LPCSTR)pInfo->GetAt(1), (LPCSTR)strText);
        int nAt = 0;
        // Finds the slot that keeps the ticks descending: 1230 goes between 1250 and 1200. Equal
        // prices are kept, with the newer one in front.
        while (nAt < markTicks.GetSize() && markTicks[nAt] > nTicks)
            ++nAt;
        markTicks.InsertAt(nAt, nTicks);
        marks.InsertAt(nAt, strEntry);
    }
    pPicker->SetUserData(marks);
    pPicker->SetLayoutType(0);
    return TRUE;
}
