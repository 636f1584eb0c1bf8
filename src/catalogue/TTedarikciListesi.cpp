/*
 * Builds the supplier picker. The static markalar reads the distinct brand names from the server
 * and sorts them by the default locale's collation. The dialog turns that list into a grid of card
 * buttons, Sutun cards per row. A card click stores its brand in m_secilen and accepts, while the
 * cancel button rejects and leaves m_secilen empty. m_markalar and m_kartlar share indices, so a
 * letter key finds a brand by index and then focuses and scrolls to the card at the same index.
 */
#include "catalogue/TTedarikciListesi.h"
#include "catalogue/metinler.h"
#include "server/Query.h"

#include <QCollator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

QStringList TfrmTedarikciListesi::markalar(TConnection &conn)
{
    // NULL and empty brands are filtered out, so every card has a caption.
    const TRecordSet r = openQuery(conn, QStringLiteral("SELECT DISTINCT MARKA FROM VW_LISTE "
                                                        "WHERE MARKA IS NOT NULL AND MARKA <> '' ORDER BY MARKA"));
    QStringList l;
    l.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        l << r.cell(i, 0).toString();
    // The server's order may not know the Turkish alphabet.
    QCollator c{QLocale()};
    // The collator compares by the default locale; with a Turkish locale "Çelik" lands between
    // "Cam" and "Demir". The sort is stable, so names the collator ranks equal keep the server's
    // order.
    std::stable_sort(l.begin(), l.end(), [&c](const QString &a, const QString &b) { return c.compare(a, b) < 0; });
    return l;
}

TfrmTedarikciListesi::TfrmTedarikciListesi(const QStringList &markalar, QWidget *parent)
    : QDialog(parent), m_markalar(markalar)
{
    setObjectName(QStringLiteral("frmTedarikciListesi"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    setModal(true);
    resize(760, 520);

    auto *govde = new QVBoxLayout(this);
    auto *ipucu = new QLabel(QStringLiteral("Bir harfe basarak o harfle başlayan tedarikçiye gidebilirsiniz."), this);
    ipucu->setObjectName(QStringLiteral("lblIpucu"));
    ipucu->setEnabled(false);
    govde->addWidget(ipucu);

    m_alan = new QScrollArea(this);
    m_alan->setObjectName(QStringLiteral("scrMarkalar"));
    m_alan->setWidgetResizable(true);
    m_alan->setFrameShape(QFrame::NoFrame);
    auto *yuzey = new QWidget(m_alan);
    yuzey->setObjectName(QStringLiteral("pnlKartlar"));
    auto *izgara = new QGridLayout(yuzey);
    izgara->setSpacing(8);
    izgara->setContentsMargins(4, 4, 4, 4);
    yuzey->setStyleSheet(QStringLiteral(
        "QPushButton#kart { background: palette(base); border: 1px solid #c9b48f; border-radius: 6px;"
        " padding: 10px 6px; font-weight: bold; color: #4a3a22; }"
        "QPushButton#kart:hover { background: #f6ecd9; border-color: #a8875a; }"
        "QPushButton#kart:focus { background: #ead7b3; border: 2px solid #8a6a3a; }"));
    for (int i = 0; i < markalar.size(); ++i) {
        auto *k = new QPushButton(markalar[i], yuzey);
        k->setObjectName(QStringLiteral("kart"));
        k->setFlat(true);
        // This keeps a focused card from becoming the dialog's default button.
        k->setAutoDefault(false);
        k->setCursor(Qt::PointingHandCursor);
        k->setMinimumHeight(44);
        k->setToolTip(markalar[i]);
        // The brand is captured by value, so the click does not depend on the loop index or on the
        // list afterwards.
        connect(k, &QPushButton::clicked, this, [this, m = markalar[i]] {
            m_secilen = m;
            accept();
        });
        // Card i goes to row i / Sutun, column i % Sutun; with Sutun 5, card 7 sits at row 1,
        // column 2.
        izgara->addWidget(k, i / Sutun, i % Sutun);
        m_kartlar << k;
    }
    // A stretch on the first empty row below the cards keeps a short list packed at the top.
    izgara->setRowStretch(izgara->rowCount(), 1);
    m_alan->setWidget(yuzey);
    govde->addWidget(m_alan, 1);

    auto *alt = new QHBoxLayout;
    auto *sayi = new QLabel(QStringLiteral("%1 tedarikçi").arg(markalar.size()), this);
    sayi->setObjectName(QStringLiteral("lblSayi"));
    alt->addWidget(sayi);
    alt->addStretch();
    btnIptal = new QPushButton(katalogMetin::Iptal, this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    alt->addWidget(btnIptal);
    govde->addLayout(alt);
}

void TfrmTedarikciListesi::keyReleaseEvent(QKeyEvent *e)
{
    // The key text is upper-cased with the default locale, so "ç" becomes "Ç". Only a single
    // letter is handled here; every other key goes to QDialog.
    const QString harf = QLocale().toUpper(e->text());
    if (harf.size() != 1 || !harf.at(0).isLetter()) {
        QDialog::keyReleaseEvent(e);
        return;
    }
    // The first brand in sorted order that starts with the letter wins, and the match is
    // case-sensitive against the upper-cased letter. With no match, focus and m_odak stay as they
    // were.
    for (int i = 0; i < m_markalar.size(); ++i) {
        if (m_markalar[i].startsWith(harf)) {
            m_odak = i;
            m_kartlar[i]->setFocus(Qt::ShortcutFocusReason);
            m_alan->ensureWidgetVisible(m_kartlar[i]);
            break;
        }
    }
    // The letter is consumed even when no brand matched.
    e->accept();
}
