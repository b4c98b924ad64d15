#pragma once
// CXTPReportAccessible: the report control as an accessible table, for screen readers and other
// programs reading it through the accessibility interface. The control (a table) has its shown
// rows as children; a row has its visible columns' cells as simple children, each named after
// its column with the cell's text as its value. A group row is named after its group. The object
// keeps the control's window handle and looks the control up at each call: after the window is
// gone every call fails as a disconnected object's.
#include <afxwin.h>

#include <oleacc.h>

class CXTPReportControl;
class CXTPReportRow;

class CXTPReportAccessible final : public IAccessible
{
public:
    // The control (nRow -1) or one of its shown rows; created with one reference.
    CXTPReportAccessible(HWND hControl, int nRow);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IDispatch: no type information; the members are called directly.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** ppdispParent) override;
    STDMETHODIMP get_accChildCount(long* pcountChildren) override;
    STDMETHODIMP get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    STDMETHODIMP get_accName(VARIANT varChild, BSTR* pszName) override;
    STDMETHODIMP get_accValue(VARIANT varChild, BSTR* pszValue) override;
    STDMETHODIMP get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    STDMETHODIMP get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    STDMETHODIMP get_accState(VARIANT varChild, VARIANT* pvarState) override;
    STDMETHODIMP get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    STDMETHODIMP get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    STDMETHODIMP get_accFocus(VARIANT* pvarChild) override;
    STDMETHODIMP get_accSelection(VARIANT* pvarChildren) override;
    STDMETHODIMP get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    STDMETHODIMP accSelect(long flagsSelect, VARIANT varChild) override;
    STDMETHODIMP accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    STDMETHODIMP accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    STDMETHODIMP accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    STDMETHODIMP accDoDefaultAction(VARIANT varChild) override;
    STDMETHODIMP put_accName(VARIANT varChild, BSTR szName) override;
    STDMETHODIMP put_accValue(VARIANT varChild, BSTR szValue) override;

private:
    ~CXTPReportAccessible() = default;
    // The control while its window lives; null after.
    CXTPReportControl* Control() const;
    // The row this object stands for; null for the control's object or a row no longer shown.
    CXTPReportRow* Row(CXTPReportControl* pControl) const;
    // The child id of a VARIANT (VT_I4); -1 for another type.
    static long ChildId(const VARIANT& var);
    // The text as a BSTR (Big5 to UTF-16); S_FALSE and null for an empty text.
    static HRESULT Text(const CString& strText, BSTR* pbstr);

    LONG m_nRefs;
    HWND m_hControl;
    int m_nRow;
};
