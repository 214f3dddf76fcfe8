#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

// The pages of one PDF document, as the kiosk's document view shows them. The PDF library is loaded only
// when a document is first shown inside the window: it lives in a module of its own beside the program
// (modules/molvek_pdf.so), so that no start of the program pays for it (3 ms and 2.3 MB when linked).
//
// Every call may take long (a file read, a page rendered) and is made on the document view's worker
// thread, one at a time.
class PageSource {
public:
    virtual ~PageSource() = default;

    // The page sizes in points (1/72 inch); empty when the file is not a readable PDF document.
    virtual std::vector<QSizeF> open(const QString& path) = 0;
    // A page (from 0) rendered at this size in device pixels, on white; null when it cannot be rendered.
    virtual QImage render(int page, QSize pixels) = 0;
};

// The module's one entry point, resolved by name.
using CreatePageSource = PageSource* (*)();
inline constexpr const char* kCreatePageSource = "molvek_create_page_source";
// The module's file name, and its folder beside the program. (A folder of its own: a library directly in a
// folder under /usr/lib would have the package run ldconfig for it.)
inline constexpr const char* kPageModule = "molvek_pdf";
inline constexpr const char* kPageModuleFolder = "modules";
