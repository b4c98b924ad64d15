/*
 * Holds one indicator entry of a chart: where it is shown, which indicator it is, its values and
 * its label settings. The layout state is a passing condition of the object: assignment,
 * comparison and storage all leave it out.
 */
#include "IndicatorSetting.h"

#include "ChartPanelSetting.h"
#include "PropIO.h"

CIndicatorSetting::CIndicatorSetting()
    : m_nSubChart(0), m_nID{1000, 1001}, m_nParam{6, 12, 2}, m_nLabelShowType(0), m_nY(0),
      m_nLayoutState(KCHART_LAYOUT_NORMAL)
{
}

// Delegates to the default constructor first, because the assignment doesn't set m_nLayoutState
// and the member would otherwise be uninitialised.
CIndicatorSetting::CIndicatorSetting(const CIndicatorSetting& src) : CIndicatorSetting()
{
    *this = src;
}

CIndicatorSetting& CIndicatorSetting::operator=(const CIndicatorSetting& src)
{
    if (&src == this)
        return *this;
    m_nSubChart = src.m_nSubChart;
    m_nID[0] = src.m_nID[0];
    m_nID[1] = src.m_nID[1];
    for (int i = 0; i < 3; ++i)
        m_nParam[i] = src.m_nParam[i];
    m_strParam = src.m_strParam;
    m_nLabelShowType = src.m_nLabelShowType;
    m_nY = src.m_nY;
    return *this;
}

CIndicatorSetting::~CIndicatorSetting()
{
}

// A hidden layout state reports 0 without touching m_nSubChart, so the number is there again when
// the state changes. Save and IsEqual use the stored number, not this result.
int CIndicatorSetting::GetSubChart() const
{
    return m_nLayoutState == KCHART_LAYOUT_HIDDEN ? 0 : m_nSubChart;
}

// An index out of range gives -1 here and in GetParam; the setters ignore it.
int CIndicatorSetting::GetID(int i) const
{
    return i >= 0 && i < 2 ? m_nID[i] : -1;
}

void CIndicatorSetting::SetID(int i, int nValue)
{
    if (i >= 0 && i < 2)
        m_nID[i] = nValue;
}

int CIndicatorSetting::GetParam(int i) const
{
    return i >= 0 && i < 3 ? m_nParam[i] : -1;
}

void CIndicatorSetting::SetParam(int i, int nValue)
{
    if (i >= 0 && i < 3)
        m_nParam[i] = nValue;
}

BOOL CIndicatorSetting::Save(IPropNode* pNode, int /*nVersion*/)
{
    CPropIO io(pNode);
    try
    {
        io.PutInt("SubChart", m_nSubChart);
        io.PutIntList("ID", m_nID, 2);
        io.PutIntList("nParam", m_nParam, 3);
        io.PutString("Param", m_strParam);
        io.PutInt("Y", m_nY);
        io.PutInt("LabelShowType", m_nLabelShowType);
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Fields are read straight into the members, so after FALSE the object may be partly loaded.
BOOL CIndicatorSetting::Load(IPropNode* pNode, int /*nVersion*/)
{
    CPropIO io(pNode);
    try
    {
        io.GetInt("SubChart", m_nSubChart);
        io.GetIntList("ID", m_nID, 2);
        io.GetIntList("nParam", m_nParam, 3);
        io.GetString("Param", m_strParam);
        io.GetInt("Y", m_nY);
        // Unlike the other fields, this one is read with a default, so it becomes 0 where none is
        // stored.
        io.GetIntDef("LabelShowType", m_nLabelShowType, 0);
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CIndicatorSetting::IsEqual(const CIndicatorSetting& o) const
{
    return m_nSubChart == o.m_nSubChart && m_nID[0] == o.m_nID[0] && m_nID[1] == o.m_nID[1] &&
           m_nParam[0] == o.m_nParam[0] && m_nParam[1] == o.m_nParam[1] && m_nParam[2] == o.m_nParam[2] &&
           m_strParam == o.m_strParam && m_nLabelShowType == o.m_nLabelShowType && m_nY == o.m_nY;
}
