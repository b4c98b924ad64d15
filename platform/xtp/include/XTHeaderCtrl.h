#pragma once
// CXTHeaderCtrl: the kit's list header, taken over from a list by subclassing; frozen columns
// cannot be resized (their divider neither tracks nor takes a double click, and shows no
// sizing cursor).
#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

class CXTHeaderCtrl : public CHeaderCtrl
{
public:
    CXTHeaderCtrl();
    ~CXTHeaderCtrl() override;

    // Takes over the header of a report list; FALSE when it has none.
    BOOL SubclassListHeader(CListCtrl* pList);
    void FreezeColumn(int nColumn);
    void ThawColumn(int nColumn);
    BOOL IsColumnFrozen(int nColumn) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The column whose divider lies under the client point; -1 when none.
    int HitDivider(LPARAM lPoint);

    std::vector<int> m_frozen;
};
