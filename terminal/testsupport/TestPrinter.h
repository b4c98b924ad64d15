#pragma once
// A PostScript test printer in the test prefix: Wine's PostScript driver (installed first when
// the prefix does not list it) with a small A4 300-dpi description, printing into a file, made
// the default printer.
#include <windows.h>
#include <shlobj.h>
#include <winspool.h>

#include <fstream>
#include <string>
#include <vector>

namespace testprinter {

constexpr char kPrinter[] = "OVK Test PostScript";
constexpr char kDriver[] = "Wine PostScript Driver";

// A small PostScript printer description: A4 at 300 dpi, colour.
constexpr char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"GENERIC.PPD\"\n*Manufacturer: \"OVK\"\n*Product: \"(OVK)\"\n"
    "*PSVersion: \"(3010.000) 0\"\n*ModelName: \"OVK PostScript\"\n*ShortNickName: \"OVK PostScript\"\n"
    "*NickName: \"OVK PostScript\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n*LanguageLevel: \"3\"\n"
    "*DefaultResolution: 300dpi\n*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n"
    "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

// Adds the PostScript test printer whose port is the file, and makes it the default.
inline bool AddTestPrinter(const std::string& portFile)
{
    char sys[MAX_PATH];
    ::GetSystemDirectoryA(sys, MAX_PATH);
    std::string dir = std::string(sys) + "\\spool\\drivers\\x64\\3";
    ::SHCreateDirectoryExA(NULL, dir.c_str(), NULL);
    {
        std::ofstream ppd(dir + "\\generic.ppd", std::ios::binary);
        ppd << kPpd;
    }
    // The driver, unless the prefix lists it already.
    DWORD cb = 0, n = 0;
    ::EnumPrinterDriversA(NULL, NULL, 1, NULL, 0, &cb, &n);
    std::vector<BYTE> buf(cb + 1);
    bool listed = false;
    if (cb > 0 && ::EnumPrinterDriversA(NULL, NULL, 1, buf.data(), cb, &cb, &n))
        for (DWORD i = 0; i < n; ++i)
            listed = listed || lstrcmpA(((DRIVER_INFO_1A*)buf.data())[i].pName, kDriver) == 0;
    if (!listed)
    {
        DRIVER_INFO_3A di = {};
        di.cVersion = 3;
        di.pName = (LPSTR)kDriver;
        di.pEnvironment = (LPSTR) "Windows x64";
        di.pDriverPath = (LPSTR) "wineps.drv";
        di.pDataFile = (LPSTR) "generic.ppd";
        di.pConfigFile = (LPSTR) "wineps.drv";
        ::AddPrinterDriverA(NULL, 3, (LPBYTE)&di);
    }
    HANDLE hOld = NULL;
    if (::OpenPrinterA((LPSTR)kPrinter, &hOld, NULL))
    {
        ::DeletePrinter(hOld);
        ::ClosePrinter(hOld);
    }
    PRINTER_INFO_2A pi = {};
    pi.pPrinterName = (LPSTR)kPrinter;
    pi.pPortName = (LPSTR)portFile.c_str();
    pi.pDriverName = (LPSTR)kDriver;
    pi.pPrintProcessor = (LPSTR) "WinPrint";
    pi.pDatatype = (LPSTR) "RAW";
    pi.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE h = ::AddPrinterA(NULL, 2, (LPBYTE)&pi);
    if (h == NULL)
        return false;
    ::ClosePrinter(h);
    return ::SetDefaultPrinterA(kPrinter) != FALSE;
}

inline void RemoveTestPrinter()
{
    HANDLE h = NULL;
    if (::OpenPrinterA((LPSTR)kPrinter, &h, NULL))
    {
        ::DeletePrinter(h);
        ::ClosePrinter(h);
    }
}


} // namespace testprinter

using testprinter::AddTestPrinter;
using testprinter::RemoveTestPrinter;
