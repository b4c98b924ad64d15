#pragma once
// CXTFlatComboBox: the kit's combo box drawn flat; behaves as a plain combo box.
#include <afxwin.h>

class CXTFlatComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CXTFlatComboBox)
public:
    CXTFlatComboBox();
    ~CXTFlatComboBox() override;
};
