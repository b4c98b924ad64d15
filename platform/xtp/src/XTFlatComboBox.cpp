#include "XTFlatComboBox.h"

IMPLEMENT_DYNAMIC(CXTFlatComboBox, CComboBox)

CXTFlatComboBox::CXTFlatComboBox() = default;

CXTFlatComboBox::~CXTFlatComboBox()
{
    DestroyWindow();
}
