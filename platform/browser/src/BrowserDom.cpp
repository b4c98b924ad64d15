/*
 * Offers the parsed page to script-like clients as late-bound COM objects: a document, its
 * elements, the "all" collection and a script object. CBrowserDispatch turns names into ids and
 * puts arguments in order, then hands each call to the derived object's Call. An element stores
 * how to find itself, not where it is, and searches the document's text anew on each call, so it
 * survives edits made through other objects. Elements and collections hold a reference that keeps
 * the document alive, and successful changes ask the showing window to repaint.
 */
#include "BrowserDom.h"
#include "BrowserStandIn.h"

namespace
{
// Each id is the name's position in Names() plus one, as GetIDsOfNames computes it: title is at
// index 3, so DocTitle is 4. Change the list and the table together and in the same order.
enum
{
    // document
    DocAll = 1, DocBody, DocHead, DocTitle, DocScript, DocGetElementById, DocReadyState,
};
// Tied to the element's Names() table in the same way. Apply also uses ElInnerText and
// ElSetAttribute as the first and last id, so a new one at the end must move that bound.
enum
{
    // element
    ElInnerText = 1, ElInnerHtml, ElClassName, ElId, ElOuterHtml, ElTagName, ElGetAttribute, ElSetAttribute,
};

bool IsGet(WORD flags)
{
    // Script engines may combine DISPATCH_PROPERTYGET with DISPATCH_METHOD, so the bit is tested
    // and not the whole value.
    return (flags & DISPATCH_PROPERTYGET) != 0;
}

bool IsPut(WORD flags)
{
    return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
}
} // namespace

STDMETHODIMP CBrowserDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP CBrowserDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

// The first name is the member and is matched without regard to case. Further names would be named
// arguments; they get DISPID_UNKNOWN and make the whole call fail, even if the member was found.
STDMETHODIMP CBrowserDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        if (i > 0) {
            hr = DISP_E_UNKNOWNNAME;   // named arguments are not taken
            continue;
        }
        const wchar_t* const* table = Names();
        for (int k = 0; table[k]; ++k)
            if (names[i] && _wcsicmp(names[i], table[k]) == 0) ids[i] = k + 1;
        if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

STDMETHODIMP CBrowserDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                      EXCEPINFO*, UINT*)
{
    std::vector<VARIANT*> args;
    if (params) {
        if (params->cArgs > 0 && !params->rgvarg) return E_INVALIDARG;
        // COM passes arguments last to first; this restores the written order. For
        // setAttribute("a", "b") rgvarg[0] is "b", but args[0] is "a". The pointers still belong
        // to the caller and are valid during this call.
        for (UINT i = params->cArgs; i > 0; --i) args.push_back(&params->rgvarg[i - 1]);
    }
    // A Call that sets nothing thus leaves the caller an empty variant.
    if (result) VariantInit(result);
    return Call(id, flags, args, result);
}

// Follows references to variants first, then converts what is not a string, so the integer 5
// becomes "5". A null pointer or a value that cannot be converted gives an empty string.
std::wstring CBrowserDispatch::ArgText(const VARIANT* v)
{
    while (v && V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    if (!v) return std::wstring();
    // Taking the length from the BSTR keeps embedded null characters; a null BSTR is a valid empty
    // string.
    if (V_VT(v) == VT_BSTR) return std::wstring(V_BSTR(v) ? V_BSTR(v) : L"", V_BSTR(v) ? SysStringLen(V_BSTR(v)) : 0);
    VARIANT text;
    VariantInit(&text);
    std::wstring out;
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(v), 0, VT_BSTR)) && V_BSTR(&text))
        out.assign(V_BSTR(&text), SysStringLen(V_BSTR(&text)));
    VariantClear(&text);
    return out;
}

HRESULT CBrowserDispatch::ReturnText(VARIANT* result, const std::wstring& text)
{
    if (!result) return S_OK;
    V_VT(result) = VT_BSTR;
    V_BSTR(result) = SysAllocStringLen(text.data(), (UINT)text.size());
    return V_BSTR(result) ? S_OK : E_OUTOFMEMORY;
}

// Takes over one reference to object: it passes to the caller in result, or is released when no
// result is wanted. The creator must therefore call AddRef before this and must not release
// afterwards.
HRESULT CBrowserDispatch::ReturnObject(VARIANT* result, IDispatch* object)
{
    if (!result) {
        if (object) object->Release();
        return S_OK;
    }
    V_VT(result) = VT_DISPATCH;
    V_DISPATCH(result) = object;   // the caller's reference
    return S_OK;
}

// ---- document

const wchar_t* const* CBrowserDocumentObject::Names() const
{
    static const wchar_t* const names[] = {L"all",    L"body",           L"head",       L"title",
                                           L"Script", L"getElementById", L"readyState", nullptr};
    return names;
}

// Kind 0 looks for a tag name, any other kind for an id. The span found here just proves that the
// element exists; the new object gets kind and key and searches again later. No match is a success
// with a null variant, not an error.
HRESULT CBrowserDocumentObject::Element(int kind, const std::wstring& key, VARIANT* result)
{
    BrowserElementSpan span;
    const bool found = kind == 0 ? m_doc.FindTag(key, &span) : m_doc.FindById(key, &span);
    if (!found) {
        if (result) V_VT(result) = VT_NULL;
        return S_OK;
    }
    CComObject<CBrowserElementObject, false>* element = nullptr;
    HRESULT hr = CComObject<CBrowserElementObject, false>::CreateInstance(&element);
    if (FAILED(hr)) return hr;
    element->AddRef();
    element->Bind(this, kind, key);
    return ReturnObject(result, element);
}

HRESULT CBrowserDocumentObject::Call(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result)
{
    switch (id) {
    case DocAll: {
        if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
        CComObject<CBrowserCollectionObject, false>* all = nullptr;
        HRESULT hr = CComObject<CBrowserCollectionObject, false>::CreateInstance(&all);
        if (FAILED(hr)) return hr;
        all->AddRef();
        all->Bind(this);
        return ReturnObject(result, all);
    }
    case DocBody: return IsGet(flags) ? Element(0, L"body", result) : DISP_E_MEMBERNOTFOUND;
    case DocHead: return IsGet(flags) ? Element(0, L"head", result) : DISP_E_MEMBERNOTFOUND;
    case DocTitle:
        if (IsPut(flags)) {
            if (args.empty()) return DISP_E_BADPARAMCOUNT;
            BrowserElementSpan span;
            if (m_doc.FindTag(L"title", &span)) m_doc.SetInnerText(span, ArgText(args.back()));
            Changed();
            return S_OK;
        }
        return ReturnText(result, m_doc.TagText(L"title"));
    case DocScript: {
        if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
        // Each read of Script creates another object, and a function's id must be used on the
        // object that gave it.
        CComObject<CBrowserScriptObject, false>* script = nullptr;
        HRESULT hr = CComObject<CBrowserScriptObject, false>::CreateInstance(&script);
        if (FAILED(hr)) return hr;
        script->AddRef();
        return ReturnObject(result, script);
    }
    // The flags are not checked, so this answers a method call as well as a property read; the
    // collection's Call uses DISPATCH_METHOD.
    case DocGetElementById:
        if (args.empty()) return DISP_E_BADPARAMCOUNT;
        return Element(1, ArgText(args[0]), result);
    case DocReadyState: return ReturnText(result, m_complete ? L"complete" : L"loading");
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// ---- element

void CBrowserElementObject::Bind(CBrowserDocumentObject* document, int kind, const std::wstring& key)
{
    m_document = document;
    // Keeps the document alive as long as this element. Call Bind once, on a new object: a second
    // call would not release the first document.
    m_document->AddRef();
    m_kind = kind;
    m_key = key;
}

void CBrowserElementObject::FinalRelease()
{
    if (m_document) m_document->Release();
    m_document = nullptr;
}

const wchar_t* const* CBrowserElementObject::Names() const
{
    static const wchar_t* const names[] = {L"innerText", L"innerHTML",    L"className",    L"id",
                                           L"outerHTML", L"tagName",      L"getAttribute", L"setAttribute",
                                           nullptr};
    return names;
}

// Runs on each call, since an edit may have moved the element or removed it. An element bound by
// tag is whichever one of that tag now comes first.
bool CBrowserElementObject::Find(BrowserElementSpan* span) const
{
    if (!m_document) return false;
    const CBrowserDocument& doc = m_document->Document();
    return m_kind == 0 ? doc.FindTag(m_key, span) : doc.FindById(m_key, span);
}

// Merely marks the window for painting, so several changes in a row can share one repaint. A
// document that is not shown, or whose window is gone, needs nothing.
void CBrowserDocumentObject::Changed() const
{
    // Not erased: the host paints the whole page over its background.
    if (m_hShownIn && IsWindow(m_hShownIn)) InvalidateRect(m_hShownIn, nullptr, FALSE);
}

HRESULT CBrowserElementObject::Call(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result)
{
    const HRESULT hr = Apply(id, flags, args, result);
    // setAttribute arrives as a method call, which IsPut does not see, so it is named here. Failed
    // calls and plain reads cause no repaint.
    if (SUCCEEDED(hr) && m_document && (IsPut(flags) || id == ElSetAttribute)) m_document->Changed();
    return hr;
}

HRESULT CBrowserElementObject::Apply(DISPID id, WORD flags, const std::vector<VARIANT*>& args, VARIANT* result)
{
    BrowserElementSpan span;
    const bool found = Find(&span);
    CBrowserDocument* doc = m_document ? &m_document->Document() : nullptr;
    const bool put = IsPut(flags);
    if (put && args.empty()) return DISP_E_BADPARAMCOUNT;
    // In a property put the new value is the last argument in written order.
    const std::wstring value = put ? ArgText(args.back()) : std::wstring();
    // An element no longer in the document reads as empty and takes nothing.
    if (!found) {
        if (put) return E_FAIL;
        return id >= ElInnerText && id <= ElSetAttribute ? ReturnText(result, L"") : DISP_E_MEMBERNOTFOUND;
    }
    std::wstring text;
    switch (id) {
    case ElInnerText:
        if (put) {
            doc->SetInnerText(span, value);
            return S_OK;
        }
        return ReturnText(result, doc->InnerText(span));
    case ElInnerHtml:
        if (put) {
            doc->SetInnerHtml(span, value);
            return S_OK;
        }
        return ReturnText(result, doc->InnerHtml(span));
    case ElClassName:
    case ElId: {
        const wchar_t* attribute = id == ElClassName ? L"class" : L"id";
        if (put) {
            doc->SetAttribute(span, attribute, value);
            // An element bound by id must follow its own new id, or the next Find would look for
            // the old one. One bound by tag is found as before.
            if (id == ElId && m_kind == 1) m_key = value;
            return S_OK;
        }
        // text stays empty if the attribute is missing, so className and id read as "" where
        // getAttribute gives null.
        doc->GetAttribute(span, attribute, &text);
        return ReturnText(result, text);
    }
    case ElOuterHtml: return put ? DISP_E_MEMBERNOTFOUND : ReturnText(result, doc->OuterHtml(span));
    case ElTagName: {
        if (put) return DISP_E_MEMBERNOTFOUND;
        std::wstring tag = span.tag;
        // HTML documents report tagName in capitals, while the span holds it in lower case: div is
        // returned as DIV.
        for (wchar_t& c : tag)
            if (c >= L'a' && c <= L'z') c = (wchar_t)(c - L'a' + L'A');
        return ReturnText(result, tag);
    }
    case ElGetAttribute:
        if (args.empty()) return DISP_E_BADPARAMCOUNT;
        if (!doc->GetAttribute(span, ArgText(args[0]), &text)) {
            if (result) V_VT(result) = VT_NULL;
            return S_OK;
        }
        return ReturnText(result, text);
    case ElSetAttribute:
        if (args.size() < 2) return DISP_E_BADPARAMCOUNT;
        doc->SetAttribute(span, ArgText(args[0]), ArgText(args[1]));
        return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// ---- all

void CBrowserCollectionObject::Bind(CBrowserDocumentObject* document)
{
    m_document = document;
    m_document->AddRef();
}

void CBrowserCollectionObject::FinalRelease()
{
    if (m_document) m_document->Release();
    m_document = nullptr;
}

const wchar_t* const* CBrowserCollectionObject::Names() const
{
    static const wchar_t* const names[] = {L"item", nullptr};
    return names;
}

HRESULT CBrowserCollectionObject::Call(DISPID id, WORD, const std::vector<VARIANT*>& args, VARIANT* result)
{
    // Both all.item("x") and the default form all("x") arrive here; 1 is the id of "item" in
    // Names().
    if (id != 1 && id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
    if (args.empty() || !m_document) return DISP_E_BADPARAMCOUNT;
    VARIANT getter;
    VariantInit(&getter);
    V_VT(&getter) = VT_BSTR;
    V_BSTR(&getter) = SysAllocString(L"getElementById");
    DISPID byId = DISPID_UNKNOWN;
    LPOLESTR name = V_BSTR(&getter);
    // Asks the document for the id by name, so this class does not depend on the numbers in the
    // document's list.
    HRESULT hr = m_document->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &byId);
    VariantClear(&getter);
    if (FAILED(hr)) return hr;
    // A shallow copy that borrows the caller's string, so it must not be cleared here. A number is
    // looked up as an id too: all.item(0) searches for the id "0", not for the first element.
    VARIANT key = *args[0];
    DISPPARAMS params = {&key, nullptr, 1, 0};
    return m_document->Invoke(byId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

// ---- Script

const wchar_t* const* CBrowserScriptObject::Names() const
{
    // Left empty because this class has its own GetIDsOfNames, which does not read the table.
    static const wchar_t* const names[] = {nullptr};
    return names;
}

// Accepts whatever non-empty name is asked for and remembers it, so that Call can log it later.
// Names are compared with case, and the id is the position plus one: onLoad gets 1, a new name add
// gets 2, and onLoad asked again gets 1.
STDMETHODIMP CBrowserScriptObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0) return E_POINTER;
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    const std::wstring name = names[0] ? names[0] : L"";
    if (name.empty()) {
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    for (size_t k = 0; k < m_functions.size(); ++k)
        if (m_functions[k] == name) {
            ids[0] = (DISPID)k + 1;
            // The function keeps its id even when extra names were passed, but the call then
            // reports them as unknown.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    m_functions.push_back(name);
    ids[0] = (DISPID)m_functions.size();
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

// Runs no script; it writes the function's name and arguments to the log and reports success. The
// result stays empty, as Invoke prepared it. A call of add without arguments is logged as
// FireEvent add ().
HRESULT CBrowserScriptObject::Call(DISPID id, WORD, const std::vector<VARIANT*>& args, VARIANT*)
{
    // Ids start at 1, so id - 1 is the index; an id that GetIDsOfNames has not given out is
    // refused.
    if (id < 1 || (size_t)id > m_functions.size()) return DISP_E_MEMBERNOTFOUND;
    std::wstring line = L"FireEvent " + m_functions[id - 1] + L" (";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? L", " : L"") + BrowserLogVariant(args[i]);
    BrowserLog(line + L")");
    return S_OK;
}
