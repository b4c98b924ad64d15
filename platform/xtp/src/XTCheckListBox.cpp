/*
 * Destroys the list window together with its object, and gives all items one check state.
 */
#include "XTCheckListBox.h"

IMPLEMENT_DYNAMIC(CXTCheckListBox, CCheckListBox)

CXTCheckListBox::CXTCheckListBox() = default;

CXTCheckListBox::~CXTCheckListBox()
{
    DestroyWindow();
}

void CXTCheckListBox::SetCheckAll(int nCheck)
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; i++)
        SetCheck(i, nCheck);
}
