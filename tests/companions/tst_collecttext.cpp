#include "companions/collecttext.h"
#include "testenv.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray gb18030(const QString &text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

} // namespace

class TestCollectText : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void collectedTextSurvivesARestart();
    void unchangedFileIsNotRewritten();
};

void TestCollectText::load_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QString pieces = QStringLiteral("收集的文字\r\n\r\nsecond");
    QTest::newRow("missing file gives the hint") << false << QByteArray() << CollectText::hint();
    QTest::newRow("empty file gives the hint") << true << QByteArray() << CollectText::hint();
    QTest::newRow("UTF-8 with a byte-order mark")
        << true << QByteArray("\xEF\xBB\xBF") + pieces.toUtf8() << pieces;
    QTest::newRow("GB18030 from an older installation") << true << gb18030(pieces) << pieces;
}

void TestCollectText::load()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    TestEnv env;
    const QString path = env.root() + QStringLiteral("coll.txt");
    if (exists)
        env.writeFile(QStringLiteral("coll.txt"), content);
    CollectText text(path);
    text.load();
    QCOMPARE(text.StringT(), expected);
}

void TestCollectText::collectedTextSurvivesARestart()
{
    TestEnv env;
    const QString path = env.root() + QStringLiteral("coll.txt");
    CollectText text(path);
    text.load();
    text.collect(QStringLiteral("one"));
    text.collect(QStringLiteral("二"));
    QVERIFY(text.save());
    // Exactly the text, no line end added.
    QCOMPARE(fileBytes(path), (CollectText::hint() + QStringLiteral("\r\n\r\none\r\n\r\n二")).toUtf8());

    CollectText again(path);
    again.load();
    QCOMPARE(again.StringT(), text.StringT());
}

void TestCollectText::unchangedFileIsNotRewritten()
{
    TestEnv env;
    const QByteArray old = gb18030(QStringLiteral("旧的文字"));
    const QString path = env.writeFile(QStringLiteral("coll.txt"), old);
    CollectText text(path);
    text.load();
    QVERIFY(text.save());
    QCOMPARE(fileBytes(path), old);
}

QTEST_GUILESS_MAIN(TestCollectText)
#include "tst_collecttext.moc"
