#pragma once
#include <QImage>
#include <QString>

class QIODevice;

// A PNG picture from a stream (pictures that come from the database): rewinds the stream and
// loads it. A stream that cannot be rewound gives an empty image, a failed load whatever the
// loader left. Never throws.
QImage PNGLoadImage(QIODevice &stream);

// An embedded resource's data and size (Qt resource ":/<type>/<name>"). A missing or empty
// resource throws std::runtime_error.
const uchar *GetResourceAsPointer(const QString &name, const QString &type, qint64 &size);
