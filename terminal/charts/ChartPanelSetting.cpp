/*
 * Holds the display settings of one chart panel: chart type, coordinate, indicator switches and
 * their parameters. Indexed values go through ReadAt and WriteAt, which check the bounds. Save and
 * Load exchange the settings with a property node under fixed key names. m_nLayoutState is a
 * passing state and no setting: copying, storing and comparing all leave it out. A new setting has
 * to be added to the constructor, operator=, Save, Load and IsEqual alike.
 */
#include "ChartPanelSetting.h"

#include "PropIO.h"

#include <algorithm>
#include <iterator>

namespace {

// An index outside the array yields nOutside, so callers needn't check first.
int ReadAt(const int* p, int nCount, int i, int nOutside)
{
    return i >= 0 && i < nCount ? p[i] : nOutside;
}

// A write outside the array is dropped without notice.
void WriteAt(int* p, int nCount, int i, int nValue)
{
    if (i >= 0 && i < nCount)
        p[i] = nValue;
}

// Taking the arrays by reference puts the length N into the type, so arrays of different lengths
// don't compile.
template <class T, size_t N> bool SameArray(const T (&a)[N], const T (&b)[N])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

} // namespace

// By default the first four of the six averages are shown, with periods 5, 22, 65 and 130; the
// other indicators start switched off.
CChartPanelSetting::CChartPanelSetting()
    : m_nType(KCHART_TYPE_CANDLE), m_nCoord(1), m_nOX{1, 50, 3}, m_nShowMA{1, 1, 1, 1, 0, 0},
      m_nMA{5, 22, 65, 130, 200, 260}, m_nAlligator(0), m_nShowMAChannel(0), m_nMAChannel{10, 3, 3},
      m_nShowBBand(0), m_nBBand{20, 2, 2}, m_nShowSAR(0), m_nSAR{2, 2, 2}, m_nY(0),
      m_nLayoutState(KCHART_LAYOUT_NORMAL)
{
}

// Runs the default constructor first, which sets m_nLayoutState to normal; the assignment then
// copies the rest. A copy of a hidden panel is thus not hidden.
CChartPanelSetting::CChartPanelSetting(const CChartPanelSetting& src) : CChartPanelSetting()
{
    *this = src;
}

CChartPanelSetting& CChartPanelSetting::operator=(const CChartPanelSetting& src)
{
    // Needed for more than speed: std::copy doesn't allow the destination to start inside the
    // source range.
    if (&src == this)
        return *this;
    m_nType = src.m_nType;
    m_nCoord = src.m_nCoord;
    std::copy(std::begin(src.m_nOX), std::end(src.m_nOX), m_nOX);
    std::copy(std::begin(src.m_nShowMA), std::end(src.m_nShowMA), m_nShowMA);
    std::copy(std::begin(src.m_nMA), std::end(src.m_nMA), m_nMA);
    m_nAlligator = src.m_nAlligator;
    m_nShowMAChannel = src.m_nShowMAChannel;
    std::copy(std::begin(src.m_nMAChannel), std::end(src.m_nMAChannel), m_nMAChannel);
    m_nShowBBand = src.m_nShowBBand;
    std::copy(std::begin(src.m_nBBand), std::end(src.m_nBBand), m_nBBand);
    m_nShowSAR = src.m_nShowSAR;
    std::copy(std::begin(src.m_nSAR), std::end(src.m_nSAR), m_nSAR);
    m_nY = src.m_nY;
    m_strCompareSymbol = src.m_strCompareSymbol;
    return *this;
}

CChartPanelSetting::~CChartPanelSetting()
{
}

// A hidden panel reports no type, but m_nType keeps the real one, which shows again once the
// layout state changes.
int CChartPanelSetting::GetType() const
{
    return m_nLayoutState == KCHART_LAYOUT_HIDDEN ? KCHART_TYPE_NONE : m_nType;
}

void CChartPanelSetting::SetType(int nType)
{
    // Values outside the range are ignored and the old type stays. The test relies on
    // KCHART_TYPE_LINE and KCHART_TYPE_NONE being the ends of the type values.
    if (nType >= KCHART_TYPE_LINE && nType <= KCHART_TYPE_NONE)
        m_nType = nType;
}

void CChartPanelSetting::SetCoord(int nCoord)
{
    if (nCoord == 1 || nCoord == 2)
        m_nCoord = nCoord;
}

// The count in each pair below must equal the array's length in the class. With the defaults
// GetMA(0) gives 5, while GetMA(6) is outside and gives -1.
int CChartPanelSetting::GetOX(int i) const { return ReadAt(m_nOX, 3, i, -1); }
void CChartPanelSetting::SetOX(int i, int nValue) { WriteAt(m_nOX, 3, i, nValue); }
// Outside the array the answer is 0, not -1, because a nonzero flag would read as shown.
int CChartPanelSetting::GetShowMA(int i) const { return ReadAt(m_nShowMA, 6, i, 0); }
void CChartPanelSetting::SetShowMA(int i, int nShow) { WriteAt(m_nShowMA, 6, i, nShow); }
int CChartPanelSetting::GetMA(int i) const { return ReadAt(m_nMA, 6, i, -1); }
void CChartPanelSetting::SetMA(int i, int nPeriod) { WriteAt(m_nMA, 6, i, nPeriod); }
int CChartPanelSetting::GetMAChannel(int i) const { return ReadAt(m_nMAChannel, 3, i, -1); }
void CChartPanelSetting::SetMAChannel(int i, int nValue) { WriteAt(m_nMAChannel, 3, i, nValue); }
int CChartPanelSetting::GetBBand(int i) const { return ReadAt(m_nBBand, 3, i, -1); }
void CChartPanelSetting::SetBBand(int i, int nValue) { WriteAt(m_nBBand, 3, i, nValue); }
int CChartPanelSetting::GetSAR(int i) const { return ReadAt(m_nSAR, 3, i, -1); }
void CChartPanelSetting::SetSAR(int i, int nValue) { WriteAt(m_nSAR, 3, i, nValue); }

// Writes m_nType and not GetType(), so a hidden panel is stored with its real type. The node
// version is not used.
BOOL CChartPanelSetting::Save(IPropNode* pNode, int /*nVersion*/)
{
    CPropIO io(pNode);
    try
    {
        io.PutInt("Type", m_nType);
        io.PutIntList("OX", m_nOX, 3);
        io.PutIntList("bMA", m_nShowMA, 6);
        io.PutIntList("MA", m_nMA, 6);
        io.PutInt("Alligator", m_nAlligator);
        // The key is part of the stored format and must keep this spelling here and in Load, or
        // saved values won't be found.
        io.PutInt("bMAChnnel", m_nShowMAChannel);
        io.PutIntList("MAChannel", m_nMAChannel, 3);
        io.PutInt("bBBand", m_nShowBBand);
        io.PutIntList("BBand", m_nBBand, 3);
        io.PutInt("bSAR", m_nShowSAR);
        io.PutIntList("SAR", m_nSAR, 3);
        io.PutInt("Y", m_nY);
        io.PutInt("Coord", m_nCoord);
        io.PutString("CompareSymbol", m_strCompareSymbol);
    }
    catch (CException* e)
    {
        // MFC exceptions are caught by pointer and must be released with Delete(). The caller
        // learns of the failure through FALSE.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CChartPanelSetting::Load(IPropNode* pNode, int /*nVersion*/)
{
    CPropIO io(pNode);
    try
    {
        io.GetInt("Type", m_nType);
        io.GetIntList("OX", m_nOX, 3);
        io.GetIntList("bMA", m_nShowMA, 6);
        io.GetIntList("MA", m_nMA, 6);
        io.GetInt("Alligator", m_nAlligator);
        io.GetInt("bMAChnnel", m_nShowMAChannel);
        io.GetIntList("MAChannel", m_nMAChannel, 3);
        io.GetInt("bBBand", m_nShowBBand);
        io.GetIntList("BBand", m_nBBand, 3);
        io.GetInt("bSAR", m_nShowSAR);
        io.GetIntList("SAR", m_nSAR, 3);
        io.GetInt("Y", m_nY);
        // These two keys are read with a fallback, matching the constructor's coordinate of 1 and
        // an empty symbol.
        io.GetIntDef("Coord", m_nCoord, 1);
        io.GetStringDef("CompareSymbol", m_strCompareSymbol, "");
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Compares the same members that operator= copies, so an assigned object equals its source even if
// the layout states differ. The symbol comparison is case-sensitive.
BOOL CChartPanelSetting::IsEqual(const CChartPanelSetting& o) const
{
    return m_nType == o.m_nType && m_nCoord == o.m_nCoord && SameArray(m_nOX, o.m_nOX) &&
           SameArray(m_nShowMA, o.m_nShowMA) && SameArray(m_nMA, o.m_nMA) && m_nAlligator == o.m_nAlligator &&
           m_nShowMAChannel == o.m_nShowMAChannel && SameArray(m_nMAChannel, o.m_nMAChannel) &&
           m_nShowBBand == o.m_nShowBBand && SameArray(m_nBBand, o.m_nBBand) && m_nShowSAR == o.m_nShowSAR &&
           SameArray(m_nSAR, o.m_nSAR) && m_nY == o.m_nY && m_strCompareSymbol == o.m_strCompareSymbol;
}
