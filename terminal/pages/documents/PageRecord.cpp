/*
 * Holds one page as a size, a few settings and up to PAGE_MAX_PANES panes that it owns, and moves
 * the page to and from a "Page" XML element or a file. Saving fills the element with parameters,
 * symbol lists, title sets and panes, and adds a checksum last. Loading runs from the file through
 * Load to ReadElement, which fills a separate record that Load takes over once the read has
 * succeeded. Failures in the element code are thrown as a long. A slot below m_nPaneCount may be
 * null, so the methods test it before reading the pane.
 */
#include "PageRecord.h"

#include "AppContext.h"
#include "ElementXml.h"
#include "PropChild.h"
#include "PropIO.h"
#include "QuoteDataMgr.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovkXml.h"
#include "ovTitle.h"
#include "ovUI.h"

#include <algorithm>
#include <new>

namespace {

COVTitleMgr* TitleMgr()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetTitleMgr() : NULL;
}

// The user's field-title set of the cell's active mode; null for none or a system set.
COVTitle* UserTitleOf(const CPaneRecord* pPane)
{
    CModeData* pData = pPane != NULL ? pPane->GetActiveModeData() : NULL;
    COVTitleMgr* pTitles = TitleMgr();
    CString strID;
    if (pData == NULL || pTitles == NULL || !pData->QueryTitleListID(strID))
        return NULL;
    // The title comes with a reference. A user set passes it on, and the caller has to release it;
    // a system set is released here because the caller then gets null.
    COVTitle* pTitle = pTitles->GetTitle(strID);
    if (pTitle != NULL && pTitle->IsSystemTitle())
    {
        pTitle->Release();
        pTitle = NULL;
    }
    return pTitle;
}

} // namespace

// XORs the bytes after the first '>' into a 32-bit sum, moving one byte position to the left for
// each byte counted and starting again after four. Tabs, line ends, spaces and quotes are skipped
// and do not advance the position, so reformatted XML gives the same sum. For "AB" after the '>',
// 0x41 lands in the low byte and 0x42 in the next: 0x4241, returned as "4241". Null text, or text
// without a '>', gives an empty string.
CString ComputePageChecksum(LPCTSTR pszXml)
{
    const char* p = pszXml != NULL ? strchr(pszXml, '>') : NULL;
    if (p == NULL)
        return CString();
    UINT32 nSum = 0;
    int nPos = 0;
    for (++p; *p != '\0'; ++p)
    {
        const char ch = *p;
        if (ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ' || ch == '"' || ch == '\'')
            continue;
        // The byte is sign-extended before the shift, so one of 0x80 or more flips the higher
        // bytes too: 0xA4 at position 0 contributes 0xFFFFFFA4. An unsigned cast would change the
        // sums of pages that hold such bytes.
        const INT32 nByte = (signed char)ch;
        nSum ^= (UINT32)nByte << (8 * nPos);
        nPos = (nPos + 1) % 4;
    }
    CString str;
    // Four digits is the minimum width; a sum above 0xFFFF prints up to eight.
    str.Format("%04x", nSum);
    return str;
}

// ---------------------------------------------------------------------------------------------
// Construction and copies

CPageRecord::CPageRecord()
    : m_cx(0), m_cy(0), m_nSystem(0), m_nPaneCount(0), m_nActive(0), m_nLocked(0), m_nZoom(0), m_nInherit(0)
{
    for (int i = 0; i < PAGE_MAX_PANES; ++i)
        m_pPanes[i] = NULL;
}

// The default constructor runs first and nulls the slots, so the destructor can run on them if
// copying a pane throws. A failed allocation leaves a null slot inside the copied count.
CPageRecord::CPageRecord(const CPageRecord& src) : CPageRecord()
{
    CopyFields(src);
    for (int i = 0; i < src.m_nPaneCount && i < PAGE_MAX_PANES; ++i)
        if (src.m_pPanes[i] != NULL)
            m_pPanes[i] = new (std::nothrow) CPaneRecord(*src.m_pPanes[i]);
}

// Panes already present take over the source's values in place, so their addresses stay valid;
// slots the source does not fill are deleted and nulled.
CPageRecord& CPageRecord::operator=(const CPageRecord& src)
{
    if (this == &src)
        return *this;
    CopyFields(src);
    for (int i = 0; i < PAGE_MAX_PANES; ++i)
    {
        const CPaneRecord* pFrom = i < src.m_nPaneCount ? src.m_pPanes[i] : NULL;
        if (pFrom == NULL)
        {
            delete m_pPanes[i];
            m_pPanes[i] = NULL;
        }
        else if (m_pPanes[i] != NULL)
            *m_pPanes[i] = *pFrom;
        else
            m_pPanes[i] = new (std::nothrow) CPaneRecord(*pFrom);
    }
    return *this;
}

CPageRecord::~CPageRecord()
{
    RemoveAllPanes();
}

void CPageRecord::CopyFields(const CPageRecord& src)
{
    m_cx = src.m_cx;
    m_cy = src.m_cy;
    m_nSystem = src.m_nSystem;
    m_nPaneCount = src.m_nPaneCount;
    m_nActive = src.m_nActive;
    m_nLocked = src.m_nLocked;
    m_nZoom = src.m_nZoom;
    m_nInherit = src.m_nInherit;
}

// ---------------------------------------------------------------------------------------------
// Cells

void CPageRecord::RemoveAllPanes()
{
    // Goes through the full array and not just m_nPaneCount, because InitFromArea stores its panes
    // before it raises the count.
    for (int i = 0; i < PAGE_MAX_PANES; ++i)
    {
        delete m_pPanes[i];
        m_pPanes[i] = NULL;
    }
    m_nPaneCount = 0;
}

void CPageRecord::InitFromArea(const CArea& area)
{
    RemoveAllPanes();
    m_cx = area.m_cx;
    m_cy = area.m_cy;
    // The area's count is forced into 0 to PAGE_MAX_PANES, which bounds the writes to m_pPanes
    // below.
    const int nCount = std::max(0, std::min(area.m_nCount, (int)PAGE_MAX_PANES));
    for (int i = 0; i < nCount; ++i)
    {
        m_pPanes[i] = new CPaneRecord;
        m_pPanes[i]->m_rect = area.m_rcCell[i];
    }
    m_nPaneCount = nCount;
}

void CPageRecord::ClearInitFlags()
{
    for (int i = 0; i < m_nPaneCount; ++i)
        if (m_pPanes[i] != NULL)
            m_pPanes[i]->ClearInitFlags();
}

// On TRUE the page owns the pane and will delete it; on FALSE (null pane or full page) it stays
// with the caller. A position outside 0 to m_nPaneCount appends.
BOOL CPageRecord::AddPane(int nPos, CPaneRecord* pPane)
{
    if (pPane == NULL || m_nPaneCount >= PAGE_MAX_PANES)
        return FALSE;
    if (nPos < 0 || nPos > m_nPaneCount)
        nPos = m_nPaneCount;
    // Runs from the end so that no pointer is overwritten before it has moved: with three panes
    // and position 1, slot 2 goes to 3, then 1 to 2.
    for (int i = m_nPaneCount; i > nPos; --i)
        m_pPanes[i] = m_pPanes[i - 1];
    m_pPanes[nPos] = pPane;
    ++m_nPaneCount;
    return TRUE;
}

BOOL CPageRecord::HasPane(const CPaneRecord* pPane) const
{
    for (int i = 0; i < m_nPaneCount && i < PAGE_MAX_PANES; ++i)
        if (pPane != NULL && m_pPanes[i] == pPane)
            return TRUE;
    return FALSE;
}

// Deletes the pane and closes the gap, so later panes move down by one and indexes held elsewhere
// no longer match.
void CPageRecord::RemovePane(int nPos)
{
    if (nPos < 0 || nPos >= m_nPaneCount)
        return;
    delete m_pPanes[nPos];
    for (int i = nPos; i < m_nPaneCount - 1; ++i)
        m_pPanes[i] = m_pPanes[i + 1];
    // After the shift the last slot repeats its neighbour's pointer; without the null the same
    // pane would be deleted twice.
    m_pPanes[m_nPaneCount - 1] = NULL;
    --m_nPaneCount;
    if (m_nActive >= m_nPaneCount)
        m_nActive = 0;
}

// True for no panes, or for one that is null or in mode 0.
BOOL CPageRecord::IsSingleEmpty() const
{
    return m_nPaneCount < 2 && (m_nPaneCount == 0 || m_pPanes[0] == NULL || m_pPanes[0]->m_nMode == 0);
}

// Gives the lowest group number that no pane uses, so with groups 0 and 2 taken the answer is 1.
// PANE_SYNC_NONE means that none is free.
int CPageRecord::FindFreeSyncID() const
{
    for (int g = 0; g < PANE_SYNC_GROUPS; ++g)
    {
        BOOL bUsed = FALSE;
        for (int i = 0; i < m_nPaneCount && !bUsed; ++i)
            bUsed = m_pPanes[i] != NULL && m_pPanes[i]->m_nSyncID == g;
        if (!bUsed)
            return g;
    }
    return PANE_SYNC_NONE;
}

// Counts the panes in each group, then takes a pane out of a group where it is alone. With IDs 0,
// 0 and 1, the third pane becomes PANE_SYNC_NONE. The range tests keep the ID within nUsers.
void CPageRecord::ClearLoneSyncIDs()
{
    int nUsers[PANE_SYNC_GROUPS] = {0};
    for (int i = 0; i < m_nPaneCount; ++i)
        if (m_pPanes[i] != NULL && m_pPanes[i]->m_nSyncID >= 0 && m_pPanes[i]->m_nSyncID < PANE_SYNC_GROUPS)
            ++nUsers[m_pPanes[i]->m_nSyncID];
    for (int i = 0; i < m_nPaneCount; ++i)
    {
        CPaneRecord* p = m_pPanes[i];
        if (p != NULL && p->m_nSyncID >= 0 && p->m_nSyncID < PANE_SYNC_GROUPS && nUsers[p->m_nSyncID] < 2)
            p->m_nSyncID = PANE_SYNC_NONE;
    }
}

// ---------------------------------------------------------------------------------------------
// The "Page" element

BOOL CPageRecord::Save(IPropNode* pPage)
{
    // Throws on failure instead of returning FALSE, and may leave the element partly filled.
    if (pPage == NULL)
        ThrowPageError();
    CPropIO page(pPage);
    page.PutInt("Version", PAGE_VERSION);
    {
        CPropChild param(pPage, "Param");
        CPropIO io(param.Required());
        io.PutSize("Size", CSize(m_cx, m_cy));
        io.PutInt("System", m_nSystem);
        io.PutInt("Lock", m_nLocked);
        io.PutInt("Active", m_nActive);
        io.PutInt("PaneNo", m_nPaneCount);
        io.PutInt("Zoom", m_nZoom);
        io.PutInt("Inherit", m_nInherit);
    }
    for (int i = 0; i < m_nPaneCount; ++i)
    {
        CPropChild list(pPage, "SymbolList", i);
        CPropIO io(list.Required());
        CModeData* pData = m_pPanes[i] != NULL ? m_pPanes[i]->GetActiveModeData() : NULL;
        CSymbolListRef* pRef = pData != NULL ? pData->GetWatchList() : NULL;
        if (pRef != NULL)
        {
            // Brings the list up to date from the mode data first, as FormatEx then writes what
            // the list holds.
            pData->SyncWatchList(*pRef);
            const CString strText = pRef->FormatEx();
            if (!strText.IsEmpty())
                io.PutString("ListID", strText);
        }
    }
    for (int i = 0; i < m_nPaneCount; ++i)
    {
        CPropChild titles(pPage, "TitleList", i);
        titles.Required();
        COVTitle* pTitle = UserTitleOf(m_pPanes[i]);
        if (pTitle == NULL)
            continue;
        CPropIO io(titles.Get());
        try
        {
            io.PutString("ID", pTitle->GetID());
            io.PutString("Name", pTitle->GetName());
            io.PutInt("CycleTime", pTitle->GetCycleTime());
            io.PutString("Value", pTitle->GetFieldList());
        }
        catch (long)
        {
            // The reference has to be given back before the exception goes on, as nothing further
            // up knows about this title.
            pTitle->Release();
            throw;
        }
        pTitle->Release();
    }
    for (int i = 0; i < m_nPaneCount; ++i)
    {
        // A missing pane ends the save, because Load requires a "Pane" child for each index below
        // "PaneNo".
        if (m_pPanes[i] == NULL)
            ThrowPageError();
        CPropChild pane(pPage, "Pane", i);
        m_pPanes[i]->Save(pane.Required(), PAGE_VERSION);
    }
    CString strXml;
    if (!pPage->GetXml(strXml))
        ThrowPageError();
    // Has to come last, as the sum covers the children written above. If the XML opens with the
    // page's own start tag, the new attribute lies before the first '>' and does not alter the
    // sum.
    page.PutString("CheckSum", ComputePageChecksum(strXml));
    return TRUE;
}

// System pages pass, as does a page when the application's sanity setting is 0; without an
// application context the comparison is still made. A missing or empty stored sum fails. m_nSystem
// must be set beforehand, which is why ReadElement calls this after "Param".
BOOL CPageRecord::VerifyChecksum(IPropNode* pPage)
{
    if (m_nSystem)
        return TRUE;
    IAppContext* pApp = GetAppContext();
    if (pApp != NULL && pApp->GetCheckSanity() == 0)
        return TRUE;
    CString strXml, strStored;
    if (pPage == NULL || !pPage->GetXml(strXml) || !pPage->GetAttrString("CheckSum", strStored) ||
        strStored.IsEmpty())
        return FALSE;
    return ComputePageChecksum(strXml) == strStored;
}

BOOL CPageRecord::Load(IPropNode* pPage, BOOL bAsSystemPage)
{
    // Read into a record of its own: a failure leaves this one as it was.
    CPageRecord loaded;
    loaded.ReadElement(pPage, bAsSystemPage);
    RemoveAllPanes();
    CopyFields(loaded);
    for (int i = 0; i < PAGE_MAX_PANES; ++i)
    {
        m_pPanes[i] = loaded.m_pPanes[i];
        // Ownership moves with the pointer; left in place, the destructor of the temporary record
        // would delete the panes just taken over.
        loaded.m_pPanes[i] = NULL;
    }
    loaded.m_nPaneCount = 0;
    return TRUE;
}

// Fills this record directly and throws halfway on bad input, so Load calls it on a temporary
// record.
void CPageRecord::ReadElement(IPropNode* pPage, BOOL bAsSystemPage)
{
    if (pPage == NULL)
        ThrowPageError();
    CPropIO page(pPage);
    int nVersion = 0;
    page.GetInt("Version", nVersion);
    if (nVersion < PAGE_MIN_VERSION || nVersion > PAGE_VERSION)
        ThrowPageError();
    RemoveAllPanes();
    int nCount = 0;
    {
        CPropChild param(pPage, "Param");
        CPropIO io(param.Required());
        CSize size;
        io.GetSize("Size", size);
        m_cx = size.cx;
        m_cy = size.cy;
        io.GetInt("System", m_nSystem);
        io.GetInt("Lock", m_nLocked);
        io.GetInt("Active", m_nActive);
        io.GetInt("PaneNo", nCount);
        io.GetIntDef("Zoom", m_nZoom, 0);
        io.GetIntDef("Inherit", m_nInherit, 0);
    }
    // Checked before the loops, since nCount indexes m_pPanes below.
    if (m_cx < 1 || m_cy < 1 || nCount < 1 || nCount > PAGE_MAX_PANES)
        ThrowPageError();
    if (bAsSystemPage)
    {
        m_nSystem = 1;
        m_nLocked = 0;
    }
    // Older page versions are accepted without a checksum.
    if (nVersion >= 103 && !VerifyChecksum(pPage))
        ThrowPageError();

    // The lists and title sets first: the settings look them up as they load.
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    for (int i = 0; i < nCount; ++i)
    {
        CPropChild list(pPage, "SymbolList", i);
        CString strText;
        if (list.Get() == NULL || !list.Get()->GetAttrStringDef("ListID", strText, "") || strText.IsEmpty())
            continue;
        CSymbolListRef ref;
        // Text that does not parse is passed over and does not fail the page. Lists registered
        // here stay with the manager if a later pane fails.
        if (ref.ParseEx(strText) && pMgr != NULL)
            pMgr->AddSymbolList(&ref);
    }
    COVTitleMgr* pTitles = TitleMgr();
    for (int i = 0; i < nCount; ++i)
    {
        CPropChild titles(pPage, "TitleList", i);
        if (titles.Get() == NULL)
            continue;
        CString strID, strName, strValue;
        int nCycle = 10;
        titles.Get()->GetAttrStringDef("ID", strID, "");
        titles.Get()->GetAttrStringDef("Name", strName, "");
        titles.Get()->GetAttrStringDef("Value", strValue, "");
        titles.Get()->GetAttrIntDef("CycleTime", nCycle, 10);
        if ((!strID.IsEmpty() || !strName.IsEmpty() || !strValue.IsEmpty()) && pTitles != NULL)
            pTitles->AddNewTitle(strID, strName, nCycle, strValue);
    }

    for (int i = 0; i < nCount; ++i)
    {
        CPropChild pane(pPage, "Pane", i);
        CPaneRecord* pRecord = new (std::nothrow) CPaneRecord;
        if (pRecord == NULL)
            ThrowPageError();
        try
        {
            pRecord->Load(pane.Required(), nVersion);
        }
        catch (...)
        {
            // The record is not in m_pPanes yet, so the destructor would not free it.
            delete pRecord;
            throw;
        }
        m_pPanes[i] = pRecord;
        // The count grows with the panes read, so after a throw it still matches the filled slots.
        m_nPaneCount = i + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Page files

BOOL CPageRecord::SaveFile(LPCTSTR pszPath)
{
    CString strXml;
    // The whole XML is built in memory first, so a failed Save leaves an existing file untouched.
    if (pszPath == NULL || !WriteElementXml("Page", [&](IPropNode* pPage) { return Save(pPage); }, strXml))
        return FALSE;
    const CString strText = kBig5Declaration + strXml;
    return ovkSaveFileSafe(pszPath, (LPCTSTR)strText, (size_t)strText.GetLength()) == 1;
}

BOOL CPageRecord::LoadFile(LPCTSTR pszPath, BOOL bAsSystemPage)
{
    CXmlDoc doc;
    if (pszPath == NULL || !doc.LoadFile(pszPath))
        return FALSE;
    return ReadRootElement(doc, "Page", [&](IPropNode* pPage) { return Load(pPage, bAsSystemPage); });
}
