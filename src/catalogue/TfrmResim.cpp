/*
 * Shows the stored pictures of one stock in a modal dialog, one tab per row returned by Sql. The
 * constructor runs the query and decodes each row with resimYukle. It then puts the image into a
 * TResimKutusu on its own tab, and a row that fails to decode still gets its tab, with a null
 * image. goster wraps construction and exec, so a failed query is reported instead of reaching the
 * caller. The window is dragged through its top panel: mousePressEvent stores the grab offset that
 * mouseMoveEvent uses.
 */
#include "catalogue/TfrmResim.h"
#include "common/HataYonetimi.h"
#include "server/Query.h"

#include <QBuffer>
#include <QFormLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

// UZANTI is the last three characters of the file name in upper case, so "foto.jpg" gives "JPG"; a
// name like "resim.jpeg" gives "PEG", which resimYukle treats as an unknown type.
const QString TfrmResim::Sql = QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD");

bool resimYukle(const QString &uzanti, const QByteArray &bilgi, QImage &resim)
{
    resim = QImage();
    const char *bicim = uzanti == QLatin1String("BMP")   ? "bmp"
                        : uzanti == QLatin1String("JPG") ? "jpg"
                        : uzanti == QLatin1String("PNG") ? "png"
                                                         : nullptr;
    if (!bicim)
        return true;
    // QBuffer needs a non-const byte array, hence the local copy of the content.
    QByteArray b = bilgi;
    QBuffer akis(&b);
    akis.open(QIODevice::ReadOnly);
    akis.seek(0);
    QImageReader r(&akis, bicim);
    // The reader must use the type named by the extension, so content in another format makes read
    // fail and the function return false instead of being decoded anyway.
    r.setDecideFormatFromContent(false);
    return r.read(&resim);
}

TResimKutusu::TResimKutusu(const QImage &resim, QWidget *parent) : QWidget(parent), m_resim(resim)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TResimKutusu::paintEvent(QPaintEvent *)
{
    if (m_resim.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // gerilmis starts true, so the picture is first scaled to the whole widget without keeping its
    // aspect ratio; otherwise it is drawn unscaled from the top-left corner and clipped by the
    // widget.
    if (gerilmis)
        p.drawImage(rect(), m_resim);
    else
        p.drawImage(QPoint(0, 0), m_resim);
}

void TResimKutusu::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        gerilmis = !gerilmis;
        update();
    }
}

TfrmResim::TfrmResim(TConnection &conn, const QString &sStok, const QString &sIsim, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    resize(640, 520);
    auto *l = new QVBoxLayout(this);
    m_ust = new QWidget(this);
    m_ust->setObjectName(QStringLiteral("pnlUst"));
    auto *f = new QFormLayout(m_ust);
    edtStokKodu = new QLineEdit(sStok, m_ust);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokAdi = new QLineEdit(sIsim, m_ust);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    for (QLineEdit *e : {edtStokKodu, edtStokAdi})
        e->setReadOnly(true);
    f->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    f->addRow(QStringLiteral("Stok Adı"), edtStokAdi);
    // The top panel moves the window, as a title bar does.
    l->addWidget(m_ust);
    pgcResim = new QTabWidget(this);
    pgcResim->setObjectName(QStringLiteral("pgcResim"));
    l->addWidget(pgcResim, 1);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(btnTamam, 0, Qt::AlignRight);

    // With no rows the tab widget stays empty and no page is selected.
    const TRecordSet rs = openQuery(conn, Sql, {{QStringLiteral("KOD"), sStok}});
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString n = QString::number(i + 1);
        auto *sayfa = new QWidget(pgcResim);
        sayfa->setObjectName(QStringLiteral("Page") + n);
        auto *sl = new QVBoxLayout(sayfa);
        sl->setContentsMargins(0, 0, 0, 0);
        QImage resim;
        const QString uzanti = rs.cell(i, rs.fieldIndex(QStringLiteral("UZANTI"))).toString();
        if (!resimYukle(uzanti, rs.cell(i, rs.fieldIndex(QStringLiteral("BILGI"))).toByteArray(), resim)) {
            // One broken file is reported; the other pictures still show.
            HataYonetimi::bildir(std::runtime_error(
                QStringLiteral("Resim %1 yüklenemedi: içerik %2 türünde değil.").arg(n, uzanti).toStdString()));
        }
        auto *kutu = new TResimKutusu(resim, sayfa);
        kutu->setObjectName(QStringLiteral("Image") + n);
        sl->addWidget(kutu);
        pgcResim->addTab(sayfa, QStringLiteral("Resim ") + n);
    }
    if (pgcResim->count() > 0)
        pgcResim->setCurrentIndex(0);
}

void TfrmResim::goster(TConnection &conn, const QString &sStok, const QString &sIsim, QWidget *parent)
{
    try {
        // Built on the stack, so the dialog and its widgets go away when exec returns; an
        // exception from the query skips exec entirely.
        TfrmResim f(conn, sStok, sIsim, parent);
        f.exec();
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
}

void TfrmResim::mousePressEvent(QMouseEvent *e)
{
    // Offset of the cursor from the frame's top-left, e.g. the cursor at (300,200) with the frame
    // at (100,50) gives (200,150).
    m_surukle = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void TfrmResim::mouseMoveEvent(QMouseEvent *e)
{
    // Moves only while the left button is held over the top panel; with the offset above, the
    // cursor at (310,205) moves the frame to (110,55).
    if ((e->buttons() & Qt::LeftButton) && m_ust->geometry().contains(mapFromGlobal(e->globalPosition().toPoint())))
        move(e->globalPosition().toPoint() - m_surukle);
    QDialog::mouseMoveEvent(e);
}
