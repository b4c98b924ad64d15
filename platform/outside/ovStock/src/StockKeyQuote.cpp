// CStockKey: quote snapshots and extended attributes.
#include "ovStock.h"

#include <algorithm>
#include <cstring>

void CStockKey::FreeQuote()
{
    ::CoTaskMemFree(m_pQuote);
    m_pQuote = NULL;
    m_nQuoteLen = 0;
}

int CStockKey::GetQuoteAttrAndLength(QuoteAttr* pAttr) const
{
    if (pAttr != NULL) {
        memset(pAttr, 0, sizeof(*pAttr));
        pAttr->nQuoteLen = kQuoteLength;
    }
    return kQuoteLength;
}

BOOL CStockKey::SetQuoteData(const QuoteAttr* pAttr, BYTE* pData, int nLength)
{
    int nExpected = -1;
    if (pAttr != NULL && pAttr->nFieldCount >= 0 && pAttr->nFieldCount <= 16 && pAttr->nQuoteLen >= 0) {
        nExpected = pAttr->nQuoteLen;
        for (int i = 0; i < pAttr->nFieldCount && nExpected >= 0; ++i)
            nExpected = pAttr->nFieldLen[i] < 0 ? -1 : nExpected + pAttr->nFieldLen[i];
    }
    if (pData == NULL || nLength <= 0 || nExpected != nLength) {
        ::CoTaskMemFree(pData);
        return FALSE;
    }
    FreeQuote();
    m_pQuote = pData;
    m_nQuoteLen = pAttr->nQuoteLen;
    return TRUE;
}

BOOL CStockKey::UpdateQuote()
{
    if (m_strID.IsEmpty())
        return FALSE;
    QuoteAttr attr;
    const int nLen = GetQuoteAttrAndLength(&attr);
    const int nHead = 15 + (int)sizeof(QuoteAttr);
    BYTE* pBlock = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)(nHead + nLen)));
    if (pBlock == NULL)
        return FALSE;
    memset(pBlock, 0, (size_t)(nHead + nLen));
    memcpy(pBlock, (LPCSTR)m_strID, (size_t)std::min(m_strID.GetLength(), 15));
    memcpy(pBlock + 15, &attr, sizeof(attr));
    BOOL bOk = ovStockGetFeed()->GetQuote(pBlock, nHead + nLen, 1, m_strApp);
    if (bOk) {
        BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)nLen));
        memcpy(&attr, pBlock + 15, sizeof(attr));
        if (pData != NULL)
            memcpy(pData, pBlock + nHead, (size_t)nLen);
        bOk = pData != NULL && SetQuoteData(&attr, pData, nLen);
    }
    ::CoTaskMemFree(pBlock);
    return bOk;
}

BOOL CStockKey::GetQuoteInt(int nOffset, INT32* pValue) const
{
    if (m_pQuote == NULL || pValue == NULL || nOffset < 0 || nOffset > m_nQuoteLen - 4)
        return FALSE;
    memcpy(pValue, m_pQuote + nOffset, 4);
    return TRUE;
}

BOOL CStockKey::ParseExtAttr(LPCSTR pszText, LPCSTR pszVersion, CString& strValue)
{
    strValue.Empty();
    if (pszText == NULL || pszVersion == NULL)
        return FALSE;
    CString str(pszText);
    str.Trim();
    if (str.IsEmpty() || str == "--")
        return TRUE;
    // V1 is the text itself; V2 and V3 carry the value after the first '|'.
    if (strcmp(pszVersion, "V1") != 0) {
        const int nBar = str.Find('|');
        if (nBar >= 0)
            str = str.Mid(nBar + 1);
    }
    strValue = str;
    return TRUE;
}
