#pragma once

// The scan options of the duplicate finder.

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace velmoras {

// fast: without the protected user folders; full: with Documents, Pictures and Music.
enum class DuplicateScanMode { fast, full };

template <>
struct RawValues<DuplicateScanMode> {
    static constexpr std::array cases{
        RawCase{DuplicateScanMode::fast, u"fast"},
        RawCase{DuplicateScanMode::full, u"full"},
    };
};
static_assert(rawCasesInDeclarationOrder<DuplicateScanMode>());

// all: every scanned folder; userDocuments: Documents, Desktop and Downloads only;
// excludeLibrary: everything but the user's Library folder.
enum class DuplicateLocationFilter { all, userDocuments, excludeLibrary };

template <>
struct RawValues<DuplicateLocationFilter> {
    static constexpr std::array cases{
        RawCase{DuplicateLocationFilter::all, u"all"},
        RawCase{DuplicateLocationFilter::userDocuments, u"userDocuments"},
        RawCase{DuplicateLocationFilter::excludeLibrary, u"excludeLibrary"},
    };
};
static_assert(rawCasesInDeclarationOrder<DuplicateLocationFilter>());

// The smallest file the duplicate finder analyses. The raw values are byte counts (binary
// multiples), never the enumerator values.
enum class DuplicateMinSizeFilter { kb1, kb100, mb1, mb10, mb50 };

template <>
struct RawValues<DuplicateMinSizeFilter> {
    static constexpr std::array cases{
        RawCase{DuplicateMinSizeFilter::kb1, qint64{1024}},
        RawCase{DuplicateMinSizeFilter::kb100, qint64{102400}},
        RawCase{DuplicateMinSizeFilter::mb1, qint64{1048576}},
        RawCase{DuplicateMinSizeFilter::mb10, qint64{10485760}},
        RawCase{DuplicateMinSizeFilter::mb50, qint64{52428800}},
    };
};
static_assert(rawCasesInDeclarationOrder<DuplicateMinSizeFilter>());

inline size_t qHash(DuplicateScanMode v, size_t seed = 0) noexcept { return qHash(rawValue(v), seed); }
inline size_t qHash(DuplicateLocationFilter v, size_t seed = 0) noexcept { return qHash(rawValue(v), seed); }
inline size_t qHash(DuplicateMinSizeFilter v, size_t seed = 0) noexcept { return ::qHash(rawValue(v), seed); }

}  // namespace velmoras
