/*
 * Keeps the system parameters and moves them between memory and SysParam.xml in a folder. Load
 * remembers the folder, and Reload and Save fail until it has been set. Read replaces only the
 * values whose attributes are present and usable, while FormatText builds the whole file text for
 * Write. Save announces the change after writing; a change of fonts has its own message, sent
 * separately.
 */
#include "SysParam.h"

#include "FontMgr.h"
#include "XmlDoc.h"

#include <OVSProxyApi.h>
#include <ovkXml.h>

#include <stdlib.h>

namespace {

// A 16-bit signed integer attribute; FALSE (nothing stored) when absent or not such a number.
BOOL ReadShortAttr(IXMLDOMNode* pNode, LPCTSTR pszName, int& nOut)
{
    CString strValue;
    if (!XmlGetAttrString(pNode, pszName, strValue))
        return FALSE;
    strValue.Trim();
    // Blank text must be refused here, because strtol would give 0 for it and end on the
    // terminator like a good number.
    if (strValue.IsEmpty())
        return FALSE;
    char* pEnd = NULL;
    long lValue = strtol(strValue, &pEnd, 10);
    // The whole text has to be used up, so "12x" fails. A number too large for long is clamped by
    // strtol and then falls to the range check.
    if (pEnd == NULL || *pEnd != 0 || lValue < -32768 || lValue > 32767)
        return FALSE;
    nOut = (int)lValue;
    return TRUE;
}

const int kAppMsgSysParamChanged = 12;
const int kAppMsgFontsChanged = 23;

} // namespace

CSysParam::CSysParam()
    : m_nInvalidIDType(1), m_bCustom0(TRUE), m_bCustom1(TRUE), m_nDefaultFont(0), m_bAutoSavePage(FALSE)
{
}

BOOL CSysParam::Load(LPCTSTR pszFolder)
{
    m_strFolder = pszFolder;
    // Set before reading, so a missing file or attribute leaves a usable size instead of the
    // constructor's 0.
    m_nDefaultFont = CFontMgr::GetDefaultSize();
    return Read(GetFilePath(m_strFolder));
}

// Attributes absent from the file keep their present values here; they do not go back to defaults.
BOOL CSysParam::Reload()
{
    if (m_strFolder.IsEmpty())
        return FALSE;
    return Read(GetFilePath(m_strFolder));
}

CString CSysParam::GetFilePath(LPCTSTR pszFolder)
{
    return CString(pszFolder) + "\\SysParam.xml";
}

BOOL CSysParam::Read(LPCTSTR pszPath)
{
    if (::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    CXmlDoc doc;
    if (!doc.LoadFile(pszPath) || doc.GetRootName() != "SysParam")
        return FALSE;
    IXMLDOMElement* pRoot = doc.GetRoot();

    int nValue = 0;
    if (ReadShortAttr(pRoot, "InvalidIDType", nValue))
        m_nInvalidIDType = nValue;
    // Only a positive number switches the flag on; 0 and negative numbers switch it off.
    if (ReadShortAttr(pRoot, "Custom0", nValue))
        m_bCustom0 = nValue > 0;
    if (ReadShortAttr(pRoot, "Custom1", nValue))
        m_bCustom1 = nValue > 0;
    CString strValue;
    if (XmlGetAttrString(pRoot, "CustomPage0", strValue))
        m_strCustomPage0 = strValue;
    if (XmlGetAttrString(pRoot, "CustomPage1", strValue))
        m_strCustomPage1 = strValue;
    if (ReadShortAttr(pRoot, "DefaultFont", nValue))
    {
        // A size outside the limits becomes the default size; it is not moved to the nearest
        // limit.
        if (nValue < CFontMgr::GetMinSize() || nValue > CFontMgr::GetMaxSize())
            nValue = CFontMgr::GetDefaultSize();
        m_nDefaultFont = nValue;
    }
    if (XmlGetAttrString(pRoot, "TextFont", strValue))
        m_strTextFont = strValue;
    if (XmlGetAttrString(pRoot, "DigitFont", strValue))
        m_strDigitFont = strValue;
    // Tested outside the attribute reads, so an absent attribute with no face set yet and an empty
    // attribute both end in the built-in face.
    if (m_strTextFont.IsEmpty())
        m_strTextFont = CFontMgr::GetBuiltInTextFace();
    if (m_strDigitFont.IsEmpty())
        m_strDigitFont = CFontMgr::GetBuiltInDigitFace();
    if (XmlGetAttrString(pRoot, "SymbolColor", strValue))
        m_strSymbolColor = strValue;
    if (XmlGetAttrString(pRoot, "FieldColor", strValue))
        m_strFieldColor = strValue;
    if (ReadShortAttr(pRoot, "AutoSavePage", nValue))
        m_bAutoSavePage = nValue > 0;
    return TRUE;
}

CString CSysParam::FormatText() const
{
    CString str;
    // The casts pass plain pointers through the variable argument list; the escaped temporaries
    // behind them live until Format returns.
    str.Format("<?xml version='1.0' encoding='big5'?>\n"
               "<SysParam InvalidIDType='%d' Custom0='%d' Custom1='%d' CustomPage0='%s' CustomPage1='%s' "
               "DefaultFont='%d' TextFont='%s' DigitFont='%s' SymbolColor='%s' FieldColor='%s' AutoSavePage='%d'/>\n",
               m_nInvalidIDType, m_bCustom0 ? 1 : 0, m_bCustom1 ? 1 : 0, (LPCSTR)XmlEscapeAttr(m_strCustomPage0),
               (LPCSTR)XmlEscapeAttr(m_strCustomPage1), m_nDefaultFont, (LPCSTR)XmlEscapeAttr(m_strTextFont),
               (LPCSTR)XmlEscapeAttr(m_strDigitFont), (LPCSTR)XmlEscapeAttr(m_strSymbolColor),
               (LPCSTR)XmlEscapeAttr(m_strFieldColor), m_bAutoSavePage);
    return str;
}

BOOL CSysParam::Write(LPCTSTR pszPath) const
{
    const CString strText = FormatText();
    return ovkSaveFileSafe(pszPath, (LPCSTR)strText, strText.GetLength()) == 1;
}

BOOL CSysParam::Save()
{
    if (m_strFolder.IsEmpty() || !Write(GetFilePath(m_strFolder)))
        return FALSE;
    // Sent only after the file is written, so whoever reads the file in response finds the new
    // values.
    OVSCall("", -1, kAppMsgSysParamChanged, "");
    return TRUE;
}

void CSysParam::NotifyFontsChanged()
{
    OVSCall("", -1, kAppMsgFontsChanged, "");
}

void CSysParam::GetFonts(CString& strTextFace, CString& strDigitFace) const
{
    strTextFace = m_strTextFont;
    strDigitFace = m_strDigitFont;
}

// The shared instance is created on the first call with the constructor's values; Load has to be
// called on it to bring in the file.
CSysParam& GetSysParam()
{
    static CSysParam param;
    return param;
}
