#pragma once

#include "platform/controls/context.h"
#include "tests/support/scripted_services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable failures: a QString as its text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace mvt::test {

// Every entry under `folder`, relative and sorted, hidden ones included: a
// tree that must not change is compared before and after. Links are listed,
// never followed.
inline QStringList treeOf(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A private program folder for one test: MAVETRO_HOME points at it while the
// object lives.
class TempHome {
public:
    TempHome()
    {
        old_ = qgetenv("MAVETRO_HOME");
        hadOld_ = qEnvironmentVariableIsSet("MAVETRO_HOME");
        qputenv("MAVETRO_HOME", dir_.path().toLocal8Bit());
    }
    ~TempHome()
    {
        if (hadOld_)
            qputenv("MAVETRO_HOME", old_);
        else
            qunsetenv("MAVETRO_HOME");
    }
    QString path() const { return dir_.path(); }
    QString file(const QString &relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool hadOld_ = false;
};

// The named child of a window; fails the test when there is none.
template <class T>
T *child(const QObject *root, const char *name)
{
    T *c = root->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        ADD_FAILURE() << "no control named " << name;
    return c;
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace mvt::test
