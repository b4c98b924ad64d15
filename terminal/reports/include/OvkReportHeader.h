#pragma once
// COvkReportHeader: the report grids' caption header: one or more caption rows, with column
// groups whose caption spans their consecutive visible columns above the columns' own captions.
#include <XTPReportControl.h>

#include <vector>

class COvkReportHeader : public CXTPReportHeader
{
    DECLARE_DYNAMIC(COvkReportHeader)
public:
    COvkReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns, int nHeaderRows = 1);
    ~COvkReportHeader() override;

    // Appends a group; the caller appends the item indexes of its columns to the list given.
    CArray<int, int>* AddGroup(LPCTSTR lpszCaption);
    int GetGroupCount() const { return (int)m_groups.size(); }
    int GetHeaderRows() const { return m_nHeaderRows; }
    // The first group listing the item index; -1 when none.
    int FindGroup(int nItemIndex) const;
    // Where a group's caption was drawn last, one per run of its columns.
    const std::vector<std::pair<int, CRect>>& GetDrawnGroups() const { return m_drawnGroups; }
    CRect GetHeaderRect() const { return m_rcHeader; }

    void LayoutColumns(CRect rcHeader) override;
    void Draw(CDC* pDC, CRect rcHeader) override;

private:
    struct Group
    {
        CString strCaption;
        CArray<int, int> items;
    };
    int GetHScrollOffset() const;

    int m_nHeaderRows;
    std::vector<Group*> m_groups;
    std::vector<std::pair<int, CRect>> m_drawnGroups;
    CRect m_rcHeader;
};
