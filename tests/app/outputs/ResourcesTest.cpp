// Every resource path named in the application's sources ("://..." or ":/...") is in the resource file and loads.

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Collects the distinct .png, .svg and .qss paths written in the .cpp and .h files under src, then
// opens each through Qt's resource system: a style sheet must not be empty and an image must
// decode.
TEST(ApplicationResources, EveryNamedResourceLoads) {
    QSet<QString> named;
    // A path counts only straight after a double quote or url(, and group 1 leaves that prefix
    // out. In "://a.png" the character class takes the second slash.
    const QRegularExpression literal(QStringLiteral(R"re((?:"|url\()(:{1,2}/[A-Za-z0-9_./-]+\.(png|svg|qss)))re"));
    QDirIterator it(QStringLiteral(AVDESK_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();)
            named.insert(m.next().captured(1));
    }
    // Without this floor, a scan that matched nothing would skip the loop below and pass.
    ASSERT_GE(named.size(), 8) << "the scan found the table icons";
    for (const QString &path : named) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFile::exists(path)) << "missing from the resource file";
        if (path.endsWith(QLatin1String(".qss"))) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_GT(f.size(), 0);
        } else {
            QImageReader reader(path);
            EXPECT_FALSE(reader.read().isNull()) << reader.errorString().toStdString();
        }
    }
}

} // namespace
