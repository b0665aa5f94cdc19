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
#include <vector>

namespace benchrun {

// Ends a benchmark program that cannot go on.
[[noreturn]] inline void fail(const char* program, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::exit(1);
}

inline double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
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

// The folder named first on the command line, else the fallback, made and prepared as the run's
// application folder; empty when the build has not made the security file and the model.
inline QString runFolder(const QStringList& args, const QString& fallback)
{
    const QString folder = args.size() > 1 ? QDir(args.at(1)).absolutePath() : fallback;
    QDir().mkpath(folder);
    return prepareAppFolder(folder) ? folder : QString();
}

} // namespace benchrun
