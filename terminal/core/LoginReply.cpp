// The cached login reply and the stored entitlements of the login-service manager.
#include "MgrOvs.h"

#include <ovkXml.h>
#include <OVSObjApi.h>

#include "MgrKN.h"
#include "OvcMgr.h"
#include "RegistryMgr.h"
#include "StringTokenizer.h"
#include "UserProfile.h"

namespace {

// The two save methods open the registry with the write mask, while building the reply only needs
// the read mask.
const REGSAM kWriteAccess = 0x20006;
const REGSAM kReadAccess = 0x20019;
// Each name serves twice: with "Auth" added it is the registry value and the group element, and
// alone it is the element of a single record. SaveAuthSettings has to be given the same names for
// the reply to find its values.
const LPCTSTR kAuthNames[] = {"App", "Exch", "News"};

// Owns one XML document and releases it at the end. Elements handed out by Append carry a
// reference of their own, which the caller gives back. Copying is off because two builders would
// release the same document.
class CReplyBuilder
{
public:
    // The document stays NULL when creation fails. Append uses it unchecked, so a caller tests
    // Doc() first.
    CReplyBuilder() : m_pDoc(NULL) { ovkXmlCreate(&m_pDoc); }
    ~CReplyBuilder()
    {
        if (m_pDoc != NULL)
            m_pDoc->Release();
    }
    CReplyBuilder(const CReplyBuilder&) = delete;
    CReplyBuilder& operator=(const CReplyBuilder&) = delete;

    IXMLDOMDocument* Doc() const { return m_pDoc; }

    // A new element appended to the parent (the document when null); the caller releases it.
    IXMLDOMElement* Append(IXMLDOMNode* pParent, LPCTSTR pszName, LPCTSTR pszText = NULL)
    {
        IXMLDOMElement* pElem = NULL;
        BSTR bstrName = Bstr(pszName);
        HRESULT hr = m_pDoc->createElement(bstrName, &pElem);
        ::SysFreeString(bstrName);
        if (FAILED(hr) || pElem == NULL)
            return NULL;
        // An empty text still leaves an element without content, so the reader finds the tag.
        if (pszText != NULL && *pszText != '\0')
        {
            BSTR bstrText = Bstr(pszText);
            pElem->put_text(bstrText);
            ::SysFreeString(bstrText);
        }
        // appendChild returns the added node with a further reference, which is released at once
        // because pElem already refers to the element.
        IXMLDOMNode* pAdded = NULL;
        // With no parent the element goes into the document itself, which accepts a single root.
        hr = (pParent != NULL ? pParent : static_cast<IXMLDOMNode*>(m_pDoc))->appendChild(pElem, &pAdded);
        if (pAdded != NULL)
            pAdded->Release();
        if (FAILED(hr))
        {
            // On failure the new element is dropped here, so a NULL result leaves the caller
            // nothing to release.
            pElem->Release();
            return NULL;
        }
        return pElem;
    }
    void AppendText(IXMLDOMNode* pParent, LPCTSTR pszName, LPCTSTR pszText)
    {
        IXMLDOMElement* p = Append(pParent, pszName, pszText);
        if (p != NULL)
            p->Release();
    }
    static void SetAttr(IXMLDOMElement* pElem, LPCTSTR pszName, const VARIANT& value)
    {
        BSTR bstrName = Bstr(pszName);
        pElem->setAttribute(bstrName, value);
        ::SysFreeString(bstrName);
    }
    static void SetAttr(IXMLDOMElement* pElem, LPCTSTR pszName, LPCTSTR pszValue)
    {
        VARIANT v;
        v.vt = VT_BSTR;
        // The string belongs to this method: setAttribute only reads it, so it is freed after the
        // call.
        v.bstrVal = Bstr(pszValue);
        SetAttr(pElem, pszName, v);
        ::SysFreeString(v.bstrVal);
    }
    // Converts Big5 text to the wide string COM expects; null becomes an empty string. The caller
    // frees the result.
    static BSTR Bstr(LPCTSTR psz)
    {
        std::wstring w = ovkBig5ToWide(psz != NULL ? psz : "", psz != NULL ? strlen(psz) : 0);
        return ::SysAllocStringLen(w.c_str(), (UINT)w.size());
    }

private:
    IXMLDOMDocument* m_pDoc;
};

// A fixed-size field that is filled completely has no terminating zero, so the length stops at the
// field's size.
CString FixedText(const char* p, size_t nSize)
{
    return CString(p, (int)strnlen(p, nSize));
}

} // namespace

// Stores nCount records as one registry value, fields split by "&" and records by "#", for example
// "A&20240101&20241231&Y#B&20240101&20240630&N". BuildLoginReplyFrom takes it apart again, so
// separators and field order must change in both places. nCount counts records, not bytes.
BOOL CMgrOvs::SaveAuthSettings(CString strName, const void* pBlock, int nCount)
{
    if (pBlock == NULL || nCount <= 0)
        return FALSE;
    const AuthInfo* pRecords = static_cast<const AuthInfo*>(pBlock);
    CString strJoined;
    for (int i = 0; i < nCount; i++)
    {
        const AuthInfo& rec = pRecords[i];
        CString strRecord;
        strRecord.Format("%s&%s&%s&%s", (LPCTSTR)FixedText(rec.szID, sizeof(rec.szID)),
                         (LPCTSTR)FixedText(rec.szStartDate, sizeof(rec.szStartDate)),
                         (LPCTSTR)FixedText(rec.szEndDate, sizeof(rec.szEndDate)), rec.nValid == 1 ? "Y" : "N");
        if (i > 0)
            strJoined += "#";
        strJoined += strRecord;
    }
    if (!strJoined.IsEmpty())
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, kWriteAccess);
        reg.WriteProfileString("Settings", strName + "Auth", strJoined);
    }
    return TRUE;
}

// Writes one value for each pair. Names stored earlier that are not in the map stay, as nothing is
// removed here.
BOOL CMgrOvs::SaveHelpPaths(CMapStringToString& paths)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, kWriteAccess);
    POSITION pos = paths.GetStartPosition();
    while (pos != NULL)
    {
        CString strName, strAddress;
        // Moves pos on to the next pair and sets it to NULL after the last, which ends the loop.
        paths.GetNextAssoc(pos, strName, strAddress);
        reg.WriteProfileString("HelpPath", strName, strAddress);
    }
    return TRUE;
}

CString CMgrOvs::BuildLoginReply()
{
    // The profile is dereferenced and must exist, whereas the server info may be NULL.
    return BuildLoginReplyFrom(*GetUserProfile(), GetMgrKN()->GetServerInfo(), m_strSessionKey);
}

// Builds Result/Data from the profile, the servers and the stored registry values. Without a
// document, Result or Data the answer is an empty string; an element that fails later is merely
// left out.
CString CMgrOvs::BuildLoginReplyFrom(CUserProfile& profile, const OVSKNSInfo* pServers, LPCTSTR pszSessionKey)
{
    CReplyBuilder xml;
    if (xml.Doc() == NULL)
        return CString();
    IXMLDOMElement* pResult = xml.Append(NULL, "Result");
    if (pResult == NULL)
        return CString();
    IXMLDOMElement* pData = xml.Append(pResult, "Data");
    // The document tree keeps Result alive, so the reference can go before Data is checked and no
    // return path leaks it.
    pResult->Release();
    if (pData == NULL)
        return CString();
    VARIANT vCode;
    vCode.vt = VT_I4;
    vCode.lVal = 0;
    CReplyBuilder::SetAttr(pData, "Code", vCode);

    xml.AppendText(pData, "KNKey", profile.Key());
    xml.AppendText(pData, "App", profile.AppID());
    xml.AppendText(pData, "Exch", profile.ExchID());
    xml.AppendText(pData, "News", profile.NewsID());
    xml.AppendText(pData, "LastAuthTime", profile.LastAuthTime());
    xml.AppendText(pData, "DefExch", profile.DefExch());
    xml.AppendText(pData, "DefExchPush", profile.DefExchPush());
    xml.AppendText(pData, "UserIDFull", profile.UserIDFull());
    xml.AppendText(pData, "ServerTime", profile.ServerTime());
    xml.AppendText(pData, "AutoLogoutTime", profile.AutoLogoutTime());

    if (pServers != NULL)
    {
        CString strPort;    // an unset port (0) counts as empty
        if (pServers->wRTPort != 0)
            strPort.Format("%d", (int)pServers->wRTPort);
        // Texts and names are matched by position, so a new entry needs both arrays and the loop's
        // limit changed together. The session key is sent only along with server info.
        const CString texts[] = {
            FixedText(pServers->szHtmlServer, sizeof(pServers->szHtmlServer)),
            FixedText(pServers->szKNDBServer, sizeof(pServers->szKNDBServer)),
            FixedText(pServers->szKNRTServer, sizeof(pServers->szKNRTServer)),
            FixedText(pServers->szRTPullServer, sizeof(pServers->szRTPullServer)), strPort,
            pszSessionKey != NULL ? pszSessionKey : ""};
        const LPCTSTR names[] = {"HTMLServer", "DBServer", "RTServer", "RTServerPull", "RTPort", "SessionKey"};
        for (int i = 0; i < 6; i++)
        {
            if (!texts[i].IsEmpty())
                xml.AppendText(pData, names[i], texts[i]);
        }
    }

    CString strSeq;
    strSeq.Format("%d", profile.GetConfirmedMsgSeq());
    xml.AppendText(pData, "SysMsgSeq", strSeq);

    CRegistryMgr reg(HKEY_LOCAL_MACHINE, kReadAccess);
    for (LPCTSTR pszName : kAuthNames)
    {
        CString strAuth = reg.GetProfileString("Settings", CString(pszName) + "Auth", "");
        if (strAuth.IsEmpty())
            continue;
        IXMLDOMElement* pAuth = xml.Append(pData, CString(pszName) + "Auth");
        if (pAuth == NULL)
            continue;
        CStringTokenizer records((LPCTSTR)strAuth, (LPCTSTR)strAuth + strAuth.GetLength(), "#");
        while (records.HasMoreTokens())
        {
            CString strRecord = records.NextToken();
            CStringArray fields;
            CStringTokenizer tok((LPCTSTR)strRecord, (LPCTSTR)strRecord + strRecord.GetLength(), "&");
            while (tok.HasMoreTokens())
                fields.Add(tok.NextToken());
            // A record needs at least ID, start and end date. The fourth field may be absent:
            // "A&20240101&20241231" is reported with Valid "Y".
            if (fields.GetSize() < 3)
                continue;
            IXMLDOMElement* pEntry = xml.Append(pAuth, pszName);
            if (pEntry == NULL)
                continue;
            CReplyBuilder::SetAttr(pEntry, "ID", fields[0]);
            CReplyBuilder::SetAttr(pEntry, "StartDate", fields[1]);
            CReplyBuilder::SetAttr(pEntry, "EndDate", fields[2]);
            CReplyBuilder::SetAttr(pEntry, "Valid", fields.GetSize() > 3 ? (LPCTSTR)fields[3] : "Y");
            pEntry->Release();
        }
        pAuth->Release();
    }

    CMapStringToString helpPaths;
    if (reg.EnumSectionValues("HelpPath", helpPaths) > 0)
    {
        IXMLDOMElement* pSite = xml.Append(pData, "HelpSite");
        POSITION pos = helpPaths.GetStartPosition();
        while (pSite != NULL && pos != NULL)
        {
            CString strName, strHelp;
            helpPaths.GetNextAssoc(pos, strName, strHelp);
            IXMLDOMElement* pApp = xml.Append(pSite, "App");
            // Skipping is fine for the loop, because GetNextAssoc has already moved pos on.
            if (pApp == NULL)
                continue;
            CReplyBuilder::SetAttr(pApp, "ID", strName);
            CReplyBuilder::SetAttr(pApp, "Help", strHelp);
            pApp->Release();
        }
        if (pSite != NULL)
            pSite->Release();
    }
    pData->Release();

    std::string text;
    if (!ovkXmlGetText(xml.Doc(), text))
        return CString();
    // The reply carries no declaration.
    if (text.compare(0, 5, "<?xml") == 0)
    {
        size_t nEnd = text.find("?>");
        // Cuts up to and including "?>"; if that end is not found, the whole text is dropped. The
        // line breaks after the declaration go next, so the reply starts with its root element.
        text.erase(0, nEnd == std::string::npos ? text.size() : nEnd + 2);
        while (!text.empty() && (text[0] == '\r' || text[0] == '\n'))
            text.erase(0, 1);
    }
    return CString(text.c_str(), (int)text.size());
}
