/*
 * Draws each cell of a grid column as a thumbnail decoded from the bytes the cell holds. paint
 * looks the bytes up by their MD5 in a cost-limited cache; on a miss it marks the key pending and
 * hands decoding and scaling to a thread pool, whose result is posted back to the application
 * thread, cached, unmarked and announced by resimHazir.
 */
#include "catalogue/TResimDelegate.h"
#include "server/GridModel.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPainter>
#include <QElapsedTimer>
#include <QPointer>

TResimDelegate::TResimDelegate(const TGridModel &model, QSize boyut, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_boyut(boyut)
{
    // Cost: thousands of pixels; a few thousand thumbnails.
    m_onbellek.setMaxCost(boyut.width() * boyut.height() * 3000 / 1000);
    // One core is left for the GUI thread, but at least one worker always exists.
    m_havuz.setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
}

TResimDelegate::~TResimDelegate() { m_havuz.waitForDone(); }

QByteArray TResimDelegate::bilgi(const QModelIndex &i) const
{
    const int c = m_model.fieldColumn(i.column());
    return c < 0 ? QByteArray() : m_model.recordSet().cell(i.row(), c).toByteArray();
}

QByteArray TResimDelegate::anahtar(const QByteArray &b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Md5);
}

QImage TResimDelegate::hazirResim(const QModelIndex &i) const
{
    const QByteArray b = bilgi(i);
    if (b.isEmpty())
        return QImage();
    const QImage *r = m_onbellek.object(anahtar(b));
    return r ? *r : QImage();
}

void TResimDelegate::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    QStyleOptionViewItem bos = o;
    initStyleOption(&bos, i);
    bos.text.clear();
    bos.icon = QIcon();
    QStyle *s = bos.widget ? bos.widget->style() : QApplication::style();
    s->drawControl(QStyle::CE_ItemViewItem, &bos, p, bos.widget);

    const QByteArray b = bilgi(i);
    if (b.isEmpty())
        return;
    const QByteArray k = anahtar(b);
    if (const QImage *r = m_onbellek.object(k)) {
        QRect yer(QPoint(), r->size().scaled(o.rect.size() - QSize(4, 4), Qt::KeepAspectRatio));
        yer.moveCenter(o.rect.center());
        p->drawImage(yer, *r);
        return;
    }
    if (m_bekleyen.contains(k))
        return;
    // Marking the key before starting keeps repeated paints of the same or an equal picture from
    // queueing a second decode.
    m_bekleyen.insert(k);
    const QSize boyut = m_boyut;
    QPointer<const TResimDelegate> ben(this);
    m_havuz.start([b, k, boyut, ben] {
        QImage r = QImage::fromData(b);
        if (!r.isNull())
            r = r.scaled(boyut, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The cache and the pending set are touched only from the thread of qApp; the QPointer
        // drops the result if the delegate was destroyed meanwhile.
        QMetaObject::invokeMethod(qApp, [ben, k, r] {
            if (!ben)
                return;
            auto *d = const_cast<TResimDelegate *>(ben.data());
            d->m_bekleyen.remove(k);
            // A file that does not decode stays empty and is not tried again.
            d->m_onbellek.insert(k, new QImage(r), qMax(1, r.width() * r.height() / 1000));
            Q_EMIT d->resimHazir();
        });
    });
}

QSize TResimDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return m_boyut + QSize(4, 4); }

bool TResimDelegate::bekle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (!m_bekleyen.isEmpty()) {
        if (ms >= 0 && t.elapsed() > ms)
            return false;
        m_havuz.waitForDone(5);
        // Events must be processed because the pending keys are removed by the queued callbacks;
        // without it the loop would never end.
        QCoreApplication::processEvents();
    }
    return true;
}
