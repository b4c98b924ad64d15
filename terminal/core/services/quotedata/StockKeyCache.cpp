/*
 * Creates stock key objects on demand, owns them and hands them out by ID or by name. One map
 * leads from the ID to the object, the other from the object's name to the ID, and both change
 * together. Get first replaces the ID by the one KNGetZMID finds, while GetOrCreate and Remove
 * take it as given. Callers must not delete the pointers, which end with Remove, RemoveAll or the
 * cache.
 */
#include "StockKeyCache.h"

#include "Guarded.h"
#include "KNProxyApi.h"
#include "QuoteDataMgr.h"
#include "AppGlobals.h"
#include "ovStock.h"

CStockKeyCache::CStockKeyCache() : m_mapKeys(10), m_mapNames(10) {}

CStockKeyCache::~CStockKeyCache()
{
    RemoveAll();
}

CStockKey* CStockKeyCache::Get(const CString& strID)
{
    char szZMID[KN_MAX_TRADEID] = "";
    CString strKey = strID;
    if (KNGetZMID(-1, strID, szZMID) && szZMID[0] != '\0')
        strKey = szZMID;
    return GetOrCreate(strKey);
}

CStockKey* CStockKeyCache::GetOrCreate(const CString& strID)
{
    void* p = NULL;
    if (m_mapKeys.Lookup(strID, p))
        return static_cast<CStockKey*>(p);
    CQuoteDataMgr* pQuoteData = GetQuoteDataMgr();
    CStockKey* pKey = NULL;
    if (pQuoteData == NULL || !pQuoteData->CreateStockKey(strID, &pKey, 1) || pKey == NULL)
        return NULL;
    // Entered in both maps or in neither: a failed allocation deletes the new key.
    CString strName;
    BOOL bNewName = FALSE;
    if (!Guarded([&] {
            strName = pKey->GetName();
            CString strOld;
            // Noted before the insert, so that undoing a failure removes the name just when this
            // call brought it in.
            bNewName = !m_mapNames.Lookup(strName, strOld);
            m_mapKeys.SetAt(strID, pKey);
            m_mapNames.SetAt(strName, strID);
            return TRUE;
        })) {
        m_mapKeys.RemoveKey(strID);
        if (bNewName)
            m_mapNames.RemoveKey(strName);
        delete pKey;
        return NULL;
    }
    return pKey;
}

CStockKey* CStockKeyCache::FindByName(const CString& strName)
{
    CString strID;
    // A name that is not registered is tried as an ID.
    if (!m_mapNames.Lookup(strName, strID))
        strID = strName;
    void* p = NULL;
    return m_mapKeys.Lookup(strID, p) ? static_cast<CStockKey*>(p) : NULL;
}

BOOL CStockKeyCache::Remove(const CString& strID)
{
    void* p = NULL;
    if (m_mapKeys.Lookup(strID, p)) {
        CStockKey* pKey = static_cast<CStockKey*>(p);
        // The name comes from the object, so this must happen before the delete.
        m_mapNames.RemoveKey(pKey->GetName());
        m_mapKeys.RemoveKey(strID);
        delete pKey;
    }
    return TRUE;
}

void CStockKeyCache::RemoveAll()
{
    POSITION pos = m_mapKeys.GetStartPosition();
    while (pos != NULL) {
        CString strID;
        void* p = NULL;
        m_mapKeys.GetNextAssoc(pos, strID, p);
        delete static_cast<CStockKey*>(p);
    }
    m_mapKeys.RemoveAll();
    m_mapNames.RemoveAll();
}
