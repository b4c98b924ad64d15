// CIPAddressCtrl: the IP address control.
#include "afxcmn.h"

// Creates an IP address control and reads its address as four separate bytes.
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

CIPAddressCtrl::CIPAddressCtrl()
{
}

CIPAddressCtrl::~CIPAddressCtrl()
{
    DestroyWindow();
}

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Registers the control's window class, without which the creation below would fail.
    INITCOMMONCONTROLSEX init = { sizeof(init), ICC_INTERNET_CLASSES };
    ::InitCommonControlsEx(&init);
    return CWnd::Create(WC_IPADDRESSA, NULL, dwStyle, rect, pParentWnd, nID);
}

int CIPAddressCtrl::GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3)
{
    DWORD dwAddress = 0;
    int nFields = (int)SendMessage(IPM_GETADDRESS, 0, (LPARAM)&dwAddress);
    nField0 = (BYTE)FIRST_IPADDRESS(dwAddress);
    nField1 = (BYTE)SECOND_IPADDRESS(dwAddress);
    nField2 = (BYTE)THIRD_IPADDRESS(dwAddress);
    nField3 = (BYTE)FOURTH_IPADDRESS(dwAddress);
    return nFields;
}
