#pragma once
#include <QCache>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QStyledItemDelegate>
#include <QThreadPool>

class TGridModel;

// Pictures inside a grid column (the catalogue view): the cell holds the file's bytes. Pictures
// are decoded and scaled on worker threads, so scrolling never waits for a decoder; a cell whose
// picture is not ready yet is drawn empty and repainted when it is. Decoded pictures are cached
// by content (a family's items share one picture).
class TResimDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TResimDelegate(const TGridModel &model, QSize boyut, QObject *parent = nullptr);
    ~TResimDelegate() override;

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;

    // The decoded picture of a cell, null while it is not ready (tests, benchmarks).
    QImage hazirResim(const QModelIndex &i) const;
    // Waits until no picture is being decoded; true when none is left.
    bool bekle(int ms = -1);
    int bekleyenAdet() const { return int(m_bekleyen.size()); }
    // Forgets the decoded pictures (benchmarks of the first screen).
    void bosalt() { m_onbellek.clear(); }

Q_SIGNALS:
    void resimHazir();

private:
    const TGridModel &m_model;
    QSize m_boyut;
    mutable QCache<QByteArray, QImage> m_onbellek;
    mutable QSet<QByteArray> m_bekleyen;
    mutable QThreadPool m_havuz;

    QByteArray bilgi(const QModelIndex &i) const;
    static QByteArray anahtar(const QByteArray &b);
};
