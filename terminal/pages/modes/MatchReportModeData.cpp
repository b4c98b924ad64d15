/*
 * Keeps the display type, title flag, speed, accounts and display types of one pane mode beside
 * the base class's fonts. The two lists are handed in and out as copies, so callers never share
 * arrays with the object. Load accepts nodes that lack these keys and falls back to the
 * constructor's values or to empty lists.
 */
#include "MatchReportModeData.h"

IMPLEMENT_DYNCREATE(CMatchReportModeData, CModeData)

CMatchReportModeData::CMatchReportModeData() : m_nShowType(0), m_nShowTitle(1), m_nSpeed(2)
{
}

void CMatchReportModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CMatchReportModeData* p = dynamic_cast<const CMatchReportModeData*>(&src);
    if (p == NULL)
        return;
    m_nShowType = p->m_nShowType;
    m_nShowTitle = p->m_nShowTitle;
    m_arrAccounts.Copy(p->m_arrAccounts);
    m_nSpeed = p->m_nSpeed;
    m_arrDisType.Copy(p->m_arrDisType);
}

BOOL CMatchReportModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        io.PutInt("ShowType", m_nShowType);
        io.PutInt("ShowTitle", m_nShowTitle);
        io.PutStringArray("Accounts", m_arrAccounts);
        io.PutInt("Speed", m_nSpeed);
        io.PutUIntArray("DisType", m_arrDisType);
    });
}

BOOL CMatchReportModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetIntDef("ShowType", m_nShowType, 0);
        io.GetIntDef("ShowTitle", m_nShowTitle, 1);
        io.GetStringArrayOrEmpty("Accounts", m_arrAccounts);
        io.GetIntDef("Speed", m_nSpeed, 2);
        io.GetUIntArrayOrEmpty("DisType", m_arrDisType);
    });
}

// Replaces the content of pOut with the display types. An empty list is first filled with 1 and 2
// in the object itself, which is why this getter is not const: a later Save writes those two
// values.
BOOL CMatchReportModeData::GetDisTypes(CUIntArray* pOut)
{
    if (pOut == NULL)
        return FALSE;
    pOut->RemoveAll();
    if (m_arrDisType.GetSize() == 0)
    {
        m_arrDisType.Add(1);
        m_arrDisType.Add(2);
    }
    pOut->Copy(m_arrDisType);
    return TRUE;
}

BOOL CMatchReportModeData::SetDisTypes(const CUIntArray* pTypes)
{
    if (pTypes == NULL)
        return FALSE;
    // An empty array is accepted, but the next GetDisTypes turns it into 1 and 2 again.
    m_arrDisType.Copy(*pTypes);
    return TRUE;
}

BOOL CMatchReportModeData::GetAccounts(CStringArray* pOut) const
{
    if (pOut == NULL)
        return FALSE;
    pOut->Copy(m_arrAccounts);
    return TRUE;
}

BOOL CMatchReportModeData::SetAccounts(const CStringArray* pAccounts)
{
    if (pAccounts == NULL)
        return FALSE;
    m_arrAccounts.Copy(*pAccounts);
    return TRUE;
}
