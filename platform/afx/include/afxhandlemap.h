#pragma once
// Per-thread maps from Win32 handles to their wrapper objects (CWnd, CDC, CGdiObject,
// CMenu).  A permanent entry belongs to a wrapper that owns or attached the handle; a
// temporary entry is created by FromHandle for a handle nobody wraps and is deleted at
// idle time (AfxDeleteTempMaps, called by the message loop's idle processing).
//
// Usage, by the wrapper class:
//     static CWnd* NewTempWnd(HWND h) { CWnd* p = new CWnd; p->m_hWnd = h; return p; }
//     static void DetachTempWnd(CWnd* p) { p->m_hWnd = NULL; }
//     CHandleMap<HWND, CWnd>* pMap = AfxGetHandleMap<HWND, CWnd>(&NewTempWnd, &DetachTempWnd);
// The detach callback clears the handle so that deleting the wrapper leaves it alive.
#include "afxbase.h"
#include <unordered_map>

// Base of all maps of a thread.
class CHandleMapBase
{
public:
    CHandleMapBase() {}
    virtual ~CHandleMapBase() {}
    CHandleMapBase(const CHandleMapBase&) = delete;
    CHandleMapBase& operator=(const CHandleMapBase&) = delete;

    // Deletes the temporary wrappers (after detaching their handles)
    virtual void DeleteTemp() = 0;
};

// The calling thread's registry of maps, one per key.  It lives in fiber-local storage and
// is freed, with the temporary wrappers of its maps, when the thread ends (no thread_local
// objects with destructors: their clean-up order at thread exit is not dependable here).
CHandleMapBase* AFXAPI AfxFindThreadHandleMap(const void* pKey);
void AFXAPI AfxAddThreadHandleMap(const void* pKey, CHandleMapBase* pMap);

template <class THandle, class TObject>
class CHandleMap : public CHandleMapBase
{
public:
    typedef TObject* (*PFN_CONSTRUCT)(THandle h);
    typedef void (*PFN_DETACH)(TObject* pObject);

    CHandleMap(PFN_CONSTRUCT pfnConstruct, PFN_DETACH pfnDetach)
        : m_pfnConstruct(pfnConstruct), m_pfnDetach(pfnDetach) {}
    ~CHandleMap() override { DeleteTemp(); }

    // Permanent wrapper, else temporary wrapper, else a new temporary wrapper
    TObject* FromHandle(THandle h)
    {
        if (h == NULL)
            return NULL;
        if (TObject* p = LookupPermanent(h))
            return p;
        if (TObject* p = LookupTemporary(h))
            return p;
        TObject* pTemp = m_pfnConstruct(h);
        if (pTemp != NULL)
            m_temporaryMap[h] = pTemp;
        return pTemp;
    }
    TObject* FromHandlePermanent(THandle h) const { return LookupPermanent(h); }

    TObject* LookupPermanent(THandle h) const
    {
        auto it = m_permanentMap.find(h);
        return it == m_permanentMap.end() ? NULL : it->second;
    }
    TObject* LookupTemporary(THandle h) const
    {
        auto it = m_temporaryMap.find(h);
        return it == m_temporaryMap.end() ? NULL : it->second;
    }

    void SetPermanent(THandle h, TObject* pObject) { m_permanentMap[h] = pObject; }

    // Forgets the handle in both maps (a temporary wrapper is not deleted here)
    void RemoveHandle(THandle h)
    {
        m_permanentMap.erase(h);
        m_temporaryMap.erase(h);
    }

    void DeleteTemp() override
    {
        // Callbacks may touch the map, so take the entries out first
        std::unordered_map<THandle, TObject*> temps;
        temps.swap(m_temporaryMap);
        for (auto& entry : temps)
        {
            m_pfnDetach(entry.second);
            delete entry.second;
        }
    }

    size_t GetPermanentCount() const { return m_permanentMap.size(); }
    size_t GetTemporaryCount() const { return m_temporaryMap.size(); }

private:
    PFN_CONSTRUCT m_pfnConstruct;
    PFN_DETACH m_pfnDetach;
    std::unordered_map<THandle, TObject*> m_permanentMap;
    std::unordered_map<THandle, TObject*> m_temporaryMap;
};

// The calling thread's map for a handle/object pair (TTag tells apart maps of the same
// types).  Created on first use with the given callbacks; freed when the thread ends.
template <class THandle, class TObject, class TTag = void>
CHandleMap<THandle, TObject>* AfxGetHandleMap(typename CHandleMap<THandle, TObject>::PFN_CONSTRUCT pfnConstruct,
                                              typename CHandleMap<THandle, TObject>::PFN_DETACH pfnDetach)
{
    static char s_chKey; // its address identifies this kind of map
    CHandleMapBase* pMap = AfxFindThreadHandleMap(&s_chKey);
    if (pMap == NULL)
    {
        pMap = new CHandleMap<THandle, TObject>(pfnConstruct, pfnDetach);
        AfxAddThreadHandleMap(&s_chKey, pMap);
    }
    return static_cast<CHandleMap<THandle, TObject>*>(pMap);
}
