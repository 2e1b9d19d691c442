#include "Velmoras/media/engine/QpdfDocuments.h"

#include <qpdf/qpdf-c.h>

#include <QFile>

#include <bit>
#include <utility>

#include <dlfcn.h>

namespace velmoras {

namespace {

// The functions of libqpdf's C interface that the documents use, looked up once.
struct Qpdf {
    decltype(&qpdf_init) init = nullptr;
    decltype(&qpdf_cleanup) cleanup = nullptr;
    decltype(&qpdf_has_error) hasError = nullptr;
    decltype(&qpdf_get_error) takeError = nullptr;
    decltype(&qpdf_silence_errors) silenceErrors = nullptr;
    decltype(&qpdf_set_suppress_warnings) suppressWarnings = nullptr;
    decltype(&qpdf_read) read = nullptr;
    decltype(&qpdf_empty_pdf) emptyPdf = nullptr;
    decltype(&qpdf_get_num_pages) pageCount = nullptr;
    decltype(&qpdf_get_page_n) page = nullptr;
    decltype(&qpdf_add_page) addPage = nullptr;
    decltype(&qpdf_init_write) initWrite = nullptr;
    decltype(&qpdf_write) write = nullptr;
    bool loaded = false;
};

// The library is kept loaded for the life of the process once it was found.
const Qpdf& qpdf() {
    static const Qpdf functions = [] {
        Qpdf f;
        void* const library = ::dlopen(VELMORAS_QPDF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) return f;
        bool found = true;
        const auto bind = [library, &found](auto& function, const char* name) {
            void* const symbol = ::dlsym(library, name);
            function = std::bit_cast<std::remove_reference_t<decltype(function)>>(symbol);
            found = found && symbol;
        };
        bind(f.init, "qpdf_init");
        bind(f.cleanup, "qpdf_cleanup");
        bind(f.hasError, "qpdf_has_error");
        bind(f.takeError, "qpdf_get_error");
        bind(f.silenceErrors, "qpdf_silence_errors");
        bind(f.suppressWarnings, "qpdf_set_suppress_warnings");
        bind(f.read, "qpdf_read");
        bind(f.emptyPdf, "qpdf_empty_pdf");
        bind(f.pageCount, "qpdf_get_num_pages");
        bind(f.page, "qpdf_get_page_n");
        bind(f.addPage, "qpdf_add_page");
        bind(f.initWrite, "qpdf_init_write");
        bind(f.write, "qpdf_write");
        f.loaded = found;
        return f;
    }();
    return functions;
}

// Takes the last error off the handle, which would otherwise print it on the standard error when
// it is freed: the callers say what failed.
void dropError(qpdf_data data) {
    const Qpdf& q = qpdf();
    if (q.hasError(data)) q.takeError(data);
}

// Whether a call returning `code` failed; its error is dropped.
bool failed(qpdf_data data, QPDF_ERROR_CODE code) {
    dropError(data);
    return (code & QPDF_ERRORS) != 0;
}

// A new handle whose errors are only returned, never printed.
qpdf_data newHandle() {
    const Qpdf& q = qpdf();
    if (!q.loaded) return nullptr;
    qpdf_data data = q.init();
    if (!data) return nullptr;
    q.silenceErrors(data);
    q.suppressWarnings(data, QPDF_TRUE);
    return data;
}

}  // namespace

std::optional<QpdfDocument> QpdfDocument::open(const QString& path) {
    qpdf_data data = newHandle();
    if (!data) return std::nullopt;
    QpdfDocument document(data);
    if (failed(data, qpdf().read(data, QFile::encodeName(path).constData(), nullptr))) return std::nullopt;
    return document;
}

std::optional<QpdfDocument> QpdfDocument::empty() {
    qpdf_data data = newHandle();
    if (!data) return std::nullopt;
    QpdfDocument document(data);
    if (failed(data, qpdf().emptyPdf(data))) return std::nullopt;
    return document;
}

QpdfDocument::QpdfDocument(QpdfDocument&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}

QpdfDocument& QpdfDocument::operator=(QpdfDocument&& other) noexcept {
    if (this != &other) {
        QpdfDocument gone(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
    }
    return *this;
}

QpdfDocument::~QpdfDocument() {
    if (data_) qpdf().cleanup(&data_);
}

std::optional<qint64> QpdfDocument::pageCount() const {
    const int pages = qpdf().pageCount(data_);
    dropError(data_);
    if (pages < 0) return std::nullopt;
    return pages;
}

bool QpdfDocument::appendPage(QpdfDocument& source, qint64 index) {
    if (index < 0) return false;
    const qpdf_oh page = qpdf().page(source.data_, size_t(index));
    dropError(source.data_);
    return !failed(data_, qpdf().addPage(data_, source.data_, page, QPDF_FALSE));
}

bool QpdfDocument::write(const QString& path) {
    // qpdf keeps the name it is given and opens the file only when it writes: the bytes must
    // outlive both calls.
    const QByteArray name = QFile::encodeName(path);
    if (failed(data_, qpdf().initWrite(data_, name.constData()))) return false;
    return !failed(data_, qpdf().write(data_));
}

std::optional<qint64> QpdfDocuments::pageCount(const QString& path) {
    const std::optional<QpdfDocument> document = QpdfDocument::open(path);
    return document ? document->pageCount() : std::nullopt;
}

}  // namespace velmoras
