#pragma once
// CNewsHeadlineQueue: the news marquee's headlines: the ten latest (history) and those still to
// be shown (pending), newest first. Pending headlines are handed out first; then the pane's
// current news is taken again, or else the history circulates.
#include "MarqueeQueue.h"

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

class CNewsHeadlineQueue : public CMarqueeQueue<CNewsHeadline>
{
public:
    enum { kMaxHeadlines = 10 };

    CNewsHeadlineQueue() : CMarqueeQueue<CNewsHeadline>(kMaxHeadlines) {}

    // The next headline: pending first; when none is pending, the current news (may be null)
    // again, or else the history. FALSE when there is none.
    BOOL NextHeadline(CNewsHeadline& headline, INewsHeadlineSource* pCurrent);
    // Empties the queue and adds the source's headlines.
    void Reload(INewsHeadlineSource* pSource);
    // Adds the source's first (newest) kMaxHeadlines headlines, its first ending at the head.
    void Add(INewsHeadlineSource* pSource);
    using CMarqueeQueue<CNewsHeadline>::Add;
    void Reset() { Clear(); }
};
