#include "catalogue/catalogue_file.h"

#include "platform/files/atomic_save.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_names.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <functional>

namespace mvt {

namespace {

bool isControl(char16_t u)
{
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

constexpr qsizetype Chunk = 1 << 16;

// Why a save failed, in the program's language.
QString failureReason(int error, bool opening)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("le disque est plein");
    case EDQUOT: return QStringLiteral("le quota du disque est atteint");
    case EFBIG: return QStringLiteral("le fichier serait trop grand");
    case EACCES:
    case EPERM: return QStringLiteral("l'accès est refusé");
    case ENOENT: return QStringLiteral("le dossier n'existe pas");
    case EROFS: return QStringLiteral("le support est en lecture seule");
    case EISDIR: return QStringLiteral("un dossier porte ce nom");
    case ELOOP: return QStringLiteral("un lien symbolique porte ce nom");
    default: break;
    }
    return opening ? QStringLiteral("le fichier ne peut pas être créé") : QStringLiteral("l'écriture a échoué");
}

// Saves a catalogue whose bytes `fill` writes.
CatalogueWrite saveCatalogue(const QString &filePath, const std::function<bool(CatalogueSave &)> &fill)
{
    CatalogueSave file(filePath);
    fill(file);
    return file.finish();
}

void appendCatalogueLine(QByteArray &out, QStringView recordedPath)
{
    out += '"';
    appendCatalogueText(out, recordedPath);
    out += "\"\r\n";
}

} // namespace

void appendCatalogueText(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    cp1252::encodeAppend(out, text);
    // A control character (a Linux name may hold CR or LF) must never split
    // the line. Of 0x80-0x9F only the five unassigned bytes can stand for a
    // control character (U+0081...); the others are printable (€, œ...).
    for (char *c = out.data() + start, *end = out.data() + out.size(); c != end; ++c) {
        const auto b = static_cast<unsigned char>(*c);
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            *c = '?';
    }
}

QByteArray catalogueLineBytes(QStringView recordedPath)
{
    QByteArray line;
    line.reserve(recordedPath.size() + 4);
    appendCatalogueLine(line, recordedPath);
    return line;
}

CatalogueWrite writeCatalogue(const QString &filePath, const QStringList &recordedPaths)
{
    return saveCatalogue(filePath, [&](CatalogueSave &file) {
        QByteArray chunk;
        chunk.reserve(Chunk + 512);
        for (qsizetype i = 0; i < recordedPaths.size(); ++i) {
            appendCatalogueLine(chunk, recordedPaths[i]);
            if (chunk.size() >= Chunk || i + 1 == recordedPaths.size()) {
                if (!file.write(chunk))
                    return false;
                chunk.resize(0);
            }
        }
        return true;
    });
}

CatalogueWrite writeCatalogue(const QString &filePath, QByteArrayView lines)
{
    return saveCatalogue(filePath, [&](CatalogueSave &file) { return file.write(lines); });
}

// An existing catalogue of the name in another case (PCMAX.LST of an older
// version or a FAT medium) is the file replaced, so a medium never has two.
// A link under the name is refused by the save itself.
CatalogueSave::CatalogueSave(const QString &filePath) : target_(pathOnDiskNoCase(filePath)), file_(target_)
{
    opened_ = file_.open();
}

bool CatalogueSave::write(QByteArrayView bytes)
{
    failed_ = failed_ || !opened_ || !file_.write(bytes);
    return !failed_;
}

CatalogueWrite CatalogueSave::finish()
{
    if (opened_ && !failed_ && file_.commit())
        return CatalogueWrite{true, {}};
    // The unfinished copy is gone; the earlier catalogue stays.
    file_.discard();
    return CatalogueWrite{false, QStringLiteral("Le fichier d'archives %1 n'a pas pu être écrit : %2")
                                     .arg(QDir::toNativeSeparators(target_), failureReason(file_.error(), !opened_))};
}

CatalogueReader::CatalogueReader(const QString &filePath) : file_(filePath)
{
    open_ = QFileInfo(filePath).isFile() && file_.open(QIODevice::ReadOnly);
    atEnd_ = !open_;
}

bool CatalogueReader::readLine(QString &line)
{
    for (;;) {
        // A line ends at CR LF; a CR or a LF alone is part of it.
        const qsizetype end = buffer_.indexOf("\r\n", pos_);
        if (end >= 0 || (atEnd_ && pos_ < buffer_.size())) {
            const qsizetype stop = end >= 0 ? end : buffer_.size();
            line = cp1252::decode(QByteArrayView(buffer_.constData() + pos_, stop - pos_));
            pos_ = end >= 0 ? end + 2 : buffer_.size();
            return true;
        }
        if (atEnd_)
            return false;
        buffer_.remove(0, pos_);
        pos_ = 0;
        const qsizetype had = buffer_.size();
        buffer_.resize(had + Chunk);
        const qint64 got = file_.read(buffer_.data() + had, Chunk);
        buffer_.resize(had + qMax<qint64>(got, 0));
        if (got <= 0)
            atEnd_ = true;
    }
}

QStringList readCatalogueLines(const QString &filePath, bool *opened)
{
    CatalogueReader reader(filePath);
    if (opened)
        *opened = reader.isOpen();
    QStringList lines;
    const qint64 size = reader.isOpen() ? QFileInfo(filePath).size() : 0;
    lines.reserve(qMin<qint64>(size / 24, 1 << 22));   // about one line per 24 bytes
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    return lines;
}

QString searchLine(QStringView line)
{
    if (line.size() > 2)
        return cp1252::toUpper(line.sliced(1, line.size() - 2));
    return cp1252::toUpper(line);
}

QStringList readSearchLines(const QString &filePath, bool *opened)
{
    QStringList lines = readCatalogueLines(filePath, opened);
    for (QString &line : lines)
        line = searchLine(line);
    return lines;
}

QString mediumNameError(const QString &mediumName)
{
    for (QChar c : mediumName) {
        if (c == u'/' || c == u'\\' || c == u':' || isControl(c.unicode()))
            return QStringLiteral("Le nom ne doit contenir ni barre oblique (/), ni barre inverse (\\), "
                                  "ni deux-points (:), ni caractère de contrôle.");
    }
    if (mediumName == u"." || mediumName == u"..")
        return QStringLiteral("Le nom ne peut être ni « . » ni « .. ».");
    // A hidden entry would never show in the program's folder and file lists.
    if (mediumName.startsWith(QLatin1Char('.')))
        return QStringLiteral("Le nom ne peut pas commencer par un point (.).");
    return {};
}

QString cataloguePath(const QString &archiveFolder, const QString &mediumName)
{
    if (archiveFolder.isEmpty() || !mediumNameError(mediumName).isEmpty())
        return {};
    QString path = archiveFolder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + mediumName + QStringLiteral(".lst");
}

} // namespace mvt
