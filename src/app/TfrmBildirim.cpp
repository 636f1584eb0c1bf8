/*
 * Implements the notification dialog. The constructor builds a hidden text panel and a hidden
 * picture label; once the caller has filled the public fields, hazirla() shows one of them
 * according to fTip. exec() calls hazirla() itself when the caller has not, guarded by m_hazir so
 * the fields are applied once. Both children ignore the mouse, so a left-button release anywhere
 * reaches mouseReleaseEvent and tikla(), which runs onayla for place "P" before accept().
 * paintEvent draws the decorated background only for text messages.
 */
#include "app/TfrmBildirim.h"
#include "common/Pencere.h"
#include "common/HataYonetimi.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TfrmBildirim::TfrmBildirim(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmBildirim"));
    setModal(true);
    // 400 × 250 is the text layout; hazirla() replaces it with a fixed size for a picture message.
    resize(Genislik, Yukseklik);

    pnlMetin = new QWidget(this);
    pnlMetin->setObjectName(QStringLiteral("pnlMetin"));
    // Transparent for mouse events so clicks on the text fall through to the dialog's own
    // mouseReleaseEvent and close it.
    pnlMetin->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *metin = new QVBoxLayout(pnlMetin);
    metin->setContentsMargins(24, 10, 10, 24);
    lblBaslik = new QLabel(pnlMetin);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c0392b; font-weight: bold; "
                                            "padding: 3px 10px; }"));
    metin->addWidget(lblBaslik, 0, Qt::AlignRight | Qt::AlignTop);
    metin->addStretch(1);
    lblMesaj = new QLabel(pnlMetin);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setWordWrap(true);
    QFont f = lblMesaj->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    lblMesaj->setFont(f);
    // Reserves half the window height (125 px) for the message; with stretch 2 against the stretch
    // of 1 above it, the header stays in the top-right corner.
    lblMesaj->setMinimumHeight(Yukseklik / 2);
    metin->addWidget(lblMesaj, 2);
    pnlMetin->hide();

    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgResim->setScaledContents(true);
    imgResim->hide();
}

void TfrmBildirim::hazirla()
{
    m_hazir = true;
    setWindowTitle(baslik);
    // Any fTip other than "M" or "R" leaves both children hidden; the window stays at 400 × 250
    // with no drawn content but still closes on a click.
    if (fTip == QLatin1String("M")) {
        lblBaslik->setText(mesajBaslik);
        lblMesaj->setText(fMesaj);
        pnlMetin->setGeometry(0, 0, Genislik, Yukseklik);
        pnlMetin->show();
    } else if (fTip == QLatin1String("R")) {
        // The window takes the picture's size; one that did not decode has none to give.
        const QSize boy = resim.isNull() ? QSize(BozukGenislik, BozukYukseklik) : resim.size();
        // Fixed size so the window cannot be resized away from the picture: a decoded 600 × 400
        // image gives a 600 × 400 window, an undecoded one gives 408 × 371 with an empty label.
        setFixedSize(boy);
        imgResim->setPixmap(resim);
        imgResim->setGeometry(QRect(QPoint(0, 0), boy));
        imgResim->show();
    }
    // Centred after sizing, so a picture window is centred by its final size.
    EkranOrtala(this);
}

int TfrmBildirim::exec()
{
    // Skipped when the caller has already run hazirla(), so the fields are not applied twice.
    if (!m_hazir)
        hazirla();
    return QDialog::exec();
}

void TfrmBildirim::tikla()
{
    // Places other than "P", or an unset onayla, close without any acknowledgement.
    if (fYeri == QLatin1String("P") && onayla) {
        try {
            onayla(*this);
        } catch (const std::exception &e) {
            // Stays open: the next click tries the acknowledgement again.
            HataYonetimi::bildir(e, this);
            return;
        }
    }
    accept();
}

void TfrmBildirim::mouseReleaseEvent(QMouseEvent *e)
{
    // Only the left button closes; other buttons keep QDialog's handling.
    if (e->button() == Qt::LeftButton)
        tikla();
    else
        QDialog::mouseReleaseEvent(e);
}

// The text content's background: a design asset drawn here, any 400 × 250 picture would do.
void TfrmBildirim::paintEvent(QPaintEvent *e)
{
    // Returns early for anything but text, since a picture label covers the whole window.
    QDialog::paintEvent(e);
    if (fTip != QLatin1String("M"))
        return;
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient lg(0, 0, 0, height());
    lg.setColorAt(0, QColor(0xfd, 0xf8, 0xee));
    lg.setColorAt(1, QColor(0xf1, 0xe0, 0xc2));
    g.fillRect(rect(), lg);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xc0, 0x39, 0x2b, 30));
    // Two translucent circles, one near the top-left and one past the bottom-right corner, are
    // partly clipped by the window edges; the 2 px frame is inset by 1 so it stays fully inside.
    g.drawEllipse(QPointF(40, 40), 90, 90);
    g.setBrush(QColor(0x1d, 0x35, 0x57, 20));
    g.drawEllipse(QPointF(width() - 30, height() - 20), 120, 120);
    g.setPen(QPen(QColor(0xc9, 0xa8, 0x78), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(rect().adjusted(1, 1, -1, -1));
}
