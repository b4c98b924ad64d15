// Stand-in for ping and tracert in the network check's tests: prints its own name and command
// line and one more line; a target holding "slow" first waits 30 seconds.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    // The lines end as written ("\r\n"), not doubled by the text mode.
    _setmode(_fileno(stdout), _O_BINARY);
    char szName[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szName, sizeof(szName));
    const char* pBase = strrchr(szName, '\\');
    pBase = pBase != NULL ? pBase + 1 : szName;
    bool bSlow = false;
    for (int i = 1; i < argc; i++)
        bSlow = bSlow || strstr(argv[i], "slow") != NULL;
    if (bSlow)
        ::Sleep(30000);
    printf("%s", pBase);
    for (int i = 1; i < argc; i++)
        printf(" %s", argv[i]);
    printf(" argc=%d\r\nend of %s\r\n", argc, pBase);
    return 0;
}
