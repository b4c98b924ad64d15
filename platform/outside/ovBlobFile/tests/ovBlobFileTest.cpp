// Stores of named byte items: a created store written on release and read back, the modes,
// and files that are not stores.
#include "ovBlobFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The process id keeps test runs going on at the same time from sharing files.
std::string TempPath(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + "ovbf" + std::to_string(GetCurrentProcessId()) + name;
}

// CREATE_ALWAYS truncates, so each call replaces what the previous case left.
void WriteRaw(const std::string& path, const std::string& data)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD n = 0;
    WriteFile(h, data.data(), (DWORD)data.size(), &n, NULL);
    CloseHandle(h);
}

TEST(BlobFileTest, CreatedStoreReadsBackItsItems)
{
    const std::string path = TempPath("a.ovo");
    IssFile* pFile = nullptr;
    ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, ssModeCreate, &pFile), 0);
    const int count = 2;
    EXPECT_TRUE(pFile->ItemWrite("FileHeadFileCount", &count, 4));
    // The explicit length 3 is needed: built from the literal alone the string would stop at the
    // zero byte and hold just "a".
    const std::string bytes("a\0b", 3);
    EXPECT_TRUE(pFile->ItemWrite("FileContentFileText_0", bytes.data(), 3));
    EXPECT_TRUE(pFile->ItemCreate("Empty"));
    EXPECT_EQ(pFile->Release(), 0);

    ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, ssModeRead, &pFile), 0);
    EXPECT_TRUE(pFile->ItemExists("Empty"));
    EXPECT_EQ(pFile->ItemGetSize("Empty"), 0);
    EXPECT_EQ(pFile->ItemGetSize("FileHeadFileCount"), 4);
    EXPECT_EQ(pFile->ItemGetSize("Missing"), -1);
    EXPECT_FALSE(pFile->ItemExists("Missing"));
    char buf[8] = {};
    EXPECT_EQ(pFile->ItemRead("FileContentFileText_0", buf, 8, 0), 3);
    EXPECT_EQ(std::string(buf, 3), bytes);
    // From offset 2 one byte of the three is left, so a request for 8 yields 1.
    EXPECT_EQ(pFile->ItemRead("FileContentFileText_0", buf, 8, 2), 1);
    EXPECT_EQ(buf[0], 'b');
    EXPECT_EQ(pFile->ItemRead("Missing", buf, 8, 0), -1);
    // A store opened for reading takes no writes.
    EXPECT_FALSE(pFile->ItemWrite("x", "y", 1));
    EXPECT_FALSE(pFile->ItemCreate("x"));
    // Releasing a store opened for reading writes nothing, so the file is unchanged for the next
    // open.
    EXPECT_EQ(pFile->Release(), 0);
    // Another store name is not this store.
    EXPECT_EQ(ssFileOpen(path.c_str(), "Other", 0, ssModeRead, &pFile), -3);
    EXPECT_EQ(pFile, nullptr);
    DeleteFileA(path.c_str());
}

TEST(BlobFileTest, RefusedOpens)
{
    // Starts as a non-null dummy, so the null seen after the failed open proves that ssFileOpen
    // cleared it.
    IssFile* pFile = reinterpret_cast<IssFile*>(1);
    const std::string path = TempPath("b.ovo");
    // Must run before the first WriteRaw, while the file does not exist.
    EXPECT_EQ(ssFileOpen(path.c_str(), "Test", 0, ssModeRead, &pFile), -2);
    EXPECT_EQ(pFile, nullptr);
    // 3 is neither ssModeRead (17) nor ssModeCreate (50).
    EXPECT_EQ(ssFileOpen(path.c_str(), "Test", 0, 3, &pFile), -1);
    EXPECT_EQ(ssFileOpen("", "Test", 0, ssModeCreate, &pFile), -1);
    EXPECT_EQ(ssFileOpen(path.c_str(), "Test", 0, ssModeRead, nullptr), -1);
    // Lengths are explicit because the images contain zero bytes. "short item" announces a 9-byte
    // name but its 25 bytes leave only one after the 24 bytes of header and length. "trailing
    // bytes" is a complete 20-byte empty store plus one byte, which the end check in Load refuses.
    const struct
    {
        const char* name;
        std::string data;
    } cases[] = {
        {"empty", std::string()},
        {"text", "<?xml version='1.0'?><Page/>"},
        {"short item", std::string("OVBF\x01\0\0\0\x04\0\0\0Test\x01\0\0\0\x09\0\0\0ab", 25)},
        {"trailing bytes", std::string("OVBF\x01\0\0\0\x04\0\0\0Test\0\0\0\0x", 21)},
    };
    for (const auto& c : cases)
    {
        WriteRaw(path, c.data);
        pFile = nullptr;
        EXPECT_EQ(ssFileOpen(path.c_str(), "Test", 0, ssModeRead, &pFile), -3) << c.name;
        EXPECT_EQ(pFile, nullptr) << c.name;
    }
    // The same image without the extra byte opens, which shows that the byte alone caused the
    // refusal above.
    WriteRaw(path, std::string("OVBF\x01\0\0\0\x04\0\0\0Test\0\0\0\0", 20));
    ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, ssModeRead, &pFile), 0);
    EXPECT_EQ(pFile->Release(), 0);
    DeleteFileA(path.c_str());
}

} // namespace
