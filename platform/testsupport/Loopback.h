// A listening TCP socket on 127.0.0.1 for the servers of test and benchmark programs.
#pragma once

#include <winsock2.h>

#include <string.h>

// Listens on the wanted port, or on one the system picks when it is 0; *port gets it.
// INVALID_SOCKET on failure.
inline SOCKET ListenOnLoopback(int* port, int wanted = 0)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return s;
    sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((u_short)wanted);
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
