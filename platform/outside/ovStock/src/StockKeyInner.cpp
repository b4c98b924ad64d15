// A warrant's inner value: the quote of its underlying, read through a second object.
#include "ovStock.h"

BOOL CStockKey::SetUpInnerValueStockKey(int nKind, void* /*pContext*/)
{
    CString strID;
    if ((!GetSpotID(strID, 0) || strID.IsEmpty()) && (!GetRelationID(strID) || strID.IsEmpty()))
        return FALSE;
    if (m_pOther)
    {
        char szID[64] = "";
        m_pOther->GetID(szID);
        if (strID == szID)
            return TRUE;
    }
    std::unique_ptr<CStockKey> pOther(new CStockKey);
    if (!pOther->Setup(strID, nKind, NULL, m_strApp))
        return FALSE;
    m_pOther = std::move(pOther);
    return TRUE;
}

BOOL CStockKey::UpdateOtherQuote()
{
    return m_pOther ? m_pOther->UpdateQuote() : FALSE;
}
