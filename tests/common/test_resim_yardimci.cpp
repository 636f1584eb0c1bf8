// The picture and resource helpers.
#include "common/ResimYardimci.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(ResimYardimci, PNGLoadImageAkisiBastanOkur)
{
    QImage kaynak(8, 6, QImage::Format_RGB32);
    kaynak.fill(Qt::red);
    QByteArray b;
    {
        QBuffer yaz(&b);
        yaz.open(QIODevice::WriteOnly);
        kaynak.save(&yaz, "PNG");
    }
    QBuffer akis(&b);
    akis.open(QIODevice::ReadOnly);
    // PNGLoadImage has to go back to offset zero itself, so the size check passes only if it does
    // not read from where the stream was left.
    akis.seek(b.size()); // left at its end by an earlier reader
    const QImage r = PNGLoadImage(akis);
    EXPECT_EQ(r.size(), QSize(8, 6));

    QByteArray bozuk("PNG değil");
    QBuffer ba(&bozuk);
    ba.open(QIODevice::ReadOnly);
    // Bytes that are not a PNG give a null image, not an exception.
    EXPECT_TRUE(PNGLoadImage(ba).isNull());
    QBuffer kapali(&b); // cannot be rewound: not open
    EXPECT_TRUE(PNGLoadImage(kapali).isNull());
}

TEST(ResimYardimci, EksikKaynakHataVerir)
{
    qint64 boyut = -1;
    EXPECT_THROW(GetResourceAsPointer(QStringLiteral("ses_wav_yok"), QStringLiteral("wave"), boyut), std::runtime_error);
    // A missing resource throws and leaves the size untouched at -1.
    EXPECT_EQ(boyut, -1);
}
