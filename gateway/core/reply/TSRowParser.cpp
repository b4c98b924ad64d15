/*
 * Turns the Row elements of a reply into owned row records, and those into result records. Parse
 * picks the reading routine by the page's shape, and each row is stored in the list before its
 * attributes are read, so a failure midway keeps the part already there. Fill then passes the
 * stored rows to the member's BuildRecord, in list order.
 */
#include "TSRowParser.h"

#include <climits>
#include <new>

// The table and the path are kept as pointers, not copied, so both must outlive the parser.
CTSRowParser::CTSRowParser(const TSRowAttr* attrs, size_t count, RowShape shape, const char* rowPath)
    : m_attrs(attrs), m_nAttrs(attrs != nullptr ? count : 0), m_shape(shape),
      m_rowPath(rowPath != nullptr ? rowPath : "/Result/Data/Row")
{
}

CTSRowParser::~CTSRowParser()
{
    for (CTSReplyRow* row : m_rows)
        delete row;
    m_rows.clear();
}

int CTSRowParser::Parse(const char* reply)
{
    // A throw leaves what was read; the rest of the reply is not read.
    return ParseAfterHead(reply, [&](IXMLDOMNode* doc) {
        return m_shape == eOnlyRow ? ReadOnlyRow(doc) : ReadEveryRow(doc);
    });
}

CTSReplyRow* CTSRowParser::AppendRow()
{
    CTSReplyRow* row = nullptr;
    try {
        row = new CTSReplyRow(m_nAttrs);
        m_rows.push_back(row);
    } catch (const std::bad_alloc&) {
        // If push_back failed, the row never entered the list, so this is its only owner; if new
        // failed, the pointer is null and delete does nothing.
        delete row;
        row = nullptr;
        // The entry stays null when even that fails.
        try {
            // A null placeholder keeps list positions in step with the Row elements.
            m_rows.push_back(nullptr);
        } catch (const std::bad_alloc&) {
        }
    }
    return row;
}

int CTSRowParser::ReadEveryRow(IXMLDOMNode* doc)
{
    CTSComPtr<IXMLDOMNodeList> list;
    {
        BSTR path = SysAllocString(TSWide(m_rowPath).c_str());
        if (path == nullptr)
            return 0;
        const HRESULT hr = doc->selectNodes(path, &list);
        // Freed before the result is examined, so the early return does not leak it.
        SysFreeString(path);
        if (FAILED(hr) || !list)
            return 0;
    }
    long length = 0;
    if (FAILED(list->get_length(&length)) || length <= 0)
        return 0;
    for (long i = 0; i < length; ++i) {
        CTSReplyRow* row = AppendRow();
        if (row == nullptr)
            continue;
        // Caught per row, so one failing row does not stop the rows after it.
        try {
            CTSComPtr<IXMLDOMNode> element;
            if (FAILED(list->get_item(i, &element)) || !element)
                continue;   // a node that cannot be read: its row stays empty
            if (ReadErrorAttrs(element.Get(), row->m_strErrCode, row->m_strErrMsg)) {
                row->m_nStatus = TS_RESULT_PAGE_ERROR;
                // The failed row stays in the list with its attribute texts empty.
                continue;
            }
            ReadRowAttrs(element.Get(), *row);
        } catch (...) {
            // The row keeps what was read before the failure.
        }
    }
    return 1;
}

int CTSRowParser::ReadOnlyRow(IXMLDOMNode* doc)
{
    TSNodes rows;
    if (TSSelectNodes(doc, m_rowPath, rows) != 1)
        return 0;
    CTSReplyRow* row = AppendRow();
    if (row == nullptr)
        return 0;
    try {
        return ReadRowAttrs(rows[0].Get(), *row);
    } catch (...) {
        return 0;
    }
}

int CTSRowParser::ReadRowAttrs(IXMLDOMNode* element, CTSReplyRow& row) const
{
    row.m_nRead = 0;
    for (size_t i = 0; i < m_nAttrs; ++i) {
        std::string text;
        // With the fourth attribute missing, m_nRead stays 3 and the texts from index 3 on stay
        // empty.
        if (!GetAttrValue(element, m_attrs[i].name, text))
            return 0;
        row.m_values[i] = m_attrs[i].convert != nullptr ? m_attrs[i].convert(text) : text;
        // Advanced only after the text is stored, so a throwing converter is not counted as read.
        row.m_nRead = i + 1;
    }
    return 1;
}

int CTSRowParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        if (m_shape == eOnlyRow) {
            // One record whether or not the Row was read.
            TSTexts record;
            BuildOnlyRecord(record);
            result->AddRecord(record);
        } else {
            AddEveryRecord(result);
        }
    });
}

void CTSRowParser::BuildOnlyRecord(TSTexts& record) const
{
    // Sized like a real row, so BuildRecord can index every table attribute even when no Row was
    // read.
    const CTSReplyRow empty(m_nAttrs);
    const CTSReplyRow* row = !m_rows.empty() && m_rows[0] != nullptr ? m_rows[0] : &empty;
    BuildRecord(*row, record);
}

void CTSRowParser::AddEveryRecord(CTSResult* result) const
{
    TSTexts record;
    for (const CTSReplyRow* row : m_rows) {
        // Only missing records are skipped; a row with an error status still gets a record, so
        // BuildRecord must cope with empty texts.
        if (row == nullptr)
            continue;
        record.clear();
        BuildRecord(*row, record);
        result->AddRecord(record);
    }
}

int CTSRowParser::FillEvenAfterError(CTSResult* result)
{
    if (result == nullptr)
        return 1;
    try {
        // The return value is ignored on purpose: rows follow whatever was reported.
        ReportError(result);
        result->SetServerTime(m_strServerTime);
        AddEveryRecord(result);
    } catch (...) {
        // A failure ends Fill; the records added before it are kept.
    }
    return 1;
}

std::string TSIntText(long long value)
{
    // Clamped before the narrowing cast: 3000000000 is written as "2147483647".
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return TSFormat("%d", int(value));
}
