/* Precompiled for the C sources of every target: the Windows headers. */
#include <windows.h>
