#pragma once
// OLE automation helpers; COleDateTime lives with the other time classes.
#include "afx.h"
#include <ole2.h>
#include <oleauto.h>

// Parameter kinds of COleDispatchDriver::InvokeHelper (a zero-ended byte string).
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"       // LPCTSTR
#define VTS_DISPATCH "\x09"   // LPDISPATCH
#define VTS_BOOL "\x0B"       // BOOL
#define VTS_VARIANT "\x0C"    // const VARIANT&, passed by pointer
#define VTS_PVARIANT "\x4C"   // VARIANT*, passed by reference
#define VTS_NONE ""

// A client of an automation object's IDispatch: created by class id or ProgID, or attached to an
// interface the caller has (released at the end unless told otherwise). Calls throw a
// COleException when the object refuses them.
class COleDispatchDriver
{
public:
    COleDispatchDriver();
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    ~COleDispatchDriver();
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    BOOL CreateDispatch(REFCLSID clsid, COleException* pError = NULL);
    BOOL CreateDispatch(LPCTSTR lpszProgID, COleException* pError = NULL);
    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    // vtRet: VT_EMPTY, VT_I2 (short*), VT_I4 (long*), VT_BOOL (BOOL*), VT_BSTR (CString*),
    // VT_DISPATCH (LPDISPATCH*), VT_VARIANT (VARIANT*).
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    // The value is one argument of the kind vtProp (VT_I2, VT_I4, VT_BOOL, VT_BSTR as LPCTSTR,
    // VT_DISPATCH, VT_VARIANT as const VARIANT*).
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);

    LPDISPATCH m_lpDispatch;
    BOOL m_bAutoRelease;

private:
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);
};
