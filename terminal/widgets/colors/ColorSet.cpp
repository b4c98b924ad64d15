/*
 * Holds a set of colours and a style sheet, copied from a store of presets shared by all sets. The
 * load methods fill that store from XML, and SelectPreset then copies one preset and reloads two
 * colour lists from the system parameters, so loading has to come first. Separate helpers read
 * pick colours from the same kind of document and turn numeric ids into positions. Windows find
 * their set through one registered lookup function.
 */
#include "ColorSet.h"

#include "CommaList.h"
#include "SysParam.h"
#include "XmlDoc.h"

#include <cstdlib>
#include <vector>

namespace {

struct CColorPreset
{
    COLORREF colors[CColorSet::ColorCount];
    CString strStyleSheet;
};

// The built-in presets, filled from the colour-set document; zero until then.
CColorPreset* Presets()
{
    // A single store for the process: loading through one set changes what the others will select.
    static CColorPreset s_presets[CColorSet::PresetCount] = {};
    return s_presets;
}

// Reads one "(r,g,b)" or "{r,g,b}" triple at p; the position after it, or NULL when the text
// holds no complete triple there.
const char* ReadTriple(const char* p, COLORREF& clr)
{
    // Skipping commas here lets a caller read a comma-separated run of triples by passing the
    // returned position back in.
    while (*p == ',' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    if (*p != '(' && *p != '{')
        return NULL;
    const char chClose = *p == '(' ? ')' : '}';
    ++p;
    int v[3];
    for (int i = 0; i < 3; ++i)
    {
        char* pEnd = NULL;
        long n = strtol(p, &pEnd, 10);
        if (pEnd == p || n < 0 || n > 255)
            return NULL;
        v[i] = (int)n;
        p = pEnd;
        while (*p == ' ')
            ++p;
        // A comma must follow the first two numbers and the matching bracket the third, so
        // "(1,2,3}" is refused.
        if (*p != (i < 2 ? ',' : chClose))
            return NULL;
        ++p;
    }
    clr = RGB(v[0], v[1], v[2]);
    return p;
}

// An empty or unreadable list text leaves the list empty.
BOOL ReloadList(CUIntArray& arr, const CString& strText)
{
    if (ParseIntList(arr, strText))
        return TRUE;
    arr.RemoveAll();
    // Tells an empty setting, which counts as success, from text that could not be parsed.
    return strText.IsEmpty();
}

FrameColorSetLookup g_pfnFrameColorSet = NULL;

} // namespace

CColorSet::CColorSet() : m_nPresetIndex(0)
{
    memset(m_colors, 0, sizeof(m_colors));
}

BOOL CColorSet::LoadPresets(UINT nResourceId)
{
    CXmlDoc doc;
    return doc.LoadResource(nResourceId) && LoadPresetsFrom(doc);
}

BOOL CColorSet::LoadPresetsXml(LPCSTR pszXml)
{
    CXmlDoc doc;
    return doc.LoadXml(pszXml) && LoadPresetsFrom(doc);
}

BOOL CColorSet::LoadPresetsFrom(const CXmlDoc& doc)
{
    if (doc.GetRoot() == NULL)
        return FALSE;
    std::vector<IXMLDOMNode*> sets = XmlSelectNodes(doc.GetRoot(), "/Result/Colorset");
    if (sets.empty())
        return FALSE;
    CColorPreset* pPresets = Presets();
    for (IXMLDOMNode* pSet : sets)
    {
        int nStyle = -1;
        // A set without a usable style number is skipped and the rest still load. Values the
        // document does not mention keep what the store already held.
        if (!XmlTryGetAttrInt(pSet, "style", nStyle) || nStyle < 0 || nStyle >= PresetCount)
            continue;
        CColorPreset& preset = pPresets[nStyle];
        std::vector<IXMLDOMNode*> colors = XmlSelectNodes(pSet, "color");
        for (IXMLDOMNode* pColor : colors)
        {
            int nId = -1;
            if (!XmlTryGetAttrInt(pColor, "ID", nId) || nId < 0 || nId >= ColorCount)
                continue;
            // This entry carries text instead of a colour, so its slot in the colour table is left
            // alone.
            if (nId == StyleSheetId)
            {
                CString strSheet;
                if (XmlSelectText(pColor, "BlockData", strSheet))
                    preset.strStyleSheet = strSheet;
                continue;
            }
            int r, g, b;
            // A colour is stored when all three channels are present. Red goes in the low byte: 1,
            // 2, 3 becomes 0x030201.
            if (XmlTryGetAttrInt(pColor, "R", r) && XmlTryGetAttrInt(pColor, "G", g) && XmlTryGetAttrInt(pColor, "B", b))
                preset.colors[nId] = (COLORREF)(r | (g << 8) | (b << 16));
        }
        XmlReleaseNodes(colors);
    }
    XmlReleaseNodes(sets);
    return TRUE;
}

BOOL CColorSet::SelectPreset(int nIndex)
{
    // An index out of range falls back to preset 0 instead of failing.
    if (nIndex < 0 || nIndex >= PresetCount)
        nIndex = 0;
    const CColorPreset& preset = Presets()[nIndex];
    // Being a copy, it can be changed with SetColor without touching the preset.
    memcpy(m_colors, preset.colors, sizeof(m_colors));
    m_strStyleSheet = preset.strStyleSheet;
    LoadColorList();
    LoadColorList2();
    return TRUE;
}

COLORREF CColorSet::GetPresetColor(int nPreset, int nEntry)
{
    if (nPreset < 0 || nPreset >= PresetCount || nEntry < 0 || nEntry >= ColorCount)
        return RGB(0, 0, 0);
    return Presets()[nPreset].colors[nEntry];
}

int CColorSet::LoadSelectSymbolColorsXml(LPCSTR pszXml, int nCount, COLORREF* pColors, int nList)
{
    CXmlDoc doc;
    return doc.LoadXml(pszXml) ? LoadSelectSymbolColorsFrom(doc, nCount, pColors, nList) : 0;
}

int CColorSet::LoadSelectSymbolColorsFrom(const CXmlDoc& doc, int nCount, COLORREF* pColors, int nList)
{
    if (pColors == NULL || nCount <= 0 || nList < 0 || doc.GetRoot() == NULL)
        return 0;
    std::vector<IXMLDOMNode*> picks = XmlSelectNodes(doc.GetRoot(), "/Result/SelectSymbolColor");
    if (picks.empty())
        return 0;
    // Child number nList of the first SelectSymbolColor; its "Color" rows in place.
    std::vector<IXMLDOMNode*> lists = XmlGetChildNodes(picks[0]);
    // The children have been fetched by now, so the parent nodes can go; the early return above
    // had none to release.
    XmlReleaseNodes(picks);
    CString strText;
    if (nList < (int)lists.size())
    {
        std::vector<IXMLDOMNode*> rows = XmlGetChildNodes(lists[nList]);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            int nPos = -1;
            CString strRgb;
            // A row counts when its List number equals its position among the children; a row at
            // position 2 marked 3 is left out.
            if (XmlIsNamed(rows[i], L"Color") && XmlTryGetAttrInt(rows[i], "List", nPos) && nPos == (int)i &&
                XmlGetAttrString(rows[i], "RGB", strRgb))
                strText += strRgb + ",";
        }
        XmlReleaseNodes(rows);
    }
    XmlReleaseNodes(lists);

    int nRead = 0;
    const char* p = strText;
    while (nRead < nCount)
    {
        COLORREF clr;
        p = ReadTriple(p, clr);
        // The first bad triple ends the reading. "(1,2,3),(4,5,300),(7,8,9)" yields one colour,
        // and the rest of pColors stays as it was.
        if (p == NULL)
            break;
        pColors[nRead++] = clr;
    }
    return nRead;
}

int CColorSet::LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) const
{
    CXmlDoc doc;
    return doc.LoadResource(OVK_COLORSET_RESOURCE) ? LoadSelectSymbolColorsFrom(doc, nCount, pColors, nList) : 0;
}

void CColorSet::FillIndexMap(CMapStringToPtr& map, const CStringArray& arrKeys)
{
    map.RemoveAll();
    // The position itself is stored in the pointer value, so there is nothing to free. A repeated
    // key keeps its last position: "5", "7", "5" maps 5 to 2.
    for (INT_PTR i = 0; i < arrKeys.GetSize(); ++i)
        map.SetAt(arrKeys[i], (void*)(INT_PTR)i);
}

BOOL CColorSet::LookupIndex(const CMapStringToPtr& map, int nKey, int& nIndex)
{
    CString strKey;
    // Keys are compared as text, so a stored "07" is not found by 7.
    strKey.Format("%d", nKey);
    void* pValue = NULL;
    if (!map.Lookup(strKey, pValue))
    {
        nIndex = -1;
        return FALSE;
    }
    nIndex = (int)(INT_PTR)pValue;
    return TRUE;
}

void CColorSet::SetFieldIndexMap(const CStringArray& arrFields)
{
    FillIndexMap(m_fieldIndex, arrFields);
}

BOOL CColorSet::LookupFieldIndex(int nFieldId, int& nIndex) const
{
    return LookupIndex(m_fieldIndex, nFieldId, nIndex);
}

void CColorSet::SetSymbolCategories(const CStringArray& arrCodes)
{
    FillIndexMap(m_symbolCategories, arrCodes);
}

BOOL CColorSet::FindSymbolCategory(int nCategory, int& nPosition) const
{
    return LookupIndex(m_symbolCategories, nCategory, nPosition);
}

CColorSet::~CColorSet()
{
}

BOOL CColorSet::LoadColorList()
{
    return ReloadList(m_fieldColors, GetSysParam().GetFieldColor());
}

BOOL CColorSet::LoadColorList2()
{
    return ReloadList(m_symbolColors, GetSysParam().GetSymbolColor());
}

COLORREF CColorSet::GetColor(int nEntry) const
{
    // An entry out of range reads as black, while SetColor ignores one.
    return nEntry >= 0 && nEntry < ColorCount ? m_colors[nEntry] : RGB(0, 0, 0);
}

void CColorSet::SetColor(int nEntry, COLORREF clr)
{
    if (nEntry >= 0 && nEntry < ColorCount)
        m_colors[nEntry] = clr;
}

CColorSet* GetFrameColorSet(CWnd* pWnd)
{
    // Callers have to expect NULL, both before a lookup is registered and when the lookup itself
    // returns it.
    return g_pfnFrameColorSet != NULL ? g_pfnFrameColorSet(pWnd) : NULL;
}

void SetFrameColorSetLookup(FrameColorSetLookup pfnLookup)
{
    // Replaces the lookup for all windows; passing NULL removes it.
    g_pfnFrameColorSet = pfnLookup;
}
