// Installer trust: a program signed by a test root passes; unsigned, altered or missing files do not.
#include "InstallerTrust.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <string>

#include "TestFolder.h"
#include "Utility.h"

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, sizeof(path));
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\'));
}

TEST(InstallerTrust, UnsignedMissingAndEmptyAreRefused)
{
    std::string unsigned_ = ProgramFolder() + "\\ovkinstaller_fixture.exe";
    ASSERT_TRUE(IsFile(unsigned_.c_str()));
    EXPECT_FALSE(IsTrustedInstaller(unsigned_.c_str()));
    EXPECT_FALSE(IsTrustedInstaller((ProgramFolder() + "\\no_such_installer.exe").c_str()));
    EXPECT_FALSE(IsTrustedInstaller(""));
    EXPECT_FALSE(IsTrustedInstaller(ProgramFolder().c_str()));
}

#ifdef OVK_SIGNED_INSTALLER
TEST(InstallerTrust, SignedByATrustedRootIsTakenAndAlteredIsNot)
{
    std::string folder = ProgramFolder();
    std::string signed_ = folder + "\\ovkinstaller_signed.exe";
    // The test root goes into the user's root store of the test prefix.
    CTestFolder temp("ovktrust");
    std::string root;
    {
        FILE* f = fopen((folder + "\\ovkinstaller_root.cer").c_str(), "rb");
        ASSERT_NE(nullptr, f);
        char buffer[8192];
        size_t n = fread(buffer, 1, sizeof(buffer), f);
        fclose(f);
        root.assign(buffer, n);
    }
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "ROOT");
    ASSERT_NE(nullptr, store);
    EXPECT_TRUE(CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, (const BYTE*)root.data(),
                                                 (DWORD)root.size(), CERT_STORE_ADD_REPLACE_EXISTING, NULL));
    CertCloseStore(store, 0);
    EXPECT_TRUE(IsTrustedInstaller(signed_.c_str()));

    // One byte of the code changed: the digest no longer matches.
    std::string altered = temp.File("altered.exe");
    ASSERT_TRUE(CopyFileA(signed_.c_str(), altered.c_str(), FALSE));
    FILE* f = fopen(altered.c_str(), "r+b");
    ASSERT_NE(nullptr, f);
    fseek(f, 2000, SEEK_SET);
    int c = fgetc(f);
    fseek(f, 2000, SEEK_SET);
    fputc(c ^ 0x5A, f);
    fclose(f);
    EXPECT_FALSE(IsTrustedInstaller(altered.c_str()));
}
#endif

}  // namespace
