// Cipher of the stored connection values.
#include "session/Sifreleme.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// A fixed program key shared by every test here; sifrele accepts any non-empty key text and throws
// on an empty one, as a later test shows.
const QString kAnahtar = QStringLiteral("kurulum-anahtari-1");

TEST(Sifreleme, RoundTripKeepsEveryText)
{
    // Covers an empty string, short ASCII, letters that take several UTF-8 bytes alongside quotes
    // and separators, and a 1000-character run, so the size check below is tested against UTF-8
    // byte counts rather than character counts.
    const QString metinler[] = {
        QString(),
        QStringLiteral("2500"),
        QStringLiteral("sql.firma.com.tr"),
        QStringLiteral("Şifre: ğüşİıöç \"tırnak\" ; = , \\"),
        QString(1000, QLatin1Char('x')),
    };
    for (const QString &m : metinler) {
        const QString sifreli = sifrele(m, kAnahtar);
        const auto acik = coz(sifreli, kAnahtar);
        // Only the first 40 characters go into the failure message, which keeps the 1000-character
        // case readable.
        ASSERT_TRUE(acik.has_value()) << m.left(40).toStdString();
        EXPECT_EQ(*acik, m);
        // nonce + cipher text + tag, in padded standard Base64.
        const QByteArray ham = QByteArray::fromBase64(sifreli.toLatin1());
        // Example: "2500" is 4 UTF-8 bytes, so the decoded form must be 12 + 4 + 16 = 32 bytes;
        // the empty string still gives 28 bytes.
        EXPECT_EQ(ham.size(), 12 + m.toUtf8().size() + 16);
        // Re-encoding has to reproduce the text exactly, which rules out missing padding, another
        // alphabet or extra whitespace.
        EXPECT_EQ(QString::fromLatin1(ham.toBase64()), sifreli);
        // The empty string is skipped because every string contains it.
        if (!m.isEmpty())
            EXPECT_FALSE(sifreli.contains(m));
    }
}

TEST(Sifreleme, SameTextGivesDifferentCipherTexts)
{
    const QString a = sifrele(QStringLiteral("sql.firma.com.tr"), kAnahtar);
    const QString b = sifrele(QStringLiteral("sql.firma.com.tr"), kAnahtar);
    EXPECT_NE(a, b);
    // The first 12 decoded bytes are compared as well, so each call must draw a new nonce.
    EXPECT_NE(QByteArray::fromBase64(a.toLatin1()).left(12), QByteArray::fromBase64(b.toLatin1()).left(12));
}

TEST(Sifreleme, SurroundingWhitespaceIsIgnored)
{
    const QString sifreli = sifrele(QStringLiteral("10.0.0.5"), kAnahtar);
    EXPECT_EQ(coz(QStringLiteral("  ") + sifreli + QStringLiteral("\r\n"), kAnahtar), QStringLiteral("10.0.0.5"));
}

TEST(Sifreleme, WrongKeyOrChangedTextIsRefused)
{
    const QString sifreli = sifrele(QStringLiteral("veritabani-sifresi"), kAnahtar);
    // An empty key on deciphering gives nullopt; only enciphering throws.
    EXPECT_EQ(coz(sifreli, QStringLiteral("baska-anahtar")), std::nullopt);
    EXPECT_EQ(coz(sifreli, QString()), std::nullopt);

    // One flipped bit in the nonce, the cipher text and the tag.
    const QByteArray ham = QByteArray::fromBase64(sifreli.toLatin1());
    // Positions 0 and 11 are the first and last nonce bytes, 12 the first cipher-text byte,
    // size-17 the last cipher-text byte and size-1 the last tag byte; for this 18-byte text the
    // raw form is 46 bytes, so size-17 is 29.
    for (const qsizetype konum : {qsizetype(0), qsizetype(11), qsizetype(12), ham.size() - 17, ham.size() - 1}) {
        QByteArray bozuk = ham;
        bozuk[konum] = char(bozuk[konum] ^ 0x01);
        EXPECT_EQ(coz(QString::fromLatin1(bozuk.toBase64()), kAnahtar), std::nullopt) << konum;
    }
    const QString bozuklar[] = {
        QString::fromLatin1(ham.left(ham.size() - 1).toBase64()), // tag cut short
        QString::fromLatin1(ham.left(27).toBase64()),             // shorter than nonce and tag
        QString(),
        QStringLiteral("veritabani-sifresi"),                     // plain text left in the file
        QStringLiteral("****"),
        sifreli.left(sifreli.size() - 4),
    };
    // A 27-byte payload is one byte short of the 28 that nonce and tag need, and cutting four
    // Base64 characters drops a whole 3-byte group.
    for (const QString &b : bozuklar)
        EXPECT_EQ(coz(b, kAnahtar), std::nullopt) << b.toStdString();
}

TEST(Sifreleme, EmptyProgramKeyIsNotUsedForEnciphering)
{
    EXPECT_THROW(sifrele(QStringLiteral("x"), QString()), std::invalid_argument);
}

TEST(Sifreleme, NewProgramKeysAreRandom32Bytes)
{
    const QString a = yeniProgramAnahtari();
    const QString b = yeniProgramAnahtari();
    EXPECT_NE(a, b);
    // 32 random bytes give 44 Base64 characters with padding.
    EXPECT_EQ(QByteArray::fromBase64(a.toLatin1()).size(), 32);
    // Usable as a key straight away.
    EXPECT_EQ(coz(sifrele(QStringLiteral("1433"), a), a), QStringLiteral("1433"));
}

} // namespace
