#include "NumberedListBox.h"

BEGIN_MESSAGE_MAP(CNumberedListBox, CListBox)
    ON_WM_CHAR()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CNumberedListBox::CNumberedListBox() : m_clock([] { return time(nullptr); }), m_nNumber(-1), m_tStart(0) {}

CNumberedListBox::~CNumberedListBox() {}

void CNumberedListBox::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar < '0' || nChar > '9')
        return;
    const int nDigit = (int)(nChar - '0');
    const time_t tNow = m_clock();
    if (m_nNumber >= 0 && tNow >= m_tStart && tNow - m_tStart <= 2)
    {
        CString strNumber;
        strNumber.Format("%d%d", m_nNumber, nDigit);
        // Leading digits go while the number is past the last item.
        while (strNumber.GetLength() > 1 && atoi(strNumber) > GetCount())
            strNumber = strNumber.Mid(1);
        m_nNumber = atoi(strNumber);
        if (atoi(strNumber) > GetCount())
            m_nNumber = 0;
    }
    else
    {
        m_nNumber = nDigit;
        m_tStart = tNow;
    }
    SetCurSel(m_nNumber - 1);
    // The first digit tells the dialog too, so its rows always show the selected item.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_USER + 500, 0, (LPARAM)m_hWnd);
}

void CNumberedListBox::OnPaint()
{
    Default();
}

void CNumberedListBox::OnDestroy()
{
    CListBox::OnDestroy();
}
