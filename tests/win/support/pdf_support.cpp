/*
 * Drives a PDF print queue from Windows test code and inspects the files it produces through Unix
 * command line tools. A test typically takes a PdfFiles snapshot, prints under a name from
 * UniqueJobName, and hands both to WaitForNewPdf, which compares later listings with that
 * snapshot. The Unix path it returns goes on to the page count, text, font and rendering helpers,
 * which all run their tool through RunUnix. Paths stay in Unix form between functions and pass
 * through WindowsPath just before a Win32 or stream call needs them.
 */
#include "pdf_support.h"
#include "zt_testing.h"
#include <fstream>
#include <sstream>

namespace ztp {

const char kQueue[] = "PDF";

bool PrinterExists(const char* name)
{
    // The first call only asks for the size in bytes; the names the records point to live in the
    // same buffer, behind the records.
    DWORD needed = 0, count = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, NULL, 4, NULL, 0, &needed, &count);
    std::vector<BYTE> buf(needed ? needed : 1);
    if (!::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, NULL, 4, buf.data(), needed, &needed, &count))
        return false;
    const PRINTER_INFO_4A* p = (const PRINTER_INFO_4A*)buf.data();
    for (DWORD i = 0; i < count; ++i)
        if (lstrcmpiA(p[i].pPrinterName, name) == 0)
            return true;
    return false;
}

std::string UnixOutputFolder()
{
    char buf[MAX_PATH] = "";
    if (::GetEnvironmentVariableA("ZT_PRINT_OUTPUT", buf, sizeof(buf)) && buf[0])
        return buf;
    // A HOME that doesn't start with a slash is no Unix path and is passed over.
    if (::GetEnvironmentVariableA("HOME", buf, sizeof(buf)) && buf[0] == '/')
        return std::string(buf) + "/PDF";
    return "/root/PDF";
}

std::string WindowsPath(const std::string& unixPath)
{
    // Relies on Wine's usual mapping of drive Z: to the Unix root, so /root/PDF becomes
    // Z:\root\PDF.
    std::string s = "Z:" + unixPath;
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

PdfList PdfFiles()
{
    PdfList files;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((WindowsPath(UnixOutputFolder()) + "\\*.pdf").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    // Joins the two halves of the write time into one number, so a rewritten file shows up by a
    // plain comparison.
    do
        files[fd.cFileName] = ((ULONGLONG)fd.ftLastWriteTime.dwHighDateTime << 32) | fd.ftLastWriteTime.dwLowDateTime;
    while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return files;
}

static std::string ReadAll(const std::string& winPath)
{
    std::ifstream f(winPath, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The command writes to a temporary name and renames it when done: Wine gives no usable exit
// status of a Unix process, so the file is the signal.
bool RunUnix(const std::string& command, std::string* output)
{
    static int s_serial = 0;
    char name[64];
    wsprintfA(name, "/tmp/zt_print_%lu_%d.out", ::GetCurrentProcessId(), ++s_serial);
    std::string out = name, tmp = out + ".part";
    // The command ends up inside double quotes, so it must not contain any itself; callers put
    // file names in single quotes. The semicolon lets mv run even when the command fails, so a
    // true result means finished, not successful. Error messages land in the same output.
    std::string line = "/bin/sh -c \"" + command + " > '" + tmp + "' 2>&1; mv '" + tmp + "' '" + out + "'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    std::string winOut = WindowsPath(out);
    if (!zt::PumpUntil([&] { return ::GetFileAttributesA(winOut.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000))
        return false;
    if (output)
        *output = ReadAll(winOut);
    ::DeleteFileA(winOut.c_str());
    return true;
}

// Gives -1 when pdfinfo could not be run or printed no page line. The 6 skips "Pages:", and atoi
// skips the blanks after it.
int PageCount(const std::string& pdf)
{
    std::string info;
    if (!RunUnix("pdfinfo '" + pdf + "'", &info))
        return -1;
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : atoi(info.c_str() + at + 6);
}

// The closing x ends the process id: without it, process 12 would also match the files of process
// 123.
static std::string OwnPrefix()
{
    char buf[32];
    wsprintfA(buf, "ztprint%lux", ::GetCurrentProcessId());
    return buf;
}

std::string UniqueJobName()
{
    static int s_serial = 0;
    char buf[48];
    // For process 300 at tick 1234567 the first name is ztprint300x34567x1.
    wsprintfA(buf, "%s%lux%d", OwnPrefix().c_str(), ::GetTickCount() % 100000, ++s_serial);
    return buf;
}

void RemoveOwnPdfs()
{
    const std::string prefix = OwnPrefix();
    for (const auto& file : PdfFiles())
        if (file.first.find(prefix) != std::string::npos)
            ::DeleteFileA(WindowsPath(UnixOutputFolder() + "/" + file.first).c_str());
}

std::string WaitForNewPdf(const PdfList& before, const std::string& name, DWORD timeoutMs)
{
    return WaitForNewPdf(
        before, [&](const std::string& file) { return file.find(name) != std::string::npos; }, timeoutMs);
}

std::string WaitForNewPdf(const PdfList& before, const std::function<bool(const std::string&)>& ours,
                          DWORD timeoutMs)
{
    std::string pdf;
    zt::PumpUntil(
        [&] {
            for (const auto& file : PdfFiles())
            {
                if (!ours(file.first))
                    continue;
                auto it = before.find(file.first);
                // A file counts if the snapshot lacks it or holds another write time. Should
                // several qualify, the last in name order wins.
                if (it == before.end() || it->second != file.second)
                    pdf = UnixOutputFolder() + "/" + file.first;
            }
            return !pdf.empty();
        },
        timeoutMs);
    if (pdf.empty())
        return "";
    // cups-pdf may still be writing: ask until the file reads as a PDF.
    DWORD start = ::GetTickCount();
    // Both -1 and 0 mean not ready yet. This phase has its own timeoutMs, counted from here.
    while (PageCount(pdf) <= 0)
    {
        if (::GetTickCount() - start > timeoutMs)
            return "";
        // The condition is never true, so this is a 250 ms pause that keeps messages flowing.
        zt::PumpUntil([] { return false; }, 250);
    }
    return pdf;
}

std::string Text(const std::string& pdf)
{
    std::string s;
    RunUnix("pdftotext -layout '" + pdf + "' -", &s);
    return s;
}

std::string Fonts(const std::string& pdf)
{
    std::string s;
    RunUnix("pdffonts '" + pdf + "'", &s);
    return s;
}

bool RenderPage(const std::string& pdf, int dpi, Gray* g)
{
    std::string bytes;
    if (!RunUnix("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile '" + pdf + "'", &bytes))
        return false;
    std::istringstream in(bytes);
    std::string magic;
    int maxval = 0;
    in >> magic >> g->w >> g->h >> maxval;
    if (magic != "P6" || g->w <= 0 || g->h <= 0 || maxval != 255)
        return false;
    // Exactly one whitespace byte separates the header from the pixels; skipping more could
    // swallow pixel values that look like blanks.
    in.get();
    size_t n = (size_t)g->w * g->h;
    std::string rgb(n * 3, '\0');
    in.read(&rgb[0], (std::streamsize)rgb.size());
    if ((size_t)in.gcount() != rgb.size())
        return false;
    g->v.resize(n);
    // A plain average of the channels, so pure red gives 255 / 3 = 85. The casts keep bytes above
    // 127 from turning negative.
    for (size_t i = 0; i < n; ++i)
        g->v[i] = (unsigned char)(((unsigned char)rgb[3 * i] + (unsigned char)rgb[3 * i + 1] +
                                   (unsigned char)rgb[3 * i + 2]) / 3);
    return true;
}

RECT InkBox(const Gray& g, int x0, int y0, int x1, int y1, int threshold)
{
    // Starts inside out, so an area without ink returns right and bottom as -1. Right and bottom
    // are exclusive: one dark pixel at (5, 7) gives 5, 7, 6, 8. The far edges are clipped to the
    // page, but x0 and y0 must not be negative.
    RECT r = { g.w, g.h, -1, -1 };
    for (int y = y0; y < y1 && y < g.h; ++y)
        for (int x = x0; x < x1 && x < g.w; ++x)
            if (g.At(x, y) < threshold)
            {
                if (x < r.left) r.left = x;
                if (y < r.top) r.top = y;
                if (x + 1 > r.right) r.right = x + 1;
                if (y + 1 > r.bottom) r.bottom = y + 1;
            }
    return r;
}

} // namespace ztp
