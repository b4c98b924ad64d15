#pragma once
// CIndicatorParamSet: the parameters last used per indicator id (three numbers, a text and a
// flag), kept in the K-line chart settings of a pane; ids without a stored record answer from
// the built-in default table (InitIndicatorDefaults at start-up).
#include <afxwin.h>

#include <memory>
#include <vector>

struct IndicatorParamRecord
{
    int nID = 0;
    int nP1 = 0;
    int nP2 = 0;
    int nP3 = 0;
    CString strText;
    int nFlag = 0;
};

// One parameter of a built-in row: its default and the spin range of the parameter editors
// (all 0 for a parameter the indicator does not take).
struct IndicatorParamRange
{
    int nDefault;
    int nMin;
    int nMax;
};

struct IndicatorDefaultRow
{
    int nID;
    IndicatorParamRange range[3];
    const char* pszText;
};

// Fills the built-in default table (id, parameters from their defaults, text, flag 0). Safe to
// call again; the table is read-only afterwards.
void InitIndicatorDefaults();
// The built-in rows in table order (34) and one of them by position (null outside).
int GetIndicatorDefaultCount();
const IndicatorDefaultRow* GetIndicatorDefaultRow(int nIndex);
// The first built-in row of an id; null when the table has none.
const IndicatorDefaultRow* FindIndicatorDefaultRow(int nID);

class CIndicatorParamSet
{
public:
    CIndicatorParamSet();
    CIndicatorParamSet(const CIndicatorParamSet& src);
    // Clears this set, then copies every record of the source to the same position; empty
    // positions of the source stay empty.
    CIndicatorParamSet& operator=(const CIndicatorParamSet& src);
    virtual ~CIndicatorParamSet();

    void Clear();
    // The first stored record of the id; null when none.
    IndicatorParamRecord* Find(int nID) const;
    // The stored record of the id, else the built-in row (ids 38, 39, 40 take the first entry of
    // info table 8, 10, 11 as text). 0 and nothing written for 1002, 1004 and 2001 without a
    // stored record (their defaults are per frequency) and for ids the table lacks.
    BOOL GetParams(int nID, int& nP1, int& nP2, int& nP3, CString& strText, int& nFlag) const;
    // Replaces the record of the id or appends one; 0 and the set unchanged when no record can
    // be allocated.
    BOOL SetParams(int nID, int nP1, int nP2, int nP3, LPCSTR pszText, int nFlag);

    // Positions in insertion order (a position may be empty).
    int GetSize() const { return (int)m_records.size(); }
    IndicatorParamRecord* GetAt(int nIndex) const;
    // Takes the record of the id out to the caller; its position stays, empty. Null when none.
    IndicatorParamRecord* Detach(int nID);

private:
    std::vector<IndicatorParamRecord*> m_records;
};
