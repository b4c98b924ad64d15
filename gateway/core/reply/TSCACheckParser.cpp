#include "TSCACheckParser.h"

CTSCACheckParser::CTSCACheckParser() : m_info(1024, 1024) {}

std::string CTSCACheckParser::GetInfo() const
{
    return std::string(m_info.GetData(), m_info.GetLength());
}

int CTSCACheckParser::Fill(CTSResult* result)
{
    if (result == nullptr)
        return 1;
    try {
        if (ReportError(result))
            return 1;
        result->SetServerTime(m_strServerTime);
        result->SetInfo(GetInfo());
    } catch (...) {
        // The result keeps what was set.
    }
    return 1;
}

int CTSCASignCheckParser::Parse(const char* reply)
{
    try {
        CTSComPtr<IXMLDOMDocument2> doc;
        if (!LoadReply(reply, doc))
            return 0;
        if (ReadError(doc.Get()))
            return 1;
        CTSComPtr<IXMLDOMNode> data;
        std::string xml;
        if (!TSSelectFirstNode(doc.Get(), "/Result/Data", data) || !TSNodeXml(data.Get(), xml))
            return 0;
        m_info.Append("<Info>");
        m_info.Append(xml.data(), (ptrdiff_t)xml.size());
        m_info.Append("</Info>");
        return 1;
    } catch (...) {
        m_info.Reset();
        return 0;
    }
}

int CTSCAStatusCheckParser::Parse(const char* reply)
{
    try {
        CTSComPtr<IXMLDOMDocument2> doc;
        if (!LoadReply(reply, doc))
            return 0;
        if (ReadError(doc.Get()))
            return 1;
        TSNodes nodes;
        if (TSSelectNodes(doc.Get(), "/Result/Data/CA", nodes) <= 0)
            return 0;
        m_info.Append("<Info><Data>");
        for (const CTSComPtr<IXMLDOMNode>& node : nodes) {
            std::string type;
            std::string xml;
            if (GetAttrValue(node.Get(), "Type", type) && !type.empty() && TSNodeXml(node.Get(), xml))
                m_info.Append(xml.data(), (ptrdiff_t)xml.size());
        }
        m_info.Append("</Data></Info>");
        return 1;
    } catch (...) {
        // Half an Info is no Info.
        m_info.Reset();
        return 0;
    }
}
