// What the plain benchmark programs share: timing, and an application folder of their own.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace benchrun {

// Ends a benchmark program that cannot go on.
[[noreturn]] inline void fail(const char* program, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::exit(1);
}

// How many times its usual size a program makes its data: the variable CORVANE_BENCH_SCALE (a whole
// number, 1 when unset). run_all.sh runs every program at 1 and 4 and takes each figure's growth
// exponent k = log(t(4n) / t(n)) / log 4 from the two runs.
inline int scale()
{
    static const int factor = [] {
        const char* given = std::getenv("CORVANE_BENCH_SCALE");
        const int n = given ? std::atoi(given) : 1;
        return n > 0 ? n : 1;
    }();
    return factor;
}

inline double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// A book just made or copied, written through to the disk before a timed run: left in the page cache,
// its pages are flushed while the run is timed (by the run's first commit, or by the kernel's writeback
// meeting a read) and the figure times the making, by whatever else the disk is doing. A program that
// cannot do it cannot go on.
inline void writeThrough(const QString& book)
{
    QFile file(book);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0) {
        std::fprintf(stderr, "cannot write %s through to the disk\n", qPrintable(book));
        std::exit(1);
    }
}

// A fresh copy of a book for one timed run, written through to the disk before the run starts.
inline void copyBook(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(from), qPrintable(to));
        std::exit(1);
    }
    writeThrough(to);
}

// The steps of one run of a pair (a job and its floor), in their order on even runs and the other way
// round on odd ones: the one run first meets the machine (the disk still writing, the caches) that the
// other leaves behind, so each side goes first as often. A program runs its pairs an even number of
// times: with an odd number one order has one more vote, and the median of seven job times then falls
// among the runs the job went first while the floor's falls among those it went second, so the ratio
// carries the whole cost of going first and the growth read from it moves with that cost.
inline void inTurn(int run, std::initializer_list<std::function<void()>> steps)
{
    if (run % 2 == 0)
        for (const auto& step : steps)
            step();
    else
        for (auto step = std::rbegin(steps); step != std::rend(steps); ++step)
            (*step)();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One line of the summary that bench/run_all.sh gathers from every program: a figure beside its goal,
// "figure <= goal" being met, and a goal of 0 none. A ratio's unit is "x", a growth exponent's "k";
// the job's and the floor's times say what the ratio was taken from (job and floor timed in one run).
inline void goalLine(const char* what, double figure, const char* unit, double goal, const char* detail = "")
{
    const bool exponent = std::string_view(unit) == "k";
    char shown[64], wanted[64];
    if (exponent) {
        std::snprintf(shown, sizeof shown, "k = %.2f", figure);
        std::snprintf(wanted, sizeof wanted, "k <= %.2f", goal);
    } else {
        std::snprintf(shown, sizeof shown, "%.2f%s", figure, unit);
        std::snprintf(wanted, sizeof wanted, "<= %g%s", goal, unit);
    }
    if (goal <= 0)
        std::snprintf(wanted, sizeof wanted, "-");
    std::printf("GOAL | %s | %s | %s | %s | %s\n", what, shown, wanted, goal <= 0 ? "-" : figure <= goal ? "met" : "missed",
                detail);
    std::fflush(stdout);
}

// A growth exponent against its goal, met at k <= goal or when the job grows no faster than its floor
// (the floor's own k in the detail).
inline void growthLine(const char* what, double k, double floorK, double goal)
{
    char detail[64];
    std::snprintf(detail, sizeof detail, "floor k = %.2f", floorK);
    std::printf("GOAL | %s | k = %.2f | k <= %.2f or the floor's | %s | %s\n", what, k, goal,
                k <= goal || k <= floorK ? "met" : "missed", detail);
    std::fflush(stdout);
}

// Both times of a pair as the summary reads them for the growth. Printed to the microsecond: at
// milliseconds a job of 24 ms moved its k by up to 0.015 on rounding alone, enough to turn a growth
// line that is judged against its floor's k.
inline std::string pairedTimes(double job, double floor, const char* unit = "s")
{
    char detail[96];
    std::snprintf(detail, sizeof detail, "job %.6f %s, floor %.6f %s", job, unit, floor, unit);
    return detail;
}

// A job's median against its floor's, with both times in the detail.
inline void ratioLine(const char* what, double job, double floor, double goal, const char* unit = "s")
{
    goalLine(what, job / floor, "x", goal, pairedTimes(job, floor, unit).c_str());
}

// Makes the folder the application folder of the run, with the build's security file and model.
// False when the build has not made them.
inline bool prepareAppFolder(const QString& folder)
{
    qputenv("CORVANE_HOME", QFile::encodeName(folder));
    for (const char* file : {"System.mdw", "Corvane.MDL"}) {
        const QString name = QString::fromLatin1(file);
        QFile::remove(folder + u'/' + name);
        if (!QFile::copy(QStringLiteral(CORVANE_APP_DIR "/") + name, folder + u'/' + name))
            return false;
    }
    return true;
}

} // namespace benchrun
