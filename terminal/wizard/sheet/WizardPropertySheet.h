// CWizardPropertySheet: the pane-setup wizard ("欄框設定精靈"), run in wizard mode with Finish
// beside Next. It holds a working copy of every kind's settings (modes 1-14, plus a plain one),
// filled once when a pane is attached: the frame's own settings for the kind it starts on, the
// default pane record's for every other. The chooser page (page 0) sets the current kind (mode
// - 1); the kind's pages load from and save into its working copy; after a Finish the frame takes
// the copy back through StoreWorkingCopy.
#pragma once

#include <afxdlgs.h>

class CModeData;
class CModePropertyPage;

#define WIZARD_KIND_COUNT 14

class CWizardPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CWizardPropertySheet)
public:
    CWizardPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);
    ~CWizardPropertySheet() override;

    // The working copy of mode 1-14; the plain copy for any other number.
    CModeData* GetModeData(int nMode);
    // The working copy of kind 0-13 (mode - 1); the plain copy for any other index.
    CModeData* GetKindModeData(int nKind);
    // The page's values from (into) the working copy of the current kind; nothing for null.
    virtual void LoadPage(CModePropertyPage* pPage);
    virtual void SavePage(CModePropertyPage* pPage);

    // The pane whose frame is set up; the working copies are loaded at once.
    void AttachPane(CWnd* pPane);
    CWnd* GetAttachedPane() const { return m_pPane; }
    // Every copy from the default pane record with the default fonts; the current kind's from the
    // attached frame's record.
    void LoadWorkingCopies();
    // The attached frame's settings of mode 1-14 take the working copy; other modes nothing.
    void StoreWorkingCopy(int nMode);

    // The chosen kind, -1 for none.
    int m_nKind;

protected:
    // A step-tab header click (flags 0, x the header): the last header finishes, another one
    // shows its page.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pPane;
    CModeData* m_pCopies[WIZARD_KIND_COUNT + 1];
};
