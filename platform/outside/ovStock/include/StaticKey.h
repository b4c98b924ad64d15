#pragma once
// CStaticKey: the static attributes of a symbol (name, decimal places, exchange) read once from
// the market-data service's base attributes, without a quote or tick lists. The alert reports
// format their prices with it.
#include "ovStock.h"

class CStaticKey : public CStockAttr
{
public:
    CStaticKey();
    ~CStaticKey() override;

    // Looks the symbol up and gives a static field as text: 1 the symbol ID, 2 its name, any
    // other the feed's extended attribute of that number ("V1"; 136 the symbol's area). The
    // length of the text; OVSTOCK_NOVALUE (text "--") when the service does not know the symbol
    // or it has no such field. A known symbol's attributes stay in the object.
    INT32 GetFieldString(LPCSTR pszID, int nField, CString& strText, int nOption);
    BOOL IsKnown() const { return m_bKnown; }

private:
    BOOL Load(LPCSTR pszID);
    BOOL m_bKnown;
};
