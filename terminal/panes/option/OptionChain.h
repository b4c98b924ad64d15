// The option chain of one option class: its contracts parsed from their attribute texts, filed
// into a month table and a strike table whose entries pair calls and puts into rows, and the view
// of the entry shown (rows in entry order or sorted). Also the row arithmetic of scrolling and
// rotation. No window and no market data: the option chain pane feeds it.
#pragma once

#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

// Cell state is kept for this many columns; longer column lists are cut to it.
enum { OPTION_MAX_COLUMNS = 33 };

// One contract with the state of its cells.
struct COptionItem
{
    COptionItem();
    CString GetMonthKey() const;
    void ClearMarks();

    int nPosition;           // index in the view's contract list (relation-list index before)
    char szID[16];
    int nYear;
    char szMonth[3];
    char szStrike[9];
    int bCall;
    int values[OPTION_MAX_COLUMNS];
    int changed[OPTION_MAX_COLUMNS];
    int countdown[OPTION_MAX_COLUMNS];
};

// A month (key "yyyy/mm") or a strike entry: calls and puts of equal length after pairing, row i
// holding a call and a put of the same strike (month) or month (strike).
struct COptionEntry
{
    CString strKey;
    int nFirstRow = 0;
    std::vector<std::unique_ptr<COptionItem>> calls;
    std::vector<std::unique_ptr<COptionItem>> puts;
};

// The rows shown: pointers into the selected entry.
struct COptionView
{
    CString strItem;
    int nFirstRow = 0;
    std::vector<COptionItem*> calls;
    std::vector<COptionItem*> puts;
    int GetRowCount() const { return (int)calls.size(); }
    // Copies the entry's rows in entry order (change marks cleared).
    void Fill(const COptionEntry& entry);
};

class COptionChain
{
public:
    // The attribute-3 text of a contract; FALSE when it has none.
    typedef std::function<BOOL(const CString& strID, CString& strText)> AttrReader;

    void Clear();
    // Parses every ID's attribute text, files the items into both tables and pairs the sides.
    // Returns the number of contracts kept before pairing.
    int Build(const CStringArray& ids, const AttrReader& readAttr);

    int GetMonthCount() const { return (int)m_months.size(); }
    int GetStrikeCount() const { return (int)m_strikes.size(); }
    const COptionEntry* GetMonth(int i) const;
    const COptionEntry* GetStrike(int i) const;
    // The entry of a type (1 by month, 2 by strike); null out of range.
    const COptionEntry* GetEntry(int nType, int i) const { return nType == 2 ? GetStrike(i) : GetMonth(i); }
    int GetEntryCount(int nType) const { return nType == 2 ? GetStrikeCount() : GetMonthCount(); }
    int FindEntry(int nType, const CString& strKey) const;

    // A contract from its ID and attribute text ("V1" year, "V2" month, "V3" strike, "V4" "C" for a
    // call); null when a key is missing or the strike cannot be read.
    static std::unique_ptr<COptionItem> ParseItem(const CString& strID, const CString& strText);
    // Strikes compared as numbers at the larger count of decimals, in 64 bits: below 0, 0, above 0.
    // A text that cannot be read sorts after every readable one.
    static int CompareStrikeText(const char* a, const char* b);
    // Reads a strike text times 10^nDecimals; FALSE for a text that is no number or too long.
    static BOOL ReadStrike(const char* pszText, int nDecimals, long long& llValue);

    // Rotation: the next first row of count rows with v visible.
    static int NextRotationRow(int nFirst, int nCount, int nVisible);
    // Scrolling by a scroll-bar code; the new first row.
    static int ScrollRow(int nCode, int nFirst, int nCount, int nVisible, int nThumb);
    // Orders the view's rows by one key per row (no value last); bDescending as the caller's
    // encoding says. Calls and puts move together.
    static void SortView(COptionView& view, const std::vector<double>& keys, BOOL bDescending);

private:
    void GroupByMonth(std::vector<std::unique_ptr<COptionItem>>& items, BOOL bCall);
    void GroupByStrike(std::vector<std::unique_ptr<COptionItem>>& items, BOOL bCall);
    static void PairSides(std::vector<std::unique_ptr<COptionEntry>>& table, BOOL bByMonth);

    std::vector<std::unique_ptr<COptionEntry>> m_months;
    std::vector<std::unique_ptr<COptionEntry>> m_strikes;
};
