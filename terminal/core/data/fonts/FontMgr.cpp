/*
 * Hands out fonts by kind, face and size, sharing the cached ones between callers. A request runs
 * through Resolve, which fills gaps and picks the weight, then a map lookup, and on a miss through
 * Make. The list owns the cached entries and the map only finds them, so both must change
 * together. CFontRef slots count their hold on an entry, and eviction and Clear check that count
 * before deleting.
 */
#include "FontMgr.h"

namespace {

const UINT IDS_TEXT_FACE = 36021;
const UINT IDS_DIGIT_FACE = 36022;
const char kTextFace[] = "新細明體";
const char kDigitFace[] = "Verdana";
const int kTextBoldFrom = 18;
const int kDigitBoldFrom = 10;

// Must stay ascending without duplicates: stepping moves by index, and a size is located by its
// first match.
const int kLadder[CFontMgr::LadderSteps] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32};

int g_cxScreen = 0;

CString LoadFace(UINT nID, LPCTSTR pszFallback)
{
    CString strFace;
    strFace.LoadString(nID);
    return strFace.IsEmpty() ? CString(pszFallback) : strFace;
}

// Keyed by face name, so a face reported for several character sets is stored once. Names starting
// with '@' are vertical-writing variants and are left out. Returning non-zero keeps the
// enumeration going.
int CALLBACK AddFaceName(const LOGFONTA* plf, const TEXTMETRICA*, DWORD dwType, LPARAM lParam)
{
    const ENUMLOGFONTEXA* pelf = (const ENUMLOGFONTEXA*)plf;
    if ((dwType & TRUETYPE_FONTTYPE) != 0 && pelf->elfFullName[0] != '@' && plf->lfFaceName[0] != '@')
        ((CMapStringToString*)lParam)->SetAt(plf->lfFaceName, plf->lfFaceName);
    return 1;
}

} // namespace

CFontMgr::CFontMgr()
    : m_strTextFace(kTextFace), m_nTextBoldFrom(kTextBoldFrom), m_strDigitFace(kDigitFace),
      m_nDigitBoldFrom(kDigitBoldFrom)
{
}

CFontMgr::~CFontMgr()
{
    Clear();
}

int CFontMgr::Init()
{
    m_strTextFace = GetBuiltInTextFace();
    m_nTextBoldFrom = kTextBoldFrom;
    m_strDigitFace = GetBuiltInDigitFace();
    m_nDigitBoldFrom = kDigitBoldFrom;
    FillFaceNames();
    return 1;
}

void CFontMgr::SetFaceNames(const CMapStringToString* pFaces)
{
    if (pFaces == NULL)
    {
        FillFaceNames();
        return;
    }
    m_faceNames.RemoveAll();
    for (POSITION pos = pFaces->GetStartPosition(); pos != NULL;)
    {
        CString strKey, strValue;
        pFaces->GetNextAssoc(pos, strKey, strValue);
        m_faceNames.SetAt(strKey, strValue);
    }
}

void CFontMgr::FillFaceNames()
{
    m_faceNames.RemoveAll();
    HDC hDC = ::GetDC(NULL);
    if (hDC == NULL)
        return;
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(hDC, &lf, (FONTENUMPROCA)AddFaceName, (LPARAM)&m_faceNames, 0);
    ::ReleaseDC(NULL, hDC);
}

void CFontMgr::SetTextFace(LPCTSTR pszFace)
{
    if (pszFace != NULL && *pszFace != 0)
        m_strTextFace = pszFace;
}

void CFontMgr::SetDigitFace(LPCTSTR pszFace)
{
    if (pszFace != NULL && *pszFace != 0)
        m_strDigitFace = pszFace;
}

// Entries without a slot are deleted, while held ones outlive the cache as orphans, so fonts bound
// to slots stay usable.
void CFontMgr::Clear()
{
    m_map.RemoveAll();
    while (!m_list.IsEmpty())
    {
        CFontEntry* pEntry = (CFontEntry*)m_list.RemoveHead();
        if (pEntry->m_nUseCount > 0)
            pEntry->m_bOrphan = TRUE;
        else
            delete pEntry;
    }
}

BOOL CFontMgr::IsCached(const CFontEntry* pEntry) const
{
    return pEntry != NULL && m_list.Find((void*)pEntry) != NULL;
}

// Completes the request in place, so the caller builds its key from final values. With the
// starting thresholds, text is regular at 16 and bold at 18, while KindDigit turns bold from 10.
BOOL CFontMgr::Resolve(int& nKind, CString& strFace, int& nSize, BOOL& bBold) const
{
    if (nKind < KindText || nKind > KindBoldDigit)
        nKind = KindText;
    if (strFace.IsEmpty())
        strFace = nKind == KindText ? m_strTextFace : m_strDigitFace;
    // Has to come before the weight choice, which compares the final size with the threshold.
    if (nSize < 1)
        nSize = GetDefaultSize();
    if (nKind == KindText)
        bBold = nSize >= m_nTextBoldFrom;
    else if (nKind == KindDigit)
        bBold = nSize >= m_nDigitBoldFrom;
    else
        bBold = TRUE;
    return !strFace.IsEmpty() && nSize > 0;
}

CFontEntry* CFontMgr::Make(const CString& strFace, int nSize, BOOL bBold)
{
    CFontEntry* pEntry = new CFontEntry;
    if (!pEntry->Create(strFace, nSize, bBold))
    {
        delete pEntry;
        return NULL;
    }
    return pEntry;
}

int CFontMgr::GetFont(int nKind, LPCTSTR pszFace, int nSize, CFontEntry** ppEntry)
{
    return Request(nKind, pszFace, nSize, TRUE, ppEntry);
}

// On failure returns 0 and leaves *ppEntry untouched. A cached entry with no slot bound to it can
// be evicted by a later creation, so a caller that keeps one must hold it through a CFontRef.
int CFontMgr::Request(int nKind, LPCTSTR pszFace, int nSize, BOOL bCache, CFontEntry** ppEntry)
{
    if (ppEntry == NULL)
        return 0;
    CString strFace(pszFace != NULL ? pszFace : "");
    BOOL bBold = FALSE;
    if (!Resolve(nKind, strFace, nSize, bBold))
        return 0;
    if (!bCache)
    {
        CFontEntry* pEntry = Make(strFace, nSize, bBold);
        if (pEntry == NULL)
            return 0;
        *ppEntry = pEntry;
        return 1;
    }

    // The kind is not in the key: Verdana at 12 as KindDigit or KindBoldDigit gives "Verdana,12,1"
    // both times and shares one entry.
    CString strKey;
    strKey.Format("%s,%d,%d", (LPCTSTR)strFace, nSize, bBold ? 1 : 0);
    void* pFound = NULL;
    if (m_map.Lookup(strKey, pFound))
    {
        *ppEntry = (CFontEntry*)pFound;
        return 1;
    }

    CFontEntry* pEntry = Make(strFace, nSize, bBold);
    if (pEntry == NULL)
        return 0;
    pEntry->m_strKey = strKey;
    m_list.AddHead(pEntry);
    m_map.SetAt(strKey, pEntry);

    // One look at the oldest entry per creation: dropped when no slot holds it, otherwise
    // given another round at the head.
    if (m_list.GetCount() > CacheLimit)
    {
        CFontEntry* pOldest = (CFontEntry*)m_list.RemoveTail();
        if (pOldest->m_nUseCount == 0)
        {
            // Uses the key stored in the entry, so it must precede the delete; a mapping left
            // behind would hand out a dangling pointer.
            m_map.RemoveKey(pOldest->m_strKey);
            delete pOldest;
        }
        else
            m_list.AddHead(pOldest);
    }
    *ppEntry = pEntry;
    return 1;
}

int CFontMgr::GetTextFont(int nSize, CFontEntry** ppEntry)
{
    return GetFont(KindText, "", nSize, ppEntry);
}

int CFontMgr::NewFont(int nKind, LPCTSTR pszFace, int nSize, CFontEntry** ppEntry)
{
    return Request(nKind, pszFace, nSize, FALSE, ppEntry);
}

// Widths 800, 1024 and 1920 give 14, 15 and 16, all on the ladder, so stepping works from a
// default size.
int CFontMgr::DefaultSizeForWidth(int cxScreen)
{
    if (cxScreen < 1024)
        return 14;
    return cxScreen == 1024 ? 15 : 16;
}

void CFontMgr::SetScreenWidth(int cxScreen)
{
    g_cxScreen = cxScreen;
}

int CFontMgr::GetDefaultSize()
{
    return DefaultSizeForWidth(g_cxScreen > 0 ? g_cxScreen : ::GetSystemMetrics(SM_CXSCREEN));
}

int CFontMgr::IndexOfSize(int nSize)
{
    for (int i = 0; i < LadderSteps; ++i)
    {
        if (kLadder[i] == nSize)
            return i;
    }
    return -1;
}

// Stops at the ladder's ends: 16 plus 3 steps is 22, 30 plus 5 is 32. A size off the ladder, such
// as 17, gives 0, which Resolve turns into the default size.
int CFontMgr::StepSize(int nSize, int nSteps)
{
    if (nSize < 1)
        return 0;
    int nIndex = IndexOfSize(nSize);
    if (nIndex < 0)
        return 0;
    // Held to the ladder before adding, so no step count can overflow.
    if (nSteps >= LadderSteps)
        nSteps = LadderSteps;
    else if (nSteps <= -LadderSteps)
        nSteps = -LadderSteps;
    nIndex += nSteps;
    if (nIndex < 0)
        nIndex = 0;
    else if (nIndex >= LadderSteps)
        nIndex = LadderSteps - 1;
    return kLadder[nIndex];
}

BOOL CFontMgr::CanStep(int nSize, BOOL bUp)
{
    int nIndex = IndexOfSize(nSize);
    if (nIndex < 0)
        return FALSE;
    return bUp ? nIndex < LadderSteps - 1 : nIndex > 0;
}

// Returns 0 at the end of the ladder or for an unknown size, so a loop can run until it sees 0.
int CFontMgr::NextSize(int nSize, BOOL bUp)
{
    if (!CanStep(nSize, bUp))
        return 0;
    return kLadder[IndexOfSize(nSize) + (bUp ? 1 : -1)];
}

CString CFontMgr::GetBuiltInTextFace()
{
    return LoadFace(IDS_TEXT_FACE, kTextFace);
}

CString CFontMgr::GetBuiltInDigitFace()
{
    return LoadFace(IDS_DIGIT_FACE, kDigitFace);
}

CFontMgr& GetFontMgr()
{
    static CFontMgr mgr;
    return mgr;
}
