/*
 * Builds the representative box: three white labels and a drawn messaging button inside a rounded,
 * gradient-filled frame. doldur reads the representative's card through openQuery and either fills
 * the labels or keeps the box hidden. A click on the button turns the shown mobile number into a
 * messaging address with temsilciMesajAdresi and opens it through TEtkilesim. arkaPlanRengi can
 * change the background later and repaints.
 */
#include "app/TTemsilciKutusu.h"
#include "common/Etkilesim.h"
#include "common/HataYonetimi.h"
#include "server/Query.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtDebug>
#include <QtMath>

#include <cmath>

namespace {

const QString TemsilciKartiSql = QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD");
const QString MesajAdresi = QStringLiteral("https://api.whatsapp.com/send?phone=");
const QString MesajIpucu = QStringLiteral("Temsilcinize mesaj gönderin");
constexpr int EnUzunAdres = 300;
constexpr int ResimBoyu = 40;

// Green speech bubble with a telephone receiver: the usual sign of a chat on the phone.
QIcon mesajResmi()
{
    // Drawn at the screen's pixel ratio so the icon stays sharp; with the ratio set on the pixmap,
    // all coordinates below are in the 40 × 40 logical size.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(ResimBoyu, ResimBoyu) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor yesil(0x25, 0xd3, 0x66);
    const QPointF merkez(20.5, 19.0);

    // Bubble: a circle with a short tail at the lower left.
    QPainterPath balon;
    balon.addEllipse(merkez, 17.0, 17.0);
    QPainterPath kuyruk;
    kuyruk.moveTo(6.5, 27.0);
    kuyruk.lineTo(3.0, 38.0);
    kuyruk.lineTo(14.5, 34.0);
    kuyruk.closeSubpath();
    balon = balon.united(kuyruk);
    p.setPen(QPen(QColor(0x12, 0x8c, 0x4a), 1.0));
    p.setBrush(yesil);
    p.drawPath(balon);

    // White outline of a smaller bubble inside.
    QPainterPath ic;
    ic.addEllipse(merkez, 12.5, 12.5);
    QPainterPath icKuyruk;
    icKuyruk.moveTo(10.5, 25.5);
    icKuyruk.lineTo(8.5, 31.5);
    icKuyruk.lineTo(15.0, 29.5);
    icKuyruk.closeSubpath();
    ic = ic.united(icKuyruk);
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ic);

    // Receiver: a quarter arc bulging to the lower left, its ear and mouth pieces as short thick
    // strokes toward the arc's centre.
    const QPointF c = merkez + QPointF(1.6, -1.6);
    const qreal r = 7.6;
    p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt angles run counter-clockwise in sixteenths of a degree: starting at 180° (left) and
    // sweeping 90° ends at 270° (bottom), which gives the lower-left quarter.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180 * 16, 90 * 16);
    p.setPen(QPen(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap));
    for (const qreal aci : {184.0, 266.0}) {
        const qreal rad = qDegreesToRadians(aci);
        // The sine is negated because screen y grows downward; 184° and 266° lie just inside the
        // arc's two ends.
        const QPointF yon(std::cos(rad), -std::sin(rad));
        // Each piece runs from just outside the arc to 3 pixels toward its centre.
        p.drawLine(c + yon * (r + 0.3), c + yon * (r - 3.0));
    }
    p.end();
    return QIcon(pm);
}

QLabel *beyazEtiket(QWidget *parent, const char *ad, bool kalin)
{
    auto *lbl = new QLabel(parent);
    lbl->setObjectName(QString::fromLatin1(ad));
    // Plain text, so card values are never read as markup; the text can still be selected with the
    // mouse.
    lbl->setTextFormat(Qt::PlainText);
    lbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette pal = lbl->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Text, Qt::white);
    lbl->setPalette(pal);
    if (kalin) {
        QFont f = lbl->font();
        f.setBold(true);
        lbl->setFont(f);
    }
    return lbl;
}

} // namespace

QString temsilciMesajAdresi(const QString &cepTel)
{
    QString numara = cepTel;
    // "0532 123 45 67" becomes "05321234567" here and "905321234567" once the prefix is added.
    numara.remove(QLatin1Char(' '));
    // The card's text is encoded: '&', '#' or '+' in it cannot add to or cut the link.
    QString adres = (MesajAdresi + QString::fromLatin1(QUrl::toPercentEncoding(QLatin1Char('9') + numara)))
                        .left(EnUzunAdres);
    // An escape cut at the end would be a broken one.
    if (const qsizetype yuzde = adres.lastIndexOf(QLatin1Char('%')); yuzde >= adres.size() - 2 && yuzde >= 0)
        adres.truncate(yuzde);
    return adres;
}

TTemsilciKutusu::TTemsilciKutusu(QWidget *parent)
    : QFrame(parent), m_renk(QColor(0x00, 0x35, 0x6a))
{
    setObjectName(QStringLiteral("grpTemsilci"));
    // Its own look wherever it sits: a style sheet of the toolbar must not paint the labels.
    setStyleSheet(QStringLiteral("QLabel { background: transparent; color: white; border: none; }"
                                 "QToolButton { background: transparent; border: none; border-radius: 4px; }"
                                 "QToolButton:hover { background: rgba(255, 255, 255, 40); }"));

    lblTemsilciAdi = beyazEtiket(this, "lblTemsilciAdi", true);
    lblTemsilciCep = beyazEtiket(this, "lblTemsilciCep", false);
    lblTemsilciEmail = beyazEtiket(this, "lblTemsilciEmail", false);

    imgMesaj = new QToolButton(this);
    imgMesaj->setObjectName(QStringLiteral("imgMesaj"));
    imgMesaj->setIcon(mesajResmi());
    imgMesaj->setIconSize(QSize(ResimBoyu, ResimBoyu));
    imgMesaj->setFixedSize(ResimBoyu + 4, ResimBoyu + 4);
    imgMesaj->setAutoRaise(true);
    imgMesaj->setCursor(Qt::PointingHandCursor);
    imgMesaj->setToolTip(MesajIpucu);
    imgMesaj->setFocusPolicy(Qt::NoFocus);
    connect(imgMesaj, &QToolButton::clicked, this, &TTemsilciKutusu::imgMesajClick);

    auto *bilgiler = new QVBoxLayout;
    bilgiler->setSpacing(1);
    bilgiler->addWidget(lblTemsilciAdi);
    bilgiler->addWidget(lblTemsilciCep);
    bilgiler->addWidget(lblTemsilciEmail);

    auto *kok = new QHBoxLayout(this);
    kok->setContentsMargins(10, 4, 6, 4);
    kok->setSpacing(8);
    kok->addLayout(bilgiler, 1);
    kok->addWidget(imgMesaj, 0, Qt::AlignVCenter);

    // Never wider than its contents and of fixed height; it stays hidden until doldur finds a
    // card.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setVisible(false);
}

void TTemsilciKutusu::arkaPlanRengi(const QColor &renk)
{
    m_renk = renk;
    update();
}

bool TTemsilciKutusu::doldur(TConnection &conn, const QString &cariPlasiyerKodu)
{
    try {
        TRecordSet kart = openQuery(conn, TemsilciKartiSql, {{QStringLiteral("KOD"), cariPlasiyerKodu}});
        if (kart.isEmpty()) {
            setVisible(false);
            return false;
        }
        lblTemsilciAdi->setText(kart.asString(QStringLiteral("ACIKLAMA")));
        lblTemsilciCep->setText(kart.asString(QStringLiteral("CEPTEL")));
        lblTemsilciEmail->setText(kart.asString(QStringLiteral("EMAIL")));
    } catch (const std::exception &e) {
        // Logged only as a warning, with the error's text.
        qWarning().noquote() << "Temsilci kartı okunamadı:" << HataYonetimi::metin(e);
        setVisible(false);
        return false;
    }
    // Reached only when the card was read, so all three labels are set by then.
    setVisible(true);
    return true;
}

void TTemsilciKutusu::imgMesajClick()
{
    // Uses the number as the label shows it; a blank one opens nothing.
    const QString cep = lblTemsilciCep->text();
    if (cep.trimmed().isEmpty())
        return;
    TEtkilesim::aktif().adresAc(temsilciMesajAdresi(cep));
}

void TTemsilciKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    // A vertical gradient from a lighter shade at the top to the set colour at the bottom, edged
    // with a darker shade.
    g.setColorAt(0, m_renk.lighter(135));
    g.setColorAt(1, m_renk);
    p.setPen(QPen(m_renk.darker(130), 1));
    p.setBrush(g);
    // Half a pixel in on each side puts the 1-pixel border on pixel centres, so it is drawn whole
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}
