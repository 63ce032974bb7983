#pragma once

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

// An Ed25519 key made from a fixed 32-byte seed, so the tests sign bar pages the way an update
// server does and know the public half the program is given.
class TestSigner
{
public:
    explicit TestSigner(char seedByte)
        : m_key(EVP_PKEY_new_raw_private_key(
                    EVP_PKEY_ED25519, nullptr,
                    reinterpret_cast<const unsigned char *>(QByteArray(32, seedByte).constData()),
                    32),
                &EVP_PKEY_free)
    {
        if (!m_key)
            qFatal("no Ed25519 key");
    }

    // The raw 32-byte public key, and its base64 form as [service] UpdateKeys holds it.
    QByteArray publicKey() const
    {
        QByteArray key(32, '\0');
        size_t size = 32;
        if (EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char *>(key.data()),
                                        &size) != 1)
            qFatal("no public key");
        return key;
    }
    QString publicKeyText() const { return QString::fromLatin1(publicKey().toBase64()); }

    // The 64 raw bytes of the detached signature of data.
    QByteArray sign(const QByteArray &data) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                         &EVP_MD_CTX_free);
        QByteArray signature(64, '\0');
        size_t size = 64;
        if (!context
            || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1
            || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()),
                              &size, reinterpret_cast<const unsigned char *>(data.constData()),
                              size_t(data.size()))
                   != 1)
            qFatal("signing failed");
        return signature;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};
