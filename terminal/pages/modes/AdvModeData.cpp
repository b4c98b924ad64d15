/*
 * Holds, checks, copies and stores the settings of one pane mode, on top of the fonts that
 * CModeData keeps. A new object carries ID 0, which lies outside the accepted range, until
 * Validate replaces it.
 */
#include "AdvModeData.h"

IMPLEMENT_DYNCREATE(CAdvModeData, CModeData)

CAdvModeData::CAdvModeData() : m_nShowTitle(1), m_nOverlap(0), m_nAdvID(0), m_nType(2), m_nLineWidth(2)
{
}

void CAdvModeData::Validate()
{
    CModeData::Validate();
    // Subtracting 1 as unsigned tests both ends at once: 1 gives 0 and 12 gives 11, which pass,
    // while 0 wraps to the largest value and fails.
    if ((unsigned)m_nAdvID - 1u >= 12u)
    {
        m_nAdvID = 1;
        m_nType = 1;
    }
}

void CAdvModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CAdvModeData* p = dynamic_cast<const CAdvModeData*>(&src);
    if (p == NULL)
        return;
    m_nShowTitle = p->m_nShowTitle;
    m_nOverlap = p->m_nOverlap;
    m_nAdvID = p->m_nAdvID;
    m_nType = p->m_nType;
    m_nLineWidth = p->m_nLineWidth;
}

BOOL CAdvModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        io.PutInt("ShowTitle", m_nShowTitle);
        SaveFonts(io);
        io.PutInt("AdvID", m_nAdvID);
        io.PutInt("Type", m_nType);
        io.PutInt("Overlap", m_nOverlap);
        io.PutInt("LineWidth", m_nLineWidth);
    });
}

BOOL CAdvModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        io.GetInt("ShowTitle", m_nShowTitle);
        LoadFonts(io);
        io.GetInt("AdvID", m_nAdvID);
        io.GetInt("Type", m_nType);
        io.GetIntDef("Overlap", m_nOverlap, 0);
        io.GetIntDef("LineWidth", m_nLineWidth, 2);
    });
}
