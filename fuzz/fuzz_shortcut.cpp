// An Internet shortcut file, as the Favorites read it (ReadUrl) and as the drop zone reads one
// dropped on it; the address written back into a shortcut of our own reads back the same.
#include "pages/droprules.h"
#include "favorites/favoritesfolder.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString path = FuzzInput::write(folder + "/link.url", FuzzInput::bytes(data, size));
    const QString address = FavoritesFolder::ReadUrl(path);
    if (address.isEmpty())
        fuzzFailure("a shortcut with no address at all");
    DropRules::readShortcutUrl(path);

    // A shortcut written for that address gives it back to both readers.
    FuzzInput::write(path, FavoritesFolder::shortcutContent(address));
    const QString back = FavoritesFolder::ReadUrl(path);
    if (back != address)
        fuzzFailure("the address of a written shortcut reads back differently",
                    address + " -> " + back);
    const std::optional<QString> dropped = DropRules::readShortcutUrl(path);
    if (!dropped || *dropped != address)
        fuzzFailure("a dropped shortcut of ours opens another address",
                    address + " -> " + dropped.value_or(QStringLiteral("(none)")));
    return 0;
}
