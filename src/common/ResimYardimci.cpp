/*
 * Loads PNG pictures from a rewound stream, and hands out uncompressed embedded Qt resources as a
 * raw pointer and size.
 */
#include "common/ResimYardimci.h"

#include <QIODevice>
#include <QImageReader>
#include <QResource>
#include <stdexcept>

QImage PNGLoadImage(QIODevice &stream)
{
    // The rewind is tried only on an open stream. Either failure returns a null image before any
    // reader is created.
    if (!stream.isOpen() || !stream.seek(0))
        return QImage();
    QImage img;
    // Any exception from the reader is swallowed, so the caller gets the image as far as it was
    // filled, possibly null.
    try {
        QImageReader r(&stream, "png");
        r.read(&img);
    } catch (...) {
    }
    return img;
}

const uchar *GetResourceAsPointer(const QString &name, const QString &type, qint64 &size)
{
    const QResource r(QStringLiteral(":/%1/%2").arg(type, name));
    if (!r.isValid() || r.size() <= 0 || !r.data())
        throw std::runtime_error(QStringLiteral("Kaynak bulunamadı: %1 (%2)").arg(name, type).toStdString());
    // Compressed resources have no plain data to hand out.
    if (r.compressionAlgorithm() != QResource::NoCompression)
        throw std::runtime_error(QStringLiteral("Kaynak okunamadı: %1 (%2)").arg(name, type).toStdString());
    size = r.size();
    return r.data();
}
