/*
 * Builds the main window's status bar from six TDurumPaneli labels and a stock-count label, then
 * fills them from the logged-in customer and the open company. Each panel also keeps its text in
 * its tooltip, so a panel that paintEvent draws shortened still shows the whole value on hover.
 */
#include "app/TDurumCubugu.h"
#include "session/TProgramUser.h"

#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>

TDurumPaneli::TDurumPaneli(bool kisalir, QWidget *parent) : QLabel(parent), m_kisalir(kisalir) {}

void TDurumPaneli::setText(const QString &metin)
{
    QLabel::setText(metin);
    setToolTip(metin);
}

// A panel that may not shorten answers with its full sizeHint, so the status bar never squeezes
// it; a shortening panel asks for the smaller of the label's own minimum and the width of a sample
// of letters with the ellipsis plus margins.
QSize TDurumPaneli::minimumSizeHint() const
{
    // Room for a few letters and the ellipsis; the rest is given as space allows.
    const QSize s = QLabel::minimumSizeHint();
    if (!m_kisalir)
        return sizeHint();
    const int en = fontMetrics().horizontalAdvance(QStringLiteral("Müşt…")) + contentsMargins().left() +
                   contentsMargins().right() + 2 * margin();
    return {qMin(s.width(), en), s.height()};
}

void TDurumPaneli::paintEvent(QPaintEvent *e)
{
    const QRect alan = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Elides only when the text is wider than the area inside the margins; text that fits is
    // painted by QLabel as usual.
    const QString kisa = fontMetrics().elidedText(text(), Qt::ElideRight, alan.width());
    if (kisa == text()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter g(this);
    QStyleOption o;
    o.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &o, &g, this); // the style sheet's border
    style()->drawItemText(&g, alan, int(alignment()), palette(), isEnabled(), kisa, foregroundRole());
}

TDurumCubugu::TDurumCubugu(QStatusBar *bar)
{
    // The name takes what the others leave; the short panels and PRG_BILGI (the service line
    // with its phone number) keep their whole text.
    const int esneklik[6] = {0, 1, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        panel[i] = new TDurumPaneli(esneklik[i] > 0, bar);
        panel[i]->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        // Panel 1 gets stretch 1 and all others 0, so only the name panel grows or shrinks with
        // the window.
        bar->addWidget(panel[i], esneklik[i]);
    }
    lblStok = new QLabel(bar);
    lblStok->setObjectName(QStringLiteral("lblStokSayisi"));
    bar->addPermanentWidget(lblStok);
}

void TDurumCubugu::musteriGoster(const TProgramUser &k)
{
    panel[0]->setText(QStringLiteral("Cari Kodu : ") + k.CariKodu);
    panel[1]->setText(QStringLiteral("Müşteri Ünvanı : ") + k.Cariisim);
    panel[2]->setText(QStringLiteral("Terminal No: ") + QString::number(k.TerninalNo));
    panel[3]->setText(QStringLiteral("K1 : ") + k.KosulKodu);
    panel[4]->setText(QStringLiteral("Tel: ") + k.CariTel);
}

void TDurumCubugu::sirketGoster(const QString &dosya, qint64 stokSayisi)
{
    // The count is shown with the locale's digit grouping.
    lblStok->setText(stokSayisi < 0 ? QStringLiteral("Stok sayısı: -")
                                    : QStringLiteral("Stok sayısı: %1").arg(QLocale().toString(stokSayisi)));
    lblStok->setToolTip(QStringLiteral("Şirket dosyası: %1").arg(QDir::toNativeSeparators(dosya)));
}
