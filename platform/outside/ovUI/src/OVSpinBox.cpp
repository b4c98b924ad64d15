/*
 * Makes an edit control and its up-down arrows into a box for whole or decimal numbers, held as
 * integers scaled by a power of ten. The text is the one place where the value lives: GetValue
 * parses it, SetValue and Step write it through FormatValue. The arrows are subclassed too, and
 * their steps come back through CArrows::OnChildNotify to Step. The two dialog exchange functions
 * attach the box, set its places and range, and then move or check the value.
 */
#include "OVSpinBox.h"

#include <ovCommon.h>

#include <commctrl.h>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(COVSpinBox, CEdit)

BEGIN_MESSAGE_MAP(COVSpinBox, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

const char kRangeMessage[] = "請輸入介於 %s 與 %s 之間的數值。";
const char kNumberMessage[] = "請輸入數值。";
// Keeps powers of ten within an int for GetDpBase, which would overflow from ten places on.
const int kMaxDP = 6;

// The up-down control beside the edit: the one whose buddy it is, else its next sibling.
HWND FindArrows(HWND hEdit)
{
    HWND hParent = ::GetParent(hEdit);
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        char szClass[32] = "";
        ::GetClassNameA(h, szClass, sizeof(szClass));
        // The class is compared first, because UDM_GETBUDDY has a meaning only for an up-down
        // control.
        if (lstrcmpiA(szClass, UPDOWN_CLASSA) == 0 && (HWND)::SendMessage(h, UDM_GETBUDDY, 0, 0) == hEdit)
            return h;
    }
    HWND hNext = ::GetWindow(hEdit, GW_HWNDNEXT);
    char szClass[32] = "";
    if (hNext != NULL)
        ::GetClassNameA(hNext, szClass, sizeof(szClass));
    return lstrcmpiA(szClass, UPDOWN_CLASSA) == 0 ? hNext : NULL;
}

} // namespace

COVSpinBox::COVSpinBox() : m_nMin(0), m_nMax(100), m_nDP(0), m_bInnerMinMax(FALSE)
{
    // CArrows passes its steps on through this pointer; being a member, it can't outlive the box.
    m_arrows.m_pBox = this;
}

COVSpinBox::~COVSpinBox()
{
}

BOOL COVSpinBox::Attach(CWnd* pParent, UINT nID)
{
    // A box that is already attached reports success and keeps its window, whatever nID says.
    if (GetSafeHwnd() != NULL)
        return TRUE;
    return pParent != NULL && SubclassDlgItem(nID, pParent);
}

void COVSpinBox::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    HWND hArrows = FindArrows(m_hWnd);
    // Arrows that already have a permanent MFC object are left to it, since a window can't be
    // attached to two of them.
    if (hArrows != NULL && m_arrows.GetSafeHwnd() == NULL && CWnd::FromHandlePermanent(hArrows) == NULL)
        m_arrows.SubclassWindow(hArrows);
    // The box writes its own text: the arrows only report their steps (each step is answered
    // before the control moves, so it never writes its position into the box). Its place and
    // the box's size stay as the dialog laid them out.
    if (hArrows != NULL && (HWND)::SendMessage(hArrows, UDM_GETBUDDY, 0, 0) != m_hWnd)
        ::SendMessage(hArrows, UDM_SETBUDDY, (WPARAM)m_hWnd, 0);
    SyncArrows();
}

CWnd* COVSpinBox::GetArrows() const
{
    return m_arrows.GetSafeHwnd() != NULL ? const_cast<CArrows*>(&m_arrows) : NULL;
}

// Ten to the power of the places, so 100 for two places: the scaled value of one whole unit.
int COVSpinBox::GetDpBase() const
{
    int nBase = 1;
    for (int i = 0; i < m_nDP; ++i)
        nBase *= 10;
    return nBase;
}

// Turns a scaled value into text: 1234 with two places gives "12.34".
CString COVSpinBox::FormatValue(int nValue, int nDP)
{
    CString str;
    if (nDP <= 0)
    {
        str.Format("%d", nValue);
        return str;
    }
    long long nBase = 1;
    for (int i = 0; i < nDP; ++i)
        nBase *= 10;
    const long long n = nValue;
    // The sign is written apart, as -5 with two places has a whole part of 0 and would otherwise
    // lose it; this way it gives "-0.05". In long long even the lowest int can be negated.
    const long long nAbs = n < 0 ? -n : n;
    str.Format("%s%lld.%0*lld", n < 0 ? "-" : "", nAbs / nBase, nDP, nAbs % nBase);
    return str;
}

// The reverse of FormatValue. Spaces around the number, a sign and a missing whole or decimal part
// are accepted, so ".5" with two places gives 50. On failure nValue is left as it was.
BOOL COVSpinBox::ParseValue(LPCTSTR pszText, int nDP, int& nValue)
{
    if (pszText == NULL)
        return FALSE;
    const char* p = pszText;
    while (*p == ' ')
        ++p;
    BOOL bNegative = FALSE;
    if (*p == '-' || *p == '+')
        bNegative = *p++ == '-';
    long long nWhole = 0;
    long long nFraction = 0;
    int nDigits = 0, nPlaces = 0;
    // Stopping as soon as the whole part passes the int limit keeps a long row of digits from
    // overflowing nWhole.
    for (; *p >= '0' && *p <= '9'; ++p, ++nDigits)
        if ((nWhole = nWhole * 10 + (*p - '0')) > 0x7FFFFFFF)
            return FALSE;
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p, ++nDigits)
            if (nPlaces < nDP)
            {
                nFraction = nFraction * 10 + (*p - '0');
                ++nPlaces;
            }
    while (*p == ' ')
        ++p;
    // Rejects trailing characters, and text such as "-" or "." that has no digit.
    if (*p != '\0' || nDigits == 0)
        return FALSE;
    // Fills up the missing places: in "1.5" with two places the fraction 5 becomes 50, and the
    // result is 100 + 50 = 150.
    for (; nPlaces < nDP; ++nPlaces)
        nFraction *= 10;
    long long nScaled = nWhole;
    for (int i = 0; i < nDP; ++i)
        nScaled *= 10;
    nScaled += nFraction;
    if (nScaled > 0x7FFFFFFF)
        return FALSE;
    nValue = (int)(bNegative ? -nScaled : nScaled);
    return TRUE;
}

int COVSpinBox::Clamp(int nValue) const
{
    return nValue < m_nMin ? m_nMin : nValue > m_nMax ? m_nMax : nValue;
}

void COVSpinBox::SetValue(int nValue)
{
    // Unless the box keeps its own range, a value outside m_nMin to m_nMax is shown as given.
    if (m_bInnerMinMax)
        nValue = Clamp(nValue);
    if (GetSafeHwnd() != NULL)
        SetWindowText(FormatValue(nValue, m_nDP));
    SyncArrows();
}

BOOL COVSpinBox::GetValue(int& nValue) const
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    CString strText;
    GetWindowText(strText);
    return ParseValue(strText, m_nDP, nValue);
}

void COVSpinBox::SetRange(int nMin, int nMax)
{
    // Bounds given in the wrong order are swapped, because Clamp and Step rely on m_nMin not
    // exceeding m_nMax.
    m_nMin = nMin < nMax ? nMin : nMax;
    m_nMax = nMin < nMax ? nMax : nMin;
    SyncArrows();
}

void COVSpinBox::GetRange(int& nMin, int& nMax, int& nDP) const
{
    nMin = m_nMin;
    nMax = m_nMax;
    nDP = m_nDP;
}

void COVSpinBox::SetDP(int nDP)
{
    int nValue = 0;
    // Parsed with the old places just to learn whether the box holds a number; other text is left
    // alone.
    const BOOL bHad = GetValue(nValue);
    // The range isn't rescaled with the places, so it has to be set again for the new scale, as
    // DDX_SpinBox does by calling SetRange after this.
    m_nDP = nDP < 0 ? 0 : nDP > kMaxDP ? kMaxDP : nDP;
    if (bHad)
    {
        // The shown number stays; its scaled value follows the new places.
        CString strText;
        GetWindowText(strText);
        // "12.34" going from two places to one becomes "12.3", and to three places "12.340".
        if (ParseValue(strText, m_nDP, nValue))
            SetWindowText(FormatValue(nValue, m_nDP));
    }
}

void COVSpinBox::SetUseInnerMinMax(BOOL bUse)
{
    m_bInnerMinMax = bUse;
    int nValue = 0;
    if (bUse && GetValue(nValue) && Clamp(nValue) != nValue)
        SetValue(nValue);
}

void COVSpinBox::SyncArrows()
{
    if (m_arrows.GetSafeHwnd() == NULL)
        return;
    // Only the range: the box keeps the value in its text, and an up-down that writes its
    // position into its buddy would put the scaled number there.
    m_arrows.SendMessage(UDM_SETRANGE32, (WPARAM)m_nMin, (LPARAM)m_nMax);
}

void COVSpinBox::Step(int nDelta)
{
    int nValue = 0;
    // Empty or unreadable text counts as the lower bound, from which the step is then taken.
    if (!GetValue(nValue))
        nValue = m_nMin;
    // Added in long long, so a step near the int limits can't wrap round before it is held to the
    // range.
    long long nNew = (long long)nValue + nDelta;
    // The arrows never leave the range.
    nNew = nNew < m_nMin ? m_nMin : nNew > m_nMax ? m_nMax : nNew;
    SetWindowText(FormatValue((int)nNew, m_nDP));
    SyncArrows();
    // Sent, not posted, so the parent's handler has run by the time Step returns.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)m_hWnd);
}

void COVSpinBox::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    int nValue = 0;
    // Typed text may stand outside the range while the box has the focus; it is corrected on
    // leaving. Text that isn't a number stays.
    if (m_bInnerMinMax && GetValue(nValue) && Clamp(nValue) != nValue)
        SetValue(nValue);
}

BOOL COVSpinBox::CArrows::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // The message is tested first, since lParam points to an NMHDR only for WM_NOTIFY.
    if (message == WM_NOTIFY && pHeader != NULL && pHeader->code == UDN_DELTAPOS && m_pBox != nullptr &&
        m_pBox->GetSafeHwnd() != NULL)
    {
        const NMUPDOWN* pUpDown = reinterpret_cast<const NMUPDOWN*>(lParam);
        m_pBox->Step(pUpDown->iDelta);
        // The box has set the new position itself.
        if (pResult != NULL)
            *pResult = 1;
        return TRUE;
    }
    return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------------------------
// Data exchange

void AFXAPI DDX_SpinBox(CDataExchange* pDX, int nIDC, COVSpinBox& box, int nMin, int nMax, int nDP, int& nValue)
{
    // Also records the control in pDX, so that Fail can put the focus back on it.
    HWND hEdit = pDX->PrepareEditCtrl(nIDC);
    if (box.GetSafeHwnd() == NULL)
        box.SubclassWindow(hEdit);
    // Comes before the value is read or written, as both depend on the places. On saving it also
    // rewrites the text, so "5" becomes "5.00" with two places.
    box.SetDP(nDP);
    // A box that keeps its own range holds it; the exchange's range is for the others.
    if (!box.GetUseInnerMinMax())
        box.SetRange(nMin, nMax);
    if (!pDX->m_bSaveAndValidate)
    {
        box.SetValue(nValue);
        return;
    }
    int nRead = 0;
    if (!box.GetValue(nRead))
    {
        ovShowMessageStr(pDX->m_pDlgWnd != NULL ? pDX->m_pDlgWnd->GetSafeHwnd() : NULL, kNumberMessage,
                         MB_OK | MB_ICONEXCLAMATION);
        // Fail throws, so nValue keeps its old content.
        pDX->Fail();
    }
    nValue = nRead;
}

void AFXAPI DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, COVSpinBox& box, int nMin, int nMax, int nDP,
                              int& nValue)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    pDX->PrepareEditCtrl(nIDC);
    // The box's own range replaces the one passed in, so the check and the message agree with what
    // the box enforces.
    if (box.GetUseInnerMinMax())
    {
        int nPlaces = 0;
        box.GetRange(nMin, nMax, nPlaces);
    }
    if (nValue >= nMin && nValue <= nMax)
        return;
    CString strText;
    // The placeholders take text, lower bound first: 0 and 1000 with one place read "0.0" and
    // "100.0".
    strText.Format(kRangeMessage, (LPCTSTR)COVSpinBox::FormatValue(nMin, nDP),
                   (LPCTSTR)COVSpinBox::FormatValue(nMax, nDP));
    ovShowMessageStr(pDX->m_pDlgWnd != NULL ? pDX->m_pDlgWnd->GetSafeHwnd() : NULL, strText, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}
