#pragma once
// The rows behind the quote grids: per symbol of a list one row, per shown field one cell with
// its text, raw value and whether the last update changed it; beside them the extremes the bar
// fields are scaled with.
#include <afxwin.h>
#include <afxcoll.h>

#include <unordered_map>
#include <vector>

#include "QuoteStock.h"

class CColumnTitle;
class CTickBARowList;
class CStockKey;
class CStockList;

// The no-value marker of cells and answers.
#define QUOTECELL_NOVALUE ((INT32)0x80000000)

class CQuoteCell
{
public:
    CQuoteCell() {}
    virtual ~CQuoteCell() {}
    // Value, field and text equal.
    bool operator==(const CQuoteCell& other) const
    {
        return m_nValue == other.m_nValue && m_nField == other.m_nField && m_strText == other.m_strText;
    }
    bool operator!=(const CQuoteCell& other) const { return !(*this == other); }

    INT32 m_nValue = QUOTECELL_NOVALUE;
    CString m_strText;
    INT32 m_nField = 0;
    BOOL m_bShowChange = TRUE;
    BOOL m_bChanged = FALSE;
    INT32 m_nState = QUOTECELL_NOVALUE;  // the symbol's field 12 when formatted
    INT32 m_nField5 = QUOTECELL_NOVALUE; // the symbol's field 5 when formatted
    INT32 m_nChangeTime = 0;             // seconds (CTime) of the last change
};

// Where the stock-value ratio finds the related symbols: a list and an ID -> index map.
struct CQuoteRelated
{
    IQuoteStockSource* pList = NULL;
    const CMapStringToPtr* pMap = NULL;
};

class CQuoteRow
{
public:
    CQuoteRow() {}
    virtual ~CQuoteRow() {}

    // Formats one cell of the field from the symbol (null: the "--" cell).
    void FormatCell(const IQuoteStock* pStock, int nField, CQuoteCell& cell, INT32 nChangeTime,
                    const CQuoteRelated& related) const;
    void FormatCell(CStockKey* pStock, int nField, CQuoteCell& cell, INT32 nChangeTime, CStockList* pRelatedList,
                    const CMapStringToPtr* pRelatedMap) const;
    // Formats every cell anew (column fields in order); TRUE when a cell changed.
    BOOL Update(const IQuoteStock* pStock, const std::vector<int>& fields, INT32 nTime, CTickBARowList* pCache,
                BOOL bNewTrade, const CQuoteRelated& related);
    // The stock-value ratio of the symbol (fields 159, 160): its value, "--" and the marker
    // without one.
    INT32 GetValueRatio(const IQuoteStock* pStock, const CQuoteRelated& related, CString& strText) const;

    int m_nListIndex = -1;
    CStringArray m_arrRelated;
    std::vector<CQuoteCell> m_cells;
};

class CQuoteRowModel
{
public:
    CQuoteRowModel();
    virtual ~CQuoteRowModel();

    // Replaces all rows: one per list index of the array, one cell per distinct field of the
    // column set (line by line, column by column).
    void Build(CStockList* pList, const CColumnTitle* pTitle, const CDWordArray& arrIndexes);
    void BuildFromFields(CStockList* pList, const int* pFields, int nCount, const CDWordArray& arrIndexes);
    // The same over any source of symbols.
    void Build(IQuoteStockSource* pSource, const CColumnTitle* pTitle, const CDWordArray& arrIndexes);
    void BuildFromFields(IQuoteStockSource* pSource, const int* pFields, int nCount, const CDWordArray& arrIndexes);
    void RemoveAll();

    // Formats the row of the list index anew; TRUE when a cell changed.
    BOOL UpdateRow(CStockKey* pStock, int nRowID, CTickBARowList* pCache, BOOL bNewTrade);
    BOOL UpdateRow(const IQuoteStock* pStock, int nRowID, CTickBARowList* pCache, BOOL bNewTrade);

    // Text and value of a cell (by list index or row position); the marker when not in the model.
    INT32 GetCellText(int nRowID, int nField, CString& strText) const;
    INT32 GetCellTextAt(int nRowPos, int nField, CString& strText) const;
    INT32 IsCellChanged(int nRowID, int nField) const;
    INT32 GetShowChange(int nRowID, int nField) const;
    void SetRowChanged(int nRowID, BOOL bChanged);

    CQuoteRow* FindRow(int nRowID) const;
    int GetRowCount() const { return (int)m_rows.size(); }
    void GetRelatedIds(int nRowPos, CStringArray& arrIDs) const;
    int GetListIndex(int nRowPos) const;
    // The cell index of a column field; -1 when the model does not show it.
    int GetCellIndex(int nField) const;
    int GetFieldCount() const { return (int)m_fields.size(); }

    // Every cell but the identifying and slow-changing ones turns into "--".
    void ResetValues();
    void ComputeChangeExtremes();
    void ComputeValueRatioExtremes();
    BOOL UpdateChangeExtremes(const IQuoteStock* pStock);
    BOOL UpdateValueRatioMax(const IQuoteStock* pStock, int nRowID);

    void SetRelatedList(CStockList* pList);
    // Any source of related symbols (not owned).
    void SetRelatedSource(IQuoteStockSource* pSource) { m_related.pList = pSource; }
    void SetRelatedMap(const CMapStringToPtr* pMap) { m_related.pMap = pMap; }

    // Extremes of the bar fields, read by the grids.
    INT32 m_nChangeMax = 0, m_nChangeMin = 0;
    INT32 m_nRatioMax = 0, m_nRatioMin = 0;

private:
    void SetFields(const std::vector<int>& fields);
    void BuildRows(IQuoteStockSource* pSource, const CDWordArray& arrIndexes);
    const CQuoteCell* FindCell(const CQuoteRow* pRow, int nField) const;

    std::vector<CQuoteRow*> m_rows;
    std::vector<int> m_fields;                   // column fields, in cell order
    std::unordered_map<int, int> m_columnMap;    // field -> cell index
    std::unordered_map<int, int> m_rowMap;       // list index -> row position
    CStockListQuoteSource m_relatedList;
    CQuoteRelated m_related;
};
