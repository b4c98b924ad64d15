// CWizardStepPage: what every setup page of the pane-setup wizard shares. A page belongs to one
// kind (mode 1-14) at a position (1-based) among its pages. It loads its members from the
// kind's working copy before it is shown (LoadFrom), fills its controls from them when its window
// starts (LoadFromSettings, which builds the step tab last) and hands them back at finishing
// (SaveTo) once every shown page accepted its values (ValidatePage). Its step tab (id 8464) takes
// the place of the template's static 8499; the vertical line is drawn where the static 8500 lies.
#pragma once

#include "ModePropertyPage.h"
#include "VerticalTab.h"

class CModeData;
class CWizardPropertySheet;

// The wizard sheet's buttons.
#define ID_WIZARD_BACK 12323
#define ID_WIZARD_NEXT 12324
#define ID_WIZARD_FINISH 12325
// The template's statics marking the step tab's and the line's places, and the step tab.
#define IDC_WIZARD_TABPLACE 8499
#define IDC_WIZARD_LINEPLACE 8500
#define IDC_WIZARD_TAB 8464

// Appends "(&K)" to Finish and "(&C)" to Cancel unless their texts hold "&K" and "&C".
void AddWizardAccelerators(CWnd* pSheet);
// The step titles of a kind: "title|description" of each page in order (ids 47101 on, the
// description 99 further).
int GetWizardStepTitles(int nMode, UINT* pFirst);

class CWizardStepPage : public CModePropertyPage
{
    DECLARE_DYNAMIC(CWizardStepPage)
public:
    // bRelabel: entering adds the accelerators to Finish and Cancel (first pages); bLast: the
    // kind's last page (Back takes Next's place).
    CWizardStepPage(UINT nIDTemplate, int nMode, int nPosition, BOOL bLast, BOOL bRelabel);

    int GetMode() const { return m_nMode; }
    int GetPosition() const { return m_nPosition; }
    CVerticalTab& GetStepTab() { return m_tab; }
    // The parent sheet, null before the page has a window in one.
    CWizardPropertySheet* GetWizardSheet();
    // The working copy of the page's own kind (the plain copy outside a sheet).
    CModeData* GetOwnModeData();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // Every shown page of the kind, in order, is checked and saved; the first refusing one
    // becomes active and the finish is refused.
    BOOL OnWizardFinish() override;
    void PaintPage(CDC* pDC) override;

protected:
    BOOL OnInitDialog() override;
    // What a page sets up before its controls are filled (tool tips, icon buttons).
    virtual void SetUpPage() {}
    // The last step of filling: the step tab with this page's header active.
    void BuildStepTab();
    // The last page's OnKillActive restores the buttons: Next shown, Back in its own place.
    void RestoreWizardButtons();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Font row and title box of the display pages (ids of the size, text and digit lists; 0
    // for none).
    void SetFontRow(UINT nSize, UINT nText, UINT nDigit) { m_nSizeList = nSize, m_nTextList = nText, m_nDigitList = nDigit; }
    void LoadFontSet(const CModeData& data);
    void SaveFontSet(CModeData& data) const;
    void FillFontRow();
    BOOL OnFontRowCommand(WPARAM wParam);
    int m_nFontSize;
    CString m_strTextFace;
    CString m_strDigitFace;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nMode;
    int m_nPosition;
    BOOL m_bLast;
    BOOL m_bRelabel;
    CRect m_rcBack;
    BOOL m_bBackMoved;
    CVerticalTab m_tab;
    UINT m_nSizeList = 0, m_nTextList = 0, m_nDigitList = 0;
};
