/*
 * Turns a result document into plain strings that tests can compare without touching the DOM. Load
 * goes from the root to Data, then to ServerTime and Records by element name; below Records names
 * no longer matter, so a text is known only by its position. The helpers hand out nodes with a
 * reference the caller must release, and the results stay in the members until the next Load. The
 * second class ties the parsers' registration to its own lifetime.
 */
#include "ResultRecords.h"

#include "TSSecuritiesParsers.h"
#include "XmlLoad.h"
#include "ovkXml.h"

namespace
{
std::string NameOf(IXMLDOMNode* node)
{
    BSTR name = nullptr;
    node->get_nodeName(&name);
    const std::string out = XmlNarrow(name);
    SysFreeString(name);
    return out;
}

std::string TextOf(IXMLDOMNode* node)
{
    BSTR text = nullptr;
    node->get_text(&text);
    const std::string out = XmlNarrow(text);
    SysFreeString(text);
    return out;
}

// The element children of node in order.
std::vector<IXMLDOMNode*> Children(IXMLDOMNode* node)
{
    // Each node returned keeps its reference for the caller to release; nodes of other types, such
    // as comments or text, are released here.
    std::vector<IXMLDOMNode*> out;
    IXMLDOMNode* child = nullptr;
    node->get_firstChild(&child);
    while (child != nullptr) {
        DOMNodeType type;
        child->get_nodeType(&type);
        IXMLDOMNode* next = nullptr;
        // The sibling is fetched first, because child may be released just below.
        child->get_nextSibling(&next);
        if (type == NODE_ELEMENT)
            out.push_back(child);
        else
            child->Release();
        child = next;
    }
    return out;
}

void ReleaseAll(std::vector<IXMLDOMNode*>& nodes)
{
    for (IXMLDOMNode* n : nodes)
        n->Release();
    nodes.clear();
}

IXMLDOMNode* Child(IXMLDOMNode* node, const char* name)
{
    std::vector<IXMLDOMNode*> children = Children(node);
    IXMLDOMNode* found = nullptr;
    for (IXMLDOMNode*& c : children)
        if (found == nullptr && NameOf(c) == name) {
            // Emptying the slot moves the reference to the caller, so the loop below releases the
            // other children and leaves this one alive.
            found = c;
            c = nullptr;
        }
    for (IXMLDOMNode* c : children)
        if (c != nullptr)
            c->Release();
    return found;
}
}

bool CResultRecords::Load(const std::string& document)
{
    // Reset before loading, so a failed Load leaves code -1 and no records instead of the previous
    // document's.
    m_nCode = -1;
    m_strServerTime.clear();
    m_records.clear();
    IXMLDOMDocument* doc = XmlLoad(document, OVKXML_OUTSIDE_TEXT, true);
    if (doc == nullptr)
        return false;
    bool ok = true;
    IXMLDOMElement* root = nullptr;
    if (SUCCEEDED(doc->get_documentElement(&root)) && root != nullptr) {
        VARIANT code;
        VariantInit(&code);
        BSTR name = SysAllocString(L"Code");
        // A missing attribute answers S_FALSE, which SUCCEEDED would accept; the exact test keeps
        // -1 for it.
        if (root->getAttribute(name, &code) == S_OK && code.vt == VT_BSTR)
            m_nCode = _wtoi(code.bstrVal);
        SysFreeString(name);
        VariantClear(&code);
        // A document without Data still loads: true is returned with an empty time and no records.
        IXMLDOMNode* data = Child(root, "Data");
        if (data != nullptr) {
            IXMLDOMNode* time = Child(data, "ServerTime");
            if (time != nullptr) {
                m_strServerTime = TextOf(time);
                time->Release();
            }
            IXMLDOMNode* records = Child(data, "Records");
            if (records != nullptr) {
                std::vector<IXMLDOMNode*> list = Children(records);
                for (IXMLDOMNode* record : list) {
                    std::vector<IXMLDOMNode*> fields = Children(record);
                    TSRecordTexts texts;
                    for (IXMLDOMNode* f : fields)
                        texts.push_back(TextOf(f));
                    ReleaseAll(fields);
                    m_records.push_back(texts);
                }
                ReleaseAll(list);
                records->Release();
            }
            data->Release();
        }
        root->Release();
    } else {
        ok = false;
    }
    doc->Release();
    return ok;
}

TSRecordTexts CResultRecords::Record(size_t index) const
{
    return index < m_records.size() ? m_records[index] : TSRecordTexts();
}

CSecuritiesRegistered::CSecuritiesRegistered()
{
    TSRegisterSecuritiesParsers();
}

CSecuritiesRegistered::~CSecuritiesRegistered()
{
    TSUnregisterSecuritiesParsers();
}
