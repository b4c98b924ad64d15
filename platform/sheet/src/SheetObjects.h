#pragma once
// The dispatch objects of the spreadsheet stand-in.
#include "SheetHost.h"

#include <ocidl.h>

#include <string>
#include <vector>

// Arguments of a dispatch call in their written order; a missing optional argument is VT_ERROR
// with DISP_E_PARAMNOTFOUND.
struct SheetArgs
{
    std::vector<VARIANT*> args;
    VARIANT* value = nullptr; // the value of a property put
    bool Given(size_t i) const
    {
        return i < args.size() && !(args[i]->vt == VT_ERROR && args[i]->scode == DISP_E_PARAMNOTFOUND);
    }
    std::string Text(size_t i) const;
    bool Int(size_t i, long* v) const;
    std::string Describe() const; // "(a,b,<missing>)"
};

std::string SheetVariantText(const VARIANT* v);

// IDispatch over a table of member names; each object answers its interface id as well.
class CSheetObject : public IDispatch
{
public:
    CSheetObject(CSheetHost* host, const char* kind, const IID* const* iids);
    virtual ~CSheetObject() {}

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(GetTypeInfoCount)(UINT* count) override;
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** pp) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override;

protected:
    // Member names in dispid order (dispid = index + 1).
    virtual const char* const* Members() const = 0;
    // One call: put is true for a property put (the value in args.value).
    virtual HRESULT Call(int member, bool put, const SheetArgs& args, VARIANT* result) = 0;
    virtual HRESULT QueryOther(REFIID, void**) { return E_NOINTERFACE; }
    static void ReturnDispatch(IDispatch* p, VARIANT* result);
    static void ReturnText(const std::string& s, VARIANT* result);
    static void ReturnLong(long v, VARIANT* result);
    static void ReturnBool(bool v, VARIANT* result);

    CSheetHost* m_host;
    const char* m_kind;

private:
    LONG m_refs = 1;
    const IID* const* m_iids;
};
