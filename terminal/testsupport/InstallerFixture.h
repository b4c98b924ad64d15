#pragma once
// The stand-in update installers beside the test program: the unsigned one, the copy signed by
// a fresh test root (built when openssl and osslsigncode exist), and that root's trust.
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <string>

inline std::string TestProgramFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, sizeof(path));
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\'));
}

inline std::string UnsignedInstallerPath()
{
    return TestProgramFolder() + "\\ovkinstaller_fixture.exe";
}

inline std::string SignedInstallerPath()
{
    return TestProgramFolder() + "\\ovkinstaller_signed.exe";
}

// Adds the test root to the current user's root store of the test prefix.
inline bool TrustTestRoot()
{
    FILE* f = fopen((TestProgramFolder() + "\\ovkinstaller_root.cer").c_str(), "rb");
    if (f == NULL)
        return false;
    char buffer[8192];
    size_t n = fread(buffer, 1, sizeof(buffer), f);
    fclose(f);
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "ROOT");
    if (store == NULL)
        return false;
    BOOL bAdded = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, (const BYTE*)buffer, (DWORD)n,
                                                   CERT_STORE_ADD_REPLACE_EXISTING, NULL);
    CertCloseStore(store, 0);
    return bAdded != FALSE;
}
