// The settings file: every value through the store's readers, the service addresses, and each
// value written back and read again.
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "fuzzinput.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cmath>

namespace {

void checkTypedForms(const QString &text)
{
    const std::optional<double> single = SettingsStore::toSingle(text);
    if (single && !std::isfinite(*single))
        fuzzFailure("a single that is not finite", text);
    // A decimal fraction is rounded to the nearest integer, or the text is no integer at all.
    if (const std::optional<int> number = SettingsStore::toNumber(text)) {
        if (!single || std::abs(*single - double(*number)) > 0.5)
            fuzzFailure("an integer that is not the rounded number", text);
    }
    SettingsStore::toFlag(text);
}

void checkService(const QUrl &url, bool base)
{
    if (url.isEmpty())
        return;
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty() || (base && !url.path().endsWith('/')))
        fuzzFailure("a service address that is not a usable http(s) address", url.toString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString ini = FuzzInput::write(folder + "/velaro.ini", FuzzInput::bytes(data, size));
    const SettingsStore store(ini);

    const ServiceEndpoints services(store);
    checkService(services.makerSite(), true);
    checkService(services.keywordService(), false);
    checkService(services.translateService(), true);
    checkService(services.updateServer(), true);
    ServiceEndpoints::homePage(store);

    // The keys as the file holds them; values outside a section are none of the program's.
    QStringList texts;
    const QStringList keys = QSettings(ini, QSettings::IniFormat).allKeys();
    for (const QString &key : keys) {
        const qsizetype slash = key.indexOf('/');
        if (slash <= 0)
            continue;
        const QString section = key.left(slash);
        const QString name = key.mid(slash + 1);
        const QString text = store.ReadSetting(section, name, QStringLiteral("default"));
        checkTypedForms(text);
        if (section == SettingsStore::Setting) {
            store.number(name, 7);
            store.single(name, 7.5);
            store.flag(name, true);
        }
        texts << text;
    }

    // Every text the store gave reads back as it was written, by a store that parses the file.
    const QString copy = folder + "/copy.ini";
    {
        QList<QPair<QString, QString>> values;
        for (qsizetype i = 0; i < texts.size(); ++i)
            values.append({QStringLiteral("k%1").arg(i), texts.at(i)});
        SettingsStore writer(folder + "/written.ini");
        writer.setTexts(values);
        QFile::copy(writer.fileName(), copy);
    }
    // Escaping may grow the values past the reader's bound, and then the file is set aside by
    // design: the read-back holds for what the reader takes.
    if (QFileInfo(copy).size() > SettingsStore::MaxFileBytes)
        return 0;
    const SettingsStore reader(copy);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString back = reader.text(QStringLiteral("k%1").arg(i));
        if (back != texts.at(i))
            fuzzFailure("a written value reads back differently", texts.at(i) + " -> " + back);
    }
    return 0;
}
