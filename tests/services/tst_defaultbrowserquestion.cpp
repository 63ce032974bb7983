/*
 * Tests the start-up prompt that asks whether to register as default browser: its texts in each
 * language, its window flags, and what each answer does to the registration and to the
 * CheckDefault setting. Each case builds a Fixture with its own test folders, settings file,
 * language and DefaultBrowser, so a Yes registers only inside those folders. The check box writes
 * its setting on every change, before any answer.
 */
#include "dialogchecks.h"
#include "services/defaultbrowser.h"
#include "base/language.h"
#include "services/defaultbrowserquestion.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The prompt over a desktop in the test's own folders.
struct Fixture
{
    // Declared first: the members that follow use its folders, and members are initialised in
    // declaration order.
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    Language language{settings};
    DefaultBrowser browser{DefaultBrowser::Locations::fromEnvironment(),
                           env.root() + QStringLiteral("bin/velaro")};
};

} // namespace

class TestDefaultBrowserQuestion : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void answers_data();
    void answers();
};

void TestDefaultBrowserQuestion::texts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts"); // question, check box, Command1, Command2

    QTest::newRow("English")
        << 0
        << QStringList{"Velaro is not default Browser,Whether or not Set Velaro to default "
                       "browser?",
                       "Check up the setting when starting Velaro", "Yes", "No"};
    QTest::newRow("Chinese")
        << 1
        << QStringList{"Velaro 目前不是默认浏览器，您想把 Velaro 设置成默认浏览器吗？",
                       "启动 Velaro 时始终检查此项设置", "是", "否"};
    // A language value other than 0 or 1 leaves the question and check box empty and shows the
    // buttons in Chinese.
    QTest::newRow("another value keeps the design") << 5 << QStringList{"", "", "是", "否"};
}

void TestDefaultBrowserQuestion::texts()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    Fixture f;
    f.language.set(language);
    DefaultBrowserQuestion prompt(f.settings, f.language, f.browser);
    QVERIFY(offersCloseOnly(prompt));
    QCOMPARE((QStringList{prompt.question()->text(), prompt.checkBox()->text(),
                          prompt.Command1()->text(), prompt.Command2()->text()}),
             texts);
    QCOMPARE(prompt.windowTitle(), QStringLiteral("Velaro"));
    // The check box starts ticked, and Yes is the default button.
    QVERIFY(prompt.checkBox()->isChecked());
    QVERIFY(prompt.Command1()->isDefault());
    QVERIFY(prompt.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!prompt.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

void TestDefaultBrowserQuestion::answers_data()
{
    QTest::addColumn<bool>("untick");
    QTest::addColumn<QString>("answer"); // "yes", "no" or "close"
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("checkDefault");

    // checkDefault is the expected CheckDefault text; it is empty in the rows where the box is
    // never clicked.
    QTest::newRow("Yes registers") << false << "yes" << true << "";
    QTest::newRow("No only closes") << false << "no" << false << "";
    QTest::newRow("unticked and No: no more prompts") << true << "no" << false << "0";
    QTest::newRow("unticked and Yes") << true << "yes" << true << "0";
    // Closing the window acts like No: nothing is registered, and the unticked box stays stored as
    // 0.
    QTest::newRow("the close box is No") << true << "close" << false << "0";
}

void TestDefaultBrowserQuestion::answers()
{
    QFETCH(bool, untick);
    QFETCH(QString, answer);
    QFETCH(bool, registered);
    QFETCH(QString, checkDefault);

    Fixture f;
    DefaultBrowserQuestion prompt(f.settings, f.language, f.browser);
    prompt.show();
    // Three clicks: off, on, off. Each change is stored at once as "0" or "1", so the final state
    // is unticked and stored as 0.
    if (untick) {
        QTest::mouseClick(prompt.checkBox(), Qt::LeftButton);
        // Stored the moment it changes, before any answer.
        QCOMPARE(f.settings.text(QStringLiteral("CheckDefault")), QStringLiteral("0"));
        QTest::mouseClick(prompt.checkBox(), Qt::LeftButton);
        QCOMPARE(f.settings.text(QStringLiteral("CheckDefault")), QStringLiteral("1"));
        QTest::mouseClick(prompt.checkBox(), Qt::LeftButton);
    }
    if (answer == QLatin1String("yes"))
        QTest::mouseClick(prompt.Command1(), Qt::LeftButton);
    else if (answer == QLatin1String("no"))
        QTest::mouseClick(prompt.Command2(), Qt::LeftButton);
    else
        prompt.close();

    // Every answer, closing included, must hide the prompt.
    QVERIFY(!prompt.isVisible());
    QCOMPARE(f.browser.IsDefaultBrowser(), registered);
    QCOMPARE(f.settings.text(QStringLiteral("CheckDefault")), checkDefault);
}

QTEST_MAIN(TestDefaultBrowserQuestion)
#include "tst_defaultbrowserquestion.moc"
