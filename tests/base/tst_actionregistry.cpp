// Handles of commands that one area runs of another: they run the command as its menu item
// would, and a start names every handle that would do nothing.

#include "base/actionregistry.h"
#include "base/actiontable.h"

#include <QAction>
#include <QTest>

#include <memory>

namespace {

using Action::Owner;

const Action::Row Rows[] = {
    {.name = "bound", .english = "Bound", .chinese = "Bound"},
    {.name = "unbound", .english = "Unbound", .chinese = "Unbound"},
    {.owner = Owner::TrayMenu, .name = "repeatsBound", .english = "R", .chinese = "R", .triggers = "bound"},
    {.owner = Owner::TrayMenu, .name = "repeatsUnbound", .english = "R", .chinese = "R", .triggers = "unbound"},
};

struct Fixture
{
    ActionTable table;
    std::unique_ptr<ActionRegistry> actions;
    int runs = 0;

    Fixture()
    {
        table.add(Rows);
        actions = std::make_unique<ActionRegistry>(table);
    }
    // Handlers are bound after the handles were asked for, as areas bind in turn.
    void bind()
    {
        actions->on("bound", [this] { ++runs; });
    }
};

} // namespace

class TestActionRegistry : public QObject
{
    Q_OBJECT
private slots:
    void unservedCommands_data();
    void unservedCommands();
    void handleRunsTheCommand_data();
    void handleRunsTheCommand();
};

void TestActionRegistry::unservedCommands_data()
{
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("unserved");

    QTest::newRow("a command with a handler") << QStringList{"bound"} << QStringList{};
    QTest::newRow("a command nobody handles") << QStringList{"unbound"} << QStringList{"unbound"};
    QTest::newRow("a name without a row") << QStringList{"missing"} << QStringList{"missing"};
    QTest::newRow("a repeat of a handled command") << QStringList{"repeatsBound"} << QStringList{};
    QTest::newRow("a repeat of an unhandled command")
        << QStringList{"repeatsUnbound"} << QStringList{"repeatsUnbound"};
    QTest::newRow("asked twice, named once")
        << QStringList{"missing", "bound", "missing"} << QStringList{"missing"};
    QTest::newRow("in the order asked")
        << QStringList{"unbound", "bound", "missing"} << QStringList{"unbound", "missing"};
}

void TestActionRegistry::unservedCommands()
{
    QFETCH(QStringList, asked);
    QFETCH(QStringList, unserved);
    Fixture f;
    for (const QString &name : asked)
        f.actions->command(name.toLatin1().constData());
    f.bind();
    QCOMPARE(f.actions->unservedCommands(), unserved);
}

void TestActionRegistry::handleRunsTheCommand_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ran");

    QTest::newRow("its own command") << QByteArray("bound") << true << true;
    QTest::newRow("through the row it repeats") << QByteArray("repeatsBound") << true << true;
    QTest::newRow("disabled, it does not run") << QByteArray("bound") << false << false;
    QTest::newRow("a name without a row runs nothing") << QByteArray("missing") << true << false;
}

void TestActionRegistry::handleRunsTheCommand()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, enabled);
    QFETCH(bool, ran);
    Fixture f;
    const Command command = f.actions->command(name.constData());
    f.bind();
    if (command.action())
        command.action()->setEnabled(enabled);
    QCOMPARE(command.trigger(), ran);
    QCOMPARE(f.runs, ran ? 1 : 0);
    // An empty handle, as an area holds before it binds, runs nothing.
    QVERIFY(!Command().trigger());
}

QTEST_MAIN(TestActionRegistry)
#include "tst_actionregistry.moc"
