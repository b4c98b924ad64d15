#pragma once
// Broker XML over MSXML 3: texts are Big5 whatever their declaration names, a document type
// declaration is refused, XPath selects. Values come back as Big5 texts. COM must be
// initialised on the calling thread. Nothing here throws: failures are results.
#include <windows.h>
#include <msxml2.h>

#include <string>
#include <vector>

#include "TSComPtr.h"

typedef std::vector<CTSComPtr<IXMLDOMNode>> TSNodes;

// Loads text into a new document held by doc (a document held before is released). 1 when it
// loaded; 0 on any failure, doc then holds nothing.
int LoadXmlString(const char* text, CTSComPtr<IXMLDOMDocument2>& doc);

// The root element of a loaded document (the init document of the plug-in).
class CTSXmlDoc
{
public:
    // 1 when text loaded (the root element kept), else 0; a null or empty text gives 0.
    int Load(const char* text);
    // S_OK with the text content of the single node at xpath; S_FALSE without such a node
    // (text unchanged); a failure code when the selection or the reading failed.
    HRESULT NodeText(const char* xpath, std::string& text) const;
    IXMLDOMElement* GetRoot() const { return m_root.Get(); }

private:
    CTSComPtr<IXMLDOMElement> m_root;
};

// The attribute's value as text, or defaultText when the node is null, not an element, or the
// attribute is absent or cannot be read.
std::string GetAttrText(IXMLDOMNode* node, const char* name, const char* defaultText = "");
// 1 with the attribute's value in value; 0 (value unchanged) when the node is null or not an
// element, or the attribute is absent or cannot be read.
int GetAttrValue(IXMLDOMNode* node, const char* name, std::string& value);

// The nodes at xpath from node, in document order: their count, or -1 when the selection failed.
int TSSelectNodes(IXMLDOMNode* node, const char* xpath, TSNodes& nodes);
// The first node at xpath: 1, or 0 (none or a failure).
int TSSelectFirstNode(IXMLDOMNode* node, const char* xpath, CTSComPtr<IXMLDOMNode>& found);
// The node's XML as MSXML writes it, as a Big5 text: 1 or 0.
int TSNodeXml(IXMLDOMNode* node, std::string& xml);
// A node's text content as a Big5 text: 1 or 0.
int TSNodeText(IXMLDOMNode* node, std::string& text);

// Conversions between Big5 and the wide texts of MSXML.
std::wstring TSWide(const char* text);
std::string TSNarrow(const wchar_t* text, size_t length);
