/*
 * Collects part of the reply's XML as text in a growing buffer, which is then handed on as the
 * result's Info. Parse loads the reply and stops at a page error; otherwise the derived ReadInfo
 * appends to the buffer, and Fill later copies it out.
 */
#include "TSCACheckParser.h"

CTSCACheckParser::CTSCACheckParser() : m_info(1024, 1024) {}

std::string CTSCACheckParser::GetInfo() const
{
    // Built with an explicit length, so the text does not depend on a terminator in the buffer.
    return std::string(m_info.GetData(), m_info.GetLength());
}

int CTSCACheckParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] { result->SetInfo(GetInfo()); });
}

int CTSCACheckParser::Parse(const char* reply)
{
    try {
        CTSComPtr<IXMLDOMDocument2> doc;
        if (!LoadReply(reply, doc))
            return 0;
        if (ReadError(doc.Get()))
            return 1;
        return ReadInfo(doc.Get());
    } catch (...) {
        // Half an Info is no Info.
        m_info.Reset();
        return 0;
    }
}

int CTSCASignCheckParser::ReadInfo(IXMLDOMNode* doc)
{
    CTSComPtr<IXMLDOMNode> data;
    std::string xml;
    if (!TSSelectFirstNode(doc, "/Result/Data", data) || !TSNodeXml(data.Get(), xml))
        return 0;
    m_info.Append("<Info>");
    m_info.Append(xml.data(), (ptrdiff_t)xml.size());
    m_info.Append("</Info>");
    return 1;
}

int CTSCAStatusCheckParser::ReadInfo(IXMLDOMNode* doc)
{
    TSNodes nodes;
    if (TSSelectNodes(doc, "/Result/Data/CA", nodes) <= 0)
        return 0;
    // The wrapper is written before any Type is checked, so CA elements that all lack one still
    // give an empty Data element and 1.
    m_info.Append("<Info><Data>");
    for (const CTSComPtr<IXMLDOMNode>& node : nodes) {
        std::string type;
        std::string xml;
        if (GetAttrValue(node.Get(), "Type", type) && !type.empty() && TSNodeXml(node.Get(), xml))
            m_info.Append(xml.data(), (ptrdiff_t)xml.size());
    }
    m_info.Append("</Data></Info>");
    return 1;
}
