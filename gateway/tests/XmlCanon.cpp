#include "XmlCanon.h"

#include <windows.h>
#include <msxml2.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ovkXml.h"

namespace
{
std::string Narrow(BSTR text)
{
    if (text == nullptr)
        return std::string();
    const int length = (int)SysStringLen(text);
    const int n = WideCharToMultiByte(950, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(950, 0, text, length, &out[0], n, nullptr, nullptr);
    return out;
}

std::string Canon(IXMLDOMNode* node)
{
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
        BSTR text = nullptr;
        node->get_text(&text);
        const std::string out = Narrow(text);
        SysFreeString(text);
        return out.find_first_not_of(" \t\r\n") == std::string::npos ? std::string() : "[" + out + "]";
    }
    if (type != NODE_ELEMENT)
        return std::string();
    BSTR name = nullptr;
    node->get_nodeName(&name);
    const std::string tag = Narrow(name);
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
            attrs.emplace_back(Narrow(an), Narrow(av));
            SysFreeString(an);
            SysFreeString(av);
            a->Release();
        }
        map->Release();
    }
    std::sort(attrs.begin(), attrs.end());
    std::string out = "<" + tag;
    for (const auto& a : attrs)
        out += " " + a.first + "=\"" + a.second + "\"";
    out += ">";
    IXMLDOMNode* child = nullptr;
    node->get_firstChild(&child);
    while (child != nullptr) {
        out += Canon(child);
        IXMLDOMNode* next = nullptr;
        child->get_nextSibling(&next);
        child->Release();
        child = next;
    }
    return out + "</" + tag + ">";
}

IXMLDOMDocument* Load(const std::string& xml)
{
    IXMLDOMDocument* doc = nullptr;
    if (FAILED(ovkXmlCreate(&doc)))
        return nullptr;
    if (ovkXmlLoadText(doc, xml.c_str(), (int)xml.size(), OVKXML_OUTSIDE_TEXT | OVKXML_BIG5_TEXT) != 1) {
        doc->Release();
        return nullptr;
    }
    return doc;
}
}

std::string XmlCanon(const std::string& xml)
{
    IXMLDOMDocument* doc = Load(xml);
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
    IXMLDOMDocument* doc = Load(document);
    if (doc == nullptr)
        return "<unreadable>";
    std::string out = "<none>";
    IXMLDOMNode* info = nullptr;
    BSTR path = SysAllocString(L"/Result/Data/Info");
    if (doc->selectSingleNode(path, &info) == S_OK && info != nullptr) {
        out.clear();
        IXMLDOMNode* child = nullptr;
        info->get_firstChild(&child);
        while (child != nullptr) {
            out += Canon(child);
            IXMLDOMNode* next = nullptr;
            child->get_nextSibling(&next);
            child->Release();
            child = next;
        }
        info->Release();
    }
    SysFreeString(path);
    doc->Release();
    return out;
}
