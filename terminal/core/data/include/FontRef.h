#pragma once
// CFontRef: a slot of a font setting that remembers the last font it handed out for one
// request (kind, face, size). Binding counts as one use of the entry, so the manager keeps the
// entry in its cache; copying a slot copies the binding as a further use.
#include <afxwin.h>

class CFontEntry;

class CFontRef
{
public:
    CFontRef();
    CFontRef(const CFontRef& other);
    CFontRef& operator=(const CFontRef& other);
    ~CFontRef();

    // The bound entry when it was bound for this very request, otherwise NULL.
    CFontEntry* Match(int nKind, const CString& strFace, int nSize) const;
    // Releases the old binding, then binds pEntry (may be NULL) for the request.
    void Bind(CFontEntry* pEntry, int nKind, const CString& strFace, int nSize);
    void Release();

    CFontEntry* GetEntry() const { return m_pEntry; }
    int GetKind() const { return m_nKind; }
    const CString& GetFace() const { return m_strFace; }
    int GetSize() const { return m_nSize; }

private:
    CFontEntry* m_pEntry;
    int m_nKind;
    CString m_strFace;
    int m_nSize;
};
