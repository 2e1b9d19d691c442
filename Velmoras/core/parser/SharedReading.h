#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Line records and number helpers shared by the result parsers. Pure functions.
namespace velmoras::OutputParser {

// One line of a disk-usage listing (du -h): the size token as printed and the path after it.
struct DuLine {
    QString size;
    QString path;
    bool operator==(const DuLine&) const = default;
};

// One regular file of a long directory listing (ls -l).
struct FileInfo {
    QString name;                 // last component of the path
    QString size;                 // the listing's size field as printed
    std::optional<QString> path;  // a leading "~" expanded to the home folder
    bool operator==(const FileInfo&) const = default;
};

// One process of a full process listing (ps aux).
struct ProcessInfo {
    QString name;   // the command's program (its file name), never one of its arguments
    double ramMB;   // resident memory in MiB
    QString cpuStr; // the CPU percentage as printed, followed by "%"
    bool operator==(const ProcessInfo&) const = default;
};

enum class ProcessSort { ram, cpu };

std::optional<DuLine> parseDuLine(const QString& line);
QList<DuLine> parseDuLines(const QString& output, qsizetype limit);

std::optional<FileInfo> parseFileInfoLine(const QString& line);
QList<FileInfo> parseFileList(const QString& output);

std::optional<ProcessInfo> parseProcessLine(const QString& line, ProcessSort mode);
QList<ProcessInfo> parseProcessList(const QString& output, ProcessSort mode);

// "~/…" inside the home folder, else "…/" and the last two components for paths of four pieces
// or more, else the path unchanged.
QString displayPath(const QString& path);

// The page size that vm_stat (or pagesize) prints, in bytes.
std::optional<double> pageSize(const QString& output);

// The count after the first key, in order, that names one ("Pages free: 1234.").
std::optional<double> pageCount(const QString& output, const QStringList& keys);

// count × size as "%.2f Go" from 1 GiB up, else "%.0f Mo".
QString formatPageBytes(double pageCount, double pageSize);

// Capture group 1 of every match read as a decimal number (optionally with "," dropped);
// captures that do not read are skipped.
QList<double> capturedNumbers(const QString& output, const QString& pattern, bool dropCommas);

// "+"/"-" and the magnitude as "%.2f Go" from 1 GiB up, else "%.0f Mo".
QString formatSignedBytes(double bytes);

// Zero or one row from the memory_pressure report.
QList<ResultRow> memoryPressureRows(const QString& output);

}  // namespace velmoras::OutputParser
