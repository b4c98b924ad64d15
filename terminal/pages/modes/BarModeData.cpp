/*
 * Copies, saves and loads a title flag and two number arrays on top of the base class's fonts.
 */
#include "BarModeData.h"

IMPLEMENT_DYNCREATE(CBarModeData, CModeData)

CBarModeData::CBarModeData() : m_nShowTitle(1)
{
    // Both arrays start with the single entry 3.
    m_arrBarID.Add(3);
    m_arrSelect.Add(3);
}

void CBarModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CBarModeData* p = dynamic_cast<const CBarModeData*>(&src);
    // A source of another settings class still passes on its fonts and init flag, copied above;
    // its own fields have no counterpart here.
    if (p == NULL)
        return;
    m_nShowTitle = p->m_nShowTitle;
    m_arrBarID.Copy(p->m_arrBarID);
    m_arrSelect.Copy(p->m_arrSelect);
}

BOOL CBarModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        io.PutInt("ShowTitle", m_nShowTitle);
        SaveFonts(io);
        io.PutUIntArray("BarID", m_arrBarID);
        io.PutUIntArray("Select", m_arrSelect);
    });
}

BOOL CBarModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        io.GetInt("ShowTitle", m_nShowTitle);
        LoadFonts(io);
        io.GetUIntArray("BarID", m_arrBarID);
        io.GetUIntArray("Select", m_arrSelect);
    });
}
