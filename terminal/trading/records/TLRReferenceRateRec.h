#pragma once
// CTLRReferenceRateRec: one reference rate of the overseas accounts' rate view: the currency
// name (read within the record), the rate "%.4f" and the rate's date "%Y/%m/%d" (empty for a
// date that is no day). The row owns no order.
#include "StockTradeRec.h"

struct KRP_CURRENCYRATE_REC_HK;

class CTLRReferenceRateRec : public CStockTradeRec
{
    DECLARE_DYNAMIC(CTLRReferenceRateRec)
public:
    explicit CTLRReferenceRateRec(const KRP_CURRENCYRATE_REC_HK& record);
    ~CTLRReferenceRateRec() override;
};
