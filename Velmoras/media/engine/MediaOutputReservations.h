#pragma once

#include <QSet>
#include <QString>

#include <mutex>

namespace velmoras {

// The output names jobs have chosen and not yet written: two jobs running at once never pick
// the same free name. One per process.
class MediaOutputReservations final {
public:
    static MediaOutputReservations& shared();

    // The first of base.ext, base_2.ext, base_3.ext, ... that neither exists nor is reserved,
    // now reserved. An empty extension gives no dot.
    QString reserve(const QString& basePath, const QString& extension);
    void release(const QString& path);
    bool isReserved(const QString& path) const;

private:
    mutable std::mutex lock_;
    QSet<QString> reserved_;
};

}  // namespace velmoras
