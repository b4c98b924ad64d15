/*
 * Shared steps for reading a broker reply and reporting its outcome. While parsing, LoadReply
 * accepts or rejects the document, and ReadHead stores either the page error or the server time in
 * members. While filling, FillHead turns those members into the result's code and tells the caller
 * whether its own data may follow. Parsing must therefore come before filling.
 */
#include "TSReplyParser.h"

#include <cwchar>

CTSReplyParser::CTSReplyParser() {}

CTSReplyParser::~CTSReplyParser() {}

void CTSReplyParser::Prepare() {}

int CTSReplyParser::Parse(const char*)
{
    return 1;
}

int CTSReplyParser::Fill(CTSResult*)
{
    return 1;
}

int CTSReplyParser::LoadReply(const char* reply, CTSComPtr<IXMLDOMDocument2>& doc)
{
    // Cleared on entry so that an earlier failed load does not mark this reply.
    m_bReplyUnreadable = false;
    try {
        if (LoadXmlString(reply, doc)) {
            CTSComPtr<IXMLDOMElement> root;
            BSTR name = nullptr;
            bool isResult = false;
            if (SUCCEEDED(doc->get_documentElement(&root)) && root &&
                SUCCEEDED(root->get_tagName(&name)) && name != nullptr)
                isResult = wcscmp(name, L"Result") == 0;
            // Freed only after the comparison has used it; SysFreeString accepts null, so a failed
            // get_tagName needs no branch of its own.
            SysFreeString(name);
            if (isResult)
                return 1;
        }
    } catch (...) {
    }
    // Reached by a failed load, a wrong root element and an exception alike, so the three leave
    // the same state.
    doc.Release();
    m_bReplyUnreadable = true;
    return 0;
}

int CTSReplyParser::ReportError(CTSResult* result)
{
    // Tested first: a reply that did not load has no stored error and would otherwise be reported
    // as code 0.
    if (m_bReplyUnreadable) {
        if (result != nullptr) {
            result->SetCode(TS_RESULT_TRANSPORT);
            result->SetErrCode(std::string());
            result->SetDesc(std::string());
        }
        return 1;
    }
    const bool error = !m_strErrorCode.empty() || !m_strErrorMessage.empty();
    if (result != nullptr) {
        result->SetCode(error ? TS_RESULT_PAGE_ERROR : TS_RESULT_OK);
        if (error) {
            result->SetErrCode(m_strErrorCode);
            result->SetDesc(m_strErrorMessage);
        }
    }
    return error ? 1 : 0;
}

int CTSReplyParser::ReadError(IXMLDOMNode* doc)
{
    TSNodes nodes;
    // A single Error element whose Code and Msg are both empty also answers 0, so reading goes on
    // as for a good page.
    if (TSSelectNodes(doc, "/Result/Error", nodes) != 1)
        return 0;
    m_strErrorCode = GetAttrText(nodes[0].Get(), "Code");
    m_strErrorMessage = GetAttrText(nodes[0].Get(), "Msg");
    return !m_strErrorCode.empty() || !m_strErrorMessage.empty() ? 1 : 0;
}

int CTSReplyParser::ReadErrorAttrs(IXMLDOMNode* element, std::string& code, std::string& message)
{
    code = GetAttrText(element, "ErrCode");
    message = GetAttrText(element, "ErrMsg");
    return !code.empty() || !message.empty() ? 1 : 0;
}

int CTSReplyParser::ReadServerTime(IXMLDOMNode* element)
{
    m_strServerTime.clear();
    if (element == nullptr)
        return 0;
    if (!GetAttrValue(element, "ServerTime", m_strServerTime)) {
        m_strServerTime.clear();
        return 0;
    }
    return 1;
}

int CTSReplyParser::ReadHead(IXMLDOMNode* doc)
{
    if (ReadError(doc))
        return 1;
    // A missing root or ServerTime is not an error: the time stays empty and 0 lets the caller
    // read its data.
    CTSComPtr<IXMLDOMNode> root;
    if (TSSelectFirstNode(doc, "/Result", root))
        ReadServerTime(root.Get());
    return 0;
}

bool CTSReplyParser::FillHead(CTSResult* result)
{
    // True covers an unreadable reply as well as a page error, so in both cases the caller's body
    // is skipped.
    if (ReportError(result))
        return true;
    if (m_bPassServerTime)
        result->SetServerTime(m_strServerTime);
    return false;
}

int CTSReplyParser::FillServerTimeOnly(CTSResult* result)
{
    if (result != nullptr)
        FillHead(result);
    return 1;
}

int CTSReplyParser::ReadAttrs(IXMLDOMNode* element, const char* const* names, int count,
                              std::string* values)
{
    if (names == nullptr || values == nullptr)
        return 0;
    for (int i = 0; i < count; ++i) {
        // The return value is the index of the first missing attribute: with the third of five
        // absent it is 2, and values[2] onward must not be taken as read.
        if (!GetAttrValue(element, names[i], values[i]))
            return i;
    }
    return count > 0 ? count : 0;
}

std::string CTSReplyParser::SideToCode(const std::string& text)
{
    if (text == "B")
        return "1";
    if (text == "S")
        return "2";
    return std::string();
}

std::string CTSReplyParser::CondToCode(const std::string& text)
{
    if (text.empty())
        return std::string();
    switch (text[0]) {
    case 'F':
        return "1";
    case 'I':
        return "2";
    case 'R':
        return "0";
    default:
        return std::string();
    }
}

int CTSReplyParser::DigitToInt(const std::string& text)
{
    if (text.empty())
        return 3;
    switch (text[0]) {
    case '0':
        return 0;
    case '1':
        return 1;
    case '2':
        return 2;
    default:
        return 3;
    }
}

std::string CTSReplyParser::BeforeBlank(const std::string& text)
{
    const size_t blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(0, blank);
}

std::string CTSReplyParser::TimeAfterBlank(const std::string& text)
{
    // Differs from AfterBlank when there is no blank: "09:30:15" alone gives an empty text here,
    // but comes back whole there.
    return text.find(' ') == std::string::npos ? std::string() : AfterBlank(text);
}

std::string CTSReplyParser::AfterBlank(const std::string& text)
{
    const size_t blank = text.find(' ');
    // A blank at the very end gives an empty text, since substr allows a start equal to the size.
    return blank == std::string::npos ? text : text.substr(blank + 1);
}
