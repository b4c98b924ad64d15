#pragma once
// The e-key helper control: signs a text with the customer's e-key certificate for a scripting
// host, through the e-key signing core. Invisible; methods only (dispatch ids 1 to 6).
#include <ComControl.h>
#include <ComDispatch.h>
#include <ComObject.h>

#include <afx.h>

#include "EKeyHelperRes.h"
#include "doZirudHKEKeyHelper.h"

class CEKeySigner;

class CDoZirudHKEKeyHelperCtrl : public CComObjectRoot, public CComDispatchTypeInfo, public CComControlBase
{
public:
    CDoZirudHKEKeyHelperCtrl();
    ~CDoZirudHKEKeyHelperCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv);

    // The dispatch methods.
    BOOL SignData(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszData, CString* pResult);
    BOOL GetError(int* pCode, CString* pMessage);
    CString SignData2(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszData);
    int GetErrorCode();
    CString GetErrorMsg();
    BOOL ResetCAData();

    // IDispatch
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override;

private:
    // FALSE, with the refusal recorded, when the page the control is sited in may not use it.
    BOOL HostAllowed();
    BOOL Prepare(LPCTSTR pszSignerKey);

    CEKeySigner* m_pSigner;
};

// The control's folder (where pkns32.dll is looked for).
CString EKeyHelperFolder();

// The control's property page (dialog 200 with its placeholder text); it changes nothing.
class CDoZirudHKEKeyHelperPropPage : public CComObjectRoot, public CComPropertyPageBase
{
public:
    CDoZirudHKEKeyHelperPropPage() : CComPropertyPageBase(IDD_PROPPAGE_EKEYHELPER, IDS_EKEYHELPER_PPG) {}
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return ComQueryInterfaces<IPropertyPage>(this, riid, ppv); }
};
extern const CLSID CLSID_DoZirudHKEKeyHelperPropPage;
