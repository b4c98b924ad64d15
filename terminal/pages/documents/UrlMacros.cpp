/*
 * Expands bracketed macros in page and link addresses, and turns known folders and servers back
 * into macros. GetAppUrlMacroValues gathers the current values, and the functions ending in With
 * take such a set as a parameter. The two resolvers first find an address, from a document file or
 * from the settings, and then pass it through ExpandUrlMacrosWith.
 */
#include "UrlMacros.h"

#include "ovDoc.h"

#include "AppConfig.h"
#include "AppContext.h"
#include "AppFolders.h"
#include "QuoteDataMgr.h"
#include "LinkDocument.h"
#include "PageLink.h"
#include "SysParam.h"
#include "XmlDoc.h"
#include "ovCommon.h"

#include <afxfile.h>

namespace {

const char kRcFile[] = "[OVK.RCFILE]";

void ReplaceAll(CString& strText, LPCTSTR pszOld, const CString& strNew)
{
    strText.Replace(pszOld, strNew);
}

} // namespace

CUrlMacroValues GetAppUrlMacroValues()
{
    // Without an application context or a quote manager the matching fields stay empty, and their
    // macros then expand to nothing.
    CUrlMacroValues values;
    values.strInstallFolder = GetAppFolders().GetRoot();
    if (IAppContext* pApp = GetAppContext())
        values.strAppName = pApp->GetAppName();
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
    {
        values.strHtmlServer = pQuotes->GetHtmlServer();
        values.strUserId = pQuotes->GetUserID();
    }
    return values;
}

CString ExpandUrlMacrosWith(const CUrlMacroValues& values, LPCTSTR pszText, LPCTSTR pszSymbol)
{
    // Replacement runs in a fixed order over the whole text, so a macro inside an inserted value
    // is expanded too if its own turn is still to come.
    CString strText(pszText);
    ReplaceAll(strText, "[OVK.HTMLSERVER]", values.strHtmlServer);
    ReplaceAll(strText, "[OVK.INSTALLFOLDER]", values.strInstallFolder);
    ReplaceAll(strText, "[OVK.SYSTEMPAGEFOLDER]", values.strInstallFolder + "\\System\\Page");
    // A null symbol leaves "[OVK.SYMBOL]" in the text for a later expansion, while an empty symbol
    // removes it.
    if (pszSymbol != NULL)
        ReplaceAll(strText, "[OVK.SYMBOL]", CString(pszSymbol));
    ReplaceAll(strText, "[OV.APPNAME]", values.strAppName);
    ReplaceAll(strText, "[OV.USERID]", values.strUserId);

    // An address for the outside browser ends before its first "|".
    CPageLink link;
    if (link.Parse(strText) &&
        (link.GetScheme() == CPageLink::SchemeOHttp || link.GetScheme() == CPageLink::SchemeOHttps))
    {
        int nBar = strText.Find('|');
        if (nBar >= 0)
            strText = strText.Left(nBar);
    }
    return strText;
}

CString CollapseUrlMacrosWith(const CUrlMacroValues& values, LPCTSTR pszText)
{
    // The match is case-sensitive. The system page folder has no step of its own and comes back as
    // "[OVK.INSTALLFOLDER]\System\Page".
    CString strText(pszText);
    if (!values.strHtmlServer.IsEmpty())
        strText.Replace(values.strHtmlServer, "[OVK.HTMLSERVER]");
    if (!values.strInstallFolder.IsEmpty())
        strText.Replace(values.strInstallFolder, "[OVK.INSTALLFOLDER]");
    return strText;
}

CString StripRcFilePrefix(LPCTSTR pszText)
{
    CString strText(pszText);
    // The array size counts the closing zero, hence the minus one: 12 characters are compared.
    // "[OVK.RCFILE]\a.xml" gives "a.xml", and text without the prefix gives an empty string.
    if (strText.Left((int)sizeof(kRcFile) - 1) != kRcFile)
        return CString();
    strText.Replace("[OVK.RCFILE]\\", "");
    return strText;
}

BOOL ResolveDocumentAddressWith(const CUrlMacroValues& values, LPCTSTR pszPath, CString& strAddress)
{
    CString strText;
    {
        CFile file;
        CFileException* pError = new CFileException;
        if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite, pError))
        {
            _ovSetErrException(pError, __FILE__, __LINE__);
            pError->Delete();
            return FALSE;
        }
        pError->Delete();
        try
        {
            ULONGLONG nLength = file.GetLength();
            // The limit keeps nLength + 1 within an int for GetBuffer; a larger file ends in the
            // catch block below like any read error.
            if (nLength > 0x7FFFFFF0)
                AfxThrowMemoryException();
            char* pBuffer = strText.GetBuffer((int)nLength + 1);
            UINT nRead = file.Read(pBuffer, (UINT)nLength);
            // Fewer bytes than asked for may arrive, so the text ends at nRead and not at nLength.
            pBuffer[nRead] = 0;
            strText.ReleaseBuffer((int)nRead);
            file.Close();
        }
        catch (CException* e)
        {
            _ovSetErrException(e, __FILE__, __LINE__);
            e->Delete();
            return FALSE;
        }
    }

    CXmlDoc doc;
    if (!doc.LoadXml(strText))
    {
        ovSetErrCode(OVK_ERR_FILE_STRUCTURE);
        return FALSE;
    }
    CString strRoot = doc.GetRootName();
    if (strRoot == "Page")
    {
        // A page file is its own target, so its path becomes the address. A link file gives the
        // address stored inside it.
        strAddress = ExpandUrlMacrosWith(values, CPageLink::Format(CPageLink::SchemePage, pszPath, ""), NULL);
        return TRUE;
    }
    if (strRoot == "Link")
    {
        CString strLink;
        if (!CovDoc::ReadLinkElement(doc.GetRoot(), strLink))
        {
            ovSetErrCode(OVK_ERR_LINK_FORMAT);
            return FALSE;
        }
        strAddress = ExpandUrlMacrosWith(values, strLink, NULL);
        return TRUE;
    }
    ovSetErrCode(OVK_ERR_DOCUMENT_FORMAT);
    return FALSE;
}

CString GetSymbolPageAddressWith(const CUrlMacroValues& values, int nKind, LPCTSTR pszSymbol)
{
    CSysParam& param = GetSysParam();
    // A nonzero kind takes the trend page and zero the TA page. If that setting is empty, the
    // configured URL of type 0 or 1 respectively is used, and if that is missing too the result is
    // an empty string.
    CString strPage = nKind != 0 ? param.GetTrendPage() : param.GetTAPage();
    if (!strPage.IsEmpty())
    {
        CString strAddress;
        strAddress.Format("page://%s?[OVK.SYMBOL]", (LPCTSTR)strPage);
        return ExpandUrlMacrosWith(values, strAddress, pszSymbol);
    }
    CString strUrl;
    if (GetAppConfig().GetUrlByType(nKind != 0 ? 0 : 1, strUrl) && !strUrl.IsEmpty())
        return ExpandUrlMacrosWith(values, strUrl, pszSymbol);
    return CString();
}
