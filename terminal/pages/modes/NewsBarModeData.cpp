/*
 * Keeps the settings of a news bar: provider and category lists with a switch for each, the number
 * of rows and the font. They can be kept in two places. Save and Load use a property node that
 * holds the lists as arrays, while SaveToRegistry and LoadFromRegistry use one flat section in
 * which each list is a single comma-separated string.
 */
#include "NewsBarModeData.h"

#include "AppRegConfig.h"
#include "SysParam.h"

IMPLEMENT_DYNCREATE(CNewsBarModeData, CModeData)

namespace {
const char kSection[] = "Setting";

// The counterpart of AppendPieces. Items must not contain a comma, or they would come back as two;
// an empty list gives an empty string.
CString JoinList(const CStringArray& arr)
{
    CString str;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
    {
        if (i > 0)
            str += ',';
        str += arr[i];
    }
    return str;
}

// Adds the pieces after whatever the array already holds and drops empty ones, so "A,,B," adds A
// and B.
void AppendPieces(const CString& strText, CStringArray& arr)
{
    int nPos = 0;
    while (nPos <= strText.GetLength())
    {
        int nComma = strText.Find(',', nPos);
        // The last piece has no comma after it. Using the text length as its end also puts nPos
        // past the length, which ends the loop.
        if (nComma < 0)
            nComma = strText.GetLength();
        const CString strPiece = strText.Mid(nPos, nComma - nPos);
        if (!strPiece.IsEmpty())
            arr.Add(strPiece);
        nPos = nComma + 1;
    }
}

// Order counts: the same items in another sequence are a different list.
BOOL SameList(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return FALSE;
    return TRUE;
}
} // namespace

CNewsBarModeData::CNewsBarModeData() : m_nFilterProvider(0), m_nFilterCat(0), m_nRows(3)
{
    // Only the base class's checks are needed, as the row count already starts at a valid 3.
    CModeData::Validate();
}

void CNewsBarModeData::Validate()
{
    CModeData::Validate();
    // Anything outside 2 to 10 becomes the default, so 12 gives 3, not 10.
    if (m_nRows < 2 || m_nRows > 10)
        m_nRows = 3;
}

void CNewsBarModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CNewsBarModeData* p = dynamic_cast<const CNewsBarModeData*>(&src);
    // A source of another mode has passed on its font settings only.
    if (p == NULL)
        return;
    m_arrProvider.Copy(p->m_arrProvider);
    m_arrCat.Copy(p->m_arrCat);
    m_nFilterProvider = p->m_nFilterProvider;
    m_nFilterCat = p->m_nFilterCat;
    m_nRows = p->m_nRows;
}

BOOL CNewsBarModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        io.PutInt("FilterProvider", m_nFilterProvider);
        io.PutInt("FilterCat", m_nFilterCat);
        io.PutStringArray("arProvider", m_arrProvider);
        io.PutStringArray("arCat", m_arrCat);
        io.PutInt("Rows", m_nRows);
    });
}

BOOL CNewsBarModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetIntDef("FilterProvider", m_nFilterProvider, 0);
        io.GetIntDef("FilterCat", m_nFilterCat, 0);
        io.GetStringArrayOrEmpty("arProvider", m_arrProvider);
        io.GetStringArrayOrEmpty("arCat", m_arrCat);
        io.GetIntDef("Rows", m_nRows, 3);
    });
}

BOOL CNewsBarModeData::SaveToRegistry(CAppRegConfig* pStore)
{
    if (pStore == NULL)
        return FALSE;
    pStore->SaveInt(kSection, "FilterProvider", m_nFilterProvider);
    pStore->SaveInt(kSection, "FilterCat", m_nFilterCat);
    pStore->SaveString(kSection, "arProvider", JoinList(m_arrProvider));
    pStore->SaveString(kSection, "arCat", JoinList(m_arrCat));
    pStore->SaveInt(kSection, "Rows", m_nRows);
    pStore->SaveInt(kSection, "FontSize", GetFontSize());
    pStore->SaveString(kSection, "TextFontFace", GetTextFontFace());
    return TRUE;
}

BOOL CNewsBarModeData::LoadFromRegistry(CAppRegConfig* pStore)
{
    if (pStore == NULL)
        return FALSE;
    m_nFilterProvider = pStore->LoadInt(kSection, "FilterProvider", 0);
    m_nFilterCat = pStore->LoadInt(kSection, "FilterCat", 0);
    AppendPieces(pStore->LoadString(kSection, "arProvider", ""), m_arrProvider);
    AppendPieces(pStore->LoadString(kSection, "arCat", ""), m_arrCat);
    m_nRows = pStore->LoadInt(kSection, "Rows", 3);
    SetFontSize(pStore->LoadInt(kSection, "FontSize", 0));
    CString strText, strDigit;
    // The system's text font is the fallback when no face is stored; the digit font comes with the
    // same call and is not used.
    GetSysParam().GetFonts(strText, strDigit);
    SetTextFontFace(pStore->LoadString(kSection, "TextFontFace", strText));
    // Stored numbers may be out of range, so the check comes after all values are in.
    Validate();
    return TRUE;
}

// Covers only what selects news. A change of rows or font does not count as a difference, and
// having nothing to compare with does.
BOOL CNewsBarModeData::IsFilterDifferent(const CNewsBarModeData* pOther) const
{
    if (pOther == NULL)
        return TRUE;
    return m_nFilterCat != pOther->m_nFilterCat || m_nFilterProvider != pOther->m_nFilterProvider ||
           !SameList(m_arrProvider, pOther->m_arrProvider) || !SameList(m_arrCat, pOther->m_arrCat);
}
