// CWizardPage: the wizard's first page (dialog 8438), the content chooser: one button per pane
// kind (8439-8452, index = mode - 1), a preview picture over the frame 1141 and the kind's
// description in 8463. It owns every kind's setup pages; Next puts the chosen kind's pages into
// the sheet in place of those it held, loaded from their working copies.
#pragma once

#include <afxdlgs.h>

#include <vector>

#include "GifAnimation.h"
#include "WizardPropertySheet.h"

class CWizardStepPage;

#define IDD_WIZARD_CHOOSER 8438
#define IDC_WIZARD_FIRSTKIND 8439
#define IDC_WIZARD_LASTKIND 8452
#define IDC_WIZARD_PREVIEWFRAME 1141
#define IDC_WIZARD_DESCRIPTION 8463
#define IDC_WIZARD_PREVIEW 9510
// The preview of kind i is RCDATA 9512 + 3 i.
#define IDR_WIZARD_PREVIEW 9512

class CWizardPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CWizardPage)
public:
    CWizardPage();
    ~CWizardPage() override;

    // The sheet the pages go into before it runs (afterwards the page's parent).
    void SetSheet(CWizardPropertySheet* pSheet) { m_pSheet = pSheet; }
    // The chooser as the sheet's first page, the sheet a wizard with Finish beside Next.
    void StartSheet(CWizardPropertySheet& sheet);
    CWizardPropertySheet* GetSheet();

    void OnContentButton(UINT nID);
    // Loads the kind's pages from their working copy and adds them to the sheet; 1 for kinds
    // 0-12, 0 for 13 and outside.
    int AddKindPages(int nIndex);
    // The setup pages of kind 0-13 in order.
    const std::vector<CWizardStepPage*>& GetKindPages(int nIndex) const;
    int GetChosenIndex() const { return m_nChosen; }
    CGifAnimation& GetPreview() { return m_preview; }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    // The kinds' setup pages, made with the chooser (see WizardKindPages.cpp).
    void MakeKindPages();

private:
    CWizardPropertySheet* m_pSheet;
    int m_nChosen;
    COLORREF m_clrButton;
    CGifAnimation m_preview;
    std::vector<CWizardStepPage*> m_kinds[WIZARD_KIND_COUNT];
    std::vector<CWizardStepPage*> m_owned;
};
