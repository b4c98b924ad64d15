// CTabCtrl and the small common controls: CSpinButtonCtrl, CSliderCtrl, CProgressCtrl,
// CDateTimeCtrl, CIPAddressCtrl.
#include "afxcmn.h"
#include "afxctlitem_.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

/////////////////////////////////////////////////////////////////////////////
// CTabCtrl

CTabCtrl::CTabCtrl()
{
}

CTabCtrl::~CTabCtrl()
{
    DestroyWindow();
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(WC_TABCONTROLA, NULL, dwStyle, rect, pParentWnd, nID);
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_GETIMAGELIST, 0, 0));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    HIMAGELIST hNew = pImageList != NULL ? pImageList->GetSafeHandle() : NULL;
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)hNew));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    DWORD dw = (DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(dw), HIWORD(dw));
}

CToolTipCtrl* CTabCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle((HWND)SendMessage(TCM_GETTOOLTIPS, 0, 0)));
}

void CTabCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    SendMessage(TCM_SETTOOLTIPS, (WPARAM)pWndTip->GetSafeHwnd(), 0);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEMA item = {};
    item.mask = nMask;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    return (LONG)SendMessage(TCM_INSERTITEMA, (WPARAM)nItem, (LPARAM)&item);
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
    ASSERT(FALSE);   // TCS_OWNERDRAWFIXED tabs override DrawItem
}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return AfxDrawItemChildNotify(this, message, wParam, lParam, pResult);
}

/////////////////////////////////////////////////////////////////////////////
// CSpinButtonCtrl

CSpinButtonCtrl::CSpinButtonCtrl()
{
}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    DestroyWindow();
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(UPDOWN_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd(), 0));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY, 0, 0));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD dw = (DWORD)SendMessage(UDM_GETRANGE, 0, 0);
    lower = (int)(short)HIWORD(dw);
    upper = (int)(short)LOWORD(dw);
}

/////////////////////////////////////////////////////////////////////////////
// CSliderCtrl

CSliderCtrl::CSliderCtrl()
{
}

CSliderCtrl::~CSliderCtrl()
{
    DestroyWindow();
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(TRACKBAR_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = (int)SendMessage(TBM_GETSELSTART, 0, 0);
    nMax = (int)SendMessage(TBM_GETSELEND, 0, 0);
}

void CSliderCtrl::SetSelection(int nMin, int nMax)
{
    SendMessage(TBM_SETSELSTART, FALSE, (LPARAM)nMin);
    SendMessage(TBM_SETSELEND, TRUE, (LPARAM)nMax);
}

CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const
{
    return CWnd::FromHandle((HWND)SendMessage(TBM_GETBUDDY, (WPARAM)fLocation, 0));
}

CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    return CWnd::FromHandle((HWND)SendMessage(TBM_SETBUDDY, (WPARAM)fLocation, (LPARAM)pWndBuddy->GetSafeHwnd()));
}

void CSliderCtrl::VerifyPos()
{
    SetPos(GetPos());
}

/////////////////////////////////////////////////////////////////////////////
// CProgressCtrl

CProgressCtrl::CProgressCtrl()
{
}

CProgressCtrl::~CProgressCtrl()
{
    DestroyWindow();
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(PROGRESS_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range = {};
    SendMessage(PBM_GETRANGE, TRUE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}

/////////////////////////////////////////////////////////////////////////////
// CDateTimeCtrl

CDateTimeCtrl::CDateTimeCtrl()
{
}

CDateTimeCtrl::~CDateTimeCtrl()
{
    DestroyWindow();
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(DATETIMEPICK_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st = {};
    DWORD dwResult = GetTime(&st);
    if (dwResult == GDT_VALID)
        timeDest = CTime(st);
    return dwResult;
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st = {};
    if (GetTime(&st) != GDT_VALID)
    {
        timeDest.SetStatus(COleDateTime::null);
        return FALSE;
    }
    timeDest = COleDateTime(st);
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    WPARAM wParam = pTimeNew == NULL ? GDT_NONE : GDT_VALID;
    return (BOOL)SendMessage(DTM_SETSYSTEMTIME, wParam, (LPARAM)pTimeNew);
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    if (pTimeNew == NULL)
        return SetTime((LPSYSTEMTIME)NULL);
    SYSTEMTIME st = {};
    if (!pTimeNew->GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    if (timeNew.GetStatus() != COleDateTime::valid)
        return SetTime((LPSYSTEMTIME)NULL);
    SYSTEMTIME st = {};
    if (!timeNew.GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

DWORD CDateTimeCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME st[2] = {};
    DWORD dwResult = (DWORD)SendMessage(DTM_GETRANGE, 0, (LPARAM)st);
    if (pMinRange != NULL)
        *pMinRange = st[0];
    if (pMaxRange != NULL)
        *pMaxRange = st[1];
    return dwResult;
}

BOOL CDateTimeCtrl::SetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange)
{
    SYSTEMTIME st[2] = {};
    WPARAM wFlags = 0;
    if (pMinRange != NULL)
    {
        st[0] = *pMinRange;
        wFlags |= GDTR_MIN;
    }
    if (pMaxRange != NULL)
    {
        st[1] = *pMaxRange;
        wFlags |= GDTR_MAX;
    }
    return (BOOL)SendMessage(DTM_SETRANGE, wFlags, (LPARAM)st);
}

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st = {};
    if (pDX->m_bSaveAndValidate)
    {
        if (::SendMessage(hWndCtrl, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID)
            value = CTime(st);
    }
    else if (value.GetAsSystemTime(st))
    {
        ::SendMessage(hWndCtrl, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    }
}

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st = {};
    if (pDX->m_bSaveAndValidate)
    {
        if (::SendMessage(hWndCtrl, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID)
            value = COleDateTime(st);
        else
            value.SetStatus(COleDateTime::null);
    }
    else if (value.GetStatus() == COleDateTime::valid && value.GetAsSystemTime(st))
    {
        ::SendMessage(hWndCtrl, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    }
    else
    {
        ::SendMessage(hWndCtrl, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    }
}

/////////////////////////////////////////////////////////////////////////////
// CIPAddressCtrl

CIPAddressCtrl::CIPAddressCtrl()
{
}

CIPAddressCtrl::~CIPAddressCtrl()
{
    DestroyWindow();
}

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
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
