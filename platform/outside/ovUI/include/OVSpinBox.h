#pragma once
// COVSpinBox: a numeric edit driven by the standard up-down control beside it ("msctls_updown32",
// the one whose buddy the edit is, or the edit's next sibling). Values are integers scaled by ten
// to the power of the decimal places: with 2 places the value 1234 shows "12.34". The arrows
// step the shown value by one unit of the last place; with the inner range on, the box keeps
// its value inside the range. DDX_SpinBox and DDV_MinMaxSpinBox exchange and check a value.
#include <afxcmn.h>
#include <afxwin.h>

class COVSpinBox : public CEdit
{
    DECLARE_DYNAMIC(COVSpinBox)
public:
    COVSpinBox();
    ~COVSpinBox() override;

    // Binds the edit of the id and its up-down control.
    BOOL Attach(CWnd* pParent, UINT nID);

    void SetValue(int nValue);
    // The value shown, scaled; FALSE (nValue untouched) when the text is no number.
    BOOL GetValue(int& nValue) const;
    void SetRange(int nMin, int nMax);
    void GetRange(int& nMin, int& nMax, int& nDP) const;
    void SetDP(int nDP);
    int GetDP() const { return m_nDP; }
    // 10 to the power of the decimal places.
    int GetDpBase() const;
    void SetUseInnerMinMax(BOOL bUse);
    BOOL GetUseInnerMinMax() const { return m_bInnerMinMax; }
    // The up-down control, null when there is none.
    CWnd* GetArrows() const;

    // The text of a scaled value with the decimal places, and back; FALSE for no number.
    static CString FormatValue(int nValue, int nDP);
    static BOOL ParseValue(LPCTSTR pszText, int nDP, int& nValue);

protected:
    class CArrows : public CSpinButtonCtrl
    {
    public:
        COVSpinBox* m_pBox = nullptr;

    protected:
        BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    };

    // One step of the arrows (delta in units of the last place).
    void Step(int nDelta);
    int Clamp(int nValue) const;
    void SyncArrows();
    void PreSubclassWindow() override;
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    CArrows m_arrows;
    int m_nMin;
    int m_nMax;
    int m_nDP;
    BOOL m_bInnerMinMax;
};

// Moves the scaled value between nValue and the box of id nIDC (bound on first use), giving the
// box the decimal places, and the range unless the box keeps its own (SetUseInnerMinMax). A text
// that is no number fails the exchange after a message.
void AFXAPI DDX_SpinBox(CDataExchange* pDX, int nIDC, COVSpinBox& box, int nMin, int nMax, int nDP, int& nValue);
// When saving: a value outside nMin..nMax (the box's own range while it keeps one) is reported
// and fails the exchange.
void AFXAPI DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, COVSpinBox& box, int nMin, int nMax, int nDP,
                              int& nValue);
