/*
 * Collects the outcome of a request (code, error texts, summary fields and records) and writes it
 * as XML into a growing buffer. The code picks the document: the follow-up code turns the first
 * record into a new request, while other codes give a result with its data, preceded by an error
 * block unless the code is TS_RESULT_OK. A flag per field decides between escaping and a CDATA
 * section.
 */
#include "TSResult.h"

#include <stdio.h>

namespace {

// "<F%d>text</F%d> \r\n" behind the given indent.
void WriteField(CGrowBuffer& buffer, const char* indent, const char* tag, size_t index,
                const std::string& text, bool cdata)
{
    char number[24];
    snprintf(number, sizeof(number), "%s%u", tag, unsigned(index));
    buffer.Append(indent);
    buffer.AppendByte('<');
    buffer.Append(number);
    buffer.AppendByte('>');
    const std::string content = cdata ? TSXmlCData(text) : TSXmlEscape(text);
    buffer.Append(content.data(), ptrdiff_t(content.size()));
    buffer.Append("</");
    buffer.Append(number);
    buffer.Append("> \r\n");
}

// "\t<name>text</name> \r\n" (escaped unless raw).
void WriteElement(CGrowBuffer& buffer, const char* indent, const char* name,
                  const std::string& text, bool raw)
{
    buffer.Append(indent);
    buffer.AppendByte('<');
    buffer.Append(name);
    buffer.AppendByte('>');
    // Raw text goes in untouched, so it must already be well-formed XML content.
    const std::string content = raw ? text : TSXmlEscape(text);
    buffer.Append(content.data(), ptrdiff_t(content.size()));
    buffer.Append("</");
    buffer.Append(name);
    buffer.Append("> \r\n");
}

void WriteLine(CGrowBuffer& buffer, const std::string& line)
{
    buffer.Append(line.data(), ptrdiff_t(line.size()));
}

// The format must hold exactly one int conversion; output beyond 127 characters is cut off.
std::string Format(const char* format, int value)
{
    char line[128];
    snprintf(line, sizeof(line), format, value);
    return line;
}

} // namespace

// Quotes stay as they are, so the result fits element content but not attribute values.
std::string TSXmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, Big5 bytes from 0x80 up are negative; without the cast they would
        // pass the test for values below 0x20 and be dropped.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (u < 0x20 && c != '\t' && c != '\r' && c != '\n')
            continue;
        else
            out += c;
    }
    return out;
}

std::string TSXmlCData(const std::string& source)
{
    std::string text;
    text.reserve(source.size());
    // Control bytes go first, since removing one after the search could join its neighbours into a
    // new "]]>" that was never split.
    for (char c : source) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 || c == '\t' || c == '\r' || c == '\n')
            text += c;
    }
    std::string out = "<![CDATA[";
    size_t start = 0;
    // For a]]>b the first section holds a]] and the next one starts with >b, so neither contains
    // the end mark.
    for (size_t end = text.find("]]>"); end != std::string::npos; end = text.find("]]>", start)) {
        // "]]" ends this section; the ">" opens the next.
        out.append(text, start, end + 2 - start);
        out += "]]><![CDATA[";
        start = end + 2;
    }
    out.append(text, start, std::string::npos);
    out += "]]>";
    return out;
}

CTSResult::CTSResult() : m_nCode(TS_RESULT_OK) {}

// AddRecord only appends, so an object that is used again needs this to lose its old records.
void CTSResult::Clear()
{
    m_nCode = TS_RESULT_OK;
    m_strErrCode.clear();
    m_strDesc.clear();
    m_strServerTime.clear();
    m_strInfo.clear();
    m_summary.texts.clear();
    m_summary.cdata.clear();
    m_records.clear();
}

void CTSResult::SetSummary(const TSTexts& texts)
{
    SetSummary(texts, std::vector<bool>());
}

void CTSResult::SetSummary(const TSTexts& texts, const std::vector<bool>& cdata)
{
    m_summary.texts = texts;
    m_summary.cdata = cdata;
}

void CTSResult::AddRecord(const TSTexts& texts)
{
    AddRecord(texts, std::vector<bool>());
}

void CTSResult::AddRecord(const TSTexts& texts, const std::vector<bool>& cdata)
{
    m_records.push_back(Fields{texts, cdata});
}

// Gives 1 for success, 2 for a follow-up request and 0 for any other code.
int CTSResult::GetResultFlag() const
{
    if (m_nCode == TS_RESULT_OK)
        return 1;
    return m_nCode == TS_RESULT_FOLLOW_UP ? 2 : 0;
}

void CTSResult::WriteXml(CGrowBuffer& buffer) const
{
    if (m_nCode == TS_RESULT_FOLLOW_UP) {
        WriteFollowUp(buffer);
        return;
    }
    WriteLine(buffer, "<?xml version='1.0' encoding='big5' ?>\r\n");
    WriteLine(buffer, Format("<Result Code='%d'>\r\n", m_nCode));
    if (m_nCode != TS_RESULT_OK) {
        buffer.Append("\t<Error> \r\n");
        WriteElement(buffer, "\t\t", "ErrCode", m_strErrCode, false);
        WriteElement(buffer, "\t\t", "Desc", m_strDesc, false);
        buffer.Append("\t</Error> \r\n");
    }
    buffer.Append("\t<Data> \r\n");
    WriteElement(buffer, "\t\t", "ServerTime", m_strServerTime, false);
    WriteElement(buffer, "\t\t", "Info", m_strInfo, true);
    buffer.Append("\t\t<Summary> \r\n");
    // There may be fewer flags than texts, as when SetSummary is called without them; a field
    // beyond their end is escaped.
    for (size_t i = 0; i < m_summary.texts.size(); ++i)
        WriteField(buffer, "\t\t\t", "F", i, m_summary.texts[i],
                   i < m_summary.cdata.size() && m_summary.cdata[i]);
    buffer.Append("\t\t</Summary> \r\n");
    WriteLine(buffer, Format("\t\t<Records Count='%d'> \r\n", int(m_records.size())));
    for (const Fields& record : m_records) {
        buffer.Append("\t\t\t<Record> \r\n");
        for (size_t j = 0; j < record.texts.size(); ++j)
            WriteField(buffer, "\t\t\t\t", "F", j, record.texts[j],
                       j < record.cdata.size() && record.cdata[j]);
        buffer.Append("\t\t\t</Record> \r\n");
    }
    buffer.Append("\t\t</Records> \r\n");
    buffer.Append("\t</Data> \r\n");
    buffer.Append("</Result> \r\n");
}

void CTSResult::WriteFollowUp(CGrowBuffer& buffer) const
{
    // Stands in when there is no record, so cmd and subCmd become 0 and no parameters are written.
    static const TSTexts kNone;
    const Fields* first = m_records.empty() ? nullptr : &m_records.front();
    const TSTexts& texts = first != nullptr ? first->texts : kNone;
    const int cmd = texts.size() > 0 ? TSIntValue(texts[0]) : 0;
    const int subCmd = texts.size() > 1 ? TSIntValue(texts[1]) : 0;
    char line[128];
    snprintf(line, sizeof(line), "<Request Cmd='%d' SubCmd= '%d'> \r\n", cmd, subCmd);
    buffer.Append(line);
    buffer.Append("\t<ParametersArray Count='1'> \r\n");
    // The first two texts went into Cmd and SubCmd, so a record of five texts leaves a count of 3,
    // written as P0 to P2.
    const size_t parameters = texts.size() > 2 ? texts.size() - 2 : 0;
    WriteLine(buffer, Format("\t\t<Parameters Count='%d'> \r\n", int(parameters)));
    // first can be null here, but then texts is empty and the loop body does not run. The flags
    // are indexed by i like the texts, not by the shifted P number.
    for (size_t i = 2; i < texts.size(); ++i)
        WriteField(buffer, "\t\t\t", "P", i - 2, texts[i],
                   i < first->cdata.size() && first->cdata[i]);
    buffer.Append("\t\t</Parameters> \r\n");
    buffer.Append("\t</ParametersArray> \r\n");
    buffer.Append("</Request> \r\n");
}

std::string CTSResult::ToXml() const
{
    CGrowBuffer buffer(1024, 1024);
    WriteXml(buffer);
    return std::string(buffer.GetData(), buffer.GetLength());
}
