#pragma once
// The number spin controls of the order grids: CNumSpinCtrl steps a decimal value between a
// range by a step and writes it into its buddy edit; CTableNumSpinCtrl asks a table provider
// (the grid row) for the next value instead, with the cell being edited as user data.
#include <afxcmn.h>

// What a spin table answers: the value nSteps steps (up positive, down negative, 0 to bring a
// typed value onto the table) from a value, for the user data the spin carries.
class CSpinTableProvider
{
public:
    virtual ~CSpinTableProvider() {}
    virtual double StepValue(int nSteps, void* pUserData, double dValue) = 0;
    // The table entry at an index (tables without entries answer 0).
    virtual double GetTableValue(int nIndex, void* pUserData) = 0;
};

class CNumSpinCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNAMIC(CNumSpinCtrl)
public:
    CNumSpinCtrl();
    ~CNumSpinCtrl() override;

    // Arrow keys, no thousands separators; the range -32767 to 32767 with step 1.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    // Takes a value; with bUpdateBuddy its text goes to the buddy edit.
    void SetValue(double dValue, BOOL bUpdateBuddy = TRUE);
    // The buddy's number when it holds text, else the last value set.
    double GetValue() const;
    void SetRangeAndDelta(double dMin, double dMax, double dDelta);
    void GetRangeAndDelta(double& dMin, double& dMax, double& dDelta) const;
    // A value as the buddy shows it: "%f" without trailing zeros or a trailing point.
    static CString FormatValue(double dValue);
    // Steps as the arrows do (nSteps up positive); the new value is set and shown.
    double Step(int nSteps);

protected:
    // The value nSteps steps on: by the step within the range.
    virtual double NextValue(int nSteps, double dValue);
    afx_msg BOOL OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    double m_dValue;
    double m_dMin;
    double m_dMax;
    double m_dDelta;
};

class CTableNumSpinCtrl : public CNumSpinCtrl
{
    DECLARE_DYNAMIC(CTableNumSpinCtrl)
public:
    CTableNumSpinCtrl();
    // The provider asked for each step (none: the range and step); not owned.
    void SetTableProvider(CSpinTableProvider* pProvider) { m_pProvider = pProvider; }
    CSpinTableProvider* GetTableProvider() const { return m_pProvider; }
    void SetUserData(void* pData) { m_pUserData = pData; }
    void* GetUserData() const { return m_pUserData; }

protected:
    double NextValue(int nSteps, double dValue) override;

private:
    CSpinTableProvider* m_pProvider;
    void* m_pUserData;
};
