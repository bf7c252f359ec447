#pragma once

#include <QProcess>
#include <QString>

namespace mvt::test {

// The text of a printed PDF as poppler extracts it; empty when it cannot be read.
inline QString pdfText(const QString &path, bool keepLayout = false)
{
    QProcess p;
    QStringList args;
    if (keepLayout)
        args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace mvt::test
