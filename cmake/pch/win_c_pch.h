/* Precompiled for the C sources of every target: the Windows headers. */
#include <winsock2.h> /* before the Windows headers, as the socket code includes it */
#include <windows.h>
