/*
 * Lets a test object implement IApplication piecemeal: a call it does not override returns a
 * failure HRESULT and leaves its output arguments as the caller set them. CFakeApp derives from
 * the class here and overrides the connection, list, quote and news calls its tests rely on, so a
 * call nobody planned for shows as a failure and not as invented data. No state is kept, so the
 * order of calls does not matter at this level.
 */
#pragma once
// Every method of IApplication answering E_NOTIMPL; a test object overrides what it needs.
// Made from KNObj.idl.
#include "KNObj.h"

// Stays abstract, because QueryInterface, AddRef and Release are not implemented here; the object
// built on it has to bring them. The override on the methods makes the compiler reject a signature
// that no longer matches the interface, where a plain declaration would quietly add an overload.
class CFakeApplicationBase : public IApplication
{
public:
    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // With the IDispatch methods failing, late-bound calls by name or DISPID do not work on a test
    // object; a client has to call through the interface's own methods.
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    // The interface pointer is not set to null here, so a caller has to test the HRESULT before it
    // looks at the pointer.
    STDMETHOD(GetSymbol)(BSTR, ISymbol**) override { return E_NOTIMPL; }
    STDMETHOD(GetSymbol2)(BSTR, short, ISymbol**) override { return E_NOTIMPL; }
    STDMETHOD(get_ExchID)(BSTR, LONG*) override { return E_NOTIMPL; }
    // The cookie stays unwritten. A test object that is to receive a sink overrides this or
    // AddNotifyInProc, together with the matching remove call, as CFakeApp does for both pairs.
    STDMETHOD(AddNotify)(IKNNotify*, LONG*) override { return E_NOTIMPL; }
    STDMETHOD(RemoveNotify)(LONG) override { return E_NOTIMPL; }
    STDMETHOD(GetExchInfo)(short*, VARIANT*) override { return E_NOTIMPL; }
    // The VARIANT is not initialised on this path; a caller that clears it afterwards has to have
    // initialised it before the call.
    STDMETHOD(GetInfoData)(short, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(AddInfoData)(short) override { return E_NOTIMPL; }
    STDMETHOD(RemoveInfoData)(short) override { return E_NOTIMPL; }
    STDMETHOD(AddQuote)(BSTR, LONG, LONG*) override { return E_NOTIMPL; }
    STDMETHOD(UpdateQuote)(LONG, BSTR, LONG) override { return E_NOTIMPL; }
    STDMETHOD(RemoveQuote)(LONG, LONG) override { return E_NOTIMPL; }
    STDMETHOD(FindSymbols)(BSTR, short*, LONG, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetSymbolTypeInfo)(short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetFieldInfo)(short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetSymbolInfo)(BSTR, LONG, BYTE*) override { return E_NOTIMPL; }
    STDMETHOD(AddNotifyInProc)(IKNNotify*, LONG*) override { return E_NOTIMPL; }
    STDMETHOD(RemoveNotifyInProc)(LONG) override { return E_NOTIMPL; }
    STDMETHOD(GetSubGroup)(short, BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetGroupSymbol)(short, BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetSymbolInfos)(BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetSpreadRule)(short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTAData)(short*, VARIANT*) override { return E_NOTIMPL; }
    // The caller owns this buffer and gives its size; unlike the VARIANT calls, nothing is
    // allocated for the result.
    STDMETHOD(GetQuote)(BSTR, LONG, BYTE*, LONG) override { return E_NOTIMPL; }
    STDMETHOD(AddNews)(BSTR) override { return E_NOTIMPL; }
    STDMETHOD(RemoveNews)(BSTR) override { return E_NOTIMPL; }
    STDMETHOD(GetNewsProviderInfos)(short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetNewsSymbolInfos)(BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetNewsSymbol)(BSTR, BSTR, INewsSymbol**) override { return E_NOTIMPL; }
    STDMETHOD(GetStockNewsSymbol)(BSTR, BSTR, LONG, IStockNewsSymbol**) override { return E_NOTIMPL; }
    // Loading fails unless overridden. CFakeApp answers with loadResult, and its tests expect
    // KNSInit to give 0 when that is a failure.
    STDMETHOD(Load)() override { return E_NOTIMPL; }
    STDMETHOD(GetSymbolInfos2)(short, short, LONG, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetBaseAttrs)(BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(AddExchange)(short) override { return E_NOTIMPL; }
    STDMETHOD(RemoveExchange)(short) override { return E_NOTIMPL; }
    STDMETHOD(GetGroupTypeCount)(short*) override { return E_NOTIMPL; }
    STDMETHOD(GetNewsCategoryInfos)(short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(ClearBuffer)(BSTR, LONG, BSTR) override { return E_NOTIMPL; }
    STDMETHOD(GetFrameSTATInfo)(VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetExtendAttr)(BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(UpdateData)(BSTR, LONG, BSTR) override { return E_NOTIMPL; }
    STDMETHOD(GetRelation)(BSTR, short, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetRelationID)(BSTR, short, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(UpdateNews)(BSTR) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeExtendAttr)(BSTR, short, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetBaseAttrs2)(short, short, LONG, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(get_ServerTime)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(BackProcAllItems)(BSTR, VARIANT*) override { return E_NOTIMPL; }
    // The VARIANT comes by value and remains the caller's to clear, so an override copies what it
    // wants to keep, as CFakeApp does into its byte vector.
    STDMETHOD(BackProcAbort)(VARIANT) override { return E_NOTIMPL; }
    STDMETHOD(get_ServerDate)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(get_IsServerOK)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(BeginHistRequest)(short, short, short, short, BSTR) override { return E_NOTIMPL; }
    STDMETHOD(EndHistRequest)(short, short, short, short, BSTR) override { return E_NOTIMPL; }
    STDMETHOD(SetBackHistSpeed)(LONG) override { return E_NOTIMPL; }
    STDMETHOD(FindTradeSymbols)(short, short, BSTR, short*, LONG, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTradeInfo)(short, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetExtendData)(short, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTradeAttr)(short, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTradeSymbolInfos)(short, short, BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    // No string is allocated on failure, so the caller has nothing to free.
    STDMETHOD(GetTradeID)(BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHOD(GetZMID)(short, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHOD(FindExIDSymbol)(short, BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTradeSymbolInfos2)(short, short, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTradeSymbolInfo)(BSTR, LONG, BYTE*) override { return E_NOTIMPL; }
    STDMETHOD(GetTradeBaseAttrs)(BSTR, short*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTradeAttr2)(BSTR, LONG, BYTE*) override { return E_NOTIMPL; }
    STDMETHOD(GetHtmlData)(BSTR, BSTR, BSTR, BSTR, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(AddHtmlData)(BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHOD(RemoveHtmlData)(BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHOD(ClearHtmlData)(BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
};
