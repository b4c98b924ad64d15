/*
 * Holds steps shared by the futures and options parsers. A page of text rows goes through
 * ReadTextRows while parsing and AddTextRecords while filling; the two agree through a row's
 * m_nStatus (not zero once it failed) and m_nRead (1 once its text is stored). ReportRowRefusal
 * relies on the same status, so it has to run after the rows are read.
 */
#include "efRowParser.h"

CefRowParser::CefRowParser(const TSRowAttr* attrs, size_t count, bool passServerTime)
    : CTSRowParser(attrs, count, eEveryRow)
{
    m_bPassServerTime = passServerTime;
}

bool CefRowParser::PassesProductType(const std::string& productType) const
{
    // With the pass-through text "1", a row of type "1" passes and a row of type "2" does not.
    return productType == m_strPassThrough || DigitToInt(m_strPassThrough) == 3;
}

int CefRowParser::ReadTextRows(IXMLDOMNode* doc)
{
    TSNodes rows;
    if (TSSelectNodes(doc, "/Result/Data/Row", rows) <= 0)
        return 0;
    for (const auto& element : rows) {
        CTSReplyRow* row = AppendRow();
        // The text goes into m_values[0] below, so a row without a slot has to be skipped.
        if (row == nullptr || row->Size() == 0)
            continue;
        try {
            if (ReadErrorAttrs(element.Get(), row->m_strErrCode, row->m_strErrMsg)) {
                row->m_nStatus = TS_RESULT_PAGE_ERROR;
                continue;
            }
            std::string text;
            if (TSNodeText(element.Get(), text)) {
                row->m_values[0] = text;
                row->m_nRead = 1;
            }
        } catch (...) {
            // The row stays empty.
        }
    }
    // 1 says that Rows were found, even if some or all of them failed.
    return 1;
}

void CefRowParser::AddTextRecords(CTSResult* result) const
{
    for (const CTSReplyRow* row : m_rows) {
        if (row == nullptr)
            continue;
        const bool text = row->m_nStatus == 0 && row->m_nRead == 1;
        result->AddRecord({text ? (*row)[0] : std::string()}, {text});
    }
}

bool CefRowParser::ReportRowRefusal(CTSResult* result) const
{
    for (const CTSReplyRow* row : m_rows) {
        if (row == nullptr || row->m_nStatus == 0)
            continue;
        result->SetCode(TS_RESULT_PAGE_ERROR);
        result->SetErrCode(row->m_strErrCode);
        result->SetDesc(row->m_strErrMsg);
        return true;
    }
    return false;
}
