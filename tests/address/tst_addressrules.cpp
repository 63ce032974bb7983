#include "address/addressrules.h"
#include "testenv.h"

#include <QTest>

using AddressRules::AddressIcon;

class TestAddressRules : public QObject
{
    Q_OBJECT
private slots:
    void recordable_data();
    void recordable();
    void icons_data();
    void icons();
    void foldSchemeAndHost_data();
    void foldSchemeAndHost();
};

void TestAddressRules::recordable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("kept");

    QTest::newRow("web address") << "http://www.example.com/" << true;
    QTest::newRow("local file") << "file:///home/a.html" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("blank page") << "about:blank" << false;
    QTest::newRow("any about page, any case") << "About:Config" << false;
    QTest::newRow("resource page") << "RES://ieframe.dll/x" << false;
    QTest::newRow("broken http address") << "http:///x" << false;
    QTest::newRow("http:// with a host") << "http://x" << true;
    QTest::newRow("longer than the list files keep") << "http://a/" + QString(70000, 'x') << false;
}

void TestAddressRules::recordable()
{
    QFETCH(QString, address);
    QFETCH(bool, kept);
    QCOMPARE(AddressRules::isRecordable(address), kept);
}

void TestAddressRules::foldSchemeAndHost_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("folded");

    QTest::newRow("scheme and host, path and query kept")
        << "HTTP://WWW.Example.COM/Path/File.HTML?Q=A#Top" << "http://www.example.com/Path/File.HTML?Q=A#Top";
    QTest::newRow("user and password kept, port too")
        << "https://Ann:PassWord@Host.Example:8080/X" << "https://Ann:PassWord@host.example:8080/X";
    QTest::newRow("no scheme: the host is the start") << "WWW.Example.com/Path" << "www.example.com/Path";
    QTest::newRow("host and port without a scheme") << "LocalHost:8080/X" << "localhost:8080/X";
    QTest::newRow("a word") << "Intranet" << "intranet";
    QTest::newRow("local path kept") << "/home/u/Notes.html" << "/home/u/Notes.html";
    QTest::newRow("file address keeps its path") << "FILE:///Home/U/A.html" << "file:///Home/U/A.html";
    QTest::newRow("mail address keeps its name") << "MailTo:Ann.Lee@Example.org" << "mailto:Ann.Lee@Example.org";
    QTest::newRow("backslash path after a host") << "Host\\Share\\File" << "host\\Share\\File";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("query first: no host, an @ later is no user")
        << "?Q=A@Example.ORG" << "?Q=A@Example.ORG";
    QTest::newRow("fragment first: no host") << "#Top@Example.ORG" << "#Top@Example.ORG";
    QTest::newRow("a sign that lower-cases to a scheme letter")
        << QStringLiteral("\u212A://HOST/Path") << "k://host/Path";
}

void TestAddressRules::foldSchemeAndHost()
{
    QFETCH(QString, address);
    QFETCH(QString, folded);
    QCOMPARE(AddressRules::foldSchemeAndHost(address), folded);
}

void TestAddressRules::icons_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("icon"); // 0: not listed

    QTest::newRow("web") << "http://www.example.com/" << int(AddressIcon::Web);
    QTest::newRow("keyword service address")
        << "https://cns.test/cns.dll?act=go&name=w" << int(AddressIcon::Web);
    QTest::newRow("file address") << "FILE:///x/y.html" << int(AddressIcon::File);
    QTest::newRow("ftp") << "ftp://files.example.org/" << int(AddressIcon::Ftp);
    QTest::newRow("drive root with backslash") << "c:\\" << int(AddressIcon::Drive);
    QTest::newRow("any longer backslash path, unchecked")
        << "d:\\no\\such" << int(AddressIcon::Folder);
    QTest::newRow("drive-letter slash path naming nothing") << "c:/nothing" << 0;
    QTest::newRow("root folder") << "/" << int(AddressIcon::Drive);
    QTest::newRow("existing folder") << "$ROOT/folder" << int(AddressIcon::Folder);
    QTest::newRow("existing file") << "$ROOT/folder/page.html" << int(AddressIcon::File);
    QTest::newRow("missing path") << "$ROOT/gone.html" << 0;
    QTest::newRow("letter and colon only") << "c:" << int(AddressIcon::Web);
}

void TestAddressRules::icons()
{
    QFETCH(QString, address);
    QFETCH(int, icon);
    TestEnv env;
    env.writeFile(QStringLiteral("folder/page.html"), "x");
    address.replace(QLatin1String("$ROOT"), env.root().chopped(1));
    const auto found = AddressRules::iconFor(address);
    QCOMPARE(found ? int(*found) : 0, icon);
}

QTEST_GUILESS_MAIN(TestAddressRules)
#include "tst_addressrules.moc"
