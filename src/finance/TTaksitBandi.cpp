/*
 * Builds a strip of bank tiles and fills it once from the ap_BankaBuyukTaksit procedure. It makes
 * one hidden tile per name in bankalar(); each tile is a drawn name box with a label beneath.
 * m_kutular and m_etiketler share the index of bankalar(), so a result row whose BANKAADI is found
 * in that list picks the tile to show and the label that takes its ACIKLAMA.
 */
#include "finance/TTaksitBandi.h"
#include "server/Query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int Yukseklik = 74;
constexpr int KutuGenisligi = 102;

// A plain tile with the bank's name drawn by the program (no bank's own picture).
class TBankaResmi : public QWidget
{
public:
    TBankaResmi(const QString &ad, QWidget *parent) : QWidget(parent), m_ad(ad) { setFixedSize(100, Yukseklik); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The bottom 22 of the 74 pixels stay free for the offer label that the strip places below
        // the box.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -22);
        p.setPen(QColor(0x90, 0x90, 0x90));
        p.setBrush(QColor(0xF2, 0xF2, 0xF2));
        p.drawRoundedRect(r, 6, 6);
        QFont f = font();
        f.setBold(true);
        // The name is drawn bold at nine tenths of the widget's font and word-wrapped, so a longer
        // name breaks onto two lines inside the box.
        f.setPointSizeF(f.pointSizeF() * 0.9);
        p.setFont(f);
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextWordWrap, m_ad);
    }

private:
    QString m_ad;
};

} // namespace

const QStringList &TTaksitBandi::bankalar()
{
    static const QStringList b{QStringLiteral("Is Bank (Maximum)"), QStringLiteral("Garanti (Bonus)"),
                               QStringLiteral("Akbank (Axess)"),    QStringLiteral("Finansbank"),
                               QStringLiteral("HSBC (Advantage)"),  QStringLiteral("Yapi Kredi (World)"),
                               QStringLiteral("BankAsya"),          QStringLiteral("Halkbank"),
                               QStringLiteral("Vakifbank"),         QStringLiteral("Denizbank")};
    return b;
}

TTaksitBandi::TTaksitBandi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlBanka"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedHeight(Yukseklik);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(7, 0, 7, 0);
    l->setSpacing(0);
    for (const QString &ad : bankalar()) {
        auto *k = new QWidget(this);
        k->setFixedSize(KutuGenisligi, Yukseklik);
        auto *resim = new TBankaResmi(ad, k);
        auto *etiket = new QLabel(k);
        etiket->setAlignment(Qt::AlignCenter);
        // The label fills the band from y 54 with height 18, under the box that ends at y 52.
        etiket->setGeometry(0, Yukseklik - 20, KutuGenisligi, 18);
        resim->move(1, 0);
        etiket->raise();
        k->setVisible(false);
        l->addWidget(k);
        m_kutular << k;
        m_etiketler << etiket;
    }
    l->addStretch();
    setVisible(false);
}

void TTaksitBandi::yukle(TConnection &conn, const QString &sirketProfili)
{
    // m_okundu is set before the query, so an empty or failing result is never read a second time;
    // the profile name must match exactly, case included.
    if (m_okundu || sirketProfili != QLatin1String("Ruvalo"))
        return;
    m_okundu = true;
    for (QWidget *k : m_kutular)
        k->setVisible(false);
    const TRecordSet rs = openQuery(conn, QStringLiteral("EXEC ap_BankaBuyukTaksit"));
    if (rs.isEmpty())
        return;
    // Three rows give 3 × 100 + 14 = 314 pixels; the 14 matches the two side margins of 7.
    setFixedWidth(rs.recordCount() * 100 + 14);
    setVisible(true);
    const int banka = rs.fieldIndex(QStringLiteral("BANKAADI"));
    const int aciklama = rs.fieldIndex(QStringLiteral("ACIKLAMA"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Names outside bankalar() are skipped; a bank that appears in two rows shows one tile
        // carrying the later row's text.
        const int t = bankalar().indexOf(rs.cell(i, banka).toString());
        if (t < 0)
            continue;
        m_kutular[t]->setVisible(true);
        m_etiketler[t]->setText(rs.cell(i, aciklama).toString());
    }
}
