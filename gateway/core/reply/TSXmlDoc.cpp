/*
 * Loads Big5 broker XML into MSXML documents and reads nodes, attributes and texts back out as
 * Big5. LoadXmlString and CTSXmlDoc::Load share LoadDocument, which creates the document, switches
 * it to XPath and only then parses the text. The selection functions work from whatever node the
 * caller holds. Names and paths go to COM as BSTRs held by CBstr, and values come back through
 * TSNarrow, or through ovkWideToBig5Xml for the XML of a node.
 */
#include "TSXmlDoc.h"

#include <oleauto.h>

#include "ovkXml.h"

namespace {

// IXMLDOMDocument2 and IXMLDOMElement, named here so that no import library must carry them.
const IID kIidDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID kIidElement = {
    0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

const int kReplyFlags = OVKXML_OUTSIDE_TEXT | OVKXML_BIG5_TEXT;

// Owns one BSTR. Copying is deleted because two owners would free the same string twice. Get gives
// null when the allocation failed, so callers test it before the COM call.
class CBstr
{
public:
    explicit CBstr(const char* text)
    {
        // The length is passed along, so an empty or null text gives an allocated empty BSTR; a
        // null m_b is left to mean that memory ran out.
        const std::wstring wide = TSWide(text);
        m_b = SysAllocStringLen(wide.data(), UINT(wide.size()));
    }
    explicit CBstr(const wchar_t* text) : m_b(SysAllocString(text)) {}
    ~CBstr() { SysFreeString(m_b); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    BSTR Get() const { return m_b; }

private:
    BSTR m_b;
};

void UseXPath(IXMLDOMDocument2* doc)
{
    CBstr name(L"SelectionLanguage");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(L"XPath");
    if (name.Get() != nullptr && value.bstrVal != nullptr)
        doc->setProperty(name.Get(), value);
    // The VARIANT owns the string, so this frees it whether or not setProperty was reached.
    VariantClear(&value);
}

// A new document with the text loaded: S_OK, or a failure (S_FALSE when it did not parse).
HRESULT LoadDocument(const char* text, CTSComPtr<IXMLDOMDocument2>& doc)
{
    // Released first, so that a failure at a later step leaves doc empty.
    doc.Release();
    CTSComPtr<IXMLDOMDocument> basic;
    HRESULT hr = ovkXmlCreate(&basic);
    if (FAILED(hr))
        return hr;
    // setProperty belongs to IXMLDOMDocument2, so the basic interface is exchanged for it before
    // anything is parsed.
    CTSComPtr<IXMLDOMDocument2> document;
    hr = basic->QueryInterface(kIidDocument2, reinterpret_cast<void**>(&document));
    if (FAILED(hr) || !document)
        return FAILED(hr) ? hr : E_NOINTERFACE;
    basic.Release();
    UseXPath(document.Get());
    // S_FALSE is a success code to FAILED, so callers must compare the result with S_OK.
    if (!ovkXmlLoadText(document.Get(), text, -1, kReplyFlags))
        return S_FALSE;
    doc = std::move(document);
    return S_OK;
}

HRESULT ReadNodeText(IXMLDOMElement* root, const char* xpath, std::string& text);

} // namespace

// Code page 950 is the Windows form of Big5. The first call measures and the second converts.
// Length -1 counts the terminator, so "AB" measures 3 and the last resize brings it back to 2; n
// of 1 is an empty text.
std::wstring TSWide(const char* text)
{
    std::wstring wide;
    if (text == nullptr || *text == 0)
        return wide;
    const int n = MultiByteToWideChar(950, 0, text, -1, nullptr, 0);
    if (n <= 1)
        return wide;
    wide.resize(size_t(n));
    MultiByteToWideChar(950, 0, text, -1, &wide[0], n);
    wide.resize(size_t(n) - 1);
    return wide;
}

// The explicit length means that no terminator is counted and nulls inside the text are kept. A
// length that does not fit the int parameter gives an empty text.
std::string TSNarrow(const wchar_t* text, size_t length)
{
    std::string narrow;
    if (text == nullptr || length == 0 || length > 0x7FFFFFFF)
        return narrow;
    const int n = WideCharToMultiByte(950, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return narrow;
    narrow.resize(size_t(n));
    WideCharToMultiByte(950, 0, text, int(length), &narrow[0], n, nullptr, nullptr);
    return narrow;
}

int LoadXmlString(const char* text, CTSComPtr<IXMLDOMDocument2>& doc)
{
    try {
        return LoadDocument(text, doc) == S_OK ? 1 : 0;
    } catch (...) {
        doc.Release();
        return 0;
    }
}

int CTSXmlDoc::Load(const char* text)
{
    if (text == nullptr || *text == 0)
        return 0;
    try {
        // Works on locals and replaces m_root as the last step, so a failed load keeps the earlier
        // root. MSXML nodes keep their document alive, so the root alone is enough to hold.
        CTSComPtr<IXMLDOMDocument2> doc;
        if (LoadDocument(text, doc) != S_OK)
            return 0;
        CTSComPtr<IXMLDOMElement> root;
        if (FAILED(doc->get_documentElement(&root)) || !root)
            return 0;
        m_root = std::move(root);
        return 1;
    } catch (...) {
        return 0;
    }
}

HRESULT CTSXmlDoc::NodeText(const char* xpath, std::string& text) const
{
    // Before a successful Load the root is null and ReadNodeText answers E_POINTER.
    try {
        return ReadNodeText(m_root.Get(), xpath, text);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

namespace {

HRESULT ReadNodeText(IXMLDOMElement* root, const char* xpath, std::string& text)
{
    if (root == nullptr)
        return E_POINTER;
    CBstr path(xpath);
    if (path.Get() == nullptr)
        return E_OUTOFMEMORY;
    CTSComPtr<IXMLDOMNode> node;
    const HRESULT hr = root->selectSingleNode(path.Get(), &node);
    if (FAILED(hr))
        return hr;
    // A selection without a match is no failure to COM: it succeeds with a null node, so the
    // pointer has to be tested as well.
    if (!node)
        return S_FALSE;
    BSTR value = nullptr;
    const HRESULT read = node->get_text(&value);
    if (FAILED(read))
        return read;
    // A null BSTR stands for an empty string, but a wstring must not be built from a null pointer.
    std::wstring wide(value != nullptr ? value : L"", value != nullptr ? SysStringLen(value) : 0);
    SysFreeString(value);
    text = TSNarrow(wide.data(), wide.size());
    return S_OK;
}

} // namespace

int GetAttrValue(IXMLDOMNode* node, const char* name, std::string& value)
{
    if (node == nullptr || name == nullptr)
        return 0;
    CTSComPtr<IXMLDOMElement> element;
    if (FAILED(node->QueryInterface(kIidElement, reinterpret_cast<void**>(&element))) || !element)
        return 0;
    VARIANT v;
    VariantInit(&v);
    int found = 0;
    try {
        CBstr attribute(name);
        // An absent attribute answers S_FALSE with a null VARIANT. One that is present but empty
        // passes and counts as found. Values of another type are converted to a string in place.
        if (attribute.Get() != nullptr && element->getAttribute(attribute.Get(), &v) == S_OK &&
            v.vt != VT_NULL && v.vt != VT_EMPTY &&
            (v.vt == VT_BSTR || SUCCEEDED(VariantChangeType(&v, &v, 0, VT_BSTR)))) {
            value = TSNarrow(v.bstrVal, v.bstrVal != nullptr ? SysStringLen(v.bstrVal) : 0);
            found = 1;
        }
    } catch (...) {
        found = 0;
    }
    // Reached after an exception too, so the attribute's string is freed on each path.
    VariantClear(&v);
    return found;
}

std::string GetAttrText(IXMLDOMNode* node, const char* name, const char* defaultText)
{
    // The default stands in for a missing attribute, not for an empty one: name="" returns "".
    std::string value;
    if (!GetAttrValue(node, name, value))
        return defaultText != nullptr ? defaultText : "";
    return value;
}

int TSSelectNodes(IXMLDOMNode* node, const char* xpath, TSNodes& nodes)
{
    nodes.clear();
    if (node == nullptr || xpath == nullptr)
        return -1;
    CBstr path(xpath);
    CTSComPtr<IXMLDOMNodeList> list;
    if (path.Get() == nullptr || FAILED(node->selectNodes(path.Get(), &list)) || !list)
        return -1;
    // A count of 0 is a good selection without matches, which is why failures need -1.
    long length = 0;
    if (FAILED(list->get_length(&length)) || length < 0)
        return -1;
    try {
        nodes.reserve(size_t(length));
        for (long i = 0; i < length; ++i) {
            CTSComPtr<IXMLDOMNode> item;
            if (FAILED(list->get_item(i, &item)) || !item)
                return -1;
            nodes.push_back(std::move(item));
        }
    } catch (...) {
        nodes.clear();
        return -1;
    }
    return int(nodes.size());
}

int TSSelectFirstNode(IXMLDOMNode* node, const char* xpath, CTSComPtr<IXMLDOMNode>& found)
{
    // Cleared first so that an earlier node cannot be taken for a match.
    found.Release();
    if (node == nullptr || xpath == nullptr)
        return 0;
    CBstr path(xpath);
    if (path.Get() == nullptr || FAILED(node->selectSingleNode(path.Get(), &found)))
        found.Release();
    return found ? 1 : 0;
}

int TSNodeXml(IXMLDOMNode* node, std::string& xml)
{
    xml.clear();
    BSTR text = nullptr;
    if (node == nullptr || FAILED(node->get_xml(&text)))
        return 0;
    // The BSTR belongs to this function, so a conversion that throws must be caught here to free
    // it.
    try {
        xml = ovkWideToBig5Xml(text, text != nullptr ? SysStringLen(text) : 0);
    } catch (...) {
        SysFreeString(text);
        xml.clear();
        return 0;
    }
    SysFreeString(text);
    return 1;
}

int TSNodeText(IXMLDOMNode* node, std::string& text)
{
    text.clear();
    BSTR value = nullptr;
    if (node == nullptr || FAILED(node->get_text(&value)))
        return 0;
    try {
        text = TSNarrow(value, value != nullptr ? SysStringLen(value) : 0);
    } catch (...) {
        SysFreeString(value);
        return 0;
    }
    SysFreeString(value);
    return 1;
}
