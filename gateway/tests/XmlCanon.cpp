/*
 * Turns XML into one canonical string, so that two documents can be compared as plain text.
 * XmlCanon starts at the document element and InfoCanon below one selected node; both load with
 * the same flags, then Canon and CanonChildren call each other down the tree. COM objects and
 * strings are released by the function that obtained them.
 */
#include "XmlCanon.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "XmlLoad.h"
#include "ovkXml.h"

namespace
{
std::string Canon(IXMLDOMNode* node);

// The canonical texts of node's children in order.
std::string CanonChildren(IXMLDOMNode* node)
{
    std::string out;
    IXMLDOMNode* child = nullptr;
    node->get_firstChild(&child);
    while (child != nullptr) {
        out += Canon(child);
        IXMLDOMNode* next = nullptr;
        // The sibling is fetched before child is released, since child is the only way to reach
        // it.
        child->get_nextSibling(&next);
        child->Release();
        child = next;
    }
    return out;
}

std::string Canon(IXMLDOMNode* node)
{
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
        BSTR text = nullptr;
        node->get_text(&text);
        const std::string out = XmlNarrow(text);
        SysFreeString(text);
        // Brackets mark where a text node begins and ends, so text ab followed by a CDATA section
        // c gives [ab][c], not [abc].
        return out.find_first_not_of(" \t\r\n") == std::string::npos ? std::string() : "[" + out + "]";
    }
    if (type != NODE_ELEMENT)
        return std::string();
    BSTR name = nullptr;
    node->get_nodeName(&name);
    const std::string tag = XmlNarrow(name);
    SysFreeString(name);
    std::vector<std::pair<std::string, std::string>> attrs;
    IXMLDOMNamedNodeMap* map = nullptr;
    if (SUCCEEDED(node->get_attributes(&map)) && map != nullptr) {
        long n = 0;
        map->get_length(&n);
        for (long i = 0; i < n; ++i) {
            IXMLDOMNode* a = nullptr;
            if (FAILED(map->get_item(i, &a)) || a == nullptr)
                continue;
            BSTR an = nullptr;
            BSTR av = nullptr;
            a->get_nodeName(&an);
            a->get_text(&av);
            attrs.emplace_back(XmlNarrow(an), XmlNarrow(av));
            SysFreeString(an);
            SysFreeString(av);
            a->Release();
        }
        map->Release();
    }
    // Attribute order has no meaning in XML; after sorting, b=2 a=1 and a=1 b=2 give the same
    // text.
    std::sort(attrs.begin(), attrs.end());
    std::string out = "<" + tag;
    for (const auto& a : attrs)
        out += " " + a.first + "=\"" + a.second + "\"";
    out += ">";
    // An empty element also gets both tags, so its short and long forms compare equal.
    return out + CanonChildren(node) + "</" + tag + ">";
}

}

std::string XmlCanon(const std::string& xml)
{
    IXMLDOMDocument* doc = XmlLoad(xml, OVKXML_OUTSIDE_TEXT | OVKXML_BIG5_TEXT);
    if (doc == nullptr)
        return "<unreadable>";
    std::string out = "<unreadable>";
    IXMLDOMElement* root = nullptr;
    if (SUCCEEDED(doc->get_documentElement(&root)) && root != nullptr) {
        out = Canon(root);
        root->Release();
    }
    doc->Release();
    return out;
}

std::string InfoCanon(const std::string& document)
{
    IXMLDOMDocument* doc = XmlLoad(document, OVKXML_OUTSIDE_TEXT | OVKXML_BIG5_TEXT);
    if (doc == nullptr)
        return "<unreadable>";
    std::string out = "<none>";
    IXMLDOMNode* info = nullptr;
    BSTR path = SysAllocString(L"/Result/Data/Info");
    // selectSingleNode answers S_FALSE when nothing matches, which SUCCEEDED would let through,
    // hence the exact test.
    if (doc->selectSingleNode(path, &info) == S_OK && info != nullptr) {
        out = CanonChildren(info);
        info->Release();
    }
    SysFreeString(path);
    doc->Release();
    return out;
}
