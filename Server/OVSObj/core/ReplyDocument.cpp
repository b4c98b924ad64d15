/*
 * Wraps an MSXML document for reading web service replies: load a text body once, then query it by
 * path. The conversion helpers sit under the queries, since MSXML speaks wide strings while
 * callers use ANSI ones. Load must succeed before Root gives a node to start from; the query
 * methods are static and work on whatever node they are handed. Nodes they return carry a
 * reference that the caller must release before the document object goes away, because its
 * destructor may shut COM down.
 */
#include "ReplyDocument.h"

#include "ovkXml.h"

#include <cstdlib>
#include <cstring>

// Converts in two passes: the first call only measures, the second fills a buffer of that size.
// Two Chinese characters on a Big5 system measure as 4 bytes. A negative length means the text
// ends at its terminator; an explicit length may cover text without one.
std::string OvsWideToAnsi(const wchar_t* text, int length)
{
    if (text == nullptr)
        return std::string();
    if (length < 0)
        length = int(wcslen(text));
    if (length == 0)
        return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, length, NULL, 0, NULL, NULL);
    // A failed measurement gives size 0 and so an empty string, which callers can't tell from
    // empty input.
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text, length, &out[0], size, NULL, NULL);
    return out;
}

std::wstring OvsAnsiToWide(const char* text, int length)
{
    if (text == nullptr)
        return std::wstring();
    if (length < 0)
        length = int(strlen(text));
    if (length == 0)
        return std::wstring();
    int size = MultiByteToWideChar(CP_ACP, 0, text, length, NULL, 0);
    std::wstring out(size > 0 ? size : 0, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, text, length, &out[0], size);
    return out;
}

CReplyDocument::CReplyDocument() : m_doc(nullptr), m_root(nullptr), m_comInit(false) {}

// The interface pointers must go before CoUninitialize, which may unload the library behind them.
CReplyDocument::~CReplyDocument()
{
    if (m_root != nullptr)
        m_root->Release();
    if (m_doc != nullptr)
        m_doc->Release();
    if (m_comInit)
        CoUninitialize();
}

bool CReplyDocument::Load(const char* body, int length)
{
    if (body == nullptr)
        return false;
    // Scanning stops one past the limit, which is enough to tell an oversized body from one of
    // exactly MaxBody bytes.
    if (length < 0)
        length = int(strnlen(body, MaxBody + 1));
    if (length <= 0 || length > MaxBody)
        return false;
    HRESULT hr = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    // S_FALSE (already initialised) also counts as success and needs its own CoUninitialize. If
    // the thread already uses another apartment model the call fails, loading goes on in that
    // apartment, and the destructor must not uninitialise.
    m_comInit = SUCCEEDED(hr);
    if (FAILED(ovkXmlCreate(&m_doc)) || m_doc == nullptr)
        return false;
    if (!ovkXmlLoadText(m_doc, body, length, OVKXML_OUTSIDE_TEXT))
        return false;
    // This is a second reference to the same document, so the destructor releases both pointers.
    return SUCCEEDED(m_doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&m_root)));
}

IXMLDOMNode* CReplyDocument::Find(IXMLDOMNode* from, const char* path)
{
    if (from == nullptr || path == nullptr)
        return nullptr;
    std::wstring wide = OvsAnsiToWide(path);
    BSTR query = SysAllocString(wide.c_str());
    IXMLDOMNode* node = nullptr;
    HRESULT hr = from->selectSingleNode(query, &node);
    SysFreeString(query);
    // No match is reported as S_FALSE, which SUCCEEDED would accept, hence the comparison with
    // S_OK.
    if (hr != S_OK)
    {
        if (node != nullptr)
            node->Release();
        return nullptr;
    }
    return node;
}

std::vector<IXMLDOMNode*> CReplyDocument::FindAll(IXMLDOMNode* from, const char* path)
{
    std::vector<IXMLDOMNode*> nodes;
    if (from == nullptr || path == nullptr)
        return nodes;
    std::wstring wide = OvsAnsiToWide(path);
    BSTR query = SysAllocString(wide.c_str());
    IXMLDOMNodeList* list = nullptr;
    if (SUCCEEDED(from->selectNodes(query, &list)) && list != nullptr)
    {
        long count = 0;
        list->get_length(&count);
        for (long i = 0; i < count; ++i)
        {
            IXMLDOMNode* node = nullptr;
            if (SUCCEEDED(list->get_item(i, &node)) && node != nullptr)
                nodes.push_back(node);
        }
        list->Release();
    }
    SysFreeString(query);
    return nodes;
}

// Entries must not be null; FindAll and Children store none. Clearing the vector prevents a second
// release.
void CReplyDocument::ReleaseAll(std::vector<IXMLDOMNode*>& nodes)
{
    for (IXMLDOMNode* node : nodes)
        node->Release();
    nodes.clear();
}

std::vector<IXMLDOMNode*> CReplyDocument::Children(IXMLDOMNode* node)
{
    std::vector<IXMLDOMNode*> nodes;
    if (node == nullptr)
        return nodes;
    IXMLDOMNode* child = nullptr;
    node->get_firstChild(&child);
    while (child != nullptr)
    {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        IXMLDOMNode* next = nullptr;
        // The sibling is fetched while child is still held, since a non-element child is released
        // just below.
        child->get_nextSibling(&next);
        if (type == NODE_ELEMENT)
            nodes.push_back(child);
        else
            child->Release();
        child = next;
    }
    return nodes;
}

// Gives the text of the node and its descendants joined together; a null node or a failed read
// gives an empty string.
std::string CReplyDocument::Text(IXMLDOMNode* node)
{
    BSTR text = nullptr;
    if (node == nullptr || FAILED(node->get_text(&text)) || text == nullptr)
        return std::string();
    std::string out = OvsWideToAnsi(text, int(SysStringLen(text)));
    SysFreeString(text);
    return out;
}

std::string CReplyDocument::Xml(IXMLDOMNode* node)
{
    BSTR text = nullptr;
    if (node == nullptr || FAILED(node->get_xml(&text)) || text == nullptr)
        return std::string();
    std::string out = OvsWideToAnsi(text, int(SysStringLen(text)));
    SysFreeString(text);
    return out;
}

std::string CReplyDocument::Name(IXMLDOMNode* node)
{
    BSTR text = nullptr;
    if (node == nullptr || FAILED(node->get_nodeName(&text)) || text == nullptr)
        return std::string();
    std::string out = OvsWideToAnsi(text, int(SysStringLen(text)));
    SysFreeString(text);
    return out;
}

// Returns true for an attribute that is present but empty, so callers can tell it from a missing
// one; value is empty in both cases.
bool CReplyDocument::Attribute(IXMLDOMNode* node, const char* name, std::string& value)
{
    value.clear();
    if (node == nullptr)
        return false;
    IXMLDOMElement* element = nullptr;
    if (FAILED(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element))))
        return false;
    std::wstring wide = OvsAnsiToWide(name);
    BSTR attr = SysAllocString(wide.c_str());
    VARIANT v;
    VariantInit(&v);
    bool found = element->getAttribute(attr, &v) == S_OK && v.vt == VT_BSTR;
    if (found)
        value = OvsWideToAnsi(v.bstrVal, int(SysStringLen(v.bstrVal)));
    // Frees the attribute's string, so it has to follow the conversion above.
    VariantClear(&v);
    SysFreeString(attr);
    element->Release();
    return found;
}

std::string CReplyDocument::Trim(const std::string& text)
{
    const char* ws = " \t\r\n";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string::npos)
        return std::string();
    size_t e = text.find_last_not_of(ws);
    return text.substr(b, e - b + 1);
}

// A missing Code counts as 0, meaning success. A null element does too, so callers check for the
// node first.
int CReplyDocument::ReadResultCode(IXMLDOMNode* element, int& code, std::string& text, bool* bad)
{
    code = 0;
    text.clear();
    if (bad != nullptr)
        *bad = false;
    std::string value;
    if (Attribute(element, "Code", value))
    {
        std::string trimmed = Trim(value);
        char* end = nullptr;
        long parsed = trimmed.empty() ? 0 : strtol(trimmed.c_str(), &end, 10);
        // The whole trimmed value must be a number: " 7 " gives 7, while "7x" stops at the x and
        // is reported as bad with code 99.
        if (trimmed.empty() || end == nullptr || *end != 0 || parsed > 0x7FFFFFFF || parsed < -0x7FFFFFFF)
        {
            if (bad != nullptr)
                *bad = true;
            code = 99;
            return 0;
        }
        code = int(parsed);
    }
    if (code != 0)
        text = Text(element);
    return code == 0 ? 1 : 0;
}
