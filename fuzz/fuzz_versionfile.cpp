// The version file the version check downloads from the maker's site.
#include "fuzzinput.h"
#include "network/versioncheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<VersionFile::Version> found =
        VersionFile::parse(FuzzInput::bytes(data, size));
    if (!found)
        return 0;
    for (const int part : {found->major, found->minor, found->revision}) {
        if (part < 0 || part > 999999999)
            fuzzFailure("a version number of more than nine digits");
    }
    VersionFile::newerText(*found);
    // The file as the site writes it for that version gives the same version.
    const QByteArray written = "[VerInfo]\r\nMajor=" + QByteArray::number(found->major) +
                               "\r\nMinor=" + QByteArray::number(found->minor) +
                               "\r\nRevision=" + QByteArray::number(found->revision) + "\r\n";
    if (VersionFile::parse(written) != found)
        fuzzFailure("a version does not read back from its own file", QString::fromLatin1(written));
    return 0;
}
