// A symbol's quote fields held in maps, for the cell and colour tests and the cell benchmark.
#pragma once

#include <map>

#include "BidAskRowSource.h"
#include "StockFields.h"
#include "ovStock.h"

// Stands in for a live quote: a test fills the value and text maps through chained calls or sets
// the public members, and the cell code reads them back through IStockFields. Value and text are
// looked up separately, so a field may have one without the other. The row source below does the
// same for bid/ask rows, where a cell is addressed by row and field and a row count limits what is
// answered.
class CFakeStockFields : public IStockFields
{
public:
    explicit CFakeStockFields(LPCSTR pszID = "2330.TW", int nType = 1, int nSubType = 0)
        : m_strID(pszID), m_nType(nType), m_nSubType(nSubType)
    {
    }

    // A field with its value and, unless given, the value's text ("%d").
    CFakeStockFields& Set(int nField, INT32 nValue, LPCSTR pszText = NULL)
    {
        m_values[nField] = nValue;
        if (pszText != NULL)
            m_texts[nField] = pszText;
        else
            m_texts[nField].Format("%d", nValue);
        return *this;
    }
    CFakeStockFields& SetText(int nField, LPCSTR pszText)
    {
        // Leaves the value map alone, so a field set just here still reads as OVSTOCK_NOVALUE, as
        // a name field does.
        m_texts[nField] = pszText;
        return *this;
    }

    BOOL IsQuoteValid() const override { return m_bValid; }
    CString GetSymbolID() const override { return m_strID; }
    int GetSymbolType() const override { return m_nType; }
    int GetSubType() const override { return m_nSubType; }
    int GetHeaderSize() const override { return m_nHeaderSize; }
    INT32 GetField(int nField) const override
    {
        auto it = m_values.find(nField);
        return it != m_values.end() ? it->second : OVSTOCK_NOVALUE;
    }
    void GetFieldString(int nField, CString& strText, int nOption) const override
    {
        auto it = m_texts.find(nField);
        strText = it != m_texts.end() ? it->second : CString("--");
        // Recorded even when the field has no text, so a test can tell which option the caller
        // asked for.
        m_nLastOption = nOption;
    }
    BOOL GetStockValue(double& dValue) const override
    {
        // The value is written even when the result is FALSE.
        dValue = m_dStockValue;
        return m_bHasStockValue;
    }

    CString m_strID;
    int m_nType;
    int m_nSubType;
    BOOL m_bValid = TRUE;
    int m_nHeaderSize = 128;
    double m_dStockValue = 0;
    BOOL m_bHasStockValue = FALSE;
    // Mutable because the const GetFieldString writes it; -1 means that no text has been read yet.
    mutable int m_nLastOption = -1;
    std::map<int, INT32> m_values;
    std::map<int, CString> m_texts;
};

// A bid/ask row model with one text and value per field and the same flags for every cell.
class CFakeRowSource : public CBidAskRowSource
{
public:
    int GetCellText(int nRow, int nField, CString& strText) override
    {
        auto it = m_values.find(nField);
        // With ten rows, 0 to 9 are known; row 20 gives "--" and the marker even for a field that
        // was set.
        if (nRow < 0 || nRow >= m_nRows || it == m_values.end())
        {
            strText = "--";
            return OVSTOCK_NOVALUE;
        }
        strText = m_texts[nField];
        return it->second;
    }
    void GetCellFlags(int nRow, int /*nField*/, int& nFlag1, int& nFlag2) override
    {
        // The flags depend on the row alone; from m_nRows on both become the marker, which is
        // neither 0 nor 1.
        nFlag1 = nRow < m_nRows ? m_nFlag1 : OVSTOCK_NOVALUE;
        nFlag2 = nRow < m_nRows ? m_nFlag2 : OVSTOCK_NOVALUE;
    }
    CFakeRowSource& Set(int nField, int nValue, LPCSTR pszText)
    {
        m_values[nField] = nValue;
        m_texts[nField] = pszText;
        return *this;
    }

    int m_nRows = 10;
    int m_nFlag1 = 0;
    int m_nFlag2 = 0;
    std::map<int, int> m_values;
    std::map<int, CString> m_texts;
};
