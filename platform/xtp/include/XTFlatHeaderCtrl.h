#pragma once
// CXTFlatHeaderCtrl: the kit's flat list header; it keeps the sorted column and direction and
// shows the sort arrow on that column.
#include <afxwin.h>
#include <afxcmn.h>

class CXTFlatHeaderCtrl : public CHeaderCtrl
{
    DECLARE_DYNAMIC(CXTFlatHeaderCtrl)
public:
    CXTFlatHeaderCtrl();
    ~CXTFlatHeaderCtrl() override;

    // Flat look (no button edges); bBoldFont is the kit's flag, kept for the caller.
    void InitializeHeader(BOOL bBoldFont);
    BOOL IsInitialized() const { return m_bInitialized; }
    // Shows the arrow on column nCol (the others lose theirs); -1 clears every arrow. Returns the
    // column sorted before.
    int SetSortImage(int nCol, BOOL bAsc);
    int GetSortedCol() const { return m_nSortedCol; }
    BOOL GetAscending() const { return m_bAscending; }

private:
    BOOL m_bInitialized;
    int m_nSortedCol;
    BOOL m_bAscending;
};
