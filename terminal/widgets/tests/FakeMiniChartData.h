// A symbol's ticks and quote fields held in memory, for the mini chart tests, showcase and bench.
#pragma once

#include <map>
#include <vector>

#include "MiniChartCell.h"

// Answers the chart's data calls from containers that a test fills beforehand; Field and Add
// return the object, so calls can be chained. Quote fields keep a number and a text side by side,
// while tick fields are read from the tick list. What was not stored reads as 0x80000000, "--" or
// -1, so a lookup needs no separate failure path.
class CFakeMiniChartData : public IMiniChartData
{
public:
    struct Tick
    {
        INT32 time, price, volume;
    };
    explicit CFakeMiniChartData(LPCSTR pszID = "2330.TW", LPCSTR pszName = "TSMC") : m_strID(pszID), m_strName(pszName) {}

    CFakeMiniChartData& Field(int nField, INT32 nValue, LPCSTR pszText = NULL)
    {
        // A second call for the same field replaces value and text together: Field(48, 1020)
        // leaves the text "1020".
        m_fields[nField] = nValue;
        if (pszText != NULL)
            m_texts[nField] = pszText;
        else
            m_texts[nField].Format("%d", nValue);
        return *this;
    }
    CFakeMiniChartData& Add(INT32 nTime, INT32 nPrice, INT32 nVolume)
    {
        // Ticks keep the order in which they are added; nothing sorts them by time.
        ticks.push_back({nTime, nPrice, nVolume});
        return *this;
    }

    int GetTickCount() override { return (int)ticks.size(); }
    INT32 GetTickField(int i, int nField) override
    {
        if (i < 0 || i >= (int)ticks.size())
            return (INT32)0x80000000;
        // Just 47, 48 and 51 are answered per tick; another field gives the same marker as an
        // index out of range.
        return nField == 47 ? ticks[i].time : nField == 48 ? ticks[i].price : nField == 51 ? ticks[i].volume
                                                                                           : (INT32)0x80000000;
    }
    BOOL IsQuoteValid() override { return TRUE; }
    INT32 GetField(int nField) override
    {
        auto it = m_fields.find(nField);
        return it != m_fields.end() ? it->second : (INT32)0x80000000;
    }
    void GetFieldString(int nField, CString& strText) override
    {
        auto it = m_texts.find(nField);
        strText = it != m_texts.end() ? it->second : CString("--");
    }
    CString GetID() override { return m_strID; }
    CString GetName() override { return m_strName; }
    int GetSymbolType() override { return type; }
    INT32 GetTradeTime(int n) override { return n >= 0 && n < 2 ? tradeTime[n] : -1; }

    std::vector<Tick> ticks;
    int type = 1;
    INT32 tradeTime[2] = {-1, -1};

private:
    CString m_strID, m_strName;
    std::map<int, INT32> m_fields;
    std::map<int, CString> m_texts;
};
