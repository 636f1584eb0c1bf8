// Base64 of 8-bit text, the password digest and the character replacements.
#include "common/Yardimci.h"

#include <gtest/gtest.h>

namespace {

// Each pair is checked both ways; the encodings carry no '=' padding, so a tail of one byte gives
// two characters ("f" → "Zg") and a tail of two bytes gives three ("fo" → "Zm8").
TEST(Base64, KnownVectorsWithoutPadding)
{
    const struct
    {
        const char *duz, *kodlu;
    } ornekler[] = {
        {"", ""},         {"f", "Zg"},          {"fo", "Zm8"},       {"foo", "Zm9v"},
        {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4"},
    };
    for (const auto &o : ornekler) {
        // fromLatin1 turns each byte into the character with the same code, so "\xff\xfe" becomes
        // two characters below 256, the eight-bit text the encoder takes.
        const QString duz = QString::fromLatin1(o.duz);
        EXPECT_EQ(Base64Encode(duz), QLatin1String(o.kodlu)) << o.kodlu;
        EXPECT_EQ(Base64Decode(QLatin1String(o.kodlu)), duz) << o.kodlu;
    }
}

TEST(Base64, EveryByteValueRoundTrips)
{
    QString hepsi;
    // right() takes tails of the 256 codes; lengths 1 to 3 cover every remainder of three, and 255
    // and 256 include the top byte values.
    for (int i = 0; i < 256; ++i)
        hepsi += QChar(char16_t(i));
    for (int uzunluk : {1, 2, 3, 4, 255, 256}) {
        const QString parca = hepsi.right(uzunluk);
        EXPECT_EQ(Base64Decode(Base64Encode(parca)), parca) << uzunluk;
    }
    EXPECT_EQ(Base64Decode(Base64Encode(hepsi)).toLatin1(), hepsi.toLatin1());
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter)
{
    // '=' counts as a foreign character too: decoding keeps the whole bytes before the first one,
    // and a foreign first character yields an empty string.
    EXPECT_EQ(Base64Decode(QStringLiteral("Zm9vYg==")), QStringLiteral("foob"));
    EXPECT_EQ(Base64Decode(QStringLiteral("Zm9v=YmFy")), QStringLiteral("foo"));
    EXPECT_EQ(Base64Decode(QStringLiteral("Zm9v YmFy")), QStringLiteral("foo"));
    EXPECT_EQ(Base64Decode(QStringLiteral("Zm9v\nYmFy")), QStringLiteral("foo"));
    EXPECT_EQ(Base64Decode(QStringLiteral("Zm9vş")), QStringLiteral("foo"));
    EXPECT_EQ(Base64Decode(QStringLiteral("=Zm9v")), QString());
    // A lone trailing character carries fewer than eight bits and gives nothing.
    EXPECT_EQ(Base64Decode(QStringLiteral("Zm9vY")), QStringLiteral("foo"));
}

TEST(Base64, OnlyEightBitCharactersAreWritten)
{
    // Latin-1 letters survive; a character above 255 cannot be kept and becomes '?'.
    const QString latin = QStringLiteral("Çiçek Ödül Ü");
    EXPECT_EQ(Base64Decode(Base64Encode(latin)), latin);
    EXPECT_EQ(Base64Decode(Base64Encode(QStringLiteral("aşb"))), QStringLiteral("a?b"));
}

// The expected digests are upper-case hex of the Windows-1254 bytes, so each Turkish letter is
// hashed as one byte.
TEST(SifreOzeti, Md5OfTheWindows1254Bytes)
{
    const struct
    {
        const char16_t *metin;
        const char *ozet;
    } ornekler[] = {
        {u"", "D41D8CD98F00B204E9800998ECF8427E"},
        {u"123", "202CB962AC59075B964B07152D234B70"},
        {u"şifre", "D4DD79D98929717F0907E7057938D6B8"},
        {u"ĞÜŞİÖÇğüşıöç", "B47932807E5220F9F2F9FA17D4A2ED67"},
    };
    for (const auto &o : ornekler)
        EXPECT_EQ(SifreOzeti(QString::fromUtf16(o.metin)), QLatin1String(o.ozet));
}

TEST(SifreOzeti, CodePageBytes)
{
    EXPECT_EQ(KodSayfasi1254(QStringLiteral("ĞÜŞİÖÇğüşıöç")),
              QByteArray::fromHex("d0dcdeddd6c7f0fcfefdf6e7"));
    EXPECT_EQ(KodSayfasi1254(QStringLiteral("€ab")), QByteArray("\x80" "ab"));
    // Characters the code page lacks become one '?' each, the rest stays in place.
    EXPECT_EQ(KodSayfasi1254(QStringLiteral("aāb")), QByteArray("a?b"));
    // The emoji is a UTF-16 surrogate pair, two QChars, yet it yields a single '?'.
    EXPECT_EQ(KodSayfasi1254(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_EQ(SifreOzeti(QStringLiteral("Pa\u0101word")), QLatin1String("9D23CEDA7C2D06C13BF93C53DD48D64F"));
}

TEST(Harfler, TurkishFoldingUsesExactlyTheTable)
{
    // Case is not kept the same way for every letter: Ş→þ and ş→Þ swap case, while İ→Ý, ı→ý, Ğ→Ð
    // and ğ→ð keep it.
    EXPECT_EQ(TurkceHarfCevir(QStringLiteral("ŞşİıĞğ")), QStringLiteral("þÞÝýÐð"));
    EXPECT_EQ(TurkceHarfCevir(QStringLiteral("İŞLEM şığ")), QStringLiteral("ÝþLEM Þýð"));
    // Letters outside the table stay.
    EXPECT_EQ(TurkceHarfCevir(QStringLiteral("ÇçÖöÜü IiGgSs 123")), QStringLiteral("ÇçÖöÜü IiGgSs 123"));
    EXPECT_EQ(TurkceHarfCevir(QString()), QString());
}

TEST(Harfler, KarakterDegistirReplacesEveryOccurrence)
{
    QString metin = QStringLiteral("a-b--c-");
    // Replaces in place; a character that never occurs leaves the text unchanged.
    KarakterDegistir(metin, u'-', u'/');
    EXPECT_EQ(metin, QStringLiteral("a/b//c/"));
    KarakterDegistir(metin, u'x', u'y');
    EXPECT_EQ(metin, QStringLiteral("a/b//c/"));
}

} // namespace
