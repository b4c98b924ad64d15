#pragma once
// An in-process stand-in of the market-data object, registered in this test process under a
// ProgID of its own: it keeps the sink the client library registers and answers the data
// calls from values the tests set.
#include "FakeApplicationBase.h"
#include "ovkcom.h"

#include <string>
#include <vector>

struct CFakeState
{
    IKNNotify* sink = nullptr;      // registered sink (one reference held)
    LONG nextCookie = 100;
    LONG cookie = 0;
    int added = 0, removed = 0;
    LONG removedCookie = 0;
    bool refuseSink = false;        // AddNotifyInProc answers cookie 0
    HRESULT loadResult = S_OK;
    LONG serverOK = 1;
    LONG serverOKAfterPolls = 0;    // IsServerOK turns 1 at this poll (0: never by itself)
    LONG serverPolls = 0;
    int addedRemote = 0, removedRemote = 0;

    HRESULT result = S_OK;          // result of the data calls below
    std::vector<BYTE> bytes;        // VARIANT byte array handed back (none when empty)
    short count = 0;
    std::wstring text;              // BSTR handed back
    std::wstring lastText;          // last BSTR argument received
    std::wstring lastAppID;
    int calls = 0;
    int newsReleased = 0;
};
CFakeState& Fake();

// Registers the class object for this process and the ProgID in the prefix's classes.
bool RegisterFakeApplication(const char* progId);
void RevokeFakeApplication();
