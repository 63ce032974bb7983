/*
 * Checks SchemeOrigin::allows against a table of initiator addresses for each of the two schemes
 * the program serves pages on. The data function builds rows of scheme, initiator and expected
 * answer, and the test function passes each row to allows and compares the result. Only two kinds
 * of initiator are expected to pass: an empty one, which is the program's own load, and one of the
 * same scheme in any letter case. Web, file, data, opaque, other-scheme and look-alike origins are
 * all expected to fail.
 */
#include "bars/barpages.h"
#include "bars/historypages.h"
#include "bars/schemeorigin.h"

#include <QTest>

#include <utility>

class TestSchemeOrigin : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheProgramAndTheSchemesOwnPages_data();
    void onlyTheProgramAndTheSchemesOwnPages();
};

void TestSchemeOrigin::onlyTheProgramAndTheSchemesOwnPages_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("initiator");
    QTest::addColumn<bool>("allowed");

    // Both schemes the program serves pages on follow the one rule.
    const std::pair<const char *, const char *> schemes[] = {
        {BarPages::Scheme, HistoryPages::Scheme}, {HistoryPages::Scheme, BarPages::Scheme}};
    // Each pair holds a scheme and the other one, so every row is built once per scheme and the
    // cross-scheme row can name the other.
    for (const auto &[scheme, otherScheme] : schemes) {
        const QString own = QString::fromLatin1(scheme);
        const QString other = QString::fromLatin1(otherScheme);
        auto row = [&](const char *what) {
            // Row names must differ between the two loops, so each name starts with the scheme.
            // The row's address is returned because a lambda with an auto return type would
            // otherwise return a copy.
            return &QTest::newRow(qPrintable(own + QStringLiteral(": ") + QLatin1String(what)));
        };
        *row("the program's own load") << own << QString() << true;
        *row("a page of the scheme") << own << own + QStringLiteral(":/search.htm") << true;
        *row("the scheme in capitals") << own << own.toUpper() + QStringLiteral(":/") << true;
        *row("a web site") << own << QStringLiteral("https://site.example/") << false;
        *row("a plain web site") << own << QStringLiteral("http://site.example") << false;
        *row("a local file") << own << QStringLiteral("file:///home/user/page.html") << false;
        *row("the other scheme's page") << own << other + QStringLiteral(":/") << false;
        *row("an opaque origin") << own << QStringLiteral("null") << false;
        *row("a data page") << own << QStringLiteral("data:text/html,<p>") << false;
        *row("a scheme that only begins alike") << own << own + QStringLiteral("x:/") << false;
        *row("a web site named like the scheme") << own
                                                 << QStringLiteral("https://") + own + QStringLiteral("/")
                                                 << false;
    }
}

void TestSchemeOrigin::onlyTheProgramAndTheSchemesOwnPages()
{
    QFETCH(QString, scheme);
    QFETCH(QString, initiator);
    QFETCH(bool, allowed);
    // An empty initiator string gives an empty QUrl. The qPrintable buffer lives until the end of
    // the full expression, which covers the call.
    QCOMPARE(SchemeOrigin::allows(QUrl(initiator), qPrintable(scheme)), allowed);
}

QTEST_GUILESS_MAIN(TestSchemeOrigin)
#include "tst_schemeorigin.moc"
