#pragma once
// CNewsHeadlineQueue: the news marquee's headlines: the ten latest (history) and those still to
// be shown (pending), newest first. Pending headlines are handed out first; then the pane's
// current news is taken again, or else the history circulates.
#include <afxwin.h>

#include <list>

enum { NEWS_HEADLINE_RECORD = 156 };

// One headline: its time text (hhmm...), its title and the news subsystem's record of it.
struct CNewsHeadline
{
    CString strTime;
    CString strTitle;
    BYTE record[NEWS_HEADLINE_RECORD];

    CNewsHeadline() { memset(record, 0, sizeof(record)); }
};

// Headlines a pane offers, newest first.
class INewsHeadlineSource
{
public:
    virtual int GetHeadlineCount() = 0;
    // Headline i; FALSE outside the headlines.
    virtual BOOL GetHeadline(int nIndex, CNewsHeadline& headline) = 0;

protected:
    ~INewsHeadlineSource() = default;
};

class CNewsHeadlineQueue
{
public:
    enum { kMaxHeadlines = 10 };

    // The next headline: pending first; when none is pending, the current news (may be null)
    // again, or else the history. FALSE when there is none.
    BOOL NextHeadline(CNewsHeadline& headline, INewsHeadlineSource* pCurrent);
    // Empties the queue and adds the source's headlines.
    void Reload(INewsHeadlineSource* pSource);
    // Adds the source's headlines, its first (newest) ending at the head.
    void Add(INewsHeadlineSource* pSource);
    void Add(const CNewsHeadline& headline);
    void Reset();
    int GetPendingCount() const { return (int)m_pending.size(); }
    int GetHistoryCount() const { return (int)m_history.size(); }

private:
    std::list<CNewsHeadline> m_pending;
    std::list<CNewsHeadline> m_history;
};
