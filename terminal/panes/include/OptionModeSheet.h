// COptionModeSheet: the option chain pane's settings sheet over a working copy of its settings.
// Its page "一般(&D)" (dialog 309) holds the arrangement by month or by strike and the row
// rotation with its period.
#pragma once

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OptionModeData.h"

class COptionGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 309 };
    explicit COptionGeneralPage(COptionModeData* pData);
    BOOL ValidatePage() override;
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    COptionModeData* m_pData;
};

class COptionModeSheet : public CModePropertySheet
{
public:
    explicit COptionModeSheet(CWnd* pParent);
    COptionModeData& GetData() { return m_data; }

private:
    COptionModeData m_data;
    COptionGeneralPage m_general;
};
