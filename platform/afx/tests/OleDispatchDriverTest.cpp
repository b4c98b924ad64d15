// COleDispatchDriver against a dispatch object that records its calls.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <string>
#include <vector>

namespace
{

// Records each call: its id, flags, argument kinds (in the order the object receives them) and
// named arguments; answers with 42, or fails with m_hrFail.
class CRecordingDispatch : public IDispatch
{
public:
    // Answers for IUnknown and IDispatch, and clears the out pointer first, so a refused query
    // leaves NULL behind rather than a stale value.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        *ppv = NULL;
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch))
            return E_NOINTERFACE;
        AddRef();
        *ppv = this;
        return S_OK;
    }
    // The count is plain bookkeeping: reaching zero deletes nothing, because the tests keep the
    // object on the stack and read m_nRefs afterwards.
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override { return (ULONG)--m_nRefs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pn) override
    {
        *pn = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult,
                                     EXCEPINFO*, UINT*) override
    {
        // The call is noted before m_hrFail is looked at, so a failing call is recorded too.
        m_id = id;
        m_wFlags = wFlags;
        m_kinds.clear();
        for (UINT i = 0; i < pParams->cArgs; i++)
            m_kinds.push_back(pParams->rgvarg[i].vt);
        m_named = pParams->cNamedArgs == 1 ? pParams->rgdispidNamedArgs[0] : 0;
        // IDispatch argument arrays run backwards, so the last element is the caller's first
        // argument. The text is copied because the BSTR belongs to the caller and may be gone once
        // the call returns.
        if (pParams->cArgs > 0 && pParams->rgvarg[pParams->cArgs - 1].vt == VT_BSTR)
            m_first = pParams->rgvarg[pParams->cArgs - 1].bstrVal;
        // Element 0 is the caller's last argument. A by-reference VARIANT there plays the output
        // parameter: it is cleared, then set to the long 7.
        if (pParams->cArgs > 0 && pParams->rgvarg[0].vt == (VT_BYREF | VT_VARIANT))
        {
            VARIANT* pOut = pParams->rgvarg[0].pvarVal;
            ::VariantClear(pOut);
            pOut->vt = VT_I4;
            pOut->lVal = 7;
        }
        if (FAILED(m_hrFail))
            return m_hrFail;
        if (pResult != NULL)
        {
            // The answer is a long whatever the caller wants; turning it into the requested type
            // is left to the driver.
            pResult->vt = VT_I4;
            pResult->lVal = 42;
        }
        return S_OK;
    }

    // Starts at one for the test's own reference, so balanced use by a driver leaves it at one.
    int m_nRefs = 1;
    HRESULT m_hrFail = S_OK;
    DISPID m_id = 0;
    WORD m_wFlags = 0;
    std::vector<VARTYPE> m_kinds;
    DISPID m_named = 0;
    std::wstring m_first;
};

} // namespace

TEST(COleDispatchDriver, InvokeHelperPassesTheArgumentsInReverseAndConvertsTheResult)
{
    CRecordingDispatch object;
    COleDispatchDriver driver;
    driver.AttachDispatch(&object, FALSE);
    VARIANT out;
    ::VariantInit(&out);
    // The VTS_ macros are string literals that the compiler joins into one zero-terminated list,
    // one byte per argument. The variadic arguments below must match it in order and type, hence
    // 5L for VTS_I4.
    static const BYTE params[] = VTS_BSTR VTS_I4 VTS_BOOL VTS_PVARIANT;
    CString strResult;
    driver.InvokeHelper(500, DISPATCH_METHOD, VT_BSTR, &strResult, params, "頁", 5L, TRUE, &out);
    EXPECT_EQ(500, object.m_id);
    EXPECT_EQ(DISPATCH_METHOD, object.m_wFlags);
    const std::vector<VARTYPE> reversed = {VT_BYREF | VT_VARIANT, VT_BOOL, VT_I4, VT_BSTR};
    EXPECT_EQ(reversed, object.m_kinds);
    EXPECT_EQ(L"\x9801", object.m_first);
    EXPECT_EQ("42", std::string((LPCSTR)strResult));
    EXPECT_EQ(VT_I4, out.vt);
    EXPECT_EQ(7, out.lVal);
    driver.DetachDispatch();
    EXPECT_EQ(1, object.m_nRefs);
}

TEST(COleDispatchDriver, PropertiesAreReadAndPutWithTheNamedPutArgument)
{
    CRecordingDispatch object;
    COleDispatchDriver driver(&object, FALSE);
    driver.SetProperty(402, VT_BOOL, TRUE);
    EXPECT_EQ(DISPATCH_PROPERTYPUT, object.m_wFlags);
    EXPECT_EQ(DISPID_PROPERTYPUT, object.m_named);
    EXPECT_EQ(std::vector<VARTYPE>{VT_BOOL}, object.m_kinds);
    long n = 0;
    driver.GetProperty(-515, VT_I4, &n);
    EXPECT_EQ(DISPATCH_PROPERTYGET, object.m_wFlags);
    EXPECT_EQ(42, n);
}

TEST(COleDispatchDriver, ARefusedCallThrowsItsCode)
{
    CRecordingDispatch object;
    object.m_hrFail = DISP_E_MEMBERNOTFOUND;
    COleDispatchDriver driver(&object, FALSE);
    // Starting from S_OK makes a call that throws nothing fail the comparison below.
    SCODE sc = S_OK;
    try
    {
        driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, NULL, NULL);
    }
    catch (COleException* e)
    {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, sc);
    COleDispatchDriver empty;
    sc = S_OK;
    try
    {
        empty.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, NULL, NULL);
    }
    catch (COleException* e)
    {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(E_POINTER, sc);
}

TEST(COleDispatchDriver, AnAttachedObjectIsReleasedOnlyWhenAskedTo)
{
    CRecordingDispatch object;
    // The extra reference makes the count 2; the driver attached with TRUE gives it up when it is
    // destroyed, bringing it back to 1.
    object.AddRef();
    {
        COleDispatchDriver driver;
        driver.AttachDispatch(&object, TRUE);
    }
    EXPECT_EQ(1, object.m_nRefs);
    {
        COleDispatchDriver driver;
        driver.AttachDispatch(&object, FALSE);
        // After attaching with FALSE, the driver drops the pointer without calling Release, so the
        // count stays at 1.
        driver.ReleaseDispatch();
        EXPECT_EQ(NULL, driver.m_lpDispatch);
    }
    EXPECT_EQ(1, object.m_nRefs);
    COleDispatchDriver driver;
    EXPECT_FALSE(driver.CreateDispatch("No.Such.ProgID"));
    EXPECT_EQ(NULL, driver.m_lpDispatch);
}
