#pragma once
// The trade rows of the time-and-sales tables: CTSTableRow (one trade with every text the table
// shows, formatted when the row is built), the bounded first-in first-out CTSTableRowQueue and
// the slot ring CTSTableRowRing with the display index it lays out.
#include <afxwin.h>

#include <vector>

class CStockList;
struct CTSTradeValues;

// No value in an integer member.
const int kTSNoValue = (int)0x80000000;

class CTSTableRow
{
public:
    int symbolIndex = 0;
    int symbolType = 0;
    CString code;
    CString name;
    CString chineseShortName;
    CString chineseFullName;
    CString englishShortName;
    CString englishFullName;
    CString priceText;
    int price = 0;
    int comparisonVolume = 0;
    CString volumeText;
    int volume = 0;
    CString totalVolumeText;
    int totalVolume = 0;
    int subType = 0;
    int limitUp = 0;
    int limitDown = 0;
    int reference = 0;
    CString changeText;
    int change = 0;
    CString ratioText;
    int ratioChange = 0;
    CString timeText;
    int time = 0;
    CString bidText;
    int bid = 0;
    CString askText;
    int ask = 0;
    CString marketText;
    int marketIndex = 0;
    CString sidePriceText;
    int sidePrice = 0;
    CString sideFlag;
    CString multiplierText;
    int multiplier = 0;
};

class CTSTableRowStore
{
public:
    CTSTableRowStore() : m_pSymbols(NULL) {}
    virtual ~CTSTableRowStore() {}
    void SetSymbols(CStockList* pList) { m_pSymbols = pList; }
    CStockList* GetSymbols() const { return m_pSymbols; }
    // Fills a row whose symbolIndex is set from the values and the symbol's stock data; FALSE
    // without a list, values or stock data object.
    BOOL BuildRow(CTSTableRow* pRow, const CTSTradeValues* pValues, int nSideKind);

protected:
    CStockList* m_pSymbols;
};

class CTSTableRowQueue : public CTSTableRowStore
{
public:
    CTSTableRowQueue() : m_nLimit(0) {}
    ~CTSTableRowQueue() override;
    // Builds a row of the trade and appends it, first dropping the oldest while more than the
    // limit are held (so at most limit + 1 rows).
    void AddTrade(int nSymbolIndex, const CTSTradeValues* pValues, int nSideKind);
    // The oldest row, handed to the caller; FALSE and null when empty.
    BOOL Pop(CTSTableRow*& pRow);
    int GetCount() const { return (int)m_rows.size(); }
    void Clear();
    void SetCapacity(int n);
    int GetLimit() const { return m_nLimit; }

private:
    int m_nLimit;
    std::vector<CTSTableRow*> m_rows;
};

class CTSTableRowRing : public CTSTableRowStore
{
public:
    CTSTableRowRing() : m_bFilled(FALSE), m_nWrite(0), m_nCapacity(0) {}
    ~CTSTableRowRing() override;
    // Empties the ring into n slots; the old capacity (n itself, nothing changed, for n < 0).
    int SetCapacity(int n);
    // Takes the row into the write slot (destroying the one there); the slot taken. 0, and the
    // row left to the caller, without slots or row.
    int AddRow(CTSTableRow* pRow);
    CTSTableRow* GetRow(int nSlot) const;
    int GetCapacity() const { return m_nCapacity; }
    int GetRowSymbolType(int nSlot) const;
    int GetRowSymbolIndex(int nSlot) const;
    // A cell's text and value by quote field; raw 0 cuts the code before its first ".".
    int GetCellText(int nSlot, int nField, CString& strText, int nRaw) const;
    // Lays out the display index (entry p: the slot display position p shows, -1 for none).
    int FillDisplayIndex(std::vector<int>& display, int nRotation) const;
    // Changes the number of slots keeping the rows' order of arrival.
    void Resize(int n);
    BOOL IsFilled() const { return m_bFilled; }
    int GetWrite() const { return m_nWrite; }
    int GetUsedCount() const { return m_bFilled ? m_nCapacity : m_nWrite; }
    int GetOldestSlot() const;
    int GetNextSlot(int nSlot) const;

private:
    void DestroyAll();

    std::vector<CTSTableRow*> m_slots;
    BOOL m_bFilled;
    int m_nWrite;
    int m_nCapacity;
};
