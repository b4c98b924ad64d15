/*
 * Keeps a TCP connection to one message server alive from a worker thread and passes what arrives
 * to the service. Loop connects through Open, sends the greeting and subscriptions, then cuts the
 * incoming bytes into lines, which OnLine turns into records or resets; after a loss it pauses and
 * begins again. Other threads touch the socket through SendLine and Stop, with m_cs guarding
 * m_socket and m_bUp. Start and Stop handle the thread and its stop event outside that lock, so
 * their owner has to call them one after the other.
 */
#include "NotiConnection.h"

#include "NotiService.h"

#include <ws2tcpip.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>

namespace {

// The longest line taken from a server; a longer one drops the connection.
const size_t kMaxLine = 4096;

class CLock
{
public:
    explicit CLock(CRITICAL_SECTION* cs) : m_cs(cs) { ::EnterCriticalSection(m_cs); }
    ~CLock() { ::LeaveCriticalSection(m_cs); }

private:
    CRITICAL_SECTION* m_cs;
};

bool SendAll(SOCKET s, const std::string& strData)
{
    size_t nSent = 0;
    while (nSent < strData.size())
    {
        // send may accept only part of the data: if it takes 60 of 100 bytes, the next round sends
        // 40 from offset 60. After a failure the peer may have received part of a line.
        int n = ::send(s, strData.data() + nSent, (int)(strData.size() - nSent), 0);
        if (n <= 0)
            return false;
        nSent += (size_t)n;
    }
    return true;
}

// A decimal number of 1 to 9 digits.
bool ParseNumber(const std::string& strText, int& nValue)
{
    // Nine digits reach at most 999999999, which fits an int; a tenth could overflow it. On a bad
    // character nValue keeps the digits read so far, so it counts only when the result is true.
    if (strText.empty() || strText.size() > 9)
        return false;
    nValue = 0;
    for (char c : strText)
    {
        if (c < '0' || c > '9')
            return false;
        nValue = nValue * 10 + (c - '0');
    }
    return true;
}

} // namespace

CNotiConnection::CNotiConnection(CNotiService* pService, const std::string& strName, const std::string& strAddress,
                                 const std::string& strAddress2, int nPort)
    : m_pService(pService), m_strName(strName), m_strAddress(strAddress), m_strAddress2(strAddress2), m_nPort(nPort)
{
    ::InitializeCriticalSection(&m_cs);
}

CNotiConnection::~CNotiConnection()
{
    // The thread uses this object and m_cs, so it must be gone before the section is deleted.
    Stop();
    ::DeleteCriticalSection(&m_cs);
}

bool CNotiConnection::Start()
{
    if (m_hThread != nullptr)
        return true;
    // Manual reset, because Loop tests the event in several places and the single signal from Stop
    // must satisfy them all.
    m_hStop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (m_hStop == nullptr)
        return false;
    m_hThread = (HANDLE)_beginthreadex(nullptr, 0, &Run, this, 0, nullptr);
    if (m_hThread == nullptr)
    {
        ::CloseHandle(m_hStop);
        m_hStop = nullptr;
        return false;
    }
    return true;
}

void CNotiConnection::Stop()
{
    if (m_hThread == nullptr)
        return;
    ::SetEvent(m_hStop);
    {
        // The socket is only shut down here; Loop owns the handle and closes it. The lock ends
        // before the wait below, since Loop needs it on its way out. A connect still in progress
        // is not interrupted, so the wait can last until it gives up. Calling Stop on the
        // connection's own thread would make it wait for itself.
        CLock lock(&m_cs);
        if (m_socket != INVALID_SOCKET)
            ::shutdown(m_socket, SD_BOTH);
    }
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
    ::CloseHandle(m_hStop);
    m_hStop = nullptr;
}

bool CNotiConnection::IsUp()
{
    CLock lock(&m_cs);
    return m_bUp;
}

bool CNotiConnection::SendLine(const std::string& strLine)
{
    // Held for the whole send, so lines from different threads do not mix on the wire.
    CLock lock(&m_cs);
    if (!m_bUp || m_socket == INVALID_SOCKET)
        return false;
    return SendAll(m_socket, strLine + "\n");
}

unsigned __stdcall CNotiConnection::Run(void* pSelf)
{
    WSADATA wsa;
    if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return 1;
    static_cast<CNotiConnection*>(pSelf)->Loop();
    ::WSACleanup();
    return 0;
}

SOCKET CNotiConnection::Open()
{
    char szPort[16];
    _itoa(m_nPort, szPort, 10);
    // The second address is tried only when no IPv4 address resolved from the first accepts the
    // connection. The caller owns the socket returned.
    for (const std::string* pAddress : {&m_strAddress, &m_strAddress2})
    {
        if (pAddress->empty())
            continue;
        addrinfo hints = {};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* pList = nullptr;
        if (::getaddrinfo(pAddress->c_str(), szPort, &hints, &pList) != 0)
            continue;
        for (addrinfo* p = pList; p != nullptr; p = p->ai_next)
        {
            SOCKET s = ::socket(p->ai_family, p->ai_socktype, p->ai_protocol);
            if (s == INVALID_SOCKET)
                continue;
            if (::connect(s, p->ai_addr, (int)p->ai_addrlen) == 0)
            {
                ::freeaddrinfo(pList);
                return s;
            }
            ::closesocket(s);
        }
        ::freeaddrinfo(pList);
    }
    return INVALID_SOCKET;
}

void CNotiConnection::Loop()
{
    while (::WaitForSingleObject(m_hStop, 0) != WAIT_OBJECT_0)
    {
        SOCKET s = Open();
        if (s == INVALID_SOCKET)
        {
            ::WaitForSingleObject(m_hStop, 1000);
            continue;
        }
        // The greeting and the accounts asked for so far, under the lock: a subscription made
        // meanwhile is either among them or sent after them.
        bool bSent = false;
        {
            // GetAuth and AccountsOf run while m_cs is held, so they must not wait for a thread
            // that is itself blocked in IsUp or SendLine of this connection.
            CLock lock(&m_cs);
            std::string strHello = "HELLO " + m_pService->GetAuth() + "\n";
            for (const std::string& strAccount : m_pService->AccountsOf(m_strName))
                strHello += "SUB " + strAccount + "\n";
            bSent = SendAll(s, strHello);
            // Wipes the key from this buffer; unlike memset, this call is not optimised away.
            SecureZeroMemory(&strHello[0], strHello.size());
            m_socket = s;
            m_bUp = bSent;
        }
        // Reported after the lock is released and only if the greeting went out, so each state 1
        // is followed by a 0 when the connection ends.
        if (bSent)
            m_pService->OnConnState(m_strName, 1);

        std::string strBuffer;
        char chunk[2048];
        bool bOpen = bSent;
        while (bOpen && ::WaitForSingleObject(m_hStop, 0) != WAIT_OBJECT_0)
        {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(s, &set);
            // Waits at most 200 ms for data, so a stop is noticed even when the server is silent.
            timeval tv = {0, 200 * 1000};
            int nReady = ::select(0, &set, nullptr, nullptr, &tv);
            if (nReady < 0)
                break;
            if (nReady == 0)
                continue;
            int n = ::recv(s, chunk, sizeof(chunk), 0);
            if (n <= 0)
                break;
            strBuffer.append(chunk, (size_t)n);
            size_t nEnd;
            // A chunk may hold several lines or end inside one. After "REC a 1 x\nREC a" one line
            // is handled and "REC a" stays until more arrives.
            while ((nEnd = strBuffer.find('\n')) != std::string::npos)
            {
                std::string strLine = strBuffer.substr(0, nEnd);
                strBuffer.erase(0, nEnd + 1);
                if (!strLine.empty() && strLine.back() == '\r')
                    strLine.pop_back();
                OnLine(strLine);
            }
            // Complete lines are already out, so only the unfinished rest is measured.
            if (strBuffer.size() > kMaxLine)
                bOpen = false;
        }
        {
            CLock lock(&m_cs);
            // Cleared before the socket is closed, so SendLine and Stop cannot use a handle that
            // the system may have given to another socket.
            m_socket = INVALID_SOCKET;
            m_bUp = false;
        }
        ::closesocket(s);
        if (bSent)
            m_pService->OnConnState(m_strName, 0);
        if (::WaitForSingleObject(m_hStop, 0) != WAIT_OBJECT_0)
            ::WaitForSingleObject(m_hStop, 1000);
    }
}

void CNotiConnection::OnLine(const std::string& strLine)
{
    if (strLine.compare(0, 6, "RESET ") == 0)
    {
        m_pService->ResetStream(m_strName.c_str(), strLine.substr(6).c_str());
        return;
    }
    if (strLine.compare(0, 4, "REC ") != 0)
        return;
    // "REC 123 5 a b" has its separators at 7 and 9, giving account "123", number 5 and record "a
    // b"; spaces after the number belong to the record. Lines that do not fit this form are
    // dropped silently.
    size_t nAccountEnd = strLine.find(' ', 4);
    if (nAccountEnd == std::string::npos)
        return;
    size_t nIndexEnd = strLine.find(' ', nAccountEnd + 1);
    if (nIndexEnd == std::string::npos)
        return;
    int nIndex = 0;
    if (!ParseNumber(strLine.substr(nAccountEnd + 1, nIndexEnd - nAccountEnd - 1), nIndex))
        return;
    std::string strAccount = strLine.substr(4, nAccountEnd - 4);
    std::string strRecord = strLine.substr(nIndexEnd + 1);
    m_pService->StoreRecord(m_strName.c_str(), strAccount.c_str(), nIndex, strRecord.data(), (int)strRecord.size());
}
