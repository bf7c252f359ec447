#include "catalogue/catalogue_writer.h"

#include "tests/support/disk_faults.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace mvt;

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// The bytes go to disk on the writer's own thread, in the order given; the
// earlier catalogue stays as it was until the writer is done, and for good
// when the writer is dropped unfinished or the disk fills up.
TEST(CatalogueWriter, WritesOnItsOwnThreadAndReplacesTheCatalogueOnlyWhenDone)
{
    struct Case {
        const char *what;
        bool finish;
        rlim_t sizeLimit;   // 0: none
        bool replaced;
    };
    const Case cases[] = {
        {"finished", true, 0, true},
        {"dropped unfinished", false, 0, false},
        {"disk full", true, 16, false},
    };
    const QByteArray first = "\"d:\\A.TXT\"\r\n\"d:\\B.TXT\"\r\n";
    const QByteArray second = "\"d:\\SUB\"\r\n\"d:\\SUB\\.\"\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("PCMAX.lst"));
        const QByteArray old = "\"d:\\OLD.TXT\"\r\n";
        ASSERT_TRUE(test::writeBytes(file, old));

        std::atomic<int> doneOnCaller = 0, doneElsewhere = 0;
        const std::thread::id caller = std::this_thread::get_id();
        {
            std::unique_ptr<test::FileSizeLimit> full;
            if (c.sizeLimit)
                full = std::make_unique<test::FileSizeLimit>(c.sizeLimit);
            CatalogueWriter writer(file, [&] { ++(std::this_thread::get_id() == caller ? doneOnCaller : doneElsewhere); });
            writer.append({QByteArrayView(first)});
            writer.append({QByteArrayView(second).first(10), QByteArrayView(second).sliced(10)});
            EXPECT_EQ(test::readBytes(file), old);
            if (c.finish) {
                writer.finish();
                while (!writer.done())
                    std::this_thread::yield();
                const CatalogueWrite result = writer.result();
                EXPECT_EQ(result.ok, c.replaced);
                if (!c.replaced)
                    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Le fichier d'archives ") + file))
                        << result.error.toStdString();
            }
        }
        // The writer's thread is over once the writer has gone.
        EXPECT_EQ(doneOnCaller, 0);
        EXPECT_EQ(doneElsewhere, c.finish ? 1 : 0);
        EXPECT_EQ(test::readBytes(file), c.replaced ? first + second : old);
        EXPECT_EQ(filesIn(dir.path()), QStringList{"PCMAX.lst"}) << "an unfinished copy was left";
    }
}
