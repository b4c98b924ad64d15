#pragma once
// The certificate helper control: signs, imports, exports, re-protects and reads the customer's
// PFX certificate for a scripting host through the certificate store. Invisible; methods only
// (dispatch ids 1 to 19).
#include <ComControl.h>
#include <ComDispatch.h>
#include <ComObject.h>

#include <afx.h>

#include "CAHelperRes.h"
#include "doZirudHKHelper.h"

class CCertStore;

class CDoZirudHKHelperCtrl : public CComObjectRoot, public CComDispatchTypeInfo, public CComControlBase
{
public:
    CDoZirudHKHelperCtrl();
    ~CDoZirudHKHelperCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv);

    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override;

private:
    // FALSE, with the refusal recorded, when the page the control is sited in may not use it.
    BOOL HostAllowed();

    CCertStore* m_pStore;
};

// The control's property page (dialog 200 with its placeholder text); it changes nothing.
class CDoZirudHKHelperPropPage : public CComObjectRoot, public CComPropertyPageBase
{
public:
    CDoZirudHKHelperPropPage() : CComPropertyPageBase(IDD_PROPPAGE_CAHELPER, IDS_CAHELPER_PPG) {}
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return ComQueryInterfaces<IPropertyPage>(this, riid, ppv); }
};
extern const CLSID CLSID_DoZirudHKHelperPropPage;
