// The news windows' tests: a stand-in for the news pane that holds the split window (its
// settings, its list of headlines and what the children ask of it, recorded), and a scheme of
// distinct colours.
#pragma once

#include "ColorSet.h"
#include "NewsCage.h"
#include "NewsChildHost.h"
#include "NewsDetailWnd.h"
#include "NewsModeData.h"
#include "NewsSplitWnd.h"
#include "NewsTitleWnd.h"

#include <cstring>
#include <vector>

inline CColorSet& NewsTestColors()
{
    static CColorSet colors;
    return colors;
}

// Ignores the window it is asked about, so whichever window asks gets the same set.
inline CColorSet* LookUpNewsTestColors(CWnd*)
{
    return &NewsTestColors();
}

inline void FillNewsTestColors()
{
    // Red alone tells entries apart as long as there are no more than 256. Entry 203 becomes
    // RGB(203, 52, 141), since 203 * 7 = 1421 and its low byte is 141.
    for (int n = 0; n < CColorSet::ColorCount; ++n)
        NewsTestColors().m_colors[n] = RGB(n & 0xFF, 255 - (n & 0xFF), (n * 7) & 0xFF);
}

// Headlines newest first in the order added, each with a date, time and title.
class CNewsTestHeadlines
{
public:
    CNewsTestHeadlines() { m_list.Attach(&m_cage); }
    void Add(LPCSTR pszDate, LPCSTR pszTime, LPCSTR pszTitle)
    {
        NewsHeadline record;
        // The zero fill ends the short texts: the date takes bytes 5 to 12 and the time 14 to 19,
        // so bytes 13 and 20 stay zero.
        memset(&record, 0, sizeof(record));
        BYTE* p = reinterpret_cast<BYTE*>(&record);
        memcpy(p, "CNA", 3);
        // Exactly 8 and then 6 bytes are copied, so the caller's date and time must be at least
        // that long.
        memcpy(p + 5, pszDate, 8);
        memcpy(p + 14, pszTime, 6);
        strncpy(reinterpret_cast<char*>(p + 72), pszTitle, 83);
        // Numbers start at 1 and are taken before m_nAdded goes up in the store call below.
        const INT16 nSeq = (INT16)(m_nAdded + 1);
        memcpy(p + 56, &nSeq, sizeof(nSeq));
        // The time stamp comes from the count, not from the date and time texts: the third
        // headline gets 1800000120 whatever its texts say.
        m_cage.GetStore().AddOrUpdate(0, 1800000000L + 60L * m_nAdded++, "", record);
        // Rebuilt after each addition, so a test can use the new headline at index 0 at once.
        m_list.Build(NULL, NULL, NULL, "", "", -1);
    }
    // n headlines "Headline 1" ... "Headline n" (the last one newest).
    void AddMany(int n)
    {
        for (int i = 1; i <= n; ++i)
        {
            CString strTitle;
            strTitle.Format("Headline %d", i);
            CString strTime;
            // The minute wraps, so headline 60 reads 09:00 again; the order does not suffer,
            // because it rests on the stamp.
            strTime.Format("09%02d00", i % 60);
            Add("20261211", strTime, strTitle);
        }
    }
    CNewsList* List() { return &m_list; }

private:
    // Declared before the list attached to it, so it is built first and destroyed last.
    CNewsCage m_cage;
    CNewsList m_list;
    int m_nAdded = 0;
};

class CNewsHostPane : public CWnd, public INewsChildHost
{
public:
    CNewsModeData* GetNewsModeData() override { return bSettings ? &mode : NULL; }
    BOOL HasNewsModeData() override { return bSettings; }
    CFontEntry* GetNewsFont(int nKind) override { return bSettings ? mode.GetFont(nKind) : NULL; }
    int GetNewsSpeed() override { return bSettings ? mode.GetSpeed() : 0; }
    const CNewsList* GetCurrentNews() override { return pList; }
    void ShowContextMenu(CWnd*, int, int) override { ++nMenus; }
    void ShowNewsItem(int nIndex, BOOL bForce) override
    {
        // Both vectors grow together, so equal positions describe one call. The request is noted
        // even if a pinned detail then ignores it.
        shown.push_back(nIndex);
        forced.push_back(bForce);
        if (CNewsDetailWnd* pDetail = split.GetDetailWnd())
            if (bForce || !pDetail->IsPinned())
                pDetail->ShowItem(nIndex);
    }
    BOOL FocusNewsChild(int nWhich) override
    {
        focusCalls.push_back(nWhich);
        return bFocusActs;
    }
    BOOL SetShowDetail(BOOL bShow) override
    {
        detailCalls.push_back(bShow);
        if (!bSettings)
            return FALSE;
        // The flag is stored whatever the type, but the second pane needs type 2: with type 1 and
        // bShow set, the flag becomes 1 and one pane remains.
        mode.SetShowDetailWnd(bShow ? 1 : 0);
        split.SetLayout(1, mode.GetType() == 2 && bShow);
        return TRUE;
    }
    void ClearDetailFocus(int nValue) override
    {
        if (CNewsDetailWnd* pDetail = split.GetDetailWnd())
            pDetail->SetFocusFlag(nValue);
    }
    void RecolorDetail() override { split.RecolorDetail(); }
    void MarkPageModified(int nLevel) override { modified.push_back(nLevel); }
    BOOL IsActivePaneFrame() override { return bActiveFrame; }
    void ActivatePaneFrame() override { ++nActivations; }

    // The host window (cx by cy) with the split window over it: the headline list alone, or
    // with the detail below it.
    BOOL Make(int cx, int cy, BOOL bBoth)
    {
        if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "news", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                      CRect(0, 0, cx, cy), NULL, 0))
            return FALSE;
        CNewsSplitArea area;
        CRect rc(0, 0, cx, cy);
        int nTop = 1, nDown = 1;
        // The mode's sizes are read here, so a test that wants its own must set them before Make.
        mode.GetSizes(nTop, nDown);
        area.Layout(bBoth, &rc, nTop, nDown);
        // The cells are children of the split window, so it must exist first; if its creation
        // fails, CreateCells is not reached.
        return split.Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, this, 9071) &&
               split.CreateCells(area, RUNTIME_CLASS(CNewsTitleWnd), RUNTIME_CLASS(CNewsDetailWnd));
    }

    CNewsModeData mode;
    CNewsSplitWnd split;
    // Borrowed, not owned: the list must outlive the windows that ask for it.
    CNewsList* pList = NULL;
    // FALSE makes the host answer as if it had no settings: NULL for the mode and font, 0 for the
    // speed.
    BOOL bSettings = TRUE;
    BOOL bActiveFrame = TRUE;
    BOOL bFocusActs = TRUE;
    int nMenus = 0;
    int nActivations = 0;
    std::vector<int> shown;
    std::vector<BOOL> forced;
    std::vector<int> focusCalls;
    std::vector<BOOL> detailCalls;
    std::vector<int> modified;
};
