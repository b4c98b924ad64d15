/*
 * Answers static text fields of a symbol, such as its ID and name, from the feed. Each request
 * first goes through Load, which reads the base attributes once and keeps them until another ID is
 * asked for. Fields beyond the ID and name are fetched from the feed on each call.
 */
#include "StaticKey.h"

#include "QuoteFields.h"

#include <cstring>

CStaticKey::CStaticKey() : m_bKnown(FALSE)
{
}

CStaticKey::~CStaticKey()
{
}

BOOL CStaticKey::Load(LPCSTR pszID)
{
    CString strID(pszID != NULL ? pszID : "");
    strID.Trim();
    // The same ID again is answered from the kept fields, without the feed.
    if (m_bKnown && strID == m_strID)
        return TRUE;
    // Dropped before the checks, so after a failed load the old symbol's fields don't pass as
    // valid and the next call tries again.
    m_bKnown = FALSE;
    if (strID.IsEmpty() || strID.GetLength() > OVSTOCK_MAXID)
        return FALSE;
    CStockFeed* pFeed = ovStockGetFeed();
    void* hSymbol = pFeed != NULL ? pFeed->OpenSymbol(strID) : NULL;
    if (hSymbol == NULL)
        return FALSE;
    BaseAttr attr;
    memset(&attr, 0, sizeof(attr));
    const BOOL bAttr = pFeed->GetBaseAttr(hSymbol, &attr);
    // Closed before the result is looked at, so the handle is released on failure too.
    pFeed->CloseSymbol(hSymbol);
    if (!bAttr)
        return FALSE;
    const BYTE* p = reinterpret_cast<const BYTE*>(&attr);
    char szName[kBaseAttrNameLen + 1];
    // A name using all 50 bytes has no terminator, so one is added.
    memcpy(szName, p + kBaseAttrName, kBaseAttrNameLen);
    szName[kBaseAttrNameLen] = '\0';
    m_strID = strID;
    m_strName = szName;
    m_strName.TrimRight();
    if (m_strName.IsEmpty())
        m_strName = strID;
    INT32 nDecimals;
    memcpy(&nDecimals, p + kBaseAttrDecimal, sizeof(nDecimals));
    // Only 0 to 9 decimal places are accepted; 12 or -1 becomes 0.
    m_nDecimalPt = nDecimals >= 0 && nDecimals <= 9 ? nDecimals : 0;
    INT16 nSubType;
    memcpy(&nSubType, p + kBaseAttrSubType, sizeof(nSubType));
    m_nSubType = nSubType;
    m_nExchID = attr.nExchID;
    m_bKnown = TRUE;
    return TRUE;
}

INT32 CStaticKey::GetFieldString(LPCSTR pszID, int nField, CString& strText, int)
{
    if (!Load(pszID)) {
        strText = "--";
        return OVSTOCK_NOVALUE;
    }
    if (nField == 1 || nField == 2) {
        strText = nField == 1 ? m_strID : m_strName;
        return strText.GetLength();
    }
    // Other static fields are the feed's extended attribute of that number ("V1"); an empty one
    // counts as none.
    CString strValue;
    CStockFeed* pFeed = ovStockGetFeed();
    if (nField <= 0 || pFeed == NULL || !pFeed->GetExtAttrField(m_strID, nField, "V1", strValue) ||
        strValue.IsEmpty() || strValue == "--") {
        strText = "--";
        return OVSTOCK_NOVALUE;
    }
    strText = strValue;
    return strText.GetLength();
}
