// Dialog data exchange and validation: DDX_xxx moves values between controls and members,
// DDV_xxx checks them when saving.
#include "afxwin.h"
#include "afxctlitem_.h"
#include "afxcmn.h"
#include <errno.h>
#include <float.h>
#include <limits.h>
#include <stdio.h>
#include <algorithm>
#include <string>

namespace {

// Prompts used when the program's resources have none.
LPCTSTR DefaultPrompt(UINT nIDPrompt)
{
    // The prompts with %1 or %2 are templates that FailWithPrompt fills in. The others, such as
    // the byte prompt with its fixed 0 and 255, are shown as they stand.
    switch (nIDPrompt)
    {
    case AFX_IDP_PARSE_INT: return "請輸入一個整數。";
    case AFX_IDP_PARSE_REAL: return "請輸入一個數字。";
    case AFX_IDP_PARSE_INT_RANGE: return "請輸入一個介於 %1 和 %2 之間的整數。";
    case AFX_IDP_PARSE_REAL_RANGE: return "請輸入一個介於 %1 和 %2 之間的數字。";
    case AFX_IDP_PARSE_STRING_SIZE: return "請輸入不超過 %1 個字元。";
    case AFX_IDP_PARSE_RADIO_BUTTON: return "請選擇一個按鈕。";
    case AFX_IDP_PARSE_BYTE: return "請輸入一個介於 0 和 255 之間的整數。";
    case AFX_IDP_PARSE_UINT: return "請輸入一個正整數。";
    default: return "資料格式不正確。";
    }
}

// A string resource of the program wins over the built-in text, so an application can reword or
// translate a prompt by defining the same ID.
CString LoadPrompt(UINT nIDPrompt)
{
    TCHAR szBuf[512];
    if (AfxLoadString(nIDPrompt, szBuf, _countof(szBuf)) > 0)
        return CString(szBuf);
    return CString(DefaultPrompt(nIDPrompt));
}

// Tells the user (with %1, %2 filled in) and fails the exchange.
[[noreturn]] void FailWithPrompt(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1 = NULL,
                                 LPCTSTR lpsz2 = NULL)
{
    // Callers rely on this not returning: they store the parsed value on the next line without an
    // else branch, so a failed parse leaves the member unchanged.
    CString strFormat = LoadPrompt(nIDPrompt);
    CString prompt;
    // Both slots are filled for every prompt, with empty text for an argument that was not given.
    LPCTSTR args[2] = { lpsz1 != NULL ? lpsz1 : "", lpsz2 != NULL ? lpsz2 : "" };
    AfxFormatStrings(prompt, strFormat, args, 2);
    // The message comes before Fail, which moves the focus and then throws; nothing placed after
    // Fail would run.
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// Returns the whole text whatever its length, or an empty string if the window has none.
CString GetCtrlText(HWND hWnd)
{
    CString text;
    int nLen = ::GetWindowTextLength(hWnd);
    if (nLen > 0)
    {
        // One extra char leaves room for the terminator that GetWindowText writes; nLen + 1 is
        // also the size passed to it.
        std::string buf(static_cast<size_t>(nLen) + 1, '\0');
        int n = ::GetWindowText(hWnd, &buf[0], nLen + 1);
        // The count really copied is used, not nLen, because GetWindowTextLength may report more
        // than the text holds. A result of 0 gives an empty string.
        text = CString(buf.c_str(), std::max(0, n));
    }
    return text;
}

// Also true for an empty string, which is how the parsers accept a number that ends exactly at the
// end of the text.
bool IsBlank(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == '\0';
}

// Whole-text parses: leading and trailing blanks allowed, nothing else.
bool ParseSigned(const CString& text, LONGLONG minVal, LONGLONG maxVal, LONGLONG& value)
{
    // On failure value is left untouched. With limits 0 to 255, " 42 " gives 42, while "300" fails
    // on the range, "12a" on the trailing letter and a blank field before any conversion.
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return false;
    char* end = NULL;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long long v = strtoll(p, &end, 10);
    // The ERANGE test matters most for 64-bit members: an overflowing text comes back as LLONG_MAX
    // or LLONG_MIN, which would pass a range check against those same limits.
    if (end == p || errno == ERANGE || !IsBlank(end) || v < minVal || v > maxVal)
        return false;
    value = v;
    return true;
}

bool ParseUnsigned(const CString& text, ULONGLONG maxVal, ULONGLONG& value)
{
    // Blanks are skipped by hand so that the sign test below sees the first real character.
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    // strtoull accepts a minus sign and wraps the result, so "-1" would become the largest 64-bit
    // value and pass for a ULONGLONG member.
    if (*p == '\0' || *p == '-')
        return false;
    char* end = NULL;
    // Cleared for the same reason as in ParseSigned: only an ERANGE set by this conversion may
    // count.
    errno = 0;
    unsigned long long v = strtoull(p, &end, 10);
    if (end == p || errno == ERANGE || !IsBlank(end) || v > maxVal)
        return false;
    value = v;
    return true;
}

// Accepts whatever strtod does, such as "1.5e3" for 1500, as long as only blanks follow. It makes
// no range check; the float version of DDX_Text adds its own.
bool ParseDouble(const CString& text, double& value)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return false;
    char* end = NULL;
    double v = strtod(p, &end);
    // If strtod converts nothing, end stays at p; this rejects text such as "abc".
    if (end == p || !IsBlank(end))
        return false;
    value = v;
    return true;
}

// Shared body of the DDX_Text overloads for BYTE and the signed types. The limits must fit in T,
// since the parsed 64-bit value is narrowed with a plain cast after the check.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, LONGLONG minVal, LONGLONG maxVal, UINT nIDPrompt)
{
    // Goes through PrepareEditCtrl in both directions, so that a failure here, or a DDV_ call that
    // follows, knows which control is meant.
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        LONGLONG v = 0;
        if (!ParseSigned(GetCtrlText(hWndCtrl), minVal, maxVal, v))
            FailWithPrompt(pDX, nIDPrompt);
        value = static_cast<T>(v);
    }
    else
    {
        char szBuf[32];
        // Widening first makes one format fit every T and shows a BYTE as a number, not a
        // character. The longest result, -9223372036854775808, needs 21 chars with its terminator.
        snprintf(szBuf, sizeof(szBuf), "%lld", static_cast<long long>(value));
        AfxSetWindowText(hWndCtrl, szBuf);
    }
}

// Unsigned counterpart of TextSigned. It needs only an upper limit, because ParseUnsigned refuses
// a minus sign.
template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, ULONGLONG maxVal, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        ULONGLONG v = 0;
        if (!ParseUnsigned(GetCtrlText(hWndCtrl), maxVal, v))
            FailWithPrompt(pDX, nIDPrompt);
        // The cast loses nothing: ParseUnsigned has already checked v against maxVal, which
        // callers set to the largest value of the member's type.
        value = static_cast<T>(v);
    }
    else
    {
        char szBuf[32];
        snprintf(szBuf, sizeof(szBuf), "%llu", static_cast<unsigned long long>(value));
        AfxSetWindowText(hWndCtrl, szBuf);
    }
}

// Called by the DDV_MinMax functions once a value is known to be out of range. It returns normally
// while loading and throws while saving.
template <class T>
void FailMinMax(CDataExchange* pDX, T minVal, T maxVal, const char* fmt, UINT nIDPrompt)
{
    if (!pDX->m_bSaveAndValidate)
        return;   // initial data out of range: not the user's fault
    char szMin[64], szMax[64];
    // fmt must match T exactly, since snprintf cannot check it; this is why callers cast the
    // limits to long, unsigned long and so on.
    snprintf(szMin, sizeof(szMin), fmt, minVal);
    snprintf(szMax, sizeof(szMax), fmt, maxVal);
    FailWithPrompt(pDX, nIDPrompt, szMin, szMax);
}

// Class names are compared without regard to case; a failed GetClassName counts as no match.
bool IsClass(HWND hWnd, const char* pszClass)
{
    char szClass[32];
    return ::GetClassName(hWnd, szClass, sizeof(szClass)) > 0 && lstrcmpiA(szClass, pszClass) == 0;
}

} // namespace

/////////////////////////////////////////////////////////////////////////////
// CDataExchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL),
      m_bEditLastControl(FALSE)
{
}

// Every exchange starts here. It finds the control and records it as the last one, which Fail and
// the DDV_ functions use later. It throws when the ID does not exist, so callers use the handle
// without testing it.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    ASSERT(nIDC != 0 && nIDC != -1);
    HWND hWndCtrl = NULL;
    m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
    if (hWndCtrl == NULL)
    {
        TRACE("Error: no data exchange control with id %d.\n", nIDC);
        AfxThrowNotSupportedException();
    }
    m_hWndLastControl = hWndCtrl;
    // Reset for each control, so that the flag from an earlier edit control does not carry over to
    // a button or list box.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

// The flag must be set after PrepareCtrl, which clears it.
HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Ends the exchange by throwing, so later DDX_ and DDV_ calls of the same pass do not run. Members
// already saved keep their new values.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != NULL)
    {
        ::SetFocus(m_hWndLastControl);
        // The range 0 to -1 selects the whole text of an edit control, so the user's next typing
        // replaces the rejected entry.
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

/////////////////////////////////////////////////////////////////////////////
// Text of edit controls

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    // Uses the signed path with a lower limit of 0, so "-1" and "256" both fail with the prompt
    // that names 0 and 255.
    TextSigned(pDX, nIDC, value, 0, 255, AFX_IDP_PARSE_BYTE);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    // The limits are those of short, so "40000" is refused instead of wrapping to a negative
    // number.
    TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value)
{
    // The limits cover the full range of the parser's own type, so here only its ERANGE check can
    // catch a number that is too large.
    TextSigned(pDX, nIDC, value, LLONG_MIN, LLONG_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    // The prompt for unsigned types asks for a positive integer, but 0 is accepted too.
    TextUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    TextUnsigned(pDX, nIDC, value, ULONG_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value)
{
    TextUnsigned(pDX, nIDC, value, ULLONG_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        double d = 0;
        // Parsed as double and checked before narrowing: "1e39" is a valid double but above
        // FLT_MAX, about 3.4e38, so it is refused.
        if (!ParseDouble(GetCtrlText(hWndCtrl), d) || d > FLT_MAX || d < -FLT_MAX)
            FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
        value = static_cast<float>(d);
    }
    else
    {
        char szBuf[64];
        // FLT_DIG significant digits hide the noise of the conversion to double: 0.1f shows as
        // 0.1, not 0.100000001490116.
        snprintf(szBuf, sizeof(szBuf), "%.*g", FLT_DIG, static_cast<double>(value));
        AfxSetWindowText(hWndCtrl, szBuf);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        double d = 0;
        if (!ParseDouble(GetCtrlText(hWndCtrl), d))
            FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
        value = d;
    }
    else
    {
        char szBuf[64];
        // DBL_DIG significant digits keep the shown text short, so 0.1 appears as 0.1 and not as a
        // long binary approximation.
        snprintf(szBuf, sizeof(szBuf), "%.*g", DBL_DIG, value);
        AfxSetWindowText(hWndCtrl, szBuf);
    }
}

// Any text is accepted, empty included; a length limit comes from a DDV_MaxChars call placed right
// after this one.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = GetCtrlText(hWndCtrl);
    else
        AfxSetWindowText(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen)
{
    // nMaxLen is the size of the caller's buffer in chars with the terminator, so at most nMaxLen
    // - 1 chars of text are stored.
    ASSERT(nMaxLen != 0);
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int nLen = ::GetWindowText(hWndCtrl, value, nMaxLen);
        // A text cut at nMaxLen never ends in half of a Big5 character.
        for (int i = 0; i < nLen;)
        {
            // The scan has to start at the beginning, because a Big5 trail byte can have a value
            // that also occurs as a lead byte; the last byte alone does not tell which it is.
            if (::IsDBCSLeadByte(static_cast<BYTE>(value[i])))
            {
                // A lead byte in last place has lost its partner. If 3 bytes were copied from two
                // double-byte characters, i goes 0, 2, and value[2] becomes the terminator,
                // leaving one whole character.
                if (i + 1 >= nLen)
                {
                    value[i] = '\0';
                    break;
                }
                i += 2;
            }
            else
            {
                ++i;
            }
        }
    }
    else
    {
        AfxSetWindowText(hWndCtrl, value);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Buttons

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // Gives 0 for unchecked, 1 for checked and 2 for the indeterminate state of a three-state
        // box.
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    }
    else
    {
        // value is a reference, so an out-of-range member is itself set to 0, not just shown as
        // unchecked.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

// value is the index of the checked radio button among the radio buttons of the group that
// starts with nIDC (-1: none).
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // nIDC must be the first control of its group; the walk below goes forward only and would miss
    // buttons placed before it.
    ASSERT(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP);
    // Stays -1 if no button is checked, and also marks "none found yet" for the loop.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int iButton = 0;
    // The test is at the end because the first control carries WS_GROUP itself; a test at the top
    // would stop before looking at it.
    do
    {
        // Other controls in the group are passed over without being counted. With radio, static
        // text, radio, radio, the last button has index 2, not 3.
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                // The first checked button wins; later ones do not overwrite value.
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0 && value == -1)
                    value = iButton;
            }
            else
            {
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            // Counts radio buttons in both directions, so that an index saved from the dialog
            // selects the same button when loaded again.
            ++iButton;
        }
        // Follows the window order, which for dialog controls is the tab order. The group ends at
        // the next control with WS_GROUP or at the last control.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

/////////////////////////////////////////////////////////////////////////////
// List boxes and combo boxes

namespace {

// The index of the selected item of a list or combo box, read or set with the box's messages.
void ExchangeCurSel(CDataExchange* pDX, int nIDC, int& index, UINT msgGet, UINT msgSet)
{
    // Having no selection reads as -1, the value of both LB_ERR and CB_ERR; loading -1 clears the
    // selection.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, msgGet, 0, 0));
    else
        ::SendMessage(hWndCtrl, msgSet, static_cast<WPARAM>(index), 0);
}

bool IsDropDownList(HWND hWndCombo)
{
    // The combo type is a value in the two low style bits, not a flag. CBS_DROPDOWNLIST has both
    // bits set, so the masked bits must be compared for equality; a nonzero test would also match
    // the other two types.
    return (::GetWindowLong(hWndCombo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

// A combo box with an edit part is where a failed validation sends the user back to.
HWND PrepareComboCtrl(CDataExchange* pDX, int nIDC)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // DDV_MaxChars also reads this flag: it sets a text limit only on combo boxes that have an
    // edit part.
    if (!IsDropDownList(hWndCtrl))
        pDX->m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Text of a combo box: the edit's text, or the selected item of a drop-down list.
CString ComboText(HWND hWndCtrl)
{
    if (IsDropDownList(hWndCtrl))
    {
        // With nothing selected the result is an empty string, so CB_ERR is not passed on as an
        // item index.
        int nIndex = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
        return nIndex != CB_ERR ? AfxGetCtrlItemText(hWndCtrl, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex) : CString();
    }
    return GetCtrlText(hWndCtrl);
}

} // namespace

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int nIndex = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
        // As with combo boxes, no selection saves an empty string, which cannot be told apart from
        // a selected empty item.
        value = nIndex != LB_ERR ? AfxGetCtrlItemText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, nIndex) : CString();
    }
    else
    {
        // Selects the first item that begins with the text.
        if (::SendMessage(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == LB_ERR)
            TRACE("Warning: no list box item selected.\n");
    }
}

// Differs from DDX_LBString only when loading, where the whole item must match and not just its
// beginning; the match ignores case.
void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        DDX_LBString(pDX, nIDC, value);
    }
    else
    {
        int i = static_cast<int>(::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))));
        // Without a match the selection stays as it was.
        if (i >= 0)
            ::SendMessage(hWndCtrl, LB_SETCURSEL, i, 0);
    }
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeCurSel(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

// Loading "Red" may select an item "Reddish" if it comes first in the list; DDX_CBStringExact
// avoids that.
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = PrepareComboCtrl(pDX, nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        value = ComboText(hWndCtrl);
    }
    else
    {
        // Selects the first item that begins with the text, else just shows the text.
        if (::SendMessage(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR)
            AfxSetWindowText(hWndCtrl, value);
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = PrepareComboCtrl(pDX, nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        value = ComboText(hWndCtrl);
    }
    else
    {
        // Starting after index -1 searches the list from its first item.
        int i = static_cast<int>(::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))));
        if (i < 0)
            AfxSetWindowText(hWndCtrl, value);
        else
            ::SendMessage(hWndCtrl, CB_SETCURSEL, i, 0);
    }
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeCurSel(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

/////////////////////////////////////////////////////////////////////////////
// Scroll bars and sliders

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    // SB_CTL means that the handle is the scroll bar control itself, not a window with a built-in
    // bar.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWndCtrl, TBM_GETPOS, 0, 0));
    else
        ::SendMessage(hWndCtrl, TBM_SETPOS, TRUE, value);
}

/////////////////////////////////////////////////////////////////////////////
// Controls as members

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Attaches the member on the first pass only; later passes find m_hWnd set and do nothing.
    // They then do not update the last control either, so a DDV_ call should follow a value
    // exchange, not this one.
    if (rControl.m_hWnd == NULL)
    {
        // The first pass must be a loading one, because the control has to be attached before the
        // dialog is used.
        ASSERT(!pDX->m_bSaveAndValidate);
        HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
        if (!rControl.SubclassWindow(hWndCtrl))
            AfxThrowNotSupportedException();
    }
}

/////////////////////////////////////////////////////////////////////////////
// Validation

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    ASSERT(nChars >= 1);
    if (pDX->m_bSaveAndValidate)
    {
        // Still checked when saving, since the limit set below restricts typing but not text put
        // there by the program.
        if (value.GetLength() > nChars)
        {
            char szMax[32];
            snprintf(szMax, sizeof(szMax), "%d", nChars);
            FailWithPrompt(pDX, AFX_IDP_PARSE_STRING_SIZE, szMax);
        }
    }
    else if (pDX->m_hWndLastControl != NULL)
    {
        // A combo box takes its own limit message, so the window class decides. Controls without
        // an edit part, such as a list box or a drop-down list, get no limit.
        if (pDX->m_bEditLastControl && IsClass(pDX->m_hWndLastControl, "ComboBox"))
            ::SendMessage(pDX->m_hWndLastControl, CB_LIMITTEXT, nChars, 0);
        else if (pDX->m_bEditLastControl)
            ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
    }
}

void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    // Both limits are allowed values. While loading, FailMinMax returns and an out-of-range value
    // is let through; this holds for the other integer and real checks as well.
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<long>(minVal), static_cast<long>(maxVal), "%ld", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<long>(minVal), static_cast<long>(maxVal), "%ld", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<long>(minVal), static_cast<long>(maxVal), "%ld", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, minVal, maxVal, "%ld", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    // Unsigned limits need their own format: 4294967295 printed as a signed 32-bit number would
    // read -1 in the prompt.
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<unsigned long>(minVal), static_cast<unsigned long>(maxVal), "%lu",
                   AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<unsigned long>(minVal), static_cast<unsigned long>(maxVal), "%lu",
                   AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<long long>(minVal), static_cast<long long>(maxVal), "%lld",
                   AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<unsigned long long>(minVal), static_cast<unsigned long long>(maxVal), "%llu",
                   AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    // Only the prompt rounds the limits, to the six significant digits of %g; the comparison uses
    // the full values.
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<double>(minVal), static_cast<double>(maxVal), "%g",
                   AFX_IDP_PARSE_REAL_RANGE);
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, minVal, maxVal, "%g", AFX_IDP_PARSE_REAL_RANGE);
}

// Unlike the other range checks this one also acts while loading, so it must directly follow the
// DDX_Slider call whose control it sets up.
void AFXAPI DDV_MinMaxSlider(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (!pDX->m_bSaveAndValidate)
    {
        // Loading: give the slider its range.
        if (pDX->m_hWndLastControl != NULL)
        {
            ::SendMessage(pDX->m_hWndLastControl, TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(minVal));
            ::SendMessage(pDX->m_hWndLastControl, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(maxVal));
        }
        // Loading ends here: the member's value is not checked against the range.
        return;
    }
    if (value < minVal || value > maxVal)
        FailMinMax(pDX, static_cast<unsigned long>(minVal), static_cast<unsigned long>(maxVal), "%lu",
                   AFX_IDP_PARSE_INT_RANGE);
}
