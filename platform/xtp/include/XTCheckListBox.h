#pragma once
// CXTCheckListBox: the kit's list box with a check box per item.
#include <afxwin.h>

class CXTCheckListBox : public CCheckListBox
{
    DECLARE_DYNAMIC(CXTCheckListBox)
public:
    CXTCheckListBox();
    ~CXTCheckListBox() override;

    // Checks (1) or clears (0) every item.
    void SetCheckAll(int nCheck);
};
