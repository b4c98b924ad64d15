#pragma once
// A column-title holder over the outside field-title manager: the column set a quote table
// shows, its columns and their stacked fields.
#include <afxwin.h>

class COVTitle;
class COVTitleMgr;

class CColumnTitle
{
public:
    explicit CColumnTitle(COVTitleMgr* pTitleMgr, CWnd* pOwner = NULL);
    virtual ~CColumnTitle();

    // The set of that index (or ID), else the manager's default set; non-zero when a set is held.
    BOOL SelectByIndex(int nIndex);
    BOOL SelectByID(const CString& strID);
    void Release();
    // Whether the manager still has the held set, unchanged.
    BOOL IsCurrent() const;

    CString GetID() const;
    int GetColumnCount() const;
    // The highest stacked line (1 to 3) that holds a field in any column; 0 without columns.
    int GetLineCount() const;
    // The field at a line (0 to 2) of a column, or of the nearest non-empty line above; 0 when none.
    int GetFieldID(int nLine, int nColumn) const;
    // The caption of that field into the buffer; its length, 0 when none.
    int GetFieldName(int nLine, int nColumn, char* pszBuffer, int nSize) const;
    // Seconds between stacked-line switches; 0 without a set.
    int GetCycleTime() const;

    COVTitleMgr* GetTitleMgr() const { return m_pTitleMgr; }
    CWnd* GetOwner() const { return m_pOwner; }

private:
    BOOL SelectDefault();

    COVTitle* m_pTitle;
    CWnd* m_pOwner;
    COVTitleMgr* m_pTitleMgr;
};
