// Run-time classes (creation by name, type checks), exceptions and TRY/CATCH, module state.
#include "afx.h"
#include "CoreTestResources.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

// A small hierarchy like the terminal's panes and mode objects.
class CCorePane : public CObject
{
    // The class has a pure virtual method, so it gets type information only; the DYNCREATE macros
    // would need to construct an instance.
    DECLARE_DYNAMIC(CCorePane)
public:
    virtual LPCTSTR Kind() const = 0;
};
IMPLEMENT_DYNAMIC(CCorePane, CObject)

class CCoreQuotePane : public CCorePane
{
    DECLARE_DYNCREATE(CCoreQuotePane)
public:
    LPCTSTR Kind() const override { return "quote"; }
};
IMPLEMENT_DYNCREATE(CCoreQuotePane, CCorePane)

class CCoreTickPane : public CCoreQuotePane
{
    DECLARE_DYNCREATE(CCoreTickPane)
public:
    LPCTSTR Kind() const override { return "tick"; }
};
IMPLEMENT_DYNCREATE(CCoreTickPane, CCoreQuotePane)

class CCoreModeData : public CObject
{
    DECLARE_SERIAL(CCoreModeData)
public:
    int m_nMode = 0;
    // Loading must read exactly what storing wrote, in the same order. CObject's own Serialize
    // writes nothing, so it need not be called.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nMode;
        else
            ar >> m_nMode;
    }
};
// The last argument is the schema number. It is written to archives with the class and compared on
// loading, so a change in what Serialize stores calls for a new number.
IMPLEMENT_SERIAL(CCoreModeData, CObject, 1)

// An exception type that counts its live instances
class CCoreCountedException : public CException
{
    DECLARE_DYNAMIC(CCoreCountedException)
public:
    // Shared by all the tests that use this class; each sets it to 0 first so that its counts do
    // not depend on earlier tests.
    static int s_nLive;
    explicit CCoreCountedException(int nCode = 0) : m_nCode(nCode) { s_nLive++; }
    ~CCoreCountedException() override { s_nLive--; }
    int m_nCode;
};
IMPLEMENT_DYNAMIC(CCoreCountedException, CException)
int CCoreCountedException::s_nLive = 0;

namespace {

TEST(CoreRuntimeClass, CreatesObjectsByClassName)
{
    struct
    {
        const char* name;
        const char* kind;
    } cases[] = {{"CCoreQuotePane", "quote"}, {"CCoreTickPane", "tick"}};
    for (const auto& c : cases)
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.name);
        ASSERT_NE(nullptr, pClass) << c.name;
        EXPECT_STREQ(c.name, pClass->m_lpszClassName);
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject);
        EXPECT_EQ(pClass, pObject->GetRuntimeClass());
        // Gives NULL if the object is not of the requested kind, so the ASSERT after it stops the
        // test before Kind() is called.
        CCorePane* pPane = DYNAMIC_DOWNCAST(CCorePane, pObject);
        ASSERT_NE(nullptr, pPane);
        EXPECT_STREQ(c.kind, pPane->Kind());
        // CreateObject allocates with new and hands ownership to the caller.
        delete pObject;
    }
    CObject* pByName = CRuntimeClass::CreateObject("CCoreTickPane");
    ASSERT_NE(nullptr, pByName);
    EXPECT_TRUE(pByName->IsKindOf(RUNTIME_CLASS(CCoreTickPane)));
    delete pByName;

    // A wide-character name must find the same class as a narrow one.
    EXPECT_EQ(RUNTIME_CLASS(CCoreModeData), CRuntimeClass::FromName(L"CCoreModeData"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CCoreNoSuchClass"));
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CCoreNoSuchClass"));
    // abstract (DECLARE_DYNAMIC only): known by name but not creatable
    ASSERT_EQ(RUNTIME_CLASS(CCorePane), CRuntimeClass::FromName("CCorePane"));
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CCorePane)->CreateObject());
}

TEST(CoreRuntimeClass, LayerClassesAreRegistered)
{
    const char* names[] = {"CObject", "CException", "CFileException", "CArchiveException", "CFile", "CMemFile"};
    for (const char* name : names)
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, pClass) << name;
        EXPECT_STREQ(name, pClass->m_lpszClassName);
    }
    // every class met while walking the list is distinct and reaches CObject
    std::set<std::string> seen;
    // NULL starts the walk and a NULL result ends it. The walk also covers the classes declared in
    // this test program, as the check for CCoreTickPane after the loop shows.
    for (CRuntimeClass* p = AfxNextRuntimeClass(NULL); p != NULL; p = AfxNextRuntimeClass(p))
    {
        // insert().second is false for a name already in the set, so a class registered twice
        // fails here.
        EXPECT_TRUE(seen.insert(p->m_lpszClassName).second) << p->m_lpszClassName;
        EXPECT_TRUE(p->IsDerivedFrom(RUNTIME_CLASS(CObject))) << p->m_lpszClassName;
    }
    EXPECT_TRUE(seen.count("CCoreTickPane"));
}

TEST(CoreRuntimeClass, KindOfThroughTheHierarchy)
{
    CCoreTickPane tick;
    CCoreQuotePane quote;
    EXPECT_TRUE(tick.IsKindOf(RUNTIME_CLASS(CCoreTickPane)));
    EXPECT_TRUE(tick.IsKindOf(RUNTIME_CLASS(CCoreQuotePane)));
    EXPECT_TRUE(tick.IsKindOf(RUNTIME_CLASS(CCorePane)));
    EXPECT_TRUE(tick.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(quote.IsKindOf(RUNTIME_CLASS(CCoreTickPane)));
    EXPECT_FALSE(tick.IsKindOf(RUNTIME_CLASS(CCoreModeData)));

    CRuntimeClass* pClass = RUNTIME_CLASS(CCoreTickPane);
    // The recorded size must be that of the most derived class, since it describes what
    // CreateObject allocates.
    EXPECT_EQ((int)sizeof(CCoreTickPane), pClass->m_nObjectSize);
    EXPECT_EQ(RUNTIME_CLASS(CCoreQuotePane), pClass->m_pBaseClass);
    EXPECT_EQ(RUNTIME_CLASS(CCorePane), pClass->GetBaseClass()->GetBaseClass());
    // CObject ends the base chain, so code that walks m_pBaseClass can stop at NULL.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->m_pBaseClass);

    CObject* pObject = &quote;
    // The pointer type is CObject*, but the object behind it is a CCoreQuotePane, so a cast down
    // to the more derived tick pane gives NULL.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CCoreTickPane, pObject));
    EXPECT_EQ(&quote, DYNAMIC_DOWNCAST(CCoreQuotePane, pObject));
    EXPECT_EQ(&quote, STATIC_DOWNCAST(CCorePane, pObject));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CCorePane, (CObject*)NULL));

    EXPECT_FALSE(tick.IsSerializable());
    CCoreModeData mode;
    EXPECT_TRUE(mode.IsSerializable());
    EXPECT_EQ(1u, RUNTIME_CLASS(CCoreModeData)->m_wSchema);
    // 0xFFFF is the schema value of a class without the SERIAL macros, and IsSerializable tells
    // the two kinds apart by it.
    EXPECT_EQ(0xFFFFu, RUNTIME_CLASS(CCoreTickPane)->m_wSchema);
}

TEST(CoreException, CatchMacrosDeleteTheException)
{
    CCoreCountedException::s_nLive = 0;
    int nCaught = 0;
    TRY
    {
        THROW(new CCoreCountedException(7));
    }
    // This handler is tried first and must be passed over, because the thrown class does not
    // derive from CFileException.
    CATCH(CFileException, e)
    {
        ADD_FAILURE() << "wrong handler";
    }
    AND_CATCH(CCoreCountedException, e)
    {
        EXPECT_EQ(7, e->m_nCode);
        // The object is still alive inside the block; the macros delete it only when the handler
        // ends, so e must not be used after END_CATCH.
        EXPECT_EQ(1, CCoreCountedException::s_nLive);
        nCaught++;
    }
    END_CATCH
    EXPECT_EQ(1, nCaught);
    EXPECT_EQ(0, CCoreCountedException::s_nLive);

    // Delete inside a CATCH block is safe too
    TRY
    {
        THROW(new CCoreCountedException);
    }
    CATCH_ALL(e)
    {
        // The macros must notice this deletion and not repeat it. A second destructor call would
        // take the count to -1 instead of 0.
        e->Delete();
    }
    END_CATCH_ALL
    EXPECT_EQ(0, CCoreCountedException::s_nLive);
}

TEST(CoreException, ThrowLastPassesTheSameException)
{
    CCoreCountedException::s_nLive = 0;
    CException* pInner = NULL;
    CException* pOuter = NULL;
    TRY
    {
        TRY
        {
            THROW(new CCoreCountedException(1));
        }
        CATCH(CCoreCountedException, e)
        {
            pInner = e;
            // Passes on the exception being handled, so the inner block's cleanup must leave it
            // alone. Deleting it there would hand a dead object to the outer handler and make the
            // count below 0.
            THROW_LAST();
        }
        END_CATCH
    }
    CATCH(CException, e)
    {
        // Kept only to compare addresses. The object is gone once END_CATCH is reached, so neither
        // pointer may be dereferenced after that.
        pOuter = e;
        EXPECT_EQ(1, CCoreCountedException::s_nLive);
    }
    END_CATCH
    EXPECT_EQ(pInner, pOuter);
    EXPECT_EQ(0, CCoreCountedException::s_nLive);

    // THROW(e) of the caught exception, caught by plain C++
    try
    {
        TRY
        {
            THROW(new CCoreCountedException(2));
        }
        CATCH(CCoreCountedException, e)
        {
            // Throwing the caught pointer by name must count as a rethrow too, with the object
            // left alive for the next handler.
            THROW(e);
        }
        END_CATCH
    }
    catch (CCoreCountedException* e)
    {
        EXPECT_EQ(2, e->m_nCode);
        EXPECT_EQ(1, CCoreCountedException::s_nLive);
        // A plain C++ catch has no automatic cleanup, so the handler must call Delete itself or
        // the object leaks.
        e->Delete();
    }
    EXPECT_EQ(0, CCoreCountedException::s_nLive);
}

TEST(CoreException, ThrowHelpersAndMessages)
{
    try
    {
        AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "報表.csv");
    }
    catch (CException* e)
    {
        // An ASSERT, because the static_cast that follows has no check of its own.
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        CFileException* pFile = static_cast<CFileException*>(e);
        EXPECT_EQ(CFileException::fileNotFound, pFile->m_cause);
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, pFile->m_lOsError);
        char szMessage[256];
        ASSERT_TRUE(e->GetErrorMessage(szMessage, sizeof(szMessage)));
        EXPECT_NE(nullptr, strstr(szMessage, "報表.csv")) << szMessage;
        e->Delete();
    }
    try
    {
        AfxThrowArchiveException(CArchiveException::badSchema, "a.dat");
    }
    catch (CArchiveException* e)
    {
        EXPECT_EQ(CArchiveException::badSchema, e->m_cause);
        EXPECT_EQ("a.dat", std::string(e->m_strFileName));
        e->Delete();
    }
    // the memory exception is preallocated: Delete leaves it alone
    CException* pMemory = NULL;
    try
    {
        AfxThrowMemoryException();
    }
    catch (CMemoryException* e)
    {
        pMemory = e;
        e->Delete();
    }
    try
    {
        AfxThrowMemoryException();
    }
    catch (CMemoryException* e)
    {
        // The same address after the earlier Delete shows that the object is reused. Throwing it
        // needs no new allocation, which matters when memory has run out.
        EXPECT_EQ(pMemory, e);
        e->Delete();
    }
    struct
    {
        // Lambdas without captures convert to this plain function pointer, so helpers that take
        // arguments fit the table as well.
        void (*pfnThrow)();
        CRuntimeClass* pClass;
    } helpers[] = {
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowOleException(E_NOINTERFACE); }, RUNTIME_CLASS(COleException)},
    };
    for (const auto& h : helpers)
    {
        try
        {
            h.pfnThrow();
            // Reached only if the helper returns normally, which would otherwise go unnoticed.
            ADD_FAILURE() << "no exception";
        }
        catch (CException* e)
        {
            // Compares the exact class, which is stricter than IsKindOf: a base or a derived
            // exception would fail.
            EXPECT_EQ(h.pClass, e->GetRuntimeClass());
            e->Delete();
        }
    }
}

TEST(CoreException, OsErrorsMapToCauses)
{
    struct
    {
        LONG lOsError;
        // ERROR_OUTOFMEMORY has no file cause of its own and must fall back to genericException,
        // while NO_ERROR must give none and not the fallback.
        int nCause;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound}, {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied}, {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation}, {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile}, {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {NO_ERROR, CFileException::none}, {ERROR_OUTOFMEMORY, CFileException::genericException},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nCause, CFileException::OsErrorToException(c.lOsError)) << c.lOsError;
}

// Message boxes go through the hook the application layer installs.
CString g_strBoxText;
// Stands in for a real message box, so the test does not wait for a user. It keeps the text and
// picks a fixed answer: masking with MB_TYPEMASK leaves the button bits, so MB_YESNO gives IDNO
// even if icon flags are set, and other types give IDOK.
int AFXAPI CaptureBox(LPCTSTR lpszText, UINT nType, UINT)
{
    g_strBoxText = lpszText;
    return (nType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

TEST(CoreModuleState, MessageBoxHookAndResourceHandle)
{
    // Switches the module state for this scope and restores the former one when the scope ends.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    EXPECT_EQ(GetModuleHandleA(NULL), AfxGetInstanceHandle()); // this module is the program
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());

    // The former hook is kept and put back below, since the setting would otherwise carry over to
    // later tests.
    AFX_MESSAGEBOX_HOOK pfnOld = AfxSetMessageBoxHook(&CaptureBox);
    EXPECT_EQ(IDNO, AfxMessageBox("要儲存嗎?", MB_YESNO));
    EXPECT_EQ("要儲存嗎?", std::string(g_strBoxText));
    // This form takes a string id, loads the text from the resources and then goes through the
    // same hook.
    EXPECT_EQ(IDOK, AfxMessageBox(IDS_CORE_QUOTE));
    EXPECT_EQ("行情報價", std::string(g_strBoxText));
    CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "x.ini");
    // ReportError shows its message through AfxMessageBox, so the hook catches it and the file
    // name can be looked for in the text.
    e.ReportError();
    EXPECT_NE(-1, g_strBoxText.Find("x.ini"));
    AfxSetMessageBoxHook(pfnOld);

    // strings come from the resource handle
    HINSTANCE hKernel = GetModuleHandleA("kernel32.dll");
    // Points resource lookups at a module that lacks this string, so LoadString must fail. With
    // the handle set back to NULL, lookups return to the program's own resources and the same id
    // loads again.
    AfxSetResourceHandle(hKernel);
    CString s;
    EXPECT_FALSE(s.LoadString(IDS_CORE_QUOTE));
    AfxSetResourceHandle(NULL);
    EXPECT_TRUE(s.LoadString(IDS_CORE_QUOTE));
}

} // namespace
