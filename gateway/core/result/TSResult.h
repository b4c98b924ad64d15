#pragma once
// The one answer of a host request: result code, the page's error, server time, info, summary
// and records, written as the Big5 result document (or, for code 100, as the follow-up request
// form). Texts are escaped ('&', '<', '>') except Info, which holds XML as MSXML wrote it; a
// field marked as character data is written as a CDATA section.
#include <string>
#include <vector>

#include "GrowBuffer.h"
#include "TSText.h"

enum
{
    TS_RESULT_OK = 0,               // success
    TS_RESULT_FOLLOW_UP = 100,      // the document is the follow-up request form
    TS_RESULT_TRANSPORT = 8100,     // a POST failed in transport
    TS_RESULT_PAGE_ERROR = 8200     // the page reported an error
};

class CTSResult
{
public:
    CTSResult();

    // Code 0, texts empty, no summary, no records.
    void Clear();
    void SetCode(int code) { m_nCode = code; }
    int GetCode() const { return m_nCode; }
    void SetErrCode(const std::string& text) { m_strErrCode = text; }
    void SetDesc(const std::string& text) { m_strDesc = text; }
    void SetInfo(const std::string& text) { m_strInfo = text; }
    void SetServerTime(const std::string& text) { m_strServerTime = text; }
    // cdata: per text, true writes it as character data (missing entries: false).
    void SetSummary(const TSTexts& texts);
    void SetSummary(const TSTexts& texts, const std::vector<bool>& cdata);
    void AddRecord(const TSTexts& texts);
    void AddRecord(const TSTexts& texts, const std::vector<bool>& cdata);

    const std::string& GetErrCode() const { return m_strErrCode; }
    const std::string& GetDesc() const { return m_strDesc; }
    const std::string& GetInfo() const { return m_strInfo; }
    const std::string& GetServerTime() const { return m_strServerTime; }
    const TSTexts& GetSummary() const { return m_summary.texts; }
    size_t GetRecordCount() const { return m_records.size(); }
    const TSTexts& GetRecord(size_t index) const { return m_records[index].texts; }

    // Appends the document to buffer.
    void WriteXml(CGrowBuffer& buffer) const;
    // The document as a text.
    std::string ToXml() const;
    // 1 for code 0, 2 for code 100, 0 for any other.
    int GetResultFlag() const;

private:
    struct Fields
    {
        TSTexts texts;
        std::vector<bool> cdata;
    };
    void WriteFollowUp(CGrowBuffer& buffer) const;

    int m_nCode;
    std::string m_strErrCode;
    std::string m_strDesc;
    std::string m_strServerTime;
    std::string m_strInfo;
    Fields m_summary;
    std::vector<Fields> m_records;
};

// Element content: '&', '<', '>' as entity references; control bytes XML cannot carry dropped.
std::string TSXmlEscape(const std::string& text);
// One CDATA section; an inner "]]>" is split across two sections.
std::string TSXmlCData(const std::string& text);
