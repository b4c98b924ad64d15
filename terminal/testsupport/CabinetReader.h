#pragma once
// Reading cabinet sets back in tests: through the system's decompressor (FDI), following the
// set from its first cabinet into a folder.
#include <windows.h>
#include <fcntl.h>
#include <fdi.h>
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace cabinet_reader {

inline FNALLOC(Alloc) { return malloc(cb); }
inline FNFREE(Free) { free(pv); }
inline FNOPEN(Open) { return _open(pszFile, oflag, pmode); }
inline FNREAD(Read) { return (UINT)_read((int)hf, pv, cb); }
inline FNWRITE(Write) { return (UINT)_write((int)hf, pv, cb); }
inline FNCLOSE(Close) { return _close((int)hf); }
inline FNSEEK(Seek) { return _lseek((int)hf, dist, seektype); }

struct Target
{
    std::string folder;
    std::vector<std::string> names;
    bool bCabinetSeen;
    std::string next;   // the cabinet after the one opened first
};

inline FNFDINOTIFY(Notify)
{
    Target& target = *static_cast<Target*>(pfdin->pv);
    switch (fdint)
    {
    case fdintCABINET_INFO:
        if (!target.bCabinetSeen)
            target.next = pfdin->psz1;
        target.bCabinetSeen = true;
        return 0;
    case fdintCOPY_FILE:
        target.names.push_back(pfdin->psz1);
        return _open((target.folder + "\\" + pfdin->psz1).c_str(), _O_BINARY | _O_CREAT | _O_WRONLY | _O_TRUNC,
                     _S_IREAD | _S_IWRITE);
    case fdintCLOSE_FILE_INFO:
        _close((int)pfdin->hf);
        return TRUE;
    default:
        return 0;
    }
}

} // namespace cabinet_reader

// Extracts the set beginning with folder\cabinet into the output folder, one cabinet after
// the other as the decompressor asks (files continued from a cabinet before are skipped); the
// names extracted in their order, or false when the decompressor failed.
inline bool ExtractCabinetSet(const std::string& folder, const std::string& cabinet, const std::string& out,
                              std::vector<std::string>* pNames = nullptr)
{
    using namespace cabinet_reader;
    ERF erf = {};
    HFDI hfdi = FDICreate(Alloc, Free, Open, Read, Write, Close, Seek, cpuUNKNOWN, &erf);
    if (hfdi == NULL)
        return false;
    std::string path = folder + "\\";
    Target target{out, {}, false, cabinet};
    bool bOk = true;
    for (int n = 0; bOk && !target.next.empty() && n < 1000; n++)
    {
        std::string name = target.next;
        target.next.clear();
        target.bCabinetSeen = false;
        bOk = FDICopy(hfdi, &name[0], &path[0], 0, Notify, NULL, &target) != FALSE;
    }
    FDIDestroy(hfdi);
    if (pNames != nullptr)
        *pNames = target.names;
    return bOk;
}
