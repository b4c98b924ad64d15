#pragma once
// CNumberedListBox: a list box whose items are chosen by typing their running number; digits
// typed within 2 seconds of the start of a number extend it, and the parent hears of each
// extended choice through WM_USER+500.
#include <afxwin.h>

#include <ctime>
#include <functional>

class CNumberedListBox : public CListBox
{
public:
    CNumberedListBox();
    ~CNumberedListBox() override;

    // The clock the typed numbers are timed by (seconds); the system's by default.
    void SetClock(std::function<time_t()> clock) { m_clock = std::move(clock); }
    // The number typed so far; -1 before the first digit.
    int GetNumber() const { return m_nNumber; }

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::function<time_t()> m_clock;
    int m_nNumber;
    time_t m_tStart;
};
