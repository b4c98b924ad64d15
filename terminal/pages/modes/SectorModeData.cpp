/*
 * Keeps the settings of a sector view: its group, the table, chart and tab switches, the layout,
 * sorting, cycling and a set of shown fields. The constructor and Load draw on the same all-shown
 * table, so a new object and a node without field flags both show every field. Save and Load must
 * use the same key names, and a new field needs a line in CopyFrom as well.
 */
#include "SectorModeData.h"

IMPLEMENT_DYNCREATE(CSectorModeData, CModeData)

namespace {
// The table must have one entry per field: an initializer list that is too short would leave the
// remaining fields hidden, as 0.
const int s_allShown[CSectorModeData::kShowFieldCount] = {1, 1, 1, 1, 1, 1, 1, 1};
} // namespace

CSectorModeData::CSectorModeData()
    : m_nShowTitle(1), m_nShowTable(1), m_nShowChart(1), m_nLayout(2), m_nShowTab(1), m_nType(1),
      m_nSortType(0), m_nCycleMode(0), m_nCycleSec(5), m_nShowHeader(1), m_nShowUpDownSymbol(1),
      m_nShowSuttle(1), m_nShowScrollbar(1), m_nChartRotate(0), m_nChartCycleTime(5)
{
    // Copies as many bytes as m_nShowField holds, so both arrays need the same element type and
    // length.
    memcpy(m_nShowField, s_allShown, sizeof(m_nShowField));
}

void CSectorModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CSectorModeData* p = dynamic_cast<const CSectorModeData*>(&src);
    // The fonts are already taken over at this point; settings of another mode have nothing more
    // to give.
    if (p == NULL)
        return;
    m_nShowTitle = p->m_nShowTitle;
    m_strGroupID = p->m_strGroupID;
    m_nShowTable = p->m_nShowTable;
    m_nShowChart = p->m_nShowChart;
    m_nLayout = p->m_nLayout;
    m_nShowTab = p->m_nShowTab;
    m_nType = p->m_nType;
    m_nSortType = p->m_nSortType;
    m_nCycleMode = p->m_nCycleMode;
    m_nCycleSec = p->m_nCycleSec;
    memcpy(m_nShowField, p->m_nShowField, sizeof(m_nShowField));
    m_nShowHeader = p->m_nShowHeader;
    m_nShowUpDownSymbol = p->m_nShowUpDownSymbol;
    m_nShowSuttle = p->m_nShowSuttle;
    m_nShowScrollbar = p->m_nShowScrollbar;
    m_nChartRotate = p->m_nChartRotate;
    m_nChartCycleTime = p->m_nChartCycleTime;
}

BOOL CSectorModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        io.PutInt("ShowTitle", m_nShowTitle);
        io.PutString("GroupID", m_strGroupID);
        io.PutInt("ShowTable", m_nShowTable);
        io.PutInt("ShowChart", m_nShowChart);
        io.PutInt("ShowTab", m_nShowTab);
        io.PutInt("Layout", m_nLayout);
        io.PutInt("Type", m_nType);
        io.PutInt("SortType", m_nSortType);
        io.PutInt("CycleMode", m_nCycleMode);
        io.PutInt("CycleSec", m_nCycleSec);
        // The flags go out as one list under a single key, so their order in the array is part of
        // the stored format.
        io.PutIntList("ShowField", m_nShowField, kShowFieldCount);
        io.PutInt("ShowHeader", m_nShowHeader);
        io.PutInt("ShowUpDownSymbol", m_nShowUpDownSymbol);
        io.PutInt("ShowSuttle", m_nShowSuttle);
        io.PutInt("ShowScrollbar", m_nShowScrollbar);
        io.PutInt("ChartRotate", m_nChartRotate);
        io.PutInt("ChartCycleTime", m_nChartCycleTime);
    });
}

BOOL CSectorModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetInt("ShowTitle", m_nShowTitle);
        io.GetString("GroupID", m_strGroupID);
        io.GetInt("ShowTable", m_nShowTable);
        // Keys read with a default tolerate nodes that lack them; here such a node shows the
        // chart.
        io.GetIntDef("ShowChart", m_nShowChart, 1);
        io.GetInt("ShowTab", m_nShowTab);
        io.GetInt("Layout", m_nLayout);
        io.GetInt("Type", m_nType);
        io.GetInt("SortType", m_nSortType);
        // The fallback differs from the constructor: a node without CycleMode loads as 1, while a
        // new object starts with 0.
        io.GetIntDef("CycleMode", m_nCycleMode, 1);
        io.GetIntDef("CycleSec", m_nCycleSec, 5);
        io.GetIntListDef("ShowField", m_nShowField, kShowFieldCount, s_allShown);
        io.GetIntDef("ShowHeader", m_nShowHeader, 1);
        io.GetIntDef("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
        io.GetIntDef("ShowSuttle", m_nShowSuttle, 1);
        io.GetIntDef("ShowScrollbar", m_nShowScrollbar, 1);
        io.GetIntDef("ChartRotate", m_nChartRotate, 0);
        io.GetIntDef("ChartCycleTime", m_nChartCycleTime, 5);
    });
}

// Any nonzero flag counts as shown, so {0, 0, 1, 0, 0, 0, 0, 0} gives TRUE and eight zeros give
// FALSE.
BOOL CSectorModeData::HasShownField() const
{
    for (int n : m_nShowField)
        if (n != 0)
            return TRUE;
    return FALSE;
}
