#pragma once
// CTradeSvcOvc2: one trade service of the trading manager: its index, its label and its
// trading-service object (a reference is held while the service lives).
#include <afx.h>

#include <KRProxy2.h>

class CTradeSvcOvc2
{
public:
    CTradeSvcOvc2(int nIndex, LPCTSTR pszLabel, ITSObject* pTS);
    ~CTradeSvcOvc2();

    int GetIndex() const { return m_nIndex; }
    const CString& GetLabel() const { return m_strLabel; }
    // Not add-referenced; the caller takes its own reference for work that may outlive the service.
    ITSObject* GetTSObject() const { return m_pTS; }

private:
    CTradeSvcOvc2(const CTradeSvcOvc2&) = delete;
    CTradeSvcOvc2& operator=(const CTradeSvcOvc2&) = delete;

    int m_nIndex;
    CString m_strLabel;
    ITSObject* m_pTS;
};
