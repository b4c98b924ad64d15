#pragma once
// The family of the broker pages that answer rows. Parse: the reply loaded, the page's error
// first (it ends the reading), the server time, then every Row in document order: a row record
// made and kept before anything is read, the row's ErrCode and ErrMsg, then every attribute of
// the member's table in order, each required: an absent or unreadable one ends that row, which
// keeps what was read. Fill: ReportError, the server time, one record per row. A member gives
// its attribute table, its record and the shape of its page.
#include <vector>

#include "TSReplyParser.h"
#include "TSReplyRow.h"

// One attribute of a page's Row, in read order; convert (may be null) turns the text read into
// the text kept.
struct TSRowAttr
{
    const char* name;
    std::string (*convert)(const std::string& text);
};

class CTSRowParser : public CTSReplyParser
{
public:
    enum RowShape
    {
        eEveryRow,   // a row record per Row; a Row with ErrCode or ErrMsg is a failed row
        eOnlyRow     // exactly one Row, its error attributes not looked at; one record always
    };

    ~CTSRowParser() override;

    // 1 when the page's error was read, or (every row) Rows were read, or (only row) the one
    // Row was read whole; else 0. Never throws.
    int Parse(const char* reply) override;
    // 1. Never throws.
    int Fill(CTSResult* result) override;

    RowShape GetShape() const { return m_shape; }
    size_t GetRowCount() const { return m_rows.size(); }
    // Null where a row record could not be made.
    const CTSReplyRow* GetRow(size_t index) const { return m_rows[index]; }

protected:
    // rowPath: the page's row elements (the usual "/Result/Data/Row" when null).
    CTSRowParser(const TSRowAttr* attrs, size_t count, RowShape shape, const char* rowPath = nullptr);

    // The record of one row: its texts, F0 first.
    virtual void BuildRecord(const CTSReplyRow& row, TSTexts& record) const = 0;

    // The steps, for members that depart further.
    // Every row element as a row record: 1 when there was at least one.
    int ReadEveryRow(IXMLDOMNode* doc);
    // The only Row: 1 when there was exactly one and it was read whole.
    int ReadOnlyRow(IXMLDOMNode* doc);
    // The table's attributes of element in order into row: 1 when all were read.
    int ReadRowAttrs(IXMLDOMNode* element, CTSReplyRow& row) const;
    // A row record of the table's size appended to the list (null when it cannot be made).
    CTSReplyRow* AppendRow();
    // The record of the only row, or of an empty row when there is none.
    void BuildOnlyRecord(TSTexts& record) const;
    // A record per row record into result, in order (rows that could not be made skipped).
    void AddEveryRecord(CTSResult* result) const;
    // The Fill of pages that write on after their error: ReportError, then in either case the
    // server time and a record per row (after a page error there are neither). 1.
    int FillEvenAfterError(CTSResult* result);

    const TSRowAttr* m_attrs;
    size_t m_nAttrs;
    RowShape m_shape;
    const char* m_rowPath;
    std::vector<CTSReplyRow*> m_rows;
};

// "%d" of a 64-bit value held within the 32-bit bounds.
std::string TSIntText(long long value);
