// The number spin controls of the order grids.
#include "NumSpinCtrl.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CNumSpinCtrl, CSpinButtonCtrl)
IMPLEMENT_DYNAMIC(CTableNumSpinCtrl, CNumSpinCtrl)

BEGIN_MESSAGE_MAP(CNumSpinCtrl, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT_EX(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

CNumSpinCtrl::CNumSpinCtrl() : m_dValue(0.0), m_dMin(-32767.0), m_dMax(32767.0), m_dDelta(1.0) {}

CNumSpinCtrl::~CNumSpinCtrl()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CNumSpinCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CSpinButtonCtrl::Create(dwStyle | UDS_ARROWKEYS | UDS_NOTHOUSANDS, rect, pParentWnd, nID))
        return FALSE;
    // up is a positive step
    SetRange32(-32767, 32767);
    return TRUE;
}

// Writes up to six decimals without trailing zeros: 1.5 goes from 1.500000 to 1.5, and 100 from
// 100.000000 to 100. A tiny negative value rounds to -0, which is shown as 0.
CString CNumSpinCtrl::FormatValue(double dValue)
{
    CString str;
    str.Format("%f", dValue);
    if (str.Find('.') >= 0)
    {
        str.TrimRight('0');
        str.TrimRight('.');
    }
    if (str == "-0")
        str = "0";
    return str;
}

// The full value is kept in m_dValue, because the control's own position holds just a whole number
// within its range.
void CNumSpinCtrl::SetValue(double dValue, BOOL bUpdateBuddy)
{
    m_dValue = dValue;
    if (m_hWnd != NULL)
    {
        const int nPos = (int)dValue;
        SetPos32(nPos < -32767 ? -32767 : nPos > 32767 ? 32767 : nPos);
    }
    if (!bUpdateBuddy || m_hWnd == NULL)
        return;
    CWnd* pBuddy = GetBuddy();
    if (pBuddy != NULL)
        pBuddy->SetWindowText(FormatValue(dValue));
}

// The buddy's text comes before the stored value, so a number the user has typed is the one
// stepped from. An empty buddy falls back to m_dValue.
double CNumSpinCtrl::GetValue() const
{
    CWnd* pBuddy = m_hWnd != NULL ? GetBuddy() : NULL;
    if (pBuddy != NULL)
    {
        CString str;
        pBuddy->GetWindowText(str);
        str.Trim();
        if (!str.IsEmpty())
            return strtod(str, NULL);
    }
    return m_dValue;
}

// Stores the limits for later steps; the current value is not pulled into the new range until
// then.
void CNumSpinCtrl::SetRangeAndDelta(double dMin, double dMax, double dDelta)
{
    m_dMin = dMin;
    m_dMax = dMax;
    m_dDelta = dDelta;
}

void CNumSpinCtrl::GetRangeAndDelta(double& dMin, double& dMax, double& dDelta) const
{
    dMin = m_dMin;
    dMax = m_dMax;
    dDelta = m_dDelta;
}

double CNumSpinCtrl::NextValue(int nSteps, double dValue)
{
    // Steps past a limit stop on it: 9.5 plus two steps of 0.5 with a maximum of 10 gives 10.
    double d = dValue + nSteps * m_dDelta;
    if (d > m_dMax)
        d = m_dMax;
    if (d < m_dMin)
        d = m_dMin;
    return d;
}

double CNumSpinCtrl::Step(int nSteps)
{
    const double d = NextValue(nSteps, GetValue());
    SetValue(d, TRUE);
    return d;
}

BOOL CNumSpinCtrl::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* pUD = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    Step(pUD->iDelta);
    // the control's own position stays where SetValue put it
    *pResult = 1;
    // the grid is told too (it may follow the value)
    return FALSE;
}

CTableNumSpinCtrl::CTableNumSpinCtrl() : m_pProvider(NULL), m_pUserData(NULL) {}

// With a provider set, the provider alone picks the next value, and the range and delta of the
// base class are not applied here. This suits steps whose size depends on the value.
double CTableNumSpinCtrl::NextValue(int nSteps, double dValue)
{
    if (m_pProvider == NULL)
        return CNumSpinCtrl::NextValue(nSteps, dValue);
    return m_pProvider->StepValue(nSteps, m_pUserData, dValue);
}
