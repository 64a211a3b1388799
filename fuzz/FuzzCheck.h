#pragma once

// Shared helpers of the fuzz targets. A target defines
// LLVMFuzzerTestOneInput (and LLVMFuzzerInitialize when it needs set-up);
// a broken promise is reported with FuzzFail, which aborts so that libFuzzer
// and the corpus replay both see it.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFail(const char* what, const QByteArray& detail = QByteArray())
{
    std::fprintf(stderr, "fuzz target: %s\n%s\n", what, detail.constData());
    std::abort();
}

inline void FuzzCheck(bool condition, const char* what, const QByteArray& detail = QByteArray())
{
    if (!condition)
        FuzzFail(what, detail);
}

// The input as bytes, without a copy.
inline QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
