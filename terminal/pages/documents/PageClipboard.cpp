/*
 * Puts one pane record on the clipboard and reads it back, under a format registered by name. The
 * record becomes the XML of a "Page" element, and that text is stored in a global memory block as
 * an MFC archived string. Pasting goes the other way, but checks the string's length prefix
 * against the block before an archive reads it. In both directions a CClipboardSession holds the
 * clipboard open until the method returns.
 */
#include "PageClipboard.h"

#include "ElementXml.h"
#include "LayoutFile.h"
#include "PaneRecord.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovCommon.h"

#include <afxarch.h>
#include <afxfile.h>

namespace {

// Opens the clipboard for the owner for the life of the object.
class CClipboardSession
{
public:
    explicit CClipboardSession(CWnd* pOwner)
        : m_bOpen(::OpenClipboard(pOwner != NULL ? pOwner->GetSafeHwnd() : NULL))
    {
    }
    ~CClipboardSession()
    {
        if (m_bOpen)
            ::CloseClipboard();
    }
    BOOL IsOpen() const { return m_bOpen; }

private:
    BOOL m_bOpen;
};

// The "Page" element's text with the record written into it; throws on failure.
CString WritePaneXml(CPaneRecord& record)
{
    CString strXml;
    // Throwing lets this failure end in CopyPane's one handler, together with the archive's own
    // exceptions.
    if (!WriteElementXml("Page", [&](IPropNode* pNode) { return record.Save(pNode, PANE_CLIPBOARD_VERSION); }, strXml))
        AfxThrowMemoryException();
    return strXml;
}

// Reads the text into the record; FALSE (record left to the caller) when it does not read.
BOOL ReadPaneXml(const CString& strXml, CPaneRecord& record)
{
    CXmlDoc doc;
    return doc.LoadXml(strXml) &&
           ReadRootElement(doc, "Page", [&](IPropNode* pNode) { return record.Load(pNode, PANE_CLIPBOARD_VERSION); });
}

// The archived string of the block, after checking its length against the block.
BOOL ReadBlockString(HGLOBAL hData, CString& strText)
{
    const SIZE_T nBlock = ::GlobalSize(hData);
    const BYTE* pData = static_cast<const BYTE*>(::GlobalLock(hData));
    if (pData == NULL)
        return FALSE;
    const SIZE_T nNeeded = CPageClipboard::GetArchivedStringSize(pData, nBlock);
    ::GlobalUnlock(hData);
    if (nNeeded == 0)
        return FALSE;
    BOOL bOk = FALSE;
    CSharedFile file;
    try
    {
        file.SetHandle(hData, FALSE);
        CArchive ar(&file, CArchive::load, 4096);
        ar >> strText;
        ar.Close();
        bOk = TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    // The clipboard still owns the block. Detach takes it away from the file object, whose
    // destructor would otherwise free it, and runs after a caught exception too.
    file.Detach();
    return bOk;
}

} // namespace

UINT CPageClipboard::GetFormat()
{
    // Registering the same name gives the same number throughout the session, so one call is
    // enough. Zero means that it failed, which IsAvailable checks.
    static const UINT s_nFormat = ::RegisterClipboardFormatA(PANE_CLIPBOARD_FORMAT);
    return s_nFormat;
}

// Returns the bytes taken by prefix and text, or 0 when the block cannot hold them. A first byte
// below 0xFF is the length itself: 5 needs 6 bytes. After 0xFF comes a 16-bit length, so FF 2C 01
// means 300 characters and 303 bytes. If that word is 0xFFFF, a 32-bit length follows.
SIZE_T CPageClipboard::GetArchivedStringSize(const BYTE* pData, SIZE_T nSize)
{
    if (pData == NULL || nSize < 1)
        return 0;
    SIZE_T nPrefix = 1;
    ULONGLONG nLength = pData[0];
    if (nLength == 0xFF)
    {
        if (nSize < 3)
            return 0;
        nPrefix = 3;
        nLength = (WORD)(pData[1] | (pData[2] << 8));
        if (nLength == 0xFFFE)
            return 0; // a wide string is not what this block holds
        if (nLength == 0xFFFF)
        {
            if (nSize < 7)
                return 0;
            nPrefix = 7;
            nLength = (DWORD)pData[3] | ((DWORD)pData[4] << 8) | ((DWORD)pData[5] << 16) | ((DWORD)pData[6] << 24);
            if (nLength == 0xFFFFFFFF)
                return 0;
        }
    }
    // The checks above ensure nSize is at least nPrefix, so the subtraction cannot wrap, whereas
    // adding a huge length to the prefix could.
    if (nLength > nSize - nPrefix)
        return 0;
    return nPrefix + (SIZE_T)nLength;
}

BOOL CPageClipboard::IsAvailable() const
{
    const UINT nFormat = GetFormat();
    return nFormat != 0 && ::IsClipboardFormatAvailable(nFormat);
}

BOOL CPageClipboard::CopyPane(CPaneRecord* pRecord, CWnd* pOwner)
{
    CClipboardSession clipboard(pOwner);
    if (!clipboard.IsOpen())
    {
        ovSetErrCode(OVK_ERR_CLIPBOARD);
        return FALSE;
    }
    ::EmptyClipboard();
    HGLOBAL hData = NULL;
    // The old contents are already gone, so a failure from here on leaves the clipboard empty.
    try
    {
        if (pRecord == NULL)
            AfxThrowInvalidArgException();
        CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar << WritePaneXml(*pRecord);
            // Close flushes the archive's buffer into the file; the memory may be detached only
            // after that.
            ar.Close();
        }
        hData = file.Detach();
    }
    catch (CException* e)
    {
        e->Delete();
        ovSetErrCode(OVK_ERR_MEMORY_DATA);
        return FALSE;
    }
    if (hData == NULL || ::SetClipboardData(GetFormat(), hData) == NULL)
    {
        // The system owns the block only once SetClipboardData has succeeded; until then it must
        // be freed here.
        if (hData != NULL)
            ::GlobalFree(hData);
        ovSetErrCode(OVK_ERR_CLIPBOARD);
        return FALSE;
    }
    return TRUE;
}

BOOL CPageClipboard::PastePane(CPaneRecord* pRecord, CWnd* pOwner)
{
    if (!IsAvailable())
        return FALSE;
    const UINT nFormat = GetFormat();
    CClipboardSession clipboard(pOwner);
    if (!clipboard.IsOpen())
        return FALSE;
    HGLOBAL hData = ::GetClipboardData(nFormat);
    if (hData == NULL)
    {
        ovSetErrCode(OVK_ERR_CLIPBOARD);
        return FALSE;
    }
    CString strXml;
    BOOL bOk = pRecord != NULL && ReadBlockString(hData, strXml);
    if (bOk)
    {
        // A cell that does not read whole leaves the target as it was.
        CPaneRecord trial;
        bOk = ReadPaneXml(strXml, trial) && ReadPaneXml(strXml, *pRecord);
    }
    if (!bOk)
    {
        // A block that could not be read is removed, so that it is not offered for pasting again.
        // A NULL pRecord ends here as well.
        ovSetErrCode(OVK_ERR_MEMORY_DATA);
        ::EmptyClipboard();
    }
    return bOk;
}
