#pragma once
// COvtReportHeader: the order grid's header with column groups. With two header rows a group's
// caption spans the top row over the adjacent columns it holds; their captions take the bottom
// row.
#include <afxcoll.h>

#include <vector>

#include "OvtHeaderBase.h"

// A column group: its caption and the item indexes of the columns it spans.
struct COvtHeaderGroup
{
    CString m_strCaption;
    CUIntArray m_arrItems;
};

class COvtReportHeader : public COvtHeaderBase
{
    DECLARE_DYNAMIC(COvtReportHeader)
public:
    COvtReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns, int nRows);
    ~COvtReportHeader() override;

    // Appends an empty group; the caller adds item indexes. Null when it cannot be allocated.
    COvtHeaderGroup* AddGroup(LPCTSTR lpszCaption);
    // The first group holding the item index; -1 when none.
    int FindGroupOfItem(UINT nItemIndex) const;
    // Draws one group's caption; FALSE for no DC, a group out of range or no paint manager.
    BOOL DrawGroupCaption(CDC* pDC, int nGroup, CRect rc);
    // Draws the whole header (background, captions, group captions); with no DC only lays the
    // captions out.
    void DrawGrouped(CDC* pDC, CRect rcHeader);
    void LayoutColumns(CRect rcHeader) override;

    int GetRowCount() const { return m_nRows; }
    int GetGroupCount() const { return (int)m_groups.size(); }
    COvtHeaderGroup* GetGroup(int nIndex) const;

protected:
    int m_nRows;
    std::vector<COvtHeaderGroup*> m_groups;
};
