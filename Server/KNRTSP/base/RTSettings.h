#pragma once

// Periods of the provider. The defaults are the feed's own; tests shorten them through the
// optional file "KNRTSP.ini" of the configuration folder (section [Timing]).
struct CRTSettings
{
    int nPushTickMs = 100;          // push connection timer
    int nPullTickMs = 1000;         // pull connection timer
    int nSilenceTicks = 1200;       // push ticks between silence checks (120 s)
    int nAliveTicks = 300;          // push ticks between alive frames (30 s)
    int nConnectTimeoutMs = 10000;  // socket connect
    int nPollOutsideSec = 30;       // pull-mode poll period outside the window
    int nNewsPollTicks = 30;        // news store timer ticks between polls
    int nNewsTickMs = 1000;         // news store timer
    int nStoreMgrMs = 15000;        // deferred store worker
    int nStopGraceMs = 5000;        // wait of a worker stop (a worker still running is joined later)

    // Disk bounds of the news folder ([Timing] NewsFileLimit, NewsFolderMB): number of files
    // and total size; the oldest files go first, 0 or less is no bound.
    int nNewsFileLimit = 256;
    int nNewsFolderMB = 256;
    // News objects held in memory for codes that no client subscribed or holds ([Timing]
    // NewsIdleObjects): past this the least recently used go first; 0 or less is no bound.
    int nNewsIdleObjects = 32;
    // Pull replies: a body longer than this (announced or read) fails the pull ("PullMaxBody").
    int nPullMaxBody = 16 * 1024 * 1024;
    // Pull replies: one still arriving after this many ms fails the pull ("PullMaxMs"), so a
    // server that sends slowly without end does not hold a worker.
    int nPullMaxMs = 300000;
    // Backlog of received frames waiting for the decoder: at or above either high mark the
    // push socket stops reading (TCP slows the feed) until both are at or below their low marks
    // ([Timing] BacklogHighFrames, BacklogLowFrames, BacklogHighBytes, BacklogLowBytes).
    int nBacklogHighFrames = 20000;
    int nBacklogLowFrames = 10000;
    int nBacklogHighBytes = 8 * 1024 * 1024;
    int nBacklogLowBytes = 4 * 1024 * 1024;
};

// Reads the [Timing] section of the settings file at iniPath over settings: a missing key, or
// one whose text does not start with a number, keeps its value. Periods and bounds take only values above 0; a backlog mark also takes 0
// or less, which turns that mark off.
void RTLoadSettings(const char* iniPath, CRTSettings& settings);
