// The market breadth pane's data side: the twelve views (captions, symbols, series), the values
// of one point, the process-wide live buffers every breadth pane shares, the chart coordinate
// rules and the point tooltip texts.
#pragma once

#include <afxwin.h>

// No value in a series.
#define ADV_NOVALUE (-2147483648.0)
// Points a series holds; records a live buffer holds.
#define ADV_MAXPOINTS 400
// A tooltip text's characters: the notification's 80-character buffer with its terminator.
#define ADV_TIPMAX 79

#define ADV_BREADTH_SYMBOL "TSEADV.TW"
// View captions are this id plus the view.
#define IDS_ADV_CAPTION_BASE 44004

struct CAdvView
{
    int nView;
    const char* pszIndex; // the index object's symbol
    int nIndex1, nIndex2; // index series of lines 1 and 2
    int nBreadth1, nBreadth2; // breadth series (0: none)
    int nLines;
    int nLiveWindow; // 0: no live chart
};

// The view's row; views outside 1..12 read as views 11 and 12 do (index series 1 and 11).
const CAdvView& AdvGetView(int nView);
// Views 1 to 10 read the breadth object and have a live chart.
inline BOOL AdvIsTaiwanView(int nView)
{
    return nView >= 1 && nView <= 10;
}
inline BOOL AdvIsRatioView(int nView)
{
    return nView >= 2 && nView <= 6;
}

// ratio(a, b) = a × 100 / (a + b); FALSE (no value) when either is the marker or they add to 0.
BOOL AdvRatio(INT32 a, INT32 b, double* pValue);

// What a point reads of a tick: field numbers by name.
class IAdvTickSource
{
public:
    virtual ~IAdvTickSource() {}
    virtual INT32 Field(int nSeries, int nIndex, int nField) = 0;
};

// Day series value of line j (0, 1) at tick i of the index series; ADV_NOVALUE without one.
double AdvDayValue(int nView, int nLine, IAdvTickSource& src, int nSeries, int nIndex);
// Snapshot values (tick 0 of the breadth series) of views 1 to 10: value 1 from series 1 and value
// 2 from series 2, with the view's rules for missing fields.
void AdvSnapshotValues(int nView, IAdvTickSource& src, int nSeries1, int nSeries2, double* pValue1,
                       double* pValue2);

// One record of a process-wide live buffer (views 9 and 10 use value 1 alone).
struct CAdvLiveRecord
{
    int nTime;
    double dValue1;
    double dValue2;
};
struct CAdvLiveBuffer
{
    CAdvLiveRecord records[ADV_MAXPOINTS];
    int nCount;
    int nDate; // yyyymmdd of the records
};
// The live buffer of a view's family (1; 2; 3; 4; 5; 6; 7 and 8; 9; 10); null outside 1..10.
CAdvLiveBuffer* AdvGetLiveBuffer(int nView);
// The trading date (yyyymmdd) of the newest snapshot seen, one for all views.
int& AdvTradingDate();
// Empties every buffer and the date (program start, tests).
void AdvResetLiveBuffers();
// The value shown of a record: views 7 and 8 take value 1 or value 2 of the shared record.
double AdvLiveLine1(int nView, const CAdvLiveRecord& r);
double AdvLiveLine2(int nView, const CAdvLiveRecord& r);

// Chart coordinates. Both rules keep away from a zero divisor: IndexToX with last = first gives the
// left edge + 1, ValueToY with high = low the chart's middle.
int AdvIndexToX(int i, int nFirst, int nLast, int nLeft, int nRight);
int AdvValueToY(double v, double dLow, double dHigh, int nTop, int nBottom);
// Minutes of the sessions HHMMhhmm: session 0 plus one, and session 1 when given (not 0).
int AdvSessionMinutes(int nSession0, int nSession1);
// Whether t is a session HHMMhhmm: a start and an end of the day, the end after the start.
BOOL AdvIsSession(INT32 t);

// Grid rows for a height: height / (font height + 2) lowered to 11, 5, 3 or 1; 0 below 2.
int AdvFitRows(int nHeight, int nFontHeight);

// A point tooltip: caption, time and the labelled value or the value with its unit, cut to
// ADV_TIPMAX characters into pszOut (at least ADV_TIPMAX + 1 bytes). Empty when the value is
// not above 0.
void AdvFormatTip(char* pszOut, LPCSTR pszCaption, LPCSTR pszTime, LPCSTR pszLabel, LPCSTR pszValue,
                  LPCSTR pszUnit, double dValue);
// Copies a text cut to ADV_TIPMAX characters.
void AdvCutTip(char* pszOut, LPCSTR pszText);
