#pragma once
// Non-blocking TCP socket with its own event thread. Sends go through a send ring flushed in
// chunks of 1024 bytes; what the system cannot take at once goes out on the next write event.
// (Sources that call Winsock 2 themselves include <winsock2.h> before this header.)
#include <afx.h>
#include <afxmt.h>

#include "bytes/ByteRing.h"
#include "StoppableThread.h"

class CFeedSocket
{
public:
    enum { SendChunk = 1024, SendRingSize = 65535, SystemReceiveBuffer = 65536 };

    CFeedSocket();
    // Closes. A derived class that overrides the handlers closes in its own destructor, so
    // the event thread is gone before its members are.
    virtual ~CFeedSocket();

    virtual int Recv(char* buffer, int size, int flags);
    virtual int Send(const char* data, int size, int flags);
    // Event handlers (event thread). A set stop ends the thread after the call.
    virtual void OnReceive(int error, BOOL& stop);
    virtual void OnSend(int error, BOOL& stop);
    virtual void OnAccept(int error, BOOL& stop);
    virtual void OnConnect(int error, BOOL& stop);
    virtual void OnClose(int error, BOOL& stop);
    virtual int OnThreadStart();        // COM for the thread; 0 ends the thread
    virtual void OnThreadEnd();

    // Creates the send ring and stores the target. 1/0.
    int SetTarget(LPCTSTR host, int port);
    // Closes, resolves the host, connects within the connect time-out and starts the event
    // thread. 1/0; on failure GetLastError tells why (10049 unknown host, 10060 time-out,
    // otherwise the socket error).
    int Connect();
    // Stops the event thread and closes the socket. On the event thread itself it only
    // shuts the socket down and ends the thread; the next Close or Connect finishes.
    void Close();
    // Ends a connect that is waiting for its answer (the owner is going away); a later
    // connect that has to wait fails at once too.
    void CancelConnect();
    // Appends to the send ring and flushes. 0 when not connected, when the ring has no room
    // for all of it or when the flush fails.
    int Enqueue(const void* data, int n);
    // Sends what the ring holds: 1 when all went or the rest waits for a write event, 0 on a
    // socket error.
    int Flush();

    BOOL IsConnected() const { return m_bConnected != 0; }
    // The event thread runs: a Close that could not join it within the stop grace left it.
    BOOL IsEventThreadRunning() const { return m_thread.IsRunning(); }
    int GetLastError() const { return m_nLastError; }
    CString GetHost() const { return m_strHost; }
    int GetPort() const { return m_nPort; }
    int GetPendingSend() const;         // bytes waiting in the send ring
    int GetSendFree() const;
    void SetConnectTimeout(int ms) { m_nConnectTimeoutMs = ms; }
    void SetStopGrace(int ms) { m_nGraceMs = ms; }

protected:
    // Called by Connect once the previous connection is closed, before the new one is made.
    virtual void OnConnecting() {}
    void SetLastError(int error) { m_nLastError = error; }
    BOOL OnEventThread() const;
    // Stop event of the event thread (signalled by Close).
    HANDLE GetStopEvent() const { return m_thread.GetStopEvent(); }

    HANDLE m_hNetEvent;                 // Winsock event of the socket
    SOCKET m_hSocket;
    sockaddr_in m_addr;
    CString m_strHost;
    volatile LONG m_bConnected;
    int m_nPort;
    volatile int m_nLastError;
    char m_sendChunk[SendChunk];
    CByteRing* m_pSendRing;
    mutable CCriticalSection m_sendLock;

private:
    CFeedSocket(const CFeedSocket&) = delete;
    CFeedSocket& operator=(const CFeedSocket&) = delete;
    static unsigned __stdcall ThreadProc(void* argument);
    void RunEvents();
    int Resolve();
    void CloseLocked();

    CCriticalSection m_stateLock;       // Connect / Close
    volatile LONG m_nEventThreadId;     // set by the event thread while it runs
    int m_nConnectTimeoutMs;
    HANDLE m_hCancel;                   // manual-reset: set by CancelConnect
    int m_nGraceMs;
    BOOL m_bComInit;                    // event thread only
    BOOL m_bWinsock;
    CStoppableThread m_thread;          // event thread; its stop event ends the event loop
};
