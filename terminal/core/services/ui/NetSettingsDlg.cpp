/*
 * Offers a choice between automatic detection and HTTP and carries it in and out of a
 * CProxySettings. SetSettings has to come before the dialog opens, because OnInitDialog checks the
 * radio button from m_bHttp; the click handlers then keep that flag current for GetSettings, which
 * also stores it in the user profile if there is one.
 */
#include "NetSettingsDlg.h"

#include "OvcMgr.h"

BEGIN_MESSAGE_MAP(CNetSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_AUTODETECT, OnAutoDetect)
    ON_BN_CLICKED(IDC_HTTP, OnHttp)
END_MESSAGE_MAP()

CNetSettingsDlg::CNetSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent), m_bHttp(FALSE)
{
    m_settings.nAutoProxy = 0;
    m_settings.nProxyPort = 8080;
    m_settings.nAuthProxy = 0;
}

void CNetSettingsDlg::SetSettings(const CProxySettings& settings)
{
    m_settings = settings;
    // The flag is the inverse of nAutoRT: 0 selects HTTP, any other value auto-detect, and
    // GetSettings writes back 0 or 1.
    m_bHttp = settings.nAutoRT == 0;
}

void CNetSettingsDlg::GetSettings(CProxySettings& settings)
{
    settings = m_settings;
    settings.nAutoProxy = m_settings.nAutoProxy != 0 ? 1 : 0;
    settings.nAutoRT = m_bHttp ? 0 : 1;
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile != NULL)
        pProfile->SetHttpConnect(m_bHttp ? 1 : 0);
}

BOOL CNetSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_AUTODETECT, IDC_HTTP, m_bHttp ? IDC_HTTP : IDC_AUTODETECT);
    return TRUE;
}

void CNetSettingsDlg::OnAutoDetect()
{
    m_bHttp = FALSE;
}

void CNetSettingsDlg::OnHttp()
{
    m_bHttp = TRUE;
}
