#pragma once
// CSymbolListRef: a reference to a list of the symbol-list manager (kind and list ID), with a
// short text "%d,%s" and a long text that also carries a user list's name and symbol IDs.
#include <afxwin.h>

// Caption of the list of all symbols ("全部商品"), written as the ID of kind 4.
#define IDS_SYMBOLLIST_ALL 46003

class CSymbolListRef
{
public:
    enum
    {
        kNone = 0,     // no particular list; written as kind 1 with an empty ID
        kUser = 1,     // the user's own list: the only kind with name and symbol IDs
        kAll = 4,      // all symbols
        kHolding = 6,  // the user's holdings
        kMaxKind = 6
    };

    CSymbolListRef();
    CSymbolListRef(const CSymbolListRef& src);
    CSymbolListRef& operator=(const CSymbolListRef& src);
    virtual ~CSymbolListRef();

    void Set(int nType, const CString& strID);
    void GetListID(CString& strID) const { strID = m_strID; }
    BOOL IsEqual(const CSymbolListRef& other) const;
    BOOL operator!=(const CSymbolListRef& other) const { return !IsEqual(other); }

    CString Format() const;
    CString FormatEx() const;
    BOOL Parse(const CString& strText);
    BOOL ParseEx(const CString& strText);
    BOOL ParseLegacy(const char* pszText);
    BOOL Validate();

    // The manager is the outside symbol-list manager (COVSymbolListMgr) or any object with
    // the same two calls: GetOVSymbolListName(ID, name, 1), GetSymoblIDList(ID, IDs, 1).
    template <class TMgr> BOOL Resolve(TMgr* pMgr);
    template <class TMgr> BOOL ResolveWithName(const CString& strName, TMgr* pMgr);

    int m_nType;
    CString m_strID;
    CString m_strName;
    CString m_strSymbolIDs;

private:
    void ParseKindAndID(const CString& strText, BOOL bLong);
};

template <class TMgr> BOOL CSymbolListRef::Resolve(TMgr* pMgr)
{
    if (pMgr == NULL)
        return FALSE;
    CString strName;
    if (!pMgr->GetOVSymbolListName(m_strID, strName, 1))
        return FALSE;
    return ResolveWithName(strName, pMgr);
}

template <class TMgr> BOOL CSymbolListRef::ResolveWithName(const CString& strName, TMgr* pMgr)
{
    if (pMgr == NULL)
        return FALSE;
    CString strKeep = strName;
    CString strAsked;
    if (pMgr->GetOVSymbolListName(m_strID, strAsked, 1) && strAsked != strKeep)
        strKeep = strAsked;
    CString strIDs;
    if (!pMgr->GetSymoblIDList(m_strID, strIDs, 1) || m_nType != kUser)
        return FALSE;
    m_strName = strKeep;
    m_strSymbolIDs = strIDs;
    return TRUE;
}
