/*
 * Answers field queries by forwarding them to the stock object behind m_pStock, which is used
 * unchecked and so must be set before any call.
 */
#include "StockFields.h"

#include "ovStock.h"

BOOL CStockKeyFields::IsQuoteValid() const
{
    return m_pStock->IsQuoteValid();
}

CString CStockKeyFields::GetSymbolID() const
{
    // Starts empty and has room for the terminator after OVSTOCK_MAXID characters.
    char szID[OVSTOCK_MAXID + 1] = "";
    m_pStock->GetID(szID);
    return szID;
}

int CStockKeyFields::GetSymbolType() const
{
    return m_pStock->GetSymbolType();
}

int CStockKeyFields::GetSubType() const
{
    return m_pStock->GetSubType();
}

int CStockKeyFields::GetHeaderSize() const
{
    return m_pStock->GetHeaderSize();
}

INT32 CStockKeyFields::GetField(int nField) const
{
    return m_pStock->GetField(nField);
}

void CStockKeyFields::GetFieldString(int nField, CString& strText, int nOption) const
{
    m_pStock->GetFieldString(nField, strText, nOption);
}

BOOL CStockKeyFields::GetStockValue(double& dValue) const
{
    const INT32 nValue = m_pStock->GetStockValue();
    // The marker means no value: dValue then stays untouched, so callers must test the result.
    if (nValue == OVSTOCK_NOVALUE)
        return FALSE;
    dValue = nValue;
    return TRUE;
}
