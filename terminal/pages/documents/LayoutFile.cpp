/*
 * Loads, draws and saves page layouts, with a CArea as the form in between. The file and store
 * loaders both parse XML and hand it to ReadLayoutElement, which leaves either a valid area or a
 * cleared one. The draw functions load into a temporary area and paint it only when that worked.
 * Saving goes the other way: page geometry to area, area to text, text to file.
 */
#include "LayoutFile.h"

#include "ElementXml.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "PageStore.h"
#include "UrlMacros.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovCommon.h"
#include "ovRcFile.h"
#include "ovkXml.h"

#include <memory>

namespace {

// The document's "Layout" element read into the area and validated; 35055 otherwise.
BOOL ReadLayoutElement(const CXmlDoc& doc, CArea& area)
{
    const BOOL bOk = ReadRootElement(doc, "Layout", [&](IPropNode* pNode) {
        LoadLayout(area, pNode);
        return IsAreaValid(area);
    });
    if (!bOk)
    {
        // LoadLayout may already have filled the area when IsAreaValid refuses it, so it is
        // cleared for the caller.
        ClearArea(area);
        ovSetErrCode(OVK_ERR_LAYOUT_FORMAT);
    }
    return bOk;
}

// Records the failure of a write: the system's error as a file error when there is one.
void RecordWriteFailure(LPCTSTR pszPath, DWORD dwError)
{
    // No system error was recorded for the failed write, so only the general write code can be
    // set.
    if (dwError == ERROR_SUCCESS)
    {
        ovSetErrCode(OVK_ERR_LAYOUT_WRITE);
        return;
    }
    CFileException ex(CFileException::OsErrorToException((LONG)dwError), (LONG)dwError, pszPath);
    ovSetErrException(&ex);
}

BOOL DrawLoaded(BOOL bLoaded, const CArea& area, CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    if (!bLoaded)
        return FALSE;
    return DrawLayoutThumbnail(area, pDC, CRect(nLeft, nTop, nRight, nBottom));
}

} // namespace

BOOL LoadLayoutFile(LPCTSTR pszPath, CArea& area)
{
    if (pszPath == NULL || *pszPath == '\0')
        return FALSE;
    CWaitCursor wait;
    {
        // Can it be read at all? Its error is the one to show.
        CFile file;
        // The probe file closes at the end of this block, before the document opens the same path
        // itself.
        CFileException ex;
        if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite, &ex))
        {
            ovSetErrException(&ex);
            return FALSE;
        }
    }
    CXmlDoc doc;
    if (!doc.LoadFile(pszPath))
    {
        ovSetErrCode(OVK_ERR_FILE_STRUCTURE);
        return FALSE;
    }
    return ReadLayoutElement(doc, area);
}

BOOL LoadStoreLayout(LPCTSTR pszName, CArea& area)
{
    if (pszName == NULL || *pszName == '\0')
        return FALSE;
    CWaitCursor wait;
    CString strText;
    // An entry without text returns here with the area as it was; text that is no layout goes on
    // and ends with a cleared area.
    if (ReadStoreEntryText(pszName, strText) <= 0)
        return FALSE;
    CXmlDoc doc;
    doc.LoadXml(strText);
    return ReadLayoutElement(doc, area);
}

BOOL DrawLayoutFile(LPCTSTR pszPath, CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    std::unique_ptr<CArea> area(CreatePageArea());
    // DrawLoaded takes the area by reference, so it sees what the load put there whichever
    // argument is evaluated first.
    return DrawLoaded(LoadLayoutFile(pszPath, *area), *area, pDC, nLeft, nTop, nRight, nBottom);
}

BOOL DrawStoreLayout(LPCTSTR pszName, CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    std::unique_ptr<CArea> area(CreatePageArea());
    return DrawLoaded(LoadStoreLayout(pszName, *area), *area, pDC, nLeft, nTop, nRight, nBottom);
}

BOOL FormatLayoutText(const CArea& area, CString& strText)
{
    CString strXml;
    if (!WriteElementXml("Layout", [&](IPropNode* pNode) {
            // SaveLayout reports trouble by throwing, which WriteElementXml turns into FALSE, so
            // the step itself can return TRUE.
            SaveLayout(area, pNode);
            return TRUE;
        }, strXml))
        return FALSE;
    strText = kBig5Declaration + strXml + "\n";
    return TRUE;
}

BOOL SaveLayoutOfPage(const CPageRecord& page, LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == '\0')
        return FALSE;
    CWaitCursor wait;
    std::unique_ptr<CArea> area(CreatePageArea());
    CopyPageGeometry(*area, page);
    CString strText;
    // A geometry no load would accept is not written over a good file.
    if (!IsAreaValid(*area) || !FormatLayoutText(*area, strText))
    {
        ovSetErrCode(OVK_ERR_LAYOUT_WRITE);
        return FALSE;
    }
    ::SetLastError(ERROR_SUCCESS);
    // The last error was reset just before this call, so a code left over from earlier work is not
    // reported as the cause of this failure.
    if (ovkSaveFileSafe(pszPath, (LPCTSTR)strText, (size_t)strText.GetLength()) != 1)
    {
        RecordWriteFailure(pszPath, ::GetLastError());
        return FALSE;
    }
    return TRUE;
}
