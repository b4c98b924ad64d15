// Entry of the main program: the crash report filter and the application object.
#include "ExceptionLogger.h"
#include "ovApp.h"

// Installed while the program's globals are constructed, before InitInstance.
static CExceptionLoggerInstaller s_crashFilter;

CovApp theApp;
