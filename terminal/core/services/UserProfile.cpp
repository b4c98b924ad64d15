/*
 * Holds the user's login, trading, notice and proxy settings and moves them between memory and the
 * registry under HKEY_CURRENT_USER. Exchange does both directions over the same value names.
 * Ordinary texts are stored as strings, numbers as DWORDs, and secrets as blobs protected by the
 * Windows data protection API. Values that are missing or have the wrong type leave the members as
 * they were, so defaults must be set before loading. A few options come from the current login
 * instead of the registry.
 */
#include "UserProfile.h"

#include "MgrKN.h"

#include <wincrypt.h>

#include <OVSObjApi.h>

#include "RegistryKey.h"
#include "AppContext.h"
#include "AppGlobals.h"

namespace {

// The order must follow EText, which indexes this table and m_texts alike. The names are also the
// registry value names, so a renamed one no longer finds its stored value.
const LPCTSTR kTextNames[CUserProfile::TXT_Count] = {
    "UserID", "Password", "Key", "AppID", "ExchID", "NewsID", "LastAuthTime", "DefExch",
    "DefExchPush", "UserIDFull", "ServerTime", "AutoLogoutTime", "ForcedLogoutTime", "TradePID",
    "TradeIVACNO", "TradeFOID", "TradeGenID", "TradePWD", "TradeBID"};

const LPCTSTR kProxyPassword = "ProxyPassword";

// A failed query and text that is not a number both give 0, so callers cannot tell either from a
// real zero.
int ReadLoginInfoInt(int nItem)
{
    char szText[64] = {0};
    if (!OVSGetLoginInfo(static_cast<LoginInfoFlag>(nItem), szText, sizeof(szText)))
        return 0;
    szText[sizeof(szText) - 1] = '\0';
    return atoi(szText);
}

// strValue is assigned only after a complete read. A value of another type, including
// REG_EXPAND_SZ, counts as missing.
BOOL ReadString(CRegistryKey& key, LPCTSTR pszName, CString& strValue)
{
    DWORD dwType = 0, cb = 0;
    if (!key.QueryValue(pszName, NULL, &cb, &dwType) || dwType != REG_SZ)
        return FALSE;
    CString str;
    // The extra zeroed byte ends the text even if it was stored without a terminating zero.
    DWORD cbBuf = cb + 1;
    LPBYTE p = reinterpret_cast<LPBYTE>(str.GetBuffer((int)cbBuf));
    memset(p, 0, cbBuf);
    BOOL bOk = key.QueryValue(pszName, p, &cb, &dwType);
    str.ReleaseBuffer();
    if (bOk)
        strValue = str;
    return bOk;
}

void ReadInt(CRegistryKey& key, LPCTSTR pszName, int& nValue)
{
    DWORD dwValue = 0, cb = sizeof(dwValue), dwType = 0;
    if (key.QueryValue(pszName, reinterpret_cast<LPBYTE>(&dwValue), &cb, &dwType) &&
        dwType == REG_DWORD)
        nValue = (int)dwValue;
}

BOOL WriteString(CRegistryKey& key, LPCTSTR pszName, const CString& strValue)
{
    // The size includes the terminating zero, as REG_SZ data requires.
    return key.SetValue(pszName, reinterpret_cast<const BYTE*>((LPCTSTR)strValue),
                        (DWORD)strValue.GetLength() + 1, REG_SZ);
}

BOOL WriteInt(CRegistryKey& key, LPCTSTR pszName, int nValue)
{
    DWORD dwValue = (DWORD)nValue;
    return key.SetValue(pszName, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue),
                        REG_DWORD);
}

// A secret is stored only as the CryptProtectData blob of its bytes (REG_BINARY); an empty
// secret as an empty value.
BOOL WriteSecret(CRegistryKey& key, LPCTSTR pszName, const CString& strValue)
{
    // The empty value overwrites an older secret. ReadSecret can then tell a cleared secret from
    // one never stored.
    if (strValue.IsEmpty())
        return key.SetValue(pszName, NULL, 0, REG_BINARY);
    DATA_BLOB in;
    in.pbData = reinterpret_cast<BYTE*>(const_cast<char*>((LPCTSTR)strValue));
    // The terminating zero is not protected with the text, so ReadSecret must build its string
    // from the returned length.
    in.cbData = (DWORD)strValue.GetLength();
    DATA_BLOB out = {0, NULL};
    // With UI forbidden the call fails where it would need to prompt. The value stored before then
    // stays in place.
    if (!::CryptProtectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return FALSE;
    BOOL bOk = key.SetValue(pszName, out.pbData, out.cbData, REG_BINARY);
    ::LocalFree(out.pbData);
    return bOk;
}

void ReadSecret(CRegistryKey& key, LPCTSTR pszName, CString& strValue)
{
    DWORD dwType = 0, cb = 0;
    if (!key.QueryValue(pszName, NULL, &cb, &dwType) || dwType != REG_BINARY)
        return;
    // A stored empty value clears the text, whereas a missing one returned above and left it
    // alone.
    if (cb == 0)
    {
        strValue.Empty();
        return;
    }
    CByteArray data;
    data.SetSize(cb);
    if (!key.QueryValue(pszName, data.GetData(), &cb, &dwType))
        return;
    DATA_BLOB in;
    in.pbData = data.GetData();
    in.cbData = cb;
    DATA_BLOB out = {0, NULL};
    if (!::CryptUnprotectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return;     // not ours (another user or machine): the text stays as it is
    strValue = CString(reinterpret_cast<const char*>(out.pbData), (int)out.cbData);
    ::SecureZeroMemory(out.pbData, out.cbData);
    ::LocalFree(out.pbData);
}

} // namespace

CUserProfile::CUserProfile()
    : m_nConfirmedMsgSeq(0), m_nCurrentMsgSeq(0), m_nAutoPro(0), m_nAppInit(0), m_nTradeMethod(0),
      m_nRTMode(0), m_nHttpConnect(0), m_nLoginKind(0), m_nLastNotice(0), m_nConfirmedNotice(0),
      m_nShowPopup(0), m_nActReportOptions(0),
      m_nActReportAutoOpt(0), m_nActReportSoundOpt(0), m_bLoaded(FALSE)
{
}

CUserProfile::~CUserProfile()
{
}

LPCTSTR CUserProfile::GetTextName(EText eText)
{
    return eText >= 0 && eText < TXT_Count ? kTextNames[eText] : "";
}

// Exchange picks the storage form by this test on loading and saving. Changing the set makes
// values already stored in the other form count as missing on the next load.
BOOL CUserProfile::IsSecret(EText eText)
{
    return eText == TXT_Password || eText == TXT_Key || eText == TXT_TradePWD;
}

// Reads the text and sets it first if pszSet is not empty. An empty string therefore cannot clear
// it; SetText does that.
CString CUserProfile::Text(EText eText, LPCTSTR pszSet)
{
    if (eText < 0 || eText >= TXT_Count)
        return CString();
    if (pszSet != NULL && *pszSet != '\0')
        m_texts[eText] = pszSet;
    return m_texts[eText];
}

void CUserProfile::SetText(EText eText, LPCTSTR pszValue)
{
    if (eText >= 0 && eText < TXT_Count)
        m_texts[eText] = pszValue != NULL ? pszValue : "";
}

// This option and the two below are asked from the login on each call and are not part of what
// Exchange stores.
int CUserProfile::GetAutoTrade() const
{
    return ReadLoginInfoInt(18);
}

int CUserProfile::GetActReportAuto() const
{
    return ReadLoginInfoInt(19);
}

int CUserProfile::GetActReportSound() const
{
    return ReadLoginInfoInt(20);
}

CString CUserProfile::GetRegistryPath() const
{
    // A path set explicitly wins. Otherwise company, product and internal name form the key, so a
    // change in one of them leads to a different profile.
    if (!m_strRegPath.IsEmpty())
        return m_strRegPath;
    CString strPath;
    IAppContext* pApp = GetAppContext();
    strPath.Format("Software\\%s\\%s\\%s\\UserProfile",
                   pApp != NULL ? (LPCTSTR)pApp->GetCompanyName() : "",
                   pApp != NULL ? (LPCTSTR)pApp->GetProductName() : "",
                   (LPCTSTR)GetInternalName());
    return strPath;
}

// Loading returns FALSE only when the key cannot be opened; single missing values do not count.
// Saving returns FALSE if the key cannot be opened or a write fails.
BOOL CUserProfile::Exchange(BOOL bLoad)
{
    CRegistryKey key;
    if (bLoad)
    {
        if (!key.Open(HKEY_CURRENT_USER, GetRegistryPath(), KEY_READ))
            return FALSE;
        for (int i = 0; i < TXT_Count; i++)
        {
            EText e = static_cast<EText>(i);
            if (e == TXT_ForcedLogoutTime)
                continue;   // belongs to one session
            if (IsSecret(e))
                ReadSecret(key, kTextNames[i], m_texts[i]);
            else
                ReadString(key, kTextNames[i], m_texts[i]);
        }
        ReadInt(key, "SysMsgSeq", m_nConfirmedMsgSeq);
        // Only the confirmed number is stored, so after a load the current one starts level with
        // it.
        m_nCurrentMsgSeq = m_nConfirmedMsgSeq;
        ReadInt(key, "AutoPro", m_nAutoPro);
        ReadInt(key, "TradeMethod", m_nTradeMethod);
        ReadInt(key, "HttpConnect", m_nHttpConnect);
        ReadInt(key, "LastNotice", m_nLastNotice);
        ReadInt(key, "ConfirmedNotice", m_nConfirmedNotice);
        ReadInt(key, "ShowPopup", m_nShowPopup);
        ReadInt(key, "ActReport", m_nActReportOptions);
        ReadInt(key, "ActReportAutoOpt", m_nActReportAutoOpt);
        ReadInt(key, "ActReportSoundOpt", m_nActReportSoundOpt);
        ReadInt(key, "Proxy", m_proxy.nProxy);
        ReadString(key, "ProxyHost", m_proxy.strHost);
        ReadInt(key, "ProxyPort", m_proxy.nPort);
        ReadInt(key, "ProxyAuth", m_proxy.nAuth);
        ReadString(key, "ProxyUser", m_proxy.strUser);
        ReadSecret(key, kProxyPassword, m_proxy.strPassword);
        ReadInt(key, "AutoRT", m_proxy.nAutoDetect);
        // The mode is derived, not stored, and is the reverse of the AutoRT value: 0 gives 1, and
        // other values give 0.
        m_nRTMode = m_proxy.nAutoDetect == 0 ? 1 : 0;
        // This must follow the text loop, so that a stored choice wins. The fallback is written to
        // the registry by the next save.
        if (m_texts[TXT_DefExch].IsEmpty())
            m_texts[TXT_DefExch] = ReadDefaultExchanges();
        m_bLoaded = TRUE;
        return TRUE;
    }

    if (!key.Open(HKEY_CURRENT_USER, GetRegistryPath(), KEY_WRITE, TRUE))
        return FALSE;
    BOOL bOk = TRUE;
    for (int i = 0; i < TXT_Count; i++)
    {
        EText e = static_cast<EText>(i);
        if (e == TXT_ForcedLogoutTime)
            continue;
        // The results are combined without stopping, so one failed write does not keep the
        // remaining settings from being saved.
        bOk &= IsSecret(e) ? WriteSecret(key, kTextNames[i], m_texts[i])
                           : WriteString(key, kTextNames[i], m_texts[i]);
    }
    bOk &= WriteInt(key, "SysMsgSeq", m_nConfirmedMsgSeq);
    bOk &= WriteInt(key, "AutoPro", m_nAutoPro);
    bOk &= WriteInt(key, "TradeMethod", m_nTradeMethod);
    bOk &= WriteInt(key, "HttpConnect", m_nHttpConnect);
    bOk &= WriteInt(key, "LastNotice", m_nLastNotice);
    bOk &= WriteInt(key, "ConfirmedNotice", m_nConfirmedNotice);
    bOk &= WriteInt(key, "ShowPopup", m_nShowPopup);
    bOk &= WriteInt(key, "ActReport", m_nActReportOptions);
    bOk &= WriteInt(key, "ActReportAutoOpt", m_nActReportAutoOpt);
    bOk &= WriteInt(key, "ActReportSoundOpt", m_nActReportSoundOpt);
    bOk &= WriteInt(key, "Proxy", m_proxy.nProxy);
    bOk &= WriteString(key, "ProxyHost", m_proxy.strHost);
    bOk &= WriteInt(key, "ProxyPort", m_proxy.nPort);
    bOk &= WriteInt(key, "ProxyAuth", m_proxy.nAuth);
    bOk &= WriteString(key, "ProxyUser", m_proxy.strUser);
    bOk &= WriteSecret(key, kProxyPassword, m_proxy.strPassword);
    bOk &= WriteInt(key, "AutoRT", m_proxy.nAutoDetect);
    return bOk ? TRUE : FALSE;
}

// The default exchanges when none is stored: the market-data manager's "DefExch.xml" reader.
CString CUserProfile::ReadDefaultExchanges()
{
    return CMgrKN::ReadDefExchFile();
}
