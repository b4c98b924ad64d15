// A listening TCP socket on 127.0.0.1 for the servers of test and benchmark programs.
#pragma once

#include <winsock2.h>

#include <string.h>

// Listens on a port the system picks; *port gets it. INVALID_SOCKET on failure.
inline SOCKET ListenOnLoopback(int* port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return s;
    sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof(a);
    if (bind(s, (sockaddr*)&a, sizeof(a)) != 0 || getsockname(s, (sockaddr*)&a, &len) != 0 ||
        listen(s, 4) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    if (port)
        *port = ntohs(a.sin_port);
    return s;
}
