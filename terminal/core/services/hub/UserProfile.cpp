/*
 * Keeps the user's settings, with the proxy and trade account settings beside them, and moves them
 * between memory and the machine registry. Persist takes nonzero to load and 0 to save. Texts are
 * stored as Base64, and passwords and the key are first protected with CryptProtectData. Some
 * options live in the login service instead of in fields: loading passes the stored values to the
 * service, and saving asks it for them. After that, LoadFromQuoteAccInfo can replace texts with
 * those of an account block.
 */
#include "UserProfile.h"

#include "MgrKN.h"

#include <wincrypt.h>

#include <string>

#include <KRProxy2.h>
#include <OVSObjApi.h>

#include "RegistryMgr.h"
#include "Utility.h"
#include "AppContext.h"
#include "AppGlobals.h"

namespace {

const LPCTSTR kSection = "Settings";

// Stored names of the texts up to TXT_StoredCount; the others only name the texts.
const LPCTSTR kTextNames[CUserProfile::TXT_Count] = {
    "Name", "Password", "Key", "AppID", "ExchID", "NewsID", "LastAuthTime", "DefExch",
    "DefExchPush", "UserIDFull", "Extra1", "Extra2", "ServerTime", "AutoLogoutTime",
    "ForcedLogoutTime"};

// Base64 of the text; a secret is first protected with CryptProtectData. An empty text stays
// empty. FALSE when the protection fails (nothing is then written in clear).
BOOL EncodeValue(const CString& strValue, BOOL bSecret, CString& strOut)
{
    strOut.Empty();
    if (strValue.IsEmpty())
        return TRUE;
    if (!bSecret)
    {
        strOut = Base64Encode(strValue);
        return TRUE;
    }
    DATA_BLOB in;
    in.pbData = reinterpret_cast<BYTE*>(const_cast<char*>((LPCTSTR)strValue));
    // The terminator is not counted, so DecodeValue has to rebuild the text from the length of the
    // blob.
    in.cbData = (DWORD)strValue.GetLength();
    DATA_BLOB out = {0, NULL};
    // With prompts forbidden the call fails instead of showing a dialog. The protection is tied to
    // the Windows user, although the registry values are shared by the machine.
    if (!::CryptProtectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return FALSE;
    strOut = Base64EncodeBytes(out.pbData, out.cbData);
    ::LocalFree(out.pbData);
    return TRUE;
}

// The reverse; FALSE for an empty text or a secret that does not unprotect here (another user
// or machine, or a text that never was protected): the field then keeps its value.
BOOL DecodeValue(const CString& strText, BOOL bSecret, CString& strValue)
{
    if (strText.IsEmpty())
        return FALSE;
    if (!bSecret)
    {
        strValue = Base64Decode(strText);
        return TRUE;
    }
    std::string blob = Base64DecodeBytes(strText);
    // Text that is not usable Base64 gives nothing to unprotect, and the access to the first byte
    // below needs at least one.
    if (blob.empty())
        return FALSE;
    DATA_BLOB in;
    in.pbData = reinterpret_cast<BYTE*>(&blob[0]);
    in.cbData = (DWORD)blob.size();
    DATA_BLOB out = {0, NULL};
    if (!::CryptUnprotectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return FALSE;
    // Built by length, as the blob has no terminator. The clear bytes are then wiped before their
    // memory is freed.
    strValue = CString(reinterpret_cast<const char*>(out.pbData), (int)out.cbData);
    ::SecureZeroMemory(out.pbData, out.cbData);
    ::LocalFree(out.pbData);
    return TRUE;
}

void ReadText(CRegistryMgr& reg, LPCTSTR pszName, BOOL bSecret, CString& strField)
{
    // The result is dropped on purpose of the contract: a text that cannot be decoded leaves
    // strField as the caller set it.
    DecodeValue(reg.GetProfileString(kSection, pszName, ""), bSecret, strField);
}

BOOL WriteText(CRegistryMgr& reg, LPCTSTR pszName, BOOL bSecret, const CString& strValue)
{
    CString strText;
    // When the protection fails, the stored value stays as it was. An empty text does get written
    // and so clears the stored one.
    if (!EncodeValue(strValue, bSecret, strText))
        return FALSE;
    return reg.WriteProfileString(kSection, pszName, strText);
}

void ReadInt(CRegistryMgr& reg, LPCTSTR pszName, int& nValue)
{
    DWORD dw = 0;
    // A missing value leaves nValue alone, so callers put their default in it first.
    if (reg.GetProfileDword(kSection, pszName, &dw))
        nValue = (int)dw;
}

BOOL WriteInt(CRegistryMgr& reg, LPCTSTR pszName, int nValue)
{
    // A negative number survives the cast both ways: -1 is stored as 0xFFFFFFFF and read back as
    // -1.
    return reg.WriteProfileDword(kSection, pszName, (DWORD)nValue);
}

// An integer kept as a Base64 decimal text.
void ReadIntText(CRegistryMgr& reg, LPCTSTR pszName, int& nValue)
{
    CString str;
    // 8080 is stored as "ODA4MA==". A decoded text that is no number gives 0, while a missing one
    // keeps the old value.
    if (DecodeValue(reg.GetProfileString(kSection, pszName, ""), FALSE, str))
        nValue = atoi(str);
}

BOOL WriteIntText(CRegistryMgr& reg, LPCTSTR pszName, int nValue)
{
    CString str;
    str.Format("%d", nValue);
    return WriteText(reg, pszName, FALSE, str);
}

// Login-information item as an integer; FALSE when the service cannot tell it.
BOOL ReadLoginInfoInt(int nItem, int& nValue)
{
    // The last byte is set to zero after the call, so atoi finds an end even if the service filled
    // the whole buffer. On failure nValue is untouched.
    char szText[31] = {0};
    if (!OVSGetLoginInfo(static_cast<LoginInfoFlag>(nItem), szText, sizeof(szText)))
        return FALSE;
    szText[sizeof(szText) - 1] = '\0';
    nValue = atoi(szText);
    return TRUE;
}

} // namespace

BOOL CProxySettings::Persist(int nLoad)
{
    // Loading returns TRUE even when values are missing; those fields keep what they had.
    if (nLoad)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        ReadIntText(reg, "AutoProxy", nAutoProxy);
        ReadText(reg, "ProxyIP", FALSE, strProxyIP);
        ReadIntText(reg, "ProxyPort", nProxyPort);
        ReadIntText(reg, "AuthProxy", nAuthProxy);
        ReadText(reg, "AuthID", FALSE, strAuthID);
        ReadText(reg, "AuthPwd", TRUE, strAuthPwd);
        ReadIntText(reg, "AutoRT", nAutoRT);
        return TRUE;
    }
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    BOOL bOk = WriteIntText(reg, "AutoProxy", nAutoProxy);
    // &= instead of && lets the remaining values be written after one has failed; the result still
    // tells of the failure.
    bOk &= WriteText(reg, "ProxyIP", FALSE, strProxyIP);
    bOk &= WriteIntText(reg, "ProxyPort", nProxyPort);
    bOk &= WriteIntText(reg, "AuthProxy", nAuthProxy);
    bOk &= WriteText(reg, "AuthID", FALSE, strAuthID);
    bOk &= WriteText(reg, "AuthPwd", TRUE, strAuthPwd);
    bOk &= WriteIntText(reg, "AutoRT", nAutoRT);
    return bOk ? TRUE : FALSE;
}

CString* CTradeAccountSettings::AccountOfKind(int nKind)
{
    switch (nKind)
    {
    case KR_KIND_ID: return &strPID;
    case KR_KIND_STOCK: return &strIVACNO;
    case KR_KIND_FUTURES: return &strFOID;
    case KR_KIND_OTHER: return &strGenID;
    // An unknown kind has no field, so callers must test for NULL.
    default: return NULL;
    }
}

CString CTradeAccountSettings::GetTradeID() const
{
    // The cast only lets a const method use the lookup; nothing is changed through the pointer. An
    // unknown nMethod gives an empty ID.
    const CString* pID = const_cast<CTradeAccountSettings*>(this)->AccountOfKind(nMethod);
    return pID != NULL ? *pID : CString();
}

BOOL CTradeAccountSettings::Persist(int nLoad)
{
    struct Field
    {
        LPCTSTR pszName;
        CString* pValue;
        BOOL bAccount;  // an account number, kept only with remember accounts on
    };
    // One table serves loading and saving, so a stored name cannot differ between the two.
    // Comparing with &strPWD picks the one field that is protected.
    const Field fields[] = {{"TradePID", &strPID, TRUE},     {"TradeIVACNO", &strIVACNO, TRUE},
                            {"TradeFOID", &strFOID, TRUE},   {"TradeGenID", &strGenID, TRUE},
                            {"TradePWD", &strPWD, FALSE},    {"TradeBID", &strBID, FALSE}};
    if (nLoad)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        for (const Field& f : fields)
            ReadText(reg, f.pszName, f.pValue == &strPWD, *f.pValue);
        // Defaults for values that are not stored: method 0, and accounts are remembered.
        nMethod = 0;
        nRemAcc = 1;
        ReadInt(reg, "TradeMethod", nMethod);
        ReadInt(reg, "TradeRemAcc", nRemAcc);
        return TRUE;
    }
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    BOOL bOk = TRUE;
    for (const Field& f : fields)
    {
        // An empty field leaves its stored value in place instead of clearing it.
        if (f.pValue->IsEmpty())
            continue;
        // With nRemAcc at 0 and strPID at "123", "TradePID" is overwritten with an empty text, so
        // the number is forgotten, while "TradePWD" and "TradeBID" are still saved.
        BOOL bKeep = nRemAcc != 0 || !f.bAccount;
        bOk &= WriteText(reg, f.pszName, f.pValue == &strPWD, bKeep ? *f.pValue : CString());
    }
    bOk &= WriteInt(reg, "TradeMethod", nMethod);
    bOk &= WriteInt(reg, "TradeRemAcc", nRemAcc);
    return bOk ? TRUE : FALSE;
}

CUserProfile::CUserProfile()
    : m_nConfirmedMsgSeq(0), m_nCurrentMsgSeq(0), m_nAutoPro(0), m_nAppInit(0), m_nRefreshed(0),
      m_nRTMode(0), m_nHttpConnect(0), m_nLoginKind(0), m_nLastNotice(0), m_nConfirmedNotice(0),
      m_nShowPopup(1), m_nActReportOptions(0),
      m_nActReportAutoOpt(0), m_nActReportSoundOpt(0), m_bLoaded(FALSE)
{
}

CUserProfile::~CUserProfile()
{
}

LPCTSTR CUserProfile::GetTextName(EText eText)
{
    // The names are looked up by the enum's number, so the table and EText must keep the same
    // order.
    return eText >= 0 && eText < TXT_Count ? kTextNames[eText] : "";
}

BOOL CUserProfile::IsSecret(EText eText)
{
    // Loading and saving both ask here. Moving a text in or out of this set makes values stored
    // before unreadable in their old form.
    return eText == TXT_Password || eText == TXT_Key;
}

CString CUserProfile::Text(EText eText, LPCTSTR pszSet)
{
    if (eText < 0 || eText >= TXT_Count)
        return CString();
    // NULL or an empty text only reads, so this method cannot clear a text; SetText can.
    if (pszSet != NULL && *pszSet != '\0')
        m_texts[eText] = pszSet;
    return m_texts[eText];
}

void CUserProfile::SetText(EText eText, LPCTSTR pszValue)
{
    // NULL clears the text, as an empty one does.
    if (eText >= 0 && eText < TXT_Count)
        m_texts[eText] = pszValue != NULL ? pszValue : "";
}

BOOL CUserProfile::SetLoginInfoInt(int nItem, int nValue)
{
    CString str;
    str.Format("%d", nValue);
    return OVSSetLoginInfo(static_cast<LoginInfoFlag>(nItem), str) ? TRUE : FALSE;
}

int CUserProfile::GetLoginInfoInt(int nItem)
{
    // 0 also stands for an item the service cannot tell; code that must know the difference uses
    // ReadLoginInfoInt.
    int nValue = 0;
    ReadLoginInfoInt(nItem, nValue);
    return nValue;
}

BOOL CUserProfile::PersistAutoTrade(int nLoad)
{
    if (nLoad)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        DWORD dw = 0;
        // The setting lives in the login service as item 18. Without a stored value the service
        // keeps its own.
        if (reg.GetProfileDword(kSection, "AutoTrade", &dw))
            SetLoginInfoItem18((int)dw);
        return TRUE;
    }
    int nValue = 0;
    // If the service cannot tell the item, nothing is written and the stored value stays.
    if (!ReadLoginInfoInt(18, nValue))
        return FALSE;
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    return WriteInt(reg, "AutoTrade", nValue);
}

BOOL CUserProfile::Persist(int nLoad)
{
    m_trade.Persist(nLoad);
    // Has to be loaded before the profile's own values, because m_nRTMode is worked out from its
    // nAutoRT.
    m_proxy.Persist(nLoad);
    if (nLoad)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        for (int i = 0; i < TXT_StoredCount; i++)
            ReadText(reg, kTextNames[i], IsSecret(static_cast<EText>(i)), m_texts[i]);
        // Falls back to the exchanges from the file only when neither the registry nor memory
        // holds any.
        if (m_texts[TXT_DefExch].IsEmpty())
            DefExch(ReadDefaultExchanges());
        DWORD dw = 0;
        // 0xFFFFFFFF is a stored -1 and is passed over, as LoadFromQuoteAccInfo does with -1. Both
        // numbers start equal, so nothing counts as unconfirmed after a load.
        if (reg.GetProfileDword(kSection, "SysMsgSeq", &dw) && dw != 0xFFFFFFFF)
            m_nConfirmedMsgSeq = m_nCurrentMsgSeq = (int)dw;
        dw = 0;
        m_nAutoPro = reg.GetProfileDword(kSection, "AutoPro", &dw) && dw == 1 ? 1 : 0;

        // An automatic user set for the machine; its password, when none is stored, is the
        // machine setting beside it (never compiled in).
        CString strAuto = reg.GetProfileString("Ovs", "UserAuto", "");
        strAuto.Trim();
        if (!strAuto.IsEmpty())
        {
            m_texts[TXT_UserID] = strAuto;
            if (m_texts[TXT_Password].IsEmpty())
                m_texts[TXT_Password] = reg.GetProfileString("Ovs", "UserAutoPwd", "");
            // 2 marks the machine's automatic user. Saving writes it as 0, so it does not turn
            // into a stored choice of the user.
            m_nAutoPro = 2;
        }

        m_nShowPopup = 1;
        ReadInt(reg, "ShowPopup", m_nShowPopup);
        // The defaults 4 and 1 are passed to the login service even when nothing is stored.
        int nValue = 4;
        ReadInt(reg, "ActReportAuto", nValue);
        SetLoginInfoItem19(nValue);
        nValue = 1;
        ReadInt(reg, "ActReportSound", nValue);
        SetLoginInfoItem20(nValue);
        // Reversed sense: nAutoRT at 0 gives mode 1, and other values give mode 0.
        m_nRTMode = m_proxy.nAutoRT == 0 ? 1 : 0;
        PersistAutoTrade(1);
        ReadInt(reg, "HttpConnect", m_nHttpConnect);
        ReadInt(reg, "LastNotice", m_nLastNotice);
        ReadInt(reg, "ConfirmedNotice", m_nConfirmedNotice);
        m_bLoaded = TRUE;
        return TRUE;
    }

    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    BOOL bOk = TRUE;
    for (int i = 0; i < TXT_StoredCount; i++)
    {
        // Empty texts are skipped, so saving never clears a stored text; its old value comes back
        // at the next load.
        if (!m_texts[i].IsEmpty())
            bOk &= WriteText(reg, kTextNames[i], IsSecret(static_cast<EText>(i)), m_texts[i]);
    }
    bOk &= WriteInt(reg, "SysMsgSeq", m_nConfirmedMsgSeq);
    bOk &= WriteInt(reg, "AutoPro", m_nAutoPro == 1 ? 1 : 0);
    bOk &= WriteInt(reg, "ShowPopup", m_nShowPopup);
    // Items the login service cannot tell leave their stored values as they are.
    const std::pair<int, LPCTSTR> items[] = {{19, "ActReportAuto"}, {20, "ActReportSound"}, {18, "AutoTrade"}};
    for (const auto& item : items)
    {
        int nValue = 0;
        if (ReadLoginInfoInt(item.first, nValue))
            bOk &= WriteInt(reg, item.second, nValue);
    }
    bOk &= WriteInt(reg, "HttpConnect", m_nHttpConnect);
    bOk &= WriteInt(reg, "LastNotice", m_nLastNotice);
    bOk &= WriteInt(reg, "ConfirmedNotice", m_nConfirmedNotice);
    return bOk ? TRUE : FALSE;
}

void CUserProfile::LoadFromQuoteAccInfo(const char* pBlock, int nSize)
{
    if (pBlock == NULL)
        return;
    struct Slot
    {
        int nOffset;
        int nSize;
        EText eText;
    };
    // The slots and the 8 bytes of the message number at 5924 lie end to end and fill 6124 bytes.
    // A change to one size moves the offsets after it.
    const Slot slots[] = {{0, 512, TXT_ExchID},        {512, 512, TXT_NewsID},
                          {1024, 512, TXT_AppID},      {1536, 32, TXT_LastAuthTime},
                          {1568, 3332, TXT_Key},       {4900, 512, TXT_DefExch},
                          {5412, 512, TXT_DefExchPush}, {5932, 128, TXT_UserIDFull},
                          {6060, 32, TXT_Extra1},      {6092, 32, TXT_Extra2}};
    // A text ends at its zero or at the end of its slot, never past the block.
    auto TextAt = [&](int nOffset, int nMax) {
        if (nOffset >= nSize)
            return CString();
        // In a block of 5000 bytes the slot at 4900 is cut to 100 bytes, and the one at 5412 gives
        // an empty text.
        int nLimit = nSize - nOffset < nMax ? nSize - nOffset : nMax;
        return CString(pBlock + nOffset, (int)strnlen(pBlock + nOffset, (size_t)nLimit));
    };
    // Text ignores empty values, so an empty or missing slot keeps the text already held.
    for (const Slot& s : slots)
        Text(s.eText, TextAt(s.nOffset, s.nSize));
    // An absent number or -1 leaves both sequence numbers as they are.
    CString strSeq = TextAt(5924, 8);
    if (!strSeq.IsEmpty())
    {
        int nSeq = atoi(strSeq);
        if (nSeq != -1)
            m_nConfirmedMsgSeq = m_nCurrentMsgSeq = nSeq;
    }
}

// The default exchanges when none is stored: the market-data manager's "DefExch.xml" reader.
CString CUserProfile::ReadDefaultExchanges()
{
    return CMgrKN::ReadDefExchFile();
}
