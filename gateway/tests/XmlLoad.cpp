/*
 * Loads XML text into an MSXML document through the ovkXml functions and converts COM strings to
 * Big5 bytes.
 */
#include "XmlLoad.h"

#include "ovkXml.h"

IXMLDOMDocument* XmlLoad(const std::string& xml, int flags, bool keepBlanks)
{
    IXMLDOMDocument* doc = nullptr;
    if (FAILED(ovkXmlCreate(&doc)))
        return nullptr;
    // Has to be set before loading, as MSXML drops blank text while it parses.
    if (keepBlanks)
        doc->put_preserveWhiteSpace(VARIANT_TRUE);
    if (ovkXmlLoadText(doc, xml.c_str(), (int)xml.size(), flags) != 1) {
        doc->Release();
        return nullptr;
    }
    return doc;
}

std::string XmlNarrow(BSTR text)
{
    if (text == nullptr)
        return std::string();
    const int length = (int)SysStringLen(text);
    // This first call only measures; a Chinese character takes two bytes.
    const int n = WideCharToMultiByte(950, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(950, 0, text, length, &out[0], n, nullptr, nullptr);
    return out;
}
