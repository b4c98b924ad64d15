/*
 * Holds one pane: its rectangle, active mode and sync group, a settings object for each mode, and
 * its drawn tools. Saving and loading go through the parameters first and then the modes in number
 * order, and failures are thrown through ThrowPageError. The tools exist twice, as one command
 * text with a section per key and as the parsed list of the current key. SetToolDataCommand picks
 * the key, and later changes write the text before the list so that both agree.
 */
#include "PaneRecord.h"

#include "PropChild.h"
#include "PropIO.h"
#include "ToolStore.h"
#include "XmlPropNode.h"

namespace {

// Modes 12 to 14 came after the first page files: a page without them takes the defaults.
BOOL IsLateMode(int nMode)
{
    return nMode >= 12 && nMode <= 14;
}

} // namespace

CPaneRecord::CPaneRecord() : m_rect(0, 0, 0, 0), m_nMode(0), m_nSyncID(PANE_SYNC_NONE), m_nLastTool(0)
{
    // Slot 0 stays null because mode 0 has no settings object; loops over the modes therefore
    // start at 1.
    m_pModes[0] = NULL;
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
        m_pModes[m] = CModeData::CreateForMode(m);
}

// The copy gets its own mode objects and the tool text, but no tool key or parsed list. It needs
// SetToolDataCommand before its tools can be listed.
CPaneRecord::CPaneRecord(const CPaneRecord& src)
    : m_rect(src.m_rect), m_nMode(src.m_nMode), m_nSyncID(src.m_nSyncID),
      m_strToolDataCommand(src.m_strToolDataCommand), m_nLastTool(0)
{
    m_pModes[0] = NULL;
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
    {
        m_pModes[m] = CModeData::CreateForMode(m);
        if (m_pModes[m] != NULL && src.m_pModes[m] != NULL)
            m_pModes[m]->CopyFrom(*src.m_pModes[m]);
    }
}

CPaneRecord& CPaneRecord::operator=(const CPaneRecord& src)
{
    if (this == &src)
        return *this;
    m_rect = src.m_rect;
    m_nMode = src.m_nMode;
    m_nSyncID = src.m_nSyncID;
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
    {
        if (m_pModes[m] == NULL)
            m_pModes[m] = CModeData::CreateForMode(m);
        // Copies into the existing object, so pointers obtained from GetModeData stay valid.
        if (m_pModes[m] != NULL && src.m_pModes[m] != NULL)
            m_pModes[m]->CopyFrom(*src.m_pModes[m]);
    }
    return *this;
}

CPaneRecord::~CPaneRecord()
{
    for (int m = 0; m < PANE_MODE_COUNT; ++m)
        delete m_pModes[m];
}

// Null for mode 0, for a number out of range and for a mode whose object could not be created.
CModeData* CPaneRecord::GetModeData(int nMode) const
{
    return nMode >= 1 && nMode < PANE_MODE_COUNT ? m_pModes[nMode] : NULL;
}

void CPaneRecord::ClearInitFlags()
{
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
        if (m_pModes[m] != NULL)
            m_pModes[m]->SetInit(0);
}

// ---------------------------------------------------------------------------------------------
// The "Pane" element

BOOL CPaneRecord::Save(IPropNode* pPane, int nVersion)
{
    if (pPane == NULL)
        ThrowPageError();
    {
        CPropChild param(pPane, "Param");
        CPropIO io(param.Required());
        io.PutRect("Rect", m_rect);
        io.PutInt("Mode", m_nMode);
        io.PutInt("SyncID", m_nSyncID);
        SaveToolData(io);
    }
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
    {
        // Modes other than the active one are written too, so their settings survive a switch of
        // mode; a missing object fails the save.
        if (m_pModes[m] == NULL)
            ThrowPageError();
        CPropChild mode(pPane, "Mode", m);
        m_pModes[m]->SaveInit(mode.Required(), nVersion);
        if (!m_pModes[m]->Save(mode.Get(), nVersion))
            ThrowPageError();
    }
    return TRUE;
}

// Reads into the record as it goes, so after a throw it is half loaded and should be dropped, as
// CPageRecord::ReadElement does.
BOOL CPaneRecord::Load(IPropNode* pPane, int nVersion)
{
    if (pPane == NULL)
        ThrowPageError();
    {
        CPropChild param(pPane, "Param");
        CPropIO io(param.Required());
        io.GetRect("Rect", m_rect);
        io.GetInt("Mode", m_nMode);
        io.GetInt("SyncID", m_nSyncID);
        LoadToolData(io);
    }
    // An unknown mode number becomes 0, and then no mode is forced to initialised in the loop
    // below.
    if (m_nMode < 0 || m_nMode >= PANE_MODE_COUNT)
        m_nMode = 0;
    // The frame colours its border by the group: a group from a file must name a colour.
    if (m_nSyncID < PANE_SYNC_NONE || m_nSyncID >= PANE_SYNC_GROUPS)
        m_nSyncID = PANE_SYNC_NONE;

    for (int m = 1; m < PANE_MODE_COUNT; ++m)
    {
        CModeData* pData = m_pModes[m];
        if (pData == NULL)
            ThrowPageError();
        CPropChild mode(pPane, "Mode", m);
        if (mode.Get() != NULL)
        {
            // The active mode counts as initialised whatever the file says; the others take the
            // flag from their node. The flag decides below whether the loaded settings are
            // validated.
            if (m == m_nMode)
                pData->SetInit(1);
            else
                pData->LoadInit(mode.Get(), nVersion);
            if (!pData->Load(mode.Get(), nVersion))
                ThrowPageError();
            if (pData->GetInit())
                pData->Validate();
        }
        else if (IsLateMode(m))
        {
            // The default record may itself be the one loading, and then there is nothing to copy
            // from.
            CModeData* pDefault = this != &GetDefaultPaneRecord() ? GetDefaultPaneRecord().GetModeData(m) : NULL;
            if (pDefault != NULL && pDefault->GetInit())
            {
                pData->CopyFrom(*pDefault);
                // The qualified name calls the base class version, even where the mode's own class
                // overrides it.
                pData->CModeData::ApplyDefaults();
            }
            pData->Validate();
            pData->SetInit(1);
        }
        else
        {
            // Modes outside 12 to 14 have to be in the page.
            ThrowPageError();
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Drawn tools

BOOL CPaneRecord::SetToolDataCommand(LPCTSTR pszKey)
{
    // The old list and key go first, so a null key leaves no tools selected. pszKey must not point
    // into m_strToolKey, which is emptied before it is read.
    m_listTool.RemoveAll();
    m_strToolKey.Empty();
    if (pszKey == NULL)
        return TRUE;
    m_strToolKey = pszKey;
    LoadSection(m_strToolKey, m_strToolDataCommand, m_listTool);
    return TRUE;
}

// Rewrites the current key's section inside the command text. The result is built aside, so a
// failure leaves the text as it was; the caller updates m_listTool afterwards.
BOOL CPaneRecord::StoreTools(const CToolList& list)
{
    CString strResult;
    if (!ReplaceSection(m_strToolKey, m_strToolDataCommand, FormatTools(list), strResult))
        return FALSE;
    m_strToolDataCommand = strResult;
    return TRUE;
}

// Refuses a tool that cannot be formatted, one equal to a tool in the list, and one more than
// kMaxToolsPerSection.
BOOL CPaneRecord::AddToolObject(const CToolObject& tool)
{
    if (!CanFormatTool(tool) || m_listTool.GetCount() >= kMaxToolsPerSection)
        return FALSE;
    for (POSITION pos = m_listTool.GetHeadPosition(); pos != NULL;)
    {
        if (m_listTool.GetNext(pos).IsSame(tool))
            return FALSE;
    }
    CToolList list;
    list.AddTail(&m_listTool);
    list.AddTail(tool);
    // The text is stored first; if that fails, the list has not changed either.
    if (!StoreTools(list))
        return FALSE;
    m_listTool.AddTail(tool);
    return TRUE;
}

// Null positions remove the whole list. Otherwise they must ascend, because nNext only moves
// forward: of four tools, {1, 3} removes the second and fourth and returns 2, while {3, 1} removes
// just the fourth. The result is 0 also when the text cannot be stored.
int CPaneRecord::RemoveToolObjects(const int* pPositions, int nCount)
{
    CToolList list;
    int nRemoved = 0;
    int nIndex = 0;
    int nNext = 0;
    for (POSITION pos = m_listTool.GetHeadPosition(); pos != NULL; ++nIndex)
    {
        const CToolObject& item = m_listTool.GetNext(pos);
        BOOL bRemove = pPositions == NULL;
        // Skips positions already passed, such as the second 1 in {1, 1, 2}.
        while (!bRemove && nNext < nCount && pPositions[nNext] < nIndex)
            ++nNext;
        if (!bRemove && nNext < nCount && pPositions[nNext] == nIndex)
        {
            bRemove = TRUE;
            ++nNext;
        }
        if (bRemove)
            ++nRemoved;
        else
            list.AddTail(item);
    }
    if (!StoreTools(list))
        return 0;
    m_listTool.RemoveAll();
    m_listTool.AddTail(&list);
    return nRemoved;
}

void CPaneRecord::SaveToolData(CPropIO& io) const
{
    io.PutString(PANE_PROP_TOOLDATA, m_strToolDataCommand);
}

void CPaneRecord::LoadToolData(CPropIO& io)
{
    io.GetStringDef(PANE_PROP_TOOLDATA, m_strToolDataCommand, "");
    m_listTool.RemoveAll();
    // With a key already chosen, the list is parsed again from the new text; otherwise it waits
    // for SetToolDataCommand.
    if (!m_strToolKey.IsEmpty())
        LoadSection(m_strToolKey, m_strToolDataCommand, m_listTool);
}

// ---------------------------------------------------------------------------------------------
// Active mode

void CPaneRecord::ApplyParam(const CString& strParam)
{
    CModeData* pData = GetActiveModeData();
    if (pData != NULL)
        pData->ApplyParam(strParam);
}

BOOL CPaneRecord::IsActiveSymbolKnown(const CString& strSymbol)
{
    CModeData* pData = GetActiveModeData();
    return pData != NULL ? pData->CanTakeSymbol(strSymbol) : FALSE;
}

BOOL CPaneRecord::TranslateTypedText(CString& /*strText*/, int* pReplaced)
{
    // Text is left as typed, so the number of replacements is 0.
    if (pReplaced != NULL)
        *pReplaced = 0;
    return TRUE;
}

// One shared record, created at the first call. Load takes the late modes from it, so changes made
// to it reach pages loaded afterwards.
CPaneRecord& GetDefaultPaneRecord()
{
    static CPaneRecord record;
    return record;
}
