// CWizardDisplayPage: a kind's display page: the font row (size, text face, digit face) and the
// pane title box 1182. The kind's class gives the title switch.
#pragma once

#include "WizardStepPage.h"

#define IDC_WIZARD_SHOWTITLE 1182

class CWizardDisplayPage : public CWizardStepPage
{
    DECLARE_DYNAMIC(CWizardDisplayPage)
public:
    CWizardDisplayPage(UINT nIDTemplate, int nMode, int nPosition, BOOL bLast, UINT nSize, UINT nText, UINT nDigit);

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    // Writes the page into the kind's working copy.
    void StoreToSettings() override;

    int GetShowTitle() const { return m_nShowTitle; }
    int GetFontSizeMember() const { return m_nFontSize; }
    const CString& GetTextFaceMember() const { return m_strTextFace; }
    const CString& GetDigitFaceMember() const { return m_strDigitFace; }

protected:
    // The kind's class, and its title switch.
    virtual BOOL IsKindData(CModeData* pData) const = 0;
    virtual int GetTitleOf(CModeData& data) const = 0;
    virtual void SetTitleOf(CModeData& data, int nShow) const = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nShowTitle;
};

// A display page over one mode-data class with GetShowTitle and SetShowTitle.
template <class TData> class CWizardDisplayPageOf : public CWizardDisplayPage
{
public:
    using CWizardDisplayPage::CWizardDisplayPage;

protected:
    BOOL IsKindData(CModeData* pData) const override { return dynamic_cast<TData*>(pData) != nullptr; }
    int GetTitleOf(CModeData& data) const override { return static_cast<TData&>(data).GetShowTitle(); }
    void SetTitleOf(CModeData& data, int nShow) const override { static_cast<TData&>(data).SetShowTitle(nShow); }
};
