/*
 * Tests SitePermissions, which answers a feature request for an origin by reducing the origin to a
 * site, reusing an earlier answer for that site and feature, and otherwise calling the question
 * callback given to its constructor. Replies come back through a callback passed with each
 * request. One test plays a sequence of requests against scripted user answers and checks both the
 * questions asked and the replies. Another checks that a request made while a question is open
 * shares that question. A third checks how origins map to site strings.
 */
#include "engine/sitepermissions.h"

#include <QTest>
#include <QUrl>

using Feature = SitePermissions::Feature;
Q_DECLARE_METATYPE(SitePermissions::Feature)

namespace {

// One request in a scenario, kept as text so rows can hold origins that have no site.
struct Request
{
    QString origin;
    Feature feature;
};

} // namespace
// Registration lets a request sequence sit in a data column.
Q_DECLARE_METATYPE(QList<Request>)

class TestSitePermissions : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void requestsDuringTheQuestionShareIt();
    void siteOf_data();
    void siteOf();
};

void TestSitePermissions::answers_data()
{
    QTest::addColumn<QList<Request>>("requests");
    QTest::addColumn<QList<bool>>("userAnswers"); // given in order to the questions asked
    QTest::addColumn<QStringList>("questions");   // "site feature" per question
    QTest::addColumn<QList<bool>>("replies");

    const QString a = QStringLiteral("https://a.example");
    const QString b = QStringLiteral("https://b.example");
    // Builds the same "site number" string the callback in answers records, so expected and asked
    // questions compare as plain strings.
    const auto q = [](const QString &site, Feature feature) {
        return site + ' ' + QString::number(int(feature));
    };

    // Both origins reduce to the same site, so the second request is answered from the stored
    // allow.
    QTest::newRow("allowed once, not asked again")
        << QList<Request>{{a + "/x", Feature::Location}, {a + "/y", Feature::Location}}
        << QList<bool>{true} << QStringList{q(a, Feature::Location)} << QList<bool>{true, true};
    QTest::newRow("denied once, not asked again")
        << QList<Request>{{a, Feature::Notifications}, {a, Feature::Notifications}}
        << QList<bool>{false} << QStringList{q(a, Feature::Notifications)}
        << QList<bool>{false, false};
    QTest::newRow("each site asked")
        << QList<Request>{{a, Feature::Camera}, {b, Feature::Camera}} << QList<bool>{true, false}
        << QStringList{q(a, Feature::Camera), q(b, Feature::Camera)} << QList<bool>{true, false};
    QTest::newRow("each feature asked")
        << QList<Request>{{a, Feature::Camera}, {a, Feature::Microphone}}
        << QList<bool>{true, false} << QStringList{q(a, Feature::Camera), q(a, Feature::Microphone)}
        << QList<bool>{true, false};
    // The port is part of the site, so each port gets its own question.
    QTest::newRow("another port is another site")
        << QList<Request>{{"http://127.0.0.1:8080", Feature::Location},
                          {"http://127.0.0.1:9090", Feature::Location}}
        << QList<bool>{true, true}
        << QStringList{q("http://127.0.0.1:8080", Feature::Location),
                       q("http://127.0.0.1:9090", Feature::Location)}
        << QList<bool>{true, true};
    // Allowing the combined request also answers camera and microphone when asked for alone.
    QTest::newRow("camera and microphone together answer each alone")
        << QList<Request>{{a, Feature::CameraAndMicrophone},
                          {a, Feature::Camera},
                          {a, Feature::Microphone}}
        << QList<bool>{true} << QStringList{q(a, Feature::CameraAndMicrophone)}
        << QList<bool>{true, true, true};
    // The combined request is allowed without asking once both features are allowed alone.
    QTest::newRow("both allowed alone answer them together")
        << QList<Request>{{a, Feature::Camera},
                          {a, Feature::Microphone},
                          {a, Feature::CameraAndMicrophone}}
        << QList<bool>{true, true} << QStringList{q(a, Feature::Camera), q(a, Feature::Microphone)}
        << QList<bool>{true, true, true};
    // A single denial is enough to refuse the combined request without asking.
    QTest::newRow("one denied alone denies them together")
        << QList<Request>{{a, Feature::Microphone}, {a, Feature::CameraAndMicrophone}}
        << QList<bool>{false} << QStringList{q(a, Feature::Microphone)}
        << QList<bool>{false, false};
    // Denying the combined request does not record a denial for each feature alone, so a later
    // camera request is asked again.
    QTest::newRow("denied together still asks for one alone")
        << QList<Request>{{a, Feature::CameraAndMicrophone}, {a, Feature::Camera}}
        << QList<bool>{false, true}
        << QStringList{q(a, Feature::CameraAndMicrophone), q(a, Feature::Camera)}
        << QList<bool>{false, true};
    QTest::newRow("unlisted feature denied unasked")
        << QList<Request>{{a, Feature::Unlisted}} << QList<bool>{} << QStringList{}
        << QList<bool>{false};
    // Both origins map to an empty site, as siteOf_data shows for data URLs, so they are refused
    // without a question.
    QTest::newRow("origin without a site denied unasked")
        << QList<Request>{{"data:text/html,hi", Feature::Camera}, {"", Feature::Location}}
        << QList<bool>{} << QStringList{} << QList<bool>{false, false};
    // With no scripted answer the callback returns false, which stands in the table for a
    // dismissed dialog.
    QTest::newRow("dismissed question is a refusal")
        << QList<Request>{{a, Feature::ScreenSharing}} << QList<bool>{} // no answer: dismissed
        << QStringList{q(a, Feature::ScreenSharing)} << QList<bool>{false};
}

void TestSitePermissions::answers()
{
    QFETCH(QList<Request>, requests);
    QFETCH(QList<bool>, userAnswers);
    QFETCH(QStringList, questions);
    QFETCH(QList<bool>, replies);

    QStringList asked;
    // Records each question and returns the next scripted answer, or false once the answers run
    // out.
    SitePermissions permissions([&](const QString &site, Feature feature) {
        asked << site + ' ' + QString::number(int(feature));
        return userAnswers.isEmpty() ? false : userAnswers.takeFirst();
    });
    QList<bool> got;
    for (const Request &request : std::as_const(requests))
        permissions.request(QUrl(request.origin), request.feature,
                            [&got](bool allowed) { got << allowed; });
    QCOMPARE(asked, questions);
    QCOMPARE(got, replies);
}

void TestSitePermissions::requestsDuringTheQuestionShareIt()
{
    // The real question runs an event loop: pages of the same site may ask again meanwhile.
    SitePermissions *self = nullptr;
    QList<bool> got;
    int questions = 0;
    // The callback needs the object it is passed to, so self is filled in after construction. The
    // nested request for the same site and feature arrives while the first question is still open.
    SitePermissions permissions([&](const QString &, Feature) {
        ++questions;
        self->request(QUrl("https://a.example/other"), Feature::Location,
                      [&got](bool allowed) { got << allowed; });
        return true;
    });
    self = &permissions;
    permissions.request(QUrl("https://a.example/"), Feature::Location,
                        [&got](bool allowed) { got << allowed; });
    // Only one question is asked, and the single answer reaches both requests.
    QCOMPARE(questions, 1);
    QCOMPARE(got, (QList<bool>{true, true}));
}

void TestSitePermissions::siteOf_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("site");

    // Scheme and host are lowercased, and the path is dropped.
    QTest::newRow("host without port") << "https://Example.COM/"
                                       << "https://example.com";
    // A port that is not the default is kept in the site string.
    QTest::newRow("path and query ignored") << "http://a.example:8080/x?y"
                                            << "http://a.example:8080";
    QTest::newRow("local files are one site") << "file:///home/u/a.html"
                                              << "file://";
    // Origins without a host give an empty site, which the answers test treats as refused unasked.
    QTest::newRow("data origin") << "data:text/html,x"
                                 << "";
    QTest::newRow("about page") << "about:blank"
                                << "";
}

void TestSitePermissions::siteOf()
{
    QFETCH(QString, origin);
    QFETCH(QString, site);
    QCOMPARE(SitePermissions::siteOf(QUrl(origin)), site);
}

QTEST_GUILESS_MAIN(TestSitePermissions)
#include "tst_sitepermissions.moc"
