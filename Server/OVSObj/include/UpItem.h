#pragma once
// Update items the login service's updater hands to the host (OVSGetUpdateInfo), and the host
// callback it asks for version, configuration and system-message answers.
#include <afx.h>

#include <vector>

// One entry: (language, version, address), (file, date, address) or
// (subject, "date,seq", address).
struct CUpFile
{
    CString strText1;
    CString strText2;
    CString strText3;
};

struct CUpItem
{
    CString strName;
    std::vector<CUpFile> files;
};

typedef std::vector<CUpItem> CUpItemVector;

// Host callback: (input text, output buffer, context) -> not 0 when it answered. The output
// buffer holds OVS_UPDATE_CALLBACK_BUFFER bytes.
typedef int (*OVSUpdateCallback)(const char* input, char* output, void* context);
#define OVS_UPDATE_CALLBACK_BUFFER 1024
