// Brings up the Wine desktop of this prefix and keeps it: prints "ready" once the desktop window
// carries the display device its process set up, then stays until its standard input ends. A
// program whose first window comes before that gets no window driver for good (the desktop's start
// can take long on a loaded machine), and a desktop left without users closes within a second; the
// test runner starts this first in a fresh prefix, on a pipe it holds while the program runs.
// Exit code 1 when the desktop did not come within two minutes.
#include <windows.h>

#include <cstdio>

int main()
{
    const HWND hDesktop = GetDesktopWindow();
    const DWORD start = GetTickCount();
    while (hDesktop == NULL || GetPropW(hDesktop, L"__wine_display_device_guid") == NULL)
    {
        if (GetTickCount() - start > 120000)
        {
            fprintf(stderr, "desktopready: the desktop did not start within two minutes\n");
            return 1;
        }
        Sleep(20);
    }
    printf("ready\n");
    fflush(stdout);
    const HANDLE hIn = GetStdHandle(STD_INPUT_HANDLE);
    char buf[256];
    DWORD got = 0;
    while (hIn != NULL && hIn != INVALID_HANDLE_VALUE && ReadFile(hIn, buf, sizeof(buf), &got, NULL) && got > 0)
    {
    }
    return 0;
}
