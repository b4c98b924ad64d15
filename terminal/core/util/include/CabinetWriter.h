#pragma once
// CCabinetWriter: writes a set of cabinet files through the system's cabinet compressor (FCI).
// The cabinets are named "<prefix><n>.cab" in one folder, on the disks "<disk prefix> <n>"; a
// set larger than the cabinet size goes on in the next cabinet. A failed AddFile ends the set.
#include <windows.h>
#include <fci.h>

#include <string>

#include "FilePath.h"

class CCabinetWriter
{
public:
    CCabinetWriter(int nSetID, int nFirstCabinetSize, int nNextCabinetSize, int nFolderThreshold);
    virtual ~CCabinetWriter();
    CCabinetWriter(const CCabinetWriter&) = delete;
    CCabinetWriter& operator=(const CCabinetWriter&) = delete;

    // Prepares "<folder>\<prefix>1.cab" on the disk "<disk prefix> 1". A missing folder is
    // created when bCreateFolder is set, else 0. 0 also when the folder or a name does not fit
    // its 256-byte field of the cabinet header (nothing is cut).
    BOOL Create(LPCSTR pszFolder, LPCSTR pszNamePrefix, LPCSTR pszDiskPrefix, BOOL bCreateFolder);
    // Adds a file under the given name (its own file name when null). 0 without a set or a
    // missing source; a compressor failure destroys the set, so every later call gives 0.
    BOOL AddFile(LPCSTR pszSource, LPCSTR pszNameInCabinet = NULL, BOOL bExecute = FALSE,
                 TCOMP compression = tcompTYPE_MSZIP);
    // Closes the current cabinet (no further one asked for).
    BOOL Flush();
    // Closes the current folder.
    BOOL FlushFolder();

    BOOL IsCreated() const { return m_bCreated; }
    const ERF& GetError() const { return m_erf; }
    const CCAB& GetCabinetParams() const { return m_ccab; }
    const std::string& GetFirstCabinetName() const { return m_strFirstCabinet; }

    // The compressor's file open: C run-time open flags and error numbers over CreateFile.
    static INT_PTR DIAMONDAPI FileOpen(char* pszFile, int oflag, int pmode, int* err, void* pv);
    // C run-time error number of a system error.
    static int ErrnoOf(DWORD dwError);

protected:
    // Disk and cabinet names of the cabinet parameters' numbers; FALSE when a name would be cut.
    virtual BOOL MakeDiskName(PCCAB pccab);
    virtual BOOL MakeCabinetName(PCCAB pccab);
    virtual int OnFilePlaced(LPCSTR pszFile, long nSize, BOOL bContinuation, int nDisk, LPCSTR pszCabinet);
    virtual int OnFileProgress(ULONG cbUncompressed, ULONG cbCompressed);
    virtual int OnFolderProgress(ULONG cbTotal, ULONG cbCopied);
    virtual long OnCabinetSize(ULONG cbEstimated, ULONG cbActual);

private:
    static void* DIAMONDAPI MemAlloc(ULONG cb);
    static void DIAMONDAPI MemFree(void* pv);
    static UINT DIAMONDAPI FileRead(INT_PTR hf, void* pv, UINT cb, int* err, void* pContext);
    static UINT DIAMONDAPI FileWrite(INT_PTR hf, void* pv, UINT cb, int* err, void* pContext);
    static int DIAMONDAPI FileClose(INT_PTR hf, int* err, void* pContext);
    static LONG DIAMONDAPI FileSeek(INT_PTR hf, LONG dist, int origin, int* err, void* pContext);
    static int DIAMONDAPI FileDelete(char* pszFile, int* err, void* pContext);
    static BOOL DIAMONDAPI GetTempFile(char* pszName, int cbName, void* pContext);
    static INT_PTR DIAMONDAPI GetOpenInfo(char* pszName, USHORT* pDate, USHORT* pTime, USHORT* pAttribs,
                                          int* err, void* pContext);
    static BOOL DIAMONDAPI GetNextCabinet(PCCAB pccab, ULONG cbPrevCab, void* pContext);
    static LONG DIAMONDAPI Status(UINT typeStatus, ULONG cb1, ULONG cb2, void* pContext);
    static int DIAMONDAPI FilePlaced(PCCAB pccab, char* pszFile, LONG cbFile, BOOL fContinuation, void* pContext);

    void Destroy();

    ERF m_erf;
    BOOL m_bCreated;
    CFilePath m_folder;
    std::string m_strNamePrefix;
    HFCI m_hfci;
    CCAB m_ccab;
    int m_nFirstCabinet;
    std::string m_strFirstCabinet;
    std::string m_strDiskPrefix;
    int m_nFirstCabinetSize;
    int m_nNextCabinetSize;
    int m_nFolderThreshold;
    int m_nSetID;
    int m_nReserveHeader;
    int m_nReserveFolder;
    int m_nReserveData;
};
