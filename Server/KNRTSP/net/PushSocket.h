#pragma once
// The push socket of the feed: framed commands out, received frames to the frame receiver.
#include "net/FeedSocket.h"

class CFeedOwner;
class CFrameSink;

class PushSocket : public CFeedSocket
{
public:
    enum { ReceiveSize = 327680 };

    // Frames go to receiver (the owner's U0Mgr when null). Connect time-out and stop grace
    // from the owner's settings.
    PushSocket(CFeedOwner* owner, CFrameSink* receiver = NULL);
    ~PushSocket() override;

    void OnReceive(int error, BOOL& stop) override;
    void OnClose(int error, BOOL& stop) override;
    void OnThreadEnd() override;        // the connection is gone: not logged in

    // Frames the payload and sends it; on failure closes the socket. 1/0.
    int SendCommand(LPCTSTR payload);
    int SendLogin(LPCTSTR cookie);      // "login{V1,cookie}"
    int SendLogout(LPCTSTR cookie);     // "logout{cookie}"
    int SendAlive(LPCTSTR cookie);      // "alive{cookie}"
    int SendRef(LPCTSTR text);          // "ref{text}"; a failure is logged
    int SendRefNews(LPCTSTR text);      // "refnews{text}"
    int SendSpace();                    // the single unframed byte 0x20

    BOOL IsLoggedIn() const { return m_bLoggedIn != 0; }
    void SetLoggedIn(BOOL loggedIn) { InterlockedExchange(&m_bLoggedIn, loggedIn ? 1 : 0); }
    int GetReceiveLength() const { return m_nReceived; }

protected:
    void OnConnecting() override;       // new connection: empty buffer, not logged in
    // Receives until the system has nothing more; 0 when the peer closed the connection.
    // Before each read it waits while the receiver has no room (TCP then slows the peer).
    int ReceiveAll();
    // The peer closed: clears the login and tells the owner once per connection.
    void PeerClosed();
    int SendFramed(LPCTSTR payload);

    CFeedOwner* m_pOwner;
    CFrameSink* m_pReceiver;
    BYTE m_receive[ReceiveSize];
    int m_nReceived;
    volatile LONG m_bLoggedIn;
    volatile LONG m_bCloseReported;
};
