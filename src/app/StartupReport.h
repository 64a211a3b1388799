#pragma once
// With QUORVANE_STARTUP_REPORT set, a windowed program prints the time from
// its start to the first painting of the widget it watches and its resident
// memory then, and quits. The program and the bare start-up floor of the
// benchmarks (bench/startup_floor.cpp) report so; only Qt is used here.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace StartupReport {

inline bool Wanted()
{
    return !qEnvironmentVariableIsEmpty("QUORVANE_STARTUP_REPORT");
}

// The resident memory of this process in KiB (Linux), 0 when unknown.
inline long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Installed on the widget whose first painting counts.
class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(const QElapsedTimer& clock) : m_clock(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            const qint64 elapsed = m_clock.elapsed();
            QTimer::singleShot(0, [elapsed] {
                std::printf("first-paint-ms %lld\nresident-kib %ld\n", static_cast<long long>(elapsed), ResidentKiB());
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
    bool m_done = false;
};

} // namespace StartupReport
