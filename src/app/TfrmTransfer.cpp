/*
 * A tool dialog that runs a port check each time the program shows it. It puts both rows back to
 * the grey testing state and starts a TCP connect to the host on each port. Each row owns a
 * socket, a single-shot time-out timer and a stack of three icons. Whichever comes first of
 * connected, errorOccurred or the timer calls sonuc; that call fixes the row's state, so later
 * answers are ignored, and it tears the socket down. When neither row is still testing,
 * kontrolBitti is emitted. The logo and the state icons are drawn in code at a device pixel ratio
 * of 2.
 */
#include "app/TfrmTransfer.h"
#include "app/metinler.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPixmap logo(int boyut)
{
    // Painting at twice the logical size with ratio 2 makes a 48-pixel logo a 96x96 device-pixel
    // image that Qt still lays out as 48x48.
    const qreal dpr = 2.0;
    QPixmap pm(int(boyut * dpr), int(boyut * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, boyut);
    g.setColorAt(0, QColor(0x2b, 0x6c, 0xb0));
    g.setColorAt(1, QColor(0x17, 0x3f, 0x6e));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, boyut, boyut), boyut * 0.18, boyut * 0.18);
    // A gear-like ring with the initial: parts distributor.
    p.setPen(QPen(QColor(255, 255, 255, 200), boyut * 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(boyut * 0.16, boyut * 0.16, boyut * 0.68, boyut * 0.68));
    QFont f;
    f.setBold(true);
    f.setPixelSize(int(boyut * 0.46));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, boyut, boyut), Qt::AlignCenter, QStringLiteral("L"));
    return pm;
}

} // namespace

// Every TDurum value picks a base colour. The gradient's lighter centre is moved up and to the
// left: for size 16 the circle is (1,1,14,14), its centre (8,8), the highlight at (5.6,5.6) with
// radius 9.6.
QPixmap TfrmTransfer::durumSimgesi(TDurum durum, int boyut)
{
    QColor renk;
    switch (durum) {
    case TDurum::Acik: renk = QColor(0x2e, 0xb8, 0x3c); break;
    case TDurum::Kapali: renk = QColor(0xd9, 0x2b, 0x2b); break;
    case TDurum::Bekliyor: renk = QColor(0xa8, 0xa8, 0xa8); break;
    }
    const qreal dpr = 2.0;
    QPixmap pm(int(boyut * dpr), int(boyut * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, boyut - 2, boyut - 2);
    QRadialGradient g(r.center() - QPointF(boyut * 0.15, boyut * 0.15), boyut * 0.6);
    g.setColorAt(0, renk.lighter(160));
    g.setColorAt(1, renk);
    p.setBrush(g);
    p.setPen(QPen(renk.darker(150), 1));
    p.drawEllipse(r);
    return pm;
}

TfrmTransfer::TfrmTransfer(const QString &host, int zeqPort, int sqlPort, QWidget *parent)
    : QDialog(parent)
    , m_host(host.trimmed())
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(metin::PortKontrol);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // The ports are stored before satirKur runs, because the tooltips it builds read them.
    m_yoklama[Zeq].port = zeqPort;
    m_yoklama[Sql].port = sqlPort;

    auto *imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(logo(48));
    imgLogo->setFixedSize(48, 48);

    auto *lblSirket = new QLabel(metin::SirketAdi, this);
    lblSirket->setObjectName(QStringLiteral("lblSirket"));
    QFont fs = lblSirket->font();
    fs.setBold(true);
    fs.setPixelSize(18);
    lblSirket->setFont(fs);

    auto *lblInternet = new QLabel(QStringLiteral("İnternet"), this);
    lblInternet->setObjectName(QStringLiteral("lblInternet"));
    lblInternet->setToolTip(m_host);

    auto *ust = new QGridLayout;
    ust->setHorizontalSpacing(10);
    ust->setVerticalSpacing(0);
    ust->addWidget(imgLogo, 0, 0, 2, 1, Qt::AlignTop);
    ust->addWidget(lblSirket, 0, 1, Qt::AlignBottom);
    ust->addWidget(lblInternet, 1, 1, Qt::AlignTop);
    ust->setColumnStretch(1, 1);

    auto *cizgi = new QFrame(this);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);

    auto *portlar = new QGridLayout;
    portlar->setHorizontalSpacing(12);
    portlar->setVerticalSpacing(6);
    satirKur(Zeq, QStringLiteral("ZEQ Port"), QStringLiteral("imgZEQON"), QStringLiteral("imgZEQOFF"));
    satirKur(Sql, QStringLiteral("SQL Port"), QStringLiteral("imgSQLON"), QStringLiteral("imgSQLOFF"));
    for (int i : {int(Zeq), int(Sql)}) {
        // The labels created by satirKur are found again by object name; the row indices Zeq = 0
        // and Sql = 1 double as grid rows.
        auto *lbl = findChild<QLabel *>(i == Zeq ? QStringLiteral("lblZEQ") : QStringLiteral("lblSQL"));
        // A port of zero or below shows "-" instead of a number.
        auto *lblNo = new QLabel(m_yoklama[i].port > 0 ? QString::number(m_yoklama[i].port) : QStringLiteral("-"), this);
        lblNo->setObjectName(i == Zeq ? QStringLiteral("lblZEQNo") : QStringLiteral("lblSQLNo"));
        lblNo->setEnabled(false);
        portlar->addWidget(lbl, i, 0);
        portlar->addWidget(m_yoklama[i].simge, i, 1);
        portlar->addWidget(lblNo, i, 2);
    }
    portlar->setColumnStretch(2, 1);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setDefault(true);
    connect(m_btnTamam, &QPushButton::clicked, this, &TfrmTransfer::btnTamamClick);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(m_btnTamam);

    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(12, 12, 12, 10);
    ana->setSpacing(10);
    ana->addLayout(ust);
    ana->addWidget(cizgi);
    ana->addLayout(portlar);
    ana->addLayout(alt);
    ana->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(220);
}

TfrmTransfer::~TfrmTransfer()
{
    for (auto &y : m_yoklama) {
        if (y.soket) {
            // Signals are disconnected before abort, so nothing from the socket reaches sonuc
            // while the dialog is being destroyed.
            y.soket->disconnect(this);
            y.soket->abort();
        }
    }
}

void TfrmTransfer::satirKur(int i, const QString &ad, const QString &onAdi, const QString &offAdi)
{
    Yoklama &y = m_yoklama[i];
    auto *lbl = new QLabel(ad, this);
    lbl->setObjectName(i == Zeq ? QStringLiteral("lblZEQ") : QStringLiteral("lblSQL"));
    lbl->setToolTip(QStringLiteral("%1:%2").arg(m_host).arg(y.port));

    y.simge = new QStackedWidget(this);
    // 16 pixels matches the default size of durumSimgesi, so each icon fills the stack exactly.
    y.simge->setFixedSize(16, 16);
    y.imgBekle = new QLabel(y.simge);
    y.imgBekle->setPixmap(durumSimgesi(TDurum::Bekliyor));
    y.imgON = new QLabel(y.simge);
    y.imgON->setObjectName(onAdi);
    y.imgON->setPixmap(durumSimgesi(TDurum::Acik));
    y.imgOFF = new QLabel(y.simge);
    y.imgOFF->setObjectName(offAdi);
    y.imgOFF->setPixmap(durumSimgesi(TDurum::Kapali));
    // The order of the pages does not matter, because simgeGoster selects them by widget and not
    // by index.
    y.simge->addWidget(y.imgBekle);
    y.simge->addWidget(y.imgON);
    y.simge->addWidget(y.imgOFF);

    y.sure = new QTimer(this);
    y.sure->setSingleShot(true);
    // A time-out counts as a closed port; the guard in sonuc ignores it if the connect has already
    // answered.
    connect(y.sure, &QTimer::timeout, this, [this, i] { sonuc(i, false); });
}

bool TfrmTransfer::kontrolSuruyor() const
{
    return zeqDurumu() == TDurum::Bekliyor || sqlDurumu() == TDurum::Bekliyor;
}

void TfrmTransfer::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only shows started by the program restart the round; spontaneous ones, such as restoring a
    // minimised window, leave the results as they are.
    if (!e->spontaneous())
        FormShow();
}

void TfrmTransfer::FormShow()
{
    // Both back to "testing" first, so an answer of the first cannot finish the round alone.
    for (int i : {int(Zeq), int(Sql)}) {
        sifirla(i);
        simgeGoster(i);
    }
    // yokla can call sonuc synchronously. With port 0 for ZEQ, sonuc(Zeq, false) runs inside
    // yokla(Zeq) while SQL is still testing, so kontrolBitti waits for the SQL answer.
    yokla(Zeq);
    yokla(Sql);
}

void TfrmTransfer::btnTamamClick()
{
    accept();
}

void TfrmTransfer::sifirla(int i)
{
    Yoklama &y = m_yoklama[i];
    // The timer is stopped so that a pending time-out cannot report a closed port in the next
    // round.
    y.sure->stop();
    if (y.soket) {
        y.soket->disconnect(this);
        y.soket->abort();
        // deleteLater rather than delete, because sifirla is reached from sonuc while the socket
        // is still emitting connected or errorOccurred.
        y.soket->deleteLater();
        y.soket = nullptr;
    }
    y.durum = TDurum::Bekliyor;
}

void TfrmTransfer::yokla(int i)
{
    Yoklama &y = m_yoklama[i];
    // An invalid host or port fails at once without creating a socket; 65535 is the largest value
    // the quint16 cast can carry.
    if (m_host.isEmpty() || y.port <= 0 || y.port > 65535) {
        sonuc(i, false);
        return;
    }
    y.soket = new QTcpSocket(this);
    connect(y.soket, &QTcpSocket::connected, this, [this, i] { sonuc(i, true); });
    connect(y.soket, &QTcpSocket::errorOccurred, this, [this, i] { sonuc(i, false); });
    // The time-out is read at the start of each round, so setZamanAsimi takes effect from the next
    // one.
    y.sure->start(m_zamanAsimi);
    y.soket->connectToHost(m_host, quint16(y.port));
}

void TfrmTransfer::sonuc(int i, bool acik)
{
    Yoklama &y = m_yoklama[i];
    // The first answer wins: a time-out after connected, or an error after the time-out, finds the
    // state already settled and returns.
    if (y.durum != TDurum::Bekliyor)
        return;
    // Only whether it opens matters; close it at once.
    sifirla(i);
    y.durum = acik ? TDurum::Acik : TDurum::Kapali;
    simgeGoster(i);
    // kontrolBitti is emitted only by the answer that completes both rows.
    if (!kontrolSuruyor())
        Q_EMIT kontrolBitti();
}

void TfrmTransfer::simgeGoster(int i)
{
    Yoklama &y = m_yoklama[i];
    switch (y.durum) {
    // Each state maps to one page of the icon stack.
    case TDurum::Bekliyor: y.simge->setCurrentWidget(y.imgBekle); break;
    case TDurum::Acik: y.simge->setCurrentWidget(y.imgON); break;
    case TDurum::Kapali: y.simge->setCurrentWidget(y.imgOFF); break;
    }
}
