// The cups-pdf queue seen from a test under Wine: the PDF files a job makes, and what
// poppler's tools read from them (page count, text, fonts, the page as a picture).
#pragma once
#include <windows.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ztp {

extern const char kQueue[]; // "PDF", made by scripts/setup-printer

bool PrinterExists(const char* name);

// cups-pdf's output folder as a Unix path: $ZT_PRINT_OUTPUT, else $HOME/PDF.
std::string UnixOutputFolder();
std::string WindowsPath(const std::string& unixPath);

// The PDF files of the output folder with their last write times.
using PdfList = std::map<std::string, ULONGLONG>;
PdfList PdfFiles();

// A job name no other test (of this run or of another tree printing to the same queue) uses;
// cups-pdf names the file after it.
std::string UniqueJobName();
// Removes the PDF files of the jobs this process named.
void RemoveOwnPdfs();

// Waits (pumping messages) for a PDF whose file name `ours` accepts (or, in the second form,
// holds `name`), new or changed since `before` and complete enough for pdfinfo to count its
// pages; gives its Unix path, or "" after timeoutMs.
std::string WaitForNewPdf(const PdfList& before, const std::function<bool(const std::string&)>& ours,
                          DWORD timeoutMs = 30000);
std::string WaitForNewPdf(const PdfList& before, const std::string& name, DWORD timeoutMs = 30000);

// Runs a Linux command line and gives its standard output (Wine starts Unix programs).
bool RunUnix(const std::string& command, std::string* output);

int PageCount(const std::string& pdf);
std::string Text(const std::string& pdf);          // pdftotext -layout
std::string Fonts(const std::string& pdf);         // pdffonts

// A page rendered at dpi as grey values.
struct Gray
{
    int w = 0, h = 0;
    std::vector<unsigned char> v;
    unsigned char At(int x, int y) const { return v[(size_t)y * w + x]; }
};
bool RenderPage(const std::string& pdf, int dpi, Gray* page);

// The bounding box of pixels darker than `threshold` inside [x0, x1) x [y0, y1).
RECT InkBox(const Gray& g, int x0, int y0, int x1, int y1, int threshold = 128);

} // namespace ztp
