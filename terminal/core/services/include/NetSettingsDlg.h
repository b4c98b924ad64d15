// The network settings dialog (template 424): automatic detection or HTTP pulls for the
// real-time feed. It edits a copy of the profile's proxy settings; the proxy values pass through.
#pragma once

#include <afxwin.h>

#include "UserProfile.h"

class CNetSettingsDlg : public CDialog
{
public:
    enum { IDD = 424, IDC_AUTODETECT = 1163, IDC_HTTP = 1164 };
    explicit CNetSettingsDlg(CWnd* pParent = NULL);

    void SetSettings(const CProxySettings& settings);
    // The values back, each flag 0 or 1; the user profile's HTTP-connection flag is set at once.
    void GetSettings(CProxySettings& settings);
    BOOL IsHttpSelected() const { return m_bHttp; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnAutoDetect();
    afx_msg void OnHttp();
    DECLARE_MESSAGE_MAP()

private:
    CProxySettings m_settings;
    BOOL m_bHttp;
};
