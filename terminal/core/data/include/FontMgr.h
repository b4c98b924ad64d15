#pragma once
// CFontMgr: the program's font manager. It keeps the default text and digit faces, the ladder
// of font sizes users step through (10 .. 32 in 15 steps), the installed face names and a
// cache of created fonts shared by every pane: one entry per face, size and weight, about 50
// of them while no slot holds the older ones.
//
// Font kinds, used with every request: 0 text (text face, bold from size 18), 1 digits (digit
// face, bold from size 10), 2 bold digits (digit face, always bold); any other kind is 0.
#include <afxwin.h>
#include <afxcoll.h>

#include "FontEntry.h"

class CFontMgr
{
public:
    enum
    {
        KindText = 0,
        KindDigit = 1,
        KindBoldDigit = 2,
        LadderSteps = 15,
        CacheLimit = 50
    };

    CFontMgr();
    ~CFontMgr();

    // Default faces from strings 36021 and 36022, bold-from sizes 18 and 10, and the installed
    // face names; returns 1.
    int Init();
    // An empty name changes nothing.
    void SetTextFace(LPCTSTR pszFace);
    void SetDigitFace(LPCTSTR pszFace);
    CString GetTextFace() const { return m_strTextFace; }
    CString GetDigitFace() const { return m_strDigitFace; }
    // Drops every cached entry. Entries still bound to a setting's slots leave the cache and
    // are destroyed when their last slot lets go of them.
    void Clear();

    // The cached entry for a request (an empty face takes the default face of the kind, a
    // size below 1 the default size); 1 with *ppEntry set, or 0 (ppEntry untouched) when
    // ppEntry is NULL or the font cannot be made. The entry stays the manager's.
    int GetFont(int nKind, LPCTSTR pszFace, int nSize, CFontEntry** ppEntry);
    int GetTextFont(int nSize, CFontEntry** ppEntry);
    // The same request made into a new entry that is not cached: the caller deletes it.
    int NewFont(int nKind, LPCTSTR pszFace, int nSize, CFontEntry** ppEntry);

    // Installed TrueType face names (vertical "@" fonts left out), each stored under itself.
    const CMapStringToString& GetFaceNames() const { return m_faceNames; }
    // The face names given instead of the installed ones (a test's face map); NULL reads the
    // installed ones again.
    void SetFaceNames(const CMapStringToString* pFaces);

    int GetCacheCount() const { return (int)m_list.GetCount(); }
    BOOL IsCached(const CFontEntry* pEntry) const;

    // The size ladder.
    static int GetMinSize() { return 10; }
    static int GetMidSize() { return 20; }
    static int GetMaxSize() { return 32; }
    // 14 below a screen width of 1024 pixels, 15 at 1024, 16 above.
    static int GetDefaultSize();
    static int DefaultSizeForWidth(int cxScreen);
    // The width GetDefaultSize goes by; 0 (the start value) reads the screen's width.
    static void SetScreenWidth(int cxScreen);
    static int IndexOfSize(int nSize);
    // The size nSteps away (negative steps go down), held to the ladder's ends; 0 when nSize is
    // not on the ladder.
    static int StepSize(int nSize, int nSteps);
    static BOOL CanStep(int nSize, BOOL bUp);
    // The next size up or down, or 0 when there is none or nSize is not on the ladder.
    static int NextSize(int nSize, BOOL bUp);

    // The built-in faces (strings 36021 and 36022), whatever faces the manager holds now.
    static CString GetBuiltInTextFace();
    static CString GetBuiltInDigitFace();

private:
    CFontMgr(const CFontMgr&) = delete;
    CFontMgr& operator=(const CFontMgr&) = delete;
    // Resolves kind, face, size and weight; FALSE when nothing can be made of them.
    BOOL Resolve(int& nKind, CString& strFace, int& nSize, BOOL& bBold) const;
    // GetFont (bCache) and NewFont.
    int Request(int nKind, LPCTSTR pszFace, int nSize, BOOL bCache, CFontEntry** ppEntry);
    static CFontEntry* Make(const CString& strFace, int nSize, BOOL bBold);
    void FillFaceNames();

    CString m_strTextFace;
    int m_nTextBoldFrom;
    CString m_strDigitFace;
    int m_nDigitBoldFrom;
    // Cache key "face,size,bold" to entry; the list holds the same entries, newest first.
    CMapStringToPtr m_map;
    CPtrList m_list;
    CMapStringToString m_faceNames;
};

// The program's font manager.
CFontMgr& GetFontMgr();
