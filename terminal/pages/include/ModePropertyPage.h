// CModePropertyPage: the page base of the pane settings sheets and the pane-setup wizard. It
// knows whether its dialog has been initialised (0 before and again after its window is
// destroyed): sheets validate, store and reload only pages that were shown.
#pragma once

#include <afxdlgs.h>

// The command that a page routes to its OnOK.
#define ID_MODEPAGE_OK 36041

class CModePropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CModePropertyPage)
public:
    explicit CModePropertyPage(UINT nIDTemplate);

    // FALSE refuses the page's values (the page shows why).
    virtual BOOL ValidatePage() { return TRUE; }
    // The page's controls into the working copy (the wizard at its end).
    virtual void StoreToSettings() {}
    // The working copy into the page's controls (after the defaults were taken over).
    virtual void LoadFromSettings() {}

    int IsInitialized() const { return m_nInitialized; }
    // The window object of the page's parent window (its sheet).
    CWnd* GetParentSheet();

    // OK and Apply: a shown page that refuses its values keeps the sheet open (FALSE).
    BOOL OnApply() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int m_nInitialized;
};
