// Attribute texts of a stock data object that the quote tables show.
#include "ovStock.h"

namespace
{
const int kExtAttrCurrency = 81;
const int kExtAttrSubExchange = 109;
}

CString CStockKey::GetCurrency() const
{
    CString strValue;
    if (!GetExtAttrField(kExtAttrCurrency, "V1", strValue))
        strValue.Empty();
    return strValue;
}

CString CStockKey::GetSubExchange() const
{
    CString strValue;
    if (!GetExtAttrField(kExtAttrSubExchange, "V1", strValue))
        strValue.Empty();
    return strValue;
}
