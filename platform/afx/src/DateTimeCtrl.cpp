// CDateTimeCtrl: the date and time picker.
#include "afxcmn.h"

// Wraps the common controls' date and time picker, turning its SYSTEMTIME messages into CTime and
// COleDateTime values and back. The typed GetTime and SetTime overloads pass through the
// SYSTEMTIME ones, where GDT_VALID marks a real date and GDT_NONE an empty picker. The DDX
// functions make the same exchange straight on the control's handle, so they need no CDateTimeCtrl
// object.
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

CDateTimeCtrl::CDateTimeCtrl()
{
}

CDateTimeCtrl::~CDateTimeCtrl()
{
    DestroyWindow();
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The picker's window class has to be registered before CWnd::Create can name it.
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(DATETIMEPICK_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st = {};
    DWORD dwResult = GetTime(&st);
    // Without GDT_VALID the caller's timeDest keeps its old value, so the result must be tested
    // before it is used.
    if (dwResult == GDT_VALID)
        timeDest = CTime(st);
    return dwResult;
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st = {};
    if (GetTime(&st) != GDT_VALID)
    {
        // Unlike the CTime overload, this one changes the destination when there is no date.
        timeDest.SetStatus(COleDateTime::null);
        return FALSE;
    }
    timeDest = COleDateTime(st);
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    // A NULL pointer clears the date, which the control accepts only with the DTS_SHOWNONE style.
    WPARAM wParam = pTimeNew == NULL ? GDT_NONE : GDT_VALID;
    return (BOOL)SendMessage(DTM_SETSYSTEMTIME, wParam, (LPARAM)pTimeNew);
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    // The cast selects the SYSTEMTIME overload; a bare NULL would fit both pointer overloads.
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
    // The flags tell the control which entries count: with only pMaxRange given, GDTR_MAX is sent
    // and the zeroed st[0] is ignored.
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
        // COleDateTime can hold "no date", so an empty picker becomes null status here and any
        // status but valid empties the picker below.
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
