// A sink of the browser's events for tests: it answers as a DWebBrowserEvents2 dispatch, lives as
// long as its owner (its count never frees it), keeps the ids of the events it is told and hands
// each event on to OnEvent.
#pragma once

#include <exdisp.h>
#include <exdispid.h>
#include <windows.h>

#include <vector>

class CBrowserEventSink : public IDispatch
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        if (InlineIsEqualGUID(riid, IID_IUnknown) || InlineIsEqualGUID(riid, IID_IDispatch) ||
            InlineIsEqualGUID(riid, DIID_DWebBrowserEvents2)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override { return (ULONG)InterlockedDecrement(&m_refs); }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        m_ids.push_back(id);
        OnEvent(id, params);
        return S_OK;
    }

    LONG m_refs = 1;
    std::vector<DISPID> m_ids;

protected:
    virtual void OnEvent(DISPID id, DISPPARAMS* params) = 0;
};
