#pragma once
// Push-mode feed connection: a TCP session to the first server (framed commands, alive
// frames, silence checks) and HTTP pulls from the second server.
#include "connection/FeedConnection.h"

class PushSocket;

class CPushConnection : public CFeedConnection
{
public:
    CPushConnection();
    ~CPushConnection() override;

    int Start(CFeedOwner* owner) override;
    int Stop() override;
    int OnTimerTick() override;
    void SendRef(LPCTSTR text) override;
    void SendRefNews(LPCTSTR text) override;
    BOOL IsLoggedIn() override;
    void OnLoginReply(LPCTSTR text, int code, int date, int time) override;
    int PullData(CPullRequest* request, int index) override;

    PushSocket* GetSocket() const { return m_pSocket; }
    LONG GetConnectFailures() const { return m_nConnectFailures; }
    LONG GetCountdown() const { return m_nCountdown; }

    // The tick counter shared by every push connection of the process (0..9).
    static LONG AdvanceTickCounter();

protected:
    void Shutdown() override;
    Parser* OwnerParser() override;
    BOOL CreateMode() override;

    PushSocket* m_pSocket;
};
