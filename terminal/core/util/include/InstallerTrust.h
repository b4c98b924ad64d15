// The one check an update installer passes before it is run (when chosen and again at exit).
#pragma once

#include <afx.h>

// TRUE when the file carries an Authenticode signature the system trusts (WinVerifyTrust,
// no user interface, no revocation check); FALSE for a missing, unsigned or altered file.
BOOL IsTrustedInstaller(LPCTSTR pszPath);
