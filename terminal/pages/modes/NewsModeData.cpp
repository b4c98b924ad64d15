/*
 * Keeps the settings of the news mode: a watch list, filters by symbol, provider and category, and
 * display options. Save and Load exchange them with a property node. ApplyParam turns a parameter
 * text into a filter, and accepts a provider only if the news authorization of the quote data
 * names it.
 */
#include "NewsModeData.h"

#include "AppGlobals.h"
#include "NewsCage.h"
#include "QuoteDataMgr.h"
#include "Utility.h"

IMPLEMENT_DYNCREATE(CNewsModeData, CModeData)

namespace {
const UINT IDS_NEWS_ALL = 43696;
} // namespace

CNewsModeData::CNewsModeData()
    : m_nTopSize(1), m_nDownSize(1), m_nType(1), m_nSpeed(2), m_nFilterSymbol(0), m_nFilterProvider(0),
      m_nFilterCat(0), m_nShowTitle(1), m_nShowDetailWnd(0)
{
}

void CNewsModeData::Validate()
{
    CModeData::Validate();
    RegisterWatchList();
    // Called for its effect, as the result is not used: it passes the list reference through
    // CheckedWatchList.
    GetWatchList();
}

void CNewsModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CNewsModeData* p = dynamic_cast<const CNewsModeData*>(&src);
    if (p == NULL)
        return;
    m_nTopSize = p->m_nTopSize;
    m_nDownSize = p->m_nDownSize;
    m_watchListID = p->m_watchListID;
    m_nType = p->m_nType;
    m_nSpeed = p->m_nSpeed;
    m_arrProvider.Copy(p->m_arrProvider);
    m_arrCat.Copy(p->m_arrCat);
    m_nFilterSymbol = p->m_nFilterSymbol;
    m_nFilterProvider = p->m_nFilterProvider;
    m_nFilterCat = p->m_nFilterCat;
    m_nShowTitle = p->m_nShowTitle;
    m_nShowDetailWnd = p->m_nShowDetailWnd;
}

void CNewsModeData::ApplyDefaults()
{
    CModeData::ApplyDefaults();
    // Comes after the base step, so the reference ends up as a user list whatever that step did.
    m_watchListID.Set(CSymbolListRef::kUser, "");
}

// Only the text before the first ';' and '|' counts, so "ABC|x;y" is read as "ABC". The program's
// own text for all news clears the three filters. Other text is taken as a provider name, and an
// unknown name leaves the current filters as they are.
void CNewsModeData::ApplyParam(const CString& strParam)
{
    const CString s = StringBefore(StringBefore(strParam, ';'), '|');
    if (s == LoadAppString(IDS_NEWS_ALL))
    {
        m_nFilterSymbol = 0;
        m_nFilterProvider = 0;
        m_nFilterCat = 0;
        m_arrProvider.RemoveAll();
        m_arrCat.RemoveAll();
        return;
    }
    CStringArray candidates, known;
    if (!s.IsEmpty())
        candidates.Add(s);
    FilterKnownProviders(candidates, known);
    if (known.GetSize() == 0)
        return;
    // The provider replaces the former list instead of joining it, and the switch is turned on so
    // that the list takes effect.
    m_nFilterProvider = 1;
    m_arrProvider.Copy(known);
}

// Collects in out the names from in that the user is authorized for, in the order of the
// authorization. The two arrays must be different objects, because out is emptied first. Without
// quote data or authorization it stays empty.
void CNewsModeData::FilterKnownProviders(const CStringArray& in, CStringArray& out)
{
    out.RemoveAll();
    CQuoteDataMgr* pMgr = QuoteData();
    CNewsFilter filter;
    if (pMgr == NULL || !pMgr->IsNewsAuthorized(&filter))
        return;
    for (int i = 0; i < filter.GetProviderCount(); ++i)
    {
        NewsProviderInfo record;
        if (!filter.GetProvider(i, &record))
            continue;
        char szName[6] = "";
        // The name field is five bytes wide. The sixth byte of the buffer stays zero, so a name
        // that fills the field still ends, and trimming removes padding: "ABC  " becomes "ABC".
        memcpy(szName, record.data, 5);
        CString strName = szName;
        strName.TrimRight();
        for (INT_PTR j = 0; j < in.GetSize(); ++j)
            if (in[j] == strName)
            {
                out.Add(in[j]);
                // One match is enough, so a name repeated in the input is added once for each
                // provider record.
                break;
            }
    }
}

BOOL CNewsModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        // The list reference is written only for initialized data; Load gives a default reference
        // when it is absent.
        if (GetInit())
            io.PutSymbolListRef("WatchListID", m_watchListID);
        io.PutInt("Type", m_nType);
        io.PutInt("Speed", m_nSpeed);
        io.PutInt("TopSize", m_nTopSize);
        io.PutInt("DownSize", m_nDownSize);
        io.PutInt("FilterSymbol", m_nFilterSymbol);
        io.PutInt("FilterProvider", m_nFilterProvider);
        io.PutInt("FilterCat", m_nFilterCat);
        io.PutStringArray("arProvider", m_arrProvider);
        io.PutStringArray("arCat", m_arrCat);
        io.PutInt("ShowTitle", m_nShowTitle);
        io.PutInt("ShowDetailWnd", m_nShowDetailWnd);
    });
}

BOOL CNewsModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetSymbolListRefDef("WatchListID", m_watchListID, CSymbolListRef());
        io.GetInt("Type", m_nType);
        io.GetInt("Speed", m_nSpeed);
        io.GetInt("TopSize", m_nTopSize);
        io.GetInt("DownSize", m_nDownSize);
        io.GetInt("FilterSymbol", m_nFilterSymbol);
        io.GetInt("FilterProvider", m_nFilterProvider);
        io.GetInt("FilterCat", m_nFilterCat);
        io.GetStringArray("arProvider", m_arrProvider);
        io.GetStringArray("arCat", m_arrCat);
        io.GetIntDef("ShowTitle", m_nShowTitle, 1);
        // A node without this value loads as 1, whereas a newly constructed object starts with 0.
        io.GetIntDef("ShowDetailWnd", m_nShowDetailWnd, 1);
    });
}

CSymbolListRef* CNewsModeData::GetWatchList()
{
    return CheckedWatchList(m_watchListID);
}
