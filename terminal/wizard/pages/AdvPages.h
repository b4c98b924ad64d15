// The market breadth kind's pages (mode 3): the indicator (257: which of the twelve, the span
// drawn, the volume overlay and the line width) and the display (258: fonts and title).
#pragma once

#include "AdvModeData.h"
#include "OvLineWidthComboBox.h"
#include "WizardDisplayPage.h"

#define IDD_WIZ_ADV_INDICATOR 257
#define IDD_WIZ_ADV_DISPLAY 258
#define IDC_WIZ_ADV_INDICATOR 1241
#define IDC_WIZ_ADV_OVERLAP 1183
#define IDC_WIZ_ADV_LATEST 1161
#define IDC_WIZ_ADV_FROMOPEN 1162
#define IDC_WIZ_ADV_LINEWIDTH 1242

class CAdvIndicatorPage : public CWizardStepPage
{
public:
    CAdvIndicatorPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

    int GetAdvID() const { return m_nAdvID; }
    int GetType() const { return m_nType; }
    int GetOverlap() const { return m_nOverlap; }
    int GetLineWidth() const { return m_nLineWidth; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnIndicator();

    int m_nAdvID;
    int m_nType;
    int m_nOverlap;
    int m_nLineWidth;
    COvLineWidthComboBox m_lineWidth;
};

class CAdvDisplayPage : public CWizardDisplayPageOf<CAdvModeData>
{
public:
    CAdvDisplayPage();
};
