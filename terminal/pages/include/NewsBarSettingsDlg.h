#pragma once
// CNewsBarSettingsDlg (dialog 460 "設定新聞列"): the news bar's settings edited on the dialog's
// own copy: how many of the latest headlines it shows and whether it filters by provider and
// by category.
#include <afxwin.h>

#include "NewsBarModeData.h"

class CNewsBarSettingsDlg : public CDialog
{
    DECLARE_DYNAMIC(CNewsBarSettingsDlg)
public:
    enum { IDD = 460, IDC_ROWS = 1241, IDC_FILTER_PROVIDER = 1181, IDC_FILTER_CAT = 1182 };
    explicit CNewsBarSettingsDlg(CWnd* pParent = NULL);
    void SetSettings(const CNewsBarModeData& settings) { m_settings.CopyFrom(settings); }
    void GetSettings(CNewsBarModeData& settings) const { settings.CopyFrom(m_settings); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CNewsBarModeData m_settings;
};
