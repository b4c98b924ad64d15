// A peer on 127.0.0.1 that answers every connection, each on a thread of its own, with the
// first part of a reply and then stalls: it reads the request (up to its empty line, and the
// body its Content-Length names), sends the part and holds the connection without another byte
// until the client closes it, which it records as an event. For tests that abort a request stuck
// in a read. Made to close instead, it serves whole replies. It keeps the requests it read; a
// connection that opens with a TLS handshake is counted and closed at once.
#pragma once

#include <winsock2.h>
#include <windows.h>
#include <process.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "Loopback.h"

class CStallingPeer
{
public:
    explicit CStallingPeer(const std::string& part, bool bCloseAfterPart = false)
        : m_part(part), m_bCloseAfterPart(bCloseAfterPart)
    {
        WSADATA data;
        m_bWinsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        m_hStop = CreateEventA(NULL, TRUE, FALSE, NULL);
        m_hRequest = CreateEventA(NULL, TRUE, FALSE, NULL);
        m_hClientClosed = CreateEventA(NULL, TRUE, FALSE, NULL);
        InitializeCriticalSection(&m_lock);
    }
    ~CStallingPeer()
    {
        Stop();
        CloseHandle(m_hStop);
        CloseHandle(m_hRequest);
        CloseHandle(m_hClientClosed);
        DeleteCriticalSection(&m_lock);
        if (m_bWinsock)
            WSACleanup();
    }
    CStallingPeer(const CStallingPeer&) = delete;
    CStallingPeer& operator=(const CStallingPeer&) = delete;

    // Listens on the wanted port, or on one the system picks when it is 0.
    bool Start(int wantedPort = 0)
    {
        m_listen = ListenOnLoopback(&m_port, wantedPort);
        if (m_listen == INVALID_SOCKET)
            return false;
        m_hThread = (HANDLE)_beginthreadex(NULL, 0, ThreadProc, this, 0, NULL);
        return m_hThread != NULL;
    }
    void Stop()
    {
        SetEvent(m_hStop);
        if (m_hThread != NULL)
        {
            WaitForSingleObject(m_hThread, INFINITE);
            CloseHandle(m_hThread);
            m_hThread = NULL;
        }
        if (m_listen != INVALID_SOCKET)
            closesocket(m_listen);
        m_listen = INVALID_SOCKET;
    }
    int Port() const { return m_port; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    // A request came in and the part was sent.
    bool WaitForRequest(DWORD waitMs) { return WaitForSingleObject(m_hRequest, waitMs) == WAIT_OBJECT_0; }
    // The client closed a stalled connection.
    bool WaitForClientClose(DWORD waitMs) { return WaitForSingleObject(m_hClientClosed, waitMs) == WAIT_OBJECT_0; }
    // Requests read in full (whether or not the part went out).
    int Requests() const { return (int)InterlockedCompareExchange((LONG*)&m_nRequests, 0, 0); }
    // Connections that began with a TLS handshake.
    int TlsHellos() const { return (int)InterlockedCompareExchange((LONG*)&m_nTlsHellos, 0, 0); }
    // Every request it has read (head and body), in order.
    std::vector<std::string> Received()
    {
        EnterCriticalSection(&m_lock);
        std::vector<std::string> copy = m_received;
        LeaveCriticalSection(&m_lock);
        return copy;
    }
    // The body of a request text (after its empty line).
    static std::string BodyOf(const std::string& request)
    {
        const size_t end = request.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : request.substr(end + 4);
    }

private:
    // Waits for the socket's events or the stop; false on the stop. The listener and each
    // connection have an event of their own, so no wake-up is taken by the other socket; the wait
    // is also bounded, so the caller tries its call again even if a network event was not signalled.
    bool Wait(SOCKET s, HANDLE hEvent, long events)
    {
        WSAEventSelect(s, hEvent, events);
        HANDLE handles[2] = {m_hStop, hEvent};
        const DWORD wait = WaitForMultipleObjects(2, handles, FALSE, kRetryMs);
        WSANETWORKEVENTS happened;
        WSAEnumNetworkEvents(s, hEvent, &happened);
        return wait != WAIT_OBJECT_0;
    }
    void Serve(SOCKET s, HANDLE hEvent)
    {
        std::string request;
        char buffer[4096];
        size_t head = std::string::npos;
        while ((head = request.find("\r\n\r\n")) == std::string::npos ||
               request.size() < head + 4 + ContentLength(request.substr(0, head)))
        {
            if (!request.empty() && (unsigned char)request[0] == 0x16)
            {
                InterlockedIncrement(&m_nTlsHellos);
                return;
            }
            int got = recv(s, buffer, sizeof(buffer), 0);
            if (got > 0)
                request.append(buffer, got);
            else if (got == 0 || WSAGetLastError() != WSAEWOULDBLOCK || !Wait(s, hEvent, FD_READ | FD_CLOSE))
                return;
        }
        EnterCriticalSection(&m_lock);
        m_received.push_back(request);
        LeaveCriticalSection(&m_lock);
        // Counted before the answer goes out: a client that has its answer finds it counted.
        InterlockedIncrement(&m_nRequests);
        size_t sent = 0;
        while (sent < m_part.size())
        {
            int n = send(s, m_part.data() + sent, int(m_part.size() - sent), 0);
            if (n > 0)
                sent += n;
            else if (WSAGetLastError() != WSAEWOULDBLOCK || !Wait(s, hEvent, FD_WRITE | FD_CLOSE))
                return;
        }
        SetEvent(m_hRequest);
        if (m_bCloseAfterPart)
        {
            shutdown(s, SD_SEND);
            return;
        }
        // Stalled: nothing more is sent; whatever the client sends is dropped until it closes.
        for (;;)
        {
            int got = recv(s, buffer, sizeof(buffer), 0);
            if (got == 0 || (got < 0 && WSAGetLastError() != WSAEWOULDBLOCK))
            {
                SetEvent(m_hClientClosed);
                return;
            }
            if (got < 0 && !Wait(s, hEvent, FD_READ | FD_CLOSE))
                return;
        }
    }
    // The Content-Length a request head names (0 without one).
    static size_t ContentLength(const std::string& head)
    {
        std::string lower = head;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        const size_t at = lower.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : (size_t)strtoul(head.c_str() + at + 17, NULL, 10);
    }
    void Run()
    {
        HANDLE hAccept = WSACreateEvent();
        std::vector<HANDLE> servers;
        // Non-blocking from here: every wait is one on the socket's events and the stop.
        WSAEventSelect(m_listen, hAccept, FD_ACCEPT);
        while (WaitForSingleObject(m_hStop, 0) != WAIT_OBJECT_0)
        {
            SOCKET s = accept(m_listen, NULL, NULL);
            if (s == INVALID_SOCKET)
            {
                if (WSAGetLastError() != WSAEWOULDBLOCK || !Wait(m_listen, hAccept, FD_ACCEPT))
                    break;
                continue;
            }
            // Each connection is served on a thread of its own, so one the client leaves open
            // without a request (a dropped handshake try) does not hold up the next.
            Connection* connection = new Connection{this, s};
            HANDLE hServer = (HANDLE)_beginthreadex(NULL, 0, ServeProc, connection, 0, NULL);
            if (hServer != NULL)
                servers.push_back(hServer);
            else
                ServeProc(connection);
        }
        SetEvent(m_hStop);
        for (HANDLE hServer : servers)
        {
            WaitForSingleObject(hServer, INFINITE);
            CloseHandle(hServer);
        }
        WSACloseEvent(hAccept);
    }
    struct Connection
    {
        CStallingPeer* peer;
        SOCKET socket;
    };
    static unsigned __stdcall ServeProc(void* param)
    {
        Connection* connection = static_cast<Connection*>(param);
        // The accepted socket takes the listener's event selection: its own from here.
        HANDLE hEvent = WSACreateEvent();
        WSAEventSelect(connection->socket, hEvent, FD_READ | FD_CLOSE);
        connection->peer->Serve(connection->socket, hEvent);
        closesocket(connection->socket);
        WSACloseEvent(hEvent);
        delete connection;
        return 0;
    }
    static unsigned __stdcall ThreadProc(void* self)
    {
        static_cast<CStallingPeer*>(self)->Run();
        return 0;
    }

    static const DWORD kRetryMs = 100;

    std::string m_part;
    bool m_bCloseAfterPart;
    bool m_bWinsock = false;
    SOCKET m_listen = INVALID_SOCKET;
    int m_port = 0;
    HANDLE m_hThread = NULL;
    HANDLE m_hStop;
    HANDLE m_hRequest;
    HANDLE m_hClientClosed;
    volatile LONG m_nRequests = 0;
    volatile LONG m_nTlsHellos = 0;
    CRITICAL_SECTION m_lock;
    std::vector<std::string> m_received;
};
