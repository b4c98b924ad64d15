// CObject and run-time classes: registration, look-up by name, dynamic creation and
// serialisation of class references.
#include "afxobj.h"
#include "afxstr.h"
#include "afxexcept.h"
#include "afxarch.h"

namespace {

// Process-wide list of registered classes.  A function-local object with a constant
// initialiser: usable from any static constructor, whatever the order of the files.
struct ClassList
{
    // Guards pHead and the m_pNextClass links: held shared for walks and exclusively while a class
    // is linked in.
    SRWLOCK lock = SRWLOCK_INIT;
    // Newest registration first. The list links the caller's CRuntimeClass objects themselves, so
    // they must stay in place while registered.
    CRuntimeClass* pHead = NULL;
};

ClassList& GetClassList()
{
    static ClassList list;
    return list;
}

} // namespace

// Schema 0xFFFF marks a class that cannot be serialised, which is what IsSerializable tests. The
// NULL base pointer ends the walk in IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, NULL, NULL, NULL, NULL};
static AFX_CLASSINIT _afx_init_CObject(RUNTIME_CLASS(CObject));

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    if (pNewClass == NULL)
        return;
    ClassList& list = GetClassList();
    AcquireSRWLockExclusive(&list.lock);
    bool bFound = false;
    // Linking a class twice would break the list: if it were the head, its next pointer would
    // point to itself and every walk to the end would loop for good.
    for (CRuntimeClass* p = list.pHead; p != NULL; p = p->m_pNextClass)
    {
        if (p == pNewClass)
        {
            bFound = true;
            break;
        }
    }
    if (!bFound)
    {
        pNewClass->m_pNextClass = list.pHead;
        list.pHead = pNewClass;
    }
    ReleaseSRWLockExclusive(&list.lock);
}

CRuntimeClass* AFXAPI AfxNextRuntimeClass(CRuntimeClass* pClass)
{
    ClassList& list = GetClassList();
    AcquireSRWLockShared(&list.lock);
    // Pass NULL to get the first class and then the last result to get the next; NULL comes back
    // at the end. The lock covers a single step, not the whole enumeration.
    CRuntimeClass* pNext = pClass == NULL ? list.pHead : pClass->m_pNextClass;
    ReleaseSRWLockShared(&list.lock);
    return pNext;
}

// ---------------------------------------------------------------------------
// CRuntimeClass

CObject* CRuntimeClass::CreateObject()
{
    // A class without a creation function gives NULL, so callers that create by name must check
    // the result.
    if (m_pfnCreateObject == NULL)
    {
        TRACE("CRuntimeClass::CreateObject: %s is not DECLARE_DYNCREATE\n", m_lpszClassName);
        return NULL;
    }
    return (*m_pfnCreateObject)();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at the class itself, so a class counts as derived from itself. A NULL
    // pBaseClass gives FALSE.
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass)
    {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    ClassList& list = GetClassList();
    AcquireSRWLockShared(&list.lock);
    CRuntimeClass* pFound = NULL;
    for (CRuntimeClass* p = list.pHead; p != NULL; p = p->m_pNextClass)
    {
        // The comparison is case-sensitive. If two classes share a name, the one registered last
        // is found, since it stands nearer the head.
        if (strcmp(p->m_lpszClassName, lpszClassName) == 0)
        {
            pFound = p;
            break;
        }
    }
    ReleaseSRWLockShared(&list.lock);
    return pFound;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    // Registered names are narrow strings, so the wide name is converted before the search.
    CString strName(lpszClassName);
    return FromName((LPCSTR)strName);
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != NULL ? pClass->CreateObject() : NULL;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != NULL ? pClass->CreateObject() : NULL;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    // The form is schema, length, then the name without a terminator; a seven-letter name such as
    // "CObject" takes 2 + 2 + 7 bytes. Load must read the same order.
    WORD nLen = (WORD)strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema >> nLen;
    // Handed out before the name is checked, so the caller gets the schema even when the result is
    // NULL.
    if (pwSchemaNum != NULL)
        *pwSchemaNum = wSchema;
    // class names are short; a long one means a damaged archive
    char szClassName[64];
    // At most 63 characters fit, as one byte is kept for the terminator. On this return the name
    // bytes are still unread in the archive.
    if (nLen >= sizeof(szClassName))
        return NULL;
    // A short read throws, while a complete name that is not registered gives NULL.
    if (ar.Read(szClassName, nLen) != nLen)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    szClassName[nLen] = '\0';
    return FromName(szClassName);
}

// ---------------------------------------------------------------------------
// CObject

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

CObject::~CObject() {}

BOOL CObject::IsSerializable() const
{
    // Asks the virtual GetRuntimeClass, so the answer is for the object's real class.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << (const void*)this << "\n";
}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    // NULL and an object of another class both give NULL, so the result can be used as a type
    // test.
    if (pObject != NULL && pObject->IsKindOf(pClass))
        return pObject;
    return NULL;
}

CObject* AFXAPI AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    // The type is checked by the ASSERT alone; the pointer is returned unchanged either way.
    ASSERT(pObject == NULL || pObject->IsKindOf(pClass));
    (void)pClass;
    return pObject;
}

CObject* AFXAPI AfxReadObjectFromArchive(CArchive& ar, const CRuntimeClass* pClassRefRequested)
{
    return ar.ReadObject(pClassRefRequested);
}
