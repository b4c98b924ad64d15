#pragma once
// A column-title holder over the outside field-title manager: the title set a quote table
// shows.
#include <afxwin.h>

class COVTitleMgr;

class CColumnTitle
{
public:
    explicit CColumnTitle(COVTitleMgr* pTitleMgr);
    virtual ~CColumnTitle();

    // The set of that ID, else the manager's default set; non-zero when a set is held.
    BOOL SelectByID(const CString& strID);
    const CString& GetID() const { return m_strID; }
    COVTitleMgr* GetTitleMgr() const { return m_pTitleMgr; }

private:
    COVTitleMgr* m_pTitleMgr;
    CString m_strID;
};
