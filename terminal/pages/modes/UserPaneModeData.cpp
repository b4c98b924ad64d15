/*
 * Keeps a page address and a scroll flag for one pane mode and moves them between instances and a
 * property node.
 */
#include "UserPaneModeData.h"

IMPLEMENT_DYNCREATE(CUserPaneModeData, CModeData)

namespace {
const char kBlankPage[] = "about:blank";
} // namespace

CUserPaneModeData::CUserPaneModeData() : m_strLinkAddr(kBlankPage), m_nShowScroll(1)
{
}

void CUserPaneModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CUserPaneModeData* p = dynamic_cast<const CUserPaneModeData*>(&src);
    if (p == NULL)
        return;
    m_strLinkAddr = p->m_strLinkAddr;
    m_nShowScroll = p->m_nShowScroll;
}

BOOL CUserPaneModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        io.PutString("LinkAddr", m_strLinkAddr);
        io.PutInt("ShowScroll", m_nShowScroll);
    });
}

BOOL CUserPaneModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        // These fallbacks match the constructor, so a node without the keys gives the same two
        // values as a new object.
        io.GetStringDef("LinkAddr", m_strLinkAddr, kBlankPage);
        io.GetIntDef("ShowScroll", m_nShowScroll, 1);
    });
}
