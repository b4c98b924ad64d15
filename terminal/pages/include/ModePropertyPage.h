// CModePropertyPage: the page base of the pane settings sheets and the pane-setup wizard. It
// knows whether its dialog has been initialised (0 before and again after its window is
// destroyed): sheets validate, store and reload only pages that were shown. OK and Apply store
// a shown page's values into the working copy once the page accepts them.
#pragma once

#include <afxdlgs.h>

#include <initializer_list>
#include <vector>

class CModeData;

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
    // The pane-setup wizard's: the page's values from and into a mode's settings (base: nothing).
    virtual void LoadFrom(CModeData* pData) { (void)pData; }
    virtual void SaveTo(CModeData* pData) { (void)pData; }

    int IsInitialized() const { return m_nInitialized; }
    // The window object of the page's parent window (its sheet).
    CWnd* GetParentSheet();
    // The hidden placeholders of the page's etched separator lines (set before the page is
    // shown): they are hidden when the dialog starts and each line runs from its placeholder's
    // left edge to 7 dialog units short of the right edge.
    void SetSeparators(std::initializer_list<UINT> places) { m_separators.assign(places); }
    // Paints the separator lines into a device context of the page's client area.
    void PaintSeparators(CDC* pDC);

    // OK and Apply: a shown page that refuses its values keeps the sheet open (FALSE); one that
    // accepts them stores them (OnOK).
    BOOL OnApply() override;
    // Set before the page is shown: a refused OK or Apply stores the page's values all the same
    // (the sheet stays open).
    void SetStoreRefusedValues(BOOL bStore) { m_bStoreRefused = bStore; }

    // What the page paints itself (on screen and into a print DC): the separator lines, and
    // whatever a page adds.
    virtual void PaintPage(CDC* pDC) { PaintSeparators(pDC); }

protected:
    BOOL OnInitDialog() override;
    // The page's values into the working copy (StoreToSettings); command 36041 comes here too.
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_nInitialized;
    BOOL m_bStoreRefused;
    std::vector<UINT> m_separators;
};
