#pragma once
// The stand-in's document as a script sees it, through IDispatch by name:
//   document: all (collection), body, head (elements), title (read and written), Script (the
//             page's script object), getElementById(id), readyState
//   all:      item(id) (also its default member), an element or null
//   element:  innerText, innerHTML, className, id (read and written), outerHTML, tagName,
//             getAttribute(name), setAttribute(name, value)
//   Script:   any name is a function of the page; calling it raises that script event, which the
//             stand-in's log records as "FireEvent <name> (<arg>, ...)".
// An element is found again in the document text at each use; one that is gone reads as empty.
#include "BrowserDocument.h"
#include "ovkcom.h"

#include <string>
#include <vector>

// IDispatch over a table of member names (DISPID = index + 1).
class CBrowserDispatch : public CComObjectRoot, public IDispatch
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return ComQueryInterfaces<IDispatch>(this, riid, ppv); }
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override;

protected:
    CBrowserDispatch() = default;
    virtual ~CBrowserDispatch() = default;
    // The member names, null-terminated.
    virtual const wchar_t* const* Names() const = 0;
    // args in call order (first argument first).
    virtual HRESULT Call(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result) = 0;
    // An argument as text (numbers converted).
    static std::wstring ArgText(const VARIANT* v);
    static HRESULT ReturnText(VARIANT* result, const std::wstring& text);
    static HRESULT ReturnObject(VARIANT* result, IDispatch* object);
};

class CBrowserDocumentObject : public CBrowserDispatch
{
public:
    static constexpr bool kAggregatable = false;
    CBrowserDocument& Document() { return m_doc; }
    void SetComplete(bool complete) { m_complete = complete; }
    // The window that shows the document (the embedding host): a script's write to the document
    // marks it for repainting.
    void SetShownIn(HWND hWnd) { m_hShownIn = hWnd; }
    void Changed() const;

protected:
    const wchar_t* const* Names() const override;
    HRESULT Call(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result) override;

private:
    HRESULT Element(int kind, const std::wstring& key, VARIANT* result);
    CBrowserDocument m_doc;
    bool m_complete = true;
    HWND m_hShownIn = nullptr;
};

// An element: kind 0 the first of a tag, 1 by id.
class CBrowserElementObject : public CBrowserDispatch
{
public:
    static constexpr bool kAggregatable = false;
    void Bind(CBrowserDocumentObject* document, int kind, const std::wstring& key);
    void FinalRelease();

protected:
    const wchar_t* const* Names() const override;
    HRESULT Call(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result) override;

private:
    HRESULT Apply(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result);
    bool Find(BrowserElementSpan* span) const;
    CBrowserDocumentObject* m_document = nullptr;
    int m_kind = 0;
    std::wstring m_key;
};

class CBrowserCollectionObject : public CBrowserDispatch
{
public:
    static constexpr bool kAggregatable = false;
    void Bind(CBrowserDocumentObject* document);
    void FinalRelease();

protected:
    const wchar_t* const* Names() const override;
    HRESULT Call(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result) override;

private:
    CBrowserDocumentObject* m_document = nullptr;
};

class CBrowserScriptObject : public CBrowserDispatch
{
public:
    static constexpr bool kAggregatable = false;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;

protected:
    const wchar_t* const* Names() const override;
    HRESULT Call(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result) override;

private:
    std::vector<std::wstring> m_functions;
};
